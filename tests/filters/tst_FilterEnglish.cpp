// The filter window in English: every text of the window, its menus, the kernel grid,
// the pixel inspector and the kernel insight after a run, the messages it gives, and
// the explanations the inspector writes for every rule and correction.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "Bitmaps.h"
#include "DFilterExplain.h"
#include "DFilterMain.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "FilterInspector.h"
#include "FilterWindowTest.h"
#include "KernelMatrix.h"
#include "Translation.h"

using namespace lumivex;
using lumivex::test::Child;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::Shoot;
using lumivex::test::TScopedLanguage;

namespace {

// A fragment with hard edges, so that a sharpening kernel sends sums both below zero
// and above 255.
TImgTabBGR Checkered(int rows, int width) {
    TImgTabBGR tab(size_t(rows), std::vector<uint8_t>(size_t(width) * 3));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < width * 3; ++c) tab[size_t(r)][size_t(c)] = uint8_t(((r / 2 + c / 6) % 2) ? 250 : 5);
    return tab;
}

TKernelMatrix Centre(int32_t centre, int32_t neighbour = 0) {
    TKernelMatrix k{};
    k[3][3] = centre;
    k[2][3] = k[4][3] = k[3][2] = k[3][4] = neighbour;
    return k;
}

struct TFixture : test::TFilterWindow {
    TFixture() { Form->SetFilterBaseWindow([] {}); }
    TZoomImage* View(const char* name) { return Child<TZoomImage>(*Form, name); }
    QString Explained() { return Child<QTextEdit>(*Form, "TxtExplain")->toPlainText(); }
    // The far corner of the pixel: QTest takes the point (0, 0) for the view's centre.
    void ClickPixel(const char* view, int row, int col) {
        const int zoom = View(view)->Zoom();
        QTest::mouseClick(View(view), Qt::LeftButton, {}, QPoint(col, row) * zoom + QPoint(1, 1) * (zoom - 1));
    }
};

QString SourceOf(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class TestFilterEnglish : public QObject {
    Q_OBJECT
private slots:
    void windowAfterARunHasNoRussianText();
    void photographInEnglish();
    void messagesAreEnglish();
    void explanationOfEveryRuleAndCorrection_data();
    void explanationOfEveryRuleAndCorrection();
    void messageConstantsHaveTheirEnglish();
    void russianComesBackAfterEnglish();
};

void TestFilterEnglish::windowAfterARunHasNoRussianText() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f;
    QCOMPARE(f.Form->windowTitle(), QStringLiteral(" Custom digital filter"));
    QCOMPARE(CyrillicTexts(f.Form.get()), QStringList{});

    // A sharpening kernel over hard edges: every correction shows in the map and its
    // counts; clicks explain an interior and a border pixel.
    QVERIFY(f.Form->LoadKernel(PopFilterH1));
    f.Form->SetFragment(Checkered(16, 20), nullptr);
    QVERIFY(f.Form->RunOnFragment());
    Child<QCheckBox>(*f.Form, "ChkRangeMap")->setChecked(true);
    QVERIFY(Child<QLabel>(*f.Form, "LblRangeStatus")->text().startsWith(QStringLiteral("Below zero: ")));
    f.ClickPixel("ImgTestTarget", 8, 9);
    QVERIFY(f.Explained().startsWith(QStringLiteral("Pixel (8, 9): row 8, column 9\n")));
    QCOMPARE(CyrillicTexts(f.Form.get()), QStringList{});
    Child<QSpinBox>(*f.Form, "SpinZoom")->setValue(3);
    f.ClickPixel("ImgTestSource", 0, 0);
    QVERIFY2(f.Explained().contains(QStringLiteral("3-pixel border")), qPrintable(f.Explained()));
    QCOMPARE(CyrillicTexts(f.Form.get()), QStringList{});

    // The map off, then manual mode with a kernel whose sum, and so the scale it
    // gets, is below 1, then a usable scale: the mode text and both notes.
    Child<QCheckBox>(*f.Form, "ChkRangeMap")->setChecked(false);
    QCOMPARE(Child<QLabel>(*f.Form, "LblRangeStatus")->text(), QStringLiteral("The map is off."));
    QTest::mouseClick(Child<QToolButton>(*f.Form, "SpBttNotAuto"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(*f.Form, "StTxtMessage")->text(), QStringLiteral("Manual filter editing"));
    QVERIFY(f.Form->LoadKernel(Centre(1, -1)));
    QVERIFY(Child<QLabel>(*f.Form, "LblInsightNote")->text().startsWith(QStringLiteral("Scale below 1: ")));
    QCOMPARE(CyrillicTexts(f.Form.get()), QStringList{});
    Child<QLineEdit>(*f.Form, "EdFScale")->setText(QStringLiteral("5"));
    QCOMPARE(Child<QLabel>(*f.Form, "LblInsightNote")->text(),
             QStringLiteral("Kernel sum below 1: the 3-pixel border will turn black."));
    QCOMPARE(CyrillicTexts(f.Form.get()), QStringList{});
    // The kernel's sum as its scale was refused with a warning.
    QCOMPARE(f.Rep.Texts(), QStringList{KernelText(kMsgScaleBelowOne)});
    QVERIFY(!HasCyrillic(f.Rep.Last()));

    // Every menu of the bar, the nested ones included, in the walk above; here the
    // bar's own titles once more, with their accelerators.
    QStringList titles;
    for (QAction* a : Child<QMenuBar>(*f.Form, "MainMenu")->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "F&ilters", "&Operations", "&Help"}));
}

// The window as the documentation shows it: a fragment of a photograph, the wide
// sharpening preset, a pixel explained.
void TestFilterEnglish::photographInEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f;
    f.Form->resize(1400, 600);
    QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
    QVERIFY(!image.isNull());
    image = image.convertToFormat(QImage::Format_BGR888);
    TImgTabBGR picture, fragment;
    BitMapToImgTab(image, picture, nullptr, nullptr);
    SelectedToImgTab(picture, TRect{10, 10, 209, 139}, fragment, nullptr);
    f.Form->SetFragment(fragment, nullptr);
    Child<QToolButton>(*f.Form, "TB1FPlus")->click();
    Child<QToolButton>(*f.Form, "TB1RunFrag")->click();
    f.ClickPixel("ImgTestTarget", 60, 100);
    QVERIFY(f.Explained().startsWith(QStringLiteral("Pixel (60, 100)")));
    QCOMPARE(CyrillicTexts(f.Form.get()), QStringList{});
    QCOMPARE(f.Rep.Texts(), QStringList{});
    Shoot(f.Form.get(), "filter-window-en.png");
}

void TestFilterEnglish::messagesAreEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f;
    f.Form->SetFragment(Checkered(16, 20), nullptr);
    // Help, a wrong text and a zero in the scale box, a kernel the engine cannot hold,
    // a run with a scale below 1, a fragment and an image too small.
    QTest::mouseClick(Child<QToolButton>(*f.Form, "SpBttNotAuto"), Qt::LeftButton);
    f.Form->findChild<QAction*>(QStringLiteral("MMHelp"))->trigger();
    auto* scale = Child<QLineEdit>(*f.Form, "EdFScale");
    scale->setText(QStringLiteral("abc"));
    scale->setText(QStringLiteral("0"));
    QVERIFY(!f.Form->LoadKernel(Centre(kMaxKernelCoef + 1)));
    f.Ws.ScaleCurr = 0;
    QVERIFY(!f.Form->RunOnFragment());
    f.Ws.ScaleCurr = 1;
    f.Form->SetFragment(Checkered(3, 20), nullptr);
    QVERIFY(!f.Form->RunOnFragment());
    QVERIFY(!f.Form->RunOnImage());

    const QStringList texts = f.Rep.Texts();
    QCOMPARE(texts.size(), 7);
    QVERIFY(texts[0].startsWith(QStringLiteral("You will find all the answers in these books :\r\n")));
    QVERIFY(texts[1].contains(QStringLiteral(" Is not a natural number.")));
    QCOMPARE(texts[2], KernelText(kMsgScaleBelowOne));
    QCOMPARE(texts[3], KernelText(kMsgKernelTooLarge));
    QCOMPARE(texts[4], FilterEngineText(kMsgRunScaleBelowOne));
    QCOMPARE(texts[5], FilterEngineText(kMsgFragmentTooSmall));
    QCOMPARE(texts[6], FilterEngineText(kMsgImageTooSmall));
    for (const QString& text : texts) QVERIFY2(!HasCyrillic(text), qPrintable(text));
}

void TestFilterEnglish::explanationOfEveryRuleAndCorrection_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("neighbour");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("shows");
    // A 7 x 7 fragment 0 but for a bright cross: the sums at its centre and edge.
    QTest::newRow("interior, none") << 3 << 3 << 1 << 0 << 1 << "Correction: none";
    QTest::newRow("interior, above") << 3 << 3 << 40 << 0 << 1 << "Correction: above 255";
    QTest::newRow("interior, below") << 3 << 3 << 1 << -9 << 1 << "Correction: below zero";
    QTest::newRow("border") << 0 << 0 << 2 << 0 << 1 << "3-pixel border: source";
    QTest::newRow("black border") << 0 << 0 << 1 << -1 << 1 << "is black";
}

void TestFilterEnglish::explanationOfEveryRuleAndCorrection() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, centre);
    QFETCH(int, neighbour);
    QFETCH(int, scale);
    QFETCH(QString, shows);
    TImgTabColor src(7, std::vector<TPixelBGR>(7, TPixelBGR{0, 0, 0}));
    src[3][3] = {10, 20, 30};
    src[2][3] = src[4][3] = src[3][2] = src[3][4] = {200, 100, 50};
    src[0][0] = {20, 40, 60};
    TPixelExplanation e;
    QVERIFY(ExplainFilterPixel(Centre(centre, neighbour), scale, src, row, col, e));
    const TScopedLanguage english(QStringLiteral("en"));
    const QString text = ExplanationText(e);
    QVERIFY2(text.contains(shows), qPrintable(text));
    QVERIFY2(!HasCyrillic(text), qPrintable(text));
}

void TestFilterEnglish::messageConstantsHaveTheirEnglish() {
    const std::pair<const char*, QString (*)(const char*)> messages[] = {
        {kMsgNotNatural, &KernelText},
        {kMsgScaleBelowOne, &KernelText},
        {kMsgCoefTooLarge, &KernelText},
        {kMsgKernelTooLarge, &KernelText},
        {kMsgRunScaleBelowOne, &FilterEngineText},
        {kMsgFragmentTooSmall, &FilterEngineText},
        {kMsgImageTooSmall, &FilterEngineText},
        {kMsgSelectFragmentFirst, [](const char* s) { return TFormDFilter::tr(s); }},
        {kMsgFilterHelp, [](const char* s) { return TFormDFilter::tr(s); }},
    };
    const TScopedLanguage english(QStringLiteral("en"));
    for (const auto& [source, show] : messages) {
        const QString shown = show(source);
        QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
        QVERIFY2(shown != SourceOf(source), source);
        // The pieces of a message keep their line breaks.
        QCOMPARE(shown.count(QStringLiteral("\r\n")), SourceOf(source).count(QStringLiteral("\r\n")));
    }
}

void TestFilterEnglish::russianComesBackAfterEnglish() {
    { const TScopedLanguage english(QStringLiteral("en")); }
    TFixture f;
    QCOMPARE(f.Form->windowTitle(), SourceOf(" Заказной цифровой фильтр"));
    QCOMPARE(KernelText(kMsgKernelTooLarge), SourceOf(kMsgKernelTooLarge));
    QVERIFY(!CyrillicTexts(f.Form.get()).isEmpty());
}

QTEST_MAIN(TestFilterEnglish)
#include "tst_FilterEnglish.moc"
