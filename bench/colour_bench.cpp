// The colour components and the resize of the 4000 x 3000 picture, at one thread
// and at every processor: the computing alone, without reading or writing a file.
#include <benchmark/benchmark.h>

#include "BenchPicture.h"
#include "ColourComponents.h"
#include "Resample.h"

using namespace lumivex;
using lumivex::bench::kHeight;
using lumivex::bench::kWidth;
using lumivex::bench::TablePicture;
using lumivex::bench::TThreadsArg;

namespace {

// The heap grown ahead for the source, a doubled result and the one before it, as the
// program's loader does for its tables: the runs then time the computing, not the
// first touch of fresh pages.
const bool kReserved = [] {
    ReserveTableMemory(size_t(kWidth) * size_t(kHeight) * 3 * 10);
    return true;
}();

// Arguments: the component's index in kColourComponents, the thread count.
void BM_ComponentToTab(benchmark::State& state) {
    const TThreadsArg threads(state, 1);
    const TColourComponent component = kColourComponents[size_t(state.range(0))].Component;
    TImgTabBGR dst;
    for (auto _ : state) {
        ComponentToTab(TablePicture(), dst, component);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetLabel(kColourComponents[size_t(state.range(0))].Name);
}
BENCHMARK(BM_ComponentToTab)
    ->ArgNames({"component", "threads"})
    ->ArgsProduct({{0, 3, 4, 5, 8, 9}, bench::ThreadCounts()})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: the method's index in kResizeMethods, the new size in per cent of the
// picture's (50: to half, 200: to double), the thread count.
void BM_ResizeTab(benchmark::State& state) {
    const TThreadsArg threads(state, 2);
    const TResizeMethod method = kResizeMethods[size_t(state.range(0))].Method;
    const int w = int(kWidth * state.range(1) / 100), h = int(kHeight * state.range(1) / 100);
    TImgTabBGR dst;
    for (auto _ : state) {
        ResizeTab(TablePicture(), dst, w, h, method);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetLabel(kResizeMethods[size_t(state.range(0))].Name);
}
BENCHMARK(BM_ResizeTab)
    ->ArgNames({"method", "percent", "threads"})
    ->ArgsProduct({{0, 1, 2}, {50, 200}, bench::ThreadCounts()})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The side-by-side view of the lesson: a 200 x 150 part of the picture doubled, by
// all three methods.
void BM_ResizeRegionEachMethod(benchmark::State& state) {
    std::array<TImgTabBGR, kResizeMethods.size()> parts;
    for (auto _ : state) {
        ResizeRegionEachMethod(TablePicture(), 2 * kWidth, 2 * kHeight, TRect{3000, 2000, 3200, 2150}, parts);
        benchmark::DoNotOptimize(parts.data());
    }
}
BENCHMARK(BM_ResizeRegionEachMethod)->Unit(benchmark::kMicrosecond);

}  // namespace
