#pragma once
// Pixel tables the tests build in code.
#include <QString>
#include <functional>

#include "Tables.h"

namespace lumivex::test {

// A w by h table with a different colour in nearly every pixel: blue is the column,
// green the row (both modulo 256), red mixes them.
TImgTabBGR Ramp(int w, int h);

// A grey w by h table (blue = green = red, so its brightness is the value itself);
// Value(x, y) is asked once per pixel.
TImgTabBGR GreyTable(int w, int h, const std::function<int(int x, int y)>& value);

// A picture file as 24-bit rows in table order, read by the toolkit.
TImgTabBGR PictureTable(const QString& path);

}  // namespace lumivex::test
