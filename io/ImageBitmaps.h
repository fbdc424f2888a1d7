#pragma once
// The codecs of ImageFormats.h over bitmaps (QImage, 24-bit Format_BGR888), for the
// windows, the clipboard and the tests. Only this part of the codecs needs Qt Gui.
#include <QByteArray>
#include <QImage>

#include "ImageFormats.h"

namespace lumivex {

// The pixel format a bitmap held in memory has (clipboard bitmaps).
uint8_t PixelFormatOfImage(const QImage& image);

// Decodes a BMP of an accepted format into a 24-bit (Format_BGR888) image.
// Throws TFileError on a damaged, truncated or unsupported file.
QImage DecodeBmp(const QByteArray& bytes, TBmpInfo* info = nullptr);
// A 24-bit uncompressed bottom-up BMP file of the image.
QByteArray EncodeBmp(const QImage& image);

// Decodes at full size to 24 bits (grayscale and CMYK/YCCK included). Progress goes
// over 0..100 and back to 0 when the run ends, however it ends.
QImage DecodeJpeg(const QByteArray& bytes, IProgress* progress = nullptr);
// Baseline (or progressive) JPEG of a 24-bit image; quality 1..100.
QByteArray EncodeJpeg(const QImage& image, int quality, bool progressive, IProgress* progress = nullptr);

// PNG (the plain-table reader and writer are in PictureFormats.h): the bitmap of
// DecodePngToTable's table, and the PNG of a bitmap's pixels.
QImage DecodePng(const QByteArray& bytes, TPngInfo* info = nullptr);
// An 8-bit RGB PNG of the picture.
QByteArray EncodePng(const QImage& image);

}  // namespace lumivex
