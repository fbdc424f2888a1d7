#pragma once
// Table copies, the bitmap limits of a table, and number readers. The conversions
// between bitmaps and tables are in Bitmaps.h, which alone needs Qt Gui.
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

// Whether BitMapToImgTab (Bitmaps.h) takes a bitmap of that size.
bool BitmapFitsTable(int width, int height);
// Whether ImgTabToBitMap draws the table whole into a non-empty bitmap. Such a bitmap
// is the table's first row length wide; its row Y holds the first bytes of the table's
// row Y, or white where that row is empty.
bool TableFitsBitmap(const TImgTabBGR& tab);

void TabBRGtoTabBGR(const TImgTabBGR& src, TImgTabBGR& dst, IReporter* rep);
void TabBRGtoTabColor(const TImgTabBGR& src, TImgTabColor& dst, IReporter* rep);
void TabColorToTabBRG(const TImgTabColor& src, TImgTabBGR& dst, IReporter* rep);
// What the crop says when there is no selection to cut out.
extern const char* const kStatusNoSelection;
// Rect is inclusive (Right, Bottom belong to the region) and is clipped to Src.
void SelectedToImgTab(const TImgTabBGR& src, TRect rect, TImgTabBGR& dst, IReporter* rep);

// The text without the blanks and control characters (code 32 and below) at both ends,
// as the number readers and the text dialogs trim.
QString TrimBlanks(const QString& text);

bool TextToInt(const QString& text, int32_t& value);
bool TextToByte(const QString& text, uint8_t& value);

}  // namespace lumivex
