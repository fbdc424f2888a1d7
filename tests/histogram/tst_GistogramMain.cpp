// The histogram window driven through its widgets: the charts and their readout,
// the point editor with real mouse events, the report memo, the generators, the
// temporary save, the function files and the run into the finish image.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "EngineImgService01.h"
#include "GistogramMain.h"
#include "GistogramTransform.h"
#include "ImageControl.h"
#include "ImageDesc.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"
#include "VisualPointEditor01.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TImgTabBGR Uniform(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
    std::vector<uint8_t> row;
    for (int c = 0; c < w; ++c) row.insert(row.end(), {b, g, r});
    return TImgTabBGR(size_t(h), row);
}

TImgTabBGR Photo() {
    QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
    image = image.convertToFormat(QImage::Format_BGR888);
    TImgTabBGR tab;
    BitMapToImgTab(image, tab, nullptr, nullptr);
    return tab;
}

// Screenshots for the documentation, when a folder is named.
void Shoot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LUMIVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name));
}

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
        Ws.ProgramDir = Dir.path();
        Ws.TrgImageRef = &Target;
        Form = std::make_unique<TFormGistogram>(Ws);
    }
    bool Show() {
        Form->show();
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }
    template <class T>
    T* Get(const char* name) const {
        T* w = Form->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no widget %s", name);
        return w;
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
};

// A double click as the window system delivers it: a click, then the second press as
// a double click, then its release.
void DoubleClick(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
    QTest::mouseClick(w, button, mods, pos);
    QTest::mouseDClick(w, button, mods, pos);
    QTest::mouseRelease(w, button, mods, pos);
}

QStringList Report(const char* title, const TPointArray& points) {
    QStringList lines;
    if (title) lines << U(title);
    return lines + PointsReport(points);
}

// The chart's column: how many pixels from the bottom are black.
int BarHeight(const QImage& chart, int level) {
    int n = 0;
    for (int y = chart.height() - 1; y >= 0 && chart.pixelColor(level, y) == QColor(Qt::black); --y) ++n;
    return n;
}

bool Flat(const QImage& chart) {
    for (int x = 0; x < 256; ++x)
        if (BarHeight(chart, x) != 0) return false;
    return true;
}

const TPointArray kSquare{{0, 0}, {85, 28}, {170, 113}, {255, 255}};

}  // namespace

class TestGistogramMain : public QObject {
    Q_OBJECT
private slots:
    void firstShowing();
    void histogramsOfEitherImage();
    void aFailedComputationKeepsTheCharts();
    void doubleClickInsertsAfterAPointOfTheSameColumn();
    void dragStopsBeforeTheNeighbour();
    void releaseOutsideSnapsToTheEdge();
    void deleteGestureSkipsTheEndPoints();
    void generatorsAndNegation();
    void temporarySave();
    void functionFiles();
    void damagedFunctionFilesChangeNothing_data();
    void damagedFunctionFilesChangeNothing();
    void applyIntoTheFinishImage();
    void openedFromTheWorkspace();
};

void TestGistogramMain::firstShowing() {
    TFixture f;
    QVERIFY(f.Show());
    QCOMPARE(f.Form->windowTitle(), U("  Гистограммы"));
    QCOMPARE(f.Form->size(), QSize(820, 646));
    QCOMPARE(f.Get<QTabWidget>("PageControl1")->currentIndex(), 0);
    QCOMPARE(f.Memo(), Report("Новая функция преобразования", {{0, 0}, {255, 255}}));
    QCOMPARE(f.Memo().size(), 5);
    QCOMPARE(f.Get<QComboBox>("cbBoxMaxXNumb")->currentText(), QStringLiteral("16"));
    QCOMPARE(f.Get<QLineEdit>("EdXE")->text(), QStringLiteral("1"));
    QCOMPARE(f.Get<QLineEdit>("EdXB")->text(), QStringLiteral("0"));
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("0"));
    QVERIFY(QFileInfo(f.Dir.filePath(QStringLiteral("Functions"))).isDir());
    for (const char* name : {"ImageGistR", "ImageGistG", "ImageGistB", "ImageGistLight"}) {
        QCOMPARE(f.Get<TImageControl>(name)->size(), QSize(256, 240));
        QVERIFY2(Flat(f.Get<TImageControl>(name)->Picture()), name);
    }
    QCOMPARE(f.Conv()->size(), QSize(512, 512));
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

    // Opening again shows empty charts, but the readout keeps the last counts.
    f.Form->ClearGistograms();
    QVERIFY(Flat(f.Get<TImageControl>("ImageGistR")->Picture()));
    QTest::mouseMove(light, QPoint(255, 100));
    QCOMPARE(f.Text("stTextNumR"), QStringLiteral("16"));
    QCOMPARE(f.Text("stTextNumAll"), QStringLiteral("16"));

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

void TestGistogramMain::doubleClickInsertsAfterAPointOfTheSameColumn() {
    TFixture f;
    QVERIFY(f.Show());
    f.ToFunctionsTab();
    f.Editor()->SetPoints({{0, 0}, {50, 60}, {100, 120}, {255, 255}});  // columns 100 and 201
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(100, 300));
    const TPointArray want{{0, 0}, {50, 60}, {50, 106}, {100, 120}, {255, 255}};
    QCOMPARE(f.Editor()->GetPoints(), want);
    QCOMPARE(f.Memo(), Report("Добавлена новая точка", want));
    // The new point's marker is drawn: a 6 x 6 square at (100, 300).
    QCOMPARE(f.Conv()->Picture().pixelColor(105, 300), QColor(Qt::black));
    // At or right of the tail nothing is added.
    DoubleClick(f.Conv(), Qt::LeftButton, {}, QPoint(512, 30));
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(5));
    DoubleClick(f.Conv(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 30));  // Shift: not the gesture
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(5));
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
    QCOMPARE(f.Memo(), PointsReport({{0, 0}, {85, 85}, {170, 170}, {255, 255}}));
    f.Pick("cbBoxFuncFormula", 4);  // Y = X^2
    QCOMPARE(f.Get<QComboBox>("cbBoxFuncFormula")->currentText(), U(" Y = X^2"));
    QCOMPARE(f.Editor()->GetPoints(), kSquare);
    QCOMPARE(f.Memo(), PointsReport(kSquare));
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
    QCOMPARE(f.Memo(), PointsReport(step));
    QTest::mouseClick(f.Get<QToolButton>("UpDnLGrateUp"), Qt::LeftButton);
    QCOMPARE(f.Get<QLineEdit>("EdLGrate")->text(), QStringLiteral("1"));
    QCOMPARE(f.Editor()->GetPoints().size(), size_t(17));
    f.Pick("cbBoxFuncType", 2);  // lattice with width 1
    QCOMPARE(f.Editor()->GetPoints()[2], (TPoint{1, 6}));
    Shoot(f.Form.get(), "histogram-lattice.png");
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
    QCOMPARE(f.Memo(), PointsReport(want));  // the file's points, no title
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
    form->SpBttGistSrcClick();
    QVERIFY(!Flat(form->findChild<TImageControl*>("ImageGistR")->Picture()));
    app.FormLumivex->findChild<QAction*>("MMGistogram")->trigger();
    QVERIFY(sawEmptyCharts);
    QVERIFY(app.Workspace.GistogramApplied);
    QCOMPARE(app.Workspace.TrgImgTab, app.Workspace.SrcImgTab);  // the rising function keeps brightness >= 1
    QCOMPARE(app.FormLumivex->PageControl1->currentIndex(), 1);
    QCOMPARE(app.FormLumivex->TargetImage->Desc()->FileName, QStringLiteral("NoName"));
    QCOMPARE(int(app.FormLumivex->TargetImage->Desc()->Origin), int(kOriginOperation));
    QVERIFY(rep.Entries.empty());
}

QTEST_MAIN(TestGistogramMain)
#include "tst_GistogramMain.moc"
