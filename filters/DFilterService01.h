#pragma once
// The convolution engine: a 7 x 7 kernel with an integer scale applied to a colour
// table. Channel results outside 0..255 are corrected together so that their
// proportions survive; pixels closer than 3 to an edge are scaled, not convolved.
#include <QString>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// The border pass addresses rows and columns 0..3 from each edge.
constexpr int kMinFilterSide = 4;

// What a run refuses: a scale below 1, a fragment or an image the engine cannot take.
// Russian source texts of the translation context "FilterEngine"; FilterEngineText
// shows one in the program's language.
extern const char* const kMsgRunScaleBelowOne;
extern const char* const kMsgFragmentTooSmall;
extern const char* const kMsgImageTooSmall;
QString FilterEngineText(const char* message);

// A table the engine can filter: at least 4 rows, every row of the same length of at
// least 4 pixels. The byte form is judged as TabBRGtoTabColor would convert it.
bool TableFitsFilter(const TImgTabColor& table);
bool TableFitsFilter(const TImgTabBGR& table);

// Filters src into dst (sized like src). The caller guarantees a scale of 1 or more
// and a table that fits; anything else leaves dst a copy of src. The progress
// reaches one step per row of the interior.
void FilterForTabColor(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, TImgTabColor& dst,
                       IProgress* bar);

// A pixel table through the engine: converted to the record form in srcColor,
// filtered into dstColor, converted back into dst; the record tables are emptied
// afterwards. False when src could not be converted (Rep has been told); a failure
// of the conversion back leaves dst empty, also told through Rep. The filter window
// and the CLI both run their images through here.
bool FilterTabBGR(const TKernelMatrix& kernel, int32_t scale, const TImgTabBGR& src, TImgTabBGR& dst,
                  TImgTabColor& srcColor, TImgTabColor& dstColor, IProgress* bar, IReporter* rep);

// The steps of the engine, kept apart so that tests can hold them to their formulas.

// The frame of pixels too close to an edge for the kernel: each is the source times
// kernel sum / scale. With a sum below 1 the frame is left as it is (black in a fresh
// destination). dst must already be sized like src.
void FilterBorder(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, TImgTabColor& dst);
void ScaleBorderPixel(int row, int col, const TImgTabColor& src, double factor, TImgTabColor& dst);

// When a value is below 0, the span from the smallest value to 255 is stretched onto
// 0..255; when one is above 255, all are scaled so that the largest becomes 255.
void FixBelowZero(double& x0, double& x1, double& x2);
void FixAboveMax(double& x0, double& x1, double& x2);
// The byte of a corrected channel value: truncation toward zero.
uint8_t TruncChannel(double x);

}  // namespace lumivex
