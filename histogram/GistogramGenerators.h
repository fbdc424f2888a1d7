#pragma once
// The generating functions: smooth functions sampled from a formula, and
// step and lattice patterns built from sections. Each builds a TPointArray in
// brightness coordinates; the window loads it into the point editor.
#include <cstdint>

#include "PointEditorModel.h"

namespace lumivex {

// The lists of the window's combo boxes, item by item.
// Source texts of the context "GistogramGenerators": translated where they are shown.
extern const char* const kFormulaItems[6];      // " Не выбрана", " Y = Ln ( 1 + X )", ...
extern const char* const kPointCountItems[4];   // "4", "8", "16", "32"
extern const char* const kSpecialTypeItems[3];  // " Не выбрана", " Ступенчатая", " Решетчатая"
extern const char* const kSectionItems[4];      // "4", "8", "16", "32"
extern const char* const kMsgBadGenerator;      // "Недопустимый вид порождающей функции"

// The range control: position 10..200 in steps of 10, 100 at start; XEnd = 2 x
// position / maximum, so 0.1 to 2.0, 1 at start.
constexpr int kUpDownXMin = 10;
constexpr int kUpDownXMax = 200;
constexpr int kUpDownXIncrement = 10;
constexpr int kUpDownXStart = kUpDownXMax / 2;
// The lattice width control: 0..4.
constexpr int kLGrateMin = 0;
constexpr int kLGrateMax = 4;
// PointCount when the window is created (item 2 of the point-count list).
constexpr int kPointCountStart = 16;
constexpr int kPointCountStartItem = 2;

long double XEndFromPosition(int position, int maximum = kUpDownXMax);
// 4, 8, 16 or 32 for the items 0 to 3; 16 for no item.
int PointCountFromItem(int item);
// 8, 16 or 32 for the items 1 to 3; 4 otherwise.
int SectionsFromItem(int item);

// The formula of index Kind at x: x, ln(x + 1), e^x - 1, sqrt(x), x^2, sin(x pi / 4);
// x for any other Kind.
long double SmoothFunc(int kind, long double x);

enum class TGenerated : uint8_t {
    Nothing,  // nothing to do: the editor keeps its function, silently
    Refused,  // kMsgBadGenerator is to be shown; the editor keeps its function
    Points,   // Points holds the function to load
};

// N points: X = round(255 i / (N - 1)), Y = round(y_i / (ymax - ymin) x 255) with
// y_i = SmoothFunc(Kind, XEnd i / (N - 1)). Nothing for N < 2; refused when the
// samples reach below 0 or are all equal.
TGenerated GenerateSmoothPoints(int kind, long double xEnd, int n, TPointArray& points);

// Step (type item 1) or lattice (type item 2) with the sections of SectionItem and
// lattice width G; Nothing for any other type item.
TGenerated GenerateSpecialPoints(int typeItem, int sectionItem, int g, TPointArray& points);

}  // namespace lumivex
