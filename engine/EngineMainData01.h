#pragma once
// Small helpers shared by every window: colours, points, rectangles, number reading.
#include <QString>
#include <cstdint>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// Colour value with red in the low byte, as the colour pickers deliver it.
using TColorValue = uint32_t;

inline TColorValue ColorValueFromRgb(int r, int g, int b) {
    return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16);
}

// Bytes[0] blue, Bytes[1] green, Bytes[2] red; the high byte is ignored.
void ColorToBGR(TColorValue color, uint8_t bytes[3]);

bool EqualPoints(const TPoint& a, const TPoint& b);
void PointsToRect(const TPoint& a, const TPoint& b, TRect& rect);
bool RectIsEmpty(const TRect& rect);
bool IntersectRects(TRect& result, const TRect& a, const TRect& b);

// Texts of the refusal of a typed value: Russian source texts of the translation
// context "TypedText", shown through QCoreApplication::translate.
extern const char* const kNotARealNumber;
extern const char* const kYourTextPrefix;
// The closing line of a box refusing a typed value.
extern const char* const kMsgValueRestored;
// The refusal of a typed text: the text quoted, then the reason (already in the
// user's language) on a line of its own.
QString TypedTextRefusal(const QString& text, const QString& reason);

// Reads a number with the given decimal separator. An empty text is 0.
bool ParseReal(const QString& text, QChar decimalSeparator, long double& value);
// The user's regional decimal separator; a refused text is quoted in a warning.
bool TextToReal(const QString& text, long double& value, IReporter* rep);

}  // namespace lumivex
