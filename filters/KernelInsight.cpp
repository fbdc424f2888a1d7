#include "KernelInsight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "KernelMatrix.h"

namespace lumivex {

namespace {

using TComplex = std::complex<double>;

// exp(-2 pi i n / N) for n = 0..N-1: every twiddle the transform needs, since the
// products of a frequency and a tap offset are taken modulo N.
const std::array<TComplex, kResponseSize>& Twiddles() {
    static const std::array<TComplex, kResponseSize> table = [] {
        std::array<TComplex, kResponseSize> t{};
        for (int n = 0; n < kResponseSize; ++n) {
            const double angle = -2.0 * std::numbers::pi * n / kResponseSize;
            t[size_t(n)] = {std::cos(angle), std::sin(angle)};
        }
        return t;
    }();
    return table;
}

int Wrap(int n) { return ((n % kResponseSize) + kResponseSize) % kResponseSize; }

// A light-rising scale from near black through violet, red and orange to pale yellow.
struct TStop {
    double At;
    int R, G, B;
};
constexpr TStop kStops[] = {
    {0.00, 0, 0, 4}, {0.25, 87, 16, 110}, {0.50, 188, 55, 84}, {0.75, 249, 142, 9}, {1.00, 252, 255, 164},
};

int Mix(int a, int b, double t) { return int(std::nearbyint(a + (b - a) * t)); }

}  // namespace

void KernelInsight(const TKernelMatrix& kernel, int32_t scale, TKernelInsight& out) {
    out.Sum = WideKernelSum(kernel);
    out.Scale = scale;
    out.ScaleUsable = scale >= 1;
    out.Divisor = out.ScaleUsable ? scale : 1;
    int64_t checker = 0;
    for (int i = 0; i < kKernelSize; ++i)
        for (int j = 0; j < kKernelSize; ++j) checker += (i + j) % 2 == 0 ? kernel[i][j] : -int64_t(kernel[i][j]);
    if (out.ScaleUsable) {
        out.FlatGain = double(out.Sum) / scale;
        out.CheckerGain = double(checker) / scale;
    } else {
        out.FlatGain.reset();
        out.CheckerGain.reset();
    }

    // Direct transform of the 49 taps, rows first: 7 x 64 sums of 7 across each
    // kernel row, then 64 x 64 sums of 7 down the columns.
    const auto& w = Twiddles();
    std::array<std::array<TComplex, kResponseSize>, kKernelSize> rows{};
    for (int i = 0; i < kKernelSize; ++i)
        for (int v = 0; v < kResponseSize; ++v) {
            TComplex s = 0.0;
            for (int j = 0; j < kKernelSize; ++j)
                if (kernel[i][j] != 0) s += double(kernel[i][j]) * w[size_t(Wrap(v * (j - kKernelCentre)))];
            rows[size_t(i)][size_t(v)] = s;
        }
    out.Response.assign(size_t(kResponseSize) * kResponseSize, 0.0);
    out.MaxResponse = 0.0;
    for (int p = 0; p < kResponseSize; ++p) {
        const int u = Wrap(p - kResponseCentre);
        for (int q = 0; q < kResponseSize; ++q) {
            const int v = Wrap(q - kResponseCentre);
            TComplex s = 0.0;
            for (int i = 0; i < kKernelSize; ++i) s += rows[size_t(i)][size_t(v)] * w[size_t(Wrap(u * (i - kKernelCentre)))];
            const double m = std::abs(s) / out.Divisor;
            out.Response[size_t(p) * kResponseSize + size_t(q)] = m;
            out.MaxResponse = std::max(out.MaxResponse, m);
        }
    }
}

uint32_t ResponseColour(double value, double max) {
    double t = max > 0 ? value / max : 0.0;
    if (!(t > 0)) t = 0;  // NaN too
    if (t > 1) t = 1;
    size_t k = 1;
    while (k + 1 < std::size(kStops) && t > kStops[k].At) ++k;
    const TStop& a = kStops[k - 1];
    const TStop& b = kStops[k];
    const double f = (t - a.At) / (b.At - a.At);
    return 0xFF000000u | uint32_t(Mix(a.R, b.R, f)) << 16 | uint32_t(Mix(a.G, b.G, f)) << 8 | uint32_t(Mix(a.B, b.B, f));
}

}  // namespace lumivex
