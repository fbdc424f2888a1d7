/*
 * Builds a brightness table for every three-channel sum of squares on first use; the static local
 * is initialised once, even across threads.
 */
#include "Brightness.h"

#include <array>
#include <cmath>

namespace lumivex {
namespace {

constexpr uint32_t kSumsOfSquares = 3 * 255 * 255 + 1;

const std::array<uint8_t, kSumsOfSquares>& BrightnessTable() {
    static const auto table = [] {
        std::array<uint8_t, kSumsOfSquares> t{};
        // For example, sum 12 gives sqrt(4) = 2, and the top sum 195075 gives 255.
        for (uint32_t s = 0; s < kSumsOfSquares; ++s) t[s] = uint8_t(int(std::sqrt(double(s) / 3)));
        return t;
    }();
    return table;
}

}  // namespace

int BrightnessOfSum(uint32_t sumOfSquares) { return BrightnessTable()[sumOfSquares]; }
const uint8_t* BrightnessOfSumTable() { return BrightnessTable().data(); }

}  // namespace lumivex
