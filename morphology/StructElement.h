#pragma once
// Structuring elements of the morphology lesson: the presets (rectangle, cross, disk)
// and a grid of 0 and 1 read from text, with the origin in the middle cell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

// The limits of an element, for the CLI and the element editor alike.
constexpr int kSeMaxSide = 31;    // rows and columns of a grid, W and H of a rectangle
constexpr int kSeMaxRadius = 15;  // R of a cross or a disk
constexpr int kSeDefaultSide = 3;
constexpr int kSeDefaultRadius = 1;

enum class TSeShape { Rect, Cross, Disk, Grid };

// An odd number of columns and rows, each 1..kSeMaxSide; Cells row-major from the
// top, 1 where the offset belongs. The origin is the middle cell, which may be 0.
struct TStructElement {
    int W = 1;
    int H = 1;
    std::vector<uint8_t> Cells{1};

    bool At(int dx, int dy) const { return Cells[size_t((dy + H / 2) * W + dx + W / 2)] != 0; }
    friend bool operator==(const TStructElement&, const TStructElement&) = default;
};

// Odd W and H in 1..kSeMaxSide and W * H cells: what the routines below and the
// morphology accept.
bool IsValidElement(const TStructElement& se);

// Every offset with |dx| <= W/2, |dy| <= H/2. False when W or H is even or outside 1..31.
bool MakeRectElement(int w, int h, TStructElement& se);
// The centre and R cells each way along its row and column; R 1..15.
bool MakeCrossElement(int r, TStructElement& se);
// Every offset with dx^2 + dy^2 <= R^2; R 1..15.
bool MakeDiskElement(int r, TStructElement& se);

// Why a grid text was refused.
enum class TSeTextProblem { None, BadCell, Ragged, EvenOrTooMany, NoRows, NoOnes };
// Rows of 0 and 1 separated by blanks or tabs, lines ending in LF or CR LF, empty lines
// ignored; an odd count of rows and of columns (1..31), all rows of one length, at
// least one 1. Se is left alone on a refusal.
TSeTextProblem ParseElementText(std::string_view text, TStructElement& se);
// Plain words for a refusal, for the command line.
const char* SeTextProblemWords(TSeTextProblem problem);

// The element turned half a turn about its origin: the dilation takes its maximum over
// in(x - dx, y - dy), which is the maximum over this one at in(x + dx, y + dy).
TStructElement ReflectElement(const TStructElement& se);

// One horizontal run of the element: the offsets (Dx .. Dx + Length - 1, Dy).
struct TSeRun {
    int Dy = 0;
    int Dx = 0;
    int Length = 1;
};
// The element as maximal runs along its rows, from the top row, each from the left.
std::vector<TSeRun> ElementRuns(const TStructElement& se);
// True when every cell is 1: the separable path.
bool IsFullRect(const TStructElement& se);

}  // namespace lumivex
