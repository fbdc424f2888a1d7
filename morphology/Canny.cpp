/*
 * Finds edges in a BGR image in stages held together in one TCannyStages. CannyGradient makes a
 * brightness plane, smooths it on request, and stores each pixel's squared Sobel magnitude and
 * quantised direction. CannySuppress keeps the pixels that peak along their direction.
 * CannyThresholds classes those pixels as strong or weak and joins weak ones to strong ones. Each
 * stage reads what the previous one wrote, so they run in this order, and CannyStagePlane renders
 * a finished stage as a grey plane.
 */
#include "Canny.h"

#include <algorithm>
#include <cstring>

#include "Threads.h"

namespace lumivex {

namespace {

// The weights add up to 159 (rows 17, 38, 49, 38, 17), the divisor used below, so a flat area
// keeps its brightness.
constexpr int kSmooth[5][5] = {
    {2, 4, 5, 4, 2}, {4, 9, 12, 9, 4}, {5, 12, 15, 12, 5}, {4, 9, 12, 9, 4}, {2, 4, 5, 4, 2}};

void SmoothPlane(const TGreyPlane& y, TGreyPlane& p) {
    const int w = y.W;
    p.W = y.W;
    p.H = y.H;
    p.Pix.resize(y.Pix.size());
    ParallelFor(size_t(y.H), RowGrain(size_t(w), 25), [&](size_t begin, size_t end, int) {
        std::vector<int32_t> rows(5 * size_t(w + 4));
        std::vector<int32_t> acc(static_cast<size_t>(w));
        for (size_t r = begin; r < end; ++r) {
            // Starting at 79, under half of 159, rounds the division to the nearest value: a
            // weighted sum of 1670 gives 1749 / 159 = 11, while 1669 gives 10.
            std::fill(acc.begin(), acc.end(), 79);
            for (int dy = 0; dy < 5; ++dy) {
                int32_t* row = rows.data() + size_t(dy) * size_t(w + 4);
                ClampedRow(y, int(r) + dy - 2, 2, row);
                for (int dx = 0; dx < 5; ++dx) {
                    const int32_t k = kSmooth[dy][dx];
                    for (int x = 0; x < w; ++x) acc[size_t(x)] += k * row[x + dx];
                }
            }
            uint8_t* o = p.Pix.data() + r * size_t(w);
            for (int x = 0; x < w; ++x) o[x] = uint8_t(acc[size_t(x)] / 159);
        }
    });
}

// Without branches, so that the row loop is vectorised: the direction of an edge in a
// photograph is not predictable.
inline TCannyDirection DirectionOf(int32_t gx, int32_t gy) {
    // With a = |gx| and b = |gy|, the direction is across when b < (√2 − 1)a, about 0.41a, and
    // down when b > (√2 + 1)a, about 2.41a; otherwise it is diagonal, chosen by the signs. For gx
    // 10 and gy 3, 169 < 200 gives Across; for gx 10 and gy 5, the result is DiagonalSame.
    const int32_t a = gx < 0 ? -gx : gx, b = gy < 0 ? -gy : gy;
    const int32_t twoA2 = 2 * a * a;
    const bool across = (a + b) * (a + b) < twoA2;
    const bool down = b > a && (b - a) * (b - a) > twoA2;
    // A zero gradient fails both tests and has equal signs, so it is DiagonalSame.
    const bool same = (gx > 0) == (gy > 0);
    const int diagonal = same ? int(TCannyDirection::DiagonalSame) : int(TCannyDirection::DiagonalOpposite);
    return TCannyDirection(across ? int(TCannyDirection::Across) : down ? int(TCannyDirection::Down) : diagonal);
}

}  // namespace

std::optional<TCannyStage> CannyStageByName(std::string_view name) {
    for (const TCannyStageName& s : kCannyStages)
        if (name == s.Name) return s.Stage;
    return std::nullopt;
}

TCannyDirection CannyDirectionOf(int gx, int gy) { return DirectionOf(gx, gy); }

TCannyNeighbours CannyNeighboursOf(TCannyDirection d) {
    switch (d) {
    case TCannyDirection::Across: return {-1, 0, 1, 0};
    case TCannyDirection::Down: return {0, -1, 0, 1};
    case TCannyDirection::DiagonalSame: return {-1, -1, 1, 1};
    case TCannyDirection::DiagonalOpposite: return {1, -1, -1, 1};
    }
    return {0, 0, 0, 0};
}

bool CannyGradient(const TImgTabBGR& src, bool smooth, TCannyStages& st) {
    TGreyPlane y;
    if (!BrightnessPlane(src, y)) return false;
    st = TCannyStages{};
    st.Smooth = smooth;
    if (smooth) SmoothPlane(y, st.P);
    else st.P = std::move(y);
    const TGreyPlane& p = st.P;
    const int w = p.W;
    const size_t n = p.Pix.size();
    st.M2.resize(n);
    st.Direction.resize(n);
    ParallelFor(size_t(p.H), RowGrain(size_t(w), 16), [&](size_t begin, size_t end, int) {
        std::vector<int32_t> rows(3 * size_t(w + 2));
        int32_t* u = rows.data();
        int32_t* c = u + (w + 2);
        int32_t* d = c + (w + 2);
        for (size_t r = begin; r < end; ++r) {
            ClampedRow(p, int(r) - 1, 1, u);
            ClampedRow(p, int(r), 1, c);
            ClampedRow(p, int(r) + 1, 1, d);
            int32_t* m2 = st.M2.data() + r * size_t(w);
            TCannyDirection* dir = st.Direction.data() + r * size_t(w);
            for (int x = 0; x < w; ++x) {
                // With Sobel weights 1, 2, 1 on 8-bit brightness, gx and gy stay within ±1020, so
                // m2 is at most 2,080,800 and fits in 32 bits.
                const int32_t gx = (u[x + 2] - u[x]) + 2 * (c[x + 2] - c[x]) + (d[x + 2] - d[x]);
                const int32_t gy = (d[x] - u[x]) + 2 * (d[x + 1] - u[x + 1]) + (d[x + 2] - u[x + 2]);
                m2[x] = gx * gx + gy * gy;
                dir[x] = DirectionOf(gx, gy);
            }
        }
    });
    return true;
}

void CannyGradientAt(const TCannyStages& st, int x, int y, int& gx, int& gy) {
    GradientAt(st.P, TEdgeOperator::Sobel, x, y, gx, gy);
}

void CannySuppress(TCannyStages& st) {
    const int w = st.P.W, h = st.P.H;
    // Zeroed first because the outermost rows and columns are never visited; a plane under 3
    // pixels wide or high keeps nothing.
    st.Kept.assign(st.M2.size(), 0);
    if (w < 3 || h < 3) return;
    ParallelFor(size_t(h - 2), RowGrain(size_t(w), 8), [&](size_t begin, size_t end, int) {
        for (size_t i = begin; i < end; ++i) {
            const size_t r = i + 1;
            const int32_t* c = st.M2.data() + r * size_t(w);
            const int32_t* u = c - w;
            const int32_t* d = c + w;
            const TCannyDirection* dir = st.Direction.data() + r * size_t(w);
            uint8_t* kept = st.Kept.data() + r * size_t(w);
            // Every candidate is read and one chosen by selects, not by a switch.
            for (int x = 1; x < w - 1; ++x) {
                const int k = int(dir[x]);
                // k picks the two neighbours along the direction: 0 left and right, 1 above and
                // below, 2 up-left and down-right, 3 up-right and down-left.
                const int32_t before = k == 0 ? c[x - 1] : k == 1 ? u[x] : k == 2 ? u[x - 1] : u[x + 1];
                const int32_t after = k == 0 ? c[x + 1] : k == 1 ? d[x] : k == 2 ? d[x + 1] : d[x - 1];
                // The test is strict against the first neighbour but not against the second. For
                // m2 values 5, 9, 9 along the direction, only the first 9 is kept, so a tied peak
                // keeps one pixel.
                kept[x] = uint8_t(c[x] > before) & uint8_t(c[x] >= after);
            }
        }
    });
}

bool CannyThresholds(TCannyStages& st, int low, int high) {
    if (low < 0 || low > high || high > kCannyMaxThreshold) return false;
    st.Low = low;
    st.High = high;
    // Squared thresholds spare a root: low 20 and high 50 give 400 and 2500, so a kept pixel with
    // m2 2000 is weak.
    const int64_t lo2 = int64_t(low) * low, hi2 = int64_t(high) * high;
    const size_t n = st.M2.size();
    st.Class.resize(n);
    const int w = st.P.W, h = st.P.H;
    ParallelFor(size_t(h), RowGrain(size_t(w), 4), [&](size_t begin, size_t end, int) {
        for (size_t i = begin * size_t(w); i < end * size_t(w); ++i) {
            const int64_t m = st.M2[i];
            st.Class[i] = !st.Kept[i] ? 0 : m >= hi2 ? kCannyStrong : m >= lo2 ? kCannyWeak : 0;
        }
    });
    // Hysteresis: a walk from each strong pixel through its 8-connected weak ones.
    // Kept pixels are never on the outermost rows or columns, so no neighbour of a
    // classed pixel lies outside.
    st.Edges.assign(n, 0);
    // An explicit stack is used, and Edges is set before each push, so every pixel is pushed at
    // most once and long edges need no recursion.
    std::vector<size_t> stack;
    const ptrdiff_t offsets[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    for (size_t i = 0; i < n; ++i) {
        if (st.Class[i] != kCannyStrong || st.Edges[i]) continue;
        st.Edges[i] = 255;
        stack.push_back(i);
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            for (ptrdiff_t o : offsets) {
                const size_t next = size_t(ptrdiff_t(at) + o);
                if (st.Class[next] && !st.Edges[next]) {
                    st.Edges[next] = 255;
                    stack.push_back(next);
                }
            }
        }
    }
    return true;
}

void CannyStagePlane(const TCannyStages& st, TCannyStage stage, TGreyPlane& out) {
    out.W = st.P.W;
    out.H = st.P.H;
    out.Pix.resize(st.M2.size());
    switch (stage) {
    case TCannyStage::Gradient:
    case TCannyStage::Nms: {
        // Nms reads Kept, so it needs CannySuppress to have run; Gradient never reads Kept.
        const bool all = stage == TCannyStage::Gradient;
        const size_t w = size_t(out.W);
        ParallelFor(size_t(out.H), RowGrain(w, 4), [&](size_t begin, size_t end, int) {
            for (size_t i = begin * w; i < end * w; ++i)
                out.Pix[i] = all || st.Kept[i] ? uint8_t(CappedRoot(st.M2[i])) : 0;
        });
        break;
    }
    // These stages need CannyThresholds to have run; Edges hold 0 or 255.
    case TCannyStage::Thresholds: out.Pix = st.Class; break;
    case TCannyStage::Edges: out.Pix = st.Edges; break;
    }
}

}  // namespace lumivex
