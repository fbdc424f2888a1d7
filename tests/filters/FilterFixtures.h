#pragma once
// Random tables and kernels for the filter tests: hard edges, and kernels of every
// accumulator width the engine picks.
#include <random>

#include "KernelMatrix.h"
#include "Tables.h"

namespace lumivex::test {

inline TImgTabColor RandomTable(std::mt19937& rng, int h, int w, int style) {
    TImgTabColor t(static_cast<size_t>(h), std::vector<TPixelBGR>(static_cast<size_t>(w)));
    std::uniform_int_distribution<int> any(0, 255), coin(0, 1);
    for (auto& row : t)
        for (auto& p : row) {
            if (style == 0) p = {uint8_t(any(rng)), uint8_t(any(rng)), uint8_t(any(rng))};
            else p = {uint8_t(coin(rng) * 255), uint8_t(coin(rng) * 255), uint8_t(any(rng))};  // hard edges
        }
    return t;
}

// Kernels of every accumulator width the engine picks: small (16-bit sums), medium
// (32-bit), and large coefficients whose sums need 64 bits.
inline TKernelMatrix RandomKernel(std::mt19937& rng, int kind) {
    const int32_t limits[] = {4, 3000, kMaxKernelCoef};
    std::uniform_int_distribution<int32_t> coef(-limits[kind], limits[kind]);
    std::uniform_int_distribution<int> density(0, 3), pick(0, 9);
    const int keep = density(rng);  // 0: very sparse .. 3: full
    TKernelMatrix k{};
    for (auto& row : k)
        for (auto& v : row) v = (keep == 3 || pick(rng) < keep * 3) ? coef(rng) : 0;
    k[3][3] = std::uniform_int_distribution<int32_t>(1, limits[kind])(rng);
    return k;
}

inline TImgTabColor Uniform(int h, int w, TPixelBGR p) { return TImgTabColor(size_t(h), std::vector<TPixelBGR>(size_t(w), p)); }

inline TPixelBGR Grey(uint8_t v) { return {v, v, v}; }

// A 7 x 7 grey table, 0 but for the centre 10 and its neighbours 20 (above), 30 (below),
// 40 (left) and 50 (right): the narrow smoothing gives (2 * 10 + 140) / 6 = 26.67 there.
inline TImgTabColor SevenBySevenCross() {
    TImgTabColor src = Uniform(7, 7, Grey(0));
    src[3][3] = Grey(10);
    src[2][3] = Grey(20);
    src[4][3] = Grey(30);
    src[3][2] = Grey(40);
    src[3][4] = Grey(50);
    return src;
}

}  // namespace lumivex::test
