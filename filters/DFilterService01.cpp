#include "DFilterService01.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "EngineImgService01.h"
#include "KernelMatrix.h"
#include "TableGuards.h"
#include "Threads.h"

// The row kernels are built once per x86-64 instruction-set level and one is picked
// when the program loads, so a single binary uses AVX-512 or AVX2 where present.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(LUMIVEX_NO_ROW_CLONES)
#define LUMIVEX_ROW_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define LUMIVEX_ROW_CLONES
#endif

namespace lumivex {

const char* const kMsgRunScaleBelowOne = QT_TRANSLATE_NOOP(
    "FilterEngine", "Масштаб цифрового фильтра меньше единицы.\r\nПерезагрузите или отредактируйте фильтр.");
const char* const kMsgFragmentTooSmall =
    QT_TRANSLATE_NOOP("FilterEngine",
                      "Фрагмент меньше 4 x 4 пикселей: фильтр 7 x 7 к нему не применить.\r\n"
                      "Выделите мышкой фрагмент побольше.");
const char* const kMsgImageTooSmall =
    QT_TRANSLATE_NOOP("FilterEngine",
                      "Основное изображение должно иметь не меньше 4 x 4 пикселей\r\n"
                      "и строки одинаковой длины: фильтр 7 x 7 к нему не применить.");

QString FilterEngineText(const char* message) { return QCoreApplication::translate("FilterEngine", message); }

namespace {

using Byte = uint8_t;

// The engine runs on either form of a table: records of pixels, or the bytes of a
// pixel table whose rows are whole pixels (the same bytes in the same order).
const Byte* Bytes(const std::vector<TPixelBGR>& row) { return reinterpret_cast<const Byte*>(row.data()); }
Byte* Bytes(std::vector<TPixelBGR>& row) { return reinterpret_cast<Byte*>(row.data()); }
const Byte* Bytes(const std::vector<Byte>& row) { return row.data(); }
Byte* Bytes(std::vector<Byte>& row) { return row.data(); }
size_t PixelsOf(const std::vector<TPixelBGR>& row) { return row.size(); }
size_t PixelsOf(const std::vector<Byte>& row) { return row.size() / 3; }
void ResizePixels(std::vector<TPixelBGR>& row, size_t n) { row.resize(n); }
void ResizePixels(std::vector<Byte>& row, size_t n) { row.resize(3 * n); }

void CorrectAndStore(double x0, double x1, double x2, Byte* out) {
    FixBelowZero(x0, x1, x2);
    FixAboveMax(x0, x1, x2);
    out[0] = TruncChannel(x0);
    out[1] = TruncChannel(x1);
    out[2] = TruncChannel(x2);
}

// The interior works on the bytes of a row, since all three channels take the same
// weights: output byte t of a row is the sum over the taps of K * Src[t], where each
// tap's Src is the source row and column shift of one nonzero coefficient.
struct TTap {
    const Byte* Src;
    int32_t K;
};

// 32 pixels: whole pixels, and few enough sums to stay in vector registers.
constexpr size_t kBlock = 96;

// Why the fast path is exact: a sum is an integer below 2^53, so the double quotient
// sum / scale is below 0 exactly when sum < 0, above 255 exactly when
// sum > 255 * scale, and in between its truncation is the integer quotient (a
// rounding error of at most 2^-45 cannot reach the next integer, which lies at least
// 1/scale away). So pixels whose three sums lie in 0..255 * scale take the integer
// quotient, however computed; only the others need the corrections in double
// precision, as the formula says.
//
// A block with any pixel outside is therefore redone whole by the corrections: a
// pixel inside comes out as its quotient again. They are written without branches:
// every pixel computes both corrections and keeps the ones its values call for, so
// the compiler keeps several pixels in vector registers. Each value still takes the
// same IEEE operations in the same order as CorrectAndStore (no fused multiply-add:
// -ffp-contract=off), so the bytes are those of the scalar code; a correction a pixel
// does not take may divide by zero, and its result is dropped. A scale that is a
// power of two divides exactly as its reciprocal multiplies (the sums are far from
// the range's ends), so those scales, 1 above all, skip the three divisions.
constexpr size_t kBlockPixels = kBlock / 3;

template <class Acc, bool ByReciprocal>
[[gnu::always_inline]] inline void CorrectBlockT(const Acc* acc, size_t count, double scale, Byte* out) {
    double v[3][kBlockPixels];
    if (count == kBlock) {
        for (size_t p = 0; p < kBlockPixels; ++p)
            for (size_t ch = 0; ch < 3; ++ch) v[ch][p] = double(acc[3 * p + ch]);
    } else {
        for (size_t p = 0; p < kBlockPixels; ++p)
            for (size_t ch = 0; ch < 3; ++ch) v[ch][p] = 3 * p + ch < count ? double(acc[3 * p + ch]) : 0.0;
    }
    const double reciprocal = 1.0 / scale;
    for (size_t p = 0; p < kBlockPixels; ++p) {
        double x0, x1, x2;
        if constexpr (ByReciprocal) {
            x0 = v[0][p] * reciprocal, x1 = v[1][p] * reciprocal, x2 = v[2][p] * reciprocal;
        } else {
            x0 = v[0][p] / scale, x1 = v[1][p] / scale, x2 = v[2][p] / scale;
        }
        // FixBelowZero.
        const double lo = std::min(std::min(x0, x1), x2);
        const double g = 255.0 / (255.0 - lo);
        const bool below = lo < 0.0;
        x0 = below ? 255.0 - (255.0 - x0) * g : x0;
        x1 = below ? 255.0 - (255.0 - x1) * g : x1;
        x2 = below ? 255.0 - (255.0 - x2) * g : x2;
        // FixAboveMax.
        const double hi = std::max(std::max(x0, x1), x2);
        const double k = 255.0 / hi;
        const bool above = hi > 255.0;
        x0 = above ? x0 * k : x0;
        x1 = above ? x1 * k : x1;
        x2 = above ? x2 * k : x2;
        // TruncChannel.
        const auto trunc = [](double x) {
            x = x > 0.0 ? x : 0.0;
            return x < 255.0 ? x : 255.0;
        };
        v[0][p] = trunc(x0);
        v[1][p] = trunc(x1);
        v[2][p] = trunc(x2);
    }
    for (size_t p = 0; p < count / 3; ++p)
        for (size_t ch = 0; ch < 3; ++ch) out[3 * p + ch] = Byte(int32_t(v[ch][p]));
}

template <class Acc>
[[gnu::always_inline]] inline void CorrectBlockAny(const Acc* acc, size_t count, double scale, Byte* out) {
    if ((int64_t(scale) & (int64_t(scale) - 1)) == 0) CorrectBlockT<Acc, true>(acc, count, scale, out);
    else CorrectBlockT<Acc, false>(acc, count, scale, out);
}

// Out of the row loops: most blocks never come here.
LUMIVEX_ROW_CLONES [[gnu::noinline]] void CorrectBlock16(const int16_t* acc, size_t count, double scale, Byte* out) {
    CorrectBlockAny(acc, count, scale, out);
}
LUMIVEX_ROW_CLONES [[gnu::noinline]] void CorrectBlock32(const int32_t* acc, size_t count, double scale, Byte* out) {
    CorrectBlockAny(acc, count, scale, out);
}
LUMIVEX_ROW_CLONES [[gnu::noinline]] void CorrectBlock64(const int64_t* acc, size_t count, double scale, Byte* out) {
    CorrectBlockAny(acc, count, scale, out);
}
void FixOutOfRange(const int16_t* acc, size_t count, double scale, Byte* out) { CorrectBlock16(acc, count, scale, out); }
void FixOutOfRange(const int32_t* acc, size_t count, double scale, Byte* out) { CorrectBlock32(acc, count, scale, out); }
void FixOutOfRange(const int64_t* acc, size_t count, double scale, Byte* out) { CorrectBlock64(acc, count, scale, out); }

// Scales up to this bound take the fast quotient below: 257 * scale stays inside 31 bits.
constexpr int32_t kFloatQuotientLimit = 1 << 22;

// The integer quotient c / scale for 0 <= c <= 255 * scale. The single-precision
// estimate is within one of the true quotient (three roundings of 2^-24 each on a
// value of at most 255), and the two integer corrections make it exact.
[[gnu::always_inline]] inline int32_t QuotientByFloat(int32_t c, int32_t scale, float inverse) {
    int32_t q = int32_t(float(c) * inverse);
    q -= int32_t(q * scale > c);
    q += int32_t((q + 1) * scale <= c);
    return q;
}

// m output bytes from byte x on. Acc is wide enough for every partial sum of the
// kernel (chosen in ConvolveRow), so the integer sums are exact in any order.
template <class Acc, bool FloatQuotient>
[[gnu::always_inline]] inline void ConvolveSpan(const TTap* taps, size_t nt, size_t x, size_t m, Acc lim, int32_t scale,
                                                Byte* out) {
    Acc acc[kBlock];
    for (size_t t = 0; t < m; ++t) acc[t] = 0;
    for (size_t i = 0; i < nt; ++i) {
        const Byte* __restrict s = taps[i].Src + x;
        const Acc k = Acc(taps[i].K);
        for (size_t t = 0; t < m; ++t) acc[t] = Acc(acc[t] + k * Acc(s[t]));
    }
    Byte* __restrict o = out + x;
    int outside = 0;
    const double dscale = double(scale);
    const float inverse = 1.0f / float(scale);
    for (size_t t = 0; t < m; ++t) {
        const Acc a = acc[t];
        const Acc c = std::min(std::max(a, Acc(0)), lim);
        outside |= int(c != a);
        if constexpr (FloatQuotient) o[t] = Byte(QuotientByFloat(int32_t(c), scale, inverse));
        else o[t] = Byte(int32_t(double(c) / dscale));
    }
    if (outside) FixOutOfRange(acc, m, dscale, o);
}

template <class Acc, bool FloatQuotient>
[[gnu::always_inline]] inline void ConvolveRowT(const TTap* taps, size_t nt, size_t n, Acc lim, int32_t scale,
                                                Byte* out) {
    size_t x = 0;
    for (; x + kBlock <= n; x += kBlock) ConvolveSpan<Acc, FloatQuotient>(taps, nt, x, kBlock, lim, scale, out);
    // The last block is laid over the end of the row; the bytes it recomputes come out
    // the same.
    if (x < n) ConvolveSpan<Acc, FloatQuotient>(taps, nt, n - kBlock, kBlock, lim, scale, out);
}

template <class Acc>
[[gnu::always_inline]] inline void ConvolveRowAny(const TTap* taps, size_t nt, size_t n, Acc lim, int32_t scale,
                                                  Byte* out) {
    if (scale <= kFloatQuotientLimit) ConvolveRowT<Acc, true>(taps, nt, n, lim, scale, out);
    else ConvolveRowT<Acc, false>(taps, nt, n, lim, scale, out);
}

LUMIVEX_ROW_CLONES void ConvolveRow16(const TTap* taps, size_t nt, size_t n, int16_t lim, int32_t scale, Byte* out) {
    ConvolveRowAny<int16_t>(taps, nt, n, lim, scale, out);
}
LUMIVEX_ROW_CLONES void ConvolveRow32(const TTap* taps, size_t nt, size_t n, int32_t lim, int32_t scale, Byte* out) {
    ConvolveRowAny<int32_t>(taps, nt, n, lim, scale, out);
}
LUMIVEX_ROW_CLONES void ConvolveRow64(const TTap* taps, size_t nt, size_t n, int64_t lim, int32_t scale, Byte* out) {
    ConvolveRowAny<int64_t>(taps, nt, n, lim, scale, out);
}

// Rows narrower than one block (fewer than 38 pixels).
void ConvolveNarrowRow(const TTap* taps, size_t nt, size_t n, int64_t lim, int32_t scale, Byte* out) {
    ConvolveSpan<int64_t, false>(taps, nt, 0, n, lim, scale, out);
}

enum class TAccWidth { W16, W32, W64 };

// The largest magnitude any partial sum can take picks the narrowest exact accumulator.
TAccWidth AccumulatorFor(const TKernelMatrix& kernel) {
    int64_t bound = 0;
    for (const auto& row : kernel)
        for (int32_t k : row) bound += std::llabs(int64_t(k)) * 255;
    if (bound <= std::numeric_limits<int16_t>::max()) return TAccWidth::W16;
    if (bound <= std::numeric_limits<int32_t>::max()) return TAccWidth::W32;
    return TAccWidth::W64;
}

template <class Table>
void ConvolveInterior(const TKernelMatrix& kernel, int32_t scale, const Table& src, Table& dst, IProgress* bar) {
    const size_t rows = src.size();
    const size_t width = PixelsOf(src[0]);
    const size_t n = width >= 7 ? (width - 6) * 3 : 0;  // interior bytes of a row
    const int64_t lim = 255 * int64_t(scale);
    const TAccWidth accWidth = AccumulatorFor(kernel);

    struct TCoef {
        int Row;
        int Shift;
        int32_t K;
    };
    std::vector<TCoef> coefs;
    for (int i = 0; i < kKernelSize; ++i)
        for (int j = 0; j < kKernelSize; ++j)
            if (kernel[i][j] != 0) coefs.push_back({i, 3 * j, kernel[i][j]});

    const auto convolveRow = [&](size_t r, std::vector<TTap>& taps) {
        if (n > 0) {
            // Output byte t (pixel 3 on) reads source byte t + 3j of row r + i - 3.
            for (size_t i = 0; i < coefs.size(); ++i)
                taps[i] = {Bytes(src[r + size_t(coefs[i].Row) - 3]) + coefs[i].Shift, coefs[i].K};
            Byte* out = Bytes(dst[r]) + 9;
            if (n < kBlock) {
                ConvolveNarrowRow(taps.data(), taps.size(), n, lim, scale, out);
            } else {
                switch (accWidth) {
                case TAccWidth::W16:
                    ConvolveRow16(taps.data(), taps.size(), n, int16_t(std::min<int64_t>(lim, INT16_MAX)), scale, out);
                    break;
                case TAccWidth::W32:
                    ConvolveRow32(taps.data(), taps.size(), n, int32_t(std::min<int64_t>(lim, INT32_MAX)), scale, out);
                    break;
                case TAccWidth::W64:
                    ConvolveRow64(taps.data(), taps.size(), n, lim, scale, out);
                    break;
                }
            }
        }
    };
    // Each output row depends on source rows alone: the threads take rows as they come.
    const size_t interior = rows > 6 ? rows - 6 : 0;
    ParallelFor(
        interior, RowGrain(n, coefs.size()),
        [&](size_t begin, size_t end, int) {
            std::vector<TTap> taps(coefs.size());
            for (size_t r = begin; r < end; ++r) convolveRow(r + 3, taps);
        },
        BarSteps(bar));
}

// The frame in a reused destination must start black like a fresh one.
template <class Table>
void ClearFrame(Table& dst) {
    const size_t rows = dst.size();
    for (size_t r = 0; r < rows; ++r) {
        Byte* row = Bytes(dst[r]);
        const size_t len = 3 * PixelsOf(dst[r]);
        if (r < 4 || r + 4 >= rows) {
            std::fill(row, row + len, Byte(0));
        } else {
            std::fill(row, row + 12, Byte(0));
            std::fill(row + len - 12, row + len, Byte(0));
        }
    }
}

void ScaleBorderBytes(const Byte* from, double factor, Byte* to) {
    CorrectAndStore(double(from[0]) * factor, double(from[1]) * factor, double(from[2]) * factor, to);
}

template <class Table>
void FilterBorderT(const TKernelMatrix& kernel, int32_t scale, const Table& src, Table& dst) {
    const int64_t sum = WideKernelSum(kernel);
    if (sum < 1) return;
    const double factor = double(sum) / double(scale);
    const size_t rows = src.size();
    const size_t width = PixelsOf(src[0]);
    const auto scaleAt = [&](size_t r, size_t c) { ScaleBorderBytes(Bytes(src[r]) + 3 * c, factor, Bytes(dst[r]) + 3 * c); };
    for (size_t r = 0; r < rows; ++r) {
        if (r < 4 || r + 4 >= rows) {
            for (size_t c = 0; c < width; ++c) scaleAt(r, c);
        } else {
            for (size_t c = 0; c < 4; ++c) scaleAt(r, c);
            for (size_t c = width - 4; c < width; ++c) scaleAt(r, c);
        }
    }
}

// Src fits the filter, the scale is 1 or more, and Dst is another table.
template <class Table>
void FilterTable(const TKernelMatrix& kernel, int32_t scale, const Table& src, Table& dst, IProgress* bar) {
    const TKernelMatrix k = kernel;
    const size_t rows = src.size(), width = PixelsOf(src[0]);
    dst.resize(rows);
    // Every pixel is written below; fresh rows are first touched by the threads.
    ParallelFor(rows, RowGrain(3 * width), [&](size_t begin, size_t end, int) {
        for (size_t r = begin; r < end; ++r) ResizePixels(dst[r], width);
    });
    if (bar) {
        bar->SetMin(0);
        bar->SetMax(int(std::min<size_t>(rows, size_t(std::numeric_limits<int>::max()))));
        bar->SetPosition(0);
    }
    if (WideKernelSum(k) < 1) ClearFrame(dst);
    else FilterBorderT(k, scale, src, dst);
    ConvolveInterior(k, scale, src, dst, bar);
}

// A byte table that TabBRGtoTabColor would convert whole, without dropping a byte,
// and that the filter takes.
bool FiltersAsBytes(const TImgTabBGR& src) {
    if (src.size() > kMaxTableRows || !TableFitsFilter(src)) return false;
    return std::all_of(src.begin(), src.end(),
                       [](const auto& row) { return row.size() % 3 == 0 && row.size() / 3 <= kMaxRowPixels; });
}

}  // namespace

// The corrections leave a value at most a rounding step outside 0..255; the bounds
// absorb that without changing any result.
uint8_t TruncChannel(double x) {
    if (!(x > 0.0)) return 0;
    if (x >= 255.0) return 255;
    return Byte(int(x));
}

bool TableFitsFilter(const TImgTabColor& table) {
    if (table.size() < size_t(kMinFilterSide)) return false;
    const size_t width = table[0].size();
    if (width < size_t(kMinFilterSide)) return false;
    return std::all_of(table.begin(), table.end(), [width](const auto& row) { return row.size() == width; });
}

bool TableFitsFilter(const TImgTabBGR& table) {
    if (table.size() < size_t(kMinFilterSide)) return false;
    const size_t width = table[0].size() / 3;
    if (width < size_t(kMinFilterSide)) return false;
    return std::all_of(table.begin(), table.end(), [width](const auto& row) { return row.size() / 3 == width; });
}

void FixBelowZero(double& x0, double& x1, double& x2) {
    if (!(x0 < 0.0 || x1 < 0.0 || x2 < 0.0)) return;
    const double m = std::min({x0, x1, x2});
    const double g = 255.0 / (255.0 - m);
    x0 = 255.0 - (255.0 - x0) * g;
    x1 = 255.0 - (255.0 - x1) * g;
    x2 = 255.0 - (255.0 - x2) * g;
}

void FixAboveMax(double& x0, double& x1, double& x2) {
    if (!(x0 > 255.0 || x1 > 255.0 || x2 > 255.0)) return;
    const double m = std::max({x0, x1, x2});
    const double g = 255.0 / m;
    x0 = x0 * g;
    x1 = x1 * g;
    x2 = x2 * g;
}

void ScaleBorderPixel(int row, int col, const TImgTabColor& src, double factor, TImgTabColor& dst) {
    ScaleBorderBytes(Bytes(src[size_t(row)]) + 3 * size_t(col), factor, Bytes(dst[size_t(row)]) + 3 * size_t(col));
}

void FilterBorder(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, TImgTabColor& dst) {
    if (scale < 1 || !TableFitsFilter(src) || dst.size() != src.size()) return;
    // Each border pixel depends on its source pixel alone: the order of the writes
    // does not matter.
    FilterBorderT(kernel, scale, src, dst);
}

void FilterForTabColor(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, TImgTabColor& dst,
                       IProgress* bar) {
    if (&src == &dst) {
        const TImgTabColor copy = src;
        FilterForTabColor(kernel, scale, copy, dst, bar);
        return;
    }
    if (scale < 1 || !TableFitsFilter(src)) {
        dst = src;
        return;
    }
    FilterTable(kernel, scale, src, dst, bar);
}

bool FilterTabBGR(const TKernelMatrix& kernel, int32_t scale, const TImgTabBGR& src, TImgTabBGR& dst,
                  TImgTabColor& srcColor, TImgTabColor& dstColor, IProgress* bar, IReporter* rep) {
    // The record form holds the same bytes: a table that converts whole and fits is
    // filtered in place of its records, sparing two copies of the picture.
    if (scale >= 1 && &src != &dst && FiltersAsBytes(src)) {
        FilterTable(kernel, scale, src, dst, bar);
        srcColor = TImgTabColor{};
        dstColor = TImgTabColor{};
        return true;
    }
    TabBRGtoTabColor(src, srcColor, rep);
    if (srcColor.empty()) return false;
    FilterForTabColor(kernel, scale, srcColor, dstColor, bar);
    srcColor = TImgTabColor{};
    TabColorToTabBRG(dstColor, dst, rep);
    dstColor = TImgTabColor{};
    return true;
}

}  // namespace lumivex
