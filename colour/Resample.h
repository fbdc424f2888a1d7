#pragma once
// Resizing a picture with the three classic interpolations, each channel on its own:
// nearest (blocks), bilinear (blur) and bicubic with Keys' kernel, a = -0.5 (sharper,
// with a ring at edges). Pixel centres are aligned: output pixel i of W sits at
// source position (i + 0.5) w / W - 0.5, so a picture shrunk or enlarged stays
// centred; pixels beyond the border repeat the nearest edge pixel.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

enum class TResizeMethod { Nearest, Bilinear, Bicubic };

struct TResizeMethodName {
    TResizeMethod Method;
    const char* Name;
};
// In the order the side-by-side view shows them, with their command-line names.
inline constexpr std::array<TResizeMethodName, 3> kResizeMethods = {{
    {TResizeMethod::Nearest, "nearest"},
    {TResizeMethod::Bilinear, "bilinear"},
    {TResizeMethod::Bicubic, "bicubic"},
}};
std::optional<TResizeMethod> ResizeMethodByName(std::string_view name);
const char* ResizeMethodName(TResizeMethod method);

// The sizes a result may have: as wide as a bitmap row may be, as high as a table.
constexpr int kMinResizeSide = 1;
constexpr int kMaxResizeWidth = kMaxBitmapWidth;        // 10,922
constexpr int kMaxResizeHeight = int(kMaxTableRows);    // 65,536
constexpr TResizeMethod kDefaultResizeMethod = TResizeMethod::Bilinear;
inline bool ResizeSizeValid(long long w, long long h) {
    return w >= kMinResizeSide && w <= kMaxResizeWidth && h >= kMinResizeSide && h <= kMaxResizeHeight;
}

// Keys' cubic convolution kernel with a = -0.5, the one that reproduces a quadratic
// exactly: 1.5|t|³ - 2.5|t|² + 1 up to 1, -0.5|t|³ + 2.5|t|² - 4|t| + 2 below 2, else 0.
double KeysKernel(double t);

// Dst becomes Src resized to W x H. Output pixel (i, j), column i, row j, of a source
// w wide and h high:
//   nearest   the source pixel (((2i + 1) w) div (2W), ((2j + 1) h) div (2H)), in
//             integers, so that no ratio rounds differently in floating point;
//   bilinear, bicubic: x = (i + 0.5) * w / W - 0.5, y likewise, in double;
//             x0 = floor(x), fx = x - x0; pixels outside take the nearest edge pixel
//             (column clamped to 0..w-1, row to 0..h-1);
//   bilinear  (1 - fy) * ((1 - fx) p(x0, y0) + fx p(x0+1, y0))
//             + fy * ((1 - fx) p(x0, y0+1) + fx p(x0+1, y0+1));
//   bicubic   columns x0-1..x0+2 and rows y0-1..y0+2 weighted by KeysKernel of their
//             distance: each row's sum over its four columns first, then the four
//             row sums weighted by row;
// then rounded halves away from zero and held to 0..255. The sums over columns are
// what a horizontal pass gives, so the work is done as one: each source row is
// weighed across once into a row of doubles and the output rows weigh those, with
// the very operations above in their order, so the bytes do not change. Rows are
// shared out over the engine's threads with the same bytes at any count. The
// progress sink goes 0..H, back to 0 at the end. False, with a warning and Dst
// untouched, for a size out of range, a table without pixels or uneven, or when
// memory runs out.
bool ResizeTab(const TImgTabBGR& src, TImgTabBGR& dst, int w, int h, TResizeMethod method,
               IProgress* progress = nullptr, IReporter* reporter = nullptr);

// Part of the W x H result: the pixels of columns Region.Left..Right-1 and rows
// Region.Top..Bottom-1 (Right and Bottom exclusive), the same bytes as those pixels
// of ResizeTab's result, at the cost of the part alone. The region is clipped to the
// W x H result; false (Dst untouched, a warning) as for ResizeTab, or when nothing
// of the region is left.
bool ResizeRegion(const TImgTabBGR& src, int w, int h, TResizeMethod method, const TRect& region, TImgTabBGR& dst,
                  IReporter* reporter = nullptr);

// The same part of the W x H result by each method, in the order of kResizeMethods:
// the blocks, the blur and the ring of the three, on the same pixels.
bool ResizeRegionEachMethod(const TImgTabBGR& src, int w, int h, const TRect& region,
                            std::array<TImgTabBGR, kResizeMethods.size()>& dst, IReporter* reporter = nullptr);

// The three parts side by side in one table, left to right, Gap pixels of Gap colour
// between them (rows the height of the tallest; shorter parts padded below with it).
void SideBySide(const std::array<TImgTabBGR, kResizeMethods.size()>& parts, int gap, TPixelBGR gapColour,
                TImgTabBGR& dst);

// Source texts (context "ColourLesson").
extern const char* const kMsgResizeBadSize;  // %1..%4: the limits of width and height

}  // namespace lumivex
