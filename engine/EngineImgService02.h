#pragma once
// Geometric transforms of a pixel table: mirror, quarter turns and the turn by any
// angle about a chosen pixel over a background colour. The source is only read;
// the target is resized and filled. Absent sources or unknown modes leave the
// target untouched without a word; a failure empties it and warns through Rep.
#include <cstdint>

#include "EngineMainData01.h"
#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// The routines' messages: Russian source texts of the translation context
// "TableRoutines", shown through QCoreApplication::translate (EmptyAndWarn does).
extern const char* const kMsgMirrorToTrgArr;
extern const char* const kMsgPrepare90TrgArr;
extern const char* const kMsgRotate90PlusMinus;
extern const char* const kMsgSetAndCrearTabBGR;
extern const char* const kMsgRotateForTabBGR;

// Mode 'H' mirrors left to right, 'V' top to bottom.
void MirrorToTrgArr(const TImgTabBGR& src, char mode, TImgTabBGR& dst, IProgress* bar, IReporter* rep);

// Sizes Dst for a quarter turn of Src: W rows of 3H bytes, all zero.
bool Prepare90TrgArr(const TImgTabBGR& src, TImgTabBGR& dst, IReporter* rep);

// Dir '+' turns counter-clockwise, '-' clockwise. The bar stays at its maximum.
void Rotate90PlusMinus(const TImgTabBGR& src, char dir, TImgTabBGR& dst, IProgress* bar, IReporter* rep);

// Colour values with a non-zero high byte are special. Those marked with
// kSystemColorFlag name a colour of the application's palette (bits 8..15 the
// palette's colour group, bits 0..7 its colour role; Bitmaps.h makes them from the
// palette's own enums); the window resolves them when they are used, so they follow
// the current colour scheme, and hands the routines a plain value.
constexpr TColorValue kSystemColorFlag = 0xFF000000u;
constexpr TColorValue SystemColorValue(int group, int role) {
    return kSystemColorFlag | (TColorValue(group & 0xFF) << 8) | TColorValue(role & 0xFF);
}
// The palette's disabled group and text role, checked against the palette in Bitmaps.cpp.
constexpr TColorValue kPaletteDisabled = 1;
constexpr TColorValue kPaletteText = 6;
// The colour of grey (disabled) text: the rotation panel's background at start.
constexpr TColorValue kColorGrayText = SystemColorValue(kPaletteDisabled, kPaletteText);

// Blue, green, red bytes the colour gives in a 24-bit bitmap. A special value gives
// mid grey 127, 127, 127.
void ColorToPixelBGR(TColorValue color, uint8_t bytes[3]);

// Dst takes the shape of Src (same rows, each as long) filled with the colour.
// Rows whose length is not a multiple of 3 fail. The bar is left where it ends.
bool SetAndCrearTabBGR(const TImgTabBGR& src, TColorValue color, TImgTabBGR& dst, IProgress* bar,
                       IReporter* rep);

// Turns Src by Angle degrees (positive: counter-clockwise on the screen) about the
// pixel in row RRow, column RCol; Dst keeps Src's size and shows BackColor where
// nothing of the source lands. Nearest-neighbour, in extended precision, with
// halves rounded to the even neighbour. Tables of fewer than 3 rows are ignored.
void RotateForTabBGR(const TImgTabBGR& src, int32_t RRow, int32_t RCol, long double angle,
                     TColorValue backColor, TImgTabBGR& dst, IProgress* bar, IReporter* rep);

}  // namespace lumivex
