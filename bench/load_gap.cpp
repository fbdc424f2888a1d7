// How long the main window's UI thread is held while a 4000 x 3000 JPEG is loaded
// from the menu: the longest gap between two turns of its event loop, from the command
// to the picture in its slot. A turn is seen by a 1 ms timer. Run it with the
// offscreen platform; it prints one line per run.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "Dialogs.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Reporter.h"

using namespace lumivex;

namespace {

class TOneFile final : public IFileDialogs {
public:
    QString File;
    bool AskOpenFile(TFileRequest& r) override {
        r.FileName = File;
        r.FilterIndex = 4;  // all images
        return true;
    }
    bool AskSaveFile(TFileRequest&) override { return false; }
    TSaveAnswer AskSaveChanges(const QString&) override { return TSaveAnswer::Discard; }
};

class TPrinted final : public IReporter {
public:
    void Warning(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void Error(const QString& t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void Information(const QString&) override {}
    bool Question(const QString&) override { return false; }
};

QByteArray PhotoLikeJpeg(int width, int height) {
    QImage img(width, height, QImage::Format_BGR888);
    uint32_t s = 12345;
    for (int y = 0; y < height; ++y) {
        uchar* line = img.scanLine(y);
        for (int x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            const int noise = int(s >> 28);
            line[3 * x + 0] = uchar((x / 16 + noise) & 255);
            line[3 * x + 1] = uchar((y / 12 + noise) & 255);
            line[3 * x + 2] = uchar(((x + y) / 28 + noise) & 255);
        }
    }
    return EncodeJpeg(img, 92, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    WriteWholeFile(path, PhotoLikeJpeg(4000, 3000));
    TPrinted rep;
    TOneFile dialogs;
    dialogs.File = path;
    TLumivexWindows windows(&rep, &dialogs);
    windows.FormLumivex->show();
    QAction* load = windows.FormLumivex->findChild<QAction*>(QStringLiteral("MMLoadToSrc"));
    for (int run = 1; run <= runs; ++run) {
        windows.Workspace.SrcImgTab.clear();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        qint64 last = 0, longest = 0, shown = -1;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QEventLoop loop;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
            if (!windows.Workspace.SrcImgTab.empty() && shown < 0) shown = now;
            // A little longer, so that the turn after the picture is taken counts too.
            if (shown >= 0 && now - shown > 50'000'000) loop.quit();
        });
        clock.start();
        tick.start();
        QTimer::singleShot(0, load, &QAction::trigger);
        loop.exec();
        std::printf("run %d: longest UI gap %.1f ms, picture in its slot after %.1f ms\n", run, longest / 1e6,
                    shown / 1e6);
    }
    return 0;
}
