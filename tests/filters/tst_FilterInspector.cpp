// The filter window's pixel inspector and out-of-range map, driven through the real
// views: magnified clicks land on the right pixel and explain the bytes shown.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <random>

#include "Bitmaps.h"
#include "DFilterExplain.h"
#include "DFilterMain.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "FilterInspector.h"
#include "FilterWindowTest.h"
#include "Recorders.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Child;
using lumivex::test::Shoot;

namespace {

// Seeding with the fixed value 13 gives the same bytes on every call, so a later call for the same
// size rebuilds the very fragment an earlier run used. Each row holds width BGR triples: for 12 x
// 17 that is 12 rows of 51 bytes.
TImgTabBGR RandomFragment(int rows, int width) {
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> any(0, 255);
    TImgTabBGR tab(size_t(rows), std::vector<uint8_t>(size_t(width) * 3));
    for (auto& row : tab)
        for (auto& b : row) b = uint8_t(any(rng));
    return tab;
}

struct TFixture : test::TFilterWindow {
    // The scale goes straight into the workspace's ScaleCurr, not through the scale box, and is in
    // place before the fragment is set and the run starts.
    void Run(const TKernelMatrix& k, int32_t scale) {
        Form->LoadKernel(k);
        Ws.ScaleCurr = scale;
        Form->SetFragment(RandomFragment(12, 17), nullptr);
        QVERIFY(Form->RunOnFragment());
    }
    // The result view and the fragment view, found by their widget names.
    TZoomImage* Target() { return Child<TZoomImage>(*Form, "ImgTestTarget"); }
    TZoomImage* Source() { return Child<TZoomImage>(*Form, "ImgTestSource"); }
    QString Explained() { return Child<QTextEdit>(*Form, "TxtExplain")->toPlainText(); }
};

// The first pixel of the rectangle whose sums went above 255 under kernel and scale;
// row -1 when there is none.
QPoint FirstAbove(const TImgTabBGR& source, const TKernelMatrix& k, int32_t scale, QRect within) {
    // Builds the correction map again outside the window, from the same kernel, scale and source
    // bytes, so the expected pixel does not depend on what the window shows.
    TImgTabColor color;
    TabBRGtoTabColor(source, color, nullptr);
    TCorrectionMap map;
    FilterCorrectionMap(k, scale, color, map);
    // The scan goes row by row, left to right, and both edges are inclusive, since QRect's bottom
    // and right are top + height - 1 and left + width - 1. QRect(3, 3, 11, 6) covers rows 3..8 and
    // columns 3..13.
    for (int r = within.top(); r <= within.bottom(); ++r)
        for (int c = within.left(); c <= within.right(); ++c)
            if (map[size_t(r)][size_t(c)] == TCorrection::Above) return {c, r};
    return {-1, -1};
}

QString ResultLine(const TPixelBGR& p) {
    // The exact line the inspector writes for the result bytes: B, G, R in that order, two spaces
    // apart.
    return QString::fromUtf8("Результат (B G R): %1  %2  %3").arg(p.B).arg(p.G).arg(p.R);
}

}  // namespace

class TestFilterInspector : public QObject {
    Q_OBJECT
private slots:
    void ClickExplainsThePixelUnderTheMagnifiedView_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("onSource");
        // Row 0, column 16 is the top right corner of the 17-wide fragment, inside the 3-pixel
        // frame. The other rows are interior pixels.
        QTest::newRow("x1 interior, result") << 1 << 5 << 7 << false;
        QTest::newRow("x4 interior, result") << 4 << 4 << 9 << false;
        QTest::newRow("x8 frame, result") << 8 << 0 << 16 << false;
        QTest::newRow("x3 interior, source") << 3 << 8 << 3 << true;
    }
    void ClickExplainsThePixelUnderTheMagnifiedView() {
        QFETCH(int, zoom);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, onSource);
        TFixture f;
        f.Run(PopFilterH1, 70);  // a too-small scale: many corrected pixels
        Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(zoom);
        TZoomImage* view = onSource ? f.Source() : f.Target();
        // A view exactly zoom times the picture means screen point / zoom is the picture pixel,
        // with no offset to allow for.
        QCOMPARE(view->size(), view->Picture().size() * zoom);
        // The last screen pixel of the picture's pixel, so a wrong division shows.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(col * zoom + zoom - 1, row * zoom + zoom - 1));
        const QString text = f.Explained();
        // The explanation names the pixel as (row, column).
        QVERIFY2(text.startsWith(QStringLiteral("Пиксель (%1, %2)").arg(row).arg(col)), qPrintable(text));
        const auto& result = f.Form->Fragments().Result[size_t(row)];
        // Result rows hold bytes, and the pixel's bytes start at col * 3: for column 9 they are
        // bytes 27, 28 and 29, read as B, G, R.
        const TPixelBGR shown{result[size_t(col) * 3], result[size_t(col) * 3 + 1], result[size_t(col) * 3 + 2]};
        QVERIFY2(text.contains(ResultLine(shown)), qPrintable(text));
    }

    // On a scaled display (QT_SCALE_FACTOR=2 and the like) a click arrives at a
    // fractional device-independent point: the far quarter of a pixel is still that pixel.
    void FractionalClickNamesThePixelUnderIt_data() {
        QTest::addColumn<int>("zoom");
        for (int zoom = 1; zoom <= 8; ++zoom) QTest::addRow("x%d", zoom) << zoom;
    }
    void FractionalClickNamesThePixelUnderIt() {
        QFETCH(int, zoom);
        TFixture f;
        f.Run(PopFilterL3, 6);
        Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(zoom);
        const int row = 6, col = 9;
        // Every offset stays inside the last screen pixel of picture pixel (6, 9). At zoom 4, x =
        // 36 + 3 + 0.75 = 39.75, and 39.75 / 4 = 9.94 still falls in column 9, because column 10
        // starts at 40.
        for (const QPointF part : {QPointF(0.75, 0.75), QPointF(0.5, 0.5), QPointF(0, 0)}) {
            const QPointF at(col * zoom + (zoom - 1) + part.x(), row * zoom + (zoom - 1) + part.y());
            // The press is built by hand because it carries a QPointF, which the point-based QTest
            // clicks cannot send.
            QMouseEvent press(QEvent::MouseButtonPress, at, f.Target()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(f.Target(), &press);
            QVERIFY2(f.Explained().startsWith(QStringLiteral("Пиксель (%1, %2)").arg(row).arg(col)),
                     qPrintable(QStringLiteral("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(f.Explained().left(20))));
        }
    }

    void ClickOutsideThePictureExplainsNothing() {
        TFixture f;
        f.Run(PopFilterL3, 6);
        Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(2);
        // Widening the view by 20 leaves area past the picture. At zoom 2 the 17 columns end at x
        // = 34, so x = 39 lands beyond them.
        f.Target()->setFixedSize(f.Target()->size() + QSize(20, 20));  // room past the picture
        QTest::mouseClick(f.Target(), Qt::LeftButton, {}, QPoint(17 * 2 + 5, 3));
        QVERIFY(f.Explained().isEmpty());
    }

    void CorrectedPixelNamesItsCorrection() {
        TFixture f;
        f.Run(PopFilterH1, 70);
        // On a 12 x 17 fragment this rectangle is the interior inside the 3-pixel border: rows
        // 3..8, columns 3..13. The zoom box is left untouched, so the point is clicked as it is.
        const QPoint at = FirstAbove(f.Form->Fragments().Source, PopFilterH1, 70, QRect(3, 3, 11, 6));
        QVERIFY(at.y() >= 0);
        QTest::mouseClick(f.Target(), Qt::LeftButton, {}, at);
        QVERIFY2(f.Explained().contains(QString::fromUtf8("Коррекция: выше 255")), qPrintable(f.Explained()));
    }

    void RangeMapOverlaysTheCorrectedPixelsAndCountsThem() {
        TFixture f;
        f.Run(PopFilterH1, 70);
        TImgTabColor color;
        TabBRGtoTabColor(f.Form->Fragments().Source, color, nullptr);
        TCorrectionMap map;
        FilterCorrectionMap(PopFilterH1, 70, color, map);
        // The counts the status line must show come from the same map the window builds.
        const TCorrectionCounts n = CountCorrections(map);
        QVERIFY(n.Above + n.Below > 0);

        const QImage before = f.Target()->grab().toImage();
        auto* check = Child<QCheckBox>(*f.Form, "ChkRangeMap");
        // The click goes near the box's left edge at mid-height, as a user would click it, rather
        // than a direct setChecked.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        QVERIFY(check->isChecked());
        const QString status = Child<QLabel>(*f.Form, "LblRangeStatus")->text();
        QVERIFY2(status.contains(QString::number(n.Below)) && status.contains(QString::number(n.Above)),
                 qPrintable(status));
        // Marks stand out on any picture: each has a channel near full strength, while
        // the picture under the map is dimmed so that no channel comes near it.
        const QImage after = f.Target()->grab().toImage();
        // The brightest of the three channels tells a mark apart from the dimmed picture.
        const auto strongest = [](QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); };
        for (int r = 0; r < int(map.size()); ++r)
            for (int c = 0; c < int(map[0].size()); ++c) {
                const bool marked = map[size_t(r)][size_t(c)] != TCorrection::None;
                // Pixel (c, r) of the grab is checked against map cell [r][c].
                if (marked) QVERIFY2(strongest(after.pixel(c, r)) >= 250, qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
                else QVERIFY2(strongest(after.pixel(c, r)) <= 100, qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
            }
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        // Switching the map off must give back the view exactly as it was before.
        QCOMPARE(f.Target()->grab().toImage(), before);

        // The window closed and opened on a new fragment: no result yet, so no map
        // and no counts of an earlier run.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        // With the map on, the status line has text, so the checks after closing test a real
        // clearing.
        QVERIFY(!Child<QLabel>(*f.Form, "LblRangeStatus")->text().isEmpty());
        f.Form->close();
        // Closing the window clears the status line.
        QVERIFY(Child<QLabel>(*f.Form, "LblRangeStatus")->text().isEmpty());
        f.Form->SetFragment(RandomFragment(12, 17), nullptr);
        // No result exists for the new fragment until it is run, so the result view has no
        // picture.
        QVERIFY(f.Target()->Picture().isNull());
        QVERIFY(Child<QLabel>(*f.Form, "LblRangeStatus")->text().isEmpty());
    }

    // A real picture under the wide sharpening with a scale a quarter of its sum.
    void RealPictureInspectedAndMapped() {
        TFixture f;
        // A wider window for the screenshots taken below.
        f.Form->resize(1500, 640);
        QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
        image = image.convertToFormat(QImage::Format_BGR888);
        TImgTabBGR picture, fragment;
        BitMapToImgTab(image, picture, nullptr, nullptr);
        SelectedToImgTab(picture, TRect{60, 40, 119, 89}, fragment, nullptr);
        f.Form->LoadKernel(PopFilterH1);
        // Manual mode comes first. The scale is then typed into the box, and the next check
        // confirms that the box writes its value to ScaleCurr.
        QTest::mouseClick(Child<QToolButton>(*f.Form, "SpBttNotAuto"), Qt::LeftButton);
        Child<QLineEdit>(*f.Form, "EdFScale")->setText(QStringLiteral("200"));
        QCOMPARE(f.Ws.ScaleCurr, 200);
        f.Form->SetFragment(fragment, nullptr);
        QVERIFY(f.Form->RunOnFragment());
        Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(4);
        // The rectangle covers columns 10..49 and rows 10..39 of the fragment, at the same scale
        // of 200 the window ran with.
        const QPoint at = FirstAbove(fragment, PopFilterH1, 200, QRect(10, 10, 40, 30));
        QVERIFY(at.y() >= 0);
        // At zoom 4 a picture pixel covers a 4 x 4 screen block, so at * 4 + (1, 1) lands inside
        // that pixel's block.
        QTest::mouseClick(f.Target(), Qt::LeftButton, {}, at * 4 + QPoint(1, 1));
        QVERIFY(f.Explained().contains(QString::fromUtf8("выше 255")));
        Shoot(f.Form.get(), "insight-inspector.png");
        // The map is switched on after the inspector screenshot, so that each picture shows one
        // feature.
        Child<QCheckBox>(*f.Form, "ChkRangeMap")->setChecked(true);
        Shoot(f.Form.get(), "insight-range-map.png");
        // At the kernel's own sum only the edges leave 0..255, both ways.
        f.Form->SetFragment(fragment, nullptr);
        // The new scale in the box takes effect on the run that follows.
        Child<QLineEdit>(*f.Form, "EdFScale")->setText(QStringLiteral("280"));
        QVERIFY(f.Form->RunOnFragment());
        Shoot(f.Form.get(), "insight-range-map-edges.png");
    }
};

QTEST_MAIN(TestFilterInspector)
#include "tst_FilterInspector.moc"
