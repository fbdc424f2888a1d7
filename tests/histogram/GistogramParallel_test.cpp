// The transformation, the counting and the forecast's preparation give the same
// results at any thread count, on odd sizes with random curves.
#include <gtest/gtest.h>

#include <string>

#include "GistogramMainData01.h"
#include "GistogramPrediction.h"
#include "GistogramTransform.h"
#include "Recorders.h"
#include "TestThreads.h"
#include "TransformCases.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::TThreadCheckingProgress;
using test::TSize;
using test::TThreadCountScope;


class GistogramThreads : public ::testing::TestWithParam<TSize> {};

// References are made at one thread, then each count in kThreadCounts must reproduce them exactly
// for the counts, the transformed table and both forecasts.
TEST_P(GistogramThreads, TransformCountsAndForecastAreTheSameAtAnyThreadCount) {
    const TSize size = GetParam();
    // The seed is taken from the size, so each size gets its own data that still repeats from run
    // to run.
    std::mt19937 rng(uint32_t(size.W * 131 + size.H));
    const TImgTabBGR src = test::RandomTable(size.W, size.H, rng());
    // A falling line and a curve that takes many pixels past 255, then six random functions.
    std::vector<TPointArray> curves = {{{0, 255}, {255, 0}}, {{0, 0}, {40, 200}, {120, 255}, {255, 255}}};
    for (int k = 0; k < 6; ++k) curves.push_back(test::RandomFunction(rng));

    TGistogramData sourceCounts;
    std::vector<TImgTabBGR> transformed;
    std::vector<TGistogramData> forecasts;
    {
        // The scope holds the thread count at 1 only inside this block; the loop below sets each
        // count in turn.
        TThreadCountScope one(1);
        ASSERT_TRUE(CalculateChanels(src, sourceCounts, nullptr, nullptr));
        for (const auto& f : curves) {
            TImgTabBGR dst;
            TFuncSegments segments;
            ApplyFuncToTab(src, dst, f, segments, nullptr, nullptr);
            transformed.push_back(dst);
            TGistogramData data;
            // Predicting from the source with threshold 0 gives the forecast that the dense and
            // the sorted predictors are later compared with.
            TGistogramPredictor(src, 0).Predict(f, data);
            forecasts.push_back(data);
        }
    }
    for (int threads : kThreadCounts) {
        TThreadCountScope scope(threads);
        const std::string where = std::to_string(threads) + " threads";
        TThreadCheckingProgress countBar;
        TGistogramData counts;
        ASSERT_TRUE(CalculateChanels(src, counts, &countBar, nullptr)) << where;
        EXPECT_TRUE(test::SameGistograms(counts, sourceCounts)) << where;
        // The checking recorder must count no foreign calls, and the highest position it got must
        // be the last row index, H − 1.
        EXPECT_EQ(countBar.ForeignCalls, 0) << where;
        EXPECT_EQ(*std::max_element(countBar.Positions.begin(), countBar.Positions.end()), size.H - 1) << where;
        // Both ways of counting colours: the dense table and the sort.
        const TGistogramPredictor dense(src, 0), sorted(src, UINT64_MAX);
        for (size_t i = 0; i < curves.size(); ++i) {
            TImgTabBGR dst;
            TFuncSegments segments;
            TThreadCheckingProgress bar;
            ApplyFuncToTab(src, dst, curves[i], segments, &bar, nullptr);
            // The table from the threaded run must match the one-thread table byte for byte, with
            // no foreign progress calls.
            EXPECT_TRUE(dst == transformed[i]) << "curve " << i << ", " << where;
            EXPECT_EQ(bar.ForeignCalls, 0) << where;
            for (const TGistogramPredictor* p : {&dense, &sorted}) {
                TGistogramData data;
                p->Predict(curves[i], data);
                EXPECT_TRUE(test::SameGistograms(data, forecasts[i])) << "curve " << i << ", " << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OddSizes, GistogramThreads, ::testing::ValuesIn(test::kOddSizes),
                         [](const auto& info) { return test::SizeName(info.param); });

}  // namespace
}  // namespace lumivex
