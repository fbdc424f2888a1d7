/*
 * Compares two BGR tables channel by channel and formats the numbers. CompareTables first refuses
 * empty or differently sized tables. One pass then gathers the changed pixel count, the largest
 * channel difference and the sum of squares, and an optional second pass builds the stretched
 * difference map. Psnr, MseText, PsnrText and CompareReport only format the TCompareResult it
 * fills. Refusals come back as untranslated source texts, for the caller to translate.
 */
#include "ImageCompare.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace lumivex {

const char* const kMsgCompareEmpty =
    QT_TRANSLATE_NOOP("ImageCompare", "Сравнение изображений : в изображении нет ни одной точки.");
const char* const kMsgCompareSizes =
    QT_TRANSLATE_NOOP("ImageCompare", "Сравнение изображений : размеры изображений различны.");

namespace {

// snprintf into 64 bytes is ample here: the largest MSE, 255^2, prints as 65025.000000.
QString Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

}  // namespace

const char* CompareTables(const TImgTabBGR& a, const TImgTabBGR& b, TCompareResult& result, TImgTabBGR* diff) {
    // Counts only the bytes of whole pixels; a row of 7 bytes counts 6.
    const auto values = [](const TImgTabBGR& t) {
        uint64_t n = 0;
        for (const auto& row : t) n += row.size() / 3 * 3;
        return n;
    };
    // Emptiness is tested before size, so two empty tables are refused as empty, not accepted as
    // equal.
    if (values(a) == 0 || values(b) == 0) return kMsgCompareEmpty;
    if (a.size() != b.size()) return kMsgCompareSizes;
    for (size_t r = 0; r < a.size(); ++r)
        if (a[r].size() / 3 != b[r].size() / 3) return kMsgCompareSizes;
    TCompareResult out;
    uint64_t squares = 0;
    for (size_t r = 0; r < a.size(); ++r) {
        const size_t n = a[r].size() / 3 * 3;
        for (size_t i = 0; i < n; i += 3) {
            bool changed = false;
            for (size_t k = i; k < i + 3; ++k) {
                const int d = std::abs(int(a[r][k]) - int(b[r][k]));
                changed |= d != 0;
                out.MaxDiff = std::max(out.MaxDiff, d);
                // d is at most 255, so each square is at most 65025 and fits in int before
                // widening.
                squares += uint64_t(d * d);
            }
            out.Pixels += changed;
        }
    }
    // The mean is taken over channel values, not pixels. For example, one pixel differing by 3, 0,
    // 0 gives squares 9 over 3 values, so MSE is 3.
    out.Mse = double(squares) / double(values(a));
    if (diff) {
        TImgTabBGR map(a.size());
        for (size_t r = 0; r < a.size(); ++r) {
            const size_t n = a[r].size() / 3 * 3;
            map[r].assign(n, 0);
            // With no difference the rows stay all zero, and the division below is never reached
            // with MaxDiff 0.
            if (out.MaxDiff == 0) continue;
            for (size_t k = 0; k < n; ++k)
                map[r][k] = uint8_t(std::abs(int(a[r][k]) - int(b[r][k])) * 255 / out.MaxDiff);
        }
        *diff = std::move(map);
    }
    // result is written only here, after every check passed, so a refusal leaves the caller's
    // value as it was.
    result = out;
    return nullptr;
}

double Psnr(double mse) {
    // MSE 65025, the largest possible, gives log10(1) = 0 dB.
    return mse == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mse);
}

QString MseText(double mse) { return Printed("%.6f", mse); }

// Identical pictures print "inf" rather than going through printf with infinity.
QString PsnrText(double mse) { return mse == 0 ? QStringLiteral("inf") : Printed("%.4f", Psnr(mse)); }

QString CompareReport(const TCompareResult& result) {
    return QStringLiteral("PIXELS\t%1\nMAXDIFF\t%2\nMSE\t%3\nPSNR\t%4\n")
        .arg(result.Pixels)
        .arg(result.MaxDiff)
        .arg(MseText(result.Mse), PsnrText(result.Mse));
}

}  // namespace lumivex
