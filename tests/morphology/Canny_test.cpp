// Canny's four stages against a plain transcription of the rules: the smoothing, the
// Sobel gradient, the direction without roots, the suppression, the two classes and
// the hysteresis, on tiny pictures and on blocks with noise, at every thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Canny.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::RandomTable;
using test::TThreadCountScope;

// Holds every stage of the transcription side by side, one value per pixel in row-major order y *
// W + x: P is the brightness (smoothed or not), Gx and Gy are the Sobel sums, and M2 is their
// squared magnitude. Kept records the suppression, Class holds 0/128/255 and Edge holds 0/255
// after hysteresis.
struct TNaiveCanny {
    int W = 0, H = 0;
    std::vector<int> P, Gx, Gy;
    std::vector<long long> M2;
    std::vector<int> Kept, Class, Edge;
    int At(const std::vector<int>& v, int x, int y) const { return v[size_t(y * W + x)]; }
};

// Brightness is the truncated root of the mean square of B, G and R. A pure red 255 gives
// sqrt(65025 / 3) = 147.2, so 147.
int Y(const TImgTabBGR& t, int x, int y) {
    const double b = t[size_t(y)][size_t(3 * x)], g = t[size_t(y)][size_t(3 * x + 1)], r = t[size_t(y)][size_t(3 * x + 2)];
    return int(std::sqrt((b * b + g * g + r * r) / 3));
}

// Works the four stages in order with the rules written out, so that each plane can be compared
// byte for byte. The border is replicated by clamping at every read.
TNaiveCanny Naive(const TImgTabBGR& t, bool smooth, int low, int high) {
    TNaiveCanny c;
    c.W = int(t[0].size() / 3);
    c.H = int(t.size());
    const int w = c.W, h = c.H;
    const auto cx = [&](int x) { return std::clamp(x, 0, w - 1); };
    const auto cy = [&](int y) { return std::clamp(y, 0, h - 1); };
    // The 5x5 weights add up to 159, so (s + 79) / 159 rounds the weighted sum to the nearest
    // level. A flat picture of 90 gives (14310 + 79) / 159 = 90.
    const int k[5][5] = {{2, 4, 5, 4, 2}, {4, 9, 12, 9, 4}, {5, 12, 15, 12, 5}, {4, 9, 12, 9, 4}, {2, 4, 5, 4, 2}};
    c.P.resize(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!smooth) {
                c.P[size_t(y * w + x)] = Y(t, x, y);
                continue;
            }
            int s = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) s += k[dy + 2][dx + 2] * Y(t, cx(x + dx), cy(y + dy));
            c.P[size_t(y * w + x)] = (s + 79) / 159;
        }
    const auto P = [&](int x, int y) { return c.P[size_t(cy(y) * w + cx(x))]; };
    c.Gx.resize(size_t(w * h));
    c.Gy.resize(size_t(w * h));
    c.M2.resize(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int gx = 0, gy = 0;
            // Sobel takes differences across the pixel with the middle row or column weighted 2. A
            // vertical step from 0 to 90 gives gx = 90 * (1 + 2 + 1) = 360.
            for (int d = -1; d <= 1; ++d) {
                const int weight = d == 0 ? 2 : 1;
                gx += weight * (P(x + 1, y + d) - P(x - 1, y + d));
                gy += weight * (P(x + d, y + 1) - P(x + d, y - 1));
            }
            c.Gx[size_t(y * w + x)] = gx;
            c.Gy[size_t(y * w + x)] = gy;
            // Squaring in long long keeps the magnitude exact; the largest value is 2 * 1020^2. No
            // root is taken until a plane is drawn.
            c.M2[size_t(y * w + x)] = (long long)gx * gx + (long long)gy * gy;
        }
    c.Kept.assign(size_t(w * h), 0);
    c.Class.assign(size_t(w * h), 0);
    // Only interior pixels are suppressed and classed, so the border rows and columns stay 0 in
    // Kept and Class. A picture narrower or lower than 3 pixels therefore has no edges.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const long long gx = c.Gx[size_t(y * w + x)], gy = c.Gy[size_t(y * w + x)];
            const long long a = std::llabs(gx), b = std::llabs(gy);
            int bx, by, ax, ay;
            // Direction is found without roots, with a = |gx| and b = |gy|. The first test means b
            // < (sqrt 2 - 1) a and compares left and right; the second means b > (sqrt 2 + 1) a
            // and compares up and down. Otherwise the signs choose the diagonal. For (5, 2), 49 <
            // 50 gives across; for (5, 3), 64 >= 50 gives the diagonal with equal signs.
            if ((a + b) * (a + b) < 2 * a * a) bx = -1, by = 0, ax = 1, ay = 0;
            else if (b > a && (b - a) * (b - a) > 2 * a * a) bx = 0, by = -1, ax = 0, ay = 1;
            else if ((gx > 0 && gy > 0) || (gx < 0 && gy < 0)) bx = -1, by = -1, ax = 1, ay = 1;
            else bx = 1, by = -1, ax = -1, ay = 1;
            const long long m = c.M2[size_t(y * w + x)];
            // The magnitude must be strictly greater than the neighbour before but only at least
            // the one after. Of two equal magnitudes side by side, exactly the first is kept.
            const bool kept = m > c.M2[size_t((y + by) * w + x + bx)] && m >= c.M2[size_t((y + ay) * w + x + ax)];
            c.Kept[size_t(y * w + x)] = kept;
            // Thresholds are compared with the squared magnitude, so high * high stands in for the
            // root. With 100/400, a magnitude of 360 is weak (128).
            if (kept && m >= (long long)high * high) c.Class[size_t(y * w + x)] = 255;
            else if (kept && m >= (long long)low * low) c.Class[size_t(y * w + x)] = 128;
        }
    // Grow the edges from the strong pixels until nothing changes.
    c.Edge.assign(size_t(w * h), 0);
    // Strong pixels are edges from the start; weak ones join only through the passes below.
    for (size_t i = 0; i < c.Edge.size(); ++i) c.Edge[i] = c.Class[i] == 255 ? 255 : 0;
    // Each pass turns a weak pixel into an edge when any of its eight neighbours already is one.
    // Passes repeat until one adds nothing, so a weak chain of any length and direction that
    // touches a strong pixel is taken whole.
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (c.Class[size_t(y * w + x)] != 128 || c.Edge[size_t(y * w + x)]) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (c.Edge[size_t(ny * w + nx)] && !c.Edge[size_t(y * w + x)]) c.Edge[size_t(y * w + x)] = 255, grew = true;
                    }
            }
    }
    return c;
}

// Finds the integer floor of the square root by counting up, capped at 255 as the planes show it.
// 360^2 gives 255, and 24 gives 4.
int Root(long long m) {
    int k = 0;
    while ((long long)(k + 1) * (k + 1) <= m) ++k;
    return std::min(k, 255);
}

// The stage's picture by the naive stages.
std::vector<uint8_t> NaivePlane(const TNaiveCanny& c, TCannyStage stage) {
    // Gradient shows the capped root of every magnitude, and Nms shows the same only where the
    // pixel was kept. The last two stages show their 0/128/255 and 0/255 values.
    std::vector<uint8_t> out(c.M2.size());
    for (size_t i = 0; i < out.size(); ++i) switch (stage) {
        case TCannyStage::Gradient: out[i] = uint8_t(Root(c.M2[i])); break;
        case TCannyStage::Nms: out[i] = c.Kept[i] ? uint8_t(Root(c.M2[i])) : 0; break;
        case TCannyStage::Thresholds: out[i] = uint8_t(c.Class[i]); break;
        case TCannyStage::Edges: out[i] = uint8_t(c.Edge[i]); break;
        }
    return out;
}

// Blocks of random levels with noise, and a few thin lines: long weak chains beside
// strong ones.
TImgTabBGR Scene(int w, int h, uint32_t seed) {
    // The random table supplies only per-byte noise here: each byte becomes its block's level plus
    // (b % 13) - 6, which runs from -6 to +6.
    TImgTabBGR t = RandomTable(w, h, seed);
    std::mt19937 rng(seed);
    std::vector<int> levels(64);
    for (auto& l : levels) l = int(rng() % 256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks are 7 columns by 6 rows, each taking its level from 64 by (y / 6) * 8 + x /
            // 7. The diagonals where x + y is a multiple of 11 are raised by 40, which gives the
            // thin lines.
            int v = levels[size_t((y / 6) * 8 + x / 7) % 64];
            if ((x + y) % 11 == 0) v = std::min(255, v + 40);
            for (int c = 0; c < 3; ++c) {
                uint8_t& b = t[size_t(y)][size_t(3 * x + c)];
                b = uint8_t(std::clamp(v + (b % 13) - 6, 0, 255));
            }
        }
    return t;
}

// Runs the pipeline through its public calls in the order it needs (gradient, suppression,
// thresholds) and returns one stage's pixels. EXPECT is used rather than ASSERT so that the helper
// can return a value.
std::vector<uint8_t> Stage(const TImgTabBGR& pic, bool smooth, int low, int high, TCannyStage stage) {
    TCannyStages st;
    EXPECT_TRUE(CannyGradient(pic, smooth, st));
    CannySuppress(st);
    EXPECT_TRUE(CannyThresholds(st, low, high));
    TGreyPlane out;
    CannyStagePlane(st, stage, out);
    return out.Pix;
}

TEST(Canny, EveryStageMatchesItsDefinition) {
    // Sizes down to 1x1 leave no interior pixel at all.
    const test::TSize sizes[] = {{1, 1}, {2, 3}, {3, 3}, {4, 2}, {9, 7}, {45, 38}};
    // {0, 0} makes every kept pixel strong. {300, 100000} and {0, 100000} leave no strong pixel,
    // so the edge plane must be empty. {100, 101} is a one-level band.
    const std::pair<int, int> thresholds[] = {{0, 0}, {20, 60}, {50, 150}, {100, 101}, {300, 100000}, {0, 100000}};
    uint32_t seed = 3;
    for (const auto& size : sizes)
        for (int style = 0; style < 2; ++style) {
            const TImgTabBGR pic = style ? Scene(size.W, size.H, seed) : RandomTable(size.W, size.H, seed);
            ++seed;
            for (bool smooth : {false, true})
                for (auto [low, high] : thresholds) {
                    const TNaiveCanny naive = Naive(pic, smooth, low, high);
                    TCannyStages st;
                    ASSERT_TRUE(CannyGradient(pic, smooth, st));
                    CannySuppress(st);
                    ASSERT_TRUE(CannyThresholds(st, low, high));
                    for (const TCannyStageName& stage : kCannyStages) {
                        TGreyPlane out;
                        CannyStagePlane(st, stage.Stage, out);
                        EXPECT_EQ(out.Pix, NaivePlane(naive, stage.Stage))
                            << stage.Name << (smooth ? " smooth " : " raw ") << low << "/" << high << " on "
                            << size.W << "x" << size.H << " style " << style;
                    }
                    // The numbers a clicked pixel shows.
                    for (int y = 0; y < size.H; ++y)
                        for (int x = 0; x < size.W; ++x) {
                            int gx = 0, gy = 0;
                            // The gradient reported for a single pixel must equal the whole
                            // picture's, border pixels included.
                            CannyGradientAt(st, x, y, gx, gy);
                            ASSERT_EQ(gx, naive.At(naive.Gx, x, y));
                            ASSERT_EQ(gy, naive.At(naive.Gy, x, y));
                        }
                }
        }
}

// The scene really has weak pixels joined to strong ones and weak ones left out, so
// that the hysteresis above is tried both ways.
TEST(Canny, TheSceneExercisesTheHysteresis) {
    const TImgTabBGR pic = Scene(45, 38, 8);
    const auto classes = Stage(pic, false, 20, 60, TCannyStage::Thresholds);
    const auto edges = Stage(pic, false, 20, 60, TCannyStage::Edges);
    int joined = 0, alone = 0;
    // Both planes come from the same picture and thresholds, so a weak pixel counts as joined when
    // its edge byte is set.
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i] == kCannyWeak) (edges[i] ? joined : alone) += 1;
    EXPECT_GT(joined, 10);
    EXPECT_GT(alone, 3);
}

TEST(Canny, DirectionsAtTheirBoundaries) {
    struct TCase {
        int Gx, Gy;
        TCannyDirection Want;
    };
    // (a + b)^2 < 2 a^2 is b < (sqrt 2 - 1) a = 0.414 a; b > (sqrt 2 + 1) a = 2.414 a.
    const TCase cases[] = {
        {5, 2, TCannyDirection::Across},          {5, 3, TCannyDirection::DiagonalSame},
        {-5, 2, TCannyDirection::Across},         {-5, -3, TCannyDirection::DiagonalSame},
        {5, -3, TCannyDirection::DiagonalOpposite}, {-5, 3, TCannyDirection::DiagonalOpposite},
        {2, 4, TCannyDirection::DiagonalSame},    {2, 5, TCannyDirection::Down},
        {-2, 5, TCannyDirection::Down},           {-2, 4, TCannyDirection::DiagonalOpposite},
        {1000, 414, TCannyDirection::Across},     {1000, 415, TCannyDirection::DiagonalSame},
        {1000, 2414, TCannyDirection::DiagonalSame}, {1000, 2415, TCannyDirection::Down},
        {0, 7, TCannyDirection::Down},            {0, -7, TCannyDirection::Down},
        {7, 0, TCannyDirection::Across},          {1, 1, TCannyDirection::DiagonalSame},
        {1, -1, TCannyDirection::DiagonalOpposite},
    };
    // Each pair of cases straddles a boundary: 1000/414 lies below 0.414 * 1000 and goes across,
    // while 1000/2415 lies above 2.414 * 1000 and goes down. A zero gx gives down and a zero gy
    // gives across.
    for (const TCase& c : cases) EXPECT_EQ(CannyDirectionOf(c.Gx, c.Gy), c.Want) << c.Gx << "," << c.Gy;
    // For the diagonal with opposite signs, the neighbour before is up-right and the one after is
    // down-left.
    const TCannyNeighbours n = CannyNeighboursOf(TCannyDirection::DiagonalOpposite);
    EXPECT_EQ(n.BeforeX, 1);
    EXPECT_EQ(n.BeforeY, -1);
    EXPECT_EQ(n.AfterX, -1);
    EXPECT_EQ(n.AfterY, 1);
}

// A vertical step three rows high: the gradient is 360 on both sides of the step, and
// only the left one is kept (M2 > before, >= after); its class follows the thresholds.
TEST(Canny, AStepByHand) {
    // Three rows of six pixels, black in columns 0 to 2 and grey 90 in columns 3 to 5; the grey
    // has brightness 90.
    TImgTabBGR pic(3, std::vector<uint8_t>(6 * 3, 0));
    for (auto& row : pic)
        for (size_t x = 3; x < 6; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 90;
    const std::vector<uint8_t> zero(6, 0);
    const auto row = [](const std::vector<uint8_t>& v, int r) { return std::vector<uint8_t>(v.begin() + 6 * r, v.begin() + 6 * r + 6); };
    const auto gradient = Stage(pic, false, 100, 400, TCannyStage::Gradient);
    // Columns 2 and 3 both get gx = 360, capped to 255 in the picture. Rows are clamped, so all
    // three rows agree.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row(gradient, r), (std::vector<uint8_t>{0, 0, 255, 255, 0, 0}));
    const auto nms = Stage(pic, false, 100, 400, TCannyStage::Nms);
    // The top and bottom rows are border rows, which are never kept.
    EXPECT_EQ(row(nms, 0), zero);
    EXPECT_EQ(row(nms, 1), (std::vector<uint8_t>{0, 0, 255, 0, 0, 0}));
    EXPECT_EQ(row(nms, 2), zero);
    EXPECT_EQ(row(Stage(pic, false, 100, 400, TCannyStage::Thresholds), 1), (std::vector<uint8_t>{0, 0, 128, 0, 0, 0}));
    // With high 400 the weak pixel has no strong neighbour, so no edge survives. With high 360 the
    // pixel is strong itself.
    EXPECT_EQ(row(Stage(pic, false, 100, 400, TCannyStage::Edges), 1), zero);
    EXPECT_EQ(row(Stage(pic, false, 100, 360, TCannyStage::Edges), 1), (std::vector<uint8_t>{0, 0, 255, 0, 0, 0}));
    // 360^2 is below 361^2, so the pixel falls under low and gets no class.
    EXPECT_EQ(row(Stage(pic, false, 361, 361, TCannyStage::Thresholds), 1), zero);
}

TEST(Canny, NewThresholdsNeedNoNewGradient) {
    const TImgTabBGR pic = Scene(30, 20, 4);
    TCannyStages st;
    ASSERT_TRUE(CannyGradient(pic, true, st));
    CannySuppress(st);
    // Applying new thresholds to the same stages must give what a fresh run with those thresholds
    // gives.
    ASSERT_TRUE(CannyThresholds(st, 0, 100000));
    ASSERT_TRUE(CannyThresholds(st, 20, 60));
    TGreyPlane out;
    CannyStagePlane(st, TCannyStage::Edges, out);
    EXPECT_EQ(out.Pix, Stage(pic, true, 20, 60, TCannyStage::Edges));
    // Thresholds out of order or out of range change nothing.
    for (auto [low, high] : {std::pair{61, 60}, {-1, 5}, {0, 100001}, {100001, 100001}}) {
        EXPECT_FALSE(CannyThresholds(st, low, high)) << low << "/" << high;
        EXPECT_EQ(st.Low, 20);
        EXPECT_EQ(st.High, 60);
        CannyStagePlane(st, TCannyStage::Edges, out);
        EXPECT_EQ(out.Pix, Stage(pic, true, 20, 60, TCannyStage::Edges));
    }
    EXPECT_EQ(CannyStageByName("nms"), TCannyStage::Nms);
    // An unknown name gives an empty result.
    EXPECT_FALSE(CannyStageByName("final"));
}

TEST(Canny, TheSameBytesAtAnyThreadCount) {
    const TImgTabBGR pic = Scene(61, 47, 12);
    for (bool smooth : {false, true}) {
        std::vector<std::vector<uint8_t>> expected;
        // The reference planes come from the thread count in effect before any scope.
        for (const TCannyStageName& s : kCannyStages) expected.push_back(Stage(pic, smooth, 20, 60, s.Stage));
        for (int threads : kThreadCounts) {
            // The scope sets the thread count for the stages run in this iteration.
            TThreadCountScope scope(threads);
            for (size_t i = 0; i < std::size(kCannyStages); ++i)
                EXPECT_EQ(Stage(pic, smooth, 20, 60, kCannyStages[i].Stage), expected[i])
                    << kCannyStages[i].Name << ", " << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace lumivex
