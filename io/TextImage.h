#pragma once
// The text image format: one line per table row; every byte of the row in decimal,
// each followed by the separator (the last one too); CR LF line ends; no header.
// The file is single-byte text; a separator beyond ASCII is taken in Windows-1251.
//
// Failures (a file that cannot be read or written, a table or file beyond the
// limits, a line that breaks the reader) throw TFileError with a text for the
// user; the program's general error handler shows it. The target table and any
// existing file are then left as they were.
#include <QByteArray>
#include <QString>

#include "ImageFormats.h"
#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// The writer handles at most this many rows of at most this many bytes.
constexpr size_t kMaxTextImageRows = 65536;
constexpr size_t kMaxTextImageRowBytes = 65536;
// The reader handles files of at most this many lines.
constexpr size_t kMaxTextImageLines = 65535;

// The file dialogs' filter for text images.
extern const char* const kTextImageFilter;

// The separator both dialogs choose: item 0 a tab, 1 ";", 2 the first character
// of the edit's text trimmed of blanks (empty when nothing is left), anything
// else (no item selected) ";".
QString ChooseSeparator(int item, const QString& editText);

// The whole file for the table; an empty table gives no bytes.
QByteArray ImgTabToTxtBytes(const TImgTabBGR& tab, const QString& sep, IProgress* bar);
// Writes the file, replacing one of that name; an empty table writes nothing.
// The file appears whole or not at all.
void ImgTabToTxtFile(const TImgTabBGR& tab, const QString& sep, const QString& fileName, IProgress* bar);

// One row per line (lines may end in CR LF, CR or LF). Per line, trimmed of blanks
// and control characters (a blank separator after the last value is kept, so a
// file written with tabs reads back whole): every text followed by the separator
// that reads as an integer 0..255 becomes the next byte; other fields are skipped,
// and text after the last separator is dropped. An empty file leaves Tab as it was.
void TxtBytesToImgTab(TImgTabBGR& tab, const QString& sep, const QByteArray& bytes, IProgress* bar);
void TxtFileToImgTab(TImgTabBGR& tab, const QString& sep, const QString& fileName, IProgress* bar);

// Why a table read from a text file cannot be shown as a picture, for the user: its
// first row holds no whole pixel, a later row is shorter than the first (a field
// that is no number 0..255 was skipped), or it is larger than a picture may be.
// Empty when it can be shown, or when it has no rows.
QString TextTableRefusal(const TImgTabBGR& tab);

}  // namespace lumivex
