// Loading a picture: the main window, the comparison window's reader and lumivex-cli
// read the same file to the same table or refuse it with the same message; the main
// window reads off its UI thread and the latest load wins.
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "Bitmaps.h"
#include "EngineImgLoadSave01.h"
#include "ImageBitmaps.h"
#include "ImageFile.h"
#include "ImageFormats.h"
#include "MainWindowTest.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

const QString kData = QStringLiteral(LUMIVEX_TESTDATA);

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small picture with every pixel different, so that a lost row or a swapped
// channel shows.
QImage Pattern(int width, int height) {
    QImage img(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256));
    return img;
}

// What a reader made of a file: the table, or the message the user was given.
struct TOutcome {
    TImgTabBGR Table;
    QString Message;
};

QString Describe(const TOutcome& o) {
    return o.Message.isEmpty() ? QStringLiteral("table %1 x %2").arg(TableWidth(o.Table)).arg(TableHeight(o.Table))
                               : QStringLiteral("message \"%1\"").arg(o.Message);
}

}  // namespace

class TestLoading : public TMainWindowTest {
    Q_OBJECT

    QTemporaryDir tmp_;

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = tmp_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(name));
        return path;
    }

    // lumivex-cli convert IN OUT.bmp, the written BMP read back; or its message.
    TOutcome ByCli(const QString& path) {
        const QString out = tmp_.filePath(QStringLiteral("cli-out.bmp"));
        QFile::remove(out);
        QProcess cli;
        cli.start(QStringLiteral(LUMIVEX_CLI), {QStringLiteral("convert"), path, out});
        if (!cli.waitForFinished(60000)) qFatal("lumivex-cli did not end");
        TOutcome o;
        if (cli.exitCode() == 0) {
            o.Table = DecodeBmpToTable(ReadAll(out));
        } else {
            // The message is the last line, as printed (a status text starts with a blank).
            // The toolkit's PNG decoder lets libpng print its own line before it.
            QString err = QString::fromUtf8(cli.readAllStandardError());
            if (err.endsWith(QLatin1Char('\n'))) err.chop(1);
            o.Message = err.mid(err.lastIndexOf(QLatin1Char('\n')) + 1);
            if (cli.exitCode() != 1 || QFile::exists(out)) o.Message += QStringLiteral(" [exit %1]").arg(cli.exitCode());
        }
        return o;
    }

    // The main window's load of a named file (a file dropped on it or named at start).
    // A refusal shows in the status line, a failure in one error box; either way the
    // slot keeps the picture it had.
    TOutcome ByWindow(const QString& path) {
        OpenWindows();
        const QString before = kData + "/bmpsuite/g/rgb24.bmp";
        W()->OpenStartFile(before);
        if (!LoadEnded(W())) qFatal("load did not end");
        const TImgTabBGR kept = Ws().SrcImgTab;
        rep_.Clear();
        W()->OpenStartFile(path);
        if (!LoadEnded(W())) qFatal("load did not end");
        TOutcome o;
        if (!rep_.Entries.empty()) {
            o.Message = rep_.Entries.size() == 1 && rep_.Entries[0].Kind == QLatin1String("error")
                            ? rep_.Entries[0].Text
                            : QStringLiteral("[%1 messages] ").arg(rep_.Entries.size()) + rep_.Texts().join('|');
        } else if (Parts(W()).ImageMain->Desc()->FileName != path) {
            o.Message = W()->StatusPanel(2)->text();
        } else {
            o.Table = Ws().SrcImgTab;
            const TImgTabBGR shown = Shown(Parts(W()).ImageMain);
            if (shown != o.Table) o.Message = QStringLiteral("[the picture shows another table]");
        }
        if (!o.Message.isEmpty() && (Ws().SrcImgTab != kept || Parts(W()).ImageMain->Desc()->FileName != before))
            o.Message += QStringLiteral(" [the previous picture was lost]");
        return o;
    }

    // The comparison window's reader: the open dialog's "all images" entry, no picture.
    TOutcome ByTableLoader(const QString& path) {
        QLabel status;
        TLoadSaveImage loader(nullptr, &status, &dlg_, &rep_);
        rep_.Clear();
        dlg_.Queue(path, TLoadSaveImage::kFilterAllImages);
        TLoadedImage loaded;
        QString name;
        TOutcome o;
        try {
            if (loader.LoadTable(0, loaded, name)) o.Table = std::move(loaded.Table);
            else o.Message = status.text();
        } catch (const TFileError& e) {
            o.Message = e.Message();
        }
        return o;
    }

private slots:
    void cleanup() { app_.reset(); }

    // The name never decides how a file is read; what is wrong with a file is said
    // in the same words by every reader.
    void everyReaderGivesTheSameTableOrMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        const QByteArray png = EncodePng(Pattern(7, 5));
        const QByteArray bmp = ReadAll(kData + "/bmpsuite/g/rgb24.bmp");
        const QByteArray jpeg = ReadAll(kData + "/jpeg/testorig.jpg");
        QTest::newRow("png named .jpg") << "photo.jpg" << png << true;
        QTest::newRow("bmp named .png") << "scan.png" << bmp << true;
        QTest::newRow("jpeg named .bmp") << "picture.bmp" << jpeg << true;
        QTest::newRow("jpeg without extension") << "picture" << jpeg << true;
        QTest::newRow("8-bit bmp named .JPEG") << "pal.JPEG" << ReadAll(kData + "/bmpsuite/g/pal8.bmp") << true;
        QTest::newRow("png named .txt") << "notes.txt" << png << true;
        QTest::newRow("text named .png") << "text.png" << QByteArray("not a picture\n") << false;
        QTest::newRow("empty named .bmp") << "empty.bmp" << QByteArray() << false;
        QTest::newRow("jpeg cut, named .png") << "cut.png" << jpeg.left(jpeg.size() / 2) << false;
        QTest::newRow("bmp cut in its rows") << "cut.bmp" << bmp.left(10000) << false;
        QTest::newRow("png cut") << "cut-png.jpg" << png.left(40) << false;
        QTest::newRow("1-bit bmp named .jpg (refused)") << "mono.jpg" << ReadAll(kData + "/bmpsuite/g/pal1.bmp") << false;
        QTest::newRow("12-bit jpeg") << "deep.jpg" << ReadAll(kData + "/jpeg/monkey12.jpg") << false;
        QTest::newRow("damaged rle bmp") << "badrle.bmp" << ReadAll(kData + "/bmpsuite/b/badrle.bmp") << false;
        QTest::newRow("missing file") << "" << QByteArray() << false;
        // The course's other formats, made here by the program's own writers or as bytes.
        const auto written = [](bool (*write)(const TImgTabBGR&, QIODevice&)) {
            QImage picture = Pattern(9, 6);
            TImgTabBGR table;
            ImageToImgTab(picture, table, nullptr, nullptr);
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            write(table, out);
            return out.data();
        };
        const QByteArray tiff = written(WriteTiffOfTable);
        const QByteArray ppm = written(WritePpmOfTable);
        const QByteArray gif("GIF89a\x02\0\x01\0\x80\0\0\xff\x00\x00\x00\x00\xff,\0\0\0\0\x02\0\x01\0\0\x02\x02\x44\x0a\0;", 35);
        QTest::newRow("tiff named .jpg") << "scan.jpg" << tiff << true;
        QTest::newRow("ppm named .tif") << "frame.tif" << ppm << true;
        QTest::newRow("16-bit pgm named .png")
            << "deep.png" << QByteArray("P5 3 1 65535\n\x00\x80\xff\xff\x80\x80", 19) << true;
        QTest::newRow("plain pbm named .bmp") << "bits.bmp" << QByteArray("P1\n# two rows\n4 2\n0101\n1010\n") << true;
        QTest::newRow("gif named .webp") << "anim.webp" << gif << true;
        QTest::newRow("tiff header only") << "head.tif" << tiff.left(8) << false;
        QTest::newRow("tiff cut in its strips") << "cut.tiff" << tiff.left(tiff.size() - 40) << false;
        QTest::newRow("ppm cut") << "cut.ppm" << ppm.left(ppm.size() - 1) << false;
        QTest::newRow("pgm value above maxval") << "over.pgm" << QByteArray("P2 2 1 3\n1 4\n") << false;
        QTest::newRow("pgm 0 pixels wide") << "empty.pgm" << QByteArray("P5 0 1 255\n") << false;
        QTest::newRow("ppm promising 65536 x 65536") << "huge.ppm" << QByteArray("P6 65536 65536 255\n") << false;
        QTest::newRow("gif cut") << "cut.gif" << gif.left(30) << false;
        QTest::newRow("webp cut") << "cut.webp" << QByteArray("RIFF\x20\0\0\0WEBPVP8L\x10\0\0\0\x2f", 21) << false;
    }
    void everyReaderGivesTheSameTableOrMessage() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        const QString path = name.isEmpty() ? tmp_.filePath(QStringLiteral("absent.png")) : Write(name, bytes);
        const TOutcome cli = ByCli(path);
        const TOutcome window = ByWindow(path);
        const TOutcome table = ByTableLoader(path);
        QVERIFY2(readable == cli.Message.isEmpty(), qPrintable(Describe(cli)));
        QVERIFY2(readable == !cli.Table.empty(), qPrintable(Describe(cli)));
        QVERIFY2(window.Table == cli.Table && window.Message == cli.Message,
                 qPrintable(QStringLiteral("window: %1, cli: %2").arg(Describe(window), Describe(cli))));
        QVERIFY2(table.Table == cli.Table && table.Message == cli.Message,
                 qPrintable(QStringLiteral("table loader: %1, cli: %2").arg(Describe(table), Describe(cli))));
    }

    // The command returns at once with the bar busy; the picture is taken on the UI
    // thread when it has been read, as one undo step.
    void loadIsReadOffTheUiThreadAndTakenAsOneStep() {
        OpenWindows();
        const QString path = Write(QStringLiteral("big.jpg"), EncodeJpeg(Pattern(1200, 900), 90, false));
        QSignalSpy ended(W(), &TFormLumivex::LoadFinished);
        dlg_.Queue(path, TLoadSaveImage::kFilterAllImages);
        Action("MMLoadToSrc")->trigger();
        QVERIFY(W()->Loading());
        QVERIFY(Ws().SrcImgTab.empty());
        // At rest until the reader reports, never the bar's busy mode: its style's animation
        // outlives the load and keeps a core busy on a real display.
        QCOMPARE(Parts(W()).ProgressBar1->maximum(), 100);
        QCOMPARE(W()->StatusPanel(2)->text(), QString::fromUtf8(kStatusLoading));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(ended.wait(60000));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!W()->Loading());
        QVERIFY(Ws().SrcImgTab == ReadImageFile(path).Table);
        QVERIFY(Shown(Parts(W()).ImageMain) == Ws().SrcImgTab);
        QCOMPARE(W()->StatusPanel(2)->text(), QString::fromUtf8(kStatusLoaded));
        QCOMPARE(Parts(W()).ProgressBar1->maximum(), 100);
        QCOMPARE(Parts(W()).ProgressBar1->value(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(Action("MMUndo")->text(), QString::fromUtf8("Отменить: Загрузка"));
        Action("MMUndo")->trigger();
        QVERIFY(Ws().SrcImgTab.empty());
        QVERIFY(!Action("MMUndo")->isEnabled());
    }

    // A second load while one runs: the later file is the one shown, the earlier result
    // is dropped when it ends, and only one step is recorded.
    void theLatestLoadWins() {
        OpenWindows();
        const QString big = Write(QStringLiteral("big.jpg"), EncodeJpeg(Pattern(1600, 1200), 90, false));
        const QString small = kData + "/bmpsuite/g/rgb24.bmp";
        QSignalSpy ended(W(), &TFormLumivex::LoadFinished);
        dlg_.Queue(big, TLoadSaveImage::kFilterAllImages);
        Action("MMLoadToSrc")->trigger();
        dlg_.Queue(small, TLoadSaveImage::kFilterAllImages);
        Action("MMLoadToSrc")->trigger();
        QVERIFY(LoadEnded(W()));
        // Whatever order the two readers end in, the earlier one's result arrives too.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(ended.count(), 1);
        QVERIFY(Ws().SrcImgTab == ReadImageFile(small).Table);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, small);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8(kCaptionMainFile) + QStringLiteral("rgb24.bmp"));
        Action("MMUndo")->trigger();
        QVERIFY(Ws().SrcImgTab.empty());
        QVERIFY(!Action("MMUndo")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A modal window open when the picture has been read (a tool window, a message)
    // works on the tables as they were: the picture is taken once it has closed.
    void aModalWindowHoldsThePictureBack() {
        OpenWindows();
        QDialog modal(W());
        dlg_.Queue(kData + "/bmpsuite/g/rgb24.bmp", TLoadSaveImage::kFilterAllImages);
        Action("MMLoadToSrc")->trigger();
        bool heldBack = false;
        QTimer::singleShot(0, &modal, [&] {
            QThreadPool::globalInstance()->waitForDone();  // the reader has ended
            QTest::qWait(300);                              // and its result has arrived
            heldBack = Ws().SrcImgTab.empty() && W()->Loading();
            modal.accept();
        });
        modal.exec();
        QVERIFY(heldBack);
        QVERIFY(test::LoadEnded(W()));
        QVERIFY(Ws().SrcImgTab == ReadImageFile(kData + "/bmpsuite/g/rgb24.bmp").Table);
    }

    // Closing the program while a file is read loses nothing and leaves no hourglass.
    void closingWhileALoadRuns() {
        OpenWindows();
        dlg_.Queue(Write(QStringLiteral("big.jpg"), EncodeJpeg(Pattern(1600, 1200), 90, false)),
                   TLoadSaveImage::kFilterAllImages);
        Action("MMLoadToSrc")->trigger();
        QVERIFY(W()->Loading());
        app_.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
