/*
 * Applies a piecewise-linear brightness function to BGR pixels. BuildSegmentTable turns the points
 * into segments, and NewBrightness finds the output level for an input level by searching them.
 * TransformPixel is the per-pixel reference. TBrightnessMap precomputes the factor and channel
 * results per level, so that TransformRow mostly does table lookups with identical results.
 * ApplyFuncToTab checks the table, builds the map, runs the rows through ParallelFor, and on any
 * exception empties the target and warns.
 */
#include "GistogramTransform.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "Brightness.h"
#include "EngineImgService01.h"
#include "TableGuards.h"
#include "Threads.h"

namespace lumivex {

namespace {

// The segment search and the new brightness: false when no segment holds Li.
bool NewBrightness(const TFuncSegments& segments, int li, int& ln) {
    // The search is linear, and the first segment that holds Li wins. The final entry serves only
    // as the right bound of the one before it. Example with points (0,0), (128,200), (255,255): Li
    // = 128 falls in the first segment, so Ln = 200.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        const TFuncSegment& s = segments[i];
        if (s.X <= li && li <= segments[i + 1].X) {
            ln = s.Vertical ? int(s.Slope) : int(double(li - s.X) * s.Slope + double(s.Y));
            return true;
        }
    }
    return false;
}

// Example: Li = 100 and Ln = 150 give q = 1.5. Li = 0 gives 0, so black stays black.
double Factor(int li, int ln) { return li > 0 ? double(ln) / double(li) : 0.0; }

// Steps 5 and 6 of TransformPixel once q is known.
void ScaleChannels(double q, const uint8_t* src, uint8_t* dst) {
    double b = q * double(src[0]);
    double g = q * double(src[1]);
    double r = q * double(src[2]);
    const double m = std::max(b, std::max(g, r));
    // Example: q = 1.5 on (200, 100, 50) gives (300, 150, 75). Then m = 300 and k = 0.85, and
    // truncating gives (255, 127, 63).
    if (m > 255) {
        const double k = 255 / m;
        b = b * k;
        g = g * k;
        r = r * k;
    }
    dst[0] = uint8_t(int(b));
    dst[1] = uint8_t(int(g));
    dst[2] = uint8_t(int(r));
}

}  // namespace

void BuildSegmentTable(const TPointArray& points, TFuncSegments& segments) {
    segments.clear();
    if (points.size() < 2) return;
    // There is one entry per point. The last entry keeps the final point, marked Vertical with
    // slope 0.
    segments.resize(points.size());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        TFuncSegment& s = segments[i];
        s.X = points[i].X;
        s.Y = points[i].Y;
        const int64_t dx = int64_t(points[i + 1].X) - s.X;
        if (std::llabs(dx) > 0) {
            s.Vertical = false;
            s.Slope = double(int64_t(points[i + 1].Y) - s.Y) / double(dx);
        } else {
            s.Vertical = true;
            s.Slope = points[i + 1].Y;
        }
    }
    TFuncSegment& last = segments.back();
    last.X = points.back().X;
    last.Y = points.back().Y;
    last.Vertical = true;
    last.Slope = 0;
}

void TransformPixel(const TFuncSegments& segments, uint8_t* pixel) {
    const double b = pixel[0], g = pixel[1], r = pixel[2];
    const double l = std::sqrt((b * b + g * g + r * r) / 3);
    const int li = int(l);
    int ln = 0;
    // When no segment holds Li, the pixel is left unchanged.
    if (!NewBrightness(segments, li, ln)) return;
    ScaleChannels(Factor(li, ln), pixel, pixel);
}

int TBrightnessMap::BrightnessOfSum(uint32_t sumOfSquares) { return lumivex::BrightnessOfSum(sumOfSquares); }

TBrightnessMap::TBrightnessMap(const TFuncSegments& segments) {
    lumivex::BrightnessOfSum(0);
    for (int li = 0; li < 256; ++li) {
        int ln = 0;
        if (!NewBrightness(segments, li, ln)) {
            // The pixel stays as it is.
            q_[li] = 1;
            fastMax_[li] = 255;
            for (int c = 0; c < 256; ++c) out_[li][c] = uint8_t(c);
            continue;
        }
        const double q = Factor(li, ln);
        q_[li] = q;
        fastMax_[li] = -1;
        // For a negative, NaN or infinite q, fastMax stays -1, so every pixel of this level goes
        // through Scaled.
        if (!(q >= 0) || !std::isfinite(q)) continue;
        // q c grows with c (rounding keeps the order), so the channels stay within
        // 255 exactly when the largest one does.
        for (int c = 0; c < 256; ++c) {
            const double v = q * double(c);
            // Example: q = 1.5 keeps c = 170 (255.0), but c = 171 gives 256.5, so fastMax is 170.
            if (v > 255) break;
            out_[li][c] = uint8_t(int(v));
            fastMax_[li] = int16_t(c);
        }
    }
}

void TBrightnessMap::Scaled(const uint8_t* src, uint8_t* dst, int li) const { ScaleChannels(q_[li], src, dst); }

void TBrightnessMap::TransformRow(const uint8_t* src, uint8_t* dst, size_t pixels) const {
    const uint8_t* lis = BrightnessOfSumTable();
    // The scaling factor 255 / m of the last pixel that passed 255: m = q x (largest
    // channel), so neighbours of one colour share it and skip the division.
    unsigned lastKey = ~0u;
    double lastScale = 0;
    for (size_t i = 0; i < pixels; ++i, src += 3, dst += 3) {
        const unsigned b = src[0], g = src[1], r = src[2];
        const unsigned li = lis[b * b + g * g + r * r];
        const unsigned top = std::max(b, std::max(g, r));
        const int fastMax = fastMax_[li];
        // Every channel is at most top, so each q·c stays within 255 and no rescaling is needed.
        if (int(top) <= fastMax) {
            const uint8_t* t = out_[li];
            dst[0] = t[b];
            dst[1] = t[g];
            dst[2] = t[r];
        } else if (fastMax >= 0) {
            // q >= 0 and the largest channel passes 255: scaled as TransformPixel scales.
            const double q = q_[li];
            // li is below 256, so li and top pack into one key without colliding.
            const unsigned key = li << 8 | top;
            if (key != lastKey) {
                lastKey = key;
                // lastScale is 255/m with m = q·top. The multiplications below run in the same
                // order as in ScaleChannels, so the results match TransformPixel.
                lastScale = 255 / (q * double(top));
            }
            dst[0] = uint8_t(int(q * double(b) * lastScale));
            dst[1] = uint8_t(int(q * double(g) * lastScale));
            dst[2] = uint8_t(int(q * double(r) * lastScale));
        } else {
            // With fastMax < 0, the pixel goes through the literal ScaleChannels arithmetic with
            // q.
            Scaled(src, dst, int(li));
        }
    }
}

bool ApplyFuncToTab(const TImgTabBGR& source, TImgTabBGR& target, const TPointArray& points, TFuncSegments& segments,
                    IProgress* bar, IReporter* rep) {
    // An empty source returns before the progress bar, the segments or the target are touched.
    if (source.empty()) return false;
    StartBar(bar, int(std::min(source.size(), kMaxTransformRows + 1)));
    BuildSegmentTable(points, segments);
    // With fewer than two points, the result is false and the target is untouched.
    if (segments.size() < 2) return false;
    bool done = false;
    try {
        // Throwing here lands in the catch below, which empties the target and warns.
        if (source.size() > kMaxTransformRows) throw TTableLimitError();
        // A row that is not whole pixels: its last pixel would be read past the row.
        for (const auto& row : source)
            if (row.size() % 3 != 0) throw TTableLimitError();
        // The map holds 256×256 channel bytes plus per-level arrays. It is allocated on the heap,
        // and an allocation failure is caught below.
        const auto map = std::make_unique<TBrightnessMap>(segments);
        target.resize(source.size());
        // The target is sized before the parallel run, so each task writes only its own rows
        // [begin, end). The map is shared read-only through the const TransformRow.
        ParallelFor(
            source.size(), RowGrain(source[0].size(), 2),
            [&](size_t begin, size_t end, int) {
                for (size_t r = begin; r < end; ++r) {
                    const auto& src = source[r];
                    auto& dst = target[r];
                    dst.resize(src.size());
                    map->TransformRow(src.data(), dst.data(), src.size() / 3);
                }
            },
            BarSteps(bar));
        done = true;
    } catch (...) {
        EmptyAndWarn(target, rep, kMsgTabBRGtoTabBGR);
    }
    // The progress position returns to 0 on success and on failure alike.
    SetPos(bar, 0);
    return done;
}

}  // namespace lumivex
