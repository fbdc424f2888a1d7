// PNG through the toolkit's own reader and writer. The header is checked here
// first, so an absurd size is refused before anything is allocated for it.
#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include "EngineImgService01.h"
#include "ImageFormats.h"

namespace lumivex {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

QString Damaged() {
    return QCoreApplication::translate("PngFormat", "Файл PNG повреждён или не является изображением PNG.");
}

// In a grey or RGB file a tRNS chunk only marks one colour see-through. The toolkit
// makes alpha of it and, at some depths, loses the colour under it (black where the
// file stores white); the alpha is dropped here anyway, so the chunk is left out and
// every pixel keeps its stored colour. A palette's tRNS is alpha per entry and stays.
QByteArray WithoutTransparentColour(const QByteArray& bytes) {
    const int colourType = uchar(bytes.at(25));
    if (colourType != 0 && colourType != 2) return bytes;
    // The chunk comes before the first IDAT; chunks are independent, each with its own CRC.
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        if (length > quint32(bytes.size() - at - 12) || type == "IDAT") break;
        const qsizetype next = at + 12 + qsizetype(length);
        if (type == "tRNS") return bytes.left(at) + bytes.mid(next);
        at = next;
    }
    return bytes;
}

}  // namespace

bool LooksLikePng(const QByteArray& bytes) { return bytes.startsWith(QByteArray(kSignature, 8)); }

TPngInfo ReadPngInfo(const QByteArray& bytes) {
    // Signature, chunk length 13, "IHDR", then the 13 bytes of the header.
    if (!LooksLikePng(bytes) || bytes.size() < 8 + 8 + 13 || bytes.mid(12, 4) != "IHDR" ||
        qFromBigEndian<quint32>(bytes.constData() + 8) != 13)
        throw TFileError(Damaged());
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData()) + 16;
    const quint32 width = qFromBigEndian<quint32>(h);
    const quint32 height = qFromBigEndian<quint32>(h + 4);
    const int depth = h[8];
    const int colourType = h[9];
    int channels = 0;
    switch (colourType) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGB and alpha
    default: throw TFileError(Damaged());
    }
    const bool depthOk = depth == 8 || depth == 16 || (depth < 8 && (depth == 1 || depth == 2 || depth == 4) &&
                                                       (colourType == 0 || colourType == 3));
    if (!depthOk || (colourType == 3 && depth == 16) || width == 0 || height == 0) throw TFileError(Damaged());
    if (width > quint32(kMaxImageSide) || height > quint32(kMaxImageSide) ||
        qint64(width) * qint64(height) > kMaxImagePixels)
        throw TFileError(PictureTooBig(width, height));
    CheckBitmapWidth(int(width));
    TPngInfo info;
    info.Width = int(width);
    info.Height = int(height);
    info.PixelFormat = NearestPixelFormat(channels * depth);
    return info;
}

QImage DecodePng(const QByteArray& bytes, TPngInfo* infoOut) {
    const TPngInfo info = ReadPngInfo(bytes);
    QBuffer buffer;
    buffer.setData(WithoutTransparentColour(bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size was checked above; the toolkit's own limit is lower than ours.
    reader.setAllocationLimit(0);
    QImage img = reader.read();
    if (img.isNull() || img.width() != info.Width || img.height() != info.Height) {
        const QString why = reader.errorString();
        throw TFileError(why.isEmpty() ? Damaged() : Damaged() + QStringLiteral(" (") + why + QStringLiteral(")"));
    }
    // An alpha channel is dropped and the stored colour kept: never blended or premultiplied.
    if (img.hasAlphaChannel()) {
        img = img.convertToFormat(img.depth() > 32 ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
        img.reinterpretAsFormat(img.format() == QImage::Format_RGBA64 ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    }
    img = img.convertToFormat(QImage::Format_BGR888);
    if (img.isNull()) throw std::bad_alloc();
    img.setColorSpace(QColorSpace());
    if (infoOut) *infoOut = info;
    return img;
}

TImgTabBGR DecodePngToTable(const QByteArray& bytes) {
    const QImage img = DecodePng(bytes);
    TImgTabBGR table(size_t(img.height()));
    const size_t rowBytes = size_t(img.width()) * 3;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        table[size_t(y)].assign(line, line + rowBytes);
    }
    return table;
}

QByteArray EncodePng(const QImage& source) {
    // Colour type 2 at 8 bits: the toolkit writes an RGB888 picture so.
    QImage img = source.convertToFormat(QImage::Format_RGB888);
    if (img.isNull() && !source.isNull()) throw std::bad_alloc();
    if (img.isNull()) throw TFileError(QCoreApplication::translate("PngFormat", "Изображение нельзя записать в PNG."));
    img.setColorSpace(QColorSpace());
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(img))
        throw TFileError(
            QCoreApplication::translate("PngFormat", "Изображение нельзя записать в PNG (%1).").arg(writer.errorString()));
    return out;
}

bool WritePngOfTable(const TImgTabBGR& tab, QIODevice& out) {
    QImage bitmap;
    ImgTabToBitMap(bitmap, tab, nullptr, nullptr);
    const QByteArray bytes = EncodePng(bitmap);
    return out.write(bytes) == bytes.size();
}

}  // namespace lumivex
