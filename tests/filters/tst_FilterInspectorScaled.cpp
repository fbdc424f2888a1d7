// The pixel inspector on a display scaled by 2 (QT_SCALE_FACTOR=2): a click comes in
// from the window system at a device pixel, half a device-independent pixel apart,
// and passes through the window to the view as a real click does.
#include <QApplication>
#include <QSpinBox>
#include <QTextEdit>
#include <QWindow>
#include <QtTest>

#include "DFilterPopular.h"
#include "FilterInspector.h"
#include "FilterWindowTest.h"

using namespace lumivex;
using lumivex::test::Child;

namespace {

TImgTabBGR Ramp(int rows, int width) {
    TImgTabBGR tab(size_t(rows), std::vector<uint8_t>(size_t(width) * 3));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < width * 3; ++i) tab[size_t(r)][size_t(i)] = uint8_t((r * 31 + i * 7) % 256);
    return tab;
}

}  // namespace

class TestFilterInspectorScaled : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    // Device pixels of a picture pixel: its last one (the far half of the last
    // device-independent pixel) and a fractional point inside it.
    void deviceClickNamesThePixelPaintedThere_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QPointF>("device");  // within the picture pixel's device square
        for (int zoom : {1, 2, 3}) {
            const int side = 2 * zoom;  // device pixels of one picture pixel
            for (const auto& [row, col] : {std::pair{0, 0}, std::pair{9, 4}, std::pair{11, 16}}) {
                QTest::addRow("x%d (%d,%d) last device pixel", zoom, row, col) << zoom << row << col
                                                                               << QPointF(side - 1, side - 1);
                QTest::addRow("x%d (%d,%d) 1.75 device-independent", zoom, row, col)
                    << zoom << row << col << QPointF(side - 0.5, side - 0.5);
                QTest::addRow("x%d (%d,%d) first device pixel", zoom, row, col) << zoom << row << col << QPointF(0, 0);
            }
        }
    }
    void deviceClickNamesThePixelPaintedThere() {
        QFETCH(int, zoom);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QPointF, device);
        test::TFilterWindow f;
        QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
        f.Form->LoadKernel(PopFilterL3);
        f.Ws.ScaleCurr = 6;
        f.Form->SetFragment(Ramp(12, 17), nullptr);
        QVERIFY(f.Form->RunOnFragment());
        Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(zoom);
        auto* view = Child<TZoomImage>(*f.Form, "ImgTestTarget");
        QCOMPARE(view->size(), view->Picture().size() * zoom);

        // What the view paints at that device pixel is the picture pixel's colour.
        const QImage shot = view->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        const QPoint devicePixel(col * 2 * zoom + int(device.x()), row * 2 * zoom + int(device.y()));
        const uint8_t* bgr = &f.Form->Fragments().Result[size_t(row)][size_t(col) * 3];
        QCOMPARE(shot.pixelColor(devicePixel), QColor(bgr[2], bgr[1], bgr[0]));

        // The click, device-independent and fractional, relative to the window.
        const QPointF inView = (QPointF(col * 2 * zoom, row * 2 * zoom) + device) / 2.0;
        const QPointF inWindow = view->mapTo(f.Form.get(), inView);
        QWindow* window = f.Form->windowHandle();
        const QPointF global = window->mapToGlobal(QPoint(0, 0)) + inWindow;
        qt_handleMouseEvent(window, inWindow, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, ++QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, inWindow, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, ++QTest::lastMouseTimestamp);
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        const QString text = Child<QTextEdit>(*f.Form, "TxtExplain")->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("Пиксель (%1, %2)").arg(row).arg(col)), qPrintable(text.left(30)));
    }
};

int main(int argc, char** argv) {
    // Set before the application reads it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestFilterInspectorScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FilterInspectorScaled.moc"
