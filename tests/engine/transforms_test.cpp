// Mirror, quarter turns, background fill and the turn by any angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "EngineImgService02.h"
#include "Recorders.h"
#include "Threads.h"

using namespace lumivex;
using lumivex::test::TRecordingProgress;
using lumivex::test::TRecordingReporter;

namespace {

struct Px {
    uint8_t B, G, R;
    friend bool operator==(const Px&, const Px&) = default;
};

std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << '(' << int(p.B) << ',' << int(p.G) << ',' << int(p.R) << ')';
}

// Every pixel different, so that any pixel's origin can be told from its bytes.
Px Unique(int row, int col, int w) {
    const int p = row * w + col;
    return {uint8_t(p & 0xFF), uint8_t(p >> 8), uint8_t(0x5A ^ (p & 0xFF))};
}

TImgTabBGR Table(int w, int h) {
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const Px p = Unique(r, c, w);
            t[size_t(r)][size_t(3 * c)] = p.B;
            t[size_t(r)][size_t(3 * c + 1)] = p.G;
            t[size_t(r)][size_t(3 * c + 2)] = p.R;
        }
    return t;
}

Px At(const TImgTabBGR& t, int row, int col) {
    const auto& r = t.at(size_t(row));
    return {r.at(size_t(3 * col)), r.at(size_t(3 * col + 1)), r.at(size_t(3 * col + 2))};
}

QString Msg(const char* text) { return QString::fromUtf8(text); }

// Positions reported through SetPosition, in order.
std::vector<int> Positions(const TRecordingProgress& bar) {
    std::vector<int> out;
    for (auto [kind, v] : bar.Calls)
        if (kind == 'p') out.push_back(v);
    return out;
}

}  // namespace

// ---- MirrorToTrgArr ----

TEST(MirrorToTrgArr, SmallLayouts) {
    const TImgTabBGR p0p1 = {{1, 2, 3, 4, 5, 6}};  // 2x1: P0 left, P1 right
    const TImgTabBGR column = {{1, 2, 3}, {4, 5, 6}};  // 1x2
    struct Case {
        const char* name;
        TImgTabBGR src;
        char mode;
        TImgTabBGR expected;
    } cases[] = {
        {"2x1 H swaps the pixels, keeping B,G,R", p0p1, 'H', {{4, 5, 6, 1, 2, 3}}},
        {"2x1 V is unchanged", p0p1, 'V', p0p1},
        {"1x2 V swaps the rows", column, 'V', {{4, 5, 6}, {1, 2, 3}}},
        {"1x2 H is unchanged", column, 'H', column},
        {"3x2 H", {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}}, 'H',
         {{7, 8, 9, 4, 5, 6, 1, 2, 3}, {16, 17, 18, 13, 14, 15, 10, 11, 12}}},
        {"3x2 V", {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}}, 'V',
         {{10, 11, 12, 13, 14, 15, 16, 17, 18}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImgTabBGR dst = {{99}};
        TRecordingReporter rep;
        MirrorToTrgArr(c.src, c.mode, dst, nullptr, &rep);
        EXPECT_EQ(dst, c.expected);
        EXPECT_TRUE(rep.Entries.empty());
    }
}

TEST(MirrorToTrgArr, WholeImageBothWaysAndProgress) {
    const int w = 7, h = 5;
    const TImgTabBGR src = Table(w, h);
    for (char mode : {'H', 'V'}) {
        SCOPED_TRACE(mode);
        TImgTabBGR dst;
        TRecordingProgress bar;
        MirrorToTrgArr(src, mode, dst, &bar, nullptr);
        ASSERT_EQ(dst.size(), size_t(h));
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                ASSERT_EQ(At(dst, r, c), mode == 'H' ? At(src, r, w - 1 - c) : At(src, h - 1 - r, c));
        // Twice is the identity.
        TImgTabBGR back;
        MirrorToTrgArr(dst, mode, back, nullptr, nullptr);
        EXPECT_EQ(back, src);

        EXPECT_EQ(bar.Min, 0);
        EXPECT_EQ(bar.Max, h);
        EXPECT_EQ(Positions(bar), (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    }
}

// Rows are reversed eight pixels at a time with the rest one by one: every width
// from one pixel up past three groups, into a target that held another picture.
TEST(MirrorToTrgArr, LeftToRightAtEveryWidth) {
    for (int w = 1; w <= 41; ++w) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        const int h = 3;
        const TImgTabBGR src = Table(w, h);
        TImgTabBGR dst = Table(45 - w, h + 1);
        MirrorToTrgArr(src, 'H', dst, nullptr, nullptr);
        ASSERT_EQ(dst.size(), size_t(h));
        for (int r = 0; r < h; ++r) {
            ASSERT_EQ(dst[size_t(r)].size(), size_t(3 * w));
            for (int c = 0; c < w; ++c) ASSERT_EQ(At(dst, r, c), At(src, r, w - 1 - c)) << "row " << r << " col " << c;
        }
    }
}

TEST(MirrorToTrgArr, IgnoredArgumentsLeaveTheTargetAlone) {
    const TImgTabBGR before = {{9, 9, 9}};
    struct Case {
        const char* name;
        TImgTabBGR src;
        char mode;
    } cases[] = {
        {"empty source", {}, 'H'},
        {"empty first row", {{}, {1, 2, 3}}, 'V'},
        {"unknown mode", Table(2, 2), 'h'},
        {"unknown mode X", Table(2, 2), 'X'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImgTabBGR dst = before;
        TRecordingReporter rep;
        TRecordingProgress bar;
        MirrorToTrgArr(c.src, c.mode, dst, &bar, &rep);
        EXPECT_EQ(dst, before);
        EXPECT_TRUE(rep.Entries.empty());
        EXPECT_TRUE(bar.Calls.empty());
    }
}

TEST(MirrorToTrgArr, BrokenRowsFailWithTheMessage) {
    struct Case {
        const char* name;
        TImgTabBGR src;
        char mode;
    } cases[] = {
        {"row of 2 bytes", {{1, 2, 3}, {4, 5}}, 'H'},
        {"row of 2 bytes, V", {{1, 2, 3}, {4, 5}}, 'V'},
        // Row 0 goes to the place of row 1, which is sized for one pixel only.
        {"V into a shorter row", {{1, 2, 3, 4, 5, 6}, {7, 8, 9}}, 'V'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TImgTabBGR src = c.src;
        TImgTabBGR dst = {{9, 9, 9}};
        TRecordingReporter rep;
        TRecordingProgress bar;
        MirrorToTrgArr(c.src, c.mode, dst, &bar, &rep);
        EXPECT_TRUE(dst.empty());
        EXPECT_EQ(rep.Texts(), QStringList{Msg("MirrorToTrgArr : Не могу перевернуть изображение.")});
        EXPECT_EQ(c.src, src);
        EXPECT_EQ(bar.Position, 0);
    }
}

// Mirrored where it stands, a table ends as a fresh target would: plain pictures
// across the eight-pixel groups, irregular and broken ones; the bar still runs from
// nought to the row count and back.
TEST(MirrorToTrgArr, InPlaceEqualsAFreshTarget) {
    std::vector<std::pair<std::string, TImgTabBGR>> tables;
    for (int w : {1, 2, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 41, 48, 49})
        for (int h : {1, 2, 5}) tables.emplace_back(std::to_string(w) + "x" + std::to_string(h), Table(w, h));
    tables.emplace_back("irregular", TImgTabBGR{{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10}});
    tables.emplace_back("broken row", TImgTabBGR{{1, 2, 3}, {4, 5}});
    tables.emplace_back("13x530", Table(13, 530));
    tables.emplace_back("4001x3", Table(4001, 3));
    const int threadsBefore = ThreadCount();
    const size_t sliceBefore = SliceBytes();
    SetSliceBytes(1);  // even tiny tables split between the threads
    for (int threads : {1, 2, 3, 8}) {
        for (const auto& [name, table] : tables) {
            for (char mode : {'H', 'V'}) {
                SCOPED_TRACE(name + " " + mode + " threads " + std::to_string(threads));
                SetThreadCount(1);
                TImgTabBGR fresh;
                TRecordingReporter freshRep;
                MirrorToTrgArr(table, mode, fresh, nullptr, &freshRep);
                SetThreadCount(threads);
                TImgTabBGR tab = table;
                TRecordingProgress bar;
                TRecordingReporter rep;
                MirrorToTrgArr(tab, mode, tab, &bar, &rep);
                EXPECT_EQ(tab, fresh);
                EXPECT_EQ(rep.Texts(), freshRep.Texts());
                const std::vector<int> pos = Positions(bar);
                ASSERT_GE(pos.size(), 2u);
                EXPECT_EQ(pos.front(), 0);
                EXPECT_EQ(pos.back(), 0);
                if (fresh.empty()) continue;
                EXPECT_EQ(bar.Max, int(table.size()));
                EXPECT_EQ(*std::max_element(pos.begin(), pos.end()), int(table.size()));
            }
        }
    }
    SetThreadCount(threadsBefore);
    SetSliceBytes(sliceBefore);
}

TEST(MirrorToTrgArr, IrregularRowsKeepTheirLengths) {
    // Rows of different lengths mirror within themselves; 'H' leaves the byte
    // that is not part of a whole pixel at the front.
    const TImgTabBGR src = {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10}};
    TImgTabBGR dst;
    TRecordingReporter rep;
    MirrorToTrgArr(src, 'H', dst, nullptr, &rep);
    EXPECT_EQ(dst, (TImgTabBGR{{0, 4, 5, 6, 1, 2, 3}, {8, 9, 10}}));
    EXPECT_TRUE(rep.Entries.empty());
}

// ---- Prepare90TrgArr / Rotate90PlusMinus ----

TEST(Rotate90PlusMinus, ThreeByTwoByteLayout) {
    // 3 wide, 2 high: pixels A B C / D E F.
    const TImgTabBGR src = {{1, 1, 1, 2, 2, 2, 3, 3, 3}, {4, 4, 4, 5, 5, 5, 6, 6, 6}};
    TImgTabBGR plus, minus;
    TRecordingReporter rep;
    Rotate90PlusMinus(src, '+', plus, nullptr, &rep);
    Rotate90PlusMinus(src, '-', minus, nullptr, &rep);
    // '+': row 0 is source column 2 (top pixel first), row 2 is column 0.
    EXPECT_EQ(plus, (TImgTabBGR{{3, 3, 3, 6, 6, 6}, {2, 2, 2, 5, 5, 5}, {1, 1, 1, 4, 4, 4}}));
    // '-': row 0 is source column 0, bottom pixel first.
    EXPECT_EQ(minus, (TImgTabBGR{{4, 4, 4, 1, 1, 1}, {5, 5, 5, 2, 2, 2}, {6, 6, 6, 3, 3, 3}}));
    EXPECT_TRUE(rep.Entries.empty());
}

TEST(Rotate90PlusMinus, DirectionsAndInverses) {
    const int w = 6, h = 4;
    const TImgTabBGR src = Table(w, h);
    TImgTabBGR plus, minus;
    Rotate90PlusMinus(src, '+', plus, nullptr, nullptr);
    Rotate90PlusMinus(src, '-', minus, nullptr, nullptr);
    ASSERT_EQ(plus.size(), size_t(w));
    ASSERT_EQ(plus[0].size(), size_t(3 * h));
    // Counter-clockwise: the top-right pixel becomes the top-left one.
    EXPECT_EQ(At(plus, 0, 0), At(src, 0, w - 1));
    EXPECT_EQ(At(plus, w - 1, h - 1), At(src, h - 1, 0));
    // Clockwise: the top-left pixel becomes the top-right one.
    EXPECT_EQ(At(minus, 0, h - 1), At(src, 0, 0));
    EXPECT_EQ(At(minus, w - 1, 0), At(src, h - 1, w - 1));

    TImgTabBGR back;
    Rotate90PlusMinus(plus, '-', back, nullptr, nullptr);
    EXPECT_EQ(back, src);
    TImgTabBGR t = src, next;
    for (int k = 0; k < 4; ++k) {
        Rotate90PlusMinus(t, '+', next, nullptr, nullptr);
        t = next;
    }
    EXPECT_EQ(t, src);
}

// Pixels move in 4 x 4 blocks inside tiles of 512 rows by 16 columns, the rest one by
// one: sizes on both sides of each, every pixel, into a target that held another picture.
TEST(Rotate90PlusMinus, EveryPixelAcrossBlocksAndTiles) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 5}, {4, 4}, {5, 9}, {17, 7}, {16, 512}, {13, 530}, {33, 6}}) {
        const TImgTabBGR src = Table(w, h);
        for (char dir : {'+', '-'}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " " << dir);
            TImgTabBGR dst = Table(h + 2, w + 3);
            Rotate90PlusMinus(src, dir, dst, nullptr, nullptr);
            ASSERT_EQ(dst.size(), size_t(w));
            for (int c = 0; c < w; ++c) ASSERT_EQ(dst[size_t(c)].size(), size_t(3 * h));
            for (int i = 0; i < h; ++i)
                for (int c = 0; c < w; ++c) {
                    const Px got = dir == '+' ? At(dst, w - 1 - c, i) : At(dst, c, h - 1 - i);
                    ASSERT_EQ(got, At(src, i, c)) << "source row " << i << " col " << c;
                }
        }
    }
}

TEST(Rotate90PlusMinus, ProgressEndsAtItsMaximum) {
    TRecordingProgress bar;
    TImgTabBGR dst;
    Rotate90PlusMinus(Table(2, 3), '-', dst, &bar, nullptr);
    EXPECT_EQ(bar.Min, 0);
    EXPECT_EQ(bar.Max, 3);
    EXPECT_EQ(Positions(bar), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Rotate90PlusMinus, IgnoredArgumentsLeaveTheTargetAlone) {
    const TImgTabBGR before = {{9, 9, 9}};
    for (auto [src, dir] : {std::pair{TImgTabBGR{}, '+'}, {TImgTabBGR{{}, {1, 2, 3}}, '-'},
                            {Table(2, 2), 'x'}, {Table(2, 2), 'H'}}) {
        SCOPED_TRACE(testing::Message() << "rows " << src.size() << " dir " << dir);
        TImgTabBGR dst = before;
        TRecordingReporter rep;
        TRecordingProgress bar;
        Rotate90PlusMinus(src, dir, dst, &bar, &rep);
        EXPECT_EQ(dst, before);
        EXPECT_TRUE(rep.Entries.empty());
        EXPECT_TRUE(bar.Calls.empty());
    }
}

TEST(Rotate90PlusMinus, FailuresEmptyTheTarget) {
    const QString rotMsg = Msg("Rotate90PlusMinus : Не могу перевернуть изображение.");
    const QString prepMsg = Msg("Prepare90TrgArr : Не могу получить память для массива.");
    // The turned table would have rows longer than a table may hold.
    TImgTabBGR tall(kMaxRowPixels + 1, std::vector<uint8_t>{1, 2, 3});
    struct Case {
        const char* name;
        const TImgTabBGR* src;
        TImgTabBGR own;
        QString message;
    } cases[] = {
        {"row longer than row 0", nullptr, {{1, 2, 3}, {4, 5, 6, 7, 8, 9}}, rotMsg},
        {"row of 2 bytes", nullptr, {{1, 2, 3}, {4, 5}}, rotMsg},
        {"first row shorter than a pixel", nullptr, {{1, 2}, {4, 5, 6}}, rotMsg},
        {"too many rows to turn", &tall, {}, prepMsg},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (char dir : {'+', '-'}) {
            SCOPED_TRACE(dir);
            TImgTabBGR dst = {{9, 9, 9}};
            TRecordingReporter rep;
            Rotate90PlusMinus(c.src ? *c.src : c.own, dir, dst, nullptr, &rep);
            EXPECT_TRUE(dst.empty());
            EXPECT_EQ(rep.Texts(), QStringList{c.message});
        }
    }
    // Just within the limit it turns.
    TImgTabBGR limit(kMaxRowPixels, std::vector<uint8_t>{1, 2, 3}), dst;
    TRecordingReporter rep;
    Rotate90PlusMinus(limit, '+', dst, nullptr, &rep);
    EXPECT_TRUE(rep.Entries.empty());
    ASSERT_EQ(dst.size(), 1u);
    EXPECT_EQ(dst[0].size(), size_t(3 * kMaxRowPixels));
}

TEST(Prepare90TrgArr, SizesForTheTurn) {
    TImgTabBGR dst = {{1}};
    // Width from row 0 (7 bytes: 2 pixels), height 3.
    EXPECT_TRUE(Prepare90TrgArr({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3}, {1, 2, 3}}, dst, nullptr));
    EXPECT_EQ(dst, TImgTabBGR(2, std::vector<uint8_t>(9, 0)));
}

// ---- ColorToPixelBGR / SetAndCrearTabBGR ----

TEST(ColorToPixelBGR, PlainAndSpecialValues) {
    uint8_t b[3];
    ColorToPixelBGR(0x1E140A, b);  // red 10, green 20, blue 30
    EXPECT_EQ((std::vector<int>{b[0], b[1], b[2]}), (std::vector<int>{30, 20, 10}));
    // Special values are resolved by the window before they reach a routine; one
    // that arrives unresolved is mid grey.
    for (TColorValue special : {kColorGrayText, TColorValue(0x1FFFFFFF), TColorValue(0x20000000)}) {
        ColorToPixelBGR(special, b);
        EXPECT_EQ((std::vector<int>{b[0], b[1], b[2]}), (std::vector<int>{127, 127, 127})) << std::hex << special;
    }
}

TEST(SetAndCrearTabBGR, TakesTheShapeOfTheSource) {
    const TImgTabBGR src = {{0, 0, 0, 0, 0, 0}, {}, {7, 7, 7, 7, 7, 7, 7, 7, 7}};
    TImgTabBGR dst = {{5}, {5}, {5}, {5}};
    TRecordingProgress bar;
    EXPECT_TRUE(SetAndCrearTabBGR(src, ColorValueFromRgb(10, 20, 30), dst, &bar, nullptr));
    EXPECT_EQ(dst, (TImgTabBGR{{30, 20, 10, 30, 20, 10}, {}, {30, 20, 10, 30, 20, 10, 30, 20, 10}}));
    // The bar is left at the end.
    EXPECT_EQ(bar.Max, 3);
    EXPECT_EQ(Positions(bar), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SetAndCrearTabBGR, RowNotOfWholePixelsFails) {
    TImgTabBGR dst = {{5}};
    TRecordingReporter rep;
    EXPECT_FALSE(SetAndCrearTabBGR({{1, 2, 3}, {1, 2, 3, 4}}, 0, dst, nullptr, &rep));
    EXPECT_TRUE(dst.empty());
    EXPECT_EQ(rep.Texts(), QStringList{Msg("SetAndCrearTabBGR : Не могу подготовить массив.")});
}

// ---- RotateForTabBGR ----

namespace {

// The same turn in screen terms: target (u, v) fetches the source column
// RCol + du*cos a - dv*sin a and row RRow + du*sin a + dv*cos a.
struct ScreenTurn {
    long double col, row;
};
ScreenTurn SourceOf(int u, int v, int rRow, int rCol, long double angleDeg) {
    const long double a = angleDeg * 3.14159265358979323846264338327950288L / 180.0L;
    const long double du = u - rCol, dv = v - rRow;
    return {rCol + du * std::cos(a) - dv * std::sin(a), rRow + du * std::sin(a) + dv * std::cos(a)};
}

bool NearHalf(long double v) {
    const long double f = v - std::floor(v);
    return std::fabs(f - 0.5L) < 1e-9L;
}

}  // namespace

TEST(RotateForTabBGR, FewerThanThreeRowsIsIgnored) {
    const TImgTabBGR before = {{9, 9, 9}};
    for (int h : {0, 1, 2}) {
        SCOPED_TRACE(h);
        TImgTabBGR dst = before;
        TRecordingReporter rep;
        TRecordingProgress bar;
        RotateForTabBGR(Table(4, h), 0, 0, 30, 0, dst, &bar, &rep);
        EXPECT_EQ(dst, before);
        EXPECT_TRUE(rep.Entries.empty());
        EXPECT_TRUE(bar.Calls.empty());
    }
}

TEST(RotateForTabBGR, QuarterTurnAboutTheMiddleEqualsTheQuarterTurns) {
    const TImgTabBGR src = Table(11, 11);
    TImgTabBGR turned, quarter;
    RotateForTabBGR(src, 5, 5, 90, 0, turned, nullptr, nullptr);
    // One column right of the centre goes to one row above it; one row below
    // the centre goes to one column right of it.
    EXPECT_EQ(At(turned, 4, 5), At(src, 5, 6));
    EXPECT_EQ(At(turned, 5, 6), At(src, 6, 5));
    Rotate90PlusMinus(src, '+', quarter, nullptr, nullptr);
    EXPECT_EQ(turned, quarter);
    RotateForTabBGR(src, 5, 5, -90, 0, turned, nullptr, nullptr);
    Rotate90PlusMinus(src, '-', quarter, nullptr, nullptr);
    EXPECT_EQ(turned, quarter);
}

TEST(RotateForTabBGR, CentrePixelStaysPut) {
    const TImgTabBGR src = Table(9, 7);
    for (long double angle : {-89.9L, -45.0L, -0.1L, 0.1L, 13.7L, 89.9L, 180.0L, 1000.0L}) {
        for (auto [row, col] : {std::pair{3, 4}, {0, 0}, {6, 8}, {2, 7}}) {
            TImgTabBGR dst;
            RotateForTabBGR(src, row, col, angle, 0, dst, nullptr, nullptr);
            EXPECT_EQ(At(dst, row, col), At(src, row, col)) << double(angle) << " " << row << "," << col;
        }
    }
}

TEST(RotateForTabBGR, AgreesWithTheScreenFormulaOverManyAnglesAndCentres) {
    const int w = 13, h = 9;
    const TImgTabBGR src = Table(w, h);
    const Px back{10, 20, 30};  // 0x0A141E: red 30, green 20, blue 10
    long checked = 0, ties = 0;
    std::vector<long double> angles;
    for (long double a = -89.9L; a <= 89.9L; a += 7.3L) angles.push_back(a);
    for (long double a : {-180.0L, -90.0L, 0.0L, 1e-3L, 45.0L, 90.0L, 135.0L, 270.0L}) angles.push_back(a);
    for (long double angle : angles) {
        for (auto [rRow, rCol] : {std::pair{4, 6}, {0, 0}, {8, 12}, {3, 10}, {-5, 20}, {12, -3}}) {
            TImgTabBGR dst;
            TRecordingReporter rep;
            RotateForTabBGR(src, rRow, rCol, angle, 0x0A141E, dst, nullptr, &rep);
            ASSERT_TRUE(rep.Entries.empty());
            ASSERT_EQ(dst.size(), size_t(h));
            for (int v = 0; v < h; ++v)
                for (int u = 0; u < w; ++u) {
                    const ScreenTurn s = SourceOf(u, v, rRow, rCol, angle);
                    if (NearHalf(s.col) || NearHalf(s.row)) {
                        ++ties;  // the two formulations may round a tie apart
                        continue;
                    }
                    const long double sr = std::nearbyint(s.row), sc = std::nearbyint(s.col);
                    const bool inside = sr >= 0 && sr < h && sc >= 0 && sc < w;
                    const Px expected = inside ? At(src, int(sr), int(sc)) : back;
                    ASSERT_EQ(At(dst, v, u), expected)
                        << "angle " << double(angle) << " centre " << rRow << "," << rCol << " at " << v << "," << u;
                    ++checked;
                }
        }
    }
    EXPECT_LT(ties * 50, checked);  // the comparison covers nearly every pixel
}

TEST(RotateForTabBGR, HalvesRoundToTheEvenNeighbour) {
    // At these angles the sine or cosine of the pixel's turned polar angle comes
    // out as exactly 0.5 in extended precision, so the source lands on a half.
    // Rounding halves away from zero, or working in double (which misses the
    // exact half), picks the other neighbour.
    struct Case {
        const char* why;
        long double angle;
        int rRow, rCol, row, col, srcRow, srcCol;
    } cases[] = {
        {"row 4.5 goes to the even row 4, not 5", 30, 4, 5, 4, 6, 4, 6},
        {"column count 4.5 from the right goes to 4 (column 5), not 5 (column 4)", 30, 4, 5, 5, 5, 5, 5},
        {"column count 3.5 goes to 4 (column 5), not 3 (column 6)", -60, 4, 5, 4, 6, 3, 5},
        // Not a tie: with a = Angle * pi / 180 in that order the count is a hair
        // below 3.5; taking pi / 180 first changes the last bit and lands on 4.
        {"column count just below 3.5 goes to 3 (column 6)", -30, 4, 5, 5, 5, 5, 6},
    };
    const TImgTabBGR src = Table(9, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TImgTabBGR dst;
        RotateForTabBGR(src, c.rRow, c.rCol, c.angle, 0, dst, nullptr, nullptr);
        EXPECT_EQ(At(dst, c.row, c.col), At(src, c.srcRow, c.srcCol));
    }
}

TEST(RotateForTabBGR, ClockwiseThirtyShowsTheBackgroundInTheCorners) {
    const int n = 21;
    const TImgTabBGR src(n, std::vector<uint8_t>(3 * n, 200));
    TImgTabBGR dst;
    RotateForTabBGR(src, 10, 10, -30, ColorValueFromRgb(1, 2, 3), dst, nullptr, nullptr);
    const Px back{3, 2, 1}, image{200, 200, 200};
    for (auto [r, c] : {std::pair{0, 0}, {0, n - 1}, {n - 1, 0}, {n - 1, n - 1}}) EXPECT_EQ(At(dst, r, c), back);
    EXPECT_EQ(At(dst, 10, 10), image);
    EXPECT_EQ(At(dst, 10, 0), image);
    EXPECT_EQ(At(dst, 0, 10), image);

    // Clockwise: a pixel right of the centre moves down. Target (14, 17) fetches
    // column 10 + 7 cos 30 + 4 sin 30 = 18.06 and row 10 - 7 sin 30 + 4 cos 30 = 9.96.
    const TImgTabBGR marked = Table(n, n);
    RotateForTabBGR(marked, 10, 10, -30, 0, dst, nullptr, nullptr);
    EXPECT_EQ(At(dst, 14, 17), At(marked, 10, 18));
}

TEST(RotateForTabBGR, ProgressAndUnknownBackground) {
    TImgTabBGR dst;
    TRecordingProgress bar;
    RotateForTabBGR(Table(4, 3), 1, 1, 45, kColorGrayText, dst, &bar, nullptr);
    // The fill counts the rows first, then the turn counts them again and resets.
    EXPECT_EQ(Positions(bar), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(bar.Max, 3);
    // Without a palette the grey-text colour falls back to mid grey.
    EXPECT_EQ(At(dst, 2, 3), (Px{127, 127, 127}));
}

TEST(RotateForTabBGR, BrokenTablesFail) {
    struct Case {
        const char* name;
        TImgTabBGR src;
        QString message;
    } cases[] = {
        {"row not of whole pixels", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}},
         Msg("SetAndCrearTabBGR : Не могу подготовить массив.")},
        // The turn fetches pixels of the short middle row that are not there.
        {"short row sampled beyond its end", {Table(5, 1)[0], {1, 2, 3}, Table(5, 1)[0], Table(5, 1)[0]},
         Msg("RotateForTabBGR : Не могу повернуть изображение.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImgTabBGR dst = {{9, 9, 9}};
        TRecordingReporter rep;
        RotateForTabBGR(c.src, 1, 2, 30, 0, dst, nullptr, &rep);
        EXPECT_TRUE(dst.empty());
        EXPECT_EQ(rep.Texts(), QStringList{c.message});
    }
}

// ---- RotateForTabBGR against the polar formula, pixel for pixel ----

namespace {

// The turn as it was first written: every pixel through sqrt, asin, cos and sin in
// extended precision. Kept verbatim as the definition the fast routine must match.
void PolarRotateReference(const TImgTabBGR& src, int32_t RRow, int32_t RCol, long double angle,
                          TColorValue backColor, TImgTabBGR& dst, IReporter* rep) {
    constexpr long double kPi = 3.14159265358979323846264338327950288L;
    if (src.size() < 3) return;
    if (!SetAndCrearTabBGR(src, backColor, dst, nullptr, rep)) return;
    const long double a = angle * kPi / 180.0L;
    const int64_t len = int64_t(dst[0].size());
    const int64_t lastRow = int64_t(src.size()) - 1;
    const int64_t yc = RRow;
    const int64_t xc = (len - 3 * int64_t(RCol)) / 3;
    const long double ycl = static_cast<long double>(yc);
    const long double xcl = static_cast<long double>(xc);
    try {
        for (size_t i = 0; i < dst.size(); ++i) {
            auto& row = dst[i];
            const long double dy = static_cast<long double>(int64_t(i) - yc);
            for (size_t j = 0; j < row.size(); j += 3) {
                const int64_t x = (len - int64_t(j)) / 3;
                const long double dx = static_cast<long double>(x - xc);
                const long double r = std::sqrt(dx * dx + dy * dy);
                long double ox, oy;
                if (std::fabs(r) <= 0.1L) {
                    ox = dx;
                    oy = dy;
                } else {
                    const long double phi0 = std::asin(std::fabs(dy) / r);
                    long double phi;
                    if (dy > 0 && dx > 0) phi = phi0;
                    else if (dy > 0) phi = kPi - phi0;
                    else if (dx > 0) phi = 2 * kPi - phi0;
                    else phi = kPi + phi0;
                    const long double theta = phi - a;
                    ox = r * std::cos(theta);
                    oy = r * std::sin(theta);
                }
                const long double s = std::nearbyint(ycl + oy);
                const long double b = static_cast<long double>(len) - 3 * std::nearbyint(xcl + ox);
                if (!(s >= 0 && s <= static_cast<long double>(lastRow) && b >= 0 &&
                      b <= static_cast<long double>(len - 1)))
                    continue;
                const auto& from = src[size_t(s)];
                const size_t at = size_t(b);
                if (at + 3 > from.size()) throw std::out_of_range("short row");
                row[j] = from[at];
                row[j + 1] = from[at + 1];
                row[j + 2] = from[at + 2];
            }
        }
    } catch (...) {
        dst.clear();
        Warn(rep, Msg(kMsgRotateForTabBGR));
    }
}

// How many pixels a plain double evaluation of the affine form, without the guard
// band, would take from elsewhere than the reference: proof that a case set
// reaches the rounding ties the band is there for.
long PlainDoubleMismatches(const TImgTabBGR& src, int32_t RRow, int32_t RCol, long double angle,
                           const TImgTabBGR& reference) {
    const long double a = angle * 3.14159265358979323846264338327950288L / 180.0L;
    const double c = double(std::cos(a)), s = double(std::sin(a));
    const int h = TableHeight(src), w = TableWidth(src);
    long n = 0;
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            const double dx = RCol - u, dy = v - RRow;  // X counts from the right edge
            const double nx = std::nearbyint((w - RCol) + dx * c + dy * s);
            const double ny = std::nearbyint(RRow + dy * c - dx * s);
            const bool inside = ny >= 0 && ny < h && nx >= 1 && nx <= w;
            const Px got = inside ? At(src, int(ny), w - int(nx)) : Px{3, 2, 1};  // the background 0x030201
            if (!(got == At(reference, v, u))) ++n;
        }
    return n;
}

// Empty when the tables are equal, else where they first differ (whole tables are
// too large to print).
std::string Difference(const TImgTabBGR& got, const TImgTabBGR& want) {
    if (got.size() != want.size()) return "rows " + std::to_string(got.size()) + " vs " + std::to_string(want.size());
    for (size_t r = 0; r < got.size(); ++r) {
        if (got[r].size() != want[r].size()) return "length of row " + std::to_string(r);
        for (size_t b = 0; b < got[r].size(); ++b)
            if (got[r][b] != want[r][b]) return "row " + std::to_string(r) + " pixel " + std::to_string(b / 3);
    }
    return {};
}

std::vector<long double> ExactnessAngles() {
    std::vector<long double> angles = {30,  -30,  45,   -45,  60,    -60,   89.9L, -89.9L, 0.1L,
                                       -0.1L, 0,  90,   -90,  180,   270,   1e-3L, 135,    1000,
                                       -3600, 30.000000001L, 59.99999L};
    std::mt19937 gen(20261216);
    std::uniform_real_distribution<double> any(-360.0, 360.0);
    for (int k = 0; k < 12; ++k) angles.push_back(any(gen));
    return angles;
}

}  // namespace

TEST(RotateForTabBGR, EqualsThePolarFormulaAtEveryPixel) {
    const std::vector<long double> angles = ExactnessAngles();
    long plainMisses = 0;
    for (auto [w, h] : {std::pair{3, 3}, {4, 7}, {13, 9}, {64, 48}, {97, 61}, {150, 100}}) {
        const TImgTabBGR src = Table(w, h);
        const std::pair<int, int> centres[] = {
            {h / 2, w / 2}, {0, 0},      {h - 1, w - 1}, {h / 3, w - 2},  {-5, w + 7},
            {h + 40, -30},  {-1000, 2500}, {h / 2, -7000}, {-100000, 70000}};
        for (long double angle : angles)
            for (auto [rRow, rCol] : centres) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << " angle " << double(angle) << " centre "
                                                << rRow << "," << rCol);
                TImgTabBGR want, got;
                TRecordingReporter wantRep, gotRep;
                PolarRotateReference(src, rRow, rCol, angle, 0x030201, want, &wantRep);
                RotateForTabBGR(src, rRow, rCol, angle, 0x030201, got, nullptr, &gotRep);
                ASSERT_TRUE(gotRep.Entries.empty());
                ASSERT_EQ(Difference(got, want), "");
                plainMisses += PlainDoubleMismatches(src, rRow, rCol, angle, want);
            }
    }
    // The comparison reaches pixels that plain double rounding would take from elsewhere.
    EXPECT_GT(plainMisses, 0);
}

TEST(RotateForTabBGR, EqualsThePolarFormulaFarFromTheCentre) {
    // Coordinates near and beyond 2^17, where both forms lose most of their digits,
    // and irregular tables, which the fast form does not take.
    struct Case {
        const char* name;
        TImgTabBGR src;
        int32_t rRow, rCol;
    } cases[] = {
        {"rows just inside 2^17 above", Table(300, 4), 131069, 150},
        {"rows just beyond 2^17 above", Table(300, 4), 131075, 150},
        {"columns just inside 2^17 right", Table(5, 200), 100, 131070},
        {"columns just beyond 2^17 left", Table(5, 200), 100, -131080},
        {"both far, corner", Table(40, 30), -120000, -120000},
        {"both beyond, corner", Table(40, 30), 2000000000, -2000000000},
        {"irregular rows", {Table(6, 1)[0], Table(6, 1)[0], Table(4, 1)[0], Table(6, 1)[0]}, 1, 2},
    };
    const long double angles[] = {1e-4L, -1e-4L, 1e-3L, 0.01L, -0.5L, 30, 45, -60, 89.9L, 180};
    for (const auto& c : cases)
        for (long double angle : angles) {
            SCOPED_TRACE(testing::Message() << c.name << " angle " << double(angle));
            TImgTabBGR want, got;
            TRecordingReporter wantRep, gotRep;
            PolarRotateReference(c.src, c.rRow, c.rCol, angle, 0x030201, want, &wantRep);
            RotateForTabBGR(c.src, c.rRow, c.rCol, angle, 0x030201, got, nullptr, &gotRep);
            ASSERT_EQ(Difference(got, want), "");
            ASSERT_EQ(gotRep.Texts(), wantRep.Texts());
        }
}

// ---- Targets that already hold a table ----

TEST(Transforms, TargetHoldingATableEndsAsAFreshTargetWould) {
    const TImgTabBGR src = Table(7, 5);
    // Leftovers of every shape: longer and shorter rows, more and fewer rows, ragged.
    const TImgTabBGR leftovers[] = {
        {},
        TImgTabBGR(9, std::vector<uint8_t>(40, 0xEE)),
        TImgTabBGR(2, std::vector<uint8_t>(3, 0xEE)),
        {std::vector<uint8_t>(50, 0xEE), {}, std::vector<uint8_t>(4, 0xEE)},
    };
    struct Op {
        const char* name;
        std::function<void(const TImgTabBGR&, TImgTabBGR&)> run;
    } ops[] = {
        {"mirror H", [](const TImgTabBGR& s, TImgTabBGR& d) { MirrorToTrgArr(s, 'H', d, nullptr, nullptr); }},
        {"mirror V", [](const TImgTabBGR& s, TImgTabBGR& d) { MirrorToTrgArr(s, 'V', d, nullptr, nullptr); }},
        {"turn +", [](const TImgTabBGR& s, TImgTabBGR& d) { Rotate90PlusMinus(s, '+', d, nullptr, nullptr); }},
        {"turn -", [](const TImgTabBGR& s, TImgTabBGR& d) { Rotate90PlusMinus(s, '-', d, nullptr, nullptr); }},
        {"fill", [](const TImgTabBGR& s, TImgTabBGR& d) { SetAndCrearTabBGR(s, 0x112233, d, nullptr, nullptr); }},
        {"turn 30", [](const TImgTabBGR& s, TImgTabBGR& d) {
             RotateForTabBGR(s, 2, 3, 30, 0x112233, d, nullptr, nullptr);
         }},
    };
    for (const auto& op : ops) {
        TImgTabBGR fresh;
        op.run(src, fresh);
        ASSERT_FALSE(fresh.empty());
        for (size_t k = 0; k < std::size(leftovers); ++k) {
            SCOPED_TRACE(testing::Message() << op.name << ", leftover " << k);
            TImgTabBGR dst = leftovers[k];
            op.run(src, dst);
            EXPECT_EQ(dst, fresh);
        }
        // The source as its own target (the turns have never taken that).
        if (std::string(op.name).rfind("turn", 0) == 0) continue;
        SCOPED_TRACE(op.name);
        TImgTabBGR same = src;
        op.run(same, same);
        EXPECT_EQ(same, fresh);
    }
}
