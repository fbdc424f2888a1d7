// The brightness plane, the thresholds and the edge magnitudes against plain
// transcriptions of their definitions, on tiny and random pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Edges.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::RandomTable;
using test::TThreadCountScope;

// Uses the same brightness rule as the plane under test: the truncated root of the mean square of
// the three channels.
int NaiveY(const TImgTabBGR& t, int x, int y) {
    const double b = t[size_t(y)][size_t(3 * x)], g = t[size_t(y)][size_t(3 * x + 1)], r = t[size_t(y)][size_t(3 * x + 2)];
    return int(std::sqrt((b * b + g * g + r * r) / 3));
}

// Y with the row and column clamped into the picture.
int ClampedY(const TImgTabBGR& t, int x, int y) {
    // Replicates the border, so reads past an edge give the nearest pixel; a 1x1 picture therefore
    // has zero gradient.
    return NaiveY(t, std::clamp(x, 0, int(t[0].size() / 3) - 1), std::clamp(y, 0, int(t.size()) - 1));
}

// Computes an uncapped floor square root by counting; callers apply the cap.
int NaiveRoot(long long m) {
    int k = 0;
    while ((long long)(k + 1) * (k + 1) <= m) ++k;
    return k;
}

int NaiveEdge(const TImgTabBGR& t, TEdgeOperator op, int x, int y) {
    const auto Y = [&](int dx, int dy) { return ClampedY(t, x + dx, y + dy); };
    int gx = 0, gy = 0;
    if (op == TEdgeOperator::Roberts) {
        gx = Y(0, 0) - Y(1, 1);
        gy = Y(1, 0) - Y(0, 1);
    } else {
        for (int d = -1; d <= 1; ++d) {
            const int weight = op == TEdgeOperator::Sobel && d == 0 ? 2 : 1;
            gx += weight * (Y(1, d) - Y(-1, d));
            gy += weight * (Y(d, 1) - Y(d, -1));
        }
    }
    return std::min(255, NaiveRoot((long long)gx * gx + (long long)gy * gy));
}

// Pictures with strong edges as well as noise: flat blocks of random levels.
TImgTabBGR BlockTable(int w, int h, uint32_t seed) {
    // Each byte becomes its block's level plus (b % 9) - 4 from the random table, with blocks of 5
    // columns by 4 rows.
    TImgTabBGR t = RandomTable(w, h, seed);
    std::mt19937 rng(seed);
    std::vector<uint8_t> levels(64);
    for (auto& l : levels) l = uint8_t(rng());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                uint8_t& b = t[size_t(y)][size_t(3 * x + c)];
                b = uint8_t(std::clamp(int(levels[size_t((y / 4) * 8 + x / 5) % 64]) + (b % 9) - 4, 0, 255));
            }
    return t;
}

// Sizes of one row or one column exercise clamping on both sides at once.
const test::TSize kSizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 3}, {3, 2}, {7, 5}, {31, 17}};

TEST(Edges, BrightnessIsTheTruncatedRootOfTheMeanSquare) {
    // Every level of each channel alone and together, and random pixels.
    TImgTabBGR t(4, std::vector<uint8_t>(256 * 3));
    // Row 0 holds blue alone, row 1 red alone, row 2 all three channels equal (whose brightness is
    // exactly v), and row 3 a mix.
    for (int v = 0; v < 256; ++v) {
        t[0][size_t(3 * v)] = uint8_t(v);
        t[1][size_t(3 * v + 2)] = uint8_t(v);
        t[2][size_t(3 * v)] = t[2][size_t(3 * v + 1)] = t[2][size_t(3 * v + 2)] = uint8_t(v);
        t[3][size_t(3 * v)] = uint8_t(v), t[3][size_t(3 * v + 1)] = uint8_t(255 - v), t[3][size_t(3 * v + 2)] = uint8_t(v / 2);
    }
    for (const TImgTabBGR& pic : {t, RandomTable(97, 41, 3)}) {
        TGreyPlane y;
        ASSERT_TRUE(BrightnessPlane(pic, y));
        ASSERT_EQ(y.W, int(pic[0].size() / 3));
        ASSERT_EQ(y.H, int(pic.size()));
        for (int r = 0; r < y.H; ++r)
            for (int x = 0; x < y.W; ++x) ASSERT_EQ(y.At(x, r), NaiveY(pic, x, r)) << x << "," << r;
    }
    TGreyPlane y;
    // An empty table and rows of different lengths are refused.
    EXPECT_FALSE(BrightnessPlane({}, y));
    EXPECT_FALSE(BrightnessPlane({{1, 2, 3}, {1, 2}}, y));
}

TEST(Edges, EveryOperatorMatchesItsDefinition) {
    uint32_t seed = 10;
    for (const auto& size : kSizes)
        for (int style = 0; style < 2; ++style) {
            const TImgTabBGR pic = style ? BlockTable(size.W, size.H, seed) : RandomTable(size.W, size.H, seed);
            ++seed;
            TGreyPlane y;
            ASSERT_TRUE(BrightnessPlane(pic, y));
            for (const TEdgeOperatorName& op : kEdgeOperators) {
                TGreyPlane out;
                EdgePlane(y, op.Op, out);
                ASSERT_EQ(out.W, size.W);
                ASSERT_EQ(out.H, size.H);
                for (int r = 0; r < size.H; ++r)
                    for (int x = 0; x < size.W; ++x)
                        ASSERT_EQ(out.At(x, r), NaiveEdge(pic, op.Op, x, r))
                            << op.Name << " at " << x << "," << r << " of " << size.W << "x" << size.H;
            }
        }
}

TEST(Edges, TheRootIsCappedAndExactAtEverySquare) {
    // Runs past 255^2 = 65025 so that the cap is reached, and through every square up to 264^2.
    // The largest Sobel sum, 2 * 1020^2, also caps at 255.
    for (long long m = 0; m <= 70000; ++m) ASSERT_EQ(CappedRoot(m), std::min(255, NaiveRoot(m))) << m;
    EXPECT_EQ(CappedRoot(2 * 1020 * 1020), 255);
}

TEST(Edges, HandFiguredGradients) {
    // A row 0 0 100 100: Sobel's gx at column 1 is (100 - 0) * (1 + 2 + 1).
    TGreyPlane y{4, 1, {0, 0, 100, 100}};
    int gx = 0, gy = 0;
    GradientAt(y, TEdgeOperator::Sobel, 1, 0, gx, gy);
    EXPECT_EQ(gx, 400);
    EXPECT_EQ(gy, 0);
    // Prewitt at column 2 gives (Y(3) - Y(1)) * (1 + 1 + 1) = 300.
    GradientAt(y, TEdgeOperator::Prewitt, 2, 0, gx, gy);
    EXPECT_EQ(gx, 300);
    // Roberts at column 1: Y(1,0) - Y(2,1) with the row clamped, and Y(2,0) - Y(1,1).
    GradientAt(y, TEdgeOperator::Roberts, 1, 0, gx, gy);
    EXPECT_EQ(gx, -100);
    EXPECT_EQ(gy, 100);
    TGreyPlane col{1, 3, {10, 50, 90}};
    // For the column 10, 50, 90, gy at row 1 is (90 - 10) * 4 = 320.
    GradientAt(col, TEdgeOperator::Sobel, 0, 1, gx, gy);
    EXPECT_EQ(gx, 0);
    EXPECT_EQ(gy, 320);
    TGreyPlane out;
    EdgePlane(y, TEdgeOperator::Sobel, out);
    // Columns 0 and 3 difference two equal levels after clamping and get 0. Columns 1 and 2 get
    // 400, which is capped to 255.
    EXPECT_EQ(out.Pix, (std::vector<uint8_t>{0, 255, 255, 0}));
}

TEST(Edges, ThresholdAndOtsu) {
    // A pixel becomes 255 only when its level exceeds t: at t = 100 the pixel of 100 stays 0, and
    // at t = 255 none is set.
    TGreyPlane y{6, 1, {0, 99, 100, 101, 254, 255}};
    const std::pair<int, std::vector<uint8_t>> cases[] = {
        {0, {0, 255, 255, 255, 255, 255}},
        {100, {0, 0, 0, 255, 255, 255}},
        {254, {0, 0, 0, 0, 0, 255}},
        {255, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [t, want] : cases) {
        TGreyPlane out;
        ThresholdPlane(y, t, out);
        EXPECT_EQ(out.Pix, want) << t;
    }
    // Otsu's t against the between-class variance written out for each t.
    std::mt19937 rng(8);
    for (int trial = 0; trial < 20; ++trial) {
        TGreyPlane p{50, 3, std::vector<uint8_t>(150)};
        const int a = int(rng() % 256), b = int(rng() % 256), spread = 1 + int(rng() % 40);
        // Builds two clusters around levels a and b with a spread of up to 40, so some trials make
        // the clusters meet or collapse to a single level.
        for (auto& v : p.Pix) v = uint8_t(std::clamp((rng() % 2 ? a : b) + int(rng() % spread) - spread / 2, 0, 255));
        double best = -1;
        int want = -1;
        // Class 0 holds v <= t. n0 * n1 * (m0 - m1)^2 is the between-class variance times the
        // squared pixel count, which leaves its maximiser unchanged. The strict > keeps the lowest
        // t among equals.
        for (int t = 0; t < 255; ++t) {
            double n0 = 0, n1 = 0, s0 = 0, s1 = 0;
            for (uint8_t v : p.Pix) (v <= t ? n0 : n1) += 1, (v <= t ? s0 : s1) += v;
            if (n0 == 0 || n1 == 0) continue;
            const double m0 = s0 / n0, m1 = s1 / n1, v = (n0 * n1) * ((m0 - m1) * (m0 - m1));
            if (v > best) best = v, want = t;
        }
        int t = -1;
        const char* failure = OtsuLevelOfPlane(p, t);
        // want stays -1 only when every t leaves a class empty, that is, when the plane has a
        // single level; a failure message is then expected.
        if (want < 0) {
            EXPECT_NE(failure, nullptr);
        } else {
            EXPECT_EQ(failure, nullptr);
            EXPECT_EQ(t, want) << "trial " << trial;
        }
    }
    TGreyPlane flat{3, 2, std::vector<uint8_t>(6, 77)};
    int t = -1;
    EXPECT_NE(OtsuLevelOfPlane(flat, t), nullptr);
}

TEST(Edges, TheSameBytesAtAnyThreadCount) {
    const TImgTabBGR pic = BlockTable(37, 29, 5);
    TGreyPlane y1;
    ASSERT_TRUE(BrightnessPlane(pic, y1));
    for (const TEdgeOperatorName& op : kEdgeOperators) {
        TGreyPlane expected;
        EdgePlane(y1, op.Op, expected);
        for (int threads : kThreadCounts) {
            TThreadCountScope scope(threads);
            TGreyPlane y, out;
            ASSERT_TRUE(BrightnessPlane(pic, y));
            EXPECT_EQ(y.Pix, y1.Pix) << threads;
            EdgePlane(y, op.Op, out);
            EXPECT_EQ(out.Pix, expected.Pix) << op.Name << ", " << threads << " threads";
            TImgTabBGR table;
            // Every grey level must reach all three channels of the table.
            PlaneToTable(out, table);
            for (int r = 0; r < out.H; ++r)
                for (int x = 0; x < out.W; ++x)
                    for (int c = 0; c < 3; ++c) ASSERT_EQ(table[size_t(r)][size_t(3 * x + c)], out.At(x, r));
        }
    }
}

}  // namespace
}  // namespace lumivex
