#pragma once
// The arithmetic of the resize dialog's boxes: a side typed in pixels or in per cent of
// the picture's side, the other side that keeps the picture's proportions, and what a
// box shows for a side. Kept apart from the dialog so that it is tested on its own.
#include <QString>
#include <optional>

namespace lumivex {

enum class TSizeUnit { Pixels, Percent };

// A typed number beyond this many pixels (or per cent) reads as one more than it: too
// large for any size check, and no product of it can overflow.
constexpr long long kMaxTypedSide = 1'000'000'000;

// The pixels Percent per cent of Side come to, rounded halves up (50% of 5 is 3).
long long PercentOfSide(long double percent, int side);

// The side that keeps a Side x Other picture's proportions when Side becomes Given:
// Given * Other / Side rounded halves up, in integers, and at least 1.
long long KeptSide(long long given, int side, int other);

// The pixels a box's text asks for, in its unit, of a picture side Side: a whole
// number of pixels, or a number of per cent (the user's decimal separator, or a
// point). Nothing for a text that is no such number (an empty one included); zero
// and negative numbers are read as they are, for the size checks to refuse.
std::optional<long long> TypedSide(const QString& text, TSizeUnit unit, int side);

// What a box shows for Pixels of a picture side Side: the pixels, or the per cent
// with the fewest decimals (up to 6) that TypedSide reads back as the same pixels.
QString SideText(long long pixels, TSizeUnit unit, int side);

}  // namespace lumivex
