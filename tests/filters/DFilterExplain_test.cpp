// The pixel explanation against the engine: its bytes are FilterForTabColor's at every
// pixel, and its intermediate numbers are the ones that lead there.
#include <gtest/gtest.h>

#include <random>

#include "DFilterExplain.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "FilterFixtures.h"
#include "KernelMatrix.h"

namespace lumivex {
namespace {

using test::Grey;
using test::RandomKernel;
using test::RandomTable;
using test::Uniform;

// A strong centre against negative neighbours: most sums leave 0..255 both ways.
TKernelMatrix WildKernel(std::mt19937& rng) {
    std::uniform_int_distribution<int32_t> neg(-40, 0);
    TKernelMatrix k{};
    for (auto& row : k)
        for (auto& v : row) v = neg(rng);
    k[3][3] = std::uniform_int_distribution<int32_t>(200, 2000)(rng);
    return k;
}

void ExpectExplainsEveryPixel(const TKernelMatrix& k, int32_t scale, const TImgTabColor& src, TCorrectionCounts& seen) {
    TImgTabColor dst;
    FilterForTabColor(k, scale, src, dst, nullptr);
    TCorrectionMap map;
    FilterCorrectionMap(k, scale, src, map);
    ASSERT_EQ(map.size(), src.size());
    for (int r = 0; r < int(src.size()); ++r)
        for (int c = 0; c < int(src[0].size()); ++c) {
            TPixelExplanation e;
            ASSERT_TRUE(ExplainFilterPixel(k, scale, src, r, c, e));
            ASSERT_EQ(e.Result, dst[size_t(r)][size_t(c)]) << "at " << r << "," << c << " rule " << int(e.Rule);
            ASSERT_EQ(map[size_t(r)][size_t(c)], e.Correction) << "at " << r << "," << c;
        }
    const TCorrectionCounts counts = CountCorrections(map);
    seen.Below += counts.Below;
    seen.Above += counts.Above;
    seen.Both += counts.Both;
}

TEST(ExplainFilterPixel, GivesTheEnginesBytesAtEveryPixel) {
    std::mt19937 rng(1301);
    std::uniform_int_distribution<int> height(4, 30), width(4, 40), style(0, 1), kind(0, 2);
    TCorrectionCounts seen;
    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        const TImgTabColor src = RandomTable(rng, height(rng), width(rng), style(rng));
        const TKernelMatrix k = n % 3 == 0 ? WildKernel(rng) : RandomKernel(rng, kind(rng));
        const int64_t sum = WideKernelSum(k);
        const int32_t scales[] = {int32_t(std::clamp<int64_t>(sum, 1, INT32_MAX)), 1,
                                  std::uniform_int_distribution<int32_t>(1, 1 << (n % 31))(rng)};
        for (int32_t scale : scales) {
            SCOPED_TRACE(testing::Message() << "scale " << scale);
            ExpectExplainsEveryPixel(k, scale, src, seen);
        }
    }
    // The tables above must have exercised every correction, or they prove little.
    EXPECT_GT(seen.Below, 1000);
    EXPECT_GT(seen.Above, 1000);
    EXPECT_GT(seen.Both, 10);
}

TEST(ExplainFilterPixel, InteriorShowsTheArithmeticOfTheNarrowSmoothing) {
    // 160 / 6 = 26.67, truncated.
    const TImgTabColor src = test::SevenBySevenCross();
    TPixelExplanation e;
    ASSERT_TRUE(ExplainFilterPixel(PopFilterL3, 6, src, 3, 3, e));
    EXPECT_EQ(e.Rule, TExplainRule::Interior);
    EXPECT_EQ(e.Source[1][3][3], 10);
    EXPECT_EQ(e.Source[1][2][3], 20);
    EXPECT_EQ(e.Products[0][3][3], 20);  // centre coefficient 2
    EXPECT_EQ(e.Products[2][3][4], 50);
    EXPECT_EQ(e.Sums, (std::array<int64_t, 3>{160, 160, 160}));
    EXPECT_DOUBLE_EQ(e.Divided[0], 160.0 / 6.0);
    EXPECT_EQ(e.Correction, TCorrection::None);
    EXPECT_EQ(e.Corrected, e.Divided);
    EXPECT_EQ(e.Result, Grey(26));
}

TEST(ExplainFilterPixel, NamesTheJointCorrections) {
    // The single interior pixel of a 7 x 7 table gets centre + sign x right neighbour
    // with scale 1, so each case sets its three sums directly.
    struct Case {
        const char* name;
        int32_t right;
        TPixelBGR centre, neighbour;
        std::array<int64_t, 3> sums;
        TCorrection correction;
        TPixelBGR result;
    };
    const Case cases[] = {
        {"below", -1, {0, 100, 200}, {50, 0, 0}, {-50, 100, 200}, TCorrection::Below, {0, 125, 209}},
        {"above", 1, {255, 255, 100}, {255, 0, 0}, {510, 255, 100}, TCorrection::Above, {255, 127, 50}},
        {"both", -1, {0, 255, 255}, {255, 0, 0}, {-255, 255, 255}, TCorrection::Below, {0, 255, 255}},
        {"none", 1, {10, 20, 30}, {1, 2, 3}, {11, 22, 33}, TCorrection::None, {11, 22, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TImgTabColor src = Uniform(7, 7, Grey(0));
        src[3][3] = c.centre;
        src[3][4] = c.neighbour;
        TKernelMatrix k{};
        k[3][3] = 1;
        k[3][4] = c.right;
        TPixelExplanation e;
        ASSERT_TRUE(ExplainFilterPixel(k, 1, src, 3, 3, e));
        EXPECT_EQ(e.Sums, c.sums);
        EXPECT_EQ(e.Correction, c.correction);
        EXPECT_EQ(e.Result, c.result);
    }
}

TEST(ExplainFilterPixel, BothCorrectionsWhenTheStretchPushesAValueAbove255) {
    // (-100, 300, 0): stretching from -100 lifts 300 further above 255, then the
    // scaling brings it down.
    TImgTabColor src = Uniform(7, 7, Grey(0));
    src[3][3] = {0, 150, 0};
    src[3][4] = {100, 0, 0};
    TKernelMatrix k{};
    k[3][3] = 2;
    k[3][4] = -1;
    TPixelExplanation e;
    ASSERT_TRUE(ExplainFilterPixel(k, 1, src, 3, 3, e));
    EXPECT_EQ(e.Correction, TCorrection::Both);
    EXPECT_NEAR(e.AfterBelow[0], 0.0, 1e-9);
    EXPECT_GT(e.AfterBelow[1], 255.0);
    EXPECT_DOUBLE_EQ(e.Corrected[1], 255.0);
    TImgTabColor dst;
    FilterForTabColor(k, 1, src, dst, nullptr);
    EXPECT_EQ(e.Result, dst[3][3]);
}

TEST(ExplainFilterPixel, FrameFollowsTheBorderRule) {
    std::mt19937 rng(5);
    const TImgTabColor src = RandomTable(rng, 9, 10, 0);
    TKernelMatrix k = PopFilterL3;  // sum 6
    TPixelExplanation e;
    // Scale 4 brightens the frame by 6 / 4.
    ASSERT_TRUE(ExplainFilterPixel(k, 4, src, 0, 5, e));
    EXPECT_EQ(e.Rule, TExplainRule::Border);
    EXPECT_DOUBLE_EQ(e.Factor, 1.5);
    EXPECT_EQ(e.SourcePixel, src[0][5]);
    EXPECT_DOUBLE_EQ(e.Divided[2], src[0][5].R * 1.5);
    // Row 3 is convolved, row 2 is frame.
    ASSERT_TRUE(ExplainFilterPixel(k, 4, src, 3, 3, e));
    EXPECT_EQ(e.Rule, TExplainRule::Interior);
    ASSERT_TRUE(ExplainFilterPixel(k, 4, src, 2, 3, e));
    EXPECT_EQ(e.Rule, TExplainRule::Border);
    // A kernel sum below 1 leaves the frame black.
    k[3][3] = -4;
    ASSERT_TRUE(ExplainFilterPixel(k, 4, src, 8, 9, e));
    EXPECT_EQ(e.Rule, TExplainRule::BlackBorder);
    EXPECT_EQ(e.Result, TPixelBGR{});
}

TEST(ExplainFilterPixel, RefusesWhatTheEngineWouldNotFilter) {
    const TImgTabColor src = Uniform(5, 6, Grey(7));
    TPixelExplanation e;
    e.Row = -99;
    for (const auto& [scale, row, col] : {std::tuple{0, 2, 2}, {1, -1, 0}, {1, 5, 0}, {1, 0, 6}, {1, 0, -1}}) {
        EXPECT_FALSE(ExplainFilterPixel(PopFilterL3, scale, src, row, col, e)) << scale << " " << row << " " << col;
    }
    EXPECT_FALSE(ExplainFilterPixel(PopFilterL3, 6, Uniform(3, 6, Grey(1)), 1, 1, e));
    EXPECT_EQ(e.Row, -99);
    TCorrectionMap map{{TCorrection::Both}};
    FilterCorrectionMap(PopFilterL3, 0, src, map);
    EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace lumivex
