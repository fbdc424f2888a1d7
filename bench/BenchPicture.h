#pragma once
// The picture the benchmarks work on: 4000 x 3000 with photograph-like content
// (smooth shading, some texture and a little noise), so that sharpening pushes a
// realistic share of pixels out of range and JPEG works as hard as on a photograph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Tables.h"
#include "Threads.h"

namespace lumivex::bench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Calls put(row, column, blue, green, red) for every pixel.
template <class Put>
void MakePicture(Put put) {
    std::mt19937 rng(42);
    std::normal_distribution<double> noise(0, 6);
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < kWidth; ++c) {
            const double shade = 128 + 70 * std::sin(r * 0.003) * std::cos(c * 0.002);
            const double texture = 30 * std::sin(r * 0.11 + c * 0.07) * std::sin(c * 0.05);
            const auto channel = [&](double tint) {
                return uint8_t(std::clamp(shade * tint + texture + noise(rng), 0.0, 255.0));
            };
            const uint8_t b = channel(0.8), g = channel(1.0);
            put(r, c, b, g, channel(1.15));
        }
}

// The picture as a pixel table, made once.
inline const TImgTabBGR& TablePicture() {
    static const TImgTabBGR picture = [] {
        TImgTabBGR t(kHeight, std::vector<uint8_t>(size_t(kWidth) * 3));
        MakePicture([&t](int r, int c, uint8_t b, uint8_t g, uint8_t red) {
            t[r][3 * c] = b;
            t[r][3 * c + 1] = g;
            t[r][3 * c + 2] = red;
        });
        return t;
    }();
    return picture;
}

// A 4000 x 3000 picture of random bytes: nearly every pixel a sharpening filter at
// scale 1 gives leaves 0..255 and takes the joint correction.
inline const TImgTabBGR& NoisePicture() {
    static const TImgTabBGR picture = [] {
        std::mt19937 rng(7);
        TImgTabBGR t(kHeight, std::vector<uint8_t>(size_t(kWidth) * 3));
        for (auto& row : t)
            for (auto& b : row) b = uint8_t(rng() >> 24);
        return t;
    }();
    return picture;
}

// The thread counts every engine benchmark runs at: one, and every processor.
inline std::vector<int64_t> ThreadCounts() {
    const int all = ProcessorCount();
    return all > 1 ? std::vector<int64_t>{1, all} : std::vector<int64_t>{1};
}
// For a benchmark whose only argument is the thread count.
// Timed by the clock on the wall: the processor time of the main thread alone would
// leave the workers out.
inline void Threads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->UseRealTime();
    for (int64_t n : ThreadCounts()) b->Arg(n);
}

// Sets the engine's thread count from argument Index of the run, for its duration.
class TThreadsArg {
public:
    TThreadsArg(const benchmark::State& state, int index) : previous_(ThreadCount()) {
        SetThreadCount(int(state.range(index)));
    }
    ~TThreadsArg() { SetThreadCount(previous_); }

private:
    int previous_;
};

}  // namespace lumivex::bench
