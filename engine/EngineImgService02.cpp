#include "EngineImgService02.h"

#include <cmath>
#include <new>

#include "TableGuards.h"

namespace lumivex {

const char* const kMsgMirrorToTrgArr = "MirrorToTrgArr : Не могу перевернуть изображение.";
const char* const kMsgPrepare90TrgArr = "Prepare90TrgArr : Не могу получить память для массива.";
const char* const kMsgRotate90PlusMinus = "Rotate90PlusMinus : Не могу перевернуть изображение.";
const char* const kMsgSetAndCrearTabBGR = "SetAndCrearTabBGR : Не могу подготовить массив.";
const char* const kMsgRotateForTabBGR = "RotateForTabBGR : Не могу повернуть изображение.";

namespace {

// pi to the full 64-bit mantissa of the extended type.
constexpr long double kPi = 3.14159265358979323846264338327950288L;

}  // namespace

void MirrorToTrgArr(const TImgTabBGR& src, char mode, TImgTabBGR& dst, IProgress* bar, IReporter* rep) {
    if (src.empty() || src[0].empty() || (mode != 'H' && mode != 'V')) return;
    const size_t rows = src.size();
    try {
        CheckTableLimits(src);
        TImgTabBGR out(rows);
        for (size_t i = 0; i < rows; ++i) out[i].resize(src[i].size());
        StartBar(bar, int(rows));
        for (size_t i = 0; i < rows; ++i) {
            const auto& row = src[i];
            const size_t len = row.size();
            // A row shorter than one pixel is a broken table, not an empty one.
            if (len < 3) throw TTableLimitError();
            auto& target = mode == 'H' ? out[i] : out[rows - 1 - i];
            for (size_t j = 0; j + 3 <= len; j += 3) {
                const size_t to = mode == 'H' ? len - j - 3 : j;
                if (to + 3 > target.size()) throw TTableLimitError();
                target[to] = row[j];
                target[to + 1] = row[j + 1];
                target[to + 2] = row[j + 2];
            }
            SetPos(bar, int(i + 1));
        }
        dst = std::move(out);
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgMirrorToTrgArr);
    }
    SetPos(bar, 0);
}

bool Prepare90TrgArr(const TImgTabBGR& src, TImgTabBGR& dst, IReporter* rep) {
    try {
        const size_t w = src.empty() ? 0 : src[0].size() / 3;
        const size_t h = src.size();
        // The turned table must itself stay within the table limits.
        if (w > kMaxTableRows || h > kMaxRowPixels) throw TTableLimitError();
        TImgTabBGR out(w, std::vector<uint8_t>(3 * h));
        dst = std::move(out);
        return true;
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgPrepare90TrgArr);
        return false;
    }
}

void Rotate90PlusMinus(const TImgTabBGR& src, char dir, TImgTabBGR& dst, IProgress* bar, IReporter* rep) {
    if (src.empty() || src[0].empty() || (dir != '+' && dir != '-')) return;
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
                target[to] = row[j];
                target[to + 1] = row[j + 1];
                target[to + 2] = row[j + 2];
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
        TImgTabBGR out(rows);
        for (size_t i = 0; i < rows; ++i) {
            const size_t len = src[i].size();
            if (len % 3 != 0 || len / 3 > kMaxRowPixels) throw TTableLimitError();
            auto& row = out[i];
            row.resize(len);
            for (size_t j = 0; j < len; j += 3) {
                row[j] = px[0];
                row[j + 1] = px[1];
                row[j + 2] = px[2];
            }
            SetPos(bar, int(i + 1));
        }
        dst = std::move(out);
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

// Round to nearest, halves to even, for |v| < 2^51: adding 1.5 * 2^52 leaves no
// fraction bits, so the sum is rounded under the default mode, and the subtraction is
// exact.
inline double RoundHalfEven(double v) {
    constexpr double kShift = 6755399441055744.0;
    return (v + kShift) - kShift;
}

bool IsRegular(const TImgTabBGR& tab) {
    for (const auto& row : tab)
        if (row.size() != tab[0].size()) return false;
    return true;
}

// Every pixel through the polar formula, for tables and arguments outside the
// fast path's bounds. Irregular rows may be sampled beyond their end: that fails.
void PolarTurn(const TImgTabBGR& src, int64_t xc, int64_t yc, long double a, TImgTabBGR& dst,
               IProgress* bar) {
    const int64_t len = int64_t(dst[0].size());
    const int64_t lastRow = int64_t(src.size()) - 1;
    const long double ycl = static_cast<long double>(yc);
    const long double xcl = static_cast<long double>(xc);
    for (size_t i = 0; i < dst.size(); ++i) {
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
        SetPos(bar, int(i + 1));
    }
}

// The affine form for a regular table within the reach (see the bounds above).
// Target pixels whose source falls outside keep the background already in Dst.
void AffineTurn(const TImgTabBGR& src, int64_t xc, int64_t yc, long double a, TImgTabBGR& dst,
                IProgress* bar) {
    const int64_t len = int64_t(dst[0].size());
    const int64_t w = len / 3;
    const int64_t lastRow = int64_t(src.size()) - 1;
    const long double ycl = static_cast<long double>(yc);
    const long double xcl = static_cast<long double>(xc);
    const double cosA = static_cast<double>(std::cos(a));
    const double sinA = static_cast<double>(std::sin(a));
    constexpr double kEdge = 0.5 - kHalfBand;
    for (size_t i = 0; i < dst.size(); ++i) {
        uint8_t* out = dst[i].data();
        const int64_t dyInt = int64_t(i) - yc;
        const double dy = double(dyInt);
        const double rowX = double(xc) + dy * sinA;
        const double rowY = double(yc) + dy * cosA;
        // Target column c counts x = w - c from the right edge: dx = w - c - xc.
        int64_t dxInt = w - xc;
        for (int64_t c = 0; c < w; ++c, --dxInt, out += 3) {
            const double dx = double(dxInt);
            const double fx = rowX + dx * cosA;
            const double fy = rowY - dx * sinA;
            double nx = RoundHalfEven(fx);
            double ny = RoundHalfEven(fy);
            if (std::fabs(fx - nx) > kEdge || std::fabs(fy - ny) > kEdge) {
                const TPolarSource p = PolarSource(dxInt, dyInt, a, xcl, ycl, len);
                ny = double(p.Row);
                nx = double((static_cast<long double>(len) - p.Byte) / 3);
            }
            // The source byte offset is len - 3 nx: inside for 1 <= nx <= w.
            if (!(ny >= 0 && ny <= double(lastRow) && nx >= 1 && nx <= double(w))) continue;
            const uint8_t* from = src[size_t(ny)].data() + (len - 3 * int64_t(nx));
            out[0] = from[0];
            out[1] = from[1];
            out[2] = from[2];
        }
        SetPos(bar, int(i + 1));
    }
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
