// The segmentation lesson's whole-picture routines on the 4000 x 3000 picture: erosion
// and dilation with rectangles of growing size (whose cost should not grow), a disk,
// the Sobel magnitude and Canny's stages.
#include "BenchPicture.h"
#include "Canny.h"
#include "Edges.h"
#include "Morphology.h"

namespace lumivex::bench {
namespace {

TStructElement Element(int kind, int size) {
    TStructElement se;
    if (kind == 0) MakeRectElement(size, size, se);
    else MakeDiskElement(size, se);
    return se;
}

// Args: kind (0 rect, 1 disk), size, dilate (0/1), threads.
void BM_Morph(benchmark::State& state) {
    TThreadsArg threads(state, 3);
    const TStructElement se = Element(int(state.range(0)), int(state.range(1)));
    const TImgTabBGR& src = TablePicture();
    TImgTabBGR dst;
    for (auto _ : state) {
        if (state.range(2)) DilateTab(src, se, dst);
        else ErodeTab(src, se, dst);
        benchmark::DoNotOptimize(dst.data());
    }
}
void MorphArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"disk", "size", "dilate", "threads"})->UseRealTime();
    for (int64_t t : ThreadCounts()) {
        for (int64_t size : {3, 15, 31})
            for (int64_t dilate : {0, 1}) b->Args({0, size, dilate, t});
        for (int64_t dilate : {0, 1}) b->Args({1, 7, dilate, t});
    }
}
BENCHMARK(BM_Morph)->Apply(MorphArgs)->Unit(benchmark::kMillisecond);

// A full rectangle's row minima by doubling or by van Herk's blocks, one thread.
void BM_ErodeRowWays(benchmark::State& state) {
    TThreadsArg threads(state, 1);
    const int saved = gMorphDoublingMaxWidth;
    gMorphDoublingMaxWidth = state.range(2) ? 1000 : 0;
    TStructElement se;
    MakeRectElement(int(state.range(0)), 1, se);
    TImgTabBGR dst;
    for (auto _ : state) {
        ErodeTab(TablePicture(), se, dst);
        benchmark::DoNotOptimize(dst.data());
    }
    gMorphDoublingMaxWidth = saved;
}
BENCHMARK(BM_ErodeRowWays)
    ->ArgNames({"width", "threads", "doubling"})
    ->ArgsProduct({{3, 5, 7, 9, 15, 17, 31}, {1}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SobelMagnitude(benchmark::State& state) {
    TThreadsArg threads(state, 0);
    TGreyPlane y, out;
    for (auto _ : state) {
        BrightnessPlane(TablePicture(), y);
        EdgePlane(y, TEdgeOperator::Sobel, out);
        benchmark::DoNotOptimize(out.Pix.data());
    }
}
BENCHMARK(BM_SobelMagnitude)->Apply(Threads)->Unit(benchmark::kMillisecond);

// Args: smooth, threads. The thresholds of the CLI comparison.
void BM_CannyEdges(benchmark::State& state) {
    TThreadsArg threads(state, 1);
    TCannyStages st;
    TGreyPlane out;
    for (auto _ : state) {
        CannyGradient(TablePicture(), state.range(0) != 0, st);
        CannySuppress(st);
        CannyThresholds(st, 50, 150);
        CannyStagePlane(st, TCannyStage::Edges, out);
        benchmark::DoNotOptimize(out.Pix.data());
    }
}
void CannyArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"smooth", "threads"})->UseRealTime();
    for (int64_t t : ThreadCounts())
        for (int64_t smooth : {0, 1}) b->Args({smooth, t});
}
BENCHMARK(BM_CannyEdges)->Apply(CannyArgs)->Unit(benchmark::kMillisecond);

// Only the thresholds and the hysteresis, as a slider moves.
void BM_CannyNewThresholds(benchmark::State& state) {
    TCannyStages st;
    CannyGradient(TablePicture(), false, st);
    CannySuppress(st);
    for (auto _ : state) {
        CannyThresholds(st, 50, 150);
        benchmark::DoNotOptimize(st.Edges.data());
    }
}
BENCHMARK(BM_CannyNewThresholds)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex::bench
