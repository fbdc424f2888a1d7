/*
 * Turns a BGR table into a one-byte brightness plane, derives thresholded and edge-magnitude
 * planes from that plane, and writes a plane back as a grey table. BrightnessPlane comes first:
 * every other function reads the TGreyPlane it fills. The whole-plane functions hand rows to
 * ParallelFor in slices, and each slice writes only its own output rows. GradientAt gives one
 * pixel's gradients directly, while EdgePlane computes the same operators with the same border
 * clamping, row by row, from padded copies of neighbouring rows.
 */
#include "Edges.h"

#include <algorithm>
#include <cstring>

#include "Brightness.h"
#include "GistogramStatistics.h"
#include "Morphology.h"
#include "Threads.h"

namespace lumivex {

// Clamping R makes rows above or below the plane repeat the nearest edge row; Out must hold W + 2
// * Pad values, e.g. Pad 1 and row [a b c d] give [a a b c d d].
void ClampedRow(const TGreyPlane& p, int r, int pad, int32_t* out) {
    r = std::clamp(r, 0, p.H - 1);
    const uint8_t* row = p.Pix.data() + size_t(r) * size_t(p.W);
    for (int i = 0; i < pad; ++i) out[i] = row[0];
    for (int x = 0; x < p.W; ++x) out[pad + x] = row[x];
    for (int i = 0; i < pad; ++i) out[pad + p.W + i] = row[p.W - 1];
}

bool BrightnessPlane(const TImgTabBGR& src, TGreyPlane& y) {
    if (!IsPictureTable(src)) return false;
    // The table is indexed by B^2 + G^2 + R^2 (0..195075), so Y comes straight from the sum of
    // squares without a root.
    const uint8_t* lut = BrightnessOfSumTable();
    const int w = TableWidth(src), h = TableHeight(src);
    y.W = w;
    y.H = h;
    y.Pix.resize(size_t(w) * size_t(h));
    ParallelFor(size_t(h), RowGrain(size_t(w) * 3), [&](size_t begin, size_t end, int) {
        for (size_t r = begin; r < end; ++r) {
            const uint8_t* s = src[r].data();
            uint8_t* o = y.Pix.data() + r * size_t(w);
            for (int x = 0; x < w; ++x, s += 3)
                o[x] = lut[uint32_t(s[0]) * s[0] + uint32_t(s[1]) * s[1] + uint32_t(s[2]) * s[2]];
        }
    });
    return true;
}

void PlaneToTable(const TGreyPlane& plane, TImgTabBGR& dst) {
    // Every row is resized to 3W bytes and fully rewritten, so whatever Dst held before is
    // replaced.
    dst.resize(size_t(plane.H));
    const size_t w = size_t(plane.W);
    ParallelFor(size_t(plane.H), RowGrain(w * 3), [&](size_t begin, size_t end, int) {
        for (size_t r = begin; r < end; ++r) {
            dst[r].resize(w * 3);
            const uint8_t* s = plane.Pix.data() + r * w;
            uint8_t* o = dst[r].data();
            for (size_t x = 0; x < w; ++x) o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = s[x];
        }
    });
}

void ThresholdPlane(const TGreyPlane& y, int t, TGreyPlane& out) {
    out.W = y.W;
    out.H = y.H;
    out.Pix.resize(y.Pix.size());
    const size_t w = size_t(y.W);
    ParallelFor(size_t(y.H), RowGrain(w), [&](size_t begin, size_t end, int) {
        // The plane is contiguous, so a slice of rows is one flat index range; Y equal to T goes
        // to 0, so T = 255 gives an all-black plane.
        for (size_t i = begin * w; i < end * w; ++i) out.Pix[i] = y.Pix[i] > t ? 255 : 0;
    });
}

const char* OtsuLevelOfPlane(const TGreyPlane& y, int& t) {
    TLevelCounts counts{};
    for (uint8_t v : y.Pix) ++counts[v];
    return OtsuThreshold(counts, t);
}

std::optional<TEdgeOperator> EdgeOperatorByName(std::string_view name) {
    for (const TEdgeOperatorName& op : kEdgeOperators)
        if (name == op.Name) return op.Op;
    return std::nullopt;
}

void GradientAt(const TGreyPlane& y, TEdgeOperator op, int x, int row, int& gx, int& gy) {
    const auto v = [&](int dx, int dy) {
        // Coordinates are clamped separately, so a corner pixel reads itself for every neighbour
        // outside the plane.
        return int(y.At(std::clamp(x + dx, 0, y.W - 1), std::clamp(row + dy, 0, y.H - 1)));
    };
    if (op == TEdgeOperator::Roberts) {
        gx = v(0, 0) - v(1, 1);
        gy = v(1, 0) - v(0, 1);
        return;
    }
    // For a vertical step from 0 to 100, Sobel gives gx = 100 + 200 + 100 = 400 and Prewitt gives
    // 300.
    const int mid = op == TEdgeOperator::Sobel ? 2 : 1;
    gx = (v(1, -1) - v(-1, -1)) + mid * (v(1, 0) - v(-1, 0)) + (v(1, 1) - v(-1, 1));
    gy = (v(-1, 1) - v(-1, -1)) + mid * (v(0, 1) - v(0, -1)) + (v(1, 1) - v(1, -1));
}

void EdgePlane(const TGreyPlane& y, TEdgeOperator op, TGreyPlane& out) {
    out.W = y.W;
    out.H = y.H;
    out.Pix.resize(y.Pix.size());
    const int w = y.W;
    const int32_t mid = op == TEdgeOperator::Sobel ? 2 : 1;
    ParallelFor(size_t(y.H), RowGrain(size_t(w), 8), [&](size_t begin, size_t end, int) {
        // Rows above, at and below, each with one clamped pixel at either end.
        std::vector<int32_t> rows(3 * size_t(w + 2));
        int32_t* u = rows.data();
        int32_t* c = u + (w + 2);
        int32_t* d = c + (w + 2);
        for (size_t r = begin; r < end; ++r) {
            uint8_t* o = out.Pix.data() + r * size_t(w);
            if (op == TEdgeOperator::Roberts) {
                // Roberts reads only the current row and the one below, so the row above is left
                // unfilled.
                ClampedRow(y, int(r), 1, c);
                ClampedRow(y, int(r) + 1, 1, d);
                for (int x = 0; x < w; ++x) {
                    const int32_t gx = c[x + 1] - d[x + 2], gy = c[x + 2] - d[x + 1];
                    // Sobel keeps |gx| and |gy| at or below 1020, so the sum of squares stays
                    // below 2.1 million and fits in 32 bits.
                    o[x] = uint8_t(CappedRoot(gx * gx + gy * gy));
                }
                continue;
            }
            ClampedRow(y, int(r) - 1, 1, u);
            ClampedRow(y, int(r), 1, c);
            ClampedRow(y, int(r) + 1, 1, d);
            for (int x = 0; x < w; ++x) {
                const int32_t gx = (u[x + 2] - u[x]) + mid * (c[x + 2] - c[x]) + (d[x + 2] - d[x]);
                const int32_t gy = (d[x] - u[x]) + mid * (d[x + 1] - u[x + 1]) + (d[x + 2] - u[x + 2]);
                o[x] = uint8_t(CappedRoot(gx * gx + gy * gy));
            }
        }
    });
}

}  // namespace lumivex
