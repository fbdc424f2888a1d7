#pragma once
// Pixel tables shared by every part of the program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumivex {

// Rows from the top; each row holds blue, green, red bytes per pixel, left to right,
// without scan-line padding. Rows are sized independently: a table read from a text
// file may be irregular, so every routine states how it treats such rows.
using TImgTabBGR = std::vector<std::vector<uint8_t>>;

#pragma pack(push, 1)
struct TPixelBGR {
    uint8_t B = 0;
    uint8_t G = 0;
    uint8_t R = 0;
    friend bool operator==(const TPixelBGR&, const TPixelBGR&) = default;
};
#pragma pack(pop)
static_assert(sizeof(TPixelBGR) == 3, "TPixelBGR must be packed");

using TImgTabColor = std::vector<std::vector<TPixelBGR>>;

// 7x7 signed coefficients, row-major, centre [3][3].
using TKernelMatrix = std::array<std::array<int32_t, 7>, 7>;

// The table routines count with 16-bit unsigned counters.
constexpr size_t kMaxTableRows = 65536;
constexpr size_t kMaxRowPixels = 21845;
// The bitmap conversions address a scan line as at most 32,768 bytes.
constexpr int kMaxBitmapWidth = 10922;

// Readies the heap for tables of about Bytes in all, in large pages where the
// system offers them (see TableMemory.cpp). Rows stay ordinary vectors; this only
// decides where their memory comes from. Safe to call again with any size.
void ReserveTableMemory(size_t bytes);
// Gives the room kept for tables that are gone back to the system: for a program
// about to end, whose last steps should not run on top of a picture's worth of pages.
void ReleaseTableMemory();

inline int TableWidth(const TImgTabBGR& tab) { return tab.empty() ? 0 : int(tab[0].size() / 3); }
inline int TableHeight(const TImgTabBGR& tab) { return int(tab.size()); }

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Inclusive or exclusive depending on the user, as the callers state.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace lumivex
