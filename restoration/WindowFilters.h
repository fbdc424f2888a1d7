#pragma once
// The nonlinear and mean filters of the restoration lesson, and the adaptive median.
//
// Every filter looks at a SIZE x SIZE window centred on the pixel, each channel on its
// own. Where the window leaves the picture it takes the nearest pixel of the picture:
// the row and the column are each clamped, so a border pixel counts several times
// and a picture smaller than the window still has a full window everywhere.
//
// All routines return false, leaving Dst untouched, for a table without pixels, with
// rows of unequal length, or for a parameter out of its range; they share the rows
// of the picture among the engine's threads and give the same bytes at any count.
#include <cstdint>

#include "Tables.h"

namespace lumivex {

// The window's side: odd, 3..15.
constexpr int kMinWindowSize = 3;
constexpr int kMaxWindowSize = 15;
constexpr int kDefaultWindowSize = 3;
inline bool WindowSizeValid(int size) { return size >= kMinWindowSize && size <= kMaxWindowSize && size % 2 == 1; }

enum class TRankFilter { Median, Min, Max, Midpoint, AlphaTrim };
enum class TMeanFilter { Arithmetic, Geometric, Harmonic, Contraharmonic };

// The alpha-trimmed mean drops D values, D even and 0..SIZE*SIZE - 1; the default
// drops one value at each end.
constexpr int kDefaultAlphaTrimD = 2;
inline bool AlphaTrimValid(int size, int d) {
    return WindowSizeValid(size) && d >= 0 && d % 2 == 0 && d <= size * size - 1;
}

// The contraharmonic order Q: positive removes pepper, negative salt.
constexpr double kMinContraharmonicQ = -10.0;
constexpr double kMaxContraharmonicQ = 10.0;
constexpr double kDefaultContraharmonicQ = 1.5;
inline bool ContraharmonicValid(double q) { return q >= kMinContraharmonicQ && q <= kMaxContraharmonicQ; }

// The adaptive median's largest window, odd 3..15.
constexpr int kDefaultAdaptiveMax = 7;
inline bool AdaptiveMaxValid(int smax) { return WindowSizeValid(smax); }

// Order-statistic filters over the window's n = SIZE * SIZE values: the middle of
// them sorted, the least, the greatest, (min + max + 1) / 2, or the mean of what is
// left after the D / 2 lowest and D / 2 highest are dropped, halves up:
// (2 sum + m) / (2 m) with m = n - D. D is used by AlphaTrim only.
bool RankFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, TRankFilter filter, int size, int d = 0);

// Means of the window's n values. Arithmetic: halves up, (2 sum + n) / (2 n).
// Geometric: round(exp(S / n)), S the sum of ln v, 0 when any value is 0. Harmonic:
// round(n / S), S the sum of 1 / v, 0 when any value is 0. Contraharmonic of order Q:
// round(N / D) clamped to 0..255 with N the sum of v^(Q + 1) and D of v^Q, values 0
// left out of both sums when Q < 0, and 0 when D = 0. The sums in double precision,
// over the window row by row from the top, each row from the left, so that every
// pixel's sum is the same whatever the path the loops take. Round: halves away from
// zero. Q is used by Contraharmonic only.
bool MeanFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, TMeanFilter filter, int size, double q = 0.0);

// The adaptive median: with z the pixel's value, starting with s = 3, zmin, zmed and
// zmax of the s x s window; when zmin < zmed < zmax the result is z if zmin < z <
// zmax, else zmed; otherwise s grows by 2, and past SMAX the result is the zmed of
// the SMAX window. An impulse is replaced, a detail that is no impulse is kept.
bool AdaptiveMedianTab(const TImgTabBGR& src, TImgTabBGR& dst, int smax);

}  // namespace lumivex
