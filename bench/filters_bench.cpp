// FilterForTabColor on a 4000 x 3000 picture: the six presets and two full 7 x 7
// kernels, in megapixels per second; and the kernel insight of the filter window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "BenchPicture.h"
#include "DFilterPopular.h"
#include "EngineImgService01.h"
#include "DFilterService01.h"
#include "KernelInsight.h"
#include "KernelInsightPictures.h"
#include "KernelMatrix.h"

namespace {

using namespace lumivex;

using bench::kHeight;
using bench::kWidth;

const TImgTabColor& Picture() {
    static const TImgTabColor picture = [] {
        TImgTabColor t(kHeight, std::vector<TPixelBGR>(kWidth));
        bench::MakePicture([&t](int r, int c, uint8_t b, uint8_t g, uint8_t red) { t[r][c] = {b, g, red}; });
        return t;
    }();
    return picture;
}

// Every coefficient nonzero: a centre-heavy bell with a negative ring.
TKernelMatrix FullKernel(int32_t unit) {
    TKernelMatrix k{};
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const int d2 = (i - 3) * (i - 3) + (j - 3) * (j - 3);
            k[i][j] = unit * (d2 <= 2 ? 4 - d2 : (d2 <= 8 ? 1 : -1));
        }
    k[3][3] = unit * 12;
    return k;
}

const TImgTabColor& Noise() {
    static const TImgTabColor picture = [] {
        TImgTabColor t;
        TabBRGtoTabColor(bench::NoisePicture(), t, nullptr);
        return t;
    }();
    return picture;
}

void RunFilter(benchmark::State& state, const TKernelMatrix& kernel, const TImgTabColor& src = Picture(),
               int32_t scale = 0) {
    const bench::TThreadsArg threads(state, 0);
    if (scale == 0) scale = KernelSum(kernel).value_or(1);
    TImgTabColor dst;
    for (auto _ : state) {
        FilterForTabColor(kernel, scale, src, dst, nullptr);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] =
        benchmark::Counter(double(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

void BM_PopFilterH1(benchmark::State& s) { RunFilter(s, PopFilterH1); }
void BM_PopFilterH2(benchmark::State& s) { RunFilter(s, PopFilterH2); }
void BM_PopFilterH3(benchmark::State& s) { RunFilter(s, PopFilterH3); }
void BM_PopFilterL1(benchmark::State& s) { RunFilter(s, PopFilterL1); }
void BM_PopFilterL2(benchmark::State& s) { RunFilter(s, PopFilterL2); }
void BM_PopFilterL3(benchmark::State& s) { RunFilter(s, PopFilterL3); }
// Small coefficients keep every partial sum in 16 bits; large ones need 32.
void BM_Full7x7Small(benchmark::State& s) { RunFilter(s, FullKernel(1)); }
void BM_Full7x7Large(benchmark::State& s) { RunFilter(s, FullKernel(1000)); }
// The narrow sharpening at scale 1 on noise: nearly every pixel takes the joint correction.
void BM_PopFilterH3NoiseScale1(benchmark::State& s) { RunFilter(s, PopFilterH3, Noise(), 1); }

BENCHMARK(BM_PopFilterH1)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopFilterH2)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopFilterH3)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopFilterL1)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopFilterL2)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopFilterL3)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Full7x7Small)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Full7x7Large)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopFilterH3NoiseScale1)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);

// The filter window recomputes the kernel insight on every change of the kernel or
// the scale: the gains and the 64 x 64 response, then the picture it shows.
void BM_KernelInsight(benchmark::State& state) {
    const TKernelMatrix kernel = FullKernel(1000);
    TKernelInsight insight;
    for (auto _ : state) {
        KernelInsight(kernel, 12345, insight);
        benchmark::DoNotOptimize(insight.Response.data());
    }
}
void BM_KernelInsightPicture(benchmark::State& state) {
    const TKernelMatrix kernel = FullKernel(1000);
    TKernelInsight insight;
    for (auto _ : state) {
        KernelInsight(kernel, 12345, insight);
        QImage picture = ResponsePicture(insight, 2);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_KernelInsight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelInsightPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
