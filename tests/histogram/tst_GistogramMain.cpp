// The histogram window driven through its widgets: the charts and their readout,
// the point editor with real mouse events, the report memo, the generators, the
// temporary save, the function files and the run into the finish image.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QThreadPool>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

#include "Bitmaps.h"
#include "CliRunner.h"
#include "EngineImgService01.h"
#include "GistogramMain.h"
#include "GistogramStatistics.h"
#include "GistogramTransform.h"
#include "ImageControl.h"
#include "ImageDesc.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MainWindowParts.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "ScriptedDialogs.h"
#include "TransformCases.h"
#include "VisualPointEditor01.h"
#include "ControlByName.h"
#include "EventCount.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Shoot;
using lumivex::test::Cli;
using lumivex::test::CliPoints;
using lumivex::test::Parts;
using lumivex::test::SavedBmp;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;
using lumivex::test::AppliedGistograms;
using lumivex::test::SameGistograms;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TImgTabBGR Uniform(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
    std::vector<uint8_t> row;
    for (int c = 0; c < w; ++c) row.insert(row.end(), {b, g, r});
    return TImgTabBGR(size_t(h), row);
}

// Every colour of a seeded generator: as many classes for the forecast as pixels.
TImgTabBGR Noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    TImgTabBGR tab(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (auto& row : tab)
        for (uint8_t& v : row) v = uint8_t(rng());
    return tab;
}

// Calls Seen for each event of one type that reaches the watched object.
class TEventSpy : public QObject {
public:
    TEventSpy(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : type_(type), seen_(std::move(seen)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

TImgTabBGR Photo() {
    QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
    image = image.convertToFormat(QImage::Format_BGR888);
    TImgTabBGR tab;
    BitMapToImgTab(image, tab, nullptr, nullptr);
    return tab;
}

// Screenshots for the documentation, when a folder is named.
struct TFixture {
    QTemporaryDir Dir;
    TWorkspace Ws;
    TRecordingReporter Rep;
    TScriptedDialogs Dialogs;
    TImageControl Target;
    std::unique_ptr<TFormGistogram> Form;

    TFixture() {
        Ws.Reporter = &Rep;
        Ws.Dialogs = &Dialogs;
        Ws.DataDir = Dir.path();
        // What the main window does with a result handed to it.
        Ws.ShowResult = [this](int slot) {
            if (slot != kSlotFinish) return;
            ImgTabToImage(Ws.TrgImgTab, Target.Picture(), nullptr, nullptr);
            Target.Changed();
        };
        Form = std::make_unique<TFormGistogram>(Ws);
    }
    bool Show() {
        Form->show();
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }
    template <class T>
    T* Get(const char* name) const {
        return test::Child<T>(*Form, name);
    }
    QString Text(const char* label) const { return Get<QLabel>(label)->text(); }
    QStringList Memo() const { return Get<QPlainTextEdit>("MemoRep")->toPlainText().split(QLatin1Char('\n')); }
    TPointEditor* Editor() const { return Get<TPointEditor>("PointEditor"); }
    TImageControl* Conv() const { return Get<TImageControl>("ImageConv"); }
    void Click(const char* button) { QTest::mouseClick(Get<QAbstractButton>(button), Qt::LeftButton); }
    void Pick(const char* combo, int item) {
        QComboBox* box = Get<QComboBox>(combo);
        while (box->currentIndex() < item) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > item) QTest::keyClick(box, Qt::Key_Up);
    }
    void ToFunctionsTab() { Get<QTabWidget>("PageControl1")->setCurrentIndex(1); }
    const TGistogramData* Forecast() const { return Form->PredictedGistograms(); }
    // The main image is prepared for the forecast in the background.
    bool ForecastReady() const {
        return QTest::qWaitFor([this] { return Forecast() != nullptr; }, 30000);
    }
    QTableWidget* Points() const { return Get<QTableWidget>("SGridPoints"); }
    // The points table's cells, row by row.
    TPointArray TablePoints() const {
        TPointArray p;
        for (int r = 0; r < Points()->rowCount(); ++r)
            p.push_back({Points()->item(r, 0)->text().toInt(), Points()->item(r, 1)->text().toInt()});
        return p;
    }
    // Types Text into a cell of the points table and presses Enter, as a user does;
    // the commit runs once the cell editor has closed.
    void Type(int row, int column, const QString& text) {
        QTableWidget* grid = Points();
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) qFatal("no cell editor");
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text, then the window's commit runs: each queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// A double click as the window system delivers it: a click, then the second press as
// a double click, then its release.
void DoubleClick(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
    QTest::mouseClick(w, button, mods, pos);
    QTest::mouseDClick(w, button, mods, pos);
    QTest::mouseRelease(w, button, mods, pos);
}

// The memo's lines: the title (when given), the number of points, the heading, and a
// line per point.
QStringList Report(const char* title, const TPointArray& points) {
    QStringList lines;
    if (title) lines << U(title);
    lines << U(" Число точек : ") + QString::number(points.size()) << U(" Список точек в координатах яркости :");
    for (const TPoint& p : points) lines << QStringLiteral(" X = %1\t Y = %2").arg(p.X).arg(p.Y);
    return lines;
}

// The chart's column: how many pixels from the bottom are black.
int BarHeight(const QImage& chart, int level) {
    int n = 0;
    for (int y = chart.height() - 1; y >= 0 && chart.pixelColor(level, y) == QColor(Qt::black); --y) ++n;
    return n;
}

bool Flat(const QImage& chart) {
    for (int x = 0; x < kGistLevels; ++x)
        if (BarHeight(chart, x) != 0) return false;
    return true;
}

const TPointArray kSquare{{0, 0}, {85, 28}, {170, 113}, {255, 255}};

// The statistics table's column of a channel, as the CLI prints it: the name, then
// every row, tab separated.
QString StatColumn(const QTableWidget* grid, int column, const QString& name) {
    QStringList cells{name};
    for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, column)->text();
    return cells.join(QLatin1Char('\t'));
}

// A photograph three times darker: most of its brightness below 90.
TImgTabBGR DarkPhoto() {
    TImgTabBGR tab = Photo();
    for (auto& row : tab)
        for (uint8_t& v : row) v = uint8_t(v / 3);
    return tab;
}

}  // namespace

class TestGistogramMain : public QObject {
    Q_OBJECT
private slots:
    void firstShowing();
    void histogramsOfEitherImage();
    void numbersBelongToTheChartsShown();
    void chartTitlesFitTheirCharts();
    void aFailedComputationKeepsTheCharts();
    void doubleClickNeverGivesTwoPointsOneX();
    void dragStopsBeforeTheNeighbour();
    void releaseOutsideSnapsToTheEdge();
    void deleteGestureSkipsTheEndPoints();
    void generatorsAndNegation();
    void arrowsStopAtTheirLimits();
    void temporarySave();
    void functionFiles();
    void damagedFunctionFilesChangeNothing_data();
    void damagedFunctionFilesChangeNothing();
    void applyIntoTheFinishImage();
    void openedFromTheWorkspace();
    void forecastWhileDraggingIsWhatApplyingShows();
    void forecastOfGeneratedFunctions();
    void windowShowsBeforeTheForecastIsPrepared();
    void aForecastOfAnotherPictureIsNeverShown();
    void aFullBarAtTheTopLevelStandsClearOfTheBorder();
    void typedPoints_data();
    void typedPoints();
    void pointsTableFollowsTheMouse();
    void shortcuts();
    void statisticsPanelEqualsTheCli();
    void statisticalMethods_data();
    void statisticalMethods();
    void refusedMethodsKeepTheFunction();
    void idleOnceTheForecastIsTakenAndAfterClosing();
    void fitsASmallScreen();
    void yChartReadout();
};

void TestGistogramMain::firstShowing() {
    TFixture f;
    QVERIFY(f.Show());
    QCOMPARE(f.Form->windowTitle(), U("  Гистограммы"));
    // Wider than its nominal width where the screen has room: the forecast and the points
    // table sit beside the editor.
    const QRect room = f.Form->screen()->availableGeometry();
    QCOMPARE(f.Form->height(), std::min(kGistWindowHeight, room.height() - 48));
    QVERIFY(f.Form->width() >= std::min(kGistWindowWidth, room.width() - 16));
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 0);
    const QStringList report{U("Новая функция преобразования"), U(" Число точек : 2"),
                             U(" Список точек в координатах яркости :"), QStringLiteral(" X = 0\t Y = 0"),
                             QStringLiteral(" X = 255\t Y = 255")};
    QCOMPARE(f.Memo(), report);
    QCOMPARE(f.Get<QComboBox>("cbBoxMaxXNumb")->currentText(), QStringLiteral("16"));
    QCOMPARE(f.Get<QLineEdit>("EdXE")->text(), QStringLiteral("1"));
    QCOMPARE(f.Get<QLineEdit>("EdXB")->text(), QStringLiteral("0"));
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("0"));
    QVERIFY(QFileInfo(f.Dir.filePath(QStringLiteral("Functions"))).isDir());
    for (const char* name : {"ImageGistR", "ImageGistG", "ImageGistB", "ImageGistLight"}) {
        QCOMPARE(f.Get<TImageControl>(name)->size(), QSize(kGistChartWidth, kGistChartHeight));
        QVERIFY2(Flat(f.Get<TImageControl>(name)->Picture()), name);
    }
    QCOMPARE(f.Conv()->size(), QSize(kPointEditorSide, kPointEditorSide));
    // The rising diagonal, from the bottom left to the top right.
    const QImage conv = f.Conv()->Picture();
    QCOMPARE(conv.pixelColor(256, 256), QColor(Qt::black));
    QCOMPARE(conv.pixelColor(100, 412), QColor(Qt::black));
    // Every combo box is pick-only.
    for (const char* name : {"cbBoxFuncFormula", "cbBoxMaxXNumb", "cbBoxFuncType", "cbBoxSectionNumb"})
        QVERIFY2(!f.Get<QComboBox>(name)->isEditable(), name);
}

void TestGistogramMain::histogramsOfEitherImage() {
    TFixture f;
    f.Ws.SrcImgTab = Uniform(4, 4, 0, 0, 255);  // pure red
    QVERIFY(f.Show());
    f.Click("SpBttGistSrc");
    QCOMPARE(f.Form->windowTitle(), U("   Гистограммы : ОСНОВНОЕ изображение"));
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("16"));
    // A bar of v shows v - 1 pixels: the line ends short of its end point.
    QCOMPARE(BarHeight(f.Get<TImageControl>("ImageGistR")->Picture(), 255), 235);
    QCOMPARE(BarHeight(f.Get<TImageControl>("ImageGistR")->Picture(), 0), 0);
    QCOMPARE(BarHeight(f.Get<TImageControl>("ImageGistG")->Picture(), 0), 235);
    QCOMPARE(BarHeight(f.Get<TImageControl>("ImageGistLight")->Picture(), 0), 235);
    QCOMPARE(BarHeight(f.Get<TImageControl>("ImageGistLight")->Picture(), 255), 166);
    TImageControl* light = f.Get<TImageControl>("ImageGistLight");
    QTest::mouseMove(light, QPoint(255, 100));
    QCOMPARE(f.Text("stTextLLevel"), QStringLiteral("255"));
    QCOMPARE(f.Text("stTextNumR"), QStringLiteral("16"));
    QCOMPARE(f.Text("stTextNumG"), QStringLiteral("0"));
    QCOMPARE(f.Get<QLabel>("stTextLLmp")->palette().color(QPalette::Window), QColor(255, 255, 255));
    QTest::mouseMove(light, QPoint(0, 100));
    QCOMPARE(f.Text("stTextNumR"), QStringLiteral("0"));
    QCOMPARE(f.Text("stTextNumB"), QStringLiteral("16"));
    Shoot(f.Form.get(), "histogram-red.png");

    // The finish image, here empty: a total of 0 and flat charts.
    f.Click("SpBttGistTrg");
    QCOMPARE(f.Form->windowTitle(), U("   Гистограммы : ФИНИШНОЕ изображение"));
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("0"));
    QVERIFY(Flat(f.Get<TImageControl>("ImageGistB")->Picture()));
    QVERIFY(f.Rep.Entries.empty());

    // A photo, for the documentation.
    f.Ws.SrcImgTab = Photo();
    f.Click("SpBttGistSrc");
    QCOMPARE(f.Text("stTextNumAll"), QString::number(TableWidth(f.Ws.SrcImgTab) * TableHeight(f.Ws.SrcImgTab)));
    QTest::mouseMove(light, QPoint(128, 100));
    Shoot(f.Form.get(), "histogram-window.png");
}

void TestGistogramMain::numbersBelongToTheChartsShown() {
    TFixture f;
    f.Ws.SrcImgTab = Uniform(4, 4, 74, 74, 74);
    f.Ws.TrgImgTab = Uniform(3, 2, 74, 0, 74);
    QVERIFY(f.Show());
    TImageControl* light = f.Get<TImageControl>("ImageGistLight");
    const auto readout = [&] {
        return QStringList{f.Form->windowTitle(), f.Text("stTextNumAll"), f.Text("stTextLLevel"),
                           f.Text("stTextNumR"),  f.Text("stTextNumG"),  f.Text("stTextNumB")};
    };
    const QString finish = U("   Гистограммы : ФИНИШНОЕ изображение");
    f.Click("SpBttGistTrg");
    QTest::mouseMove(light, QPoint(74, 100));
    QCOMPARE(readout(), (QStringList{finish, "6", "74", "6", "0", "6"}));

    // Another main picture, and the window opened again as the workspace opens it:
    // blank charts and no number beside them.
    f.Form->close();
    f.Ws.SrcImgTab = Uniform(5, 2, 10, 74, 200);
    f.Form->ClearGistograms();
    QVERIFY(f.Show());
    const QStringList blank{U("  Гистограммы"), "0", "", "0", "0", "0"};
    QCOMPARE(readout(), blank);
    const QColor face = f.Form->palette().color(QPalette::Window);
    QCOMPARE(f.Get<QLabel>("stTextLLmp")->palette().color(QPalette::Window), face);
    Shoot(f.Form.get(), "histogram-reopened.png");
    QTest::mouseMove(light, QPoint(74, 100));  // a blank chart has nothing to read
    QCOMPARE(readout(), blank);

    // The main image's charts, then the level read from them.
    f.Click("SpBttGistSrc");
    const QString main = U("   Гистограммы : ОСНОВНОЕ изображение");
    QCOMPARE(readout(), (QStringList{main, "10", "", "0", "0", "0"}));
    QTest::mouseMove(light, QPoint(74, 120));  // the level is the column: any height reads it
    QCOMPARE(readout(), (QStringList{main, "10", "74", "0", "10", "0"}));
    QCOMPARE(f.Get<QLabel>("stTextLLmp")->palette().color(QPalette::Window), QColor(74, 74, 74));
    // The other image's charts under the same level: its counts there.
    f.Click("SpBttGistTrg");
    QCOMPARE(readout(), (QStringList{finish, "6", "74", "6", "0", "6"}));
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::chartTitlesFitTheirCharts() {
    TFixture f;
    QVERIFY(f.Show());
    for (const char* name : {"PanelRed", "PanelGreen", "PanelBlue", "PanelLight"}) {
        const QFrame* panel = f.Get<QFrame>(name);
        const QLabel* title = f.Get<QLabel>(QByteArray(name).append("Title").constData());
        QVERIFY2(title->x() >= panel->x() && title->geometry().right() <= panel->geometry().right(), name);
        // Whole: every line of the text within the label's height.
        QVERIFY2(title->heightForWidth(title->width()) <= title->height(), name);
        QVERIFY2(title->text().endsWith(QLatin1String(name).mid(5)), name);
    }
}

void TestGistogramMain::aFailedComputationKeepsTheCharts() {
    TFixture f;
    f.Ws.SrcImgTab = Uniform(2, 2, 9, 9, 9);
    f.Ws.TrgImgTab = Uniform(1, 65537, 1, 1, 1);
    QVERIFY(f.Show());
    f.Click("SpBttGistSrc");
    f.Click("SpBttGistTrg");
    QCOMPARE(f.Rep.Texts(), QStringList{U("CalculateChanels : Не могу вычислить гистограмму.")});
    QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("warning"));
    QCOMPARE(f.Form->windowTitle(), U("   Гистограммы : ФИНИШНОЕ изображение"));  // changed all the same
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("4"));
    QCOMPARE(BarHeight(f.Get<TImageControl>("ImageGistR")->Picture(), 9), 235);
    QCOMPARE(f.Get<QProgressBar>("ProgressBar1")->value(), 0);
}

void TestGistogramMain::doubleClickNeverGivesTwoPointsOneX() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    const TPointArray before{{0, 0}, {50, 60}, {100, 120}, {255, 255}};  // columns 100 and 201
    f.Editor()->SetPoints(before);
    f.Click("TB1Save");
    const QStringList memo = f.Memo();
    const QImage curve = f.Conv()->Picture().copy();
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(101, 300));  // X 50 once more: refused
    QCOMPARE(f.Rep.Texts(), QStringList{U(" Точка должна лежать правее предыдущей и левее следующей.")});
    QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("warning"));
    QCOMPARE(f.Editor()->GetPoints(), before);
    QCOMPARE(f.TablePoints(), before);
    QCOMPARE(f.Memo(), memo);
    QCOMPARE(f.Conv()->Picture(), curve);
    f.Rep.Clear();
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(102, 300));  // X 51: a point of its own
    const TPointArray want{{0, 0}, {50, 60}, {51, 106}, {100, 120}, {255, 255}};
    QCOMPARE(f.Editor()->GetPoints(), want);
    QCOMPARE(f.TablePoints(), want);
    QCOMPARE(f.Memo(), Report("Добавлена новая точка", want));
    // The new point's marker is drawn: a 6 x 6 square at (102, 300).
    QCOMPARE(f.Conv()->Picture().pixelColor(107, 300), QColor(Qt::black));
    // At or right of the tail nothing is added.
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(512, 30));
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(5));
    DoubleClick(f.Conv(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 30));  // Shift: not the gesture
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(5));
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::dragStopsBeforeTheNeighbour() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Editor()->SetPoints({{0, 0}, {50, 60}, {100, 120}, {255, 255}});
    const QImage before = f.Conv()->Picture().copy();
    QTest::mousePress(f.Conv(), Qt::LeftButton, {}, QPoint(102, 394));  // inside the marker at (100, 392)
    QTest::mouseMove(f.Conv(), QPoint(150, 200));
    QVERIFY(f.Conv()->Picture() != before);  // the band and the readout are shown
    QTest::mouseMove(f.Conv(), QPoint(201, 100));  // onto the neighbour's column: refused
    QTest::mouseMove(f.Conv(), QPoint(400, 100));
    QTest::mouseRelease(f.Conv(), Qt::LeftButton, {}, QPoint(400, 100));
    const TPointArray want{{0, 0}, {75, 155}, {100, 120}, {255, 255}};
    QCOMPARE(f.Editor()->GetPoints(), want);
    QCOMPARE(f.Memo(), Report("Выбранная точка сдвинута", want));
    // A press on an end point starts nothing.
    QTest::mousePress(f.Conv(), Qt::LeftButton, {}, QPoint(0, 512));
    QTest::mouseRelease(f.Conv(), Qt::LeftButton, {}, QPoint(-40, -40));
    QCOMPARE(f.Editor()->GetPoints(), want);
}

void TestGistogramMain::releaseOutsideSnapsToTheEdge() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Editor()->SetPoints({{0, 0}, {50, 60}, {100, 120}, {255, 255}});
    QTest::mousePress(f.Conv(), Qt::LeftButton, {}, QPoint(100, 392));
    QTest::mouseMove(f.Conv(), QPoint(60, 450));
    QTest::mouseRelease(f.Conv(), Qt::LeftButton, {}, QPoint(-30, 600));  // left of and below the image
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 0}, {0, 1}, {100, 120}, {255, 255}}));
    QTest::mousePress(f.Conv(), Qt::LeftButton, {}, QPoint(201, 271));
    QTest::mouseRelease(f.Conv(), Qt::LeftButton, {}, QPoint(700, -9));  // right of and above
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 0}, {0, 1}, {254, 255}, {255, 255}}));
}

void TestGistogramMain::deleteGestureSkipsTheEndPoints() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Click("TB1Neg");  // falling: the head sits at (0, 0), inside the image
    QCOMPARE(f.Memo(), Report("Точки инвертированы по Y", {{0, 255}, {255, 0}}));
    DoubleClick(f.Conv(), Qt::RightButton, {}, QPoint(0, 3));
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 255}, {255, 0}}));
    QCOMPARE(f.Memo().first(), U("Одна из точек удалена"));
    // An interior point goes.
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(256, 256));
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(3));
    DoubleClick(f.Conv(), Qt::RightButton, {}, QPoint(259, 259));
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 255}, {255, 0}}));
}

void TestGistogramMain::generatorsAndNegation() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Pick("cbBoxMaxXNumb", 0);  // 4 points: the straight line, regenerated
    QCOMPARE(f.Memo(), Report(nullptr, {{0, 0}, {85, 85}, {170, 170}, {255, 255}}));
    f.Pick("cbBoxFuncFormula", 4);  // Y = X^2
    QCOMPARE(f.Get<QComboBox>("cbBoxFuncFormula")->currentText(), U(" Y = X^2"));
    QCOMPARE(f.Editor()->GetPoints(), kSquare);
    QCOMPARE(f.Memo(), Report(nullptr, kSquare));
    Shoot(f.Form.get(), "histogram-curve-editor.png");
    // Another range gives the same points, and shows the range.
    QTest::mouseClick(f.Get<QToolButton>("UpDownXUp"), Qt::LeftButton);
    QCOMPARE(f.Get<QLineEdit>("EdXE")->text(), QStringLiteral("1") + QLocale::system().decimalPoint() + QStringLiteral("1"));
    QCOMPARE(f.Editor()->GetPoints(), kSquare);
    f.Click("TB1Neg");
    QCOMPARE(f.Memo(), Report("Точки инвертированы по Y", {{0, 255}, {85, 227}, {170, 142}, {255, 0}}));
    f.Click("TB1Neg");
    QCOMPARE(f.Editor()->GetPoints(), kSquare);

    // The special tab: " Не выбрана" changes nothing, the step function with 4 sections.
    f.Get<QTabWidget>("PageControlFunc")->setCurrentIndex(1);
    f.Pick("cbBoxSectionNumb", 1);
    f.Pick("cbBoxSectionNumb", 0);
    QCOMPARE(f.Editor()->GetPoints(), kSquare);
    f.Pick("cbBoxFuncType", 1);
    const TPointArray step{{0, 0}, {0, 64}, {64, 64}, {64, 128}, {128, 128}, {128, 192}, {192, 192}, {192, 255}, {255, 255}};
    QCOMPARE(f.Editor()->GetPoints(), step);
    QCOMPARE(f.Memo(), Report(nullptr, step));
    QTest::mouseClick(f.Get<QToolButton>("UpDnLGrateUp"), Qt::LeftButton);
    QCOMPARE(f.Get<QLineEdit>("EdLGrate")->text(), QStringLiteral("1"));
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(17));
    f.Pick("cbBoxFuncType", 2);  // lattice with width 1
    QCOMPARE(f.Editor()->GetPoints()[2], (TPoint{1, 6}));
    Shoot(f.Form.get(), "histogram-lattice.png");
}

void TestGistogramMain::arrowsStopAtTheirLimits() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    const auto click = [&](const char* button, int times) {
        for (int i = 0; i < times; ++i) QTest::mouseClick(f.Get<QToolButton>(button), Qt::LeftButton);
    };
    const auto xe = [](int position) { return QLocale::system().toString(double(XEndFromPosition(position)), 'g', 15); };
    click("UpDownXDown", 3);
    QCOMPARE(f.Get<QLineEdit>("EdXE")->text(), xe(kUpDownXStart - 3 * kUpDownXIncrement));
    click("UpDownXDown", 30);
    QCOMPARE(f.Get<QLineEdit>("EdXE")->text(), xe(kUpDownXMin));
    click("UpDownXUp", 30);
    QCOMPARE(f.Get<QLineEdit>("EdXE")->text(), xe(kUpDownXMax));
    f.Get<QTabWidget>("PageControlFunc")->setCurrentIndex(1);
    click("UpDnLGrateDown", 1);
    QCOMPARE(f.Get<QLineEdit>("EdLGrate")->text(), QString::number(kLGrateMin));
    click("UpDnLGrateUp", kLGrateMax + 3);
    QCOMPARE(f.Get<QLineEdit>("EdLGrate")->text(), QString::number(kLGrateMax));
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::temporarySave() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Click("TB1Load");  // nothing saved yet: the function stays, the title is written
    QCOMPARE(f.Memo(), Report("Загружено временное сохранение", {{0, 0}, {255, 255}}));
    f.Editor()->SetPoints(kSquare);
    f.Click("TB1Save");
    QCOMPARE(f.Memo(), Report("Выполнено временное сохранение", kSquare));
    f.Click("TB1New");
    QCOMPARE(f.Memo(), Report("Новая функция преобразования", {{0, 0}, {255, 255}}));
    // The save survives closing and opening the window.
    f.Form->close();
    QVERIFY(f.Show());
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 0);
    f.ToFunctionsTab();
    f.Click("TB1Load");
    QCOMPARE(f.Memo(), Report("Загружено временное сохранение", kSquare));
    QCOMPARE(f.Editor()->GetPoints(), kSquare);
}

void TestGistogramMain::functionFiles() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    const QString saved = f.Dir.filePath(QStringLiteral("mine"));
    f.Dialogs.Queue(saved, 1);
    f.Click("TB1SaveToFile");
    QFile file(saved + QStringLiteral(".fcc"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("0\t0\r\n255\t255\r\n"));
    QCOMPARE(f.Dialogs.Requests.last().Request.InitialDir, f.Dir.path() + QStringLiteral("/Functions"));

    const QString commented = f.Dir.filePath(QStringLiteral("c.fcc"));
    QFile c(commented);
    QVERIFY(c.open(QIODevice::WriteOnly));
    c.write("/ comment\r\n0\t0\r\n128\t200\r\n255\t255\r\n\r\n\r\n");
    c.close();
    f.Dialogs.Queue(commented, 1);
    f.Click("TB1LoadFromFile");
    const TPointArray want{{0, 0}, {128, 200}, {255, 255}};
    QCOMPARE(f.Editor()->GetPoints(), want);
    QCOMPARE(f.Memo(), Report(nullptr, want));  // the file's points, no title
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::damagedFunctionFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");  // %1: the file's path
    const auto refusal = [](int x, int y) {
        return U("ПРИ ЗАГРУЗКЕ ФАЙЛА ОБНАРУЖЕНЫ ОШИБКИ :\r\nОшибки входной яркости  - %1\r\nОшибки выходной яркости - %2\r\n"
                 "ЗАГРУЗКА ФАЙЛА ОТМЕНЕНА")
            .arg(x)
            .arg(y);
    };
    QByteArray huge;
    while (huge.size() <= kMaxFunctionFileBytes) huge += "1\t1\r\n";
    QTest::newRow("errors") << QByteArray("0\t0\r\nabc\t7\r\n9\tx\r\n") << QStringLiteral("warning") << refusal(1, 1);
    QTest::newRow("absurd number") << QByteArray("0\t0\r\n1\t99999999999999\r\n") << QStringLiteral("warning")
                                   << refusal(0, 1);
    QTest::newRow("random bytes") << QByteArray("\x13\t\xff\x80\r\n\x01z\tq\t7\r\n5\t\xff", 17)
                                  << QStringLiteral("warning") << refusal(1, 2);
    QTest::newRow("empty") << QByteArray() << QStringLiteral("warning") << refusal(0, 0);
    QTest::newRow("huge") << huge << QStringLiteral("error")
                          << U("Файл слишком велик для функции преобразования (больше 1 Мбайт).\r\n"
                               "ЗАГРУЗКА ФАЙЛА ОТМЕНЕНА\r\n%1");
}

void TestGistogramMain::damagedFunctionFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Editor()->SetPoints(kSquare);
    f.Click("TB1Save");
    const QStringList memo = f.Memo();
    QFile file(f.Dir.filePath(QStringLiteral("damaged.fcc")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    f.Dialogs.Queue(file.fileName(), 1);
    f.Click("TB1LoadFromFile");
    QCOMPARE(f.Rep.Entries.size(), size_t(1));
    QCOMPARE(f.Rep.Entries[0].Kind, kind);
    QCOMPARE(f.Rep.Last(), text.contains(QLatin1String("%1")) ? text.arg(file.fileName()) : text);
    QCOMPARE(f.Editor()->GetPoints(), kSquare);
    QCOMPARE(f.Memo(), memo);
}

void TestGistogramMain::applyIntoTheFinishImage() {
    TFixture f;
    f.Ws.SrcImgTab = {{200, 200, 200, 255, 0, 0}, {100, 50, 0, 0, 0, 0}};
    const TImgTabBGR main = f.Ws.SrcImgTab;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Click("TB1Neg");  // the falling function
    f.Click("TB1Run");
    const TImgTabBGR want{{55, 55, 55, 187, 0, 0}, {255, 127, 0, 0, 0, 0}};  // brightness below 1: black
    QCOMPARE(f.Ws.TrgImgTab, want);
    QCOMPARE(f.Ws.SrcImgTab, main);
    QVERIFY(f.Ws.GistogramApplied);
    QVERIFY(!f.Form->isVisible());
    QImage drawn;
    ImgTabToImage(want, drawn, nullptr, nullptr);
    QCOMPARE(f.Target.Picture(), drawn);
    // The finish image's histograms are shown.
    QCOMPARE(f.Form->windowTitle(), U("   Гистограммы : ФИНИШНОЕ изображение"));
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("4"));
    QCOMPARE(f.Form->Gistograms().CountR[0], 3);
    QCOMPARE(f.Form->Gistograms().CountB[187], 1);
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::openedFromTheWorkspace() {
    TScriptedDialogs dialogs;
    TRecordingReporter rep;
    TLumivexWindows app(&rep, &dialogs);
    app.Workspace.SrcImgTab = Uniform(3, 3, 10, 10, 10);
    TFormGistogram* form = app.FormGistogram;
    bool sawEmptyCharts = false;
    // Inside the modal window: the charts are empty, then the curve is applied.
    QTimer::singleShot(0, form, [&] {
        sawEmptyCharts = form->isVisible() && Flat(form->findChild<TImageControl*>("ImageGistR")->Picture());
        form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
        QTest::mouseClick(form->findChild<QToolButton*>("TB1Run"), Qt::LeftButton);
    });
    // A computation from an earlier opening is not shown again.
    form->findChild<QPushButton*>("SpBttGistSrc")->click();
    QVERIFY(!Flat(form->findChild<TImageControl*>("ImageGistR")->Picture()));
    app.FormLumivex->findChild<QAction*>("MMGistogram")->trigger();
    QVERIFY(sawEmptyCharts);
    QVERIFY(app.Workspace.GistogramApplied);
    QCOMPARE(app.Workspace.TrgImgTab, app.Workspace.SrcImgTab);  // the rising function keeps brightness >= 1
    QCOMPARE(Parts(app.FormLumivex).PageControl1->currentIndex(), 1);
    QCOMPARE(Parts(app.FormLumivex).TargetImage->Desc()->FileName, QStringLiteral("NoName"));
    QCOMPARE(int(Parts(app.FormLumivex).TargetImage->Desc()->Origin), int(kOriginOperation));
    QVERIFY(rep.Entries.empty());
}

QTEST_MAIN(TestGistogramMain)
#include "tst_GistogramMain.moc"

void TestGistogramMain::forecastWhileDraggingIsWhatApplyingShows() {
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    QVERIFY(f.ForecastReady());  // the start function's forecast
    QVERIFY(SameGistograms(*f.Forecast(), AppliedGistograms(f.Ws.SrcImgTab, {{0, 0}, {255, 255}})));
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(256, 256));
    const QImage chartBefore = f.Get<TImageControl>("ImageForecastR")->Picture().copy();
    QTest::mousePress(f.Conv(), Qt::LeftButton, {}, QPoint(258, 258));
    std::vector<TGistogramData> seen;
    for (const QPoint to : {QPoint(240, 200), QPoint(200, 120), QPoint(150, 40)}) {
        QTest::mouseMove(f.Conv(), to);
        QVERIFY(f.Forecast());
        seen.push_back(*f.Forecast());
        // Every move: the histograms of the function as it would be released there.
        const TPointArray dragged = f.Editor()->Model().DraggedPoints();
        QCOMPARE(dragged[1], (TPoint{f.Editor()->Model().XToBright(to.x()), f.Editor()->Model().YToBright(to.y())}));
        QVERIFY(SameGistograms(seen.back(), AppliedGistograms(f.Ws.SrcImgTab, dragged)));
        QCOMPARE(f.TablePoints(), dragged);
    }
    QVERIFY(seen.front().CountR != seen.back().CountR);
    QVERIFY(f.Get<TImageControl>("ImageForecastR")->Picture() != chartBefore);
    Shoot(f.Form.get(), "histogram-forecast.png");
    QTest::mouseRelease(f.Conv(), Qt::LeftButton, {}, QPoint(150, 40));
    QVERIFY(f.Forecast());
    const TGistogramData predicted = *f.Forecast();
    QVERIFY(SameGistograms(predicted, seen.back()));
    f.Click("TB1Run");
    QVERIFY(!f.Form->isVisible());
    QVERIFY(SameGistograms(f.Form->Gistograms(), predicted));
    QCOMPARE(f.Text("stTextNumAll"), QString::number(predicted.Total));
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::forecastOfGeneratedFunctions() {
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    QVERIFY(f.ForecastReady());
    const auto check = [&](const char* what) {
        QVERIFY2(f.Forecast(), what);
        QVERIFY2(SameGistograms(*f.Forecast(), AppliedGistograms(f.Ws.SrcImgTab, f.Editor()->GetPoints())), what);
        QVERIFY2(f.TablePoints() == f.Editor()->GetPoints(), what);
    };
    f.Pick("cbBoxFuncFormula", 3);  // Sqrt: brightens
    check("sqrt");
    f.Pick("cbBoxFuncType", 1);  // steps
    check("steps");
    f.Click("TB1Neg");
    check("negated");
    f.Click("TB1New");
    check("new");
    f.Form->close();

    // No main image: nothing to forecast, said under the empty charts.
    TFixture empty;
    QVERIFY(empty.Show());
    QCOMPARE(empty.Text("stTextForecast"), U(kForecastNone));
    QVERIFY(!empty.Forecast());
    empty.ToFunctionsTab();
    empty.Pick("cbBoxFuncFormula", 3);
    QVERIFY(!empty.Forecast());
}

void TestGistogramMain::windowShowsBeforeTheForecastIsPrepared() {
    TFixture f;
    f.Ws.SrcImgTab = Noise(2000, 1500, 7);
    bool painted = false, readyAtPaint = false;
    TEventSpy firstPaint(f.Form.get(), QEvent::Paint, [&] {
        if (!std::exchange(painted, true)) readyAtPaint = f.Forecast() != nullptr;
    });
    f.Form->show();
    // Shown at once: the column says what it waits for.
    QVERIFY(f.Form->isVisible());
    QVERIFY(!f.Forecast());
    QCOMPARE(f.Text("stTextForecast"), U(kForecastPreparing));
    QVERIFY(f.ForecastReady());
    QVERIFY(painted);
    QVERIFY(!readyAtPaint);
    QCOMPARE(f.Text("stTextForecast"), U(kForecastShown));
    QVERIFY(SameGistograms(*f.Forecast(), AppliedGistograms(f.Ws.SrcImgTab, {{0, 0}, {255, 255}})));
    // From then on a function's forecast follows it at once.
    f.ToFunctionsTab();
    f.Pick("cbBoxFuncFormula", 3);
    QVERIFY(f.Forecast());
    QVERIFY(SameGistograms(*f.Forecast(), AppliedGistograms(f.Ws.SrcImgTab, f.Editor()->GetPoints())));
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::aForecastOfAnotherPictureIsNeverShown() {
    TFixture f;
    f.Ws.SrcImgTab = Noise(2000, 1500, 9);
    f.Form->show();  // a long preparation starts...
    f.Form->close();  // ...and the window is closed before it ends
    f.Ws.SrcImgTab = Uniform(4, 4, 10, 20, 30);
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    // The first preparation ends too, after the second: its classes stay unused.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(f.Forecast());
    QCOMPARE(f.Forecast()->Total, uint64_t(16));
    QVERIFY(SameGistograms(*f.Forecast(), AppliedGistograms(f.Ws.SrcImgTab, {{0, 0}, {255, 255}})));
}

void TestGistogramMain::aFullBarAtTheTopLevelStandsClearOfTheBorder() {
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    f.ToFunctionsTab();
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(256, 0));  // (128, 255): the upper half saturates
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 0}, {128, 255}, {255, 255}}));
    QVERIFY(f.Forecast());
    QCOMPARE(f.Forecast()->GistLight[255], kGistBarMax);
    const QColor face = f.Form->palette().color(QPalette::Button);
    for (const char* name : {"ImageForecastR", "ImageForecastG", "ImageForecastB", "ImageForecastLight"}) {
        const TImageControl* chart = f.Get<TImageControl>(name);
        const QImage shot = chart->parentWidget()->grab().toImage();
        const int x = chart->x() + kGistLevels - 1, y = chart->y() + chart->height() - 1;
        QVERIFY2(shot.pixelColor(x, y) != face, name);  // the bar of 255, as drawn on screen
        QVERIFY2(shot.pixelColor(x + 1, y) == face, name);  // the face beside it, before the border
    }
}

void TestGistogramMain::typedPoints_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TPointArray>("after");  // empty: refused
    QTest::addColumn<QString>("reason");
    // The function (0, 0), (64, 100), (255, 255).
    QTest::newRow("Y") << 1 << 1 << "200" << TPointArray{{0, 0}, {64, 200}, {255, 255}} << QString();
    QTest::newRow("X") << 1 << 0 << "30" << TPointArray{{0, 0}, {30, 100}, {255, 255}} << QString();
    QTest::newRow("end point's Y") << 2 << 1 << "128" << TPointArray{{0, 0}, {64, 100}, {255, 128}} << QString();
    QTest::newRow("as it stands") << 1 << 0 << " 064" << TPointArray{{0, 0}, {64, 100}, {255, 255}} << QString();
    QTest::newRow("letters") << 1 << 1 << "12a" << TPointArray{} << U(kMsgNotLevel);
    QTest::newRow("empty") << 1 << 0 << "" << TPointArray{} << U(kMsgNotLevel);
    QTest::newRow("above 255") << 1 << 1 << "300" << TPointArray{} << U(kMsgNotLevel);
    QTest::newRow("end point's X") << 0 << 0 << "10" << TPointArray{} << U(kMsgEndPointX);
    QTest::newRow("the tail's column") << 1 << 0 << "255" << TPointArray{} << U(kMsgPointColumn);
}

void TestGistogramMain::typedPoints() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(TPointArray, after);
    QFETCH(QString, reason);
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    f.ToFunctionsTab();
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(129, 312));  // the point (64, 100)
    const TPointArray before{{0, 0}, {64, 100}, {255, 255}};
    QCOMPARE(f.Editor()->GetPoints(), before);
    QCOMPARE(f.TablePoints(), before);
    const QImage curve = f.Conv()->Picture().copy();
    f.Type(row, column, text);
    if (reason.isEmpty() && after == before) {
        QVERIFY(f.Rep.Entries.empty());
        QCOMPARE(f.Memo(), Report("Добавлена новая точка", before));  // no move reported
    } else if (reason.isEmpty()) {
        QVERIFY(f.Rep.Entries.empty());
        QCOMPARE(f.Editor()->GetPoints(), after);
        QVERIFY(f.Conv()->Picture() != curve);  // the curve is drawn anew
        QCOMPARE(f.Memo(), Report("Выбранная точка сдвинута", after));
        QVERIFY(SameGistograms(*f.Forecast(), AppliedGistograms(f.Ws.SrcImgTab, after)));
        if (row == 1 && column == 1) Shoot(f.Form.get(), "histogram-typed-points.png");
    } else {
        QCOMPARE(f.Rep.Texts(), QStringList{U(" Введенный Вами текст : ") + text + U("\r\n") + reason + U("\r\n") +
                                            U(kMsgValueRestored)});
        QCOMPARE(f.Editor()->GetPoints(), before);
        QCOMPARE(f.Conv()->Picture(), curve);
        after = before;
    }
    QCOMPARE(f.TablePoints(), after);  // the cell shows the point's value either way
}

void TestGistogramMain::pointsTableFollowsTheMouse() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(129, 312));
    QCOMPARE(f.TablePoints(), (TPointArray{{0, 0}, {64, 100}, {255, 255}}));
    QTest::mousePress(f.Conv(), Qt::LeftButton, {}, QPoint(130, 313));
    QTest::mouseMove(f.Conv(), QPoint(300, 100));
    QTest::mouseRelease(f.Conv(), Qt::LeftButton, {}, QPoint(300, 100));
    QCOMPARE(f.TablePoints(), f.Editor()->GetPoints());
    QCOMPARE(f.TablePoints()[1], (TPoint{149, 205}));
    DoubleClick(f.Conv(), Qt::RightButton, {}, QPoint(302, 102));  // deleted
    QCOMPARE(f.TablePoints(), (TPointArray{{0, 0}, {255, 255}}));
    f.Click("TB1Neg");
    QCOMPARE(f.TablePoints(), (TPointArray{{0, 255}, {255, 0}}));
}

void TestGistogramMain::shortcuts() {
    TFixture f;
    QVERIFY(f.Show());
    DoubleClick(f.Get<TImageControl>("ImageConv"), Qt::LeftButton, {}, QPoint(129, 312));
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(3));
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 0);
    // From the histograms tab: the function's commands, on their tab.
    QTest::keySequence(f.Form.get(), QKeySequence(QKeySequence::New));
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 0}, {255, 255}}));
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 1);
    const QString saved = f.Dir.filePath(QStringLiteral("keys"));
    f.Dialogs.Queue(saved, 1);
    QTest::keySequence(f.Form.get(), QKeySequence(QKeySequence::Save));
    QVERIFY(QFileInfo::exists(saved + QStringLiteral(".fcc")));
    QCOMPARE(f.Dialogs.Requests.size(), 1);
    QVERIFY(f.Dialogs.Requests.last().Save);
    f.Dialogs.QueueCancel();
    QTest::keySequence(f.Form.get(), QKeySequence(QKeySequence::Open));
    QCOMPARE(f.Dialogs.Requests.size(), 2);
    QVERIFY(!f.Dialogs.Requests.last().Save);
    // Mnemonics: Alt and the underlined letter (Qt's key code of a letter is its capital).
    const auto alt = [&](char16_t letter) {
        QTest::sendKeyEvent(QTest::Click, f.Form.get(), Qt::Key(letter), QString(QChar(letter)), Qt::AltModifier);
    };
    alt(u'Г');
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 0);
    alt(u'И');  // a button's mnemonic clicks it after a short animation
    QTRY_COMPARE(f.Form->windowTitle(), U("   Гистограммы : ОСНОВНОЕ изображение"));
    alt(u'Р');
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 1);
    QTest::keySequence(f.Form.get(), QKeySequence(QKeySequence::Close));
    QVERIFY(!f.Form->isVisible());
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::statisticsPanelEqualsTheCli() {
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    f.Ws.TrgImgTab = Noise(37, 23, 4);
    QVERIFY(f.Show());
    auto* grid = f.Get<QTableWidget>("SGridStat");
    const QPalette palette = f.Form->palette();
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(StatColumn(grid, 3, QStringLiteral("Y")), QStringLiteral("Y\t\t\t\t\t\t\t\t"));  // blank at first
    const char* names[] = {"R", "G", "B", "Y"};
    for (const auto& [button, table, file] : {std::tuple{"SpBttGistSrc", &f.Ws.SrcImgTab, "main.bmp"},
                                               std::tuple{"SpBttGistTrg", &f.Ws.TrgImgTab, "finish.bmp"}}) {
        f.Click(button);
        const QStringList cli = Cli({QStringLiteral("stats"), SavedBmp(f.Dir, file, *table)});
        QCOMPARE(cli.size(), 4);
        for (int c = 0; c < 4; ++c) QCOMPARE(StatColumn(grid, c, QString::fromLatin1(names[c])), cli[c]);
        // The Y chart: its tallest bar at the mode, the cumulative line reaching the
        // top of the bars at the last level.
        const QImage y = f.Get<TImageControl>("ImageGistY")->Picture();
        const auto blacks = [&y](int level) {
            int n = 0;
            for (int row = 0; row < y.height(); ++row) n += y.pixelColor(level, row) == QColor(Qt::black);
            return n;
        };
        // The mode's bar reaches the top; the line, steepest there, crosses it lower down.
        const int mode = grid->item(7, 3)->text().toInt();
        QCOMPARE(y.pixelColor(mode, kGistChartHeight - kGistBarMax + 1), QColor(Qt::black));
        QCOMPARE(y.pixelColor(mode, kGistChartHeight - kGistBarMax), palette.color(QPalette::Button));
        QVERIFY(blacks(mode) > kGistBarMax / 2);
        const TLevelCounts& levels = f.Form->Levels().Y;
        const auto absent = std::find(levels.begin(), levels.end(), 0);
        QVERIFY(absent != levels.end());
        QCOMPARE(blacks(int(absent - levels.begin())), 0);
        QVERIFY(y.pixelColor(255, kGistChartHeight - kGistBarMax).red() > 150);
        QVERIFY(y.pixelColor(255, kGistChartHeight - kGistBarMax).green() < 120);
        if (table == &f.Ws.SrcImgTab) Shoot(f.Form.get(), "histogram-statistics.png");
    }
    // Blank again with the charts.
    f.Form->ClearGistograms();
    QCOMPARE(StatColumn(grid, 0, QStringLiteral("R")), QStringLiteral("R\t\t\t\t\t\t\t\t"));
    QVERIFY(Flat(f.Get<TImageControl>("ImageGistY")->Picture()));
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::statisticalMethods_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("cli");  // after "generate"; MAIN and FINISH name the pictures
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("swapped");  // a bright main image with black pixels, a dark finish image
    QTest::newRow("equalize") << "SpBttEqualize" << QStringList{"equalize", "MAIN"} << 0 << false;
    QTest::newRow("match") << "SpBttMatch" << QStringList{"match", "MAIN", "FINISH"} << 0 << false;
    // The curve's ends are neither (0, 0) nor (255, 255): the editor's end points move.
    QTest::newRow("match, both ends inside") << "SpBttMatch" << QStringList{"match", "MAIN", "FINISH"} << 0 << true;
    QTest::newRow("otsu") << "SpBttOtsu" << QStringList{"otsu", "MAIN"} << 0 << false;
    QTest::newRow("stretch") << "SpBttStretch" << QStringList{"stretch", "MAIN", "7"} << 7 << false;
}

// Each method puts the CLI's function into the editor (the same output at every level),
// its tab comes forward, and the forecast is what applying then shows.
void TestGistogramMain::statisticalMethods() {
    QFETCH(QString, button);
    QFETCH(QStringList, cli);
    QFETCH(int, percent);
    QFETCH(bool, swapped);
    TFixture f;
    f.Ws.SrcImgTab = DarkPhoto();
    f.Ws.TrgImgTab = Photo();
    if (swapped) {
        std::swap(f.Ws.SrcImgTab, f.Ws.TrgImgTab);
        std::fill(f.Ws.SrcImgTab[0].begin(), f.Ws.SrcImgTab[0].end(), uint8_t(0));
    }
    const QString mainFile = SavedBmp(f.Dir, "main.bmp", f.Ws.SrcImgTab);
    const QString finishFile = SavedBmp(f.Dir, "finish.bmp", f.Ws.TrgImgTab);
    cli.replaceInStrings(QStringLiteral("MAIN"), mainFile).replaceInStrings(QStringLiteral("FINISH"), finishFile);
    const TPointArray expected = CliPoints(QStringList{QStringLiteral("generate")} + cli);
    if (swapped) QVERIFY(expected.front().Y > 0 && expected.back().Y < 255);
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    f.Get<QSpinBox>("EdStretch")->setValue(percent);
    f.Click(button.toLatin1().constData());
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 1);
    const TPointArray shown = f.Editor()->GetPoints();
    QCOMPARE(FunctionAtLevels(shown), FunctionAtLevels(expected));
    QVERIFY(shown.size() <= expected.size());
    QCOMPARE(f.TablePoints(), shown);
    QCOMPARE(f.Memo().mid(1), Report(nullptr, shown));
    QVERIFY(f.Forecast());
    const TGistogramData predicted = *f.Forecast();
    if (button == QLatin1String("SpBttEqualize")) Shoot(f.Form.get(), "histogram-equalized.png");
    f.Click("TB1Run");
    QVERIFY(SameGistograms(f.Form->Gistograms(), predicted));
    // The picture is the one the CLI's whole function gives.
    TImgTabBGR byCli;
    TFuncSegments segments;
    QVERIFY(ApplyFuncToTab(f.Ws.SrcImgTab, byCli, expected, segments, nullptr, nullptr));
    QCOMPARE(f.Ws.TrgImgTab, byCli);
    QVERIFY(f.Rep.Entries.empty());
}

void TestGistogramMain::refusedMethodsKeepTheFunction() {
    TFixture f;
    f.Ws.SrcImgTab = Uniform(5, 4, 90, 90, 90);  // a single brightness
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Pick("cbBoxFuncFormula", 4);  // some function to keep
    const TPointArray kept = f.Editor()->GetPoints();
    const QStringList memo = f.Memo();
    f.Get<QTabWidget>("PageControl1")->setCurrentIndex(0);
    const std::pair<const char*, const char*> refusals[] = {
        {"SpBttOtsu", kMsgOtsuOneLevel},
        {"SpBttStretch", kMsgStretchNoRange},
        {"SpBttMatch", kMsgStatNoPixels},  // the finish image is empty
    };
    for (auto [button, message] : refusals) {
        f.Rep.Clear();
        f.Click(button);
        QCOMPARE(f.Rep.Texts(), QStringList{U(message)});
        QCOMPARE(f.Editor()->GetPoints(), kept);
        QCOMPARE(f.Memo(), memo);
        QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 0);
    }
    // One brightness equalises to the identity.
    f.Rep.Clear();
    f.Click("SpBttEqualize");
    QCOMPARE(f.Editor()->GetPoints(), (TPointArray{{0, 0}, {255, 255}}));
    f.Ws.SrcImgTab.clear();
    f.Get<QTabWidget>("PageControl1")->setCurrentIndex(0);
    f.Click("SpBttEqualize");
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgStatNoPixels)});
}

// Nothing is left posting events once the forecast is taken or dropped: a window that
// loops through its own notifications keeps a core busy for as long as the program runs.
void TestGistogramMain::idleOnceTheForecastIsTakenAndAfterClosing() {
    TFixture f;
    f.Ws.SrcImgTab = Noise(300, 200, 3);
    test::TEventCount callOuts(QEvent::FutureCallOut);
    const auto drain = [] {
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
    };
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    drain();
    QCOMPARE(callOuts.During(1000), 0);
    f.Form->close();
    drain();
    QCOMPARE(callOuts.During(1000), 0);
    // Closed while a preparation runs: its result arrives for nobody.
    f.Ws.SrcImgTab = Noise(2000, 1500, 5);
    f.Form->show();
    f.Form->close();
    drain();
    QCOMPARE(callOuts.During(1000), 0);
    // And the window still forecasts when shown again.
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    QCOMPARE(f.Forecast()->Total, uint64_t(2000 * 1500));
    drain();
    QCOMPARE(callOuts.During(1000), 0);
}

// A 1280 x 800 screen leaves about 1280 x 760 inside the window frames and the panel;
// a 1920 x 1080 screen at scale 2 leaves 960 x 540. The window may not ask for more,
// and opens no larger than the screen it is on.
void TestGistogramMain::fitsASmallScreen() {
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    QVERIFY(f.Show());
    QVERIFY(f.ForecastReady());
    f.Click("SpBttGistSrc");
    for (int tab = 0; tab < 2; ++tab) {
        f.Get<QTabWidget>("PageControl1")->setCurrentIndex(tab);
        const QSize least = f.Form->minimumSizeHint().expandedTo(f.Form->minimumSize());
        QVERIFY2(least.width() <= 960 && least.height() <= 540,
                 qPrintable(QStringLiteral("tab %1: %2 x %3").arg(tab).arg(least.width()).arg(least.height())));
    }
    const QRect room = f.Form->screen()->availableGeometry();
    QVERIFY(f.Form->width() <= room.width() && f.Form->height() <= room.height());
    // At 1280 x 760 everything of the charts' page is in sight without scrolling.
    f.Form->resize(1280, 760);
    f.Get<QTabWidget>("PageControl1")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    for (const char* name : {"SGridStat", "PanelY", "PanelBlue", "SpBttGistTrg", "SpBttStretch"}) {
        auto* w = f.Get<QWidget>(name);
        const QRect at(w->mapTo(f.Form.get(), QPoint(0, 0)), w->size());
        QVERIFY2(f.Form->rect().contains(at) && w->visibleRegion().boundingRect().size() == w->size(), name);
    }
}

// Under the pointer the Y chart says its level's count and the share of points up to it.
void TestGistogramMain::yChartReadout() {
    TFixture f;
    f.Ws.SrcImgTab = Photo();
    QVERIFY(f.Show());
    auto* chart = f.Get<TImageControl>("ImageGistY");
    QTest::mouseMove(chart, QPoint(100, 50));
    QCOMPARE(f.Text("stTextYLevel"), QString());  // blank charts say nothing
    f.Click("SpBttGistSrc");
    TLevelTables levels;
    CountLevels(f.Ws.SrcImgTab, levels);
    for (const int level : {0, 37, 110, 255}) {
        QTest::mouseMove(chart, QPoint(level, 120));
        uint64_t upTo = 0;
        for (int l = 0; l <= level; ++l) upTo += levels.Y[size_t(l)];
        QCOMPARE(f.Text("stTextYLevel"), U("Y = %1: точек %2, накопленная доля %3")
                                            .arg(level)
                                            .arg(levels.Y[size_t(level)])
                                            .arg(QLocale::system().toString(double(upTo) / double(levels.N), 'f', 4)));
    }
    QVERIFY(f.Text("stTextYLevel").endsWith(QLocale::system().toString(1.0, 'f', 4)));
    f.Form->ClearGistograms();
    QCOMPARE(f.Text("stTextYLevel"), QString());
}
