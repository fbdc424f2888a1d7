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
// Reports percentages of a JPEG run: started, running (0..100), ended.
class IJpegProgress {
public:
    virtual ~IJpegProgress() = default;
    enum Stage { Starting, Running, Ending };
    virtual void JPEGProgress(Stage stage, int percent) = 0;
};
// Decodes at full size to 24 bits (grayscale and CMYK/YCCK included).
QImage DecodeJpeg(const QByteArray& bytes, IJpegProgress* progress = nullptr);
// Baseline (or progressive) JPEG of a 24-bit image; quality 1..100.
QByteArray EncodeJpeg(const QImage& image, int quality, bool progressive, IJpegProgress* progress = nullptr);

QByteArray ReadWholeFile(const QString& path);
// Writes through a temporary file, so an existing file is replaced only by a whole one.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace lumivex
