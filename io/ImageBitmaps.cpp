#include "ImageBitmaps.h"

#include <QBuffer>
#include <QCoreApplication>
#include <cstring>
#include <new>

namespace lumivex {

namespace {

class TBitmapLines final : public IPictureLines {
public:
    bool Start(int width, int height) override {
        Image = QImage(width, height, QImage::Format_BGR888);
        return !Image.isNull();
    }
    uint8_t* Line(int y) override { return Image.scanLine(y); }

    QImage Image;
};

QImage As24Bit(const QImage& source) {
    return source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
}

}  // namespace

uint8_t PixelFormatOfImage(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: return pf8bit;
    case QImage::Format_RGB555: return pf15bit;
    case QImage::Format_RGB16: return pf16bit;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return pf24bit;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return pf32bit;
    default: return pfCustom;
    }
}

QImage DecodeBmp(const QByteArray& bytes, TBmpInfo* info) {
    TBitmapLines lines;
    DecodeBmpInto(bytes, lines, info);
    return lines.Image;
}

QByteArray EncodeBmp(const QImage& source) {
    const QImage img = As24Bit(source);
    if (img.isNull()) throw TFileError(QCoreApplication::translate("BmpFormat", "Нет изображения для сохранения."));
    return EncodeBmpRows(img.width(), img.height(), [&img](int y) { return img.constScanLine(y); });
}

QImage DecodeJpeg(const QByteArray& bytes, IProgress* progress) {
    TBitmapLines lines;
    DecodeJpegInto(bytes, lines, progress);
    return lines.Image;
}

QByteArray EncodeJpeg(const QImage& source, int quality, bool progressive, IProgress* progress) {
    const QImage img = As24Bit(source);
    if (img.isNull())
        throw TFileError(QCoreApplication::translate("JpegFormat", "Изображение нельзя записать в JPEG."));
    return EncodeJpegRows(img.width(), img.height(), [&img](int y) { return img.constScanLine(y); }, quality,
                          progressive, progress);
}

QImage DecodePng(const QByteArray& bytes, TPngInfo* info) {
    const TImgTabBGR table = DecodePngToTable(bytes, info);
    QImage img(TableWidth(table), TableHeight(table), QImage::Format_BGR888);
    if (img.isNull()) throw std::bad_alloc();
    for (int y = 0; y < img.height(); ++y) std::memcpy(img.scanLine(y), table[size_t(y)].data(), table[size_t(y)].size());
    return img;
}

QByteArray EncodePng(const QImage& source) {
    if (source.isNull()) throw TFileError(QCoreApplication::translate("PngFormat", "Изображение нельзя записать в PNG."));
    const QImage img = source.convertToFormat(QImage::Format_BGR888);
    if (img.isNull()) throw std::bad_alloc();
    TImgTabBGR table(static_cast<size_t>(img.height()));
    for (int y = 0; y < img.height(); ++y)
        table[size_t(y)].assign(img.constScanLine(y), img.constScanLine(y) + size_t(img.width()) * 3);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    WritePngOfTable(table, buffer);
    return out;
}

}  // namespace lumivex
