/*
 * Size checks shared by the picture readers, their refusal messages, the pixel-format name for a
 * bit depth, and the allocation of a pixel table.
 */
#include "PictureFormats.h"

#include <QCoreApplication>

#include "EngineImgService01.h"

namespace lumivex {

void CheckBitmapWidth(int width) {
    if (width <= kMaxBitmapWidth) return;
    throw TFileError(QCoreApplication::translate("TableRoutines", kMsgBitMapToImgTab) + QStringLiteral("\r\n") +
                     QCoreApplication::translate(
                         "ImageFormats", "Ширина изображения %1 пикселей больше допустимой: не более %2 пикселей.")
                         .arg(width)
                         .arg(kMaxBitmapWidth));
}

QString PictureTooBig(qint64 width, qint64 height) {
    return QCoreApplication::translate("ImageFormats", "Изображение слишком велико: %1 x %2 пикселей.")
        .arg(width)
        .arg(height);
}

void CheckPictureSize(qint64 width, qint64 height, const QString& damaged) {
    if (width <= 0 || height <= 0) throw TFileError(damaged);
    // Each side is compared with kMaxImageSide before the product is formed, so the product is
    // only taken for sides up to that cap and cannot overflow qint64.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        throw TFileError(PictureTooBig(width, height));
    CheckBitmapWidth(int(width));
}

// For example, 12 bits gives pf16bit, 32 or more gives pf32bit, and 0 or less gives pf1bit.
uint8_t NearestPixelFormat(int bitsPerPixel) {
    if (bitsPerPixel <= 1) return pf1bit;
    if (bitsPerPixel <= 4) return pf4bit;
    if (bitsPerPixel <= 8) return pf8bit;
    if (bitsPerPixel <= 16) return pf16bit;
    if (bitsPerPixel <= 24) return pf24bit;
    return pf32bit;
}

TImgTabBGR AllocateTable(int width, int height) {
    TImgTabBGR table(static_cast<size_t>(height));
    // Each row holds three bytes per pixel; a height of 0 gives an empty table.
    for (auto& row : table) row.resize(size_t(width) * 3);
    return table;
}

}  // namespace lumivex
