#pragma once
// The six ready-made kernels of the filter window: sharpening (H) and smoothing (L),
// each wide, normal and narrow. Loading one sets the scale to its kernel sum.
#include "Tables.h"

namespace lumivex {

extern const TKernelMatrix PopFilterH1;  // wide sharpening, sum 280
extern const TKernelMatrix PopFilterH2;  // normal sharpening, sum 16
extern const TKernelMatrix PopFilterH3;  // narrow sharpening, sum 1
extern const TKernelMatrix PopFilterL1;  // wide smoothing, sum 108
extern const TKernelMatrix PopFilterL2;  // normal smoothing, sum 43
extern const TKernelMatrix PopFilterL3;  // narrow smoothing, sum 6

// The presets by their short names H1, H2, H3, L1, L2, L3 (case-insensitive); null
// for any other name.
const TKernelMatrix* PopFilterByName(const char* name);

}  // namespace lumivex
