#include "WindowFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "RestorationCommon.h"
#include "Threads.h"

namespace lumivex {

namespace {

using restoration::ClampIndex;

// 32 bytes at a time: one AVX2 register, or two SSE2 ones on a plain x86-64. The
// helpers below are all inlined, so the note that such a vector would be passed
// differently with AVX enabled concerns no call that is made.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef uint8_t TBytes32 __attribute__((vector_size(32)));
typedef uint8_t TBytes16 __attribute__((vector_size(16)));
constexpr size_t kLanes = 32;
// Room past the end of every scratch row, so the last vector may read beyond the row.
constexpr size_t kSlack = 64;

template <class T>
inline T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
template <class T>
inline void Store(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}
template <class T>
inline T Lo(T a, T b) {
    return a < b ? a : b;
}
template <class T>
inline T Hi(T a, T b) {
    return a < b ? b : a;
}
template <class T>
inline void Order(T& a, T& b) {
    const T l = Lo(a, b);
    b = Hi(a, b);
    a = l;
}

// F.template operator()<T>(i) for i in [0, n): whole vectors, then single bytes.
template <class F>
inline void ForBytes(size_t n, F&& f) {
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) f.template operator()<TBytes32>(i);
    for (; i < n; ++i) f.template operator()<uint8_t>(i);
}

// The rows a slice [Y0, Y1) of output rows reads, each with R pixels repeated at
// either end: the window's columns are then plain offsets, the clamped border
// included. Rows outside the picture are its first or last row.
class TPaddedRows {
public:
    void Fill(const TImgTabBGR& src, int r, int y0, int y1) {
        h_ = int(src.size());
        const size_t w = src[0].size() / 3;
        lo_ = std::max(0, y0 - r);
        const int hi = std::min(h_ - 1, y1 - 1 + r);
        stride_ = (w + 2 * size_t(r)) * 3 + kSlack;
        data_.assign(size_t(hi - lo_ + 1) * stride_, 0);
        for (int y = lo_; y <= hi; ++y) {
            const uint8_t* s = src[size_t(y)].data();
            uint8_t* d = data_.data() + size_t(y - lo_) * stride_;
            for (int i = 0; i < r; ++i) std::memcpy(d + 3 * i, s, 3);
            std::memcpy(d + 3 * r, s, 3 * w);
            for (int i = 0; i < r; ++i) std::memcpy(d + 3 * (size_t(r) + w + i), s + 3 * (w - 1), 3);
        }
    }
    const uint8_t* Row(int y) const { return data_.data() + size_t(ClampIndex(y, h_) - lo_) * stride_; }
    size_t Stride() const { return stride_; }

private:
    std::vector<uint8_t> data_;
    int lo_ = 0, h_ = 0;
    size_t stride_ = 0;
};

struct TCmp {
    uint8_t A, B;
};

// The middle of 25 values given as five sorted columns (index column * 5 + row,
// each column ascending): the comparators of an odd-even merge sort that ever
// exchange anything on such inputs and lead to position 12, found by trying every
// 0/1 input with sorted columns (by the 0/1 principle that covers all inputs).
constexpr TCmp kSortFive[] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}, {0, 4}, {2, 4}, {1, 2}, {3, 4}};
constexpr TCmp kMiddleOfFiveColumns[] = {
    {4, 5},   {14, 15}, {5, 7},   {8, 10},  {9, 11},  {12, 14}, {5, 6},   {9, 10},  {13, 14}, {0, 4},   {1, 5},
    {2, 6},   {8, 12},  {10, 14}, {11, 15}, {16, 20}, {17, 21}, {18, 22}, {19, 23}, {2, 4},   {3, 5},   {10, 12},
    {11, 13}, {18, 20}, {19, 21}, {1, 2},   {3, 4},   {5, 6},   {9, 10},  {11, 12}, {13, 14}, {17, 18}, {19, 20},
    {21, 22}, {0, 8},   {1, 9},   {2, 10},  {3, 11},  {4, 12},  {5, 13},  {6, 14},  {7, 15},  {4, 8},   {5, 9},
    {6, 10},  {7, 11},  {20, 24}, {2, 4},   {3, 5},   {6, 8},   {7, 9},   {10, 12}, {11, 13}, {22, 24}, {1, 2},
    {3, 4},   {5, 6},   {7, 8},   {9, 10},  {11, 12}, {13, 14}, {21, 22}, {23, 24}, {0, 16},  {1, 17},  {2, 18},
    {3, 19},  {4, 20},  {5, 21},  {6, 22},  {7, 23},  {8, 24},  {8, 16},  {9, 17},  {10, 18}, {11, 19}, {12, 20},
    {13, 21}, {6, 10},  {7, 11},  {12, 16}, {13, 17}, {10, 12}, {11, 13}, {11, 12}};

template <const auto& Net, class T, size_t... I>
inline void RunNetwork(T* v, std::index_sequence<I...>) {
    (Order(v[Net[I].A], v[Net[I].B]), ...);
}
template <const auto& Net, class T>
inline void RunNetwork(T* v) {
    RunNetwork<Net>(v, std::make_index_sequence<std::size(Net)>{});
}

// Scratch of one worker, kept across its slices.
struct TScratch {
    TPaddedRows Rows;
    std::vector<uint8_t> A, B, C, D, E;
    std::vector<uint8_t> Fine, Coarse;
    void Size(size_t n) {
        for (auto* v : {&A, &B, &C, &D, &E})
            if (v->size() < n) v->assign(n, 0);
    }
};

// 3 x 3: each column of three sorted once serves the three windows that hold it;
// the middle of nine is then the middle of (the largest low, the middle middle, the
// least high).
void MedianRow3(const TPaddedRows& rows, int y, size_t nb, TScratch& s, uint8_t* out) {
    const uint8_t* a = rows.Row(y - 1);
    const uint8_t* b = rows.Row(y);
    const uint8_t* c = rows.Row(y + 1);
    const size_t cols = nb + 6;
    s.Size(cols + kSlack);
    uint8_t* lo = s.A.data();
    uint8_t* mid = s.B.data();
    uint8_t* hi = s.C.data();
    ForBytes(cols, [&]<class T>(size_t i) {
        T x = Load<T>(a + i), v = Load<T>(b + i), z = Load<T>(c + i);
        Order(x, v), Order(v, z), Order(x, v);
        Store(lo + i, x), Store(mid + i, v), Store(hi + i, z);
    });
    ForBytes(nb, [&]<class T>(size_t i) {
        const T l = Hi(Hi(Load<T>(lo + i), Load<T>(lo + i + 3)), Load<T>(lo + i + 6));
        const T h = Lo(Lo(Load<T>(hi + i), Load<T>(hi + i + 3)), Load<T>(hi + i + 6));
        T m0 = Load<T>(mid + i), m1 = Load<T>(mid + i + 3), m2 = Load<T>(mid + i + 6);
        Order(m0, m1), Order(m1, m2), Order(m0, m1);
        T l2 = l, m = m1, h2 = h;
        Order(l2, m), Order(m, h2), Order(l2, m);
        Store(out + i, m);
    });
}

// 5 x 5: the columns of five sorted once, then the network above for each window.
void MedianRow5(const TPaddedRows& rows, int y, size_t nb, TScratch& s, uint8_t* out) {
    const uint8_t* r[5];
    for (int i = 0; i < 5; ++i) r[i] = rows.Row(y - 2 + i);
    const size_t cols = nb + 12;
    s.Size(cols + kSlack);
    uint8_t* col[5] = {s.A.data(), s.B.data(), s.C.data(), s.D.data(), s.E.data()};
    ForBytes(cols, [&]<class T>(size_t i) {
        T v[5];
        for (int k = 0; k < 5; ++k) v[k] = Load<T>(r[k] + i);
        RunNetwork<kSortFive>(v);
        for (int k = 0; k < 5; ++k) Store(col[k] + i, v[k]);
    });
    ForBytes(nb, [&]<class T>(size_t i) {
        T v[25];
        for (int c = 0; c < 5; ++c)
            for (int k = 0; k < 5; ++k) v[c * 5 + k] = Load<T>(col[k] + i + 3 * size_t(c));
        RunNetwork<kMiddleOfFiveColumns>(v);
        Store(out + i, v[12]);
    });
}

// Larger windows: a histogram per column of the window's height, slid down a row at a
// time, and the window's histogram as the sum of its columns', slid across (the
// constant-time median). Counts have two levels, 16 coarse bins of 16 levels and the
// 256 fine ones; only the coarse sum is kept up to date at every pixel, a fine bin
// group is brought up to date when the median falls into it. Counts are bytes: a
// window holds at most 225 values, and the wrap-around of a byte cancels in the
// additions and subtractions. The picture is worked in stripes of columns narrow
// enough for their histograms to stay in the processor's cache.
// Running totals of 16 counts whose sum fits a byte, and how many of them are at most
// Limit (the totals grow, so that is the index of the first bin past Limit): the
// median's bin found without a branch per bin.
inline TBytes16 Prefix(TBytes16 v) {
#if defined(__SSE2__)
    __m128i x = __m128i(v);
    x = _mm_add_epi8(x, _mm_slli_si128(x, 1));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 2));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
    return TBytes16(x);
#else
    for (int i = 1; i < 16; ++i) v[i] = uint8_t(v[i] + v[i - 1]);
    return v;
#endif
}
inline int CountAtMost(TBytes16 totals, uint8_t limit) {
#if defined(__SSE2__)
    const __m128i t = __m128i(totals);
    const __m128i mask = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(char(limit))), t);
    // The totals grow, so the lanes at most Limit are the low ones: count the trailing
    // ones (a population count would be a library call on a plain x86-64).
    return __builtin_ctz(~unsigned(_mm_movemask_epi8(mask)) | 0x10000u);
#else
    int n = 0;
    for (int i = 0; i < 16; ++i) n += totals[i] <= limit;
    return n;
#endif
}

class THistogramMedian {
public:
    static constexpr int kStripe = 160;

    THistogramMedian(const TImgTabBGR& src, int k, TScratch& s) : src_(src), r_(k / 2), s_(s) {
        w_ = int(src[0].size() / 3);
        h_ = int(src.size());
        rank_ = k * k / 2;
    }

    void Rows(int y0, int y1, TImgTabBGR& dst) {
        for (int x0 = 0; x0 < w_; x0 += kStripe) {
            const int x1 = std::min(w_, x0 + kStripe);
            colLo_ = std::max(0, x0 - r_);
            cols_ = std::min(w_ - 1, x1 - 1 + r_) - colLo_ + 1;
            s_.Fine.assign(size_t(3) * size_t(cols_) * 256, 0);
            s_.Coarse.assign(size_t(3) * size_t(cols_) * 16, 0);
            for (int i = -r_; i <= r_; ++i) AddRow(y0 + i, 1);
            for (int y = y0; y < y1; ++y) {
                if (y > y0) {
                    AddRow(y - r_ - 1, uint8_t(-1));
                    AddRow(y + r_, 1);
                }
                for (int c = 0; c < 3; ++c) Sweep(c, x0, x1, dst[size_t(y)].data() + 3 * size_t(x0) + c);
            }
        }
    }

private:
    void AddRow(int y, uint8_t delta) {
        const uint8_t* p = src_[size_t(ClampIndex(y, h_))].data() + 3 * size_t(colLo_);
        uint8_t* fine = s_.Fine.data();
        uint8_t* coarse = s_.Coarse.data();
        const size_t n = size_t(cols_);
        for (size_t x = 0; x < n; ++x)
            for (size_t c = 0; c < 3; ++c) {
                const size_t v = p[3 * x + c];
                const size_t col = c * n + x;
                fine[(col << 8) | v] += delta;
                coarse[(col << 4) | (v >> 4)] += delta;
            }
    }

    void Sweep(int c, int x0, int x1, uint8_t* out) {
        const uint8_t* fine = s_.Fine.data() + size_t(c) * size_t(cols_) * 256;
        const uint8_t* coarse = s_.Coarse.data() + size_t(c) * size_t(cols_) * 16;
        const auto local = [&](int x) { return size_t(ClampIndex(x, w_) - colLo_); };
        const auto colFine = [&](int x, int b) { return Load<TBytes16>(fine + local(x) * 256 + 16 * size_t(b)); };
        const auto colCoarse = [&](int x) { return Load<TBytes16>(coarse + local(x) * 16); };
        alignas(16) uint8_t kf[256];
        alignas(16) uint8_t kc[16];  // running totals of the coarse bins
        int last[16];
        std::fill(std::begin(last), std::end(last), -(1 << 28));  // every group out of date
        TBytes16 sum = {};
        for (int dx = -r_; dx <= r_; ++dx) sum += colCoarse(x0 + dx);
        for (int x = x0; x < x1; ++x, out += 3) {
            if (x > x0) sum += colCoarse(x + r_) - colCoarse(x - r_ - 1);
            const int b = CountAtMost(Prefix(sum), uint8_t(rank_));
            Store(kc, Prefix(sum));
            const int acc = b == 0 ? 0 : kc[b - 1];
            TBytes16 seg;
            if (x - last[b] > r_) {  // fewer columns to sum afresh than to step over
                seg = TBytes16{};
                for (int dx = -r_; dx <= r_; ++dx) seg += colFine(x + dx, b);
            } else {
                seg = Load<TBytes16>(kf + 16 * b);
                for (int xx = last[b] + 1; xx <= x; ++xx) seg += colFine(xx + r_, b) - colFine(xx - r_ - 1, b);
            }
            Store(kf + 16 * b, seg);
            last[b] = x;
            *out = uint8_t(16 * b + CountAtMost(Prefix(seg), uint8_t(rank_ - acc)));
        }
    }

    const TImgTabBGR& src_;
    int r_, w_ = 0, h_ = 0, rank_ = 0;
    int colLo_ = 0, cols_ = 0;
    TScratch& s_;
};

// The least (or greatest) of K pixels along a padded row, for every output byte: the
// span doubles while it fits, and the last step takes two overlapping spans.
template <bool Max>
void RowExtreme(const uint8_t* p, size_t nb, int k, uint8_t* m) {
    const size_t n = nb + 3 * size_t(k - 1);
    std::memcpy(m, p, n);
    const auto pick = [](auto a, auto b) { return Max ? Hi(a, b) : Lo(a, b); };
    int span = 1;
    for (; 2 * span <= k; span *= 2) {
        const size_t off = 3 * size_t(span);
        ForBytes(n, [&]<class T>(size_t i) { Store(m + i, pick(Load<T>(m + i), Load<T>(m + i + off))); });
    }
    if (span < k) {
        const size_t off = 3 * size_t(k - span);
        ForBytes(nb, [&]<class T>(size_t i) { Store(m + i, pick(Load<T>(m + i), Load<T>(m + i + off))); });
    }
}

// A square window's least value is the least of its rows' least values.
template <bool Max>
void ExtremeRows(const TImgTabBGR& src, int k, int y0, int y1, TScratch& s, std::vector<std::vector<uint8_t>>& out) {
    const int r = k / 2;
    const int h = int(src.size());
    const size_t nb = src[0].size();
    s.Rows.Fill(src, r, y0, y1);
    const int lo = std::max(0, y0 - r), hi = std::min(h - 1, y1 - 1 + r);
    const size_t stride = nb + 3 * size_t(k) + kSlack;
    std::vector<uint8_t>& rowsMin = s.Fine;
    rowsMin.assign(size_t(hi - lo + 1) * stride, 0);
    for (int y = lo; y <= hi; ++y) RowExtreme<Max>(s.Rows.Row(y), nb, k, rowsMin.data() + size_t(y - lo) * stride);
    const auto row = [&](int y) { return rowsMin.data() + size_t(ClampIndex(y, h) - lo) * stride; };
    for (int y = y0; y < y1; ++y) {
        uint8_t* o = out[size_t(y - y0)].data();
        std::memcpy(o, row(y - r), nb);
        for (int dy = -r + 1; dy <= r; ++dy) {
            const uint8_t* q = row(y + dy);
            ForBytes(nb, [&]<class T>(size_t i) {
                Store(o + i, Max ? Hi(Load<T>(o + i), Load<T>(q + i)) : Lo(Load<T>(o + i), Load<T>(q + i)));
            });
        }
    }
}

// The mean of what is left of a sorted window after dropping D / 2 at each end, from
// the window's histogram slid along the row: the dropped values are found by walking
// the histogram from either end, 16 levels at a time where a group is empty.
void AlphaTrimRow(const TPaddedRows& rows, int y, size_t w, int k, int d, uint8_t* out) {
    const int r = k / 2;
    const int n = k * k, m = n - d, drop = d / 2;
    for (int c = 0; c < 3; ++c) {
        uint32_t hist[256] = {}, coarse[16] = {};
        uint32_t sum = 0;
        const auto put = [&](uint8_t v, int delta) {
            hist[v] += uint32_t(delta), coarse[v >> 4] += uint32_t(delta), sum += uint32_t(delta * int(v));
        };
        for (int dy = -r; dy <= r; ++dy) {
            const uint8_t* p = rows.Row(y + dy) + c;
            for (int dx = 0; dx < k; ++dx) put(p[3 * dx], 1);
        }
        const auto dropped = [&](bool fromTop) {
            uint32_t left = uint32_t(drop), total = 0;
            for (int g = 0; g < 16 && left > 0; ++g) {
                const int gg = fromTop ? 15 - g : g;
                if (coarse[gg] == 0) continue;
                for (int l = 0; l < 16 && left > 0; ++l) {
                    const int level = 16 * gg + (fromTop ? 15 - l : l);
                    const uint32_t take = std::min(left, hist[level]);
                    total += take * uint32_t(level);
                    left -= take;
                }
            }
            return total;
        };
        for (size_t x = 0; x < w; ++x) {
            if (x > 0)
                for (int dy = -r; dy <= r; ++dy) {
                    const uint8_t* p = rows.Row(y + dy) + c;
                    put(p[3 * (x - 1)], -1);
                    put(p[3 * (x - 1 + size_t(k))], 1);
                }
            const uint32_t kept = drop == 0 ? sum : sum - dropped(false) - dropped(true);
            out[3 * x + size_t(c)] = uint8_t((2 * kept + uint32_t(m)) / (2 * uint32_t(m)));
        }
    }
}

// Rows per slice: at least a few windows' height, so that the rows a slice reads
// beyond its own stay a small part of its work.
size_t WindowGrain(size_t rowBytes, size_t weight, int k) {
    return std::max(RowGrain(rowBytes, weight), size_t(2 * k));
}

// Runs Body(y0, y1, scratch) over slices of the rows and moves the result to Dst.
template <class Body>
void ForSlices(const TImgTabBGR& src, TImgTabBGR& dst, size_t grain, Body body) {
    const size_t h = src.size();
    TImgTabBGR out(h, std::vector<uint8_t>(src[0].size()));
    std::vector<TScratch> scratch(size_t(std::max(1, LoopWorkers(h, grain))));
    ParallelFor(h, grain, [&](size_t begin, size_t end, int worker) {
        body(int(begin), int(end), scratch[size_t(worker)], out);
    });
    dst = std::move(out);
}

void MedianTab(const TImgTabBGR& src, TImgTabBGR& dst, int k) {
    const size_t nb = src[0].size();
    if (k <= 5) {
        ForSlices(src, dst, WindowGrain(nb, 8, k), [&](int y0, int y1, TScratch& s, TImgTabBGR& out) {
            s.Rows.Fill(src, k / 2, y0, y1);
            for (int y = y0; y < y1; ++y)
                (k == 3 ? MedianRow3 : MedianRow5)(s.Rows, y, nb, s, out[size_t(y)].data());
        });
        return;
    }
    // A slice starts its column histograms from nothing: give it many rows.
    ForSlices(src, dst, std::max(WindowGrain(nb, 64, k), size_t(16 * k)),
              [&](int y0, int y1, TScratch& s, TImgTabBGR& out) { THistogramMedian(src, k, s).Rows(y0, y1, out); });
}

template <bool Max>
void ExtremeTab(const TImgTabBGR& src, TImgTabBGR& dst, int k) {
    const size_t nb = src[0].size();
    ForSlices(src, dst, WindowGrain(nb, 4, k), [&](int y0, int y1, TScratch& s, TImgTabBGR& out) {
        std::vector<std::vector<uint8_t>> rows(size_t(y1 - y0));
        for (int y = y0; y < y1; ++y) rows[size_t(y - y0)].swap(out[size_t(y)]);
        ExtremeRows<Max>(src, k, y0, y1, s, rows);
        for (int y = y0; y < y1; ++y) rows[size_t(y - y0)].swap(out[size_t(y)]);
    });
}

void MidpointTab(const TImgTabBGR& src, TImgTabBGR& dst, int k) {
    const size_t nb = src[0].size();
    ForSlices(src, dst, WindowGrain(nb, 8, k), [&](int y0, int y1, TScratch& s, TImgTabBGR& out) {
        std::vector<std::vector<uint8_t>> lo(size_t(y1 - y0), std::vector<uint8_t>(nb));
        std::vector<std::vector<uint8_t>> hi = lo;
        ExtremeRows<false>(src, k, y0, y1, s, lo);
        ExtremeRows<true>(src, k, y0, y1, s, hi);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* a = lo[size_t(y - y0)].data();
            const uint8_t* b = hi[size_t(y - y0)].data();
            uint8_t* o = out[size_t(y)].data();
            // (a + b + 1) / 2 without leaving the byte.
            ForBytes(nb, [&]<class T>(size_t i) {
                const T x = Load<T>(a + i), z = Load<T>(b + i);
                Store(o + i, T((x | z) - ((x ^ z) >> 1)));
            });
        }
    });
}

void AlphaTrimTab(const TImgTabBGR& src, TImgTabBGR& dst, int k, int d) {
    const size_t nb = src[0].size();
    ForSlices(src, dst, WindowGrain(nb, 64, k), [&](int y0, int y1, TScratch& s, TImgTabBGR& out) {
        s.Rows.Fill(src, k / 2, y0, y1);
        for (int y = y0; y < y1; ++y) AlphaTrimRow(s.Rows, y, nb / 3, k, d, out[size_t(y)].data());
    });
}

// Sums of at most 225 bytes fit 16 bits: each row's sums along the window's width,
// then the window's as the sum of its rows'; halves up through a table of every sum.
typedef uint16_t TWords16 __attribute__((vector_size(32)));
typedef uint8_t TBytesHalf __attribute__((vector_size(16)));

void ArithmeticTab(const TImgTabBGR& src, TImgTabBGR& dst, int k) {
    const size_t nb = src[0].size();
    const int h = int(src.size());
    const uint32_t n = uint32_t(k * k);
    std::vector<uint8_t> mean(size_t(255) * n + 1);
    for (uint32_t sum = 0; sum < mean.size(); ++sum) mean[sum] = uint8_t((2 * sum + n) / (2 * n));
    ForSlices(src, dst, WindowGrain(nb, 8, k), [&](int y0, int y1, TScratch& s, TImgTabBGR& out) {
        const int r = k / 2;
        s.Rows.Fill(src, r, y0, y1);
        const int lo = std::max(0, y0 - r), hi = std::min(h - 1, y1 - 1 + r);
        const size_t stride = nb + 16;  // whole vectors of 16 sums
        std::vector<uint16_t> rowSums(size_t(hi - lo + 1) * stride), acc(stride);
        const auto sums = [&](int y) { return rowSums.data() + size_t(ClampIndex(y, h) - lo) * stride; };
        for (int y = lo; y <= hi; ++y) {
            const uint8_t* p = s.Rows.Row(y);
            uint16_t* q = sums(y);
            size_t i = 0;
            for (; i + 16 <= nb; i += 16) {
                TWords16 t = {};
                for (int dx = 0; dx < k; ++dx) t += __builtin_convertvector(Load<TBytesHalf>(p + i + 3 * size_t(dx)), TWords16);
                std::memcpy(q + i, &t, sizeof t);
            }
            for (; i < nb; ++i) {
                uint16_t t = 0;
                for (int dx = 0; dx < k; ++dx) t = uint16_t(t + p[i + 3 * size_t(dx)]);
                q[i] = t;
            }
        }
        for (int y = y0; y < y1; ++y) {
            std::memcpy(acc.data(), sums(y - r), nb * sizeof(uint16_t));
            for (int dy = -r + 1; dy <= r; ++dy) {
                const uint16_t* q = sums(y + dy);
                // Past the row's end the sums are zeros of the row's padding.
                for (size_t i = 0; i < nb; i += 16) {
                    TWords16 a, b;
                    std::memcpy(&a, acc.data() + i, sizeof a);
                    std::memcpy(&b, q + i, sizeof b);
                    a += b;
                    std::memcpy(acc.data() + i, &a, sizeof a);
                }
            }
            uint8_t* o = out[size_t(y)].data();
            for (size_t i = 0; i < nb; ++i) o[i] = mean[acc[i]];
        }
    });
}

// The double-precision means: each term from a table of the 256 levels (the same
// C library call for every pixel), added over the window in its fixed order. A value
// 0 makes ln v = -inf (geometric) and 1 / v = inf (harmonic), which give exactly the
// required 0 through exp(-inf) and n / inf. Rounding is halves away from zero here
// (std::round), unlike the program's usual rint.
void DoubleMeanTab(const TImgTabBGR& src, TImgTabBGR& dst, TMeanFilter filter, int k, double q) {
    const size_t nb = src[0].size();
    const double n = double(k * k);
    std::array<double, 256> num{}, den{};
    for (int v = 0; v < 256; ++v) {
        const double dv = double(v);
        switch (filter) {
        case TMeanFilter::Geometric: num[size_t(v)] = std::log(dv); break;
        case TMeanFilter::Harmonic: num[size_t(v)] = 1.0 / dv; break;
        default:
            if (v == 0 && q < 0.0) break;  // left out of both sums
            num[size_t(v)] = std::pow(dv, q + 1.0);
            den[size_t(v)] = std::pow(dv, q);
            break;
        }
    }
    const bool two = filter == TMeanFilter::Contraharmonic;
    ForSlices(src, dst, WindowGrain(nb, 16 * size_t(k) * size_t(k), k), [&](int y0, int y1, TScratch& s, TImgTabBGR& out) {
        s.Rows.Fill(src, k / 2, y0, y1);
        const int r = k / 2;
        std::vector<double> sn(nb), sd(nb);
        for (int y = y0; y < y1; ++y) {
            std::fill(sn.begin(), sn.end(), 0.0);
            std::fill(sd.begin(), sd.end(), 0.0);
            for (int dy = -r; dy <= r; ++dy) {
                const uint8_t* p = s.Rows.Row(y + dy);
                for (int dx = 0; dx < k; ++dx, p += 3) {
                    for (size_t i = 0; i < nb; ++i) sn[i] += num[p[i]];
                    if (two)
                        for (size_t i = 0; i < nb; ++i) sd[i] += den[p[i]];
                }
            }
            uint8_t* o = out[size_t(y)].data();
            for (size_t i = 0; i < nb; ++i) {
                double v = 0.0;
                switch (filter) {
                case TMeanFilter::Geometric: v = std::round(std::exp(sn[i] / n)); break;
                case TMeanFilter::Harmonic: v = std::round(n / sn[i]); break;
                default: v = sd[i] == 0.0 ? 0.0 : std::round(sn[i] / sd[i]); break;
                }
                o[i] = uint8_t(std::clamp(v, 0.0, 255.0));
            }
        }
    });
}

}  // namespace

bool RankFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, TRankFilter filter, int size, int d) {
    if (!restoration::UsableTable(src) || !WindowSizeValid(size)) return false;
    if (filter == TRankFilter::AlphaTrim && !AlphaTrimValid(size, d)) return false;
    switch (filter) {
    case TRankFilter::Median: MedianTab(src, dst, size); break;
    case TRankFilter::Min: ExtremeTab<false>(src, dst, size); break;
    case TRankFilter::Max: ExtremeTab<true>(src, dst, size); break;
    case TRankFilter::Midpoint: MidpointTab(src, dst, size); break;
    case TRankFilter::AlphaTrim: AlphaTrimTab(src, dst, size, d); break;
    }
    return true;
}

bool MeanFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, TMeanFilter filter, int size, double q) {
    if (!restoration::UsableTable(src) || !WindowSizeValid(size)) return false;
    if (filter == TMeanFilter::Contraharmonic && !ContraharmonicValid(q)) return false;
    if (filter == TMeanFilter::Arithmetic) ArithmeticTab(src, dst, size);
    else DoubleMeanTab(src, dst, filter, size, q);
    return true;
}

bool AdaptiveMedianTab(const TImgTabBGR& src, TImgTabBGR& dst, int smax) {
    if (!restoration::UsableTable(src) || !AdaptiveMaxValid(smax)) return false;
    // Most pixels stop at 3 x 3: that stage comes from the whole-picture filters.
    TImgTabBGR med, mn, mx;
    RankFilterTab(src, med, TRankFilter::Median, 3);
    RankFilterTab(src, mn, TRankFilter::Min, 3);
    RankFilterTab(src, mx, TRankFilter::Max, 3);
    const int h = int(src.size()), w = int(src[0].size() / 3);
    const size_t nb = src[0].size();
    TImgTabBGR out(static_cast<size_t>(h), std::vector<uint8_t>(nb));
    ParallelFor(size_t(h), RowGrain(nb, 16), [&](size_t begin, size_t end, int) {
        std::vector<uint8_t> window;
        for (size_t y = begin; y < end; ++y)
            for (size_t i = 0; i < nb; ++i) {
                const uint8_t z = src[y][i];
                uint8_t zmin = mn[y][i], zmed = med[y][i], zmax = mx[y][i];
                int s = 3;
                while (!(zmin < zmed && zmed < zmax) && s + 2 <= smax) {
                    s += 2;
                    const int r = s / 2, x = int(i / 3), c = int(i % 3);
                    window.clear();
                    for (int dy = -r; dy <= r; ++dy) {
                        const uint8_t* row = src[size_t(ClampIndex(int(y) + dy, h))].data() + c;
                        for (int dx = -r; dx <= r; ++dx) window.push_back(row[3 * ClampIndex(x + dx, w)]);
                    }
                    const auto middle = window.begin() + ptrdiff_t(window.size() / 2);
                    std::nth_element(window.begin(), middle, window.end());
                    zmed = *middle;
                    zmin = *std::min_element(window.begin(), middle);
                    zmax = *std::max_element(middle, window.end());
                }
                // Past SMAX (or at a window that decided) the same two outcomes remain.
                if (zmin < zmed && zmed < zmax) out[y][i] = (zmin < z && z < zmax) ? z : zmed;
                else out[y][i] = zmed;
            }
    });
    dst = std::move(out);
    return true;
}

}  // namespace lumivex
