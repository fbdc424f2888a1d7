// The resize against a plain transcription of its rule, pixel by pixel: the source
// position, the clamped neighbours, the sums in the order the rule gives them, and
// the rounding halves away from zero; where the exact value lies within 1e-9 of a
// half, either neighbour is right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "Recorders.h"
#include "ColourComponents.h"
#include "Resample.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using M = TResizeMethod;

// The Keys cubic kernel with a = -0.5: 1 at 0, 0 at every other whole number, 0.5625 at 0.5, and 0
// from 2 outward.
double Keys(double t) {
    const double a = std::fabs(t);
    if (a <= 1) return 1.5 * a * a * a - 2.5 * a * a + 1;
    if (a < 2) return -0.5 * a * a * a + 2.5 * a * a - 4 * a + 2;
    return 0;
}

// The value before rounding, or the byte of nearest.
double NaiveValue(const TImgTabBGR& src, int W, int H, M method, int i, int j, int ch) {
    // p clamps both coordinates, so a tap past an edge repeats the border pixel.
    const int w = TableWidth(src), h = TableHeight(src);
    const auto p = [&](long long x, long long y) {
        x = std::clamp<long long>(x, 0, w - 1);
        y = std::clamp<long long>(y, 0, h - 1);
        return double(src[size_t(y)][size_t(x) * 3 + size_t(ch)]);
    };
    // Nearest takes the source pixel under the target pixel's centre, floor((2i + 1) w / (2W)):
    // five pixels to one give index 2, the centre, and six give 3.
    if (method == M::Nearest) return p((2LL * i + 1) * w / (2LL * W), (2LL * j + 1) * h / (2LL * H));
    // Centres are aligned, not corners. The target centre i + 0.5 is scaled into the source and
    // the source's own half pixel is taken off, so widening 2 to 4 gives -0.25, 0.25, 0.75 and
    // 1.25.
    const double x = (i + 0.5) * w / W - 0.5;
    const double y = (j + 0.5) * h / H - 0.5;
    // Floor rather than a cast, so -0.25 gives x0 = -1 and fx = 0.75, not 0 and -0.25.
    const long long x0 = (long long)std::floor(x), y0 = (long long)std::floor(y);
    const double fx = x - double(x0), fy = y - double(y0);
    // Each row pair is blended across first, then the two rows are blended down.
    if (method == M::Bilinear)
        return (1 - fy) * ((1 - fx) * p(x0, y0) + fx * p(x0 + 1, y0)) +
               fy * ((1 - fx) * p(x0, y0 + 1) + fx * p(x0 + 1, y0 + 1));
    // Sixteen taps from x0 - 1 to x0 + 2 in each direction, each row summed first and then
    // weighted down. The total is left unclamped, since the kernel's negative lobes can push it
    // past 0 or 255.
    double total = 0;
    for (long long yy = y0 - 1; yy <= y0 + 2; ++yy) {
        double row = 0;
        for (long long xx = x0 - 1; xx <= x0 + 2; ++xx) row += Keys(x - double(xx)) * p(xx, yy);
        total += Keys(y - double(yy)) * row;
    }
    return total;
}

// std::round takes halves away from zero, and the result is held to a byte.
int Byte(double v) { return int(std::clamp(std::round(v), 0.0, 255.0)); }

// Whether Got is the rounding of V, or either neighbour when V is within 1e-9 of a half.
bool Accepted(double v, int got) {
    if (got == Byte(v)) return true;
    // The half in question lies between floor(v) and floor(v) + 1, and near it either of those is
    // taken: 24.5 less 1e-12 accepts both 24 and 25.
    const double half = std::floor(v) + 0.5;
    return std::fabs(v - half) < 1e-9 && (got == Byte(half - 0.25) || got == Byte(half + 0.25));
}

// Compares every byte of Dst with the rule; a count of the mismatches, the first few
// reported.
int Mismatches(const TImgTabBGR& src, int W, int H, M method, const TImgTabBGR& dst, const std::string& what) {
    // A wrong size counts as one mismatch, so the pixel loop never indexes outside Dst.
    if (TableHeight(dst) != H || TableWidth(dst) != W) {
        ADD_FAILURE() << what << ": size " << TableWidth(dst) << " x " << TableHeight(dst);
        return 1;
    }
    int bad = 0;
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                const double v = NaiveValue(src, W, H, method, i, j, ch);
                const int got = dst[size_t(j)][size_t(i) * 3 + size_t(ch)];
                // Every mismatch is counted; only the first three are reported.
                if (!Accepted(v, got) && ++bad <= 3)
                    ADD_FAILURE() << what << ": pixel (" << i << ", " << j << ") channel " << ch << " is " << got
                                  << ", the rule gives " << v;
            }
    return bad;
}

// A source that shows every fault: random bytes, or a hard checkerboard of 0 and 255
// whose bicubic rings go past both ends and must be held there.
TImgTabBGR Source(int w, int h, int style, uint32_t seed) {
    if (style == 0) return test::RandomTable(w, h, seed);
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) t[size_t(y)][size_t(x) * 3 + size_t(c)] = ((x + y + c) % 2) ? 255 : 0;
    return t;
}

struct TCase {
    int w, h, W, H;
    const char* Why;
};
const TCase kCases[] = {
    {1, 1, 1, 1, "one pixel to itself"},
    {1, 1, 5, 3, "from one pixel"},
    {6, 4, 1, 1, "to one pixel, even sizes: the centre between pixels"},
    {5, 3, 1, 1, "to one pixel, odd sizes: the centre pixel"},
    {3, 2, 3, 2, "the same size"},
    {2, 3, 7, 5, "up by non-integer ratios"},
    {7, 5, 2, 3, "down by non-integer ratios"},
    {10, 10, 15, 15, "up by 1.5"},
    {15, 15, 10, 10, "down by 1.5"},
    {8, 6, 16, 12, "to double"},
    {16, 12, 8, 6, "to half"},
    {13, 7, 6, 11, "down across, up down"},
    {17, 9, 32, 3, "up across, down down"},
    {1, 9, 4, 2, "a column"},
    {9, 1, 2, 4, "a row"},
    {40, 30, 13, 7, "down by more than four: the taps skip pixels"},
};

class ResizeCases : public ::testing::TestWithParam<TCase> {};

TEST_P(ResizeCases, EveryPixelFollowsTheRule) {
    const TCase c = GetParam();
    for (int style = 0; style < 2; ++style) {
        // The seed mixes the case's sizes, so each case draws its own bytes.
        const TImgTabBGR src = Source(c.w, c.h, style, uint32_t(c.w * 100 + c.h + c.W));
        for (const TResizeMethodName& m : kResizeMethods) {
            TImgTabBGR dst;
            // Every method runs on both sources for each case.
            ASSERT_TRUE(ResizeTab(src, dst, c.W, c.H, m.Method)) << m.Name;
            EXPECT_EQ(Mismatches(src, c.W, c.H, m.Method, dst, std::string(m.Name) + ", " + c.Why), 0)
                << "style " << style;
        }
    }
}

// Names each case by its sizes, as in 6x4to1x1.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    const TCase& c = info.param;
    return std::to_string(c.w) + "x" + std::to_string(c.h) + "to" + std::to_string(c.W) + "x" + std::to_string(c.H);
});

// The grey row 0 100 widened to four pixels, worked by hand: the source positions are
// -0.25, 0.25, 0.75, 1.25. Nearest takes pixels 0 0 1 1; bilinear gives 0, 25, 75 and
// 100 (the clamped border); bicubic 100 k(1.25) = -7.03 held to 0, 100 (k(0.75) +
// k(1.75)) = 20.3, 100 (k(0.25) + k(1.25)) = 79.7 and 100 (1 - k(1.25)) = 107.03: the
// ring past the edge that the others do not have.
TEST(Resize, TwoPixelsWidenedToFourByHand) {
    const TImgTabBGR src{{0, 0, 0, 100, 100, 100}};
    const std::pair<M, std::vector<int>> expected[] = {
        {M::Nearest, {0, 0, 100, 100}}, {M::Bilinear, {0, 25, 75, 100}}, {M::Bicubic, {0, 20, 80, 107}}};
    for (const auto& [method, greys] : expected) {
        TImgTabBGR dst;
        ASSERT_TRUE(ResizeTab(src, dst, 4, 1, method));
        TImgTabBGR want(1);
        // Each grey fills all three channels of its pixel.
        for (int g : greys) want[0].insert(want[0].end(), 3, uint8_t(g));
        EXPECT_EQ(dst, want) << ResizeMethodName(method);
    }
}

TEST(Resize, KeysKernelAtKnownPoints) {
    const std::pair<double, double> points[] = {{0, 1},      {1, 0},         {-1, 0},       {2, 0},       {-2.5, 0},
                                                {0.5, 0.5625}, {-0.5, 0.5625}, {1.5, -0.0625}, {0.25, 0.8671875},
                                                {1.75, -0.0234375}};
    // Compared exactly: these points and their values are sums of powers of two, which a double
    // holds without error.
    for (const auto& [t, k] : points) EXPECT_EQ(KeysKernel(t), k) << "t = " << t;
    // The four weights of any position add up to one.
    for (double f = 0; f < 1; f += 0.0625)
        EXPECT_NEAR(KeysKernel(f + 1) + KeysKernel(f) + KeysKernel(f - 1) + KeysKernel(f - 2), 1.0, 1e-15) << f;
}

// Same size: every method gives the picture back, whatever it holds.
TEST(Resize, SameSizeIsTheIdentity) {
    // A random 11 x 6 table. Resizing to its own size must return it for all methods, bicubic
    // included.
    const TImgTabBGR src = test::RandomTable(11, 6, 5);
    for (const TResizeMethodName& m : kResizeMethods) {
        TImgTabBGR dst;
        ASSERT_TRUE(ResizeTab(src, dst, 11, 6, m.Method));
        EXPECT_EQ(dst, src) << m.Name;
    }
}

TEST(Resize, SizesOutOfRangeAndBadTablesAreRefusedAndNothingIsLost) {
    const TImgTabBGR good = test::RandomTable(3, 2, 1);
    struct TBad {
        TImgTabBGR Src;
        int W, H;
        const char* Message;
    };
    // Zero, negative and one-past-the-limit sizes in each direction, then an empty table, rows of
    // unequal length and a row that is not whole pixels.
    const TBad bad[] = {
        {good, 0, 5, kMsgResizeBadSize},
        {good, 5, 0, kMsgResizeBadSize},
        {good, -1, 5, kMsgResizeBadSize},
        {good, kMaxResizeWidth + 1, 5, kMsgResizeBadSize},
        {good, 5, kMaxResizeHeight + 1, kMsgResizeBadSize},
        {{}, 5, 5, kMsgColourBadTable},
        {{{1, 2, 3}, {1, 2, 3, 4, 5, 6}}, 5, 5, kMsgColourBadTable},
        {{{1, 2, 3, 4}}, 5, 5, kMsgColourBadTable},
    };
    for (const TBad& b : bad) {
        for (const TResizeMethodName& m : kResizeMethods) {
            // The target starts as one known pixel, which a refusal must leave in place.
            TImgTabBGR dst{{9, 9, 9}};
            test::TRecordingReporter rep;
            EXPECT_FALSE(ResizeTab(b.Src, dst, b.W, b.H, m.Method, nullptr, &rep)) << b.W << " x " << b.H;
            EXPECT_EQ(dst, (TImgTabBGR{{9, 9, 9}}));
            ASSERT_EQ(rep.Entries.size(), 1u);
            // Only the first ten characters are compared, enough to tell the size message from the
            // table message.
            EXPECT_TRUE(rep.Entries[0].Text.startsWith(QString::fromUtf8(b.Message).left(10))) << rep.Last().toStdString();
        }
    }
    // The limits themselves and the one-pixel size are accepted.
    EXPECT_TRUE(ResizeSizeValid(kMaxResizeWidth, kMaxResizeHeight));
    EXPECT_TRUE(ResizeSizeValid(1, 1));
}

// A part of the result is those pixels of the whole result, clipped to it.
TEST(Resize, RegionIsThatPartOfTheWholeResult) {
    const TImgTabBGR src = test::RandomTable(13, 9, 3);
    const int W = 30, H = 17;
    // The whole result, an inner box, the last pixel, one reaching past the top left that clips to
    // 0 0 3 2, and one past the bottom right that clips to 25 10 30 17.
    const TRect regions[] = {{0, 0, W, H}, {4, 3, 12, 9}, {29, 16, 30, 17}, {-5, -5, 3, 2}, {25, 10, 100, 100}};
    for (const TResizeMethodName& m : kResizeMethods) {
        TImgTabBGR whole;
        ASSERT_TRUE(ResizeTab(src, whole, W, H, m.Method));
        for (const TRect& r : regions) {
            TImgTabBGR part;
            ASSERT_TRUE(ResizeRegion(src, W, H, m.Method, r, part));
            // Clips the region to the result, then cuts those rows and columns out of the whole
            // result.
            const int l = std::max(r.Left, 0), t = std::max(r.Top, 0);
            const int rr = std::min(r.Right, W), b = std::min(r.Bottom, H);
            TImgTabBGR want;
            for (int y = t; y < b; ++y)
                want.emplace_back(whole[size_t(y)].begin() + 3 * l, whole[size_t(y)].begin() + 3 * rr);
            EXPECT_EQ(part, want) << m.Name << " region " << r.Left << ' ' << r.Top << ' ' << r.Right << ' ' << r.Bottom;
        }
        TImgTabBGR untouched{{1, 2, 3}};
        test::TRecordingReporter rep;
        // A region starting at the right edge holds no pixel. It is refused with one report and
        // the target is left alone.
        EXPECT_FALSE(ResizeRegion(src, W, H, m.Method, TRect{W, 0, W + 5, 5}, untouched, &rep));
        EXPECT_EQ(untouched, (TImgTabBGR{{1, 2, 3}}));
        EXPECT_EQ(rep.Entries.size(), 1u);
    }
}

TEST(Resize, EachMethodSideBySide) {
    const TImgTabBGR src = Source(6, 5, 1, 0);
    // Seven pixels wide and four high inside a 24 x 20 result.
    const TRect region{2, 1, 9, 5};
    std::array<TImgTabBGR, kResizeMethods.size()> parts;
    ASSERT_TRUE(ResizeRegionEachMethod(src, 24, 20, region, parts));
    for (size_t m = 0; m < parts.size(); ++m) {
        TImgTabBGR one;
        ASSERT_TRUE(ResizeRegion(src, 24, 20, kResizeMethods[m].Method, region, one));
        EXPECT_EQ(parts[m], one) << kResizeMethods[m].Name;
    }
    // On the checkerboard, neighbouring methods must differ, so the parts are not copies of one
    // method.
    EXPECT_NE(parts[0], parts[1]);
    EXPECT_NE(parts[1], parts[2]);
    TImgTabBGR joined;
    // Joined with two gap pixels of colour 1 2 3 between parts: 3 * 7 + 2 * 2 = 25 pixels wide.
    SideBySide(parts, 2, TPixelBGR{1, 2, 3}, joined);
    ASSERT_EQ(TableHeight(joined), 4);
    ASSERT_EQ(TableWidth(joined), 3 * 7 + 2 * 2);
    for (int y = 0; y < 4; ++y)
        for (size_t m = 0; m < 3; ++m) {
            // Each part starts nine pixels after the one before: its seven, then the two of the
            // gap.
            const size_t left = m * 9;
            EXPECT_TRUE(std::equal(parts[m][size_t(y)].begin(), parts[m][size_t(y)].end(),
                                   joined[size_t(y)].begin() + std::ptrdiff_t(3 * left)))
                << "row " << y << " part " << m;
            if (m < 2) {
                // The gap after each part but the last holds the gap colour.
                for (size_t g = left + 7; g < left + 9; ++g) {
                    EXPECT_EQ((std::vector<uint8_t>(joined[size_t(y)].begin() + std::ptrdiff_t(3 * g),
                                                    joined[size_t(y)].begin() + std::ptrdiff_t(3 * g + 3))),
                              (std::vector<uint8_t>{1, 2, 3}));
                }
            }
        }
}

// Odd sizes, shrunk and enlarged: the same bytes at every thread count.
class ResizeThreads : public ::testing::TestWithParam<test::TSize> {};

TEST_P(ResizeThreads, SameBytesAtAnyThreadCount) {
    const test::TSize size = GetParam();
    const TImgTabBGR src = test::RandomTable(size.W, size.H, uint32_t(size.W * 3 + size.H));
    // A third as wide and twice plus one as high (capped at 700), the reverse (capped at 900), and
    // a single pixel.
    const std::pair<int, int> targets[] = {{std::max(1, size.W / 3), std::min(2 * size.H + 1, 700)},
                                           {std::min(2 * size.W + 1, 900), std::max(1, size.H * 2 / 3)},
                                           {1, 1}};
    for (const auto& [W, H] : targets)
        for (const TResizeMethodName& m : kResizeMethods) {
            TImgTabBGR expected;
            {
                test::TThreadCountScope one(1);
                ASSERT_TRUE(ResizeTab(src, expected, W, H, m.Method));
            }
            for (int threads : test::kThreadCounts) {
                test::TThreadCountScope scope(threads);
                // A target of another shape, three rows of one pixel each, which the result must
                // replace entirely.
                TImgTabBGR dst(3, std::vector<uint8_t>(3, 1));
                test::TThreadCheckingProgress bar;
                ASSERT_TRUE(ResizeTab(src, dst, W, H, m.Method, &bar));
                EXPECT_TRUE(dst == expected) << m.Name << ' ' << W << " x " << H << ", " << threads << " threads";
                EXPECT_EQ(bar.ForeignCalls, 0);
                // The progress maximum must equal the target height H.
                EXPECT_EQ(bar.Max, H);
            }
        }
}

// One test per odd size, named by SizeName.
INSTANTIATE_TEST_SUITE_P(OddSizes, ResizeThreads, ::testing::ValuesIn(test::kOddSizes),
                         [](const auto& info) { return test::SizeName(info.param); });

}  // namespace
}  // namespace lumivex
