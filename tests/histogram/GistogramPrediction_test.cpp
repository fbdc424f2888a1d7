// The predicted histograms against the histograms of the applied result: random
// tables and functions, functions that darken, step and brighten past 255, both ways
// of counting colours, and the tables for which there is nothing to predict.
#include <gtest/gtest.h>

#include <random>

#include "GistogramMainData01.h"
#include "GistogramPrediction.h"
#include "GistogramTransform.h"
#include "TransformCases.h"

using namespace lumivex;
using lumivex::test::AppliedGistograms;
using lumivex::test::RandomFunction;
using lumivex::test::SameGistograms;

namespace {

const TPointArray kFalling{{0, 255}, {255, 0}};
const TPointArray kStep{{0, 0}, {0, 64}, {64, 64}, {64, 128}, {128, 128}, {128, 192}, {192, 192}, {192, 255}, {255, 255}};
// Most pixels pass 255 and are scaled back.
const TPointArray kBright{{0, 0}, {40, 200}, {120, 255}, {255, 255}};

// Field by field, so that a failure names the field.
void ExpectSame(const TGistogramData& a, const TGistogramData& b) {
    EXPECT_EQ(a.CountR, b.CountR);
    EXPECT_EQ(a.CountG, b.CountG);
    EXPECT_EQ(a.CountB, b.CountB);
    EXPECT_EQ(a.GistR, b.GistR);
    EXPECT_EQ(a.GistG, b.GistG);
    EXPECT_EQ(a.GistB, b.GistB);
    EXPECT_EQ(a.GistLight, b.GistLight);
    EXPECT_TRUE(SameGistograms(a, b));
}

// Rows of random length (whole pixels); narrow value ranges give classes of many
// pixels and, brightened, many that pass 255.
TImgTabBGR RandomTable(std::mt19937& rng, int maxRows, int maxPixels) {
    const int rows = int(rng() % unsigned(maxRows)) + 1;
    const int lo = int(rng() % 200), span = int(rng() % 3) == 0 ? 256 : int(rng() % 50) + 1;
    TImgTabBGR t(static_cast<size_t>(rows));
    for (auto& row : t) {
        row.resize(3 * (rng() % unsigned(maxPixels + 1)));
        for (auto& v : row) v = uint8_t(std::min(255, lo + int(rng() % unsigned(span))));
    }
    return t;
}

}  // namespace

TEST(TGistogramPredictor, EqualsTheHistogramsOfTheAppliedResult) {
    std::mt19937 rng(77);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const TImgTabBGR src = RandomTable(rng, round < 100 ? 3 : 40, round < 100 ? 3 : 60);
        const TGistogramPredictor predictor(src);
        uint64_t pixels = 0;
        for (const auto& row : src) pixels += row.size() / 3;
        EXPECT_EQ(predictor.Pixels(), pixels);
        if (pixels == 0) continue;  // rows without pixels: checked below
        for (const TPointArray& f : {kFalling, kStep, kBright, RandomFunction(rng), RandomFunction(rng)}) {
            TGistogramData predicted;
            ASSERT_TRUE(predictor.Predict(f, predicted));
            ExpectSame(predicted, AppliedGistograms(src, f));
        }
    }
}

TEST(TGistogramPredictor, BothWaysOfCountingColours) {
    std::mt19937 rng(5);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const TImgTabBGR src = RandomTable(rng, 30, 50);
        const TGistogramPredictor dense(src, 0), sorted(src, UINT64_MAX);
        for (const TPointArray& f : {kFalling, kBright, RandomFunction(rng)}) {
            TGistogramData a, b;
            ASSERT_TRUE(dense.Predict(f, a));
            ASSERT_TRUE(sorted.Predict(f, b));
            ExpectSame(a, AppliedGistograms(src, f));
            ExpectSame(b, a);
        }
    }
}

TEST(TGistogramPredictor, SourceHistogramsAsCalculateChanels) {
    std::mt19937 rng(11);
    const TImgTabBGR src = RandomTable(rng, 20, 40);
    TGistogramData own, counted;
    ASSERT_TRUE(TGistogramPredictor(src).SourceGistograms(own));
    ASSERT_TRUE(CalculateChanels(src, counted, nullptr, nullptr));
    ExpectSame(own, counted);
}

TEST(TGistogramPredictor, OnePixelAndRowsWithoutPixels) {
    const TImgTabBGR onePixel{{255, 0, 0}};  // brightness 147: the falling function gives (187, 0, 0)
    TGistogramData predicted;
    ASSERT_TRUE(PredictGistograms(onePixel, kFalling, predicted));
    EXPECT_EQ(predicted.CountB[187], 1);
    EXPECT_EQ(predicted.CountR[0], 1);
    ExpectSame(predicted, AppliedGistograms(onePixel, kFalling));

    const TImgTabBGR empties(3);  // rows, but no pixels: all counts 0
    ASSERT_TRUE(PredictGistograms(empties, kFalling, predicted));
    ExpectSame(predicted, AppliedGistograms(empties, kFalling));
    EXPECT_EQ(predicted.Total, 0u);
}

TEST(TGistogramPredictor, NothingToPredict) {
    const struct {
        const char* name;
        TImgTabBGR table;
        TPointArray points;
    } cases[] = {
        {"no rows", {}, kFalling},
        {"a row not of whole pixels", {{1, 2, 3, 4}}, kFalling},
        {"more rows than the transformation takes", TImgTabBGR(kMaxTransformRows + 1), kFalling},
        {"a row longer than the counting takes", {std::vector<uint8_t>(3 * (kMaxGistRowPixels + 1))}, kFalling},
        {"one point", {{1, 2, 3}}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGistogramData data;
        data.CountR[7] = 42;
        EXPECT_FALSE(PredictGistograms(c.table, c.points, data));
        EXPECT_EQ(data.CountR[7], 42);  // untouched
    }
}
