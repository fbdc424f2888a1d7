#pragma once
// Statistics of the level histograms (red, green, blue and the brightness Y that the
// transformation maps) and the statistical methods that turn Y's histogram into a
// transformation function: equalisation, matching to another picture, Otsu's
// threshold and contrast stretching. One set of routines for the window and the CLI.
#include <QString>
#include <cstdint>

#include "Brightness.h"
#include "GistogramMainData01.h"
#include "PointEditorModel.h"
#include "Tables.h"

namespace lumivex {

// Source texts of the context "GistogramStatistics": translated where they are shown.
extern const char* const kMsgStatNoPixels;     // the picture has no pixels
extern const char* const kMsgOtsuOneLevel;     // a single brightness present: no threshold
extern const char* const kMsgStretchNoRange;   // nothing left between the cuts

// The level counts of the three channels and of the brightness. Rows are read in whole
// pixels; a trailing part of a pixel is not one.
struct TLevelTables {
    TLevelCounts R{}, G{}, B{}, Y{};
    uint64_t N = 0;
};
void CountLevels(const TImgTabBGR& table, TLevelTables& levels);

struct TLevelStats {
    uint64_t N = 0;
    int Min = 0, Max = 0;
    double Mean = 0, Variance = 0, SD = 0;
    int Median = 0, Mode = 0;
};
// False for a histogram without pixels. The variance's numerator N Q - S^2 is formed
// exactly in integers; each quotient is taken in double precision.
bool LevelStatistics(const TLevelCounts& h, TLevelStats& stats);
// "%.6f", with the decimal point whatever the locale.
QString StatNumber(double value);
// NAME, N, MIN, MAX, MEAN, VARIANCE, SD, MEDIAN, MODE separated by tabs.
QString StatsLine(const QString& name, const TLevelStats& stats);

// Each method fills Points with the function's points (ascending X) and returns null,
// or returns the message of its refusal and leaves Points alone.
//
// Equalisation: X = 0..255, Y = 0 below the darkest level present, else
// round(255 (c(X) - c0) / (N - c0)), halves up; the identity when one level is present.
const char* EqualizePoints(const TLevelCounts& h, TPointArray& points);
// Matching: X = 0..255, Y = the smallest z with cT(z) N >= c(X) NT.
const char* MatchPoints(const TLevelCounts& h, const TLevelCounts& target, TPointArray& points);
// Otsu's threshold t (the first of the largest between-class variance) and its step:
// (0, 0), (t, 0) unless t = 0, (t, 255), (255, 255).
const char* OtsuThreshold(const TLevelCounts& h, int& t);
const char* OtsuPoints(const TLevelCounts& h, TPointArray& points);
// Stretching with P percent (0..49) cut at each end: (0, 0), (lo, 0), (hi, 255),
// (255, 255), a point equal to the one before it left out.
const char* StretchLimits(const TLevelCounts& h, int percent, int& lo, int& hi);
const char* StretchPoints(const TLevelCounts& h, int percent, TPointArray& points);
constexpr int kStretchMaxPercent = 49;

// The function's output at every level 0..255, found as the transformation finds it
// (the first segment holding the level, its output truncated); -1 where none does.
std::array<int, kGistLevels> FunctionAtLevels(const TPointArray& points);
// Leaves out the points the function does not need: the output at every level stays
// exactly as FunctionAtLevels gives it for Points. The first and last points stay.
TPointArray ThinPoints(const TPointArray& points);

}  // namespace lumivex
