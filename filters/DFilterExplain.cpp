/*
 * Rebuilds, for one pixel, the steps the convolution engine takes, and from them a per-pixel map
 * and tally of which clamping corrections acted. ExplainFilterPixel checks the inputs, records
 * kernel, scale and kernel sum, then picks one of three rules: a full convolution for interior
 * pixels, a scaled copy of the source pixel near the edges, or black near the edges when the
 * kernel sum is below 1. The first two rules then pass through Correct, which applies
 * FixBelowZero, then FixAboveMax, then truncation. FilterCorrectionMap runs ExplainFilterPixel at
 * every pixel, and CountCorrections tallies the resulting map.
 */
#include "DFilterExplain.h"

#include "DFilterService01.h"
#include "KernelMatrix.h"

namespace lumivex {

namespace {

// True when the whole kernel window around (row, col) lies inside the table. With the centre
// offset of 3 and a 10-row table, rows 3 to 6 pass, since 6 + 3 < 10 but 7 + 3 is not.
bool IsInterior(int row, int col, int rows, int width) {
    return row >= kKernelCentre && row + kKernelCentre < rows && col >= kKernelCentre && col + kKernelCentre < width;
}

// Index 0, 1, 2 gives B, G, R, the channel order used throughout the explanation. Any other k
// falls through to R.
uint8_t Channel(const TPixelBGR& p, int k) { return k == 0 ? p.B : (k == 1 ? p.G : p.R); }

// The corrections in the engine's order, noting which acted, then its truncation.
void Correct(TPixelExplanation& e) {
    TChannelValues x = e.Divided;
    // Measured on the raw quotients, before any fix is applied.
    const bool below = x[0] < 0.0 || x[1] < 0.0 || x[2] < 0.0;
    FixBelowZero(x[0], x[1], x[2]);
    e.AfterBelow = x;
    // Tested after FixBelowZero has run, so Both means a value still exceeds 255 once the
    // below-zero fix has acted, whether or not Divided itself had one.
    const bool above = x[0] > 255.0 || x[1] > 255.0 || x[2] > 255.0;
    FixAboveMax(x[0], x[1], x[2]);
    e.Corrected = x;
    e.Correction = below ? (above ? TCorrection::Both : TCorrection::Below)
                         : (above ? TCorrection::Above : TCorrection::None);
    e.Result = TPixelBGR{TruncChannel(x[0]), TruncChannel(x[1]), TruncChannel(x[2])};
}

void ExplainInterior(const TImgTabColor& src, TPixelExplanation& e) {
    // The sums collect coefficient times source channel over every tap of the window.
    for (int k = 0; k < 3; ++k) e.Sums[size_t(k)] = 0;
    for (int i = 0; i < kKernelSize; ++i)
        for (int j = 0; j < kKernelSize; ++j) {
            // Tap (i, j) reads the source shifted by i and j minus the centre offset. IsInterior
            // has already kept these indexes inside the table.
            const TPixelBGR p = src[size_t(e.Row + i - kKernelCentre)][size_t(e.Col + j - kKernelCentre)];
            const int64_t coef = e.Kernel[size_t(i)][size_t(j)];
            for (int k = 0; k < 3; ++k) {
                const int64_t value = Channel(p, k);
                e.Source[size_t(k)][size_t(i)][size_t(j)] = value;
                e.Products[size_t(k)][size_t(i)][size_t(j)] = coef * value;
                e.Sums[size_t(k)] += coef * value;
            }
        }
    // Every sum is an integer far below 2^53, so the double quotient is the engine's.
    for (int k = 0; k < 3; ++k) e.Divided[size_t(k)] = double(e.Sums[size_t(k)]) / double(e.Scale);
}

void ExplainBorder(const TImgTabColor& src, TPixelExplanation& e) {
    // Near an edge nothing is convolved. Each channel is scaled by kernel sum / scale, so a kernel
    // sum of 16 with scale 8 doubles the pixel.
    e.Factor = double(e.KernelSum) / double(e.Scale);
    e.SourcePixel = src[size_t(e.Row)][size_t(e.Col)];
    for (int k = 0; k < 3; ++k) e.Divided[size_t(k)] = double(Channel(e.SourcePixel, k)) * e.Factor;
}

}  // namespace

bool ExplainFilterPixel(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, int row, int col,
                        TPixelExplanation& out) {
    // Rejection happens before out is written, so the caller's previous explanation survives.
    if (scale < 1 || !TableFitsFilter(src)) return false;
    const int rows = int(src.size()), width = int(src[0].size());
    if (row < 0 || row >= rows || col < 0 || col >= width) return false;

    TPixelExplanation e;
    e.Row = row;
    e.Col = col;
    e.Kernel = kernel;
    e.Scale = scale;
    e.KernelSum = WideKernelSum(kernel);
    if (IsInterior(row, col, rows, width)) {
        e.Rule = TExplainRule::Interior;
        ExplainInterior(src, e);
    } else if (e.KernelSum < 1) {
        e.Rule = TExplainRule::BlackBorder;
        out = e;
        return true;
    } else {
        e.Rule = TExplainRule::Border;
        ExplainBorder(src, e);
    }
    Correct(e);
    out = e;
    return true;
}

void FilterCorrectionMap(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, TCorrectionMap& map) {
    map.clear();
    if (scale < 1 || !TableFitsFilter(src)) return;
    const int rows = int(src.size()), width = int(src[0].size());
    // Every cell starts as None. The inputs have already passed the same checks ExplainFilterPixel
    // makes, and each in-range pixel then overwrites its cell.
    map.assign(size_t(rows), std::vector<TCorrection>(size_t(width), TCorrection::None));
    // A single explanation is reused as the output slot, and each successful call replaces it
    // whole.
    TPixelExplanation e;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < width; ++c)
            if (ExplainFilterPixel(kernel, scale, src, r, c, e)) map[size_t(r)][size_t(c)] = e.Correction;
}

// None cells are skipped. The three counts are disjoint, so a Both pixel adds to Both only.
TCorrectionCounts CountCorrections(const TCorrectionMap& map) {
    TCorrectionCounts counts;
    for (const auto& row : map)
        for (TCorrection c : row) {
            if (c == TCorrection::Below) ++counts.Below;
            else if (c == TCorrection::Above) ++counts.Above;
            else if (c == TCorrection::Both) ++counts.Both;
        }
    return counts;
}

}  // namespace lumivex
