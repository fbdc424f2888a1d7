#pragma once
// Pixel tables the tests build in code.
#include "Tables.h"

namespace lumivex::test {

// A w by h table with a different colour in nearly every pixel: blue is the column,
// green the row (both modulo 256), red mixes them.
TImgTabBGR Ramp(int w, int h);

}  // namespace lumivex::test
