#include "Resample.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "ColourComponents.h"
#include "TableGuards.h"
#include "Threads.h"

// The row loops are built once per x86-64 instruction-set level and one is picked
// when the program loads: the vertical pass is plain multiply-and-add over doubles
// that wider registers take four or eight at a time (the same IEEE operations, in
// the same order, so the same bytes).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define LUMIVEX_ROW_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define LUMIVEX_ROW_CLONES
#endif

namespace lumivex {

const char* const kMsgResizeBadSize =
    QT_TRANSLATE_NOOP("ColourLesson", "Ширина изображения должна быть от %1 до %2, высота от %3 до %4.");
const char* const kMsgResizeRegionOutside =
    QT_TRANSLATE_NOOP("ColourLesson", "Фрагмент лежит вне нового изображения.");

namespace {

// The source positions and weights of output positions From..To-1 along one axis of
// N from a source of Count: Taps per output position, positions already clamped to
// 0..Count-1, so that the row loops never test a border.
struct TAxis {
    int Taps = 1;
    std::vector<int32_t> Index;
    std::vector<double> Weight;
};

TAxis MakeAxis(TResizeMethod method, int count, int n, int from, int to) {
    TAxis axis;
    axis.Taps = method == TResizeMethod::Nearest ? 1 : method == TResizeMethod::Bilinear ? 2 : 4;
    const size_t len = size_t(to - from);
    axis.Index.resize(len * size_t(axis.Taps));
    axis.Weight.resize(len * size_t(axis.Taps));
    const auto clamp = [count](long long p) { return int32_t(std::clamp<long long>(p, 0, count - 1)); };
    for (int o = from; o < to; ++o) {
        const size_t at = size_t(o - from) * size_t(axis.Taps);
        if (method == TResizeMethod::Nearest) {
            axis.Index[at] = int32_t(((2 * int64_t(o) + 1) * int64_t(count)) / (2 * int64_t(n)));
            axis.Weight[at] = 1.0;
            continue;
        }
        const double x = (double(o) + 0.5) * double(count) / double(n) - 0.5;
        const double x0 = std::floor(x);
        const double f = x - x0;
        const long long p0 = (long long)x0;
        if (method == TResizeMethod::Bilinear) {
            axis.Index[at] = clamp(p0);
            axis.Index[at + 1] = clamp(p0 + 1);
            axis.Weight[at] = 1 - f;
            axis.Weight[at + 1] = f;
        } else {
            for (int k = 0; k < 4; ++k) {
                axis.Index[at + size_t(k)] = clamp(p0 - 1 + k);
                axis.Weight[at + size_t(k)] = KeysKernel(f - double(k - 1));
            }
        }
    }
    return axis;
}

// Rounded halves away from zero and held to 0..255. Held first, then the half
// added and cut: the same for every value but those within an ulp of a half, where
// either neighbour is right.
inline uint8_t RoundByte(double v) {
    v = v < 0.0 ? 0.0 : v;
    v = v > 255.0 ? 255.0 : v;
    return uint8_t(int(v + 0.5));
}

// A pixel's three channels and the next pixel's first, as one vector: each lane
// takes the same IEEE operations, in the same order, as a channel on its own.
typedef double TLanes __attribute__((vector_size(32)));

#define LUMIVEX_LANES(name, at) \
    TLanes name;                  \
    std::memcpy(&name, at, sizeof name)

// A source row as doubles, with one more for the last pixel's fourth lane.
LUMIVEX_ROW_CLONES void ToDoubles(const uint8_t* src, size_t n, double* out) {
    for (size_t k = 0; k < n; ++k) out[k] = double(src[k]);
    out[n] = 0;
}

// One source row weighed across: Out[3i + c] for the output columns of the axis
// (Out holds one double more: each pixel's fourth lane is overwritten by the next).
// Offset holds each tap's index into Src, 3 x its column.
LUMIVEX_ROW_CLONES void Across2(const double* src, const int32_t* offset, const double* weight, size_t n,
                                double* out) {
    for (size_t i = 0; i < n; ++i, offset += 2, weight += 2, out += 3) {
        LUMIVEX_LANES(p0, src + offset[0]);
        LUMIVEX_LANES(p1, src + offset[1]);
        const TLanes v = weight[0] * p0 + weight[1] * p1;
        std::memcpy(out, &v, sizeof v);
    }
}

LUMIVEX_ROW_CLONES void Across4(const double* src, const int32_t* offset, const double* weight, size_t n,
                                double* out) {
    for (size_t i = 0; i < n; ++i, offset += 4, weight += 4, out += 3) {
        LUMIVEX_LANES(p0, src + offset[0]);
        LUMIVEX_LANES(p1, src + offset[1]);
        LUMIVEX_LANES(p2, src + offset[2]);
        LUMIVEX_LANES(p3, src + offset[3]);
        const TLanes v = weight[0] * p0 + weight[1] * p1 + weight[2] * p2 + weight[3] * p3;
        std::memcpy(out, &v, sizeof v);
    }
}

// The rows weighed down: (1 - fy) * a + fy * b, and the four-row sum in row order.
LUMIVEX_ROW_CLONES void Down2(const double* a, const double* b, double wa, double wb, size_t n, uint8_t* out) {
    for (size_t k = 0; k < n; ++k) out[k] = RoundByte(wa * a[k] + wb * b[k]);
}

LUMIVEX_ROW_CLONES void Down4(const double* const* rows, const double* w, size_t n, uint8_t* out) {
    const double *a = rows[0], *b = rows[1], *c = rows[2], *d = rows[3];
    const double wa = w[0], wb = w[1], wc = w[2], wd = w[3];
    for (size_t k = 0; k < n; ++k) out[k] = RoundByte(wa * a[k] + wb * b[k] + wc * c[k] + wd * d[k]);
}

// A worker's source rows already weighed across. Output rows come in ascending order
// within a slice, and one needs at most four distinct source rows, so four slots never
// evict a row still needed.
class TAcrossRows {
public:
    TAcrossRows(const TImgTabBGR& src, const TAxis& columns) : src_(src), columns_(columns) {
        offsets_.reserve(columns.Index.size());
        for (int32_t c : columns.Index) offsets_.push_back(3 * c);
    }

    // The source row's weighed values; Keep lists the rows the current output row
    // needs, none of which may be evicted.
    const double* Row(int32_t row, const int32_t* keep, int taps) {
        for (int s = 0; s < kSlots; ++s)
            if (rows_[s] == row) return buffers_[s].data();
        int slot = 0;
        for (; slot < kSlots; ++slot)
            if (std::find(keep, keep + taps, rows_[slot]) == keep + taps) break;
        auto& buffer = buffers_[slot];
        const size_t n = columns_.Index.size() / size_t(columns_.Taps);
        buffer.resize(3 * n + 1);
        rows_[slot] = -1;  // in case the weighing throws
        const auto& s = src_[size_t(row)];
        source_.resize(s.size() + 1);
        ToDoubles(s.data(), s.size(), source_.data());
        if (columns_.Taps == 2) Across2(source_.data(), offsets_.data(), columns_.Weight.data(), n, buffer.data());
        else Across4(source_.data(), offsets_.data(), columns_.Weight.data(), n, buffer.data());
        rows_[slot] = row;
        return buffer.data();
    }

private:
    static constexpr int kSlots = 4;
    const TImgTabBGR& src_;
    const TAxis& columns_;
    std::vector<int32_t> offsets_;
    std::vector<double> source_;
    int32_t rows_[kSlots] = {-1, -1, -1, -1};
    std::vector<double> buffers_[kSlots];
};

// Output rows Top..Bottom-1 and columns Left..Right-1 of the W x H resize into Dst
// (rows from 0). Throws std::bad_alloc when memory runs out.
void ResizeInto(const TImgTabBGR& src, int w, int h, TResizeMethod method, const TRect& part, TImgTabBGR& dst,
                IProgress* progress) {
    const int sw = TableWidth(src), sh = TableHeight(src);
    const TAxis columns = MakeAxis(method, sw, w, part.Left, part.Right);
    const TAxis rows = MakeAxis(method, sh, h, part.Top, part.Bottom);
    const size_t outRows = size_t(part.Bottom - part.Top);
    const size_t outCols = size_t(part.Right - part.Left);
    const size_t outBytes = 3 * outCols;
    dst.assign(outRows, {});
    const size_t weight = method == TResizeMethod::Nearest ? 1 : method == TResizeMethod::Bilinear ? 8 : 16;
    const size_t grain = RowGrain(outBytes, weight);
    std::vector<TAcrossRows> caches(size_t(LoopWorkers(outRows, grain)), TAcrossRows(src, columns));
    ParallelFor(
        outRows, grain,
        [&](size_t begin, size_t end, int worker) {
            TAcrossRows& cache = caches[size_t(worker)];
            for (size_t j = begin; j < end; ++j) {
                auto& out = dst[j];
                out.resize(outBytes);
                const int32_t* ri = rows.Index.data() + j * size_t(rows.Taps);
                const double* rw = rows.Weight.data() + j * size_t(rows.Taps);
                if (method == TResizeMethod::Nearest) {
                    const uint8_t* s = src[size_t(ri[0])].data();
                    uint8_t* o = out.data();
                    for (size_t i = 0; i < outCols; ++i, o += 3) {
                        const uint8_t* p = s + 3 * size_t(columns.Index[i]);
                        o[0] = p[0];
                        o[1] = p[1];
                        o[2] = p[2];
                    }
                } else if (method == TResizeMethod::Bilinear) {
                    const double* a = cache.Row(ri[0], ri, 2);
                    const double* b = cache.Row(ri[1], ri, 2);
                    Down2(a, b, rw[0], rw[1], outBytes, out.data());
                } else {
                    const double* r4[4];
                    for (int k = 0; k < 4; ++k) r4[k] = cache.Row(ri[k], ri, 4);
                    Down4(r4, rw, outBytes, out.data());
                }
            }
        },
        BarSteps(progress));
}

bool Checked(const TImgTabBGR& src, int w, int h, IReporter* reporter) {
    if (!ResizeSizeValid(w, h)) {
        Warn(reporter, QCoreApplication::translate("ColourLesson", kMsgResizeBadSize)
                           .arg(kMinResizeSide)
                           .arg(kMaxResizeWidth)
                           .arg(kMinResizeSide)
                           .arg(kMaxResizeHeight));
        return false;
    }
    if (!IsWholeRectangle(src)) {
        Warn(reporter, QCoreApplication::translate("ColourLesson", kMsgColourBadTable));
        return false;
    }
    return true;
}

void WarnNoMemory(IReporter* reporter, long long w, long long h) {
    Warn(reporter, QCoreApplication::translate("ColourLesson", kMsgColourNoMemory).arg(w).arg(h));
}

}  // namespace

std::optional<TResizeMethod> ResizeMethodByName(std::string_view name) {
    for (const TResizeMethodName& m : kResizeMethods)
        if (name == m.Name) return m.Method;
    return std::nullopt;
}

const char* ResizeMethodName(TResizeMethod method) {
    for (const TResizeMethodName& m : kResizeMethods)
        if (m.Method == method) return m.Name;
    return "";
}

double KeysKernel(double t) {
    t = std::fabs(t);
    if (t <= 1) return 1.5 * t * t * t - 2.5 * t * t + 1;
    if (t < 2) return -0.5 * t * t * t + 2.5 * t * t - 4 * t + 2;
    return 0;
}

bool ResizeTab(const TImgTabBGR& src, TImgTabBGR& dst, int w, int h, TResizeMethod method, IProgress* progress,
               IReporter* reporter) {
    if (!Checked(src, w, h, reporter)) return false;
    StartBar(progress, h);
    TImgTabBGR result;
    bool done = false;
    try {
        ResizeInto(src, w, h, method, TRect{0, 0, w, h}, result, progress);
        done = true;
    } catch (const std::bad_alloc&) {
        result = TImgTabBGR();
        WarnNoMemory(reporter, w, h);
    }
    SetPos(progress, 0);
    if (done) dst.swap(result);
    return done;
}

bool ResizeRegion(const TImgTabBGR& src, int w, int h, TResizeMethod method, const TRect& region, TImgTabBGR& dst,
                  IReporter* reporter) {
    if (!Checked(src, w, h, reporter)) return false;
    const TRect part{std::max(region.Left, 0), std::max(region.Top, 0), std::min(region.Right, w),
                     std::min(region.Bottom, h)};
    if (part.Left >= part.Right || part.Top >= part.Bottom) {
        Warn(reporter, QCoreApplication::translate("ColourLesson", kMsgResizeRegionOutside));
        return false;
    }
    TImgTabBGR result;
    try {
        ResizeInto(src, w, h, method, part, result, nullptr);
    } catch (const std::bad_alloc&) {
        WarnNoMemory(reporter, part.Right - part.Left, part.Bottom - part.Top);
        return false;
    }
    dst.swap(result);
    return true;
}

bool ResizeRegionEachMethod(const TImgTabBGR& src, int w, int h, const TRect& region,
                            std::array<TImgTabBGR, kResizeMethods.size()>& dst, IReporter* reporter) {
    std::array<TImgTabBGR, kResizeMethods.size()> parts;
    for (size_t m = 0; m < kResizeMethods.size(); ++m)
        if (!ResizeRegion(src, w, h, kResizeMethods[m].Method, region, parts[m], reporter)) return false;
    dst.swap(parts);
    return true;
}

void SideBySide(const std::array<TImgTabBGR, kResizeMethods.size()>& parts, int gap, TPixelBGR gapColour,
                TImgTabBGR& dst) {
    gap = std::max(gap, 0);
    size_t height = 0, width = 0;
    for (const auto& p : parts) {
        height = std::max(height, p.size());
        width += size_t(TableWidth(p));
    }
    width += size_t(gap) * (parts.size() - 1);
    TImgTabBGR out(height, std::vector<uint8_t>(3 * width));
    for (auto& row : out)
        for (size_t i = 0; i < width; ++i) {
            row[3 * i] = gapColour.B;
            row[3 * i + 1] = gapColour.G;
            row[3 * i + 2] = gapColour.R;
        }
    size_t left = 0;
    for (const auto& p : parts) {
        const size_t pw = size_t(TableWidth(p));
        for (size_t r = 0; r < p.size(); ++r)
            std::copy_n(p[r].begin(), std::min(p[r].size(), 3 * pw), out[r].begin() + std::ptrdiff_t(3 * left));
        left += pw + size_t(gap);
    }
    dst.swap(out);
}

}  // namespace lumivex
