// The spectrum window's time from opening to a spectrum on screen, for the 4000 x 3000
// picture of the benchmarks: what a user waits for, including the UI thread's share.
// Not a Google Benchmark: the clock runs across the event loop. Run it on a display
// (xvfb-run) or with QT_QPA_PLATFORM=offscreen; it prints one line per showing.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "BenchPicture.h"
#include "ImageControl.h"
#include "SpectrumMain.h"
#include "Workspace.h"

using namespace lumivex;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    TWorkspace ws;
    ws.SrcImgTab = bench::TablePicture();
    for (int run = 0; run < runs; ++run) {
        TFormSpectrum form(ws);
        QElapsedTimer clock;
        clock.start();
        form.show();
        form.Prepare();
        QTest::qWaitFor([&] { return !form.MainSpectrum().Empty(); }, 120000);
        // Painted once the picture is in.
        form.findChild<TImageControl*>(QStringLiteral("ImgSpectrum"))->repaint();
        QCoreApplication::processEvents();
        const double shown = clock.nsecsElapsed() / 1e9;
        QTest::qWaitFor([&] { return !form.Busy(); }, 120000);
        std::printf("spectrum shown after %.2f s, all panels after %.2f s\n", shown, clock.nsecsElapsed() / 1e9);
        std::fflush(stdout);
    }
    return 0;
}
