#include "Morphology.h"

#include <algorithm>
#include <cstring>

#include "Threads.h"

namespace lumivex {

int gMorphDoublingMaxWidth = 15;

namespace {

using Byte = uint8_t;

// The minimum for an erosion, the maximum for a dilation, and the value of a
// position outside the picture, which never wins.
template <bool Max>
struct TPick {
    static constexpr Byte kOutside = Max ? 0 : 255;
    static Byte Of(Byte a, Byte b) { return Max ? std::max(a, b) : std::min(a, b); }
    // Dst = the pick of A and B, byte by byte (the compiler vectorises it).
    static void Rows(Byte* __restrict dst, const Byte* a, const Byte* b, size_t n) {
        for (size_t i = 0; i < n; ++i) dst[i] = Of(a[i], b[i]);
    }
    static void Into(Byte* __restrict dst, const Byte* __restrict a, size_t n) {
        for (size_t i = 0; i < n; ++i) dst[i] = Of(dst[i], a[i]);
    }
};

// A source row widened by Pad pixels of the outside value at each end.
template <bool Max>
void PadRow(const std::vector<Byte>& src, int pad, Byte* out) {
    const size_t p = size_t(pad) * 3;
    std::memset(out, TPick<Max>::kOutside, p);
    std::memcpy(out + p, src.data(), src.size());
    std::memset(out + p + src.size(), TPick<Max>::kOutside, p);
}

// Row picks over runs of Length pixels of a padded row of N pixels: Out[i] = the pick
// of F[i .. i + Length - 1], for i = 0 .. N - Length. Van Herk / Gil-Werman: within
// blocks of Length pixels, a running pick forward (Pre) and backward (Suf); any run
// of that length covers the tail of one block and the head of the next.
template <bool Max>
void RowRunsVanHerk(const Byte* f, size_t n, int length, Byte* pre, Byte* suf, Byte* out) {
    using P = TPick<Max>;
    const size_t len = size_t(length), bytes = n * 3, step = len * 3;
    for (size_t start = 0; start < bytes; start += step) {
        const size_t end = std::min(bytes, start + step);
        for (size_t i = start; i < start + 3; ++i) pre[i] = f[i];
        for (size_t i = start + 3; i < end; ++i) pre[i] = P::Of(pre[i - 3], f[i]);
        for (size_t i = end - 3; i < end; ++i) suf[i] = f[i];
        for (size_t i = end - 3; i-- > start;) suf[i] = P::Of(suf[i + 3], f[i]);
    }
    const size_t outBytes = (n - len + 1) * 3, shift = (len - 1) * 3;
    P::Rows(out, suf, pre + shift, outBytes);
}

// The same by doubling: runs of 1, 2, 4, ... pixels, then Length as two overlapping
// runs of the largest power of two not above it. Scratch holds 2 rows of N pixels.
template <bool Max>
void RowRunsDoubling(const Byte* f, size_t n, int length, Byte* scratch, Byte* out) {
    using P = TPick<Max>;
    const size_t bytes = n * 3;
    const size_t len = size_t(length);
    if (len == 1) {
        std::memcpy(out, f, bytes);
        return;
    }
    const Byte* cur = f;
    Byte* bufs[2] = {scratch, scratch + bytes};
    size_t p = 1;
    int which = 0;
    while (p * 2 <= len) {
        // Runs of 2p pixels from runs of p, valid for the first N - 2p + 1 starts.
        Byte* next = bufs[which];
        which ^= 1;
        P::Rows(next, cur, cur + p * 3, (n - 2 * p + 1) * 3);
        cur = next;
        p *= 2;
    }
    P::Rows(out, cur, cur + (len - p) * 3, (n - len + 1) * 3);
}

struct TScratch {
    std::vector<Byte> Padded, A, B, C;
};

template <bool Max>
void RowRuns(const Byte* f, size_t n, int length, TScratch& s, Byte* out) {
    if (length <= gMorphDoublingMaxWidth) {
        s.A.resize(2 * n * 3);
        RowRunsDoubling<Max>(f, n, length, s.A.data(), out);
    } else {
        s.A.resize(n * 3);
        s.B.resize(n * 3);
        RowRunsVanHerk<Max>(f, n, length, s.A.data(), s.B.data(), out);
    }
}

// Rows of a slice run best when the slice is long beside the rows it reads ahead
// and behind, but a small table is still shared out (the tests split every table).
size_t SliceRows(size_t rows, size_t rowBytes, int seRows) {
    const size_t threads = size_t(std::max(1, ThreadCount()));
    const size_t even = (rows + threads - 1) / threads;
    return std::max(RowGrain(rowBytes, 4), std::min<size_t>(size_t(16) * size_t(seRows), even));
}

// A full W x H rectangle: the row runs of each source row, then van Herk down the
// columns, whole rows at a time. For output row y the column run is the rows
// y - H/2 .. y + H/2; rows are split into blocks of H (from row 0, going on below and
// above the table), and the run is the tail of one block picked with the head of the
// next: Suf[y - H/2] with Pre[y + H/2].
template <bool Max>
void RectPick(const TImgTabBGR& src, int seW, int seH, TImgTabBGR& dst) {
    using P = TPick<Max>;
    const int h = TableHeight(src), w = TableWidth(src);
    const size_t rowBytes = size_t(w) * 3;
    const int rx = seW / 2, ry = seH / 2;
    const size_t padded = size_t(w) + 2 * size_t(rx);
    const auto blockStart = [seH](int t) { return t - (((t % seH) + seH) % seH); };
    ParallelFor(size_t(h), SliceRows(size_t(h), rowBytes, seH), [&](size_t begin, size_t end, int) {
        TScratch s;
        s.Padded.resize(padded * 3);
        std::vector<Byte> blockRows(size_t(seH) * rowBytes), suf(size_t(seH) * rowBytes), pre(rowBytes);
        const int b = int(begin), e = int(end);
        // From the first row the slice reads: the tail of its block before it is never
        // asked for, and its head block's running pick is never used.
        for (int t = b - ry; t <= e - 1 + ry; ++t) {
            const int j = t - blockStart(t);
            Byte* row = blockRows.data() + size_t(j) * rowBytes;
            if (t < 0 || t >= h) {
                std::memset(row, P::kOutside, rowBytes);
            } else if (rx == 0) {
                std::memcpy(row, src[size_t(t)].data(), rowBytes);
            } else {
                PadRow<Max>(src[size_t(t)], rx, s.Padded.data());
                RowRuns<Max>(s.Padded.data(), padded, seW, s, row);
            }
            if (j == 0) std::memcpy(pre.data(), row, rowBytes);
            else P::Into(pre.data(), row, rowBytes);
            if (j == seH - 1) {
                Byte* last = suf.data() + size_t(j) * rowBytes;
                std::memcpy(last, row, rowBytes);
                for (int i = j - 1; i >= 0; --i)
                    P::Rows(suf.data() + size_t(i) * rowBytes, blockRows.data() + size_t(i) * rowBytes,
                            suf.data() + size_t(i + 1) * rowBytes, rowBytes);
            }
            const int y = t - ry;
            if (y < b) continue;
            const int a = y - ry;
            dst[size_t(y)].resize(rowBytes);
            P::Rows(dst[size_t(y)].data(), suf.data() + size_t(a - blockStart(a)) * rowBytes, pre.data(), rowBytes);
        }
    });
}

// Any other element: each output row is the pick, over the element's runs, of the
// source row Dy below it in the table of runs of the run's length, Dx along. The
// tables of the rows in reach are kept in a ring, one slot per element row.
template <bool Max>
void RunsPick(const TImgTabBGR& src, const TStructElement& se, TImgTabBGR& dst) {
    using P = TPick<Max>;
    const int h = TableHeight(src), w = TableWidth(src);
    const size_t rowBytes = size_t(w) * 3;
    const int rx = se.W / 2, ry = se.H / 2;
    const size_t padded = size_t(w) + 2 * size_t(rx);
    const std::vector<TSeRun> runs = ElementRuns(se);
    std::vector<int> lengths;
    for (const TSeRun& r : runs) lengths.push_back(r.Length);
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    std::vector<size_t> lengthIndex(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        lengthIndex[i] = size_t(std::lower_bound(lengths.begin(), lengths.end(), runs[i].Length) - lengths.begin());
    const size_t slotBytes = lengths.size() * padded * 3;
    ParallelFor(size_t(h), SliceRows(size_t(h), rowBytes, se.H), [&](size_t begin, size_t end, int) {
        TScratch s;
        s.Padded.resize(padded * 3);
        std::vector<Byte> ring(size_t(se.H) * slotBytes);
        const auto slot = [&](int t) { return ring.data() + size_t(((t % se.H) + se.H) % se.H) * slotBytes; };
        const auto fill = [&](int t) {
            if (t < 0 || t >= h) return;
            PadRow<Max>(src[size_t(t)], rx, s.Padded.data());
            Byte* at = slot(t);
            for (size_t k = 0; k < lengths.size(); ++k)
                RowRuns<Max>(s.Padded.data(), padded, lengths[k], s, at + k * padded * 3);
        };
        const int b = int(begin), e = int(end);
        for (int t = b - ry; t < b + ry; ++t) fill(t);
        for (int y = b; y < e; ++y) {
            fill(y + ry);
            dst[size_t(y)].resize(rowBytes);
            Byte* out = dst[size_t(y)].data();
            std::memset(out, P::kOutside, rowBytes);
            for (size_t i = 0; i < runs.size(); ++i) {
                const int t = y + runs[i].Dy;
                if (t < 0 || t >= h) continue;
                P::Into(out, slot(t) + lengthIndex[i] * padded * 3 + size_t(rx + runs[i].Dx) * 3, rowBytes);
            }
        }
    });
}

template <bool Max>
void Pick(const TImgTabBGR& src, const TStructElement& se, TImgTabBGR& dst) {
    dst.resize(src.size());
    if (IsFullRect(se)) RectPick<Max>(src, se.W, se.H, dst);
    else RunsPick<Max>(src, se, dst);
}

// Out = A - B per byte, below 0 written as 0.
void Subtract(const TImgTabBGR& a, const TImgTabBGR& b, TImgTabBGR& out) {
    out.resize(a.size());
    const size_t rowBytes = a[0].size();
    ParallelFor(a.size(), RowGrain(rowBytes), [&](size_t begin, size_t end, int) {
        for (size_t r = begin; r < end; ++r) {
            out[r].resize(rowBytes);
            const Byte* x = a[r].data();
            const Byte* y = b[r].data();
            Byte* o = out[r].data();
            for (size_t i = 0; i < rowBytes; ++i) o[i] = Byte(x[i] > y[i] ? x[i] - y[i] : 0);
        }
    });
}

}  // namespace

std::optional<TMorphOp> MorphOpByName(std::string_view name) {
    for (const TMorphOpName& op : kMorphOps)
        if (name == op.Name) return op.Op;
    return std::nullopt;
}

bool IsPictureTable(const TImgTabBGR& table) {
    if (table.empty() || table[0].empty() || table[0].size() % 3 != 0) return false;
    for (const auto& row : table)
        if (row.size() != table[0].size()) return false;
    return true;
}

namespace {

template <bool Max>
TMorphPixel PickPixel(const TImgTabBGR& src, const TStructElement& se, int x, int y, int channel) {
    TMorphPixel p;
    p.Value = TPick<Max>::kOutside;
    if (!IsPictureTable(src) || !IsValidElement(se) || channel < 0 || channel > 2) return p;
    const int sign = Max ? -1 : 1;
    const int h = TableHeight(src), w = TableWidth(src);
    for (int dy = -se.H / 2; dy <= se.H / 2; ++dy)
        for (int dx = -se.W / 2; dx <= se.W / 2; ++dx) {
            if (!se.At(dx, dy)) continue;
            const int sx = x + sign * dx, sy = y + sign * dy;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            const int v = src[size_t(sy)][size_t(3 * sx + channel)];
            if (!p.At || (Max ? v > p.Value : v < p.Value)) p = {v, dx, dy, true};
        }
    return p;
}

}  // namespace

TMorphPixel ErodePixel(const TImgTabBGR& src, const TStructElement& se, int x, int y, int channel) {
    return PickPixel<false>(src, se, x, y, channel);
}

TMorphPixel DilatePixel(const TImgTabBGR& src, const TStructElement& se, int x, int y, int channel) {
    return PickPixel<true>(src, se, x, y, channel);
}

bool ErodeTab(const TImgTabBGR& src, const TStructElement& se, TImgTabBGR& dst) {
    if (!IsPictureTable(src) || !IsValidElement(se)) return false;
    TImgTabBGR out;
    Pick<false>(src, se, out);
    dst = std::move(out);
    return true;
}

bool DilateTab(const TImgTabBGR& src, const TStructElement& se, TImgTabBGR& dst) {
    if (!IsPictureTable(src) || !IsValidElement(se)) return false;
    TImgTabBGR out;
    Pick<true>(src, ReflectElement(se), out);
    dst = std::move(out);
    return true;
}

bool MorphTab(TMorphOp op, const TStructElement& se, const TImgTabBGR& src, TImgTabBGR& dst) {
    if (!IsPictureTable(src) || !IsValidElement(se)) return false;
    TImgTabBGR a, b;
    switch (op) {
    case TMorphOp::Erode: return ErodeTab(src, se, dst);
    case TMorphOp::Dilate: return DilateTab(src, se, dst);
    case TMorphOp::Open:
        ErodeTab(src, se, a);
        return DilateTab(a, se, dst);
    case TMorphOp::Close:
        DilateTab(src, se, a);
        return ErodeTab(a, se, dst);
    case TMorphOp::Gradient:
        DilateTab(src, se, a);
        ErodeTab(src, se, b);
        Subtract(a, b, dst);
        return true;
    case TMorphOp::TopHat:
        ErodeTab(src, se, a);
        DilateTab(a, se, b);
        Subtract(src, b, dst);
        return true;
    case TMorphOp::BlackHat:
        DilateTab(src, se, a);
        ErodeTab(a, se, b);
        Subtract(b, src, dst);
        return true;
    case TMorphOp::Boundary:
        ErodeTab(src, se, a);
        Subtract(src, a, dst);
        return true;
    }
    return false;
}

}  // namespace lumivex
