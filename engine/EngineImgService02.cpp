#include "EngineImgService02.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "TableGuards.h"
#include "Threads.h"

namespace lumivex {

const char* const kMsgMirrorToTrgArr =
    QT_TRANSLATE_NOOP("TableRoutines", "MirrorToTrgArr : Не могу перевернуть изображение.");
const char* const kMsgPrepare90TrgArr =
    QT_TRANSLATE_NOOP("TableRoutines", "Prepare90TrgArr : Не могу получить память для массива.");
const char* const kMsgRotate90PlusMinus =
    QT_TRANSLATE_NOOP("TableRoutines", "Rotate90PlusMinus : Не могу перевернуть изображение.");
const char* const kMsgSetAndCrearTabBGR =
    QT_TRANSLATE_NOOP("TableRoutines", "SetAndCrearTabBGR : Не могу подготовить массив.");
const char* const kMsgRotateForTabBGR =
    QT_TRANSLATE_NOOP("TableRoutines", "RotateForTabBGR : Не могу повернуть изображение.");

namespace {

// pi to the full 64-bit mantissa of the extended type.
constexpr long double kPi = 3.14159265358979323846264338327950288L;

}  // namespace

namespace {

bool IsRegular(const TImgTabBGR& tab) {
    for (const auto& row : tab)
        if (row.size() != tab[0].size()) return false;
    return true;
}

// Rows of equal length in whole pixels: the shape the fast loops take.
bool IsPlainPicture(const TImgTabBGR& tab) {
    return !tab.empty() && !tab[0].empty() && tab[0].size() % 3 == 0 && IsRegular(tab);
}

// Gives Dst rows rows of len bytes, keeping the memory it has: fresh pages cost far
// more than the copy itself, and are first touched by the threads. The bytes are
// left as they were, to be overwritten.
void ReshapeTable(TImgTabBGR& dst, size_t rows, size_t len) {
    dst.resize(rows);
    ParallelFor(rows, RowGrain(len), [&](size_t begin, size_t end, int) {
        for (size_t i = begin; i < end; ++i) dst[i].resize(len);
    });
}

// Both loads before the stores: with bytes the compiler must otherwise assume the
// target may be the source and wait for each load in turn.
inline void CopyPixel(uint8_t* to, const uint8_t* from) {
    uint16_t lo;
    std::memcpy(&lo, from, 2);
    const uint8_t hi = from[2];
    std::memcpy(to, &lo, 2);
    to[2] = hi;
}

// Len bytes of whole pixels px: the filled part is copied onto the rest, doubling.
void FillPixels(uint8_t* row, size_t len, const uint8_t px[3]) {
    size_t done = std::min<size_t>(len, 48);
    for (size_t j = 0; j < done; j += 3) CopyPixel(row + j, px);
    while (done < len) {
        const size_t n = std::min(done, len - done);
        std::memcpy(row + done, row, n);
        done += n;
    }
}

// Four 3-byte pixels from 12 bytes, and back (little-endian words).
inline void LoadFourPixels(const uint8_t* from, uint32_t p[4]) {
    uint64_t a;
    uint32_t b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + 8, 4);
    p[0] = uint32_t(a & 0xFFFFFF);
    p[1] = uint32_t((a >> 24) & 0xFFFFFF);
    p[2] = uint32_t(a >> 48) | ((b & 0xFF) << 16);
    p[3] = b >> 8;
}

inline void StoreFourPixels(uint8_t* to, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3) {
    const uint64_t a = uint64_t(p0) | (uint64_t(p1) << 24) | (uint64_t(p2) << 48);
    const uint32_t b = (p2 >> 16) | (p3 << 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + 8, &b, 4);
}

// Eight pixels in reverse order, as two groups of four.
inline void ReverseEightPixels(uint8_t* to, const uint8_t* from) {
    uint32_t p[4], q[4];
    LoadFourPixels(from, p);
    LoadFourPixels(from + 12, q);
    StoreFourPixels(to, q[3], q[2], q[1], q[0]);
    StoreFourPixels(to + 12, p[3], p[2], p[1], p[0]);
}

// The len bytes of whole pixels at From into Row, right to left.
void MirrorRowH(uint8_t* row, const uint8_t* from, size_t len) {
    size_t j = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Unrolled, the groups' words interleave: measured about a tenth faster.
#pragma GCC unroll 4
        for (; j + 24 <= len; j += 24) ReverseEightPixels(row + len - j - 24, from + j);
    }
    for (uint8_t* to = row + len - j - 3; j < len; j += 3, to -= 3) CopyPixel(to, from + j);
}

void MirrorPlain(const TImgTabBGR& src, char mode, TImgTabBGR& dst, IProgress* bar) {
    const size_t rows = src.size(), len = src[0].size();
    // Each target row is sized by the slice that writes it: its pages are first
    // touched by that thread.
    dst.resize(rows);
    // The loop reads copies only (see AffineTurn).
    const TImgTabBGR* const source = &src;
    TImgTabBGR* const target = &dst;
    const auto mirrorRows = [=](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const uint8_t* from = (*source)[i].data();
            auto& out = (*target)[mode == 'V' ? rows - 1 - i : i];
            out.resize(len);
            if (mode == 'V') std::memcpy(out.data(), from, len);
            else MirrorRowH(out.data(), from, len);
        }
    };
    ParallelFor(
        rows, RowGrain(len),
        [&](size_t begin, size_t end, int) {
            const auto run = mirrorRows;
            run(begin, end);
        },
        BarSteps(bar));
}

// The len bytes of whole pixels at Row reversed where they stand: eight pixels from
// each end change places at a time, the middle pixel by pixel.
void MirrorRowHInPlace(uint8_t* row, size_t len) {
    size_t lo = 0, hi = len;
    if constexpr (std::endian::native == std::endian::little) {
        for (; hi - lo >= 48; lo += 24, hi -= 24) {
            uint32_t l[8], r[8];
            LoadFourPixels(row + lo, l);
            LoadFourPixels(row + lo + 12, l + 4);
            LoadFourPixels(row + hi - 24, r);
            LoadFourPixels(row + hi - 12, r + 4);
            StoreFourPixels(row + lo, r[7], r[6], r[5], r[4]);
            StoreFourPixels(row + lo + 12, r[3], r[2], r[1], r[0]);
            StoreFourPixels(row + hi - 24, l[7], l[6], l[5], l[4]);
            StoreFourPixels(row + hi - 12, l[3], l[2], l[1], l[0]);
        }
    }
    for (; hi - lo >= 6; lo += 3, hi -= 3) {
        uint8_t px[3];
        CopyPixel(px, row + lo);
        CopyPixel(row + lo, row + hi - 3);
        CopyPixel(row + hi - 3, px);
    }
}

// A plain picture mirrored where it stands, needing no second picture's memory.
void MirrorPlainInPlace(TImgTabBGR& tab, char mode, IProgress* bar) {
    const size_t rows = tab.size(), len = tab[0].size();
    if (mode == 'V') {
        std::reverse(tab.begin(), tab.end());
        SetPos(bar, int(rows));
        return;
    }
    ParallelFor(
        rows, RowGrain(len),
        [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i) MirrorRowHInPlace(tab[i].data(), len);
        },
        BarSteps(bar));
}

// Any table, row by row as it stands; rows that do not match fail.
void MirrorRows(const TImgTabBGR& src, char mode, TImgTabBGR& dst, IProgress* bar) {
    const size_t rows = src.size();
    TImgTabBGR out(rows);
    for (size_t i = 0; i < rows; ++i) out[i].resize(src[i].size());
    ParallelFor(
        rows, RowGrain(src[0].size()),
        [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i) {
                const auto& row = src[i];
                const size_t len = row.size();
                // A row shorter than one pixel is a broken table, not an empty one.
                if (len < 3) throw TTableLimitError();
                auto& target = mode == 'H' ? out[i] : out[rows - 1 - i];
                for (size_t j = 0; j + 3 <= len; j += 3) {
                    const size_t to = mode == 'H' ? len - j - 3 : j;
                    if (to + 3 > target.size()) throw TTableLimitError();
                    CopyPixel(&target[to], &row[j]);
                }
            }
        },
        BarSteps(bar));
    dst = std::move(out);
}

// A quarter turn of a plain picture into Dst (not Src itself), in tall narrow tiles:
// a few target rows are written along for many source rows, whose next columns are
// still in the cache for the next tile (measured well ahead of square tiles). Inside
// a tile, blocks of 4 x 4 pixels move as 12-byte rows, the rest pixel by pixel. The
// threads take whole tiles: each writes its own stretch of every target row.
void TurnPlain(const TImgTabBGR& src, char dir, TImgTabBGR& dst, IProgress* bar) {
    constexpr size_t kMaxTileRows = 512, kTileCols = 16, kBlock = 4;
    constexpr bool kWords = std::endian::native == std::endian::little;
    const size_t h = src.size(), w = src[0].size() / 3;
    ReshapeTable(dst, w, 3 * h);
    const bool plus = dir == '+';
    // Source pixel (i, c) goes to target row TargetRow(c), byte TargetByte(i).
    // The tile reads copies only (see AffineTurn): row addresses, not the tables.
    std::vector<uint8_t*> targetRows(w);
    for (size_t c = 0; c < w; ++c) targetRows[c] = dst[plus ? w - 1 - c : c].data();
    std::vector<const uint8_t*> sourceRows(h);
    for (size_t i = 0; i < h; ++i) sourceRows[i] = src[i].data();
    uint8_t* const* const targets = targetRows.data();
    const uint8_t* const* const sources = sourceRows.data();
    const auto targetRow = [=](size_t c) { return targets[c]; };
    const auto targetByte = [=](size_t i) { return plus ? 3 * i : 3 * (h - 1 - i); };
    // Tiles short enough that every thread gets a couple, in whole blocks.
    const size_t perThread = (h + 2 * size_t(ThreadCount()) - 1) / (2 * size_t(ThreadCount()));
    const size_t tileRows = std::clamp<size_t>((perThread + kBlock - 1) / kBlock * kBlock, kBlock, kMaxTileRows);
    const auto turnTile = [=](size_t i0) {
        const uint8_t* rows[kMaxTileRows];
        const size_t i1 = std::min(h, i0 + tileRows);
        for (size_t i = i0; i < i1; ++i) rows[i - i0] = sources[i];
        for (size_t c0 = 0; c0 < w; c0 += kTileCols) {
            const size_t c1 = std::min(w, c0 + kTileCols);
            size_t c = c0;
            if constexpr (kWords)
                for (; c + kBlock <= c1; c += kBlock) {
                    uint8_t* to[kBlock];
                    for (size_t k = 0; k < kBlock; ++k) to[k] = targetRow(c + k);
                    size_t i = i0;
                    for (; i + kBlock <= i1; i += kBlock) {
                        uint32_t p[kBlock][kBlock];
                        for (size_t r = 0; r < kBlock; ++r) LoadFourPixels(rows[i - i0 + r] + 3 * c, p[r]);
                        // The four rows land side by side, in turn order.
                        const size_t at = plus ? targetByte(i) : targetByte(i + kBlock - 1);
                        for (size_t k = 0; k < kBlock; ++k) {
                            if (plus) StoreFourPixels(to[k] + at, p[0][k], p[1][k], p[2][k], p[3][k]);
                            else StoreFourPixels(to[k] + at, p[3][k], p[2][k], p[1][k], p[0][k]);
                        }
                    }
                    for (; i < i1; ++i)
                        for (size_t k = 0; k < kBlock; ++k)
                            CopyPixel(to[k] + targetByte(i), rows[i - i0] + 3 * (c + k));
                }
            for (; c < c1; ++c) {
                uint8_t* to = targetRow(c);
                for (size_t i = i0; i < i1; ++i) CopyPixel(to + targetByte(i), rows[i - i0] + 3 * c);
            }
        }
    };
    const TDoneCount steps = BarSteps(bar);
    ParallelFor(
        (h + tileRows - 1) / tileRows, RowGrain(tileRows * 3 * w),
        [&](size_t begin, size_t end, int) {
            const auto tile = turnTile;
            for (size_t t = begin; t < end; ++t) tile(t * tileRows);
        },
        [&](size_t tiles) {
            if (steps) steps(std::min(h, tiles * tileRows));
        });
}

}  // namespace

void MirrorToTrgArr(const TImgTabBGR& src, char mode, TImgTabBGR& dst, IProgress* bar, IReporter* rep) {
    if (src.empty() || src[0].empty() || (mode != 'H' && mode != 'V')) return;
    try {
        CheckTableLimits(src);
        StartBar(bar, int(src.size()));
        if (IsPlainPicture(src)) {
            if (&src == &dst) MirrorPlainInPlace(dst, mode, bar);
            else MirrorPlain(src, mode, dst, bar);
        } else {
            MirrorRows(src, mode, dst, bar);
        }
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgMirrorToTrgArr);
    }
    SetPos(bar, 0);
}

namespace {

// Whether the turned table stays within the table limits.
bool TurnedFitsTable(const TImgTabBGR& src) {
    const size_t w = src.empty() ? 0 : src[0].size() / 3;
    return w <= kMaxTableRows && src.size() <= kMaxRowPixels;
}

}  // namespace

bool Prepare90TrgArr(const TImgTabBGR& src, TImgTabBGR& dst, IReporter* rep) {
    try {
        if (!TurnedFitsTable(src)) throw TTableLimitError();
        TImgTabBGR out(src.empty() ? 0 : src[0].size() / 3, std::vector<uint8_t>(3 * src.size()));
        dst = std::move(out);
        return true;
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgPrepare90TrgArr);
        return false;
    }
}

void Rotate90PlusMinus(const TImgTabBGR& src, char dir, TImgTabBGR& dst, IProgress* bar, IReporter* rep) {
    if (src.empty() || src[0].empty() || (dir != '+' && dir != '-')) return;
    if (&src != &dst && IsPlainPicture(src)) {
        // Every byte of the target is written: it need not be cleared first.
        if (!TurnedFitsTable(src)) {
            EmptyAndWarn(dst, rep, kMsgPrepare90TrgArr);
            return;
        }
        StartBar(bar, int(src.size()));
        try {
            CheckTableLimits(src);
            TurnPlain(src, dir, dst, bar);
        } catch (...) {
            EmptyAndWarn(dst, rep, kMsgRotate90PlusMinus);
        }
        return;
    }
    if (!Prepare90TrgArr(src, dst, rep)) return;
    const size_t w = dst.size();
    const size_t h = src.size();
    StartBar(bar, int(h));
    try {
        CheckTableLimits(src);
        for (size_t i = 0; i < h; ++i) {
            const auto& row = src[i];
            if (row.size() < 3) throw TTableLimitError();
            for (size_t j = 0; j + 3 <= row.size(); j += 3) {
                const size_t c = j / 3;
                // A row longer than row 0 has no place in the turned table.
                if (c >= w) throw TTableLimitError();
                auto& target = dir == '+' ? dst[w - 1 - c] : dst[c];
                const size_t to = dir == '+' ? 3 * i : 3 * (h - 1 - i);
                CopyPixel(&target[to], &row[j]);
            }
            SetPos(bar, int(i + 1));
        }
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgRotate90PlusMinus);
    }
}

void ColorToPixelBGR(TColorValue color, uint8_t bytes[3]) {
    if ((color & 0xFF000000u) == 0) {
        ColorToBGR(color, bytes);
        return;
    }
    // A special value that reaches a routine could not be resolved by the window.
    bytes[0] = bytes[1] = bytes[2] = 127;
}

bool SetAndCrearTabBGR(const TImgTabBGR& src, TColorValue color, TImgTabBGR& dst, IProgress* bar,
                       IReporter* rep) {
    uint8_t px[3];
    ColorToPixelBGR(color, px);
    const size_t rows = src.size();
    try {
        if (rows > kMaxTableRows) throw TTableLimitError();
        StartBar(bar, int(rows));
        // The target's memory is reused unless the target is the source being read.
        TImgTabBGR scratch;
        TImgTabBGR& out = &src == &dst ? scratch : dst;
        out.resize(rows);
        ParallelFor(
            rows, RowGrain(src.empty() ? 0 : src[0].size()),
            [&](size_t begin, size_t end, int) {
                for (size_t i = begin; i < end; ++i) {
                    const size_t len = src[i].size();
                    if (len % 3 != 0 || len / 3 > kMaxRowPixels) throw TTableLimitError();
                    auto& row = out[i];
                    row.resize(len);
                    FillPixels(row.data(), len, px);
                }
            },
            BarSteps(bar));
        if (&out == &scratch) dst = std::move(scratch);
        return true;
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgSetAndCrearTabBGR);
        return false;
    }
}

namespace {

// Where target pixel (dx, dy) takes its source from, by the polar formula in extended
// precision: Row is the source row, Byte the offset of its first byte. This order of
// operations is the program's definition of the turn; every result must match it to
// the last bit.
struct TPolarSource {
    long double Row;
    long double Byte;
};

TPolarSource PolarSource(int64_t dxInt, int64_t dyInt, long double a, long double xcl, long double ycl,
                         int64_t len) {
    const long double dx = static_cast<long double>(dxInt);
    const long double dy = static_cast<long double>(dyInt);
    const long double r = std::sqrt(dx * dx + dy * dy);
    long double ox, oy;
    if (std::fabs(r) <= 0.1L) {
        ox = dx;
        oy = dy;
    } else {
        const long double phi0 = std::asin(std::fabs(dy) / r);
        long double phi;
        if (dy > 0 && dx > 0) phi = phi0;
        else if (dy > 0) phi = kPi - phi0;
        else if (dx > 0) phi = 2 * kPi - phi0;
        else phi = kPi + phi0;
        const long double theta = phi - a;
        ox = r * std::cos(theta);
        oy = r * std::sin(theta);
    }
    // nearbyint rounds halves to the even neighbour; pixels do land on .5.
    return {std::nearbyint(ycl + oy), static_cast<long double>(len) - 3 * std::nearbyint(xcl + ox)};
}

// The fast path below evaluates the same map in its affine form,
//   X = xc + dx cos a + dy sin a,   Y = yc + dy cos a - dx sin a,
// in double, and must round every coordinate as the polar formula does.
//
// Error bounds, with |dx|, |dy| <= 2^17 (kFastReach) and |a| <= 64:
// - fast path: cos a and sin a are rounded once to double (2^-53 relative), the
//   product by the exact integer dx is rounded once, and two sums stay below 2^19 in
//   magnitude, each rounded to half an ulp (2^-34). Altogether below 3e-10.
// - polar path: r is correctly rounded; |dy|/r carries 2 ulps of 2^-64, which asin
//   amplifies by r/|dx| <= 2^17.5 near the vertical (2^-46 rad); phi - a, cos, sin
//   and the multiples of pi add a few ulps of 64 (2^-57 rad). Times r <= 2^17.5:
//   below 4e-9.
// So where the fast coordinate lies more than kHalfBand from a half, both round to
// the same integer; a pixel with either coordinate inside the band takes the polar
// path. Beyond that reach (centres far outside the picture) or for huge angles the
// polar error grows with r^2 and every pixel takes the polar path.
constexpr int64_t kFastReach = int64_t(1) << 17;
constexpr long double kFastMaxRadians = 64.0L;
constexpr double kHalfBand = 1e-6;

// Every pixel through the polar formula, for tables and arguments outside the
// fast path's bounds. Irregular rows may be sampled beyond their end: that fails.
void PolarTurn(const TImgTabBGR& src, int64_t xc, int64_t yc, long double a, TImgTabBGR& dst,
               IProgress* bar) {
    const int64_t len = int64_t(dst[0].size());
    const int64_t lastRow = int64_t(src.size()) - 1;
    const long double ycl = static_cast<long double>(yc);
    const long double xcl = static_cast<long double>(xc);
    const auto turnRow = [&](size_t i) {
        auto& row = dst[i];
        const int64_t dy = int64_t(i) - yc;
        for (size_t j = 0; j < row.size(); j += 3) {
            const int64_t x = (len - int64_t(j)) / 3;
            const TPolarSource p = PolarSource(x - xc, dy, a, xcl, ycl, len);
            const long double s = p.Row, b = p.Byte;
            if (!(s >= 0 && s <= static_cast<long double>(lastRow) && b >= 0 &&
                  b <= static_cast<long double>(len - 1)))
                continue;
            const auto& from = src[size_t(s)];
            const size_t at = size_t(b);
            if (at + 3 > from.size()) throw TTableLimitError();
            row[j] = from[at];
            row[j + 1] = from[at + 1];
            row[j + 2] = from[at + 2];
        }
    };
    // Each pixel costs the extended-precision polar formula.
    ParallelFor(
        dst.size(), RowGrain(size_t(len), 64),
        [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i) turnRow(i);
        },
        BarSteps(bar));
}

// The affine form for a regular table within the reach (see the bounds above).
// Target pixels whose source falls outside keep the background already in Dst.
//
// Along a stretch the coordinates step in fixed point with kFrac = 40 fraction bits:
// each stretch starts from the double value above cut to 2^-40, and each step adds
// cos a or sin a rounded to 2^-41. Over at most kStretch = 2^7 steps that adds below
// 2^-33 to the bounds above, far inside the band, so every tie still takes the polar
// path. The fixed-point values stay below 2^59.
void AffineTurn(const TImgTabBGR& src, int64_t xc, int64_t yc, long double a, TImgTabBGR& dst,
                IProgress* bar) {
    // Bands of rows, walked in short column stretches: the source pixels one stretch
    // fetches lie along a short line, and the next row's lie beside them in the cache.
    constexpr int64_t kBand = 32, kStretch = 128;
    constexpr int kFrac = 40;
    constexpr double kOne = double(int64_t(1) << kFrac);
    constexpr int64_t kHalf = int64_t(1) << (kFrac - 1);
    constexpr int64_t kFracMask = (int64_t(1) << kFrac) - 1;
    // Fraction parts within kHalfBand of a half (rounded outward) take the polar path.
    const uint64_t band = uint64_t(std::ceil(kHalfBand * kOne));
    const uint64_t tieLow = uint64_t(kHalf) - band;
    const uint64_t tieWidth = 2 * band;

    const int64_t len = int64_t(dst[0].size());
    const int64_t w = len / 3;
    const int64_t h = int64_t(dst.size());
    const long double ycl = static_cast<long double>(yc);
    const long double xcl = static_cast<long double>(xc);
    const double cosA = static_cast<double>(std::cos(a));
    const double sinA = static_cast<double>(std::sin(a));
    // One column to the right lowers dx by one.
    const int64_t stepX = int64_t(std::nearbyint(-cosA * kOne));
    const int64_t stepY = int64_t(std::nearbyint(sinA * kOne));
    // Near 45 degrees every source pixel of a stretch lies on another page; fetching
    // ahead measured faster there and no slower elsewhere.
    constexpr int64_t kAhead = 2;
    const int64_t aheadX = kAhead * int64_t(std::nearbyint(sinA * kOne));
    const int64_t aheadY = kAhead * int64_t(std::nearbyint(cosA * kOne));
    // Source pixel x (1..w) of row y begins at rowEnd[y] - 3x.
    std::vector<const uint8_t*> rowEnds(static_cast<size_t>(h));
    for (int64_t y = 0; y < h; ++y) rowEnds[size_t(y)] = src[size_t(y)].data() + len;
    std::vector<uint8_t*> targetRows(static_cast<size_t>(h));
    for (int64_t y = 0; y < h; ++y) targetRows[size_t(y)] = dst[size_t(y)].data();
    const uint8_t* const* const rowEnd = rowEnds.data();
    uint8_t* const* const targets = targetRows.data();

    // Everything the band reads is copied into it: the bytes it stores could otherwise
    // be the variables it reads, for all the compiler knows, and each would be loaded
    // again after every pixel.
    const auto turnBand = [=](int64_t i0) {
        const int64_t i1 = std::min(h, i0 + kBand);
        for (int64_t c0 = 0; c0 < w; c0 += kStretch) {
            const int64_t c1 = std::min(w, c0 + kStretch);
            for (int64_t i = i0; i < i1; ++i) {
                uint8_t* out = targets[size_t(i)] + 3 * c0;
                const int64_t dyInt = i - yc;
                const double dy = double(dyInt);
                const double rowX = double(xc) + dy * sinA;
                const double rowY = double(yc) + dy * cosA;
                // Target column c counts x = w - c from the right edge: dx = w - c - xc.
                int64_t dxInt = w - c0 - xc;
                const double dx0 = double(dxInt);
                int64_t fx = int64_t((rowX + dx0 * cosA) * kOne);
                int64_t fy = int64_t((rowY - dx0 * sinA) * kOne);
                for (int64_t c = c0; c < c1; ++c, --dxInt, out += 3, fx += stepX, fy += stepY) {
                    int64_t nx = (fx + kHalf) >> kFrac;
                    int64_t ny = (fy + kHalf) >> kFrac;
                    const bool tieX = uint64_t(fx & kFracMask) - tieLow <= tieWidth;
                    const bool tieY = uint64_t(fy & kFracMask) - tieLow <= tieWidth;
                    if (tieX | tieY) [[unlikely]] {
                        const TPolarSource p = PolarSource(dxInt, dyInt, a, xcl, ycl, len);
                        ny = int64_t(p.Row);
                        nx = int64_t((static_cast<long double>(len) - p.Byte) / 3);
                    }
                    // The source byte offset is len - 3 nx: inside for 1 <= nx <= w.
                    if ((uint64_t(ny) >= uint64_t(h)) | (uint64_t(nx - 1) >= uint64_t(w))) continue;
                    // The same column kAhead rows further down, on its way into the cache.
                    const int64_t py = std::clamp<int64_t>((fy + aheadY + kHalf) >> kFrac, 0, h - 1);
                    const int64_t px = std::clamp<int64_t>((fx + aheadX + kHalf) >> kFrac, 1, w);
                    __builtin_prefetch(rowEnd[size_t(py)] - 3 * px);
                    CopyPixel(out, rowEnd[size_t(ny)] - 3 * nx);
                }
            }
        }
    };
    const TDoneCount steps = BarSteps(bar);
    ParallelFor(
        size_t((h + kBand - 1) / kBand), RowGrain(size_t(kBand * len), 4),
        [&](size_t begin, size_t end, int) {
            const auto band = turnBand;
            for (size_t b = begin; b < end; ++b) band(int64_t(b) * kBand);
        },
        [&](size_t bands) {
            if (steps) steps(std::min(size_t(h), bands * size_t(kBand)));
        });
}

}  // namespace

void RotateForTabBGR(const TImgTabBGR& src, int32_t RRow, int32_t RCol, long double angle,
                     TColorValue backColor, TImgTabBGR& dst, IProgress* bar, IReporter* rep) {
    if (src.size() < 3) return;
    if (!SetAndCrearTabBGR(src, backColor, dst, bar, rep)) return;

    const long double a = angle * kPi / 180.0L;
    const int64_t len = int64_t(dst[0].size());
    const int64_t w = len / 3;
    const int64_t h = int64_t(src.size());
    // Rotation coordinates: Y is the row, X counts pixels from the right edge
    // (the rightmost pixel has X = 1).
    const int64_t yc = RRow;
    const int64_t xc = (len - 3 * int64_t(RCol)) / 3;
    const auto within = [](int64_t lo, int64_t hi) { return lo >= -kFastReach && hi <= kFastReach; };
    const bool fast = IsRegular(src) && w > 0 && std::fabs(a) <= kFastMaxRadians &&
                      within(1 - xc, w - xc) && within(-yc, h - 1 - yc);

    StartBar(bar, int(src.size()));
    try {
        if (fast) AffineTurn(src, xc, yc, a, dst, bar);
        else PolarTurn(src, xc, yc, a, dst, bar);
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgRotateForTabBGR);
    }
    SetPos(bar, 0);
}

}  // namespace lumivex
