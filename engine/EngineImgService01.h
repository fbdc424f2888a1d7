#pragma once
// Conversions between bitmaps and pixel tables, table copies and number readers.
// A "bitmap" here is a QImage: 24-bit means QImage::Format_BGR888, whose scan
// lines hold blue, green, red in table order.
#include <QImage>
#include <QString>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// The routines' messages and the crop's status text: Russian source texts of the
// translation context "TableRoutines", shown through QCoreApplication::translate.
extern const char* const kMsgBitMapToImgTab;
extern const char* const kMsgImgTabToBitMap;
extern const char* const kMsgTabBRGtoTabBGR;
extern const char* const kMsgTabBRGtoTabColor;
extern const char* const kMsgTabColorToTabBRG;
extern const char* const kMsgSelectedToImgTab;

constexpr QImage::Format kFormat24 = QImage::Format_BGR888;

inline bool Is24BitBitmap(const QImage& image) { return image.format() == kFormat24; }

void BitMapToImgTab(const QImage& bitmap, TImgTabBGR& tab, IProgress* bar, IReporter* rep);
void ImgTabToBitMap(QImage& bitmap, const TImgTabBGR& tab, IProgress* bar, IReporter* rep);

// Whether BitMapToImgTab takes a bitmap of that size.
bool BitmapFitsTable(int width, int height);
// Whether ImgTabToBitMap draws the table whole into a non-empty bitmap. Such a bitmap
// is the table's first row length wide; its row Y holds the first bytes of the table's
// row Y, or white where that row is empty.
bool TableFitsBitmap(const TImgTabBGR& tab);

// The picture-level forms used by the windows: a picture that is not a non-empty
// 24-bit bitmap leaves the table alone; drawing builds a new 24-bit bitmap (an empty
// table gives an empty picture).
void ImageToImgTab(const QImage& picture, TImgTabBGR& tab, IProgress* bar, IReporter* rep);
void ImgTabToImage(const TImgTabBGR& tab, QImage& picture, IProgress* bar, IReporter* rep);

void TabBRGtoTabBGR(const TImgTabBGR& src, TImgTabBGR& dst, IReporter* rep);
void TabBRGtoTabColor(const TImgTabBGR& src, TImgTabColor& dst, IReporter* rep);
void TabColorToTabBRG(const TImgTabColor& src, TImgTabBGR& dst, IReporter* rep);
// What the crop says when there is no selection to cut out.
extern const char* const kStatusNoSelection;
// Rect is inclusive (Right, Bottom belong to the region) and is clipped to Src.
void SelectedToImgTab(const TImgTabBGR& src, TRect rect, TImgTabBGR& dst, IReporter* rep);

// Used to clear a picture: it becomes 2 by 2 pixels.
void ShrinkGraphic(QImage* graphic);

// The text without the blanks and control characters (code 32 and below) at both ends,
// as the number readers and the text dialogs trim.
QString TrimBlanks(const QString& text);

bool TextToInt(const QString& text, int32_t& value);
bool TextToByte(const QString& text, uint8_t& value);

}  // namespace lumivex
