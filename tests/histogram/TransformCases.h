#pragma once
// Brightness functions for the transformation's tests, and the histograms that
// applying one shows.
#include <algorithm>
#include <random>

#include "GistogramMainData01.h"
#include "GistogramTransform.h"
#include "PointEditorModel.h"

namespace lumivex::test {

// A random function as the editor may hold it: any number of points, columns shared,
// out of order after a drag released outside, rising or falling ends.
inline TPointArray RandomFunction(std::mt19937& rng) {
    TPointArray p;
    const int n = int(rng() % 12) + 2;
    for (int i = 0; i < n; ++i) p.push_back({int32_t(rng() % 256), int32_t(rng() % 256)});
    const int kind = int(rng() % 4);
    if (kind != 0) std::sort(p.begin(), p.end(), [](TPoint a, TPoint b) { return a.X < b.X; });
    if (kind >= 2) {
        p.front().X = 0;
        p.back().X = 255;
    }
    if (rng() % 5 == 0) p[size_t(rng() % p.size())].Y = int32_t(rng() % 3000) - 1000;  // beyond the bytes
    return p;
}

// What the window shows after applying: ApplyFuncToTab, then CalculateChanels; the
// data stays zero where either refuses.
inline TGistogramData AppliedGistograms(const TImgTabBGR& src, const TPointArray& points) {
    TImgTabBGR dst;
    TFuncSegments segments;
    TGistogramData data;
    if (ApplyFuncToTab(src, dst, points, segments, nullptr, nullptr)) CalculateChanels(dst, data, nullptr, nullptr);
    return data;
}

inline bool SameGistograms(const TGistogramData& a, const TGistogramData& b) {
    return a.CountR == b.CountR && a.CountG == b.CountG && a.CountB == b.CountB && a.MaxR == b.MaxR &&
           a.MaxG == b.MaxG && a.MaxB == b.MaxB && a.GistR == b.GistR && a.GistG == b.GistG && a.GistB == b.GistB &&
           a.GistLight == b.GistLight && a.MaxLight == b.MaxLight && a.Total == b.Total;
}

}  // namespace lumivex::test
