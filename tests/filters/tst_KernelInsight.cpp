// The kernel insight of the filter window, driven through the presets, the grid, the
// sliders and the scale box: the numbers and the picture follow the current filter.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "Bitmaps.h"
#include "DFilterMain.h"
#include "DFilterPopular.h"
#include "EngineImgService01.h"
#include "FilterInspector.h"
#include "FilterWindowTest.h"
#include "KernelInsight.h"
#include "KernelMatrix.h"
#include "Recorders.h"
#include "SGridEdit01.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Child;
using lumivex::test::Shoot;

namespace {

// Builds QStrings from UTF-8 literals, which the comparisons below need for the dash shown in
// place of a missing gain and for the Cyrillic note texts.
QString U(const char* text) { return QString::fromUtf8(text); }

// Adds readers for the insight labels and the response picture on top of test::TFilterWindow,
// whose Form, Ws and Rep members the tests use directly.
struct TFixture : test::TFilterWindow {
    QString Text(const char* name) { return Child<QLabel>(*Form, name)->text(); }
    QImage Picture() { return Child<QLabel>(*Form, "ImgKernelResponse")->pixmap().toImage(); }

    // The four numbers, the legend's top and the picture's centre and corner are
    // those computed for the window's current filter, which must be kernel and scale.
    void ExpectShows(const TKernelMatrix& kernel, int32_t scale) {
        // The workspace's kernel and scale are checked first, so a wrong filter fails here rather
        // than as a confusing label mismatch further down.
        QCOMPARE(Ws.KernelCurr, kernel);
        QCOMPARE(Ws.ScaleCurr, scale);
        // The expected numbers come from a fresh KernelInsight call on the same kernel and scale,
        // so each label is compared with what that function gives.
        TKernelInsight in;
        KernelInsight(kernel, scale, in);
        QCOMPARE(Text("LblKernelSum"), QString::number(in.Sum));
        QCOMPARE(Text("LblScale"), QString::number(scale));
        // An empty FlatGain or CheckerGain must show as the dash instead of a number.
        QCOMPARE(Text("LblFlatGain"), in.FlatGain ? DecimalText(*in.FlatGain) : U("—"));
        QCOMPARE(Text("LblCheckerGain"), in.CheckerGain ? DecimalText(*in.CheckerGain) : U("—"));
        QCOMPARE(Text("LblLegendMax"), DecimalText(in.MaxResponse));
        const QImage picture = Picture();
        // The picture is drawn at twice kResponseSize, so response point (i, j) is read at pixel
        // (2i, 2j); the centre and the corner (0, 0) are sampled.
        QCOMPARE(picture.size(), QSize(2 * kResponseSize, 2 * kResponseSize));
        QCOMPARE(picture.pixel(2 * kResponseCentre, 2 * kResponseCentre),
                 ResponseColour(in.At(kResponseCentre, kResponseCentre), in.MaxResponse));
        QCOMPARE(picture.pixel(0, 0), ResponseColour(in.At(0, 0), in.MaxResponse));
    }

    void ManualMode() { QTest::mouseClick(Child<QToolButton>(*Form, "SpBttNotAuto"), Qt::LeftButton); }
    // Types value into cell (r, c) of the grid and commits it with Enter.
    void EnterCell(int r, int c, const QString& value) {
        auto* grid = Child<QTableWidget>(*Form, "SGridFilter");
        // Clicking the cell's centre selects it; Return then opens the editor that Editor()
        // returns.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, c)).center());
        QTest::keyClick(grid, Qt::Key_Return);
        QLineEdit* editor = Child<TKernelGridEditor>(*Form, "GridEditor")->Editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY_VERIFY polls until the editor has closed, so the next step sees the committed
        // value.
        QTRY_VERIFY(!Child<TKernelGridEditor>(*Form, "GridEditor")->EditorOpen());
    }
};

// Weighted brightness with weights summing to 1000, so white gives 255000; it is used only to
// compare pixels.
int Lightness(QRgb c) { return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c); }

}  // namespace

class TestKernelInsight : public QObject {
    Q_OBJECT
private slots:
    void startFilterPassesEverything() {
        TFixture f;
        TKernelMatrix identity;
        int32_t scale = 0;
        // Builds the kernel the window starts with; ExpectShows then checks that it equals
        // Ws.KernelCurr with scale 100, so both gains read exactly 1.000.
        MakeIdentityKernel(identity, scale, 100);
        f.ExpectShows(identity, 100);
        QCOMPARE(f.Text("LblFlatGain"), QStringLiteral("1.000"));
        QCOMPARE(f.Text("LblCheckerGain"), QStringLiteral("1.000"));
        QVERIFY(f.Text("LblInsightNote").isEmpty());
    }

    void presetsShowTheirNumbers_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("flat");
        QTest::addColumn<QString>("checker");
        // Each preset loads with its scale equal to its kernel sum, so every row expects a flat
        // gain of 1.000; only the checker gain tells them apart.
        QTest::newRow("TB1FMinus, wide smoothing") << "TB1FMinus" << 3 << "1.000" << "-0.037";
        QTest::newRow("TB1FPlus, wide sharpening") << "TB1FPlus" << 0 << "1.000" << "2.000";
        QTest::newRow("menu, narrow smoothing") << "MMPopFilterL3" << 5 << "1.000" << "-0.333";
        QTest::newRow("menu, narrow sharpening") << "MMPopFilterH3" << 2 << "1.000" << "9.000";
        QTest::newRow("menu, normal smoothing") << "MMPopFilterL2" << 4 << "1.000" << "0.256";
    }
    void presetsShowTheirNumbers() {
        QFETCH(QString, control);
        QFETCH(int, preset);
        QFETCH(QString, flat);
        QFETCH(QString, checker);
        // The order here fixes the meaning of the preset column: 0 to 2 are PopFilterH1 to H3, 3
        // to 5 are PopFilterL1 to L3.
        const TKernelMatrix* kernels[] = {&PopFilterH1, &PopFilterH2, &PopFilterH3,
                                          &PopFilterL1, &PopFilterL2, &PopFilterL3};
        TFixture f;
        const QByteArray name = control.toLatin1();
        // Names starting with TB are tool buttons and are clicked; the others are menu actions and
        // are triggered.
        if (control.startsWith(QLatin1String("TB")))
            QTest::mouseClick(Child<QToolButton>(*f.Form, name.constData()), Qt::LeftButton);
        else
            Child<QAction>(*f.Form, name.constData())->trigger();
        const TKernelMatrix& k = *kernels[preset];
        f.ExpectShows(k, KernelSum(k).value());
        QCOMPARE(f.Text("LblFlatGain"), flat);
        QCOMPARE(f.Text("LblCheckerGain"), checker);
    }

    // Smoothing is lightest at the centre (the zero frequency), sharpening at the edges.
    void pictureTurnsOverBetweenSmoothingAndSharpening() {
        TFixture f;
        QTest::mouseClick(Child<QToolButton>(*f.Form, "TB1FMinus"), Qt::LeftButton);
        const QImage smoothing = f.Picture();
        QTest::mouseClick(Child<QToolButton>(*f.Form, "TB1FPlus"), Qt::LeftButton);
        const QImage sharpening = f.Picture();
        // The centre is the zero frequency; the corner is the highest frequency on both axes and
        // the side is the highest on one axis only.
        const QPoint centre(2 * kResponseCentre, 2 * kResponseCentre), corner(0, 0), side(0, 2 * kResponseCentre);
        QVERIFY(Lightness(smoothing.pixel(centre)) > Lightness(smoothing.pixel(corner)));
        QVERIFY(Lightness(smoothing.pixel(centre)) > Lightness(smoothing.pixel(side)));
        QVERIFY(Lightness(sharpening.pixel(centre)) < Lightness(sharpening.pixel(corner)));
        QVERIFY(Lightness(sharpening.pixel(centre)) < Lightness(sharpening.pixel(side)));
        QVERIFY(smoothing != sharpening);
    }

    void gridSlidersAndScaleBoxUpdateIt() {
        TFixture f;
        f.ManualMode();
        // The starting kernel has 100 at (3, 3). A checkerboard weighs the neighbour with the
        // opposite sign, so the checker gain is (100 + 20) / 80 = 1.500.
        f.EnterCell(3, 4, QStringLiteral("-20"));  // 100 and -20 beside it: sum 80
        TKernelMatrix k{};
        k[3][3] = 100;
        k[3][4] = -20;
        f.ExpectShows(k, 80);
        QCOMPARE(f.Text("LblCheckerGain"), QStringLiteral("1.500"));
        // A second -20 above the centre brings the sum, and with it the scale, to 60.
        f.EnterCell(2, 3, QStringLiteral("-20"));
        k[2][3] = -20;
        f.ExpectShows(k, 60);

        auto* scale = Child<QLineEdit>(*f.Form, "EdFScale");
        scale->selectAll();
        QTest::keyClicks(scale, QStringLiteral("120"));
        // Typing 120 gives a flat gain of 60 / 120 = 0.500.
        f.ExpectShows(k, 120);
        QCOMPARE(f.Text("LblFlatGain"), QStringLiteral("0.500"));

        QTest::mouseClick(Child<QToolButton>(*f.Form, "SpBttAuto"), Qt::LeftButton);
        Child<QSlider>(*f.Form, "TrackBarLight")->setValue(10);  // scale 60 - 27
        f.ExpectShows(k, 33);
        // Integer arithmetic: 59 * 5 / 10 is 29, so the centre becomes 71 and the sum 71 - 20 - 20
        // = 31.
        Child<QSlider>(*f.Form, "TrackBarContrast")->setValue(5);  // centre 100 - 59 * 5 / 10
        k[3][3] = 71;
        f.ExpectShows(k, 31);
        // None of these edits may have sent a report.
        QVERIFY(f.Rep.Entries.empty());
    }

    // What the filter does with a scale below one and with a kernel summing to 0.
    void scaleBelowOneAndZeroSum() {
        TFixture f;
        TKernelMatrix laplace{};
        laplace[3][3] = 4;
        // The centre 4 and four -1 neighbours sum to 0, so the scale that follows the sum is 0.
        laplace[2][3] = laplace[4][3] = laplace[3][2] = laplace[3][4] = -1;
        QVERIFY(f.Form->LoadKernel(laplace));  // the scale follows the sum to 0
        f.ExpectShows(laplace, 0);
        auto* note = Child<QLabel>(*f.Form, "LblInsightNote");
        QVERIFY(note->text().contains(U("фильтр не применить")));
        // With scale 0 the flat gain has no value and shows the dash.
        QCOMPARE(f.Text("LblFlatGain"), U("—"));

        f.ManualMode();
        auto* scale = Child<QLineEdit>(*f.Form, "EdFScale");
        scale->selectAll();
        // With scale 1 the flat gain is 0 / 1 = 0.000, and the checker gain is 4 + 4 * 1 = 8.000,
        // because each -1 neighbour sits on the opposite colour of the board.
        QTest::keyClicks(scale, QStringLiteral("1"));
        f.ExpectShows(laplace, 1);
        QCOMPARE(f.Text("LblFlatGain"), QStringLiteral("0.000"));
        QCOMPARE(f.Text("LblCheckerGain"), QStringLiteral("8.000"));
        QVERIFY(note->text().contains(U("рамка")));
    }

    void foldsAway() {
        TFixture f;
        auto* group = Child<QGroupBox>(*f.Form, "GrpKernelInsight");
        auto* picture = Child<QLabel>(*f.Form, "ImgKernelResponse");
        QVERIFY(picture->isVisible());
        auto* inspector = Child<QWidget>(*f.Form, "FilterInspector");
        // The inspector's height before folding, to measure what it gains.
        const int unfolded = inspector->height();
        // Unchecking a checkable group box hides its children, so the picture must become
        // invisible.
        group->setChecked(false);
        QVERIFY(!picture->isVisible());
        // The inspector below takes the height back.
        QTRY_VERIFY(inspector->height() > unfolded + 100);
        // Folded, it still follows the filter.
        QTest::mouseClick(Child<QToolButton>(*f.Form, "TB1FPlus"), Qt::LeftButton);
        group->setChecked(true);
        QVERIFY(picture->isVisible());
        // The insight must match the preset chosen while folded: PopFilterH1 with its sum 280 as
        // scale.
        f.ExpectShows(PopFilterH1, 280);
    }

    // The two presets on a real fragment, for the documentation.
    void screenshots() {
        TFixture f;
        // A fixed window size and zoom keep the shots alike from run to run.
        f.Form->resize(1280, 640);
        Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(2);
        QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
        // The image is converted to Format_BGR888 before BitMapToImgTab turns it into a table.
        image = image.convertToFormat(QImage::Format_BGR888);
        TImgTabBGR picture, fragment;
        BitMapToImgTab(image, picture, nullptr, nullptr);
        // Cuts the fragment given by TRect{40, 20, 139, 99} from the full table; both shots use
        // this same fragment.
        SelectedToImgTab(picture, TRect{40, 20, 139, 99}, fragment, nullptr);
        const std::pair<const char*, const char*> shots[] = {{"MMPopFilterL1", "insight-kernel-smoothing.png"},
                                                             {"MMPopFilterH1", "insight-kernel-sharpening.png"}};
        for (const auto& [action, file] : shots) {
            Child<QAction>(*f.Form, action)->trigger();
            // The fragment is set again after each preset and run with the new filter; the short
            // wait lets the window repaint before Shoot saves it under the file name.
            f.Form->SetFragment(fragment, nullptr);
            QVERIFY(f.Form->RunOnFragment());
            QTest::qWait(20);
            Shoot(f.Form.get(), file);
        }
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot of
// TestKernelInsight.
QTEST_MAIN(TestKernelInsight)
#include "tst_KernelInsight.moc"
