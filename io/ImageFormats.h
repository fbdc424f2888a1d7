#pragma once
// Reading and writing BMP and JPEG images, without any window.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

#include "FileError.h"
#include "ImageDesc.h"
#include "Reporter.h"

namespace lumivex {

QString PixelFormatName(uint8_t ordinal);
// The status text refusing a picture of that format, read from a file or from the clipboard.
QString RefusedFormatStatus(uint8_t ordinal, bool fromClipboard);
bool IsAcceptedPixelFormat(uint8_t ordinal);
// The pixel format a bitmap held in memory has (clipboard bitmaps).
uint8_t PixelFormatOfImage(const QImage& image);

// Pictures larger than this are refused before anything is allocated for them.
constexpr qint64 kMaxImagePixels = 120'000'000;
constexpr int kMaxImageSide = 65535;
// A JPEG file of more scans is refused (common encoders write at most a few dozen).
constexpr int kMaxJpegScans = 100;

// The header of a BMP file: enough to know its source format. Throws TFileError
// when the bytes are not a sound BMP header.
struct TBmpInfo {
    int Width = 0;
    int Height = 0;
    uint8_t PixelFormat = pfCustom;
};
TBmpInfo ReadBmpInfo(const QByteArray& bytes);
// Decodes a BMP of an accepted format into a 24-bit (Format_BGR888) image.
// Throws TFileError on a damaged, truncated or unsupported file.
QImage DecodeBmp(const QByteArray& bytes, TBmpInfo* info = nullptr);
// A 24-bit uncompressed bottom-up BMP file of the image.
QByteArray EncodeBmp(const QImage& image);

// True when the bytes start like a JPEG stream.
bool LooksLikeJpeg(const QByteArray& bytes);
// Decodes at full size to 24 bits (grayscale and CMYK/YCCK included). Progress goes
// over 0..100 and back to 0 when the run ends, however it ends.
QImage DecodeJpeg(const QByteArray& bytes, IProgress* progress = nullptr);
// Baseline (or progressive) JPEG of a 24-bit image; quality 1..100.
QByteArray EncodeJpeg(const QImage& image, int quality, bool progressive, IProgress* progress = nullptr);

QByteArray ReadWholeFile(const QString& path);
// Writes through a temporary file, so an existing file is replaced only by a whole one.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace lumivex
