#pragma once
// The arithmetic of the filter window's two sliders, apart from the window so that
// tests can hold it to its formulas. Positions run from -10 to 10.
#include <cstdint>
#include <optional>

#include "Tables.h"

namespace lumivex {

constexpr int kSliderMin = -10;
constexpr int kSliderMax = 10;

// The brightness slider moves the scale by up to 45% of the kernel sum either way
// (to the right the picture brightens: the divisor shrinks). Empty when the slider
// cannot act: the sum leaves 32 bits or 45% of it is below 1.
std::optional<int32_t> BrightnessScale(const TKernelMatrix& kernel, int position);

// The kernel's centre and sum when it was last loaded or committed in the grid: the
// focus slider works from them.
struct TFocusBase {
    int32_t Centre = 0;
    int32_t Sum = 0;
};

struct TFocusResult {
    int32_t Centre;
    int32_t Scale;
};

// The focus slider lowers (to the right) or raises the centre by up to Sum - 1 and
// makes the new kernel sum the scale. When that sum would be below 1 or the centre
// out of range, the centre keeps its current value and the scale is the base sum.
// Empty without a base (a sum below 1).
std::optional<TFocusResult> FocusKernel(const TKernelMatrix& kernel, const TFocusBase& base, int position);

}  // namespace lumivex
