// The restoration filters on the 4000 x 3000 picture, per window size, at one thread
// and at every processor: how the median's cost grows with the window (a sorting
// network for 3 and 5, column histograms from 7 on), the separable min/max, and the
// noise models.
#include <benchmark/benchmark.h>

#include "BenchPicture.h"
#include "NoiseModels.h"
#include "WindowFilters.h"

using namespace lumivex;
using lumivex::bench::TablePicture;
using lumivex::bench::TThreadsArg;

namespace {

// Arguments: window size, thread count.
void SizesAndThreads(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> sizes) {
    b->ArgNames({"size", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
    for (int64_t size : sizes)
        for (int64_t n : bench::ThreadCounts()) b->Args({size, n});
}

template <TRankFilter Filter>
void BM_Rank(benchmark::State& state) {
    TThreadsArg threads(state, 1);
    const TImgTabBGR& src = TablePicture();  // made once, outside the timing
    TImgTabBGR out;
    for (auto _ : state) {
        RankFilterTab(src, out, Filter, int(state.range(0)), 2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_TEMPLATE(BM_Rank, TRankFilter::Median)->Apply([](auto* b) { SizesAndThreads(b, {3, 5, 7, 9, 11, 15}); });
BENCHMARK_TEMPLATE(BM_Rank, TRankFilter::Min)->Apply([](auto* b) { SizesAndThreads(b, {3, 7, 15}); });
BENCHMARK_TEMPLATE(BM_Rank, TRankFilter::Max)->Apply([](auto* b) { SizesAndThreads(b, {3, 15}); });
BENCHMARK_TEMPLATE(BM_Rank, TRankFilter::Midpoint)->Apply([](auto* b) { SizesAndThreads(b, {3, 15}); });
BENCHMARK_TEMPLATE(BM_Rank, TRankFilter::AlphaTrim)->Apply([](auto* b) { SizesAndThreads(b, {3, 15}); });

template <TMeanFilter Filter>
void BM_Mean(benchmark::State& state) {
    TThreadsArg threads(state, 1);
    const TImgTabBGR& src = TablePicture();
    TImgTabBGR out;
    for (auto _ : state) {
        MeanFilterTab(src, out, Filter, int(state.range(0)), 1.5);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_TEMPLATE(BM_Mean, TMeanFilter::Arithmetic)->Apply([](auto* b) { SizesAndThreads(b, {3, 15}); });
BENCHMARK_TEMPLATE(BM_Mean, TMeanFilter::Geometric)->Apply([](auto* b) { SizesAndThreads(b, {3}); });
BENCHMARK_TEMPLATE(BM_Mean, TMeanFilter::Contraharmonic)->Apply([](auto* b) { SizesAndThreads(b, {3}); });

void BM_AdaptiveMedian(benchmark::State& state) {
    TThreadsArg threads(state, 1);
    TImgTabBGR noisy, out;
    AddNoiseTab(TablePicture(), noisy, {TNoiseModel::Impulse, 0.1, 0.1, 1});
    for (auto _ : state) {
        AdaptiveMedianTab(noisy, out, int(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AdaptiveMedian)->Apply([](auto* b) { SizesAndThreads(b, {7}); });

// Arguments: model, thread count.
void BM_Noise(benchmark::State& state) {
    TThreadsArg threads(state, 1);
    const TNoiseModelInfo& info = kNoiseModels[size_t(state.range(0))];
    state.SetLabel(info.Name);
    const TImgTabBGR& src = TablePicture();
    TImgTabBGR out;
    for (auto _ : state) {
        AddNoiseTab(src, out, {info.Model, info.Defaults[0], info.Defaults[1], 1});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Noise)->ArgNames({"model", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond)->Apply([](auto* b) {
    for (int64_t m = 0; m < kNoiseModelCount; ++m)
        for (int64_t n : bench::ThreadCounts()) b->Args({m, n});
});

}  // namespace
