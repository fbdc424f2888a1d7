/*
 * Turns a slider position into a new scale, or into a new centre and scale, from the kernel's sum.
 * Both work in 64-bit integers with division truncating toward zero, and return empty when the
 * base sum gives nothing to act on.
 */
#include "FilterSliders.h"

#include "KernelMatrix.h"

namespace lumivex {

std::optional<int32_t> BrightnessScale(const TKernelMatrix& kernel, int position) {
    const std::optional<int32_t> sum = KernelSum(kernel);
    if (!sum) return std::nullopt;
    // 64-bit products: a large kernel sum times 45 would leave 32 bits.
    const int64_t b = int64_t(*sum) * 45 / 100;
    if (b <= 0) return std::nullopt;
    // For a sum of 16, b is 7. Position 10 gives a scale of 9, position -10 gives 23, and position
    // 3 gives t 2 and a scale of 14.
    const int64_t t = b * position / 10;
    return int32_t(*sum - t);
}

std::optional<TFocusResult> FocusKernel(const TKernelMatrix& kernel, const TFocusBase& base, int position) {
    if (base.Sum <= 0) return std::nullopt;
    const int32_t current = kernel[kKernelCentre][kKernelCentre];
    const int64_t t = int64_t(base.Sum - 1) * position / 10;
    const int64_t wanted = int64_t(base.Centre) - t;
    if (CoefInRange(wanted)) {
        TKernelMatrix trial = kernel;
        trial[kKernelCentre][kKernelCentre] = int32_t(wanted);
        const std::optional<int32_t> sum = KernelSum(trial);
        if (sum && *sum > 0) return TFocusResult{int32_t(wanted), *sum};
    }
    return TFocusResult{current, base.Sum};
}

}  // namespace lumivex
