// The segmentation window driven through its widgets: the element drawn in the grid and
// each operation applied give lumivex-cli's bytes for the same element (written as the
// grid's text) and parameters, the previews are the same pixels cut out, the inspector's
// numbers are the picture's under the element, Canny's sliders redo only the thresholds,
// and a window without a picture or an element without a cell says so and loses nothing.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QPainter>
#include <QAction>
#include <QThreadPool>
#include <QtTest>
#include <memory>

#include "Bitmaps.h"
#include "Brightness.h"
#include "CliRunner.h"
#include "ControlByName.h"
#include "EngineImgService01.h"
#include "ImageControl.h"
#include "LevelHistogram.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MorphologyMain.h"
#include "OutlinedImage.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "StructElementGrid.h"
#include "TestTables.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Child;
using lumivex::test::Cli;
using lumivex::test::PictureTable;
using lumivex::test::SavedBmp;
using lumivex::test::Shoot;
using lumivex::test::TRecordingReporter;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TImgTabBGR Photo() { return PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// Dark shapes on a light ground sprinkled with single light specks: what an opening
// cleans away.
TImgTabBGR Specks() {
    TImgTabBGR t = Photo();
    uint32_t seed = 12345;
    for (size_t y = 0; y < t.size(); ++y)
        for (size_t x = 0; x < t[y].size() / 3; ++x) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 40 == 0)
                for (int c = 0; c < 3; ++c) t[y][3 * x + size_t(c)] = 255;
        }
    return t;
}

TImgTabBGR Crop(const TImgTabBGR& t, const QRect& r) {
    TImgTabBGR out;
    for (int y = r.top(); y <= r.bottom(); ++y)
        out.emplace_back(t[size_t(y)].begin() + 3 * r.left(), t[size_t(y)].begin() + 3 * (r.right() + 1));
    return out;
}

// A picture shown by the window as a table; Canny's two classes as the grey levels the
// applied picture has for them.
TImgTabBGR Shown(const QImage& picture) {
    QImage p = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(p.scanLine(y));
        for (int x = 0; x < p.width(); ++x) {
            const unsigned rgb = line[x] & 0xFFFFFFu;
            if (rgb == kCannyStrongRgb) line[x] = qRgb(kCannyStrong, kCannyStrong, kCannyStrong);
            else if (rgb == kCannyWeakRgb) line[x] = qRgb(kCannyWeak, kCannyWeak, kCannyWeak);
        }
    }
    TImgTabBGR tab;
    BitMapToImgTab(p.convertToFormat(QImage::Format_BGR888), tab, nullptr, nullptr);
    return tab;
}

struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormMorphology> Form;
    QTemporaryDir Dir;
    QString In;
    explicit TFixture(const TImgTabBGR& main) {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormMorphology>(Ws);
        Form->show();
        if (!QTest::qWaitForWindowExposed(Form.get())) qFatal("window not shown");
        if (!main.empty()) {
            if (!Form->Prepare()) qFatal("not prepared");
            In = SavedBmp(Dir, "in.bmp", main);
        }
    }
    ~TFixture() {
        Form->hide();
        QThreadPool::globalInstance()->waitForDone();
    }
    template <class T>
    T* C(const char* name) { return Child<T>(*Form, name); }
    bool Settle() { return QTest::qWaitFor([this] { return !Form->Busy(); }, 60000); }
    // lumivex-cli's picture for the arguments, IN and OUT added where "IN" and "OUT" stand.
    TImgTabBGR CliPicture(QStringList args) {
        const QString out = Dir.filePath(QStringLiteral("out.bmp"));
        QFile::remove(out);
        for (QString& a : args) {
            if (a == QLatin1String("IN")) a = In;
            if (a == QLatin1String("OUT")) a = out;
        }
        Cli(args);
        return PictureTable(out);
    }
    TImgTabBGR Preview() { return Shown(C<TImageControl>("ImgPreview")->Picture()); }
    void Apply() {
        QVERIFY(Settle());
        auto* apply = C<QPushButton>("BtnApply");
        QVERIFY(apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(Settle());
    }
    void ClickCell(int row, int col) {
        auto* grid = C<TStructElementGrid>("SGridSE");
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QVERIFY(grid->viewport()->rect().contains(cell));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Clicks the pixel of the main image in the fragment's view.
    void ClickPixel(const char* view, TPoint at) {
        auto* img = C<TImageControl>(view);
        const QRect frag = Form->Fragment();
        const double z = img->ZoomFactor();
        QTest::mouseClick(img, Qt::LeftButton, {}, QPoint(int((at.X - frag.left() + 0.5) * z), int((at.Y - frag.top() + 0.5) * z)));
    }
    QString Inspector() { return C<QTextEdit>("TxtInspector")->toPlainText(); }
};

// The text of the grid as the command line reads an element file.
QString GridText(const TStructElementGrid* grid) {
    QString text;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) row << QString::number(grid->item(r, c)->data(Qt::UserRole).toInt());
        text += row.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

struct TInspected {
    int Value = -1, Dx = 0, Dy = 0;
};
// The inspector's line for channel Name under the heading that starts with Step.
TInspected InspectedLine(const QString& text, const QString& step, const char* name) {
    const int from = text.indexOf(step);
    if (from < 0) return {};
    const QRegularExpression line(QStringLiteral("^%1: \\S+ (\\d+) \\S+ \\(dx, dy\\) = \\((-?\\d+), (-?\\d+)\\)$")
                                      .arg(QLatin1String(name)),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(text, from);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

// The inspector's grid of channel R under the heading Step, checked cell by cell against
// the picture: the element's cells (reflected for a dilation) show the level under them,
// the others "·", cells off the picture "-", and the level taken is in brackets.
QString GridMismatch(const QString& text, const QString& step, const TImgTabBGR& src, const TStructElement& se,
                     bool dilate, TPoint at, TInspected taken) {
    QStringList lines = text.mid(text.indexOf(step)).split(QLatin1Char('\n'));
    const int header = int(lines.indexOf(QRegularExpression(QStringLiteral("^ +-?\\d+( +-?\\d+)*$"))));
    if (header < 0) return QStringLiteral("no grid");
    const int w = TableWidth(src), h = TableHeight(src);
    for (int oy = -se.H / 2; oy <= se.H / 2; ++oy) {
        const QStringList cells = lines.value(header + 1 + oy + se.H / 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() != se.W + 1 || cells[0].toInt() != oy) return QStringLiteral("row %1: %2").arg(oy).arg(cells.join(' '));
        for (int ox = -se.W / 2; ox <= se.W / 2; ++ox) {
            const int dx = dilate ? -ox : ox, dy = dilate ? -oy : oy;
            const int sx = at.X + ox, sy = at.Y + oy;
            QString want = !se.At(dx, dy) ? U("·")
                           : (sx < 0 || sy < 0 || sx >= w || sy >= h) ? QStringLiteral("-")
                                                                      : QString::number(src[size_t(sy)][size_t(3 * sx + 2)]);
            if (se.At(dx, dy) && dx == taken.Dx && dy == taken.Dy && want != QLatin1String("-"))
                want = QLatin1Char('[') + want + QLatin1Char(']');
            if (cells[ox + se.W / 2 + 1] != want)
                return QStringLiteral("cell %1,%2: %3, expected %4").arg(ox).arg(oy).arg(cells[ox + se.W / 2 + 1], want);
        }
    }
    return QString();
}

}  // namespace

class TestMorphologyMain : public QObject {
    Q_OBJECT
private slots:
    void elementGridGivesTheCliBytes_data();
    void elementGridGivesTheCliBytes();
    void presetsAreTheCliElements();
    void thresholdByDragAndOtsu();
    void edgeOperators();
    void overviewMovesTheFragment();
    void cannyStages_data();
    void cannyStages();
    void slidersRedoOnlyTheThresholds();
    void inspectorShowsTheElementOverThePicture();
    void inspectorExplainsACannyPixel();
    void refusals();
    void fromTheMainWindow();
    void screenshots();
};

void TestMorphologyMain::elementGridGivesTheCliBytes_data() {
    QTest::addColumn<int>("shape");  // the presets' box: rect, cross, disk
    QTest::addColumn<int>("a");      // W, or R
    QTest::addColumn<int>("b");      // H
    QTest::addColumn<QList<int>>("clicks");  // row, column, row, column...
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("text");  // the element the grid must hold
    // The origin switched off and two corners: the element is not symmetric, so an
    // erosion that forgot the origin or a dilation that forgot the reflection differs.
    QTest::newRow("rect 5 x 3, origin off, erode") << 0 << 5 << 3 << QList<int>{0, 0, 1, 2, 2, 4} << "erode"
                                                   << "0 1 1 1 1\n1 1 0 1 1\n1 1 1 1 0\n";
    QTest::newRow("cross 2 without its top arm, dilate")
        << 1 << 2 << 0 << QList<int>{0, 2, 4, 4} << "dilate" << "0 0 0 0 0\n0 0 1 0 0\n1 1 1 1 1\n0 0 1 0 0\n0 0 1 0 1\n";
    QTest::newRow("disk 2, open") << 2 << 2 << 0 << QList<int>{} << "open"
                                  << "0 0 1 0 0\n0 1 1 1 0\n1 1 1 1 1\n0 1 1 1 0\n0 0 1 0 0\n";
    QTest::newRow("rect 3 x 1 and a cell below, close") << 0 << 3 << 3 << QList<int>{0, 0, 0, 1, 0, 2, 2, 0, 2, 2}
                                                        << "close" << "0 0 0\n1 1 1\n0 1 0\n";
    QTest::newRow("rect 1 x 5, gradient") << 0 << 1 << 5 << QList<int>{} << "gradient" << "1\n1\n1\n1\n1\n";
    QTest::newRow("cross 1 with a corner, tophat")
        << 1 << 1 << 0 << QList<int>{0, 0} << "tophat" << "1 1 0\n1 1 1\n0 1 0\n";
    QTest::newRow("rect 7 x 1 with a gap, blackhat")
        << 0 << 7 << 1 << QList<int>{0, 1} << "blackhat" << "1 0 1 1 1 1 1\n";
    QTest::newRow("rect 3 x 3 origin off, boundary") << 0 << 3 << 3 << QList<int>{1, 1} << "boundary"
                                                     << "1 1 1\n1 0 1\n1 1 1\n";
}

void TestMorphologyMain::elementGridGivesTheCliBytes() {
    QFETCH(int, shape);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, op);
    QFETCH(QString, text);
    TFixture f(Photo());
    f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(shape);
    if (shape == 0) {
        f.C<QSpinBox>("EdSEWidth")->setValue(a);
        f.C<QSpinBox>("EdSEHeight")->setValue(b);
    } else {
        f.C<QSpinBox>("EdSERadius")->setValue(a);
    }
    for (int i = 0; i + 1 < clicks.size(); i += 2) f.ClickCell(clicks[i], clicks[i + 1]);
    auto* grid = f.C<TStructElementGrid>("SGridSE");
    QCOMPARE(GridText(grid), text);
    // The element the window works with is the one the command line reads from that text.
    TStructElement parsed;
    const QByteArray bytes = text.toLatin1();
    QCOMPARE(int(ParseElementText(std::string_view(bytes.constData(), size_t(bytes.size())), parsed)),
             int(TSeTextProblem::None));
    QCOMPARE(grid->Element(), parsed);
    const int index = int(std::find_if(std::begin(kMorphOps), std::end(kMorphOps),
                                       [&](const TMorphOpName& o) { return op == QLatin1String(o.Name); }) -
                          std::begin(kMorphOps));
    f.C<QComboBox>("CBoxMorphOp")->setCurrentIndex(index);
    const QString seFile = f.Dir.filePath(QStringLiteral("se.txt"));
    {
        QFile file(seFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const TImgTabBGR cli = f.CliPicture({"morph", op, seFile, "IN", "OUT"});
    QCOMPARE(f.Preview(), Crop(cli, f.Form->Fragment()));
    const TImgTabBGR before = f.Ws.TrgImgTab;
    f.Apply();
    QVERIFY(f.Ws.TrgImgTab != before);
    QVERIFY(f.Ws.TrgImgTab == cli);
    QVERIFY(f.Ws.Finish.Unsaved());
    QVERIFY2(f.Rep.Entries.empty(), qPrintable(f.Rep.Texts().join('|')));
}

// Each preset with its size is the element the command line names the same way.
void TestMorphologyMain::presetsAreTheCliElements() {
    TFixture f(Photo());
    const struct {
        int shape, a, b;
        QStringList se;
    } cases[] = {{0, 31, 3, {"rect", "31", "3"}}, {0, 1, 1, {"rect", "1", "1"}}, {1, 15, 0, {"cross", "15"}},
                 {2, 4, 0, {"disk", "4"}},        {2, 1, 0, {"disk", "1"}}};
    auto* grid = f.C<TStructElementGrid>("SGridSE");
    f.C<QComboBox>("CBoxMorphOp")->setCurrentIndex(1);
    for (const auto& c : cases) {
        const QString name = c.se.join(QLatin1Char(' '));
        f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(c.shape);
        if (c.shape == 0) {
            f.C<QSpinBox>("EdSEWidth")->setValue(c.a);
            f.C<QSpinBox>("EdSEHeight")->setValue(c.b);
        } else {
            f.C<QSpinBox>("EdSERadius")->setValue(c.a);
        }
        QVERIFY2(grid->rowCount() == grid->Element().H && grid->columnCount() == grid->Element().W, qPrintable(name));
        f.Apply();
        QVERIFY2(f.Ws.TrgImgTab == f.CliPicture(QStringList{"morph", "dilate"} + c.se + QStringList{"IN", "OUT"}),
                 qPrintable(name));
    }
    // An even width typed is taken as the next odd one, as the box shows.
    f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(0);
    f.C<QSpinBox>("EdSEWidth")->setValue(4);
    QCOMPARE(f.C<QSpinBox>("EdSEWidth")->value(), 5);
    QCOMPARE(grid->Element().W, 5);
}

void TestMorphologyMain::thresholdByDragAndOtsu() {
    TFixture f(Photo());
    f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageThreshold);
    auto* hist = f.C<TLevelHistogram>("ImageHistY");
    // A press and a drag put the level at the column under the pointer.
    QTest::mousePress(hist, Qt::LeftButton, {}, QPoint(hist->XOfLevel(40), hist->height() / 2));
    QTest::mouseMove(hist, QPoint(hist->XOfLevel(97), hist->height() / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(hist->XOfLevel(97), hist->height() / 2), hist->mapToGlobal(QPointF(hist->XOfLevel(97), hist->height() / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hist, &move);
    QTest::mouseRelease(hist, Qt::LeftButton, {}, QPoint(hist->XOfLevel(97), hist->height() / 2));
    QCOMPARE(f.C<QSpinBox>("EdThreshold")->value(), 97);
    TImgTabBGR cli = f.CliPicture({"threshold", "97", "IN", "OUT"});
    QCOMPARE(f.Preview(), Crop(cli, f.Form->Fragment()));
    f.Apply();
    QVERIFY(f.Ws.TrgImgTab == cli);
    // Otsu's level is the command line's.
    QTest::mouseClick(f.C<QPushButton>("BtnOtsu"), Qt::LeftButton);
    QVERIFY(f.C<QSpinBox>("EdThreshold")->value() != 97);
    QCOMPARE(hist->Level(), f.C<QSpinBox>("EdThreshold")->value());
    cli = f.CliPicture({"threshold", "otsu", "IN", "OUT"});
    QCOMPARE(f.Preview(), Crop(cli, f.Form->Fragment()));
    f.Apply();
    QVERIFY(f.Ws.TrgImgTab == cli);
    QVERIFY(f.C<QLabel>("StTxtOtsu")->text().contains(QString::number(f.C<QSpinBox>("EdThreshold")->value())));
    QVERIFY(f.Rep.Entries.empty());
}

void TestMorphologyMain::edgeOperators() {
    TFixture f(Photo());
    f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageEdges);
    // The fragment at a corner, so that the clamped neighbourhoods are previewed too.
    f.Form->CentreFragment({0, 0});
    QCOMPARE(f.Form->Fragment().topLeft(), QPoint(0, 0));
    for (int i = 0; i < int(std::size(kEdgeOperators)); ++i) {
        f.C<QComboBox>("CBoxEdgeOp")->setCurrentIndex(i);
        const TImgTabBGR cli = f.CliPicture({"edges", kEdgeOperators[i].Name, "IN", "OUT"});
        QVERIFY2(f.Preview() == Crop(cli, f.Form->Fragment()), kEdgeOperators[i].Name);
        f.Apply();
        QVERIFY2(f.Ws.TrgImgTab == cli, kEdgeOperators[i].Name);
    }
    f.Form->CentreFragment({1000, 1000});
    QCOMPARE(f.Form->Fragment().bottomRight(), QPoint(226, 148));
    const TImgTabBGR cli = f.CliPicture({"edges", kEdgeOperators[2].Name, "IN", "OUT"});
    QCOMPARE(f.Preview(), Crop(cli, f.Form->Fragment()));
}

// A large picture is shown reduced; a click on it centres the fragment on the pixel
// under the pointer, and the outline on it follows.
void TestMorphologyMain::overviewMovesTheFragment() {
    TFixture f(test::Ramp(1000, 700));
    auto* overview = f.C<TOutlinedImage>("ImgOverview");
    QCOMPARE(overview->Picture().size(), QSize(200, 140));
    QCOMPARE(f.Form->Fragment(), QRect(500 - 64, 350 - 64, 128, 128));
    const struct {
        QPoint click;
        QRect fragment;
    } cases[] = {{{100, 70}, {438, 288, 128, 128}},  // pixel (502, 352)
                 {{1, 1}, {0, 0, 128, 128}},         // held inside the picture (a null point is the middle)
                 {{199, 139}, {872, 572, 128, 128}}};
    for (const auto& c : cases) {
        QTest::mouseClick(overview, Qt::LeftButton, {}, c.click);
        QCOMPARE(f.Form->Fragment(), c.fragment);
        QCOMPARE(*overview->Outline(), QRect(QPoint(int(c.fragment.left() * 0.2), int(c.fragment.top() * 0.2)),
                                             QPoint(int(c.fragment.right() * 0.2), int(c.fragment.bottom() * 0.2))));
        QCOMPARE(Shown(f.C<TImageControl>("ImgFragment")->Picture()), Crop(f.Ws.SrcImgTab, c.fragment));
        QCOMPARE(f.Preview(), Crop(f.CliPicture({"morph", "erode", "rect", "3", "3", "IN", "OUT"}), c.fragment));
    }
}

void TestMorphologyMain::cannyStages_data() {
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("raw 40 120") << false << 40 << 120;
    QTest::newRow("smooth 20 60") << true << 20 << 60;
    QTest::newRow("smooth, LOW = HIGH") << true << 90 << 90;
}

void TestMorphologyMain::cannyStages() {
    QFETCH(bool, smooth);
    QFETCH(int, low);
    QFETCH(int, high);
    TFixture f(Photo());
    f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageCanny);
    f.C<QCheckBox>("ChkCannySmooth")->setChecked(smooth);
    f.C<QSpinBox>("EdHigh")->setValue(high);
    f.C<QSlider>("TrackBarLow")->setValue(low);
    QCOMPARE(f.C<QSpinBox>("EdLow")->value(), low);
    QCOMPARE(f.C<QSlider>("TrackBarHigh")->value(), high);
    for (int i = 0; i < int(std::size(kCannyStages)); ++i) {
        const char* stage = kCannyStages[i].Name;
        f.C<QComboBox>("CBoxCannyStage")->setCurrentIndex(i);
        QVERIFY(f.Settle());
        const TImgTabBGR cli = f.CliPicture({"canny", smooth ? "smooth" : "raw", QString::number(low),
                                             QString::number(high), "IN", "OUT", stage});
        QVERIFY2(f.Preview() == Crop(cli, f.Form->Fragment()), stage);
        f.Apply();
        QVERIFY2(f.Ws.TrgImgTab == cli, stage);
    }
    QVERIFY(f.Rep.Entries.empty());
}

void TestMorphologyMain::slidersRedoOnlyTheThresholds() {
    TFixture f(Photo());
    f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageCanny);
    f.C<QComboBox>("CBoxCannyStage")->setCurrentIndex(2);
    QVERIFY(f.Settle());
    const int runs = f.Form->CannyGradientRuns();
    QCOMPARE(runs, 1);
    const TImgTabBGR first = f.Preview();
    // A drag of HIGH below LOW pulls LOW along; the picture follows, the gradient stays.
    auto* high = f.C<QSlider>("TrackBarHigh");
    for (int v : {140, 120, 100, 60, 30}) high->setValue(v);
    QCOMPARE(f.C<QSpinBox>("EdLow")->value(), 30);
    QVERIFY(f.Settle());
    QCOMPARE(f.Form->CannyGradientRuns(), runs);
    const TImgTabBGR moved = f.Preview();
    QVERIFY(moved != first);
    QCOMPARE(moved, Crop(f.CliPicture({"canny", "smooth", "30", "30", "IN", "OUT", "thresholds"}), f.Form->Fragment()));
    // The smoothing is the gradient's input: it is computed again.
    f.C<QCheckBox>("ChkCannySmooth")->setChecked(false);
    QVERIFY(f.Settle());
    QCOMPARE(f.Form->CannyGradientRuns(), runs + 1);
    QCOMPARE(f.Preview(), Crop(f.CliPicture({"canny", "raw", "30", "30", "IN", "OUT", "thresholds"}), f.Form->Fragment()));
    // The stage shown is a choice among the pictures computed: nothing is computed for it.
    f.C<QComboBox>("CBoxCannyStage")->setCurrentIndex(0);
    QVERIFY(!f.Form->Busy());
    QCOMPARE(f.Preview(), Crop(f.CliPicture({"canny", "raw", "30", "30", "IN", "OUT", "gradient"}), f.Form->Fragment()));
}

void TestMorphologyMain::inspectorShowsTheElementOverThePicture() {
    TFixture f(Photo());
    const TImgTabBGR& src = f.Ws.SrcImgTab;
    const int w = TableWidth(src), h = TableHeight(src);
    // An element reaching far to the right and up: its reflection reaches left and down.
    f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(0);
    f.C<QSpinBox>("EdSEWidth")->setValue(5);
    f.C<QSpinBox>("EdSEHeight")->setValue(3);
    for (auto [r, c] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 3}}) f.ClickCell(r, c);
    const TStructElement se = f.C<TStructElementGrid>("SGridSE")->Element();
    const QRect frag = f.Form->Fragment();
    // Inside, at the fragment's corner where the element leaves it, and at the picture's.
    // The rose at the middle has levels of three digits beside cells outside the element.
    for (const TPoint at : {TPoint{frag.left() + 20, frag.top() + 11}, TPoint{113, 74}, TPoint{frag.left(), frag.top()}, TPoint{0, 0}}) {
        if (at.X == 0) f.Form->CentreFragment(at);
        const QRect frag = f.Form->Fragment();
        for (int op : {0, 1, 2}) {  // erode, dilate, open
            f.C<QComboBox>("CBoxMorphOp")->setCurrentIndex(op);
            f.ClickPixel(op == 1 ? "ImgPreview" : "ImgFragment", at);
            const QString text = f.Inspector();
            for (int c = 0; c < 3; ++c) {
                const char* name = c == 0 ? "B" : c == 1 ? "G" : "R";
                const QString step = op == 1 ? U("Дилатация") : U("Эрозия");
                const TInspected shown = InspectedLine(text, step, name);
                // The naive minimum (maximum) under the element, and where the inspector
                // says it took it.
                int best = op == 1 ? -1 : 256;
                for (int dy = -se.H / 2; dy <= se.H / 2; ++dy)
                    for (int dx = -se.W / 2; dx <= se.W / 2; ++dx) {
                        if (!se.At(dx, dy)) continue;
                        const int sx = op == 1 ? at.X - dx : at.X + dx, sy = op == 1 ? at.Y - dy : at.Y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        const int v = src[size_t(sy)][size_t(3 * sx + c)];
                        best = op == 1 ? std::max(best, v) : std::min(best, v);
                    }
                const QString what = QStringLiteral("op %1 channel %2 at %3,%4:\n%5").arg(op).arg(name).arg(at.X).arg(at.Y).arg(text);
                QVERIFY2(shown.Value == best, qPrintable(what));
                QVERIFY2(se.At(shown.Dx, shown.Dy), qPrintable(what));
                const int sx = op == 1 ? at.X - shown.Dx : at.X + shown.Dx, sy = op == 1 ? at.Y - shown.Dy : at.Y + shown.Dy;
                QVERIFY2(src[size_t(sy)][size_t(3 * sx + c)] == best, qPrintable(what));
            }
            // The result line is the preview's pixel.
            const QRgb result = f.C<TImageControl>("ImgPreview")->Picture().pixel(at.X - frag.left(), at.Y - frag.top());
            QVERIFY2(text.contains(U("Результат (R, G, B): %1, %2, %3").arg(qRed(result)).arg(qGreen(result)).arg(qBlue(result))),
                     qPrintable(text));
            if (op == 2) QVERIFY2(InspectedLine(text, U("Дилатация результата эрозии"), "R").Value >= 0, qPrintable(text));
            if (op < 2) {
                const QString step = op == 1 ? U("Дилатация") : U("Эрозия");
                const QString mismatch =
                    GridMismatch(text, step, src, se, op == 1, at, InspectedLine(text, step, "R"));
                QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch + QLatin1Char('\n') + text));
            }
        }
    }
}

void TestMorphologyMain::inspectorExplainsACannyPixel() {
    TFixture f(Photo());
    f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageCanny);
    f.C<QCheckBox>("ChkCannySmooth")->setChecked(false);
    QVERIFY(f.Settle());
    const TImgTabBGR classes = f.CliPicture({"canny", "raw", "50", "150", "IN", "OUT", "thresholds"});
    const TImgTabBGR& src = f.Ws.SrcImgTab;
    const int w = TableWidth(src), h = TableHeight(src);
    const auto Y = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const auto* p = &src[size_t(y)][size_t(3 * x)];
        return BrightnessLevel(p[0], p[1], p[2]);
    };
    // A strong, a weak and a suppressed pixel of the fragment.
    const QRect frag = f.Form->Fragment();
    int found = 0;
    for (const int wanted : {255, 128, 0}) {
        TPoint at{-1, -1};
        for (int y = frag.top() + 1; y < frag.bottom() && at.X < 0; ++y)
            for (int x = frag.left() + 1; x < frag.right() && at.X < 0; ++x)
                if (classes[size_t(y)][size_t(3 * x)] == wanted && (wanted != 0 || (Y(x + 1, y) != Y(x - 1, y)))) at = {x, y};
        if (at.X < 0) continue;
        ++found;
        f.ClickPixel("ImgPreview", at);
        const QString text = f.Inspector();
        int gx = 0, gy = 0;
        for (int d = -1; d <= 1; ++d) {
            const int k = d == 0 ? 2 : 1;
            gx += k * (Y(at.X + 1, at.Y + d) - Y(at.X - 1, at.Y + d));
            gy += k * (Y(at.X + d, at.Y + 1) - Y(at.X + d, at.Y - 1));
        }
        QVERIFY2(text.contains(QStringLiteral("gx = %1, gy = %2, M² = gx² + gy² = %3").arg(gx).arg(gy).arg(gx * gx + gy * gy)),
                 qPrintable(text));
        const char* cls = wanted == 255 ? "Класс: сильный" : wanted == 128 ? "Класс: слабый" : "Класс: подавлен";
        if (wanted == 0) QVERIFY2(text.contains(U(cls)) || text.contains(U("Класс: ниже нижнего порога")), qPrintable(text));
        else QVERIFY2(text.contains(U(cls)), qPrintable(text));
        // The two neighbours are those of the direction the gradient gives.
        const TCannyNeighbours n = CannyNeighboursOf(CannyDirectionOf(gx, gy));
        QVERIFY2(text.contains(U("Сосед до (%1, %2)").arg(at.X + n.BeforeX).arg(at.Y + n.BeforeY)), qPrintable(text));
        QVERIFY2(text.contains(U("Сосед после (%1, %2)").arg(at.X + n.AfterX).arg(at.Y + n.AfterY)), qPrintable(text));
    }
    QCOMPARE(found, 3);
}

void TestMorphologyMain::refusals() {
    {  // no main image: a warning, and no window
        TWorkspace ws;
        TRecordingReporter rep;
        ws.Reporter = &rep;
        TFormMorphology form(ws);
        form.Open();
        QVERIFY(!form.isVisible());
        QCOMPARE(rep.Texts(), QStringList{U(kMsgMorphNoMainImage)});
        QVERIFY(!form.Prepare());
    }
    {  // an element with every cell off takes nothing: said, and nothing applied
        TFixture f(Photo());
        f.Ws.TrgImgTab = Photo();
        const TImgTabBGR finish = f.Ws.TrgImgTab;
        f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(1);
        f.C<QSpinBox>("EdSERadius")->setValue(1);
        for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}) f.ClickCell(r, c);
        QCOMPARE(f.C<QLabel>("StTxtSE")->text(), U(kMsgSeNoOnes));
        QVERIFY(!f.C<QPushButton>("BtnApply")->isEnabled());
        QVERIFY(f.C<TImageControl>("ImgPreview")->Picture().isNull());
        QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
        QVERIFY(f.Settle());
        QVERIFY(f.Ws.TrgImgTab == finish);
        f.ClickCell(0, 0);
        QVERIFY(f.C<QPushButton>("BtnApply")->isEnabled());
        QVERIFY(f.Rep.Entries.empty());
    }
    {  // a picture of one level has no Otsu threshold: the histogram's reason, T kept
        TFixture f(test::GreyTable(20, 10, [](int, int) { return 77; }));
        f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageThreshold);
        const int before = f.C<QSpinBox>("EdThreshold")->value();
        QTest::mouseClick(f.C<QPushButton>("BtnOtsu"), Qt::LeftButton);
        QCOMPARE(f.C<QSpinBox>("EdThreshold")->value(), before);
        QCOMPARE(f.Rep.Entries.size(), size_t(1));
        QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("warning"));
        QVERIFY(!f.Rep.Entries[0].Text.isEmpty());
    }
}

// Ctrl+6 of the Operations menu shows the one window, made at its first showing, which
// reads the main image anew each time; a result is one undo step under its own name.
void TestMorphologyMain::fromTheMainWindow() {
    TRecordingReporter rep;
    TLumivexWindows app(&rep);
    QAction* item = app.FormLumivex->findChild<QAction*>(QStringLiteral("MMMorphology"));
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_6));
    QCOMPARE(item->text(), U("&Морфология и границы"));
    // No main image: a warning, no window.
    item->trigger();
    QCOMPARE(rep.Texts(), QStringList{U(kMsgMorphNoMainImage)});
    QVERIFY(!QApplication::activeModalWidget());
    rep.Clear();

    app.Workspace.SrcImgTab = Photo();
    TFormMorphology* first = nullptr;
    QRect fragment;
    QTimer::singleShot(0, [&] {
        first = qobject_cast<TFormMorphology*>(QApplication::activeModalWidget());
        if (!first) return;
        fragment = first->Fragment();
        QCOMPARE(first->windowTitle(), U("Морфология и границы"));
        QTest::mouseClick(Child<QPushButton>(*first, "BtnApply"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !first->Busy(); }, 60000));
        Child<QPushButton>(*first, "BtnClose")->click();
    });
    item->trigger();
    QVERIFY(first);
    QCOMPARE(fragment, QRect(227 / 2 - kMorphFragmentSide / 2, 149 / 2 - kMorphFragmentSide / 2, kMorphFragmentSide, kMorphFragmentSide));
    QTemporaryDir dir;
    const QString in = SavedBmp(dir, "in.bmp", Photo()), out = dir.filePath(QStringLiteral("out.bmp"));
    Cli({"morph", "erode", "rect", "3", "3", in, out});
    QVERIFY(app.Workspace.TrgImgTab == PictureTable(out));
    QAction* undo = app.FormLumivex->findChild<QAction*>(QStringLiteral("MMUndo"));
    QVERIFY2(undo->isEnabled() && undo->text().contains(U(kUndoMorphology)), qPrintable(undo->text()));

    // A smaller main image the next time: the same window, the new picture.
    app.Workspace.SrcImgTab = test::GreyTable(30, 20, [](int x, int y) { return x * y; });
    TFormMorphology* second = nullptr;
    QTimer::singleShot(0, [&] {
        second = qobject_cast<TFormMorphology*>(QApplication::activeModalWidget());
        if (!second) return;
        fragment = second->Fragment();
        second->reject();
    });
    item->trigger();
    QCOMPARE(second, first);
    QCOMPARE(fragment, QRect(0, 0, 30, 20));
    QVERIFY(rep.Entries.empty());
}

// The pictures of the user's guide (saved with LUMIVEX_SCREENSHOT_DIR set).
void TestMorphologyMain::screenshots() {
    TFixture f(Specks());
    f.Form->resize(1200, 760);
    QTest::qWait(50);  // the layout settles at the new size
    f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(2);
    f.C<QSpinBox>("EdSERadius")->setValue(2);
    f.ClickCell(0, 2);
    f.ClickCell(4, 0);
    f.C<QComboBox>("CBoxMorphOp")->setCurrentIndex(0);
    f.ClickPixel("ImgFragment", {f.Form->Fragment().left() + 40, f.Form->Fragment().top() + 30});
    Shoot(f.Form.get(), "morphology-se-editor.png");
    // An opening with a disk clears the single specks and keeps the shapes.
    f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(0);
    f.C<QSpinBox>("EdSEWidth")->setValue(3);
    f.C<QSpinBox>("EdSEHeight")->setValue(3);
    f.C<QComboBox>("CBoxMorphOp")->setCurrentIndex(2);
    f.ClickPixel("ImgFragment", {f.Form->Fragment().left() + 40, f.Form->Fragment().top() + 30});
    Shoot(f.Form.get(), "morphology-opening.png");
    TFixture g(Photo());
    g.Form->resize(1200, 760);
    QTest::qWait(50);
    g.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageCanny);
    // The four stages side by side, each under the name the stage list gives it.
    QList<QImage> panels;
    QStringList captions;
    auto* stages = g.C<QComboBox>("CBoxCannyStage");
    for (int i = 0; i < stages->count(); ++i) {
        stages->setCurrentIndex(i);
        QVERIFY(g.Settle());
        panels << g.C<TImageControl>("ImgPreview")->grab().toImage();
        captions << stages->currentText();
    }
    Shoot(g.Form.get(), "canny-window.png");
    const QByteArray dir = qgetenv("LUMIVEX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        const QSize cell = panels[0].size();
        constexpr int kCaption = 24, kGap = 8;
        QImage sheet(2 * cell.width() + 3 * kGap, 2 * (cell.height() + kCaption) + 3 * kGap, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (int i = 0; i < panels.size(); ++i) {
            const QPoint at(kGap + (i % 2) * (cell.width() + kGap), kGap + (i / 2) * (cell.height() + kCaption + kGap));
            p.drawText(QRect(at, QSize(cell.width(), kCaption)), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1. %2").arg(i + 1).arg(captions[i]));
            p.drawImage(at + QPoint(0, kCaption), panels[i]);
        }
        p.end();
        QVERIFY(sheet.save(QString::fromLocal8Bit(dir) + QStringLiteral("/canny-stages.png")));
    }
    QVERIFY(f.Rep.Entries.empty());
}

QTEST_MAIN(TestMorphologyMain)
#include "tst_MorphologyMain.moc"
