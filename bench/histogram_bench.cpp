// The histogram and the brightness transformation on a 4000 x 3000 picture, in
// megapixels per second, beside a plain 256-entry lookup per channel as the mark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "BenchPicture.h"
#include "GistogramGenerators.h"
#include "GistogramMainData01.h"
#include "GistogramPrediction.h"
#include "GistogramTransform.h"
#include "PointEditorModel.h"

namespace {

using namespace lumivex;

using bench::kHeight;
using bench::kWidth;

// Every benchmark here works on the shared table, built once on first use.
const TImgTabBGR& Picture() { return bench::TablePicture(); }

// The rate is always over the whole 12,000,000-pixel picture, whatever each iteration does.
void Rate(benchmark::State& state) {
    state.counters["MPix/s"] =
        benchmark::Counter(double(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

// The thread count is the only argument; the counts go into data, and CountR is used only to keep
// that work from being dropped.
void BM_CalculateChanels(benchmark::State& state) {
    const bench::TThreadsArg threads(state, 0);
    const TImgTabBGR& src = Picture();
    TGistogramData data;
    for (auto _ : state) {
        CalculateChanels(src, data, nullptr, nullptr);
        benchmark::DoNotOptimize(data.CountR.data());
    }
    Rate(state);
}
BENCHMARK(BM_CalculateChanels)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);

// The function as the window applies it: through the 512 x 512 editor.
TPointArray ThroughEditor(const TPointArray& points) {
    // The points go in and come back out through the editor, so the function timed is the one the
    // window would apply after the editor has handled them.
    TPointEditorModel editor(kPointEditorSide, kPointEditorSide);
    editor.SetPoints(points);
    return editor.GetPoints();
}

// Arguments 0 to 3 choose the function; any other value falls through to the step.
TPointArray Function(int which) {
    TPointArray p;
    switch (which) {
    case 0: return ThroughEditor({{0, 255}, {255, 0}});  // negative: most pixels brighten and saturate
    case 1: GenerateSmoothPoints(4, 1, 16, p); return ThroughEditor(p);  // X^2: darkens
    case 2: GenerateSmoothPoints(3, 1, 16, p); return ThroughEditor(p);  // Sqrt: brightens
    default: GenerateSpecialPoints(1, 2, 2, p); return ThroughEditor(p);  // step, 16 sections
    }
}

// The function is the first argument and the thread count the second, hence index 1.
void BM_ApplyFuncToTab(benchmark::State& state) {
    const bench::TThreadsArg threads(state, 1);
    const TImgTabBGR& src = Picture();
    const TPointArray points = Function(int(state.range(0)));
    TImgTabBGR dst;
    // The segment table is passed in and reused across iterations.
    TFuncSegments segments;
    for (auto _ : state) {
        ApplyFuncToTab(src, dst, points, segments, nullptr, nullptr);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    Rate(state);
}
BENCHMARK(BM_ApplyFuncToTab)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1), bench::ThreadCounts()})
    ->ArgNames({"function", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The histograms of a function's result while a curve is edited: the one-time sorting
// of the picture into colour classes, then the counting per function, beside what
// applying and counting costs.
void BM_PredictionPrepare(benchmark::State& state) {
    const bench::TThreadsArg threads(state, 0);
    const TImgTabBGR& src = Picture();
    for (auto _ : state) {
        // Built inside the loop, so construction itself is what is timed; Ready is read only to
        // keep that work live.
        TGistogramPredictor predictor(src);
        benchmark::DoNotOptimize(predictor.Ready());
    }
    Rate(state);
}
BENCHMARK(BM_PredictionPrepare)->Apply(bench::Threads)->Unit(benchmark::kMillisecond);

void BM_PredictGistograms(benchmark::State& state) {
    // Static, so the predictor is built once, outside any timing, and shared by all four function
    // arguments; no thread count is set here.
    static const TGistogramPredictor predictor(Picture());
    const TPointArray points = Function(int(state.range(0)));
    TGistogramData data;
    for (auto _ : state) {
        predictor.Predict(points, data);
        benchmark::DoNotOptimize(data.CountR.data());
    }
    Rate(state);
}
BENCHMARK(BM_PredictGistograms)->ArgName("function")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Applying the function and then counting the result is the cost the prediction is weighed
// against.
void BM_ApplyThenCount(benchmark::State& state) {
    const bench::TThreadsArg threads(state, 1);
    const TImgTabBGR& src = Picture();
    const TPointArray points = Function(int(state.range(0)));
    TImgTabBGR dst;
    TFuncSegments segments;
    TGistogramData data;
    for (auto _ : state) {
        ApplyFuncToTab(src, dst, points, segments, nullptr, nullptr);
        CalculateChanels(dst, data, nullptr, nullptr);
        benchmark::DoNotOptimize(data.CountR.data());
    }
    Rate(state);
}
BENCHMARK(BM_ApplyThenCount)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1), bench::ThreadCounts()})
    ->ArgNames({"function", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The per-pixel reference form, for comparison.
void BM_TransformPixelLiteral(benchmark::State& state) {
    const TImgTabBGR& src = Picture();
    TFuncSegments segments;
    BuildSegmentTable(Function(int(state.range(0))), segments);
    // Starts as a full copy, so every row already has its size; each iteration then copies the
    // source row back and transforms it in place.
    TImgTabBGR dst = src;
    for (auto _ : state) {
        for (size_t r = 0; r < src.size(); ++r) {
            dst[r] = src[r];
            // Walks whole 3-byte pixels; a trailing part of a pixel, if any, is left unchanged.
            for (size_t i = 0; i + 3 <= dst[r].size(); i += 3) TransformPixel(segments, dst[r].data() + i);
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    Rate(state);
}
BENCHMARK(BM_TransformPixelLiteral)->ArgName("function")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The mark: one 256-entry table per channel, applied to every byte.
void BM_Lookup256(benchmark::State& state) {
    const TImgTabBGR& src = Picture();
    uint8_t lut[3][256];
    // Each channel's table inverts its byte, v to 255 − v (10 becomes 245), the same mapping as
    // function 0.
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) lut[c][v] = uint8_t(255 - v);
    // Rows start empty and get their size from resize in the first iteration; later iterations
    // leave it unchanged.
    TImgTabBGR dst(src.size());
    for (auto _ : state) {
        for (size_t r = 0; r < src.size(); ++r) {
            const auto& s = src[r];
            auto& d = dst[r];
            d.resize(s.size());
            for (size_t i = 0; i + 3 <= s.size(); i += 3) {
                d[i] = lut[0][s[i]];
                d[i + 1] = lut[1][s[i + 1]];
                d[i + 2] = lut[2][s[i + 2]];
            }
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    Rate(state);
}
// One run only: the lookup takes no function or thread count.
BENCHMARK(BM_Lookup256)->Unit(benchmark::kMillisecond);

}  // namespace
