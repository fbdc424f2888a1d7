#pragma once
// What a kernel does to frequencies: its gains on a flat area and on a one-pixel
// checkerboard, and the magnitude of its 2-D discrete Fourier transform, divided by
// the scale so that each number is the filter's gain at that frequency. The
// corrections to 0..255 that follow the division are not linear and are left out.
#include <cstdint>
#include <optional>
#include <vector>

#include "Tables.h"

namespace lumivex {

// The transform is taken on a kResponseSize x kResponseSize grid of frequencies, the
// zero frequency at [kResponseCentre][kResponseCentre]; row and column 0 hold the
// highest frequency, (-1)^n down the rows and across the columns.
constexpr int kResponseSize = 64;
constexpr int kResponseCentre = kResponseSize / 2;

struct TKernelInsight {
    int64_t Sum = 0;
    int32_t Scale = 0;
    // The filter runs only with a scale of 1 or more. Below that the gains are empty
    // and Response is the kernel's own transform (divisor 1).
    bool ScaleUsable = false;
    int32_t Divisor = 1;
    std::optional<double> FlatGain;     // sum / scale
    std::optional<double> CheckerGain;  // sum of k(i, j) (-1)^(i + j) / scale; negative inverts the pattern
    // |F(u, v)| / divisor, row-major; row index the vertical frequency u, column the
    // horizontal v, each shifted by kResponseCentre.
    std::vector<double> Response;
    double MaxResponse = 0.0;

    double At(int row, int col) const { return Response[size_t(row) * kResponseSize + size_t(col)]; }
};

// Kernel rows weigh source rows, so the transform of row i carries the vertical
// frequency; taps are placed at their offsets -3..3 from the centre.
void KernelInsight(const TKernelMatrix& kernel, int32_t scale, TKernelInsight& out);

// The colour of a gain on the response picture's scale 0..max: dark for 0, light
// for max, the lightness rising all the way. A max of 0 or less gives the dark end.
// The value is a 32-bit bitmap's pixel: 0xFF, then red, green and blue bytes.
uint32_t ResponseColour(double value, double max);

}  // namespace lumivex
