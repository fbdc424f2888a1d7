// The filter window driven through its real widgets: the grid protocol, the sliders,
// the modes, the presets, the runs on the fragment and on the whole image.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "Bitmaps.h"
#include "DFilterMain.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "FileError.h"
#include "FilterWindowTest.h"
#include "ImageControl.h"
#include "KernelMatrix.h"
#include "Recorders.h"
#include "SGridEdit01.h"
#include "WidgetServices.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Child;
using lumivex::test::TRecordingReporter;

namespace {

// Shortens QString::fromUtf8 for the non-ASCII window texts and messages that the checks compare
// against.
QString U(const char* text) { return QString::fromUtf8(text); }

// The status label shows kSliders in slider mode and kManual in manual mode, as firstShowing and
// modes check.
const QString kSliders = U("Управление регуляторами");
const QString kManual = U("Ручное редактирование фильтра");

// The kernel a new window starts with is the identity with centre 100, so its sum and the starting
// scale are both 100. Slider checks compare against it to prove that only the scale changed.
TKernelMatrix StartKernel() {
    TKernelMatrix k;
    int32_t scale = 0;
    MakeIdentityKernel(k, scale, 100);
    return k;
}

// The decoded reference picture of the JPEG test suite, as the main image's table.
TImgTabBGR TestPicture() {
    // The image is converted to Format_BGR888 before BitMapToImgTab copies it into the table.
    // runOnFragment checks that the table is not empty before using it.
    QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
    image = image.convertToFormat(QImage::Format_BGR888);
    TImgTabBGR tab;
    BitMapToImgTab(image, tab, nullptr, nullptr);
    return tab;
}

// Computes the reference result without the window. The BGR table goes to a colour table, through
// FilterForTabColor with the given kernel and scale, and back. The run tests require the window's
// output to compare equal to this table.
TImgTabBGR Filtered(const TKernelMatrix& k, int32_t scale, const TImgTabBGR& src) {
    TImgTabColor a, b;
    TabBRGtoTabColor(src, a, nullptr);
    FilterForTabColor(k, scale, a, b, nullptr);
    TImgTabBGR out;
    TabColorToTabBRG(b, out, nullptr);
    return out;
}

// Renders a table as the QImage that an image control is expected to hold, so pictures can be
// compared.
QImage Drawn(const TImgTabBGR& tab) {
    QImage image;
    ImgTabToImage(tab, image, nullptr, nullptr);
    return image;
}

// One window with its workspace, shown and active, a reporter that keeps every text.
struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormDFilter> Form;

    TFixture() {
        // The reporter is set before the form is built, so any message raised during construction
        // also lands in Rep.
        Ws.Reporter = &Rep;
        Form = std::make_unique<TFormDFilter>(Ws);
    }
    // Returns false if the window never becomes active within QTest's wait. Callers wrap it in
    // QVERIFY because key clicks and focus checks need an active window.
    bool Show() {
        Form->show();
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }
    QTableWidget* Grid() const { return Child<QTableWidget>(*Form, "SGridFilter"); }
    // Assumes the grid holds an item in every cell; firstShowing reads all 49 through it.
    QString Cell(int r, int c) const { return Grid()->item(r, c)->text(); }
    void ClickCell(int r, int c) {
        // Clicks the viewport at the centre of the cell's visual rectangle, so selection and the
        // commit of an open editor run through the view's real mouse handling.
        const QRect rect = Grid()->visualRect(Grid()->model()->index(r, c));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Returns the grid editor's line edit; TypeInEditor verifies that it is non-null before typing
    // into it.
    QLineEdit* Editor() const { return Child<TKernelGridEditor>(*Form, "GridEditor")->Editor(); }
    void ManualMode() { QTest::mouseClick(Child<QToolButton>(*Form, "SpBttNotAuto"), Qt::LeftButton); }
    // Replaces the whole text of the open cell editor by typing.
    void TypeInEditor(const QString& text) {
        QLineEdit* editor = Editor();
        QVERIFY(editor);
        // Select-all followed by Backspace empties the editor through real key events. An empty
        // text sends no further keys, so a blank entry stays blank.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(editor, text);
    }
    bool CurrentIs(int r, int c) const { return Grid()->currentRow() == r && Grid()->currentColumn() == c; }
    // Leaves the open cell: Enter in its editor, a click on cell (6, 6), or a click
    // on the scale box.
    void LeaveCell(const QString& how) {
        // Any word other than enter or click, such as exit in the data rows, clicks the scale box,
        // which moves focus out of the grid.
        if (how == QLatin1String("enter")) QTest::keyClick(Editor(), Qt::Key_Return);
        else if (how == QLatin1String("click")) ClickCell(6, 6);
        else QTest::mouseClick(Child<QLineEdit>(*Form, "EdFScale"), Qt::LeftButton);
    }
};

}  // namespace

// Qt Test runs every private slot as a test. A slot ending in _data fills the rows that the slot
// of the same name reads with QFETCH, one run per row.
class TestDFilterMain : public QObject {
    Q_OBJECT
private slots:
    void firstShowing();
    void gridEntries_data();
    void gridEntries();
    void typingStraightIntoTheCentreIsCommitted();
    void enterTogglesTheCellEditor();
    void escapeRestoresTheCell();
    void brightnessSlider_data();
    void brightnessSlider();
    void brightnessSliderCannotBrightenASumOfOne();
    void focusSlider_data();
    void focusSlider();
    void focusSliderNeedsABase();
    void focusSliderOnNarrowSmoothing();
    void modes();
    void presetsFromMenuAndToolButtons();
    void presetWithSumBelowOneBlocksRuns();
    void scaleBox();
    void runOnFragment();
    void runOnFragmentRefusesASmallFragment();
    void runOnFragmentCommitsAnOpenCell();
    void runOnImageIntoTheFinishImage();
    void runOnImageFromTheMenuLeavesTheFlagDown();
    void runOnImageRefusals();
    void openingWithoutSelection();
    void filterBaseHandOver();
    void failureInsideACommand();
    void helpBox();
    void reopenedWindowShowsNoOldResult();
    void refusedCellAnsweredInARealBox_data();
    void refusedCellAnsweredInARealBox();
};

void TestDFilterMain::firstShowing() {
    TFixture f;
    QVERIFY(f.Show());
    TFormDFilter& w = *f.Form;
    QCOMPARE(w.windowTitle(), U(" Заказной цифровой фильтр"));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) QCOMPARE(f.Cell(r, c), (r == 3 && c == 3) ? QStringLiteral("100") : QString());
    QVERIFY(f.CurrentIs(3, 3));
    QCOMPARE(Child<QLineEdit>(w, "EdFScale")->text(), QStringLiteral("100"));
    QCOMPARE(f.Ws.KernelCurr, StartKernel());
    QCOMPARE(f.Ws.ScaleCurr, 100);
    QVERIFY(Child<QToolButton>(w, "SpBttAuto")->isChecked());
    QVERIFY(!Child<QToolButton>(w, "SpBttNotAuto")->isChecked());
    QCOMPARE(Child<QSlider>(w, "TrackBarLight")->value(), 0);
    QCOMPARE(Child<QSlider>(w, "TrackBarContrast")->value(), 0);
    // Only the light slider's minimum and the contrast slider's maximum are checked. The slider
    // data below uses positions from -10 to 10 on both sliders.
    QCOMPARE(Child<QSlider>(w, "TrackBarLight")->minimum(), -10);
    QCOMPARE(Child<QSlider>(w, "TrackBarContrast")->maximum(), 10);
    QCOMPARE(Child<QLabel>(w, "StTxtMessage")->text(), kSliders);
    // In slider mode the grid and the scale box are disabled, so the kernel changes only through
    // sliders and presets.
    QVERIFY(!Child<QTableWidget>(w, "SGridFilter")->isEnabled());
    QVERIFY(!Child<QLineEdit>(w, "EdFScale")->isEnabled());
    QVERIFY(Child<QToolButton>(w, "TB1RunDest")->isEnabled());
    QVERIFY(Child<QAction>(w, "MMRunDest")->isEnabled());
    QVERIFY(Child<QToolButton>(w, "TB1RunFrag")->isEnabled());
    // The database arrives later: its button and menu item exist but are disabled.
    QVERIFY(!Child<QToolButton>(w, "TB1RunDB")->isEnabled());
    QVERIFY(!Child<QAction>(w, "MMGoToDB")->isEnabled());
    QCOMPARE(Child<QTableWidget>(w, "SGridFilter")->rowCount(), 7);
    QCOMPARE(Child<QTableWidget>(w, "SGridFilter")->columnCount(), 7);
    // Every named control must exist as a child of the form, because the tests find everything by
    // object name.
    for (const char* name : {"ToolBar1", "TB1RunDB", "TB1FPlus", "TB1FMinus", "TB1RunFrag", "TB1RunDest", "SGridFilter",
                             "EdFScale", "SpBttAuto", "SpBttNotAuto", "TrackBarLight", "TrackBarContrast", "StTxtMessage",
                             "ImgTestSource", "ImgTestTarget", "ProgressBar1", "MMExit", "MMPopFilterH1", "MMPopFilterL3",
                             "MMGoToDB", "MMRunFrag", "MMRunDest", "MMHelp"})
        QVERIFY2(w.findChild<QObject*>(QString::fromLatin1(name)), name);
    QCOMPARE(Child<QToolButton>(w, "TB1RunDest")->toolTip(), U("Фильтровать ИСХОДНОЕ изображение. Результат в ФИНИШНОМ."));
    // A freshly shown window raises no message.
    QVERIFY(f.Rep.Entries.empty());
}

// How the cell is left: Enter in the cell editor, a click on another cell (6, 6), or
// the focus moving to the scale box.
void TestDFilterMain::gridEntries_data() {
    QTest::addColumn<bool>("narrowSmoothing");  // start from L3 instead of the start kernel
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("coef");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QString>("warning");

    const QString belowOne = U(kMsgScaleBelowOne);
    // Builds the refusal for text that is not a whole number: a line quoting the input, then the
    // not-natural line.
    const auto notNumber = [](const QString& t) {
        return U(" Введенный Вами текст : ") + t + QStringLiteral("\r\n") + U(" Не является натуральным числом.");
    };
    // Each of the three ways of leaving gets the same five rows. These are a refused zero, an
    // accepted 50, refused letters, and, on L3, a lone minus and a blank.
    for (const QString& leave : {QStringLiteral("enter"), QStringLiteral("click"), QStringLiteral("exit")}) {
        const QByteArray l = leave.toLatin1();
        // Zero at the centre would make the sum 0, so it is refused, and centre, scale and cell
        // all go back to 100.
        QTest::newRow(l + ": zero refused") << false << 3 << 3 << "0" << leave << 100 << 100 << "100" << belowOne;
        // 50 at the centre of the start kernel makes the sum, and so the scale, 50.
        QTest::newRow(l + ": 50 accepted") << false << 3 << 3 << "50" << leave << 50 << 50 << "50" << QString();
        QTest::newRow(l + ": letters") << false << 3 << 3 << "abc" << leave << 100 << 100 << "100" << notNumber("abc");
        // On L3 (sum 6) the cells (2, 3) and (3, 2) hold 1. A lone minus or a blank is read as 0
        // without a warning, so the sum drops to 6 - 1 = 5 while the cell keeps the typed text.
        QTest::newRow(l + ": lone minus") << true << 2 << 3 << "-" << leave << 0 << 5 << "-" << QString();
        QTest::newRow(l + ": blank") << true << 3 << 2 << "" << leave << 0 << 5 << "" << QString();
    }
    QTest::newRow("same value again") << false << 3 << 3 << "100" << "enter" << 100 << 100 << "100" << QString();
    // The committed value is 7, but the cell keeps the spaces as typed.
    QTest::newRow("blanks kept as typed") << false << 3 << 3 << " 7 " << "enter" << 7 << 7 << " 7 " << QString();
    // (0, 0) starts at 0, so -5 there makes the sum 100 - 5 = 95.
    QTest::newRow("negative coefficient") << false << 0 << 0 << "-5" << "click" << -5 << 95 << "-5" << QString();
    // -100 in a corner would cancel the centre to a sum of 0. It is refused, and the corner shows
    // empty again because its committed value is 0.
    QTest::newRow("sum to zero refused") << false << 0 << 6 << "-100" << "click" << 0 << 100 << "" << belowOne;
    // A value too large for a 32-bit integer is refused with the not-a-number text rather than the
    // too-large one.
    QTest::newRow("beyond 32 bits") << false << 3 << 3 << "99999999999" << "enter" << 100 << 100 << "100"
                                    << notNumber("99999999999");
    // 8421504 is the largest coefficient accepted; one more brings the coefficient-too-large
    // refusal instead.
    QTest::newRow("product beyond 32 bits") << false << 3 << 3 << "8421505" << "enter" << 100 << 100 << "100"
                                            << U(kMsgCoefTooLarge);
    QTest::newRow("largest coefficient") << false << 3 << 3 << "8421504" << "enter" << 8421504 << 8421504 << "8421504"
                                         << QString();
}

void TestDFilterMain::gridEntries() {
    QFETCH(bool, narrowSmoothing);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(int, coef);
    QFETCH(int, scale);
    QFETCH(QString, cellText);
    QFETCH(QString, warning);

    TFixture f;
    QVERIFY(f.Show());
    // L3 is loaded while the window is still in slider mode, before switching to manual.
    if (narrowSmoothing) Child<QAction>(*f.Form, "MMPopFilterL3")->trigger();
    f.ManualMode();
    // Kept so that the end of the test can tell whether the entry changed the scale.
    const int32_t oldScale = f.Ws.ScaleCurr;
    f.ClickCell(row, col);
    QVERIFY(f.CurrentIs(row, col));
    QTest::keyClick(f.Grid(), Qt::Key_Return);  // opens the cell editor
    QVERIFY(Child<TKernelGridEditor>(*f.Form, "GridEditor")->EditorOpen());
    f.TypeInEditor(typed);
    QCOMPARE(f.Cell(row, col), typed);  // the cell follows the typing
    f.LeaveCell(leave);
    // Clicking the scale box must take the focus from the grid, since that is how this way leaves
    // the cell.
    if (leave == QLatin1String("exit")) QVERIFY(Child<QLineEdit>(*f.Form, "EdFScale")->hasFocus());
    // QTRY_VERIFY polls, because the editor may close only after further events are processed.
    QTRY_VERIFY(!Child<TKernelGridEditor>(*f.Form, "GridEditor")->EditorOpen());

    QCOMPARE(f.Ws.KernelCurr[row][col], coef);
    QCOMPARE(f.Ws.ScaleCurr, scale);
    QCOMPARE(Child<QLineEdit>(*f.Form, "EdFScale")->text(), QString::number(scale));
    QCOMPARE(f.Cell(row, col), cellText);
    QCOMPARE(f.Rep.Texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    // A refused entry takes the user back to its cell; an accepted click moves on.
    const bool refused = !warning.isEmpty();
    if (leave == QLatin1String("click") && !refused) QVERIFY(f.CurrentIs(6, 6));
    else QVERIFY(f.CurrentIs(row, col));
    // Only when the sum changed is the focus base checked: its sum must be the new scale and its
    // centre the committed centre.
    if (scale != oldScale) {
        // The focus slider works from the committed kernel.
        QCOMPARE(f.Form->FocusBase().Sum, scale);
        QCOMPARE(f.Form->FocusBase().Centre, f.Ws.KernelCurr[3][3]);
    }
}

void TestDFilterMain::typingStraightIntoTheCentreIsCommitted() {
    // The centre is current from the start; typing there opens the cell editor without
    // any move, and leaving the cell commits what was typed.
    TFixture f;
    QVERIFY(f.Show());
    f.ManualMode();
    f.Grid()->setFocus();
    // A digit typed on the grid opens the editor with that digit already in it, and the next key
    // appends to it, giving 50.
    QTest::keyClick(f.Grid(), Qt::Key_5);
    QVERIFY(Child<TKernelGridEditor>(*f.Form, "GridEditor")->EditorOpen());
    QTest::keyClick(f.Editor(), Qt::Key_0);
    QCOMPARE(f.Cell(3, 3), QStringLiteral("50"));
    // Clicking another cell commits the entry, making sum and scale 50, and moves the current cell
    // to (0, 0).
    f.ClickCell(0, 0);
    QCOMPARE(f.Ws.KernelCurr[3][3], 50);
    QCOMPARE(f.Ws.ScaleCurr, 50);
    QVERIFY(f.CurrentIs(0, 0));
    QVERIFY(f.Rep.Entries.empty());
}

void TestDFilterMain::enterTogglesTheCellEditor() {
    TFixture f;
    QVERIFY(f.Show());
    f.ManualMode();
    f.ClickCell(1, 5);
    // CB.Editing mirrors whether the editor is open, while CB.Row and CB.Col track the current
    // cell.
    TSGEdCB& cb = Child<TKernelGridEditor>(*f.Form, "GridEditor")->CB;
    QVERIFY(!cb.Editing);
    QTest::keyClick(f.Grid(), Qt::Key_Return);
    QVERIFY(cb.Editing);
    QCOMPARE(cb.Row, 1);
    QCOMPARE(cb.Col, 5);
    f.TypeInEditor(QStringLiteral("3"));
    // Return inside the editor closes it and commits. (1, 5) was 0, so the sum becomes 100 + 3 =
    // 103.
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    QVERIFY(!cb.Editing);
    QTRY_VERIFY(!Child<TKernelGridEditor>(*f.Form, "GridEditor")->EditorOpen());
    QCOMPARE(f.Ws.KernelCurr[1][5], 3);
    QCOMPARE(f.Ws.ScaleCurr, 103);
    // Arrow keys move the current cell like clicks.
    QTest::keyClick(f.Grid(), Qt::Key_Down);
    QVERIFY(f.CurrentIs(2, 5));
    // CB.Row follows the arrow move just as it follows clicks.
    QCOMPARE(cb.Row, 2);
}

void TestDFilterMain::escapeRestoresTheCell() {
    TFixture f;
    QVERIFY(f.Show());
    f.ManualMode();
    // No cell was clicked, so Return opens the centre, which has been current since the window
    // opened.
    QTest::keyClick(f.Grid(), Qt::Key_Return);
    f.TypeInEditor(QStringLiteral("77"));
    // Escape drops the typed 77 and shows the committed 100 again.
    QTest::keyClick(f.Editor(), Qt::Key_Escape);
    QTRY_VERIFY(!Child<TKernelGridEditor>(*f.Form, "GridEditor")->EditorOpen());
    QCOMPARE(f.Cell(3, 3), QStringLiteral("100"));
    // Clicking away afterwards finds nothing pending, so the centre stays 100 and no message
    // appears.
    f.ClickCell(0, 0);
    QCOMPARE(f.Ws.KernelCurr[3][3], 100);
    QVERIFY(f.Rep.Entries.empty());
}

void TestDFilterMain::brightnessSlider_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("scale");
    // Pairs of slider position and resulting scale on the start kernel (sum 100). Positive
    // positions lower the scale, which brightens the output, and negative ones raise it; 0 gives
    // back the sum.
    const int cases[][2] = {{10, 55}, {5, 78}, {1, 96}, {-1, 104}, {-5, 122}, {-10, 145}, {0, 100}};
    for (const auto& c : cases) QTest::newRow(QByteArray::number(c[0])) << c[0] << c[1];
}

void TestDFilterMain::brightnessSlider() {
    QFETCH(int, position);
    QFETCH(int, scale);
    TFixture f;
    QVERIFY(f.Show());
    // QSlider emits valueChanged only when the value changes. The slider is therefore moved
    // elsewhere first (to 3 when the target is 0), so that the second call takes effect.
    Child<QSlider>(*f.Form, "TrackBarLight")->setValue(position == 0 ? 3 : 0);
    Child<QSlider>(*f.Form, "TrackBarLight")->setValue(position);
    QCOMPARE(f.Ws.ScaleCurr, scale);
    QCOMPARE(Child<QLineEdit>(*f.Form, "EdFScale")->text(), QString::number(scale));
    QCOMPARE(f.Ws.KernelCurr, StartKernel());  // only the scale changes
    QVERIFY(f.Rep.Entries.empty());
}

void TestDFilterMain::brightnessSliderCannotBrightenASumOfOne() {
    TFixture f;
    QVERIFY(f.Show());
    // H3 sums to 1, so loading it makes the scale 1.
    Child<QAction>(*f.Form, "MMPopFilterH3")->trigger();
    QCOMPARE(f.Ws.ScaleCurr, 1);
    // Neither end of the slider moves a scale of 1, and the kernel stays exactly the preset.
    Child<QSlider>(*f.Form, "TrackBarLight")->setValue(10);
    QCOMPARE(f.Ws.ScaleCurr, 1);
    Child<QSlider>(*f.Form, "TrackBarLight")->setValue(-10);
    QCOMPARE(f.Ws.ScaleCurr, 1);
    QCOMPARE(f.Ws.KernelCurr, PopFilterH3);
}

void TestDFilterMain::focusSlider_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("centre");
    // Centre after the move, on a base of centre 100 and sum 100. At +10 it falls to 1, at -10 it
    // rises to 199, and 0 restores 100.
    const int cases[][2] = {{10, 1}, {5, 51}, {1, 91}, {-1, 109}, {-5, 149}, {-10, 199}, {0, 100}};
    for (const auto& c : cases) QTest::newRow(QByteArray::number(c[0])) << c[0] << c[1];
}

void TestDFilterMain::focusSlider() {
    QFETCH(int, position);
    QFETCH(int, centre);
    TFixture f;
    QVERIFY(f.Show());
    QVERIFY(f.Form->LoadKernel(StartKernel()));  // BaseCentre 100, BaseSum 100
    Child<QSlider>(*f.Form, "TrackBarLight")->setValue(4);          // moving the focus puts brightness back to 0
    // Moved elsewhere first, as for the light slider, so the second setValue emits a change even
    // for 0.
    Child<QSlider>(*f.Form, "TrackBarContrast")->setValue(position == 0 ? 2 : 0);
    Child<QSlider>(*f.Form, "TrackBarContrast")->setValue(position);
    QCOMPARE(f.Ws.KernelCurr[3][3], centre);
    QCOMPARE(f.Ws.ScaleCurr, centre);
    QCOMPARE(Child<QLineEdit>(*f.Form, "EdFScale")->text(), QString::number(centre));
    QCOMPARE(f.Cell(3, 3), QString::number(centre));
    QCOMPARE(Child<QSlider>(*f.Form, "TrackBarLight")->value(), 0);
    // The scale equals the new kernel sum because every other cell of the start kernel is 0.
    QCOMPARE(KernelSum(f.Ws.KernelCurr), centre);
}

void TestDFilterMain::focusSliderNeedsABase() {
    // Nothing loaded or committed yet: BaseSum is 0 and the focus slider does nothing.
    TFixture f;
    QVERIFY(f.Show());
    Child<QSlider>(*f.Form, "TrackBarContrast")->setValue(10);
    QCOMPARE(f.Ws.KernelCurr, StartKernel());
    QCOMPARE(f.Ws.ScaleCurr, 100);
}

void TestDFilterMain::focusSliderOnNarrowSmoothing() {
    TFixture f;
    QVERIFY(f.Show());
    Child<QAction>(*f.Form, "MMPopFilterL3")->trigger();  // centre 2, sum 6
    const struct {
        int position, centre, scale;
        const char* cell;
    } cases[] = {{10, -3, 1, "-3"}, {5, 0, 4, "0"}, {-10, 7, 11, "7"}};
    for (const auto& c : cases) {
        Child<QSlider>(*f.Form, "TrackBarContrast")->setValue(c.position);
        QCOMPARE(f.Ws.KernelCurr[3][3], c.centre);
        QCOMPARE(f.Ws.ScaleCurr, c.scale);
        // In each case the scale is the centre plus 4, the sum of the other cells. A centre of 0
        // shows as 0, not as an empty cell.
        QCOMPARE(f.Cell(3, 3), QString::fromLatin1(c.cell));
        // The slider alters only the centre; the neighbour above it keeps its 1.
        QCOMPARE(f.Ws.KernelCurr[2][3], 1);
    }
    QVERIFY(f.Rep.Entries.empty());
}

void TestDFilterMain::modes() {
    TFixture f;
    QVERIFY(f.Show());
    TFormDFilter& w = *f.Form;
    // Manual mode enables the grid and the scale box and disables both sliders and the whole-image
    // run, both button and menu. The fragment run and the presets stay available.
    f.ManualMode();
    QVERIFY(Child<QToolButton>(w, "SpBttNotAuto")->isChecked());
    QVERIFY(!Child<QToolButton>(w, "SpBttAuto")->isChecked());
    QVERIFY(Child<QTableWidget>(w, "SGridFilter")->isEnabled());
    QVERIFY(Child<QLineEdit>(w, "EdFScale")->isEnabled());
    QVERIFY(!Child<QSlider>(w, "TrackBarLight")->isEnabled());
    QVERIFY(!Child<QSlider>(w, "TrackBarContrast")->isEnabled());
    QVERIFY(!Child<QToolButton>(w, "TB1RunDest")->isEnabled());
    QVERIFY(!Child<QAction>(w, "MMRunDest")->isEnabled());
    QVERIFY(Child<QToolButton>(w, "TB1RunFrag")->isEnabled());
    QVERIFY(Child<QToolButton>(w, "TB1FPlus")->isEnabled());
    QCOMPARE(Child<QLabel>(w, "StTxtMessage")->text(), kManual);
    // Presets keep the mode.
    Child<QToolButton>(w, "TB1FMinus")->click();
    QVERIFY(Child<QTableWidget>(w, "SGridFilter")->isEnabled());
    QVERIFY(!Child<QSlider>(w, "TrackBarLight")->isEnabled());
    QCOMPARE(Child<QLabel>(w, "StTxtMessage")->text(), kManual);

    // Back in slider mode each control returns to its starting state, and the label switches back.
    QTest::mouseClick(Child<QToolButton>(w, "SpBttAuto"), Qt::LeftButton);
    QVERIFY(Child<QToolButton>(w, "SpBttAuto")->isChecked());
    QVERIFY(!Child<QTableWidget>(w, "SGridFilter")->isEnabled());
    QVERIFY(!Child<QLineEdit>(w, "EdFScale")->isEnabled());
    QVERIFY(Child<QSlider>(w, "TrackBarLight")->isEnabled());
    QVERIFY(Child<QToolButton>(w, "TB1RunDest")->isEnabled());
    QVERIFY(Child<QAction>(w, "MMRunDest")->isEnabled());
    QCOMPARE(Child<QLabel>(w, "StTxtMessage")->text(), kSliders);
}

void TestDFilterMain::presetsFromMenuAndToolButtons() {
    TFixture f;
    QVERIFY(f.Show());
    TFormDFilter& w = *f.Form;
    const std::pair<QAction*, const TKernelMatrix*> menu[] = {
        {Child<QAction>(w, "MMPopFilterH1"), &PopFilterH1}, {Child<QAction>(w, "MMPopFilterH2"), &PopFilterH2}, {Child<QAction>(w, "MMPopFilterH3"), &PopFilterH3},
        {Child<QAction>(w, "MMPopFilterL1"), &PopFilterL1}, {Child<QAction>(w, "MMPopFilterL2"), &PopFilterL2}, {Child<QAction>(w, "MMPopFilterL3"), &PopFilterL3}};
    for (const auto& [action, kernel] : menu) {
        // A preset loaded while the sliders stand elsewhere comes exactly as tabled.
        Child<QSlider>(w, "TrackBarContrast")->setValue(7);
        Child<QSlider>(w, "TrackBarLight")->setValue(-3);
        action->trigger();
        QCOMPARE(f.Ws.KernelCurr, *kernel);
        // The optional sum is read directly, since each preset's sum fits in 32 bits, as the
        // preset unit test shows.
        const int32_t sum = *KernelSum(*kernel);
        QCOMPARE(f.Ws.ScaleCurr, sum);
        QCOMPARE(Child<QLineEdit>(w, "EdFScale")->text(), QString::number(sum));
        // Loading a preset puts both sliders back to 0 and makes the preset the new focus base.
        QCOMPARE(Child<QSlider>(w, "TrackBarLight")->value(), 0);
        QCOMPARE(Child<QSlider>(w, "TrackBarContrast")->value(), 0);
        QCOMPARE(w.FocusBase().Sum, sum);
        QCOMPARE(w.FocusBase().Centre, (*kernel)[3][3]);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                QCOMPARE(f.Cell(r, c), (*kernel)[r][c] == 0 ? QString() : QString::number((*kernel)[r][c]));
        QVERIFY(Child<QSlider>(w, "TrackBarLight")->isEnabled());  // the mode's controls are back
    }
    // L2 is shown as tabled, not mirrored: (4, 2) holds 1 and (4, 4) holds 2.
    Child<QAction>(w, "MMPopFilterL2")->trigger();
    QCOMPARE(f.Cell(4, 2), QStringLiteral("1"));
    QCOMPARE(f.Cell(4, 4), QStringLiteral("2"));
    QCOMPARE(f.Ws.ScaleCurr, 43);

    // From L2, the plus button gives H1 and then the minus button gives L1, each with its sum as
    // the scale.
    Child<QToolButton>(w, "TB1FPlus")->click();
    QCOMPARE(f.Ws.KernelCurr, PopFilterH1);
    QCOMPARE(f.Ws.ScaleCurr, 280);
    Child<QToolButton>(w, "TB1FMinus")->click();
    QCOMPARE(f.Ws.KernelCurr, PopFilterL1);
    QCOMPARE(f.Ws.ScaleCurr, 108);
    QVERIFY(f.Rep.Entries.empty());
}

void TestDFilterMain::presetWithSumBelowOneBlocksRuns() {
    // A kernel whose sum is 0 or less (as the database may deliver) gets that sum as
    // its scale, with the warning, and both runs are refused.
    TFixture f;
    QVERIFY(f.Show());
    TKernelMatrix laplace{};
    // A 3x3 block of -1 with its centre overwritten by 8 sums to 8 - 8 = 0.
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) laplace[i][j] = -1;
    laplace[3][3] = 8;
    // Loading still succeeds with a scale of 0, but the below-one warning is raised.
    QVERIFY(f.Form->LoadKernel(laplace));
    QCOMPARE(f.Ws.ScaleCurr, 0);
    QCOMPARE(Child<QLineEdit>(*f.Form, "EdFScale")->text(), QStringLiteral("0"));
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgScaleBelowOne)});
    f.Rep.Clear();
    // 8 rows of 24 bytes make an 8 by 8 fragment of 3-byte pixels, large enough that only the
    // scale stops the run.
    f.Form->SetFragment(TImgTabBGR(8, std::vector<uint8_t>(24, 9)), nullptr);
    QVERIFY(!f.Form->RunOnFragment());
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgRunScaleBelowOne)});

    // A kernel with a coefficient beyond the engine's range is not loaded at all.
    f.Rep.Clear();
    TKernelMatrix huge = PopFilterL3;
    huge[0][0] = kMaxKernelCoef + 1;
    // LoadKernel returns false, leaves the Laplace kernel in place and reports the too-large
    // refusal.
    QVERIFY(!f.Form->LoadKernel(huge));
    QCOMPARE(f.Ws.KernelCurr, laplace);
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgKernelTooLarge)});
}

void TestDFilterMain::scaleBox() {
    TFixture f;
    QVERIFY(f.Show());
    f.ManualMode();
    QLineEdit* box = Child<QLineEdit>(*f.Form, "EdFScale");
    // The box commits on every edit. Clearing it is read as 0 and refused at once, and the box
    // returns to the last accepted value.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);  // empty counts as 0
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgScaleBelowOne)});
    QCOMPARE(box->text(), QStringLiteral("100"));
    QCOMPARE(f.Ws.ScaleCurr, 100);
    f.Rep.Clear();
    box->selectAll();
    // Typing over the selection gives 7, which is committed immediately.
    QTest::keyClicks(box, QStringLiteral("7"));
    QCOMPARE(f.Ws.ScaleCurr, 7);
    // Adding x makes 7x, which is refused with the text quoted, and the box reverts to 7.
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(f.Rep.Texts(), QStringList{U(" Введенный Вами текст : 7x\r\n Не является натуральным числом.\r\n"
                                          " Прежнее значение будет восстановлено.")});
    QCOMPARE(box->text(), QStringLiteral("7"));
    QCOMPARE(f.Ws.ScaleCurr, 7);
    // The kernel is untouched by scale edits.
    QCOMPARE(f.Ws.KernelCurr, StartKernel());
}

void TestDFilterMain::runOnFragment() {
    TFixture f;
    QVERIFY(f.Show());
    const TImgTabBGR picture = TestPicture();
    QVERIFY(!picture.empty());
    TImgTabBGR fragment;
    // The selection rectangle is inclusive, so columns 10..209 and rows 10..139 give a 200 by 130
    // fragment, which is also the size of the result control.
    SelectedToImgTab(picture, TRect{10, 10, 209, 139}, fragment, nullptr);
    f.Form->SetFragment(fragment, nullptr);
    // In slider mode the plus button loads H1, whose sum of 280 becomes the scale.
    Child<QToolButton>(*f.Form, "TB1FPlus")->click();
    Child<QToolButton>(*f.Form, "TB1RunFrag")->click();
    const TImgTabBGR expected = Filtered(PopFilterH1, 280, f.Form->Fragments().Source);
    QCOMPARE(f.Form->Fragments().Result, expected);
    QCOMPARE(Child<TImageControl>(*f.Form, "ImgTestTarget")->Picture(), Drawn(expected));
    QCOMPARE(Child<TImageControl>(*f.Form, "ImgTestTarget")->size(), QSize(200, 130));
    // After the run the intermediate colour tables are released, and only the BGR source and
    // result are kept.
    QVERIFY(f.Form->Fragments().SourceColor.empty());
    QVERIFY(f.Form->Fragments().ResultColor.empty());
    // docs/filter-window.png is made here: LUMIVEX_SCREENSHOT=path.png.
    if (const QByteArray shot = qgetenv("LUMIVEX_SCREENSHOT"); !shot.isEmpty())
        QVERIFY(f.Form->grab().save(QString::fromLocal8Bit(shot)));
    // The source fragment stays, so another filter can be tried from the menu.
    Child<QAction>(*f.Form, "MMPopFilterL2")->trigger();
    Child<QAction>(*f.Form, "MMRunFrag")->trigger();
    QCOMPARE(f.Form->Fragments().Result, Filtered(PopFilterL2, 43, f.Form->Fragments().Source));
    QVERIFY(f.Rep.Entries.empty());

}

void TestDFilterMain::runOnFragmentRefusesASmallFragment() {
    TFixture f;
    QVERIFY(f.Show());
    // 3 rows of 10 pixels, 10 rows of 3 pixels and an empty table each have a side under 4, and
    // each is refused.
    const TImgTabBGR tables[] = {TImgTabBGR(3, std::vector<uint8_t>(30, 7)), TImgTabBGR(10, std::vector<uint8_t>(9, 7)),
                                 TImgTabBGR{}};
    for (const TImgTabBGR& fragment : tables) {
        f.Rep.Clear();
        f.Form->SetFragment(fragment, nullptr);
        QVERIFY(!f.Form->RunOnFragment());
        QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgFragmentTooSmall)});
        QVERIFY(f.Form->Fragments().Result.empty());
    }
    // 4 x 4 is enough.
    f.Rep.Clear();
    f.Form->SetFragment(TImgTabBGR(4, std::vector<uint8_t>(12, 7)), nullptr);
    QVERIFY(f.Form->RunOnFragment());
    // The start kernel is the identity with its scale equal to its sum, so a uniform fragment
    // comes back unchanged.
    QCOMPARE(f.Form->Fragments().Result, f.Form->Fragments().Source);
    QVERIFY(f.Rep.Entries.empty());
}

void TestDFilterMain::runOnFragmentCommitsAnOpenCell() {
    // The tool button takes no focus, so the open cell is committed by the run itself:
    // the filter applied is the one the grid shows.
    TFixture f;
    QVERIFY(f.Show());
    f.ManualMode();
    QTest::keyClick(f.Grid(), Qt::Key_Return);
    f.TypeInEditor(QStringLiteral("300"));
    // The open 300 is committed before filtering. With sum and scale both 300, the identity kernel
    // still returns the uniform fragment unchanged.
    f.Form->SetFragment(TImgTabBGR(8, std::vector<uint8_t>(24, 60)), nullptr);
    QTest::mouseClick(Child<QToolButton>(*f.Form, "TB1RunFrag"), Qt::LeftButton);
    QCOMPARE(f.Ws.KernelCurr[3][3], 300);
    QCOMPARE(f.Ws.ScaleCurr, 300);
    QCOMPARE(f.Form->Fragments().Result, f.Form->Fragments().Source);
}

void TestDFilterMain::runOnImageIntoTheFinishImage() {
    TFixture f;
    // The result is handed to the main window, which is told which slot to show.
    QList<int> shownSlots;
    TImgTabBGR shownTable;
    // ShowResult is the workspace's hook to the main window. The test records each slot it is
    // asked to show and the target table as it stands at that call.
    f.Ws.ShowResult = [&](int slot) {
        shownSlots << slot;
        shownTable = f.Ws.TrgImgTab;
    };
    f.Ws.SrcImgTab = TestPicture();
    // A 2x2 target to start with, so the checks below show that it was replaced by the filtered
    // image.
    f.Ws.TrgImgTab = TImgTabBGR(2, std::vector<uint8_t>(6, 1));
    Child<QAction>(*f.Form, "MMPopFilterL1")->trigger();

    TImgTabBGR fragmentSeen;
    QSize pictureSeen;
    // OpenFilterWindow returns only after the window closes, so the checks run from a zero-delay
    // timer that fires while it waits. The timer records what the window shows and then clicks the
    // run.
    QTimer::singleShot(0, f.Form.get(), [&] {
        fragmentSeen = f.Form->Fragments().Source;
        pictureSeen = Child<TImageControl>(*f.Form, "ImgTestSource")->Picture().size();
        Child<QToolButton>(*f.Form, "TB1RunDest")->click();
    });
    test::TRecordingProgress workspaceBar;
    // Corners in any order: the rectangle is normalised and inclusive.
    QVERIFY(OpenFilterWindow(*f.Form, TPoint{60, 50}, TPoint{10, 20}, &workspaceBar));

    TImgTabBGR expectedFragment;
    SelectedToImgTab(f.Ws.SrcImgTab, TRect{10, 20, 60, 50}, expectedFragment, nullptr);
    QCOMPARE(fragmentSeen, expectedFragment);
    // Corners (60, 50) and (10, 20) give columns 10..60 and rows 20..50, hence 51 by 31 pixels.
    QCOMPARE(pictureSeen, QSize(51, 31));
    QVERIFY(!workspaceBar.Calls.empty());  // the fragment was drawn with the workspace's bar

    // The whole source image is filtered, not just the fragment.
    const TImgTabBGR expected = Filtered(PopFilterL1, 108, f.Ws.SrcImgTab);
    QCOMPARE(f.Ws.TrgImgTab, expected);
    QCOMPARE(shownSlots, QList<int>{kSlotFinish});
    QCOMPARE(shownTable, expected);
    // A run from the tool button raises DFilterApplied, hides the window, and shows the result in
    // the finish slot once.
    QVERIFY(f.Ws.DFilterApplied);
    QVERIFY(!f.Form->isVisible());
    QVERIFY(f.Rep.Entries.empty());
    // Closing let go of the fragment and its pictures; the filter stays.
    QVERIFY(f.Form->Fragments().Source.empty());
    QVERIFY(f.Form->Fragments().Result.empty());
    QCOMPARE(Child<TImageControl>(*f.Form, "ImgTestSource")->Picture().size(), QSize(2, 2));
    QVERIFY(Child<TImageControl>(*f.Form, "ImgTestTarget")->Picture().isNull());
    QCOMPARE(f.Ws.KernelCurr, PopFilterL1);
    QCOMPARE(f.Ws.ScaleCurr, 108);
}

void TestDFilterMain::runOnImageFromTheMenuLeavesTheFlagDown() {
    TFixture f;
    f.Ws.SrcImgTab = TestPicture();
    // The flag is raised beforehand so the test can show that this path lowers it, even though the
    // filtered image still arrives in the target.
    f.Ws.DFilterApplied = true;
    Child<QSlider>(*f.Form, "TrackBarLight")->setValue(10);  // scale 55: brighter
    QTimer::singleShot(0, f.Form.get(), [&] { Child<QAction>(*f.Form, "MMRunDest")->trigger(); });
    QVERIFY(OpenFilterWindow(*f.Form, TPoint{0, 0}, TPoint{20, 20}, nullptr));
    QVERIFY(!f.Ws.DFilterApplied);
    // Filtered with the start kernel and the slider's scale of 55, which was set before the window
    // opened.
    QCOMPARE(f.Ws.TrgImgTab, Filtered(StartKernel(), 55, f.Ws.SrcImgTab));
    QCOMPARE(Child<QSlider>(*f.Form, "TrackBarLight")->value(), 10);  // slider positions persist
}

void TestDFilterMain::runOnImageRefusals() {
    TFixture f;
    bool shown = false;
    f.Ws.ShowResult = [&](int) { shown = true; };
    f.Ws.SrcImgTab = TImgTabBGR(3, std::vector<uint8_t>(30, 5));  // too few rows
    const TImgTabBGR before = TImgTabBGR(5, std::vector<uint8_t>(15, 1));
    f.Ws.TrgImgTab = before;
    bool visibleAfterRun = false;
    // The run is refused, and MMExit then closes the window so that OpenFilterWindow can return.
    QTimer::singleShot(0, f.Form.get(), [&] {
        Child<QToolButton>(*f.Form, "TB1RunDest")->click();
        visibleAfterRun = f.Form->isVisible();
        Child<QAction>(*f.Form, "MMExit")->trigger();
    });
    QVERIFY(OpenFilterWindow(*f.Form, TPoint{0, 0}, TPoint{2, 2}, nullptr));
    QVERIFY(visibleAfterRun);  // nothing was filtered, so the window stayed
    // Only the image-too-small message appears, and the target, the flag and the result hook are
    // left alone.
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgImageTooSmall)});
    QVERIFY(!f.Ws.DFilterApplied);
    QCOMPARE(f.Ws.TrgImgTab, before);
    QVERIFY(!shown);
}

void TestDFilterMain::openingWithoutSelection() {
    TFixture f;
    f.Ws.SrcImgTab = TImgTabBGR(10, std::vector<uint8_t>(30, 5));
    f.Ws.DFilterApplied = true;
    // Equal corners count as no selection. OpenFilterWindow returns false without showing the
    // window, taking a fragment or touching the raised flag.
    QVERIFY(!OpenFilterWindow(*f.Form, TPoint{4, 4}, TPoint{4, 4}, nullptr));
    QVERIFY(f.Ws.DFilterApplied);
    QVERIFY(f.Form->Fragments().Source.empty());
    QVERIFY(!f.Form->isVisible());
}

void TestDFilterMain::filterBaseHandOver() {
    TFixture f;
    QVERIFY(f.Show());
    int shown = 0;
    // Installing the database callback enables the database button and menu item, which start out
    // disabled.
    f.Form->SetFilterBaseWindow([&] {
        ++shown;
        // The callback finds KernelFromBase down, then writes a kernel, a scale, a type and the
        // flag into the workspace.
        QVERIFY(!f.Ws.KernelFromBase);
        f.Ws.KernelCurr = PopFilterH2;
        f.Ws.ScaleCurr = 999;  // replaced by the kernel sum on loading
        f.Ws.FilterTypeCurr = 2;
        f.Ws.KernelFromBase = true;
    });
    QVERIFY(Child<QToolButton>(*f.Form, "TB1RunDB")->isEnabled());
    QVERIFY(Child<QAction>(*f.Form, "MMGoToDB")->isEnabled());
    Child<QToolButton>(*f.Form, "TB1RunDB")->click();
    QCOMPARE(shown, 1);
    // Back in the form the flagged kernel is loaded. The scale becomes its sum of 16, the type is
    // kept, the flag is lowered and the grid shows H2's centre of 32.
    QCOMPARE(f.Ws.KernelCurr, PopFilterH2);
    QCOMPARE(f.Ws.ScaleCurr, 16);
    QCOMPARE(f.Ws.FilterTypeCurr, 2);
    QVERIFY(!f.Ws.KernelFromBase);
    QCOMPARE(f.Cell(3, 3), QStringLiteral("32"));
}

void TestDFilterMain::failureInsideACommand() {
    // A failure escaping a command (here the database window's file) ends that command
    // with one error box; the window goes on working.
    TFixture f;
    QVERIFY(f.Show());
    f.Form->SetFilterBaseWindow([&] {
        // The override cursor set before the throw must be gone once the command has ended.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        throw TFileError(U("Файл базы фильтров не читается."));
    });
    Child<QToolButton>(*f.Form, "TB1RunDB")->click();
    // Exactly one error entry appears, carrying the exception's text.
    QCOMPARE(f.Rep.Entries.size(), size_t(1));
    QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("error"));
    QCOMPARE(f.Rep.Entries[0].Text, U("Файл базы фильтров не читается."));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(f.Form->isVisible());

    // A std::bad_alloc raised through the menu path is also turned into one error entry with
    // non-empty text.
    f.Form->SetFilterBaseWindow([] { throw std::bad_alloc(); });
    Child<QAction>(*f.Form, "MMGoToDB")->trigger();
    QCOMPARE(f.Rep.Entries.size(), size_t(2));
    QCOMPARE(f.Rep.Entries[1].Kind, QStringLiteral("error"));
    QVERIFY(!f.Rep.Entries[1].Text.isEmpty());

    // Later commands still work and add no messages.
    Child<QAction>(*f.Form, "MMPopFilterH2")->trigger();
    QCOMPARE(f.Ws.KernelCurr, PopFilterH2);
    QCOMPARE(f.Cell(3, 3), QStringLiteral("32"));
    QCOMPARE(f.Rep.Entries.size(), size_t(2));
}

void TestDFilterMain::helpBox() {
    TFixture f;
    // The help command works without the window being shown and reports one information entry.
    Child<QAction>(*f.Form, "MMHelp")->trigger();
    QCOMPARE(f.Rep.Entries.size(), size_t(1));
    QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("information"));
    const QString text = f.Rep.Entries[0].Text;
    QVERIFY(text.startsWith(U("Все ответы Вы найдете в следующих книгах :")));
    QVERIFY(text.contains(U("Гонсалес")));
    QVERIFY(text.contains(U("Прэтт")));
    QVERIFY(text.contains(U("Техносфера, 2005")));
    QVERIFY(text.contains(U("Мир, 1982")));
    // The platform's help key asks the same.
    QVERIFY(f.Show());
    f.Rep.Clear();
    QTest::keySequence(f.Form.get(), QKeySequence::HelpContents);
    QCOMPARE(f.Rep.Texts(), QStringList{text});
}

QTEST_MAIN(TestDFilterMain)
#include "tst_DFilterMain.moc"

void TestDFilterMain::reopenedWindowShowsNoOldResult() {
    TFixture f;
    QVERIFY(f.Show());
    // 20 rows of 90 bytes make a uniform 30 by 20 fragment.
    const TImgTabBGR fragment(20, std::vector<uint8_t>(30 * 3, 40));
    f.Form->SetFragment(fragment, nullptr);
    Child<QToolButton>(*f.Form, "TB1RunFrag")->click();
    // The run fills the result pane, and Exit then hides the window.
    Child<QAction>(*f.Form, "MMExit")->trigger();
    QVERIFY(!f.Form->isVisible());
    // Opened again on another fragment: the result pane is empty until a run.
    f.Form->SetFragment(fragment, nullptr);
    QVERIFY(f.Show());
    // The target pane is grabbed as drawn and must contain no pure white pixel. The centre colour
    // is used only in the failure text.
    const QImage pane = Child<QWidget>(*f.Form, "ScrollBoxTarget")->grab().toImage();
    const QColor background = pane.pixelColor(pane.width() / 2, pane.height() / 2);
    int strays = 0;
    for (int y = 0; y < pane.height(); ++y)
        for (int x = 0; x < pane.width(); ++x) strays += pane.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    QVERIFY2(strays == 0, qPrintable(QStringLiteral("%1 white pixels on %2").arg(strays).arg(background.name())));
}

// A refused cell answered in a real message box, the way a user meets it: the editor
// closes once, and the view is never asked to commit an editor it no longer has.
void TestDFilterMain::refusedCellAnsweredInARealBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    for (const char* leave : {"enter", "click", "exit"}) {
        QTest::newRow(QByteArray("scale below one, ") + leave) << "0" << leave;
        QTest::newRow(QByteArray("not a number, ") + leave) << "abc" << leave;
    }
}

void TestDFilterMain::refusedCellAnsweredInARealBox() {
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    // The run fails if Qt logs a warning matching these words, as the item view does when asked to
    // commit or close an editor it does not hold.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData|closeEditor|editor")));
    TFixture f;
    // From here on, messages go to real modal boxes parented to the form instead of the recorder.
    TMessageBoxReporter boxes(f.Form.get());
    f.Ws.Reporter = &boxes;
    QVERIFY(f.Show());
    f.ManualMode();
    f.ClickCell(3, 3);
    QTest::keyClick(f.Grid(), Qt::Key_Return);
    f.TypeInEditor(typed);
    int answered = 0;
    // Answers every box that comes, with its OK button, as the user would.
    QTimer answerer;
    // Every 10 ms, looks for an active modal message box, presses Return in it and counts it.
    connect(&answerer, &QTimer::timeout, this, [&answered] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++answered;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answerer.start(10);
    f.LeaveCell(leave);
    QTRY_VERIFY(!Child<TKernelGridEditor>(*f.Form, "GridEditor")->EditorOpen());
    QTest::qWait(50);  // events the box left behind reach the view
    answerer.stop();
    // A single refusal gives exactly one box, whichever way the cell was left.
    QCOMPARE(answered, 1);
    // The refused entry leaves the kernel, the cell text and the current cell as they were, even
    // when the cell was left by a click on (6, 6).
    QCOMPARE(f.Ws.KernelCurr, StartKernel());
    QCOMPARE(f.Cell(3, 3), QStringLiteral("100"));
    QVERIFY(f.CurrentIs(3, 3));
}
