// The main window on a display scaled by 2, as QT_SCALE_FACTOR=2 gives: few
// device-independent pixels, which the window must fit into.
#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

using namespace lumivex;

// The test builds its own windows on a display scaled by two, so it needs no shared fixture and
// runs from the hand-written main below.
class TestScaled : public QObject {
    Q_OBJECT
private slots:
    // Fails early if the screen does not report a ratio of exactly 2, then requires the shown
    // window's frame to lie inside the screen's available geometry; the failure message gives the
    // frame's size and position and the room's size.
    void windowOpensInsideTheScreen() {
        test::TRecordingReporter rep;
        test::TScriptedDialogs dlg;
        TLumivexWindows app(&rep, &dlg);
        QScreen* screen = app.FormLumivex->screen();
        QVERIFY(screen);
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        const QRect room = screen->availableGeometry();
        app.FormLumivex->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.FormLumivex));
        QVERIFY2(room.contains(app.FormLumivex->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                .arg(app.FormLumivex->frameGeometry().width())
                                .arg(app.FormLumivex->frameGeometry().height())
                                .arg(app.FormLumivex->frameGeometry().x())
                                .arg(app.FormLumivex->frameGeometry().y())
                                .arg(room.width())
                                .arg(room.height())));
    }
};

// A hand-written main rather than QTEST_MAIN, so that qputenv runs ahead of the QApplication
// construction.
int main(int argc, char** argv) {
    // Set before the application reads it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled.moc"
