// The convolution engine against a plain transcription of its formulas: double sums of
// 32-bit products in kernel order, zero coefficients skipped, the joint corrections,
// truncation; the border pass in its own order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "KernelMatrix.h"
#include "FilterFixtures.h"
#include "Recorders.h"

namespace lumivex {
namespace {

using test::TRecordingProgress;

// ---- the reference ----------------------------------------------------------------

void RefFixBelowZero(double x[3]) {
    // If any channel went below zero, all three are pulled toward 255 by the same factor g = 255 /
    // (255 - m), where m is the lowest channel. That lowest channel lands exactly on 0, and the
    // others keep their ratios of distance from 255. Example: (-50, 100, 200) gives g = 255 / 305,
    // so 100 becomes 255 - 155 * g = 125.4 and 200 becomes 209.02.
    if (x[0] < 0 || x[1] < 0 || x[2] < 0) {
        double m = x[0];
        if (x[1] < m) m = x[1];
        if (x[2] < m) m = x[2];
        const double g = 255 / (255 - m);
        for (int k = 0; k < 3; ++k) x[k] = 255 - (255 - x[k]) * g;
    }
}

void RefFixAboveMax(double x[3]) {
    // If any channel passed 255, all three are multiplied by 255 / max, so the largest becomes 255
    // and the ratios are kept. Example: (510, 255, 100) halves to (255, 127.5, 50).
    if (x[0] > 255 || x[1] > 255 || x[2] > 255) {
        double m = x[0];
        if (x[1] > m) m = x[1];
        if (x[2] > m) m = x[2];
        const double g = 255 / m;
        for (int k = 0; k < 3; ++k) x[k] = x[k] * g;
    }
}

// The correction below zero runs before the correction above 255. A mix such as (-10, 300, 0) is
// first pulled toward 255, which leaves the 300 channel still above 255, and is then scaled down.
TPixelBGR RefStore(double x[3]) {
    RefFixBelowZero(x);
    RefFixAboveMax(x);
    uint8_t out[3];
    for (int k = 0; k < 3; ++k) {
        const int v = int(x[k]);  // toward zero
        // The expectation reports any value the corrections left outside 0..255. The clamp only
        // keeps the cast a byte after such a failure.
        EXPECT_TRUE(v >= 0 && v <= 255) << x[k];
        out[k] = uint8_t(std::clamp(v, 0, 255));
    }
    return {out[0], out[1], out[2]};
}

// Index 0 is blue, 1 green and 2 red, matching the B, G, R order of the pixel's fields.
uint8_t Channel(const TPixelBGR& p, int k) { return k == 0 ? p.B : (k == 1 ? p.G : p.R); }

// The source must have at least one row, because the width is read from row 0. The result has the
// source's shape: border pixels are scaled copies of the source, and interior pixels come from the
// 7 x 7 convolution.
TImgTabColor RefFilter(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src) {
    const int h = int(src.size()), w = int(src[0].size());
    TImgTabColor dst(static_cast<size_t>(h), std::vector<TPixelBGR>(static_cast<size_t>(w)));
    // The kernel sum is taken in 64 bits so that 49 large coefficients cannot wrap while summing.
    int64_t sum = 0;
    for (const auto& row : kernel)
        for (int32_t v : row) sum += v;
    // With a kernel sum below 1, the border is never written. It keeps the freshly built pixels,
    // which the black-frame test compares against Grey(0).
    if (sum >= 1) {
        // The sum is narrowed to int32_t before the division. Example: the L3 sum 6 over scale 3
        // gives a factor of 2 for every border channel.
        const double f = double(int32_t(sum)) / scale;
        const auto border = [&](int r, int c) {
            double x[3];
            for (int k = 0; k < 3; ++k) x[k] = Channel(src[r][c], k) * f;
            dst[r][c] = RefStore(x);
        };
        // The four passes cover four rows and columns on each side, with corners written more than
        // once to the same value. Rows and columns 3 and h-4 are overwritten by the interior loop
        // below, so the visible frame is three pixels wide.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < w; ++c) border(r, c);
        for (int r = h - 4; r < h; ++r)
            for (int c = 0; c < w; ++c) border(r, c);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < 4; ++c) border(r, c);
        for (int r = 0; r < h; ++r)
            for (int c = w - 4; c < w; ++c) border(r, c);
    }
    // The interior runs from 3 to h-4 and from 3 to w-4. A 6-wide or 6-high table has none, and a
    // 7 x 7 table has exactly the pixel (3, 3).
    for (int r = 3; r <= h - 4; ++r)
        for (int c = 3; c <= w - 4; ++c) {
            double acc[3] = {0, 0, 0};
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 7; ++j) {
                    // Zero coefficients are skipped so that the additions into the double happen
                    // in the same sequence as the formula being transcribed.
                    if (kernel[i][j] == 0) continue;
                    for (int k = 0; k < 3; ++k) {
                        // Each product is formed in 32-bit integers and only then added to the
                        // double, in row-then-column kernel order.
                        const int32_t product = kernel[i][j] * int32_t(Channel(src[r + i - 3][c + j - 3], k));
                        acc[k] += product;
                    }
                }
            // The scale divides the whole sum once, after accumulation, not each product.
            for (double& a : acc) a = a / scale;
            dst[r][c] = RefStore(acc);
        }
    return dst;
}

using test::Grey;
using test::RandomKernel;
using test::RandomTable;
using test::Uniform;

// ---- tests ----------------------------------------------------------------------------

TEST(FilterForTabColor, AgreesWithTheFormulasByteForByte) {
    // A fixed seed makes any failing case repeatable. The case number in the message identifies
    // it.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> height(4, 20), style(0, 1), kind(0, 2);
    // Widths around one block of 32 interior pixels and its tail, and wider rows.
    const int widths[] = {4, 5, 6, 7, 8, 13, 37, 38, 39, 40, 43, 70, 71, 72, 101, 160};
    int cases = 0;
    for (int w : widths)
        for (int repeat = 0; repeat < 24; ++repeat) {
            const int h = height(rng);
            const TImgTabColor src = RandomTable(rng, h, w, style(rng));
            const TKernelMatrix k = RandomKernel(rng, kind(rng));
            // When KernelSum gives no value, 1 stands in for it. A sum below 1 is raised to 1 for
            // the first scale, since scales below 1 are refused.
            const int64_t sum = KernelSum(k).value_or(1);
            // The kernel sum (when usable), 1, and some other scale.
            const int32_t scales[] = {int32_t(std::max<int64_t>(sum, 1)), 1,
                                      std::uniform_int_distribution<int32_t>(1, 1 << (repeat % 31))(rng)};
            for (int32_t scale : scales) {
                TImgTabColor dst;
                FilterForTabColor(k, scale, src, dst, nullptr);
                const TImgTabColor ref = RefFilter(k, scale, src);
                ASSERT_EQ(dst.size(), ref.size());
                for (size_t r = 0; r < ref.size(); ++r)
                    for (size_t c = 0; c < ref[r].size(); ++c)
                        ASSERT_EQ(dst[r][c], ref[r][c]) << "w " << w << " h " << h << " scale " << scale << " at " << r
                                                        << "," << c << " case " << cases;
                ++cases;
            }
        }
}

TEST(FilterForTabColor, PresetsAgreeWithTheFormulas) {
    std::mt19937 rng(7);
    const TImgTabColor src = RandomTable(rng, 23, 90, 0);
    for (const TKernelMatrix* k : {&PopFilterH1, &PopFilterH2, &PopFilterH3, &PopFilterL1, &PopFilterL2, &PopFilterL3}) {
        const int32_t sum = *KernelSum(*k);
        // The scales span the sum and roughly 55% and 145% of it. Example: the sum 6 gives 6, 4 (3
        // + 1) and 8 (8.7 truncated). The + 1 keeps the middle scale at least 1 for small sums.
        for (int32_t scale : {sum, sum * 55 / 100 + 1, sum * 145 / 100}) {
            TImgTabColor dst;
            FilterForTabColor(*k, scale, src, dst, nullptr);
            EXPECT_EQ(dst, RefFilter(*k, scale, src)) << "sum " << sum << " scale " << scale;
        }
    }
}

TEST(FilterForTabColor, IdentityKernelReproducesTheSourceBorderIncluded) {
    std::mt19937 rng(3);
    TKernelMatrix k;
    int32_t scale = 0;
    // With centre 100 over its own scale, the border factor is 100 / 100 = 1 and each interior sum
    // is 100 * x / 100 = x exactly. Every pixel therefore comes back unchanged.
    MakeIdentityKernel(k, scale, 100);
    for (const auto& [h, w] : {std::pair{4, 4}, {6, 9}, {40, 77}}) {
        const TImgTabColor src = RandomTable(rng, h, w, 0);
        TImgTabColor dst;
        FilterForTabColor(k, scale, src, dst, nullptr);
        EXPECT_EQ(dst, src) << h << "x" << w;
    }
}

TEST(FilterForTabColor, NarrowSmoothingTruncates) {
    const TImgTabColor src = test::SevenBySevenCross();
    TImgTabColor dst;
    FilterForTabColor(PopFilterL3, 6, src, dst, nullptr);
    // 26.67 becomes 26: storing truncates toward zero and does not round.
    EXPECT_EQ(dst[3][3], Grey(26));
}

TEST(FilterForTabColor, OutOfRangeChannelsAreCorrectedTogether) {
    // The single interior pixel of a 7 x 7 table gets centre - right neighbour, or
    // 2 * centre + right neighbour, with scale 1.
    struct Case {
        int32_t centre, right;
        TPixelBGR p33, p34, expected;
    };
    const Case cases[] = {
        {1, -1, {0, 100, 200}, {50, 0, 0}, {0, 125, 209}},  // (-50, 100, 200)
        {2, 1, {255, 100, 50}, {0, 55, 0}, {255, 127, 50}},  // (510, 255, 100)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre << " right " << c.right);
        TImgTabColor src = Uniform(7, 7, Grey(0));
        src[3][3] = c.p33;
        src[3][4] = c.p34;
        TKernelMatrix k{};
        k[3][3] = c.centre;
        k[3][4] = c.right;
        TImgTabColor dst;
        FilterForTabColor(k, 1, src, dst, nullptr);
        EXPECT_EQ(dst[3][3], c.expected);
    }
    // The engine's own correction functions, fed the two sums above, must give the same channels
    // as the reference. The channels are truncated with int for the comparison.
    double a = -50, b = 100, c = 200;
    FixBelowZero(a, b, c);
    EXPECT_DOUBLE_EQ(a, 0);
    EXPECT_EQ(int(b), 125);
    EXPECT_EQ(int(c), 209);
    a = 510, b = 255, c = 100;
    FixAboveMax(a, b, c);
    EXPECT_DOUBLE_EQ(a, 255);
    EXPECT_EQ(int(b), 127);
    EXPECT_EQ(int(c), 50);
}

TEST(FilterForTabColor, KernelSumBelowOneLeavesABlackFrame) {
    std::mt19937 rng(11);
    TKernelMatrix laplace{};
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) laplace[i][j] = -1;
    laplace[3][3] = 8;  // sum 0
    TKernelMatrix negative = laplace;
    negative[3][3] = 5;  // sum -3
    const TImgTabColor src = RandomTable(rng, 15, 50, 0);
    for (const TKernelMatrix& k : {laplace, negative}) {
        // A destination full of old pixels: the frame must still come out black.
        TImgTabColor dst = Uniform(15, 50, Grey(200));
        FilterForTabColor(k, 1, src, dst, nullptr);
        const TImgTabColor ref = RefFilter(k, 1, src);
        EXPECT_EQ(dst, ref);
        // The frame is rows 0..2 and 12..14 and columns 0..2 and 47..49. These are exactly the
        // pixels outside the interior of a 15 x 50 table.
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 50; ++c)
                if (r < 3 || r >= 12 || c < 3 || c >= 47) {
                    ASSERT_EQ(dst[r][c], Grey(0)) << r << "," << c;
                }
    }
}

TEST(FilterForTabColor, SmallTableIsAllBorderAndProgressCountsInteriorRows) {
    // 6 x 6: no interior. Sum 6 over scale 3 doubles every pixel, with the joint
    // correction above 255.
    TImgTabColor src = Uniform(6, 6, TPixelBGR{100, 50, 20});
    src[5][5] = TPixelBGR{200, 100, 50};
    TImgTabColor dst;
    TRecordingProgress bar;
    FilterForTabColor(PopFilterL3, 3, src, dst, &bar);
    // L3 sums to 6, and 6 / 3 = 2 doubles the border: (100, 50, 20) becomes (200, 100, 40).
    EXPECT_EQ(dst[0][0], (TPixelBGR{200, 100, 40}));
    EXPECT_EQ(dst[2][3], (TPixelBGR{200, 100, 40}));
    // (400, 200, 100) times 255 / 400: in double, 400 * (255 / 400) is just below 255,
    // so the largest channel truncates to 254; the formula, not the ideal, decides.
    EXPECT_EQ(dst[5][5], (TPixelBGR{254, 127, 63}));
    // With no interior rows, the range is 0 to the table height and the position never leaves 0.
    EXPECT_EQ(bar.Min, 0);
    EXPECT_EQ(bar.Max, 6);
    EXPECT_EQ(bar.Position, 0);

    // 10 rows: one step after each of rows 3..6, even with no interior columns.
    for (int width : {6, 12}) {
        TRecordingProgress rows;
        FilterForTabColor(PopFilterL3, 6, Uniform(10, width, Grey(9)), dst, &rows);
        std::vector<int> positions;
        // Only the position calls ('p') are kept. Rows 3..6 of a 10-row table give 0 followed by
        // one step per row, ending at 4, which is height - 6.
        for (const auto& [kind, value] : rows.Calls)
            if (kind == 'p') positions.push_back(value);
        EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4})) << width;
        EXPECT_EQ(rows.Max, 10);
    }
}

TEST(FilterForTabColor, BrightenedFilterBrightensTheFrame) {
    // The identity kernel of 100 with scale 50: the border is the source times 2, the
    // interior the same by convolution.
    TKernelMatrix k;
    int32_t scale = 0;
    MakeIdentityKernel(k, scale, 100);
    TImgTabColor src = Uniform(9, 9, TPixelBGR{100, 50, 20});
    src[0][0] = TPixelBGR{200, 100, 50};
    TImgTabColor dst;
    // Scale 50 against the kernel sum 100 gives a border factor of 2. The interior gets 100 * x /
    // 50, the same doubling.
    FilterForTabColor(k, 50, src, dst, nullptr);
    EXPECT_EQ(dst[0][0], (TPixelBGR{254, 127, 63}));  // see the 6 x 6 case
    EXPECT_EQ(dst[0][8], (TPixelBGR{200, 100, 40}));
    EXPECT_EQ(dst[4][4], (TPixelBGR{200, 100, 40}));
    EXPECT_EQ(dst, RefFilter(k, 50, src));
}

TEST(FilterForTabColor, TablesOutsideTheEngineRangeComeBackUnchanged) {
    std::mt19937 rng(5);
    TImgTabColor irregular = RandomTable(rng, 8, 8, 0);
    irregular[5].resize(6);
    const TImgTabColor tables[] = {RandomTable(rng, 3, 10, 0), RandomTable(rng, 10, 3, 0), irregular, TImgTabColor{}};
    // Each of these is too short, too narrow or ragged, or is empty. The filter then hands back a
    // copy of the source in place of the old 2 x 2 destination.
    for (const TImgTabColor& src : tables) {
        SCOPED_TRACE(testing::Message() << src.size() << " rows");
        TImgTabColor dst = Uniform(2, 2, Grey(1));
        FilterForTabColor(PopFilterL3, 6, src, dst, nullptr);
        EXPECT_EQ(dst, src);
        EXPECT_FALSE(TableFitsFilter(src));
    }
    // A scale below 1 is refused the same way.
    const TImgTabColor src = RandomTable(rng, 8, 8, 0);
    TImgTabColor dst;
    FilterForTabColor(PopFilterL3, 0, src, dst, nullptr);
    EXPECT_EQ(dst, src);
}

TEST(FilterForTabColor, SourceAndDestinationMayBeTheSameTable) {
    std::mt19937 rng(9);
    TImgTabColor t = RandomTable(rng, 12, 50, 0);
    // The reference is computed from the untouched table before the in-place call. The in-place
    // result must match the result of filtering a separate copy.
    const TImgTabColor ref = RefFilter(PopFilterH2, 16, t);
    FilterForTabColor(PopFilterH2, 16, t, t, nullptr);
    EXPECT_EQ(t, ref);
}

TEST(TableFitsFilter, ByteTablesAreJudgedInWholePixels) {
    // Twelve bytes make four whole pixels, so four rows of them are the smallest table that fits.
    TImgTabBGR t(4, std::vector<uint8_t>(12));
    EXPECT_TRUE(TableFitsFilter(t));
    t[2].push_back(0);  // a stray byte after the last pixel is ignored, as the conversion does
    EXPECT_TRUE(TableFitsFilter(t));
    // Nine bytes are only three pixels, so this row is too narrow. The last check fails on its
    // three rows despite their width.
    t[3].resize(9);
    EXPECT_FALSE(TableFitsFilter(t));
    EXPECT_FALSE(TableFitsFilter(TImgTabBGR(3, std::vector<uint8_t>(30))));
}

}  // namespace
}  // namespace lumivex
