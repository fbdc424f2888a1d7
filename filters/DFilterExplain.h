#pragma once
// What the convolution engine does at one pixel, step by step: the numbers the filter
// window's pixel inspector and the CLI show. The bytes it ends with are the engine's
// own (FilterForTabColor), which the tests hold it to at every pixel.
#include <array>
#include <cstdint>
#include <vector>

#include "Tables.h"

namespace lumivex {

enum class TExplainRule {
    Interior,     // convolved: at least 3 pixels from every edge
    Border,       // closer to an edge: the source times kernel sum / scale
    BlackBorder,  // closer to an edge with a kernel sum below 1: left black
};

// Which joint corrections acted on the three values.
enum class TCorrection { None, Below, Above, Both };

// Channels in the order B, G, R throughout.
using TChannelValues = std::array<double, 3>;
using TTapGrid = std::array<std::array<int64_t, 7>, 7>;

struct TPixelExplanation {
    int Row = 0;
    int Col = 0;
    TExplainRule Rule = TExplainRule::BlackBorder;
    TKernelMatrix Kernel{};
    int32_t Scale = 1;
    int64_t KernelSum = 0;

    // Interior: the 7 x 7 source values under the kernel, coefficient x source (exact
    // integers), and the three integer sums.
    std::array<TTapGrid, 3> Source{};
    std::array<TTapGrid, 3> Products{};
    std::array<int64_t, 3> Sums{};

    // Border: the factor kernel sum / scale and the source pixel.
    double Factor = 0.0;
    TPixelBGR SourcePixel{};

    // Interior and border: the values before the corrections (sums / scale, or the
    // source x factor), after FixBelowZero, and after FixAboveMax.
    TChannelValues Divided{};
    TChannelValues AfterBelow{};
    TChannelValues Corrected{};
    TCorrection Correction = TCorrection::None;

    TPixelBGR Result{};
};

// Explains pixel (row, col) of src filtered with kernel and scale. False, with out
// untouched, when the engine would not filter src (a scale below 1, a table that does
// not fit) or the pixel lies outside it.
bool ExplainFilterPixel(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, int row, int col,
                        TPixelExplanation& out);

// The correction at every pixel of src, row by row (None for the frame pixels left
// black). Empty when the engine would not filter src.
using TCorrectionMap = std::vector<std::vector<TCorrection>>;
void FilterCorrectionMap(const TKernelMatrix& kernel, int32_t scale, const TImgTabColor& src, TCorrectionMap& map);

struct TCorrectionCounts {
    int64_t Below = 0;
    int64_t Above = 0;
    int64_t Both = 0;
};
TCorrectionCounts CountCorrections(const TCorrectionMap& map);

}  // namespace lumivex
