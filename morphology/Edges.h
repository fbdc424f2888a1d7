#pragma once
// Thresholds and edge magnitudes on the brightness Y, the level the brightness
// transformation uses; each writes a grey picture (B = G = R).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Tables.h"

namespace lumivex {

// One byte per pixel, rows from the top.
struct TGreyPlane {
    int W = 0;
    int H = 0;
    std::vector<uint8_t> Pix;
    uint8_t At(int x, int y) const { return Pix[size_t(y) * size_t(W) + size_t(x)]; }
};

// Y of every pixel, by the histogram's own brightness table. False for a table that
// is not a picture (see IsPictureTable).
bool BrightnessPlane(const TImgTabBGR& src, TGreyPlane& y);
// Row R (clamped into the plane) widened by Pad pixels at each end, each the nearest
// pixel: the neighbourhoods of the edge operators and Canny read it.
void ClampedRow(const TGreyPlane& p, int r, int pad, int32_t* out);
// The plane as a picture with B = G = R.
void PlaneToTable(const TGreyPlane& plane, TImgTabBGR& dst);

constexpr int kThresholdMin = 0;
constexpr int kThresholdMax = 255;
// Y > T: 255, else 0.
void ThresholdPlane(const TGreyPlane& y, int t, TGreyPlane& out);
// Otsu's threshold of the plane's levels, as the histogram window finds it; null, or
// the histogram's refusal (a single level present) as a translatable source text.
const char* OtsuLevelOfPlane(const TGreyPlane& y, int& t);

enum class TEdgeOperator { Roberts, Prewitt, Sobel };
struct TEdgeOperatorName {
    const char* Name;
    TEdgeOperator Op;
};
inline constexpr TEdgeOperatorName kEdgeOperators[] = {
    {"roberts", TEdgeOperator::Roberts}, {"prewitt", TEdgeOperator::Prewitt}, {"sobel", TEdgeOperator::Sobel}};
std::optional<TEdgeOperator> EdgeOperatorByName(std::string_view name);

// min(255, isqrt(m)), isqrt being the largest integer whose square is <= m.
inline int CappedRoot(int64_t m) {
    if (m >= 255 * 255) return 255;
    // Below 255^2 a float root is exact for squares and far from the next integer
    // otherwise, so truncating it is the integer root.
    return int(__builtin_sqrtf(float(m)));
}

// The integer gradients of the operator at one pixel, gx growing to the right and gy
// downwards; a neighbourhood reaching outside takes the nearest pixel of the plane.
// Roberts: gx = Y(x, y) - Y(x+1, y+1), gy = Y(x+1, y) - Y(x, y+1); Prewitt: the
// column differences of the three rows summed (row differences for gy); Sobel: as
// Prewitt with the middle row (column) counted twice.
void GradientAt(const TGreyPlane& y, TEdgeOperator op, int x, int row, int& gx, int& gy);
// min(255, isqrt(gx^2 + gy^2)) at every pixel.
void EdgePlane(const TGreyPlane& y, TEdgeOperator op, TGreyPlane& out);

}  // namespace lumivex
