// The point editor without pictures: conversions, end points, point exchange,
// negation and the three gestures.
#include <gtest/gtest.h>

#include <random>

#include "PointEditorModel.h"
#include "Recorders.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;

namespace {

// Tests TPointEditorModel, which keeps a brightness curve as a TQueue2L of rectangles: one per
// point, with the end points at head and tail. Brightness 0..255 is converted to pixel columns and
// rows of a width × height image, with halves rounded to even. SetPoints and GetPoints exchange
// point arrays, InvertY negates the levels, and MouseDown, MoveTo and MouseUp carry out the
// gestures that ClassifyPress picks. TypePointCoordinate edits one coordinate from typed text.
// Pts, Rects and U build expected values, and LiteralSetPoints serves as the reference that the
// faster insertion must match.
TPointArray Pts(std::initializer_list<TPoint> p) { return TPointArray(p); }

// Copies each element's rectangle from head to tail along the Next links, so two lists can be
// compared by value and in order.
std::vector<TRect> Rects(const TQueue2L& q) {
    std::vector<TRect> out;
    for (const TQueueLE* p = q.Head(); p; p = p->Next) out.push_back(p->Data);
    return out;
}

// Turns the UTF-8 literals into QString, so the non-ASCII report texts compare exactly.
QString U(const char* s) { return QString::fromUtf8(s); }

// SetPoints written plainly, with LERightOf searched from the head for every
// entry: the reference for the indexed insertion.
void LiteralSetPoints(TPointEditorModel& m, const TPointArray& points) {
    // Fewer than two entries leave the model as it was.
    if (points.size() < 2) return;
    // The first entry only chooses the direction: anything but (0, 0) gives a falling function, so
    // {0, 10} yields the ends (0, 255) and (255, 0).
    m.NewFunction(!(points.front().X == 0 && points.front().Y == 0));
    // Only interior entries are inserted; the last entry's value is never read.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const TPoint& p = points[i];
        // Out-of-range entries are skipped silently here, while the real SetPoints also reports
        // them.
        if (p.X < 0 || p.X > 255 || p.Y < 0 || p.Y > 255) continue;
        const int32_t px = m.BrightToX(p.X), py = m.BrightToY(p.Y);
        // LERightOf returns the first element whose Left is strictly greater than px, and 'P'
        // inserts before it, so entries sharing a column keep their input order. A point on the
        // tail's column has nothing to its right and is dropped. Each new marker is 6 × 6 with its
        // top-left corner on the point.
        if (TQueueLE* t = m.LERightOf(px)) m.AddLE('P', t, TRect{px, py, px + 6, py + 6});
    }
}

}  // namespace

// One conversion check: the image size, which conversion to run, the input and the expected
// result.
struct ConversionCase {
    int W, H;
    char Which;  // x: XToBright, X: BrightToX, y: YToBright, Y: BrightToY
    int In, Out;
};

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, RoundHalvesToEven) {
    const ConversionCase& c = GetParam();
    TPointEditorModel m(c.W, c.H);
    const int got = c.Which == 'x' ? m.XToBright(c.In)
                    : c.Which == 'X' ? m.BrightToX(c.In)
                    : c.Which == 'y' ? m.YToBright(c.In)
                                     : m.BrightToY(c.In);
    EXPECT_EQ(got, c.Out);
}

// Worked values: XToBright(257) on width 512 is 257·255/512 ≈ 127.998, which gives 128. On width
// 510, x = 1 gives exactly 0.5, which rounds to 0, and x = 3 gives 1.5, which rounds to 2. Y is
// flipped as 255 minus the rounded value. BrightToY(28) on 512 is 512 − 56.2 ≈ 455.8, which gives
// 456. A zero width or height gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    ::testing::Values(ConversionCase{512, 512, 'x', 257, 128},  // 127.998
                      ConversionCase{512, 512, 'x', 1, 0},      // 0.498
                      ConversionCase{512, 512, 'x', 512, 255}, ConversionCase{512, 512, 'x', 0, 0},
                      ConversionCase{510, 510, 'x', 1, 0},      // 0.5 -> 0
                      ConversionCase{510, 510, 'x', 3, 2},      // 1.5 -> 2
                      ConversionCase{0, 512, 'x', 100, 0},      // no width
                      ConversionCase{512, 512, 'X', 255, 512}, ConversionCase{512, 512, 'X', 128, 257},
                      ConversionCase{512, 512, 'y', 0, 255}, ConversionCase{512, 512, 'y', 512, 0},
                      ConversionCase{510, 510, 'y', 1, 255},    // 255 - round(0.5)
                      ConversionCase{510, 510, 'y', 3, 253},    // 255 - round(1.5)
                      ConversionCase{512, 0, 'y', 5, 0},        // no height
                      ConversionCase{512, 512, 'Y', 0, 512}, ConversionCase{512, 512, 'Y', 255, 0},
                      ConversionCase{512, 512, 'Y', 28, 456}));

// The head's rectangle has no area and sits at the bottom-left corner (0, 512); the tail sits at
// the top-right corner (512, 0). NewFunction(true) swaps the two heights to make the falling pair.
TEST(PointEditorModel, NewEditorHoldsTheRisingTwoPoints) {
    TPointEditorModel m(512, 512);
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {255, 255}}));
    EXPECT_EQ(Rects(m), (std::vector<TRect>{{0, 512, 0, 512}, {512, 0, 512, 0}}));
    m.NewFunction(true);
    EXPECT_EQ(m.GetPoints(), Pts({{0, 255}, {255, 0}}));
    EXPECT_EQ(Rects(m), (std::vector<TRect>{{0, 0, 0, 0}, {512, 512, 512, 512}}));
}

// One "information" entry is reported per skipped entry. The text names X even when only Y was out
// of range.
TEST(PointEditorModel, SetPointsSkipsEntriesOutOfRange) {
    TRecordingReporter rep;
    TPointEditorModel m(512, 512, &rep);
    m.SetPoints(Pts({{0, 0}, {300, 10}, {20, -1}, {255, 255}}));
    ASSERT_EQ(rep.Entries.size(), 2u);
    EXPECT_EQ(rep.Entries[0].Kind, "information");
    EXPECT_EQ(rep.Entries[0].Text, U("Пропуск точки X : 300"));
    EXPECT_EQ(rep.Entries[1].Text, U("Пропуск точки X : 20"));  // its Y was out of range
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {255, 255}}));
}

TEST(PointEditorModel, SetPointsTakesTheEndsFromTheFirstEntry) {
    TPointEditorModel m(512, 512);
    // {0, 10} is not (0, 0), so the ends fall; the interior point (128, 128) is kept.
    m.SetPoints(Pts({{0, 10}, {128, 128}, {255, 255}}));
    EXPECT_EQ(m.GetPoints(), Pts({{0, 255}, {128, 128}, {255, 0}}));
    // Fewer than two entries: nothing.
    m.SetPoints(Pts({{5, 5}}));
    EXPECT_EQ(m.GetPoints(), Pts({{0, 255}, {128, 128}, {255, 0}}));
    // An interior point at X = 255 lands on the tail's column and is dropped.
    m.SetPoints(Pts({{0, 0}, {100, 30}, {255, 40}, {255, 255}}));
    // BrightToX(255) is 512, which is the tail's column.
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {100, 30}, {255, 255}}));
    // Unsorted entries go in by column; entries of one column keep their order.
    m.SetPoints(Pts({{0, 0}, {200, 1}, {50, 2}, {50, 3}, {0, 4}, {255, 255}}));
    // {0, 4} has column 0, which is not strictly right of the head, so it goes just after the
    // head.
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {0, 4}, {50, 2}, {50, 3}, {200, 1}, {255, 255}}));
    EXPECT_EQ(m.Head()->Data, (TRect{0, 512, 0, 512}));
    // BrightToY(4) = 512 − 8.03 ≈ 503.97, which gives 504, so the marker spans rows 504 to 510.
    EXPECT_EQ(m.Head()->Next->Data, (TRect{0, 504, 6, 510}));
}

// For sorted input with interior X below 255, GetPoints returns the input exactly, and loading
// that result again rebuilds identical rectangles.
TEST(PointEditorModel, GetThenSetKeepsEveryInteriorPointBelow255) {
    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TPointArray p{{0, 0}};
        // X is drawn from 0..254, so no interior point lands on the tail's column.
        for (int i = int(rng() % 40); i > 0; --i) p.push_back({int32_t(rng() % 255), int32_t(rng() % 256)});
        std::sort(p.begin() + 1, p.end(), [](TPoint a, TPoint b) { return a.X < b.X; });
        p.push_back({255, 255});
        TPointEditorModel m(512, 512);
        m.SetPoints(p);
        EXPECT_EQ(m.GetPoints(), p);
        TPointEditorModel again(512, 512);
        again.SetPoints(m.GetPoints());
        EXPECT_EQ(Rects(again), Rects(m));
    }
}

// Random entries in -5..264 include out-of-range ones, and about half the rounds start with (0,
// 0). The indexed SetPoints must build exactly the rectangles of the literal version.
TEST(PointEditorModel, IndexedInsertionIsTheLiteralOne) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TPointArray p;
        for (int i = int(rng() % 60) + 2; i > 0; --i)
            p.push_back({int32_t(rng() % 270) - 5, int32_t(rng() % 270) - 5});
        if (rng() % 2) p.front() = {0, 0};
        // On width 100, 256 levels share 101 columns, so many entries collide and the order within
        // a column is tested.
        const int w = round % 3 == 0 ? 100 : 512;
        TPointEditorModel fast(w, 300), literal(w, 300);
        fast.SetPoints(p);
        LiteralSetPoints(literal, p);
        ASSERT_EQ(Rects(fast), Rects(literal));
    }
}

TEST(PointEditorModel, ALongFunctionLoadsQuickly) {
    // 200,000 entries in one column would take minutes with a search from the head.
    TPointArray p{{0, 0}};
    for (int i = 0; i < 200000; ++i) p.push_back({100, i % 256});
    p.push_back({255, 255});
    TPointEditorModel m(512, 512);
    m.SetPoints(p);
    // 200,000 interior points plus the two ends.
    EXPECT_EQ(m.Count(), 200002);
    EXPECT_EQ(m.GetPoints()[1], (TPoint{100, 0}));
    // Index 200000 is the last interior entry (i = 199999), so all the entries in one column kept
    // their order.
    EXPECT_EQ(m.GetPoints()[200000], (TPoint{100, 199999 % 256}));
}

// InvertY maps each Y to 255 − Y (32 → 223, 250 → 5) and swaps the ends. The end markers gain a
// height of 6, which a second inversion keeps while the interior rectangles return exactly.
TEST(PointEditorModel, InvertYTwiceRestores) {
    TPointEditorModel m(512, 512);
    m.SetPoints(Pts({{0, 0}, {64, 32}, {200, 250}, {255, 255}}));
    const auto before = Rects(m);
    m.InvertY();
    EXPECT_EQ(m.GetPoints(), Pts({{0, 255}, {64, 223}, {200, 5}, {255, 0}}));
    EXPECT_EQ(m.Head()->Data, (TRect{0, 0, 0, 6}));  // the end points get a height
    m.InvertY();
    auto after = Rects(m);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after.front(), (TRect{0, 512, 0, 518}));
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {64, 32}, {200, 250}, {255, 255}}));
}

// Only an unmodified left single click, left double click or right double click is recognised. A
// right single click, any modifier, two buttons at once or the middle button gives None.
TEST(ClassifyPress, ButtonsAndKeysAsAWhole) {
    EXPECT_EQ(ClassifyPress(false, Qt::LeftButton, Qt::NoModifier), TPress::Left);
    EXPECT_EQ(ClassifyPress(true, Qt::LeftButton, Qt::NoModifier), TPress::LeftDouble);
    EXPECT_EQ(ClassifyPress(true, Qt::RightButton, Qt::NoModifier), TPress::RightDouble);
    EXPECT_EQ(ClassifyPress(false, Qt::RightButton, Qt::NoModifier), TPress::None);
    EXPECT_EQ(ClassifyPress(false, Qt::LeftButton, Qt::ShiftModifier), TPress::None);
    EXPECT_EQ(ClassifyPress(true, Qt::LeftButton | Qt::RightButton, Qt::NoModifier), TPress::None);
    EXPECT_EQ(ClassifyPress(false, Qt::MiddleButton, Qt::NoModifier), TPress::None);
}

// Each test gets a fresh 512 × 512 model whose reporter records warnings. SetUp loads four points.
class Gestures : public ::testing::Test {
protected:
    TRecordingReporter rep;
    TPointEditorModel m{512, 512, &rep};
    // Interior points at columns 100 and 200 (brightness 50 and 100 in X).
    void SetUp() override { m.SetPoints(Pts({{0, 0}, {50, 60}, {100, 120}, {255, 255}})); }
    // Lists each element's Data.Left. After SetUp this is {0, 100, 201, 512}, since 100·512/255 ≈
    // 200.78 rounds to 201.
    std::vector<int32_t> Columns() const {
        std::vector<int32_t> out;
        for (const TQueueLE* p = m.Head(); p; p = p->Next) out.push_back(p->Data.Left);
        return out;
    }
};

TEST_F(Gestures, LeftDoubleClickAddsBeforeTheFirstPointRightOfIt) {
    ASSERT_EQ(Columns(), (std::vector<int32_t>{0, 100, 201, 512}));
    // ChangeKind is set on MouseDown and returned again by MouseUp. The marker's top-left corner
    // is the press point.
    m.MouseDown(TPress::LeftDouble, 102, 300);  // X 51, right of the point at X 50
    EXPECT_EQ(m.ChangeKind, kChangeAdded);
    EXPECT_EQ(m.MouseUp(102, 300), kChangeAdded);
    EXPECT_EQ(Columns(), (std::vector<int32_t>{0, 100, 102, 201, 512}));
    EXPECT_EQ(m.Head()->Next->Next->Data, (TRect{102, 300, 108, 306}));
    // Column 512 maps to X 255, the tail's; this adds nothing and reports nothing.
    m.MouseDown(TPress::LeftDouble, 512, 10);  // at the tail's column: nothing
    EXPECT_EQ(m.ChangeKind, kChangeNone);
    EXPECT_EQ(m.Count(), 5);
    EXPECT_TRUE(rep.Entries.empty());
}

TEST_F(Gestures, LeftDoubleClickNeverGivesTwoPointsOneX) {
    // Columns that round to the X of a neighbour (50 at column 100, 100 at column 201,
    // 255 at the tail), and their nearest columns that do not.
    const struct {
        int32_t column;
        bool added;
    } cases[] = {{99, true},   {100, false}, {101, false}, {102, true}, {199, true}, {200, false}, {201, false},
                 {202, true},  {510, true},  {511, false},  {0, false},   {1, false},  {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column);
        // Calling SetUp reloads the four points, and the reporter is cleared, so each case starts
        // from the same list.
        SetUp();
        rep.Entries.clear();
        m.MouseDown(TPress::LeftDouble, c.column, 300);
        EXPECT_EQ(m.MouseUp(c.column, 300), c.added ? kChangeAdded : kChangeNone);
        const TPointArray points = m.GetPoints();
        EXPECT_EQ(points.size(), c.added ? 5u : 4u);
        // The X values must rise strictly, whether or not a point was added.
        for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].X, points[i].X) << i;
        if (c.added) {
            EXPECT_TRUE(rep.Entries.empty());
        } else {
            // Each refusal gives exactly one warning with a fixed text.
            ASSERT_EQ(rep.Entries.size(), 1u);
            EXPECT_EQ(rep.Entries[0].Kind, QStringLiteral("warning"));
            EXPECT_EQ(rep.Entries[0].Text, QString::fromUtf8(" Точка должна лежать правее предыдущей и левее следующей."));
        }
    }
}

// A right double click removes the element whose rectangle holds the point. ChangeKind is
// kChangeDeleted even when nothing is hit.
TEST_F(Gestures, RightDoubleClickDeletesTheHitPoint) {
    const TRect second = m.Head()->Next->Next->Data;
    m.MouseDown(TPress::RightDouble, second.Right, second.Bottom);  // edges are inside
    EXPECT_EQ(m.ChangeKind, kChangeDeleted);
    EXPECT_EQ(Columns(), (std::vector<int32_t>{0, 100, 512}));
    m.MouseDown(TPress::RightDouble, 300, 300);  // nothing there: still kind 2
    EXPECT_EQ(m.ChangeKind, kChangeDeleted);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_TRUE(rep.Entries.empty());
}

// The falling head has no area and sits exactly at (0, 0), so the press hits it, yet it stays.
// After two inversions the point (0, 4) lies inside the 6-high head, and it still stays.
TEST_F(Gestures, RightDoubleClickSkipsTheEndPoints) {
    // A falling function's head sits inside the image at (0, 0); after InvertY the
    // end points are 6 high. The delete gesture leaves them, as the drag does.
    m.NewFunction(true);
    m.MouseDown(TPress::RightDouble, 0, 0);
    EXPECT_EQ(m.ChangeKind, kChangeDeleted);
    EXPECT_EQ(m.GetPoints(), Pts({{0, 255}, {255, 0}}));
    m.InvertY();
    m.InvertY();  // falling again, end points now 6 high
    m.MouseDown(TPress::RightDouble, 0, 4);
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetPoints(), Pts({{0, 255}, {255, 0}}));
}

// Pressing inside an interior marker starts a drag. SelX is its column, and PrevX and NextX are
// the columns of its neighbours. CanMoveTo needs a column strictly between PrevX and NextX and a
// row in 0..511. The release at the refused column 230 leaves the point at the last accepted
// MoveTo, which is (200, 40).
TEST_F(Gestures, DragStopsBeforeTheNeighbour) {
    const TRect first = m.Head()->Next->Data;  // (100, y)
    m.MouseDown(TPress::Left, first.Left + 3, first.Top + 3);
    EXPECT_TRUE(m.Dragging);
    EXPECT_EQ(m.ChangeKind, kChangeMoved);
    EXPECT_EQ(m.SelX, 100);
    EXPECT_EQ(m.PrevX, 0);
    EXPECT_EQ(m.NextX, 201);
    EXPECT_TRUE(m.CanMoveTo(150, 40));
    m.MoveTo(150, 40);
    EXPECT_TRUE(m.CanMoveTo(200, 40));
    m.MoveTo(200, 40);
    EXPECT_FALSE(m.CanMoveTo(201, 40));  // onto the neighbour's column
    EXPECT_FALSE(m.CanMoveTo(230, 40));
    EXPECT_FALSE(m.CanMoveTo(180, 512));  // below the image
    EXPECT_FALSE(m.CanMoveTo(180, -1));
    EXPECT_EQ(m.MouseUp(230, 40), kChangeMoved);
    EXPECT_FALSE(m.Dragging);
    EXPECT_EQ(m.Head()->Next->Data, (TRect{200, 40, 206, 46}));
}

// A release outside the image puts the marker's corner on the image's edge. Left and below give
// Left 0 and Top 510; right and above give Left 510 and Top 0.
TEST_F(Gestures, ReleaseOutsideSnapsToTheEdge) {
    TQueueLE* first = m.Head()->Next;
    m.MouseDown(TPress::Left, first->Data.Left, first->Data.Top);
    m.MoveTo(50, 60);
    m.MouseUp(-20, 700);  // left of and below the image
    EXPECT_EQ(first->Data, (TRect{0, 510, 6, 516}));
    TQueueLE* second = first->Next;
    m.MouseDown(TPress::Left, second->Data.Left, second->Data.Top);
    m.MouseUp(900, -3);  // right of and above
    EXPECT_EQ(second->Data, (TRect{510, 0, 516, 6}));
}

// A press and release without motion still reports a move, and the rectangle stays unchanged.
TEST_F(Gestures, APlainClickOnAPointIsAMove) {
    TQueueLE* first = m.Head()->Next;
    const TRect before = first->Data;
    m.MouseDown(TPress::Left, before.Left, before.Top);
    EXPECT_EQ(m.MouseUp(before.Left, before.Top), kChangeMoved);
    EXPECT_EQ(first->Data, before);
}

// A press on an end point selects nothing. A later release returns None and moves nothing. An
// empty spot or TPress::None also gives None.
TEST_F(Gestures, APressOnAnEndPointStartsNoDrag) {
    m.MouseDown(TPress::Left, 512, 0);  // the tail
    EXPECT_FALSE(m.Dragging);
    EXPECT_EQ(m.ChangeKind, kChangeNone);
    EXPECT_EQ(m.Selected, nullptr);
    const auto before = Columns();
    EXPECT_EQ(m.MouseUp(-5, -5), kChangeNone);
    EXPECT_EQ(Columns(), before);
    m.MouseDown(TPress::Left, 300, 300);  // nothing there
    EXPECT_EQ(m.ChangeKind, kChangeNone);
    m.MouseDown(TPress::None, 100, 100);
    EXPECT_EQ(m.ChangeKind, kChangeNone);
}

// Typed coordinates on the function (0, 0), (64, 100), (128, 50), (128, 200), (255, 255):
// two points share column 257.
TEST(TypePointCoordinate, AcceptsLevelsAndRefusesWhatADragCannotDo) {
    // A refusal's text is a fixed lead-in, the typed text, a line break, the reason, a line break
    // and kMsgValueRestored.
    const QString restored = U("\r\n") + U(kMsgValueRestored);
    const auto warning = [&](const char* text, const char* reason) {
        return U(" Введенный Вами текст : ") + U(text) + U("\r\n") + U(reason) + restored;
    };
    // index picks the point in the list, and column 0 edits X while column 1 edits Y. Only whole
    // levels 0..255 are accepted, with surrounding spaces allowed. The end points' X cannot
    // change. An interior X must stay strictly between its neighbours' columns, where two points
    // sharing a column count as neighbours; typing the point's current X again is accepted.
    const struct {
        int index, column;
        const char* text;
        TPointArray after;    // empty: refused, the list unchanged
        const char* reason;   // the refusal's reason
    } cases[] = {
        {1, 1, "180", Pts({{0, 0}, {64, 180}, {128, 50}, {128, 200}, {255, 255}}), nullptr},
        {1, 0, " 90 ", Pts({{0, 0}, {90, 100}, {128, 50}, {128, 200}, {255, 255}}), nullptr},
        {1, 0, "64", Pts({{0, 0}, {64, 100}, {128, 50}, {128, 200}, {255, 255}}), nullptr},
        {2, 1, "0", Pts({{0, 0}, {64, 100}, {128, 0}, {128, 200}, {255, 255}}), nullptr},  // on a shared column
        {0, 1, "30", Pts({{0, 30}, {64, 100}, {128, 50}, {128, 200}, {255, 255}}), nullptr},
        {4, 1, "0", Pts({{0, 0}, {64, 100}, {128, 50}, {128, 200}, {255, 0}}), nullptr},
        {1, 1, "abc", {}, kMsgNotLevel},
        {1, 1, "", {}, kMsgNotLevel},
        {1, 1, "256", {}, kMsgNotLevel},
        {1, 0, "-1", {}, kMsgNotLevel},
        {0, 0, "5", {}, kMsgEndPointX},
        {4, 0, "254", {}, kMsgEndPointX},
        {1, 0, "0", {}, kMsgPointColumn},    // the head's column
        {1, 0, "128", {}, kMsgPointColumn},  // the next point's column
        {1, 0, "200", {}, kMsgPointColumn},  // past it
        {2, 0, "130", {}, kMsgPointColumn},  // right, past the point sharing its column
        {3, 0, "255", {}, kMsgPointColumn},  // the tail's column
    };
    // BrightToX(128) is 257, so points 2 and 3 share that column.
    const TPointArray start{{0, 0}, {64, 100}, {128, 50}, {128, 200}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at point " + std::to_string(c.index) + ", column " +
                     std::to_string(c.column));
        TRecordingReporter rep;
        TPointEditorModel m(512, 512, &rep);
        m.SetPoints(start);
        ASSERT_EQ(m.GetPoints(), start);
        const std::vector<TRect> before = Rects(m);
        // On refusal the rectangles must be unchanged and exactly one warning reported; on success
        // nothing is reported.
        const bool done = TypePointCoordinate(m, c.index, c.column, U(c.text), &rep);
        if (c.reason) {
            EXPECT_FALSE(done);
            EXPECT_EQ(Rects(m), before);
            EXPECT_EQ(rep.Texts(), QStringList{warning(c.text, c.reason)});
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(m.GetPoints(), c.after);
            EXPECT_TRUE(rep.Entries.empty());
        }
    }
}

// A typed value moves the marker but keeps its size: 6 × 6 for interior points, no area for rising
// end points, and height 6 for end points after InvertY.
TEST(TypePointCoordinate, KeepsTheShapeOfTheRectangles) {
    TPointEditorModel m(512, 512);
    m.SetPoints(Pts({{0, 0}, {100, 100}, {255, 255}}));
    ASSERT_TRUE(TypePointCoordinate(m, 1, 0, U("128"), nullptr));
    const int32_t top = m.BrightToY(100);  // the typed X moves the point sideways only
    // BrightToX(128) = 257.
    EXPECT_EQ(m.Head()->Next->Data, (TRect{257, top, 263, top + 6}));
    ASSERT_TRUE(TypePointCoordinate(m, 0, 1, U("255"), nullptr));
    EXPECT_EQ(m.Head()->Data, (TRect{0, 0, 0, 0}));  // an end point keeps no area
    m.InvertY();
    ASSERT_TRUE(TypePointCoordinate(m, 2, 1, U("128"), nullptr));
    // BrightToY(128) = 512 − 256.99 ≈ 255.01, which gives 255, and the height of 6 is kept.
    EXPECT_EQ(m.Tail()->Data, (TRect{512, 255, 512, 261}));  // or its marker's height
}

// DraggedPoints shows the list with the dragged point at the pointer, while GetPoints shows the
// committed list until MouseUp. MoveTo(100, 50) gives X = round(49.8) = 50 and Y = 255 −
// round(24.9) = 230.
TEST(PointEditorModel, DraggedPointsFollowThePointer) {
    TPointEditorModel m(512, 512);
    m.SetPoints(Pts({{0, 0}, {128, 128}, {255, 255}}));
    const TQueueLE* p = m.Head()->Next;
    m.MouseDown(TPress::Left, p->Data.Left + 1, p->Data.Top + 1);
    ASSERT_TRUE(m.Dragging);
    m.MoveTo(100, 50);
    EXPECT_EQ(m.DraggedPoints(), Pts({{0, 0}, {50, 230}, {255, 255}}));
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {128, 128}, {255, 255}}));  // until the release
    m.MouseUp(100, 50);
    EXPECT_EQ(m.GetPoints(), m.DraggedPoints());
    EXPECT_EQ(m.GetPoints(), Pts({{0, 0}, {50, 230}, {255, 255}}));
}
