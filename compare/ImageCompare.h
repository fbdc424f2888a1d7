#pragma once
// Comparing two pictures of one size: how many pixels differ, the largest channel
// difference, the mean squared error and the PSNR, and the difference map.
#include <QString>
#include <cstdint>

#include "Tables.h"

namespace lumivex {

// Source texts of the context "ImageCompare": translated where they are shown.
extern const char* const kMsgCompareEmpty;  // either picture without pixels
extern const char* const kMsgCompareSizes;  // the two pictures differ in size

struct TCompareResult {
    uint64_t Pixels = 0;  // pixels with any channel different
    int MaxDiff = 0;      // the largest |a - b| of a channel
    double Mse = 0;       // the mean of (a - b)^2 over every channel value
};

// Null, the result filled and (when Diff is given) Diff made the difference map:
// each channel truncate(|a - b| 255 / MaxDiff), all black when MaxDiff is 0. Else the
// refusal's message, Result and Diff untouched. Same size: the same rows, each of the
// same whole pixels.
const char* CompareTables(const TImgTabBGR& a, const TImgTabBGR& b, TCompareResult& result,
                          TImgTabBGR* diff = nullptr);

// 10 log10(255^2 / MSE), infinite for MSE 0.
double Psnr(double mse);
// The four lines "PIXELS", "MAXDIFF", "MSE" ("%.6f") and "PSNR" ("%.4f" or "inf"),
// each name and value separated by a tab; every line ends with LF.
QString CompareReport(const TCompareResult& result);
QString MseText(double mse);
QString PsnrText(double mse);

}  // namespace lumivex
