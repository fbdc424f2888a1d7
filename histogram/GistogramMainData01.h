#pragma once
// The histogram tables of the program: the red, green and blue counts of
// a pixel table, their normalised bar heights and the Light chart. A value type:
// the histogram window keeps one for the whole run, the CLI and the tests their own.
#include <array>
#include <cstdint>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

constexpr int kGistLevels = 256;
// The tallest normalised bar, in chart images 240 pixels high.
constexpr int32_t kGistBarMax = 236;
// The counting loops count rows and the pixels of a row with 16-bit counters.
constexpr size_t kMaxGistRows = 65536;
constexpr size_t kMaxGistRowPixels = 65536;

extern const char* const kMsgCalculateChanels;  // "CalculateChanels : Не могу вычислить гистограмму."

// Counts are 64-bit: 236 x count is formed without overflow, so a picture with a large
// even area (a white page of 3100 x 3000 pixels) gets its right histogram.
using TLevelCounts = std::array<int64_t, kGistLevels>;
using TLevelBars = std::array<int32_t, kGistLevels>;

struct TGistogramData {
    TLevelCounts CountR{}, CountG{}, CountB{};
    int64_t MaxR = 0, MaxG = 0, MaxB = 0;
    TLevelBars GistR{}, GistG{}, GistB{};
    TLevelBars GistLight{};
    int32_t MaxLight = 0;  // the largest Light value before its normalisation
    uint64_t Total = 0;    // pixels of the last computation
};

// Counts the table's pixels (each row 3 bytes per pixel, blue, green, red), then
// NormalizeGistograms. An empty table is no failure: all zero. More than 65,536 rows,
// a row of more than 65,536 pixels, or a row whose length is not a whole number of
// pixels fails: the warning is shown and Data is left exactly as it was. Progress:
// position 0 and maximum rows - 1, the row number after each row, 0 at the end.
bool CalculateChanels(const TImgTabBGR& table, TGistogramData& data, IProgress* bar, IReporter* rep);

// GistR, GistG, GistB from the counts (round(236 x count / max), halves to even),
// then the Light chart: round(sqrt(r^2 + g^2 + b^2)) per level, scaled again so that
// its tallest bar is 236. MaxLight is the largest value before that scaling.
void NormalizeGistograms(TGistogramData& data);

// Empties the four charts; counts, maxima and total stay.
void ClearGistograms(TGistogramData& data);

// The three channels' counts, before normalisation, by the straightforward loop; the
// tests hold the fast counting to it.
void CountChannelsPlain(const TImgTabBGR& table, TLevelCounts& r, TLevelCounts& g, TLevelCounts& b);

}  // namespace lumivex
