#pragma once
// A picture split into its colour components, each shown as a grey picture: the
// channels, the brightness Y, the luma and chroma of the studio YCbCr, and the hue,
// saturation and value of the HSV cone. Every component is exact integer arithmetic
// of one pixel's R, G and B, so the window's readout at the pointer, the channel
// pictures and lumivex-cli agree to the byte.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

enum class TColourComponent { R, G, B, Y, L, Cb, Cr, V, S, H };

// Every component, in the order the groups show them (RGB, then Y/L/Cb/Cr, then HSV),
// with its name as the command line writes it.
struct TComponentName {
    TColourComponent Component;
    const char* Name;
};
inline constexpr std::array<TComponentName, 10> kColourComponents = {{
    {TColourComponent::R, "R"},
    {TColourComponent::G, "G"},
    {TColourComponent::B, "B"},
    {TColourComponent::Y, "Y"},
    {TColourComponent::L, "L"},
    {TColourComponent::Cb, "CB"},
    {TColourComponent::Cr, "CR"},
    {TColourComponent::V, "V"},
    {TColourComponent::S, "S"},
    {TColourComponent::H, "H"},
}};
// The component of that name (capitals, exactly as listed), or nothing.
std::optional<TColourComponent> ComponentByName(std::string_view name);
const char* ComponentName(TColourComponent component);

// One pixel's component, 0..255. "div" below is the integer division of
// non-negative numbers.
//   R, G, B  the channel
//   Y        the brightness every other lesson works on, truncate(sqrt((B²+G²+R²)/3))
//   L        (299 R + 587 G + 114 B + 500) div 1000: the luma, rounded
//   Cb, Cr   128 plus the blue and the red difference of the studio weights, in
//            millionths, rounded through "+ 500000 div 1000000" and held to 255
//            (pure blue or pure red would be 256)
//   V        max(R, G, B)
//   S        255 C / V rounded (halves up) with C = V - min: (510 C + V) div (2 V); 0 for black
//   H        the hue's sector angle scaled from 360 degrees to 256 steps and rounded;
//            with denominators 3 C it is never a half, so the rounding needs no rule.
//            0 for greys (C = 0); an angle that rounds to 256 wraps to 0
uint8_t ComponentOf(TColourComponent component, uint8_t b, uint8_t g, uint8_t r);

// Every component of one pixel, indexed as kColourComponents: the window's readout.
std::array<uint8_t, kColourComponents.size()> AllComponentsOf(uint8_t b, uint8_t g, uint8_t r);

// Dst becomes a grey picture (B = G = R) of Src's component, pixel for pixel; the
// rows are shared out over the engine's threads, with the same bytes at any count.
// The progress sink goes 0..rows, back to 0 at the end. False, with a warning and Dst
// untouched, for a table without pixels, with rows of unequal length or of a part
// of a pixel, or when memory runs out.
bool ComponentToTab(const TImgTabBGR& src, TImgTabBGR& dst, TColourComponent component, IProgress* progress = nullptr,
                    IReporter* reporter = nullptr);

// Source texts (context "ColourLesson"): translated where they are shown.
extern const char* const kMsgColourBadTable;  // empty or uneven table
extern const char* const kMsgColourNoMemory;  // the result does not fit in memory

// Whether a table is a non-empty rectangle of whole pixels: what both lessons take.
bool IsWholeRectangle(const TImgTabBGR& table);

}  // namespace lumivex
