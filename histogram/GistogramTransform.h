#pragma once
// The brightness transformation: a piecewise-linear function of pixel
// brightness applied so that all three channels of a pixel are scaled by one factor,
// which keeps the hue. One path for the histogram window and the CLI.
#include <cstdint>
#include <vector>

#include "PointEditorModel.h"
#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// One entry per point: the segment from this point to the next.
struct TFuncSegment {
    int32_t X = 0;
    int32_t Y = 0;
    bool Vertical = false;  // the next point has the same X; true for the last entry
    double Slope = 0;       // (Y' - Y) / (X' - X); for a vertical entry the next Y
};
using TFuncSegments = std::vector<TFuncSegment>;

// Fills Segments from the points (empty for fewer than 2 points).
void BuildSegmentTable(const TPointArray& points, TFuncSegments& segments);

// The reference arithmetic for one pixel (3 bytes blue, green, red, changed in place),
// literally: L = sqrt((B^2 + G^2 + R^2) / 3), Li = trunc(L); the first segment with
// X(i) <= Li <= X(i + 1) gives Ln; q = Ln / Li (0 for Li = 0); the channels times q,
// all scaled by 255 / m when the largest m passes 255; truncated. No segment: the
// pixel stays. The reference for the fast path below.
void TransformPixel(const TFuncSegments& segments, uint8_t* pixel);

// TransformPixel for whole rows, with the same results. Everything a pixel's result
// depends on, apart from its channels, is a function of B^2 + G^2 + R^2 (below
// 195,076) through Li (0..255): Li is tabled by that sum, and per Li the factor q,
// the channel results trunc(q c) and the largest channel that stays within 255.
// Only pixels that pass 255 compute their scaling in floating point, step by step as above.
class TBrightnessMap {
public:
    explicit TBrightnessMap(const TFuncSegments& segments);
    void TransformRow(const uint8_t* src, uint8_t* dst, size_t pixels) const;
    // The tabled brightness of a channel sum, as TransformPixel computes it.
    static int BrightnessOfSum(uint32_t sumOfSquares);
    // The table path: a pixel of brightness Li whose largest channel is at most
    // FastMax(li) has each channel c replaced by Channel(li, c); -1 when none is.
    int FastMax(int li) const { return fastMax_[li]; }
    uint8_t Channel(int li, int c) const { return out_[li][c]; }

private:
    void Scaled(const uint8_t* src, uint8_t* dst, int li) const;
    double q_[256];
    // The largest channel value whose product with q stays within 255; -1 when every
    // pixel of this brightness takes the literal path.
    int16_t fastMax_[256];
    uint8_t out_[256][256];
};

// Makes Target a transformed copy of Source with the points' function: nothing at all
// for a Source without rows; progress minimum 0, maximum the rows, position 0; the
// segment table built into Segments, and nothing more for fewer than 2 of them; then
// row by row, the progress advancing by one a row; the position back to 0 at the end.
// A row whose length is not a whole number of pixels, or more than 65,536 rows, or no
// memory: Target is emptied and "TabBRGtoTabBGR : Не могу скопировать массив." shown.
// True when Target was rewritten.
bool ApplyFuncToTab(const TImgTabBGR& source, TImgTabBGR& target, const TPointArray& points, TFuncSegments& segments,
                    IProgress* bar, IReporter* rep);

// The rows ApplyFuncToTab accepts.
constexpr size_t kMaxTransformRows = 65536;

}  // namespace lumivex
