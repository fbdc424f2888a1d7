#pragma once
// Every restoration filter under one description, and one pixel's window explained:
// the values it holds, sorted, which of them the filter dropped or chose, and for the
// adaptive median each window it tried. The lesson window shows this beside a picture
// the whole-table routines made, so each explanation must end in their result.
#include <cstdint>
#include <vector>

#include "Tables.h"
#include "WindowFilters.h"

namespace lumivex {

enum class TRestorationKind {
    Median, Min, Max, Midpoint, AlphaTrim,
    Arithmetic, Geometric, Harmonic, Contraharmonic,
    AdaptiveMedian
};
constexpr int kRestorationKindCount = 10;

struct TRestorationFilter {
    TRestorationKind Kind = TRestorationKind::Median;
    int Size = kDefaultWindowSize;  // unused by the adaptive median
    int D = kDefaultAlphaTrimD;     // alpha-trimmed mean only
    double Q = kDefaultContraharmonicQ;  // contraharmonic mean only
    int SMax = kDefaultAdaptiveMax;      // adaptive median only
    bool operator==(const TRestorationFilter&) const = default;
};

// The parameter a filter takes besides its size.
enum class TRestorationParam { None, D, Q, SMax };
TRestorationParam RestorationParamOf(TRestorationKind kind);

bool RestorationFilterValid(const TRestorationFilter& f);
// The filter's whole-table routine (RankFilterTab, MeanFilterTab or AdaptiveMedianTab).
bool RestorationFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, const TRestorationFilter& f);

// What the filter made of one value of the sorted window.
enum class TValueRole : uint8_t {
    Unused,   // an order statistic looked past it
    Used,     // it entered the mean
    Dropped,  // left out: trimmed, or a 0 of a contraharmonic mean with Q < 0
    Chosen,   // the value the result was taken from (a 0 decides a geometric or harmonic mean)
};

// One window the adaptive median looked at, and what it decided there.
struct TAdaptiveStage {
    enum TOutcome : uint8_t {
        Grow,       // zmin < zmed < zmax failed: the window grows
        KeepPixel,  // decided, and zmin < z < zmax: z is no impulse
        TakeMedian, // decided, and z is zmin or zmax: an impulse, replaced by zmed
        LastMedian, // SMAX reached undecided: the zmed of this window
    };
    int Size = 0;
    uint8_t Min = 0, Med = 0, Max = 0;
    TOutcome Outcome = Grow;
};

struct TPixelWindow {
    int Size = 0;                  // the side of the window shown (the adaptive median's last)
    std::vector<uint8_t> Window;   // row by row from the top, the border clamped
    std::vector<uint8_t> Sorted;   // ascending
    std::vector<TValueRole> Roles; // one per sorted value
    uint8_t Pixel = 0;             // the value under the window's centre
    uint8_t Result = 0;
    std::vector<TAdaptiveStage> Stages;  // the adaptive median only
};

// The window of channel C (0 blue, 1 green, 2 red) at column X, row Y and what the
// filter made of it; Result is what RestorationFilterTab gives there. False, Out
// untouched, for a table the routines refuse, a pixel outside it or a filter out of range.
bool ExplainRestorationPixel(const TImgTabBGR& src, int x, int y, int c, const TRestorationFilter& f,
                             TPixelWindow& out);

}  // namespace lumivex
