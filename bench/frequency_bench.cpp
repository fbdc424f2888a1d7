// The transform of a 4000 x 3000 picture, its spectrum and a frequency filter, at
// 1 and 2 threads. Configured with -DLUMIVEX_OPENCV_BENCH=ON, the same transform
// through OpenCV's dft runs beside it in the same process, at the same thread count.
#include <benchmark/benchmark.h>

#include "BenchPicture.h"
#include "FftPlans.h"
#include "FrequencyService.h"
#include "Threads.h"

#ifdef LUMIVEX_WITH_OPENCV
#include <opencv2/core.hpp>
#endif

using namespace lumivex;
using lumivex::bench::kHeight;
using lumivex::bench::kWidth;
using lumivex::bench::TablePicture;

namespace {

const std::vector<double>& Brightness() {
    static const std::vector<double> y = BrightnessPlane(TablePicture());
    return y;
}

// The plain transform: FFTW's real-to-complex of the brightness, plan kept.
void BM_FftwForward(benchmark::State& state) {
    SetThreadCount(int(state.range(0)));
    TRealPlane plane(Brightness().size());
    std::copy(Brightness().begin(), Brightness().end(), plane.data());
    THalfSpectrum half;
    ForwardReal(plane, kWidth, kHeight, half);  // plans outside the timing
    for (auto _ : state) {
        ForwardReal(plane, kWidth, kHeight, half);
        benchmark::DoNotOptimize(half.data());
    }
}
BENCHMARK(BM_FftwForward)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef LUMIVEX_WITH_OPENCV
// The same real-to-complex transform of the same doubles through cv::dft.
void BM_OpenCvDft(benchmark::State& state) {
    cv::setNumThreads(int(state.range(0)));
    cv::Mat plane(kHeight, kWidth, CV_64F, const_cast<double*>(Brightness().data()));
    cv::Mat out;
    cv::dft(plane, out);
    for (auto _ : state) {
        cv::dft(plane, out);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_OpenCvDft)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// What the window and `spectrum` do: brightness, transform, magnitudes, picture.
void BM_SpectrumPicture(benchmark::State& state) {
    SetThreadCount(int(state.range(0)));
    TSpectrum s;
    TImgTabBGR out;
    SpectrumOfTable(TablePicture(), s);
    for (auto _ : state) {
        SpectrumOfTable(TablePicture(), s);
        SpectrumToTable(s, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SpectrumPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Gaussian low-pass of the three channels: three transforms there and back.
void BM_FrequencyFilter(benchmark::State& state) {
    SetThreadCount(int(state.range(0)));
    TImgTabBGR out;
    const TFrequencyFilter f{TPassKind::Low, TFilterShape::Gauss, 40, 2};
    FrequencyFilterTab(TablePicture(), out, f);
    for (auto _ : state) {
        FrequencyFilterTab(TablePicture(), out, f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FrequencyFilter)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
