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

void RotateForTabBGR(const TImgTabBGR& src, int32_t RRow, int32_t RCol, long double angle,
                     TColorValue backColor, TImgTabBGR& dst, IProgress* bar, IReporter* rep) {
    if (src.size() < 3) return;
    if (!SetAndCrearTabBGR(src, backColor, dst, bar, rep)) return;

    // Kept in this order of operations: the results must match to the last bit.
    const long double a = angle * kPi / 180.0L;
    const int64_t len = int64_t(dst[0].size());
    const int64_t lastRow = int64_t(src.size()) - 1;
    // Rotation coordinates: Y is the row, X counts pixels from the right edge
    // (the rightmost pixel has X = 1).
    const int64_t yc = RRow;
    const int64_t xc = (len - 3 * int64_t(RCol)) / 3;
    const long double ycl = static_cast<long double>(yc);
    const long double xcl = static_cast<long double>(xc);

    StartBar(bar, int(src.size()));
    try {
        for (size_t i = 0; i < dst.size(); ++i) {
            auto& row = dst[i];
            const long double dy = static_cast<long double>(int64_t(i) - yc);
            for (size_t j = 0; j < row.size(); j += 3) {
                const int64_t x = (len - int64_t(j)) / 3;
                const long double dx = static_cast<long double>(x - xc);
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
                const long double s = std::nearbyint(ycl + oy);
                const long double b = static_cast<long double>(len) - 3 * std::nearbyint(xcl + ox);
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
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgRotateForTabBGR);
    }
    SetPos(bar, 0);
}

}  // namespace lumivex
