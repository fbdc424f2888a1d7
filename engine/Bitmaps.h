#pragma once
// Conversions between bitmaps and pixel tables, and the few bitmap helpers of the
// windows. A "bitmap" here is a QImage: 24-bit means QImage::Format_BGR888, whose scan
// lines hold blue, green, red in table order. This is the engine's only part on
// Qt Gui (library lumivex_bitmaps): the computing code and the CLI never need it.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QSize>

#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "EngineMainData01.h"
#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

constexpr QImage::Format kFormat24 = QImage::Format_BGR888;

inline bool Is24BitBitmap(const QImage& image) { return image.format() == kFormat24; }

void BitMapToImgTab(const QImage& bitmap, TImgTabBGR& tab, IProgress* bar, IReporter* rep);
void ImgTabToBitMap(QImage& bitmap, const TImgTabBGR& tab, IProgress* bar, IReporter* rep);

// The picture-level forms used by the windows: a picture that is not a non-empty
// 24-bit bitmap leaves the table alone; drawing builds a new 24-bit bitmap (an empty
// table gives an empty picture).
void ImageToImgTab(const QImage& picture, TImgTabBGR& tab, IProgress* bar, IReporter* rep);
void ImgTabToImage(const TImgTabBGR& tab, QImage& picture, IProgress* bar, IReporter* rep);

// Used to clear a picture: it becomes 2 by 2 pixels.
void ShrinkGraphic(QImage* graphic);

// Fills (0,0)-(controlSize) of the picture with one colour; an empty picture first
// becomes a 24-bit bitmap of the control's size.
void FillImage(QImage& picture, QSize controlSize, const QColor& color);

inline TColorValue ColorValueFromQColor(const QColor& color) {
    return ColorValueFromRgb(color.red(), color.green(), color.blue());
}
inline TColorValue SystemColorValue(QPalette::ColorGroup group, QPalette::ColorRole role) {
    return SystemColorValue(int(group), int(role));
}

}  // namespace lumivex
