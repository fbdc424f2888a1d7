#pragma once
// Signed 32-bit numbers of a base file: little-endian, not aligned.
#include <cstdint>

namespace lumivex {

inline void PutLE32(uint8_t* p, int32_t v) {
    const auto u = uint32_t(v);
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

inline int32_t GetLE32(const uint8_t* p) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(p[i]) << (8 * i);
    return int32_t(u);
}

}  // namespace lumivex
