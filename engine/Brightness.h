#pragma once
// The brightness Y of a pixel: the level the brightness transformation changes and the
// statistics, the spectrum and the edge operators read. One definition for them all.
#include <cstdint>

namespace lumivex {

// Y of a sum of squares B^2 + G^2 + R^2 (0..3 * 255^2): truncate(sqrt(sum / 3)) in double
// precision, from a table built once.
int BrightnessOfSum(uint32_t sumOfSquares);
// The same as a table of 3 * 255^2 + 1 levels, for loops that index it themselves.
const uint8_t* BrightnessOfSumTable();

// Y = truncate(sqrt((B^2 + G^2 + R^2) / 3)) in double precision.
inline int BrightnessLevel(uint8_t b, uint8_t g, uint8_t r) {
    return BrightnessOfSum(uint32_t(b) * b + uint32_t(g) * g + uint32_t(r) * r);
}

}  // namespace lumivex
