/*
 * Explains, value by value, what one restoration filter makes of one pixel's window, and routes a
 * filter description to its whole-table routine. ExplainRestorationPixel copies the window with
 * its border clamped, sorts it, gives each sorted value a role and computes the result with the
 * same arithmetic as the table routines: their rounding, their handling of zeros and the adaptive
 * median's growth. Sort must run before Choose or MeanOfWindow, because it sizes Roles to the
 * window and resets every role to Unused.
 */
#include "RestorationPixel.h"

#include <algorithm>
#include <cmath>

#include "RestorationCommon.h"

namespace lumivex {

using restoration::ClampIndex;

// Every other kind, the plain median included, takes only its window size.
TRestorationParam RestorationParamOf(TRestorationKind kind) {
    switch (kind) {
    case TRestorationKind::AlphaTrim: return TRestorationParam::D;
    case TRestorationKind::Contraharmonic: return TRestorationParam::Q;
    case TRestorationKind::AdaptiveMedian: return TRestorationParam::SMax;
    default: return TRestorationParam::None;
    }
}

namespace {

// Relies on the enumeration's order: the rank kinds run from Median to AlphaTrim, and each kind's
// offset from Median or Arithmetic must match TRankFilter or TMeanFilter. For example, Max (2)
// minus Median (0) gives TRankFilter value 2.
bool IsRank(TRestorationKind k) { return int(k) <= int(TRestorationKind::AlphaTrim); }
TRankFilter RankOf(TRestorationKind k) { return TRankFilter(int(k) - int(TRestorationKind::Median)); }
TMeanFilter MeanOf(TRestorationKind k) { return TMeanFilter(int(k) - int(TRestorationKind::Arithmetic)); }

// Reads channel C of size × size pixels row by row; each coordinate goes through ClampIndex
// against the table's height or width. For example, size 3 at x = 0 reads columns -1, 0 and 1
// through ClampIndex. Callers must pass a table that passed UsableTable, since src[0] is read.
std::vector<uint8_t> WindowAt(const TImgTabBGR& src, int x, int y, int c, int size) {
    const int h = int(src.size()), w = int(src[0].size() / 3), r = size / 2;
    std::vector<uint8_t> v;
    v.reserve(size_t(size) * size_t(size));
    for (int dy = -r; dy <= r; ++dy) {
        const auto& row = src[size_t(ClampIndex(y + dy, h))];
        for (int dx = -r; dx <= r; ++dx) v.push_back(row[3 * size_t(ClampIndex(x + dx, w)) + size_t(c)]);
    }
    return v;
}

// The means as the contract words them, the sums over the window in its own order.
uint8_t MeanOfWindow(const std::vector<uint8_t>& window, TRestorationKind kind, double q, TPixelWindow& out) {
    const uint32_t n = uint32_t(window.size());
    const auto has = [&](uint8_t v) { return std::find(window.begin(), window.end(), v) != window.end(); };
    switch (kind) {
    case TRestorationKind::Arithmetic: {
        uint32_t sum = 0;
        for (uint8_t v : window) sum += v;
        std::fill(out.Roles.begin(), out.Roles.end(), TValueRole::Used);
        // Integer rounding with halves up, the formula ArithmeticTab tabulates. For example, with
        // n = 9, a sum of 13 gives 35 / 18 = 1 and a sum of 14 gives 37 / 18 = 2.
        return uint8_t((2 * sum + n) / (2 * n));
    }
    case TRestorationKind::Geometric:
    case TRestorationKind::Harmonic: {
        // Roles index the sorted values, so an existing zero is Sorted[0]; only that one value is
        // marked, and every other role stays Unused.
        if (has(0)) {
            // The zero decides: ln 0 and 1 / 0 leave nothing for the others to say.
            out.Roles[0] = TValueRole::Chosen;
            return 0;
        }
        std::fill(out.Roles.begin(), out.Roles.end(), TValueRole::Used);
        double s = 0.0;
        const bool geo = kind == TRestorationKind::Geometric;
        for (uint8_t v : window) s += geo ? std::log(double(v)) : 1.0 / double(v);
        // std::round, as in DoubleMeanTab, and the sums run in window order, the order in which
        // the table routine adds its terms.
        const double r = geo ? std::round(std::exp(s / double(n))) : std::round(double(n) / s);
        return uint8_t(std::clamp(r, 0.0, 255.0));
    }
    default: {
        double num = 0.0, den = 0.0;
        for (uint8_t v : window) {
            // Zeros are kept out of both sums when Q < 0, as in DoubleMeanTab's tables.
            if (v == 0 && q < 0.0) continue;
            num += std::pow(double(v), q + 1.0);
            den += std::pow(double(v), q);
        }
        for (size_t i = 0; i < out.Sorted.size(); ++i)
            out.Roles[i] = out.Sorted[i] == 0 && q < 0.0 ? TValueRole::Dropped : TValueRole::Used;
        // The denominator is 0 only when every term was left out, or when all values are 0 with Q
        // > 0; the result is then 0.
        return den == 0.0 ? 0 : uint8_t(std::clamp(std::round(num / den), 0.0, 255.0));
    }
    }
}

void Sort(TPixelWindow& out) {
    out.Sorted = out.Window;
    std::sort(out.Sorted.begin(), out.Sorted.end());
    out.Roles.assign(out.Sorted.size(), TValueRole::Unused);
}

void Choose(TPixelWindow& out, size_t at) { out.Roles[at] = TValueRole::Chosen; }

}  // namespace

bool RestorationFilterValid(const TRestorationFilter& f) {
    switch (f.Kind) {
    case TRestorationKind::AlphaTrim: return AlphaTrimValid(f.Size, f.D);
    case TRestorationKind::Contraharmonic: return WindowSizeValid(f.Size) && ContraharmonicValid(f.Q);
    case TRestorationKind::AdaptiveMedian: return AdaptiveMaxValid(f.SMax);
    // Also rejects kinds cast from integers outside the enumeration.
    default: return int(f.Kind) >= 0 && int(f.Kind) < kRestorationKindCount && WindowSizeValid(f.Size);
    }
}

bool RestorationFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, const TRestorationFilter& f) {
    if (!RestorationFilterValid(f)) return false;
    if (f.Kind == TRestorationKind::AdaptiveMedian) return AdaptiveMedianTab(src, dst, f.SMax);
    if (IsRank(f.Kind)) return RankFilterTab(src, dst, RankOf(f.Kind), f.Size, f.D);
    return MeanFilterTab(src, dst, MeanOf(f.Kind), f.Size, f.Q);
}

bool ExplainRestorationPixel(const TImgTabBGR& src, int x, int y, int c, const TRestorationFilter& f,
                             TPixelWindow& out) {
    if (!restoration::UsableTable(src) || !RestorationFilterValid(f)) return false;
    if (y < 0 || x < 0 || c < 0 || c > 2 || y >= int(src.size()) || x >= int(src[0].size() / 3)) return false;
    TPixelWindow e;
    e.Pixel = src[size_t(y)][3 * size_t(x) + size_t(c)];
    if (f.Kind == TRestorationKind::AdaptiveMedian) {
        // Grows the window by 2 from kMinWindowSize and records one stage per window. When SMax is
        // odd, the last size tried equals SMax. For example, with SMax 7 and kMinWindowSize 3,
        // sizes 3, 5 and 7 are tried; at 7, 7 + 2 > 7, so that stage ends as LastMedian at the
        // latest. A Grow stage leaves all roles Unused.
        for (int s = kMinWindowSize;; s += 2) {
            e.Size = s;
            e.Window = WindowAt(src, x, y, c, s);
            Sort(e);
            const size_t n = e.Sorted.size(), mid = n / 2;
            TAdaptiveStage stage{s, e.Sorted.front(), e.Sorted[mid], e.Sorted.back(), TAdaptiveStage::Grow};
            const bool decided = stage.Min < stage.Med && stage.Med < stage.Max;
            if (decided && stage.Min < e.Pixel && e.Pixel < stage.Max) {
                stage.Outcome = TAdaptiveStage::KeepPixel;
                e.Result = e.Pixel;
                // The centre's own value among the sorted ones.
                Choose(e, size_t(std::lower_bound(e.Sorted.begin(), e.Sorted.end(), e.Pixel) - e.Sorted.begin()));
            } else if (decided || s + 2 > f.SMax) {
                stage.Outcome = decided ? TAdaptiveStage::TakeMedian : TAdaptiveStage::LastMedian;
                e.Result = stage.Med;
                Choose(e, mid);
            }
            e.Stages.push_back(stage);
            if (stage.Outcome != TAdaptiveStage::Grow) break;
        }
        // Out is written only on success.
        out = std::move(e);
        return true;
    }
    e.Size = f.Size;
    e.Window = WindowAt(src, x, y, c, f.Size);
    Sort(e);
    const size_t n = e.Sorted.size();
    switch (f.Kind) {
    case TRestorationKind::Median:
        // The side is odd, so n / 2 is the middle; for 3 × 3 it is index 4.
        Choose(e, n / 2);
        e.Result = e.Sorted[n / 2];
        break;
    case TRestorationKind::Min:
        Choose(e, 0);
        e.Result = e.Sorted.front();
        break;
    case TRestorationKind::Max:
        Choose(e, n - 1);
        e.Result = e.Sorted.back();
        break;
    case TRestorationKind::Midpoint:
        Choose(e, 0);
        Choose(e, n - 1);
        // Rounds halves up, as MidpointTab's (x | z) - ((x ^ z) >> 1) does. For example, 3 and 8
        // give (3 + 8 + 1) / 2 = 6.
        e.Result = uint8_t((e.Sorted.front() + e.Sorted.back() + 1) / 2);
        break;
    case TRestorationKind::AlphaTrim: {
        // D / 2 values are dropped at each end, and the divisor is m = n - D, as in AlphaTrimRow.
        // For example, 3 × 3 with D = 2 drops Sorted[0] and Sorted[8] and divides by 7.
        const size_t drop = size_t(f.D / 2), m = n - size_t(f.D);
        uint32_t sum = 0;
        for (size_t i = 0; i < n; ++i) {
            const bool kept = i >= drop && i < n - drop;
            e.Roles[i] = kept ? TValueRole::Used : TValueRole::Dropped;
            if (kept) sum += e.Sorted[i];
        }
        e.Result = uint8_t((2 * sum + uint32_t(m)) / (2 * uint32_t(m)));
        break;
    }
    default: e.Result = MeanOfWindow(e.Window, f.Kind, f.Q, e); break;
    }
    out = std::move(e);
    return true;
}

}  // namespace lumivex
