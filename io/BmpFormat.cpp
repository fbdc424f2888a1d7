// BMP reading and writing. Everything a header claims is checked against the bytes
// actually present before anything is allocated or read.
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

#include "EngineImgService01.h"
#include "ImageFormats.h"

namespace lumivex {

namespace {

enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5, kBiAlphaBitfields = 6 };

QString Bad(const char* why) { return QString::fromUtf8("Файл BMP повреждён: %1.").arg(QString::fromUtf8(why)); }

struct Reader {
    const uchar* data;
    qint64 size;
    bool Has(qint64 off, qint64 n) const { return off >= 0 && n >= 0 && off <= size && n <= size - off; }
    uint16_t U16(qint64 off) const {
        if (!Has(off, 2)) throw TFileError(Bad("файл обрезан"));
        return qFromLittleEndian<uint16_t>(data + off);
    }
    uint32_t U32(qint64 off) const {
        if (!Has(off, 4)) throw TFileError(Bad("файл обрезан"));
        return qFromLittleEndian<uint32_t>(data + off);
    }
};

struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    bool Set(uint32_t m) {
        mask = m;
        if (m == 0) return false;
        shift = 0;
        while (!((m >> shift) & 1u)) ++shift;
        uint32_t v = m >> shift;
        bits = 0;
        while (v & 1u) {
            ++bits;
            v >>= 1;
        }
        return v == 0;  // contiguous
    }
    uchar Get(uint32_t pixel) const {
        const uint64_t v = (pixel & mask) >> shift;
        const uint64_t max = (uint64_t(1) << bits) - 1;
        return uchar((v * 255 + max / 2) / max);
    }
};

struct Header {
    qint64 offBits = 0;
    uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // positive: bottom-up
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    bool os2 = false;  // 3-byte palette entries
    uint32_t masks[3] = {0, 0, 0};
    bool hasMasks = false;
    qint64 paletteOffset = 0;
};

Header ParseHeader(const Reader& rd) {
    if (rd.size < 2 || rd.data[0] != 'B' || rd.data[1] != 'M')
        throw TFileError(QString::fromUtf8("Файл не является изображением BMP."));
    Header h;
    if (rd.size < 26) throw TFileError(Bad("файл обрезан"));
    h.offBits = rd.U32(10);
    h.headerSize = rd.U32(14);
    switch (h.headerSize) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: throw TFileError(Bad("неизвестный размер заголовка"));
    }
    if (!rd.Has(14, h.headerSize)) throw TFileError(Bad("файл обрезан"));
    int64_t w, hh;
    int planes;
    if (h.headerSize == 12) {
        w = rd.U16(18);
        hh = int16_t(rd.U16(20));
        planes = rd.U16(22);
        h.bitCount = rd.U16(24);
        h.os2 = true;
    } else {
        w = int32_t(rd.U32(18));
        hh = int32_t(rd.U32(22));
        planes = rd.U16(26);
        h.bitCount = rd.U16(28);
        h.compression = h.headerSize >= 20 ? rd.U32(30) : 0;
        h.clrUsed = h.headerSize >= 36 ? rd.U32(46) : 0;
        // OS/2 2.x numbers its compressions differently: 3 is Huffman, 4 is RLE24.
        if ((h.headerSize == 16 || h.headerSize == 64) && h.compression >= 3) h.compression = 100 + h.compression;
    }
    if (planes != 1) throw TFileError(Bad("неверное число плоскостей"));
    if (w <= 0 || hh == 0 || hh == INT32_MIN) throw TFileError(Bad("неверные размеры изображения"));
    if (w > kMaxImageSide || std::abs(hh) > kMaxImageSide || w * std::abs(hh) > kMaxImagePixels)
        throw TFileError(QString::fromUtf8("Изображение слишком велико: %1 x %2 пикселей.").arg(w).arg(std::abs(hh)));
    CheckBitmapWidth(int(w));
    h.width = int(w);
    h.topDown = hh < 0;
    h.height = int(std::abs(hh));

    qint64 afterHeader = 14 + h.headerSize;
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
        if (h.headerSize >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = rd.U32(14 + 40 + 4 * i);
        } else {
            for (int i = 0; i < 3; ++i) h.masks[i] = rd.U32(afterHeader + 4 * i);
            afterHeader += h.compression == kBiAlphaBitfields ? 16 : 12;
        }
        h.hasMasks = true;
    }
    h.paletteOffset = afterHeader;
    if (h.offBits < afterHeader || h.offBits > rd.size) throw TFileError(Bad("неверное смещение данных изображения"));
    return h;
}

uint8_t FormatOf(const Header& h) {
    const bool plain = h.compression == kBiRgb;
    switch (h.bitCount) {
    case 1: return pf1bit;
    case 4: return plain || h.compression == kBiRle4 ? pf4bit : pfCustom;
    case 8: return plain || h.compression == kBiRle8 ? pf8bit : pfCustom;
    case 16:
        if (plain) return pf15bit;
        if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields)
            return h.masks[1] == 0x07E0 ? pf16bit : pf15bit;
        return pfCustom;
    case 24: return plain ? pf24bit : pfCustom;
    case 32: return plain || h.compression == kBiBitfields || h.compression == kBiAlphaBitfields ? pf32bit : pfCustom;
    default: return pfCustom;
    }
}

std::vector<QRgb> ReadPalette(const Reader& rd, const Header& h) {
    const uint32_t maxColors = 1u << h.bitCount;
    const int entry = h.os2 ? 3 : 4;
    const qint64 room = (h.offBits - h.paletteOffset) / entry;
    qint64 count = h.clrUsed == 0 ? maxColors : h.clrUsed;
    if (count > maxColors) {
        // An oversized palette is tolerated when its bytes really are there.
        if (count > room) throw TFileError(Bad("неверный размер палитры"));
        count = maxColors;
    }
    if (count > room) {
        if (h.clrUsed != 0) throw TFileError(Bad("неверный размер палитры"));
        count = room;  // a short default palette: the pixels will tell if it is too short
    }
    if (count <= 0) throw TFileError(Bad("нет палитры"));
    std::vector<QRgb> pal(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const uchar* p = rd.data + h.paletteOffset + i * entry;
        pal[size_t(i)] = qRgb(p[2], p[1], p[0]);
    }
    return pal;
}

inline void Put(QImage& img, int x, int y, QRgb c) {
    uchar* d = img.scanLine(y) + 3 * x;
    d[0] = uchar(qBlue(c));
    d[1] = uchar(qGreen(c));
    d[2] = uchar(qRed(c));
}

// Runs and absolute blocks that reach past the right edge are clipped at the row
// end, as the common readers do: some writers pad every row with such runs. The
// clipped part of an absolute block is still skipped in the stream.
void DecodeRle(const Reader& rd, const Header& h, const std::vector<QRgb>& pal, QImage& img) {
    const bool rle4 = h.compression == kBiRle4;
    const auto colour = [&](uint32_t index) {
        if (index >= pal.size()) throw TFileError(Bad("индекс цвета вне палитры"));
        return pal[index];
    };
    // Pixels the stream skips keep the first palette colour.
    img.fill(QColor(pal[0]));
    qint64 pos = h.offBits;
    int x = 0, line = 0;  // line counts from the bottom
    const auto row = [&] { return h.height - 1 - line; };
    const auto need = [&](qint64 n) {
        if (!rd.Has(pos, n)) throw TFileError(Bad("данные RLE обрезаны"));
    };
    // How many of n pixels from x fit in the row.
    const auto inside = [&](uint32_t n) { return int(n) < h.width - x ? int(n) : h.width - x; };
    for (;;) {
        need(2);
        const uint32_t count = rd.data[pos], value = rd.data[pos + 1];
        pos += 2;
        if (count > 0) {
            if (line >= h.height) throw TFileError(Bad("ошибка в данных RLE"));
            const int n = inside(count);
            for (int i = 0; i < n; ++i) {
                const uint32_t idx = rle4 ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value;
                Put(img, x++, row(), colour(idx));
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++line;
        } else if (value == 1) {  // end of bitmap
            return;
        } else if (value == 2) {  // delta
            need(2);
            x += rd.data[pos];
            line += rd.data[pos + 1];
            pos += 2;
            if (x > h.width || line > h.height) throw TFileError(Bad("ошибка в данных RLE"));
        } else {  // absolute block
            const qint64 bytes = rle4 ? (value + 1) / 2 : value;
            const qint64 padded = (bytes + 1) & ~qint64(1);
            need(padded);
            if (line >= h.height) throw TFileError(Bad("ошибка в данных RLE"));
            const int n = inside(value);
            for (int i = 0; i < n; ++i) {
                const uchar b = rd.data[pos + (rle4 ? i / 2 : i)];
                const uint32_t idx = rle4 ? ((i & 1) ? (b & 0x0F) : (b >> 4)) : b;
                Put(img, x++, row(), colour(idx));
            }
            pos += padded;
        }
    }
}

// The padded size of an uncompressed row, once the rows are known to be all there.
qint64 PlainRowBytes(const Reader& rd, const Header& h) {
    const qint64 rowBytes = ((qint64(h.width) * h.bitCount + 31) / 32) * 4;
    if (!rd.Has(h.offBits, rowBytes * h.height)) throw TFileError(Bad("файл обрезан: данных изображения меньше, чем указано в заголовке"));
    return rowBytes;
}

void DecodePlain(const Reader& rd, const Header& h, const std::vector<QRgb>& pal, QImage& img) {
    const qint64 rowBytes = PlainRowBytes(rd, h);
    Channel ch[3];
    if (h.bitCount == 16 || h.bitCount == 32) {
        uint32_t m[3];
        if (h.hasMasks) std::memcpy(m, h.masks, sizeof m);
        else if (h.bitCount == 16) m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F;
        else m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF;
        for (int i = 0; i < 3; ++i)
            if (!ch[i].Set(m[i])) throw TFileError(Bad("неверные маски цветов"));
        if ((m[0] & m[1]) || (m[0] & m[2]) || (m[1] & m[2])) throw TFileError(Bad("маски цветов перекрываются"));
        if (h.bitCount == 16 && ((m[0] | m[1] | m[2]) >> 16)) throw TFileError(Bad("неверные маски цветов"));
    }
    for (int r = 0; r < h.height; ++r) {
        const uchar* s = rd.data + h.offBits + rowBytes * r;
        const int y = h.topDown ? r : h.height - 1 - r;
        uchar* d = img.scanLine(y);
        switch (h.bitCount) {
        case 24: std::memcpy(d, s, size_t(h.width) * 3); break;
        case 4:
        case 8:
            for (int x = 0; x < h.width; ++x) {
                const uint32_t idx = h.bitCount == 8 ? s[x] : ((x & 1) ? (s[x / 2] & 0x0F) : (s[x / 2] >> 4));
                if (idx >= pal.size()) throw TFileError(Bad("индекс цвета вне палитры"));
                Put(img, x, y, pal[idx]);
            }
            break;
        case 16:
        case 32:
            for (int x = 0; x < h.width; ++x) {
                const uint32_t px = h.bitCount == 16 ? qFromLittleEndian<uint16_t>(s + 2 * x) : qFromLittleEndian<uint32_t>(s + 4 * x);
                d[3 * x] = ch[2].Get(px);
                d[3 * x + 1] = ch[1].Get(px);
                d[3 * x + 2] = ch[0].Get(px);
            }
            break;
        }
    }
}

}  // namespace

TBmpInfo ReadBmpInfo(const QByteArray& bytes) {
    const Reader rd{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
    const Header h = ParseHeader(rd);
    return TBmpInfo{h.width, h.height, FormatOf(h)};
}

namespace {

// The header of a file DecodeBmp takes, checked as DecodeBmp checks it.
Header AcceptedHeader(const Reader& rd, TBmpInfo* info) {
    const Header h = ParseHeader(rd);
    const uint8_t format = FormatOf(h);
    if (info) *info = TBmpInfo{h.width, h.height, format};
    if (!IsAcceptedPixelFormat(format))
        throw TFileError(RefusedFormatStatus(format, false).trimmed());
    return h;
}

}  // namespace

QImage DecodeBmp(const QByteArray& bytes, TBmpInfo* info) {
    const Reader rd{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
    const Header h = AcceptedHeader(rd, info);
    const bool rle = h.compression == kBiRle4 || h.compression == kBiRle8;
    if (rle && h.topDown) throw TFileError(Bad("сжатое изображение не может храниться сверху вниз"));
    std::vector<QRgb> pal;
    if (h.bitCount <= 8) pal = ReadPalette(rd, h);
    // A short file is refused before its picture is allocated: a few bytes must not
    // ask for hundreds of megabytes. (A short RLE stream may describe a large picture.)
    if (!rle) PlainRowBytes(rd, h);
    QImage img(h.width, h.height, QImage::Format_BGR888);
    if (img.isNull()) throw TFileError(QString::fromUtf8("Недостаточно памяти для изображения %1 x %2.").arg(h.width).arg(h.height));
    if (rle) DecodeRle(rd, h, pal, img);
    else DecodePlain(rd, h, pal, img);
    return img;
}

TImgTabBGR DecodeBmpToTable(const QByteArray& bytes) {
    const Reader rd{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
    const Header h = AcceptedHeader(rd, nullptr);
    TImgTabBGR tab;
    if (h.bitCount != 24 || h.compression != kBiRgb) {
        // Palettes, masks and RLE are rare: they go through the bitmap.
        BitMapToImgTab(DecodeBmp(bytes), tab, nullptr, nullptr);
        return tab;
    }
    const qint64 rowBytes = PlainRowBytes(rd, h);
    tab.resize(size_t(h.height));
    for (int r = 0; r < h.height; ++r) {
        const uchar* s = rd.data + h.offBits + rowBytes * r;
        tab[size_t(h.topDown ? r : h.height - 1 - r)].assign(s, s + size_t(h.width) * 3);
    }
    return tab;
}

namespace {

constexpr qint64 kBmpHeaderBytes = 54;

// The file header of a 24-bit bottom-up BMP into P; returns the padded row size.
qint64 PutBmpHeader24(int width, int height, uchar* p) {
    const qint64 rowBytes = ((qint64(width) * 24 + 31) / 32) * 4;
    const qint64 dataSize = rowBytes * height;
    const qint64 fileSize = kBmpHeaderBytes + dataSize;
    if (fileSize > 0x7FFFFFFF) throw TFileError(QString::fromUtf8("Изображение слишком велико для файла BMP."));
    std::memset(p, 0, size_t(kBmpHeaderBytes));
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(uint32_t(fileSize), p + 2);
    qToLittleEndian<uint32_t>(uint32_t(kBmpHeaderBytes), p + 10);
    qToLittleEndian<uint32_t>(40, p + 14);
    qToLittleEndian<int32_t>(width, p + 18);
    qToLittleEndian<int32_t>(height, p + 22);
    qToLittleEndian<uint16_t>(1, p + 26);
    qToLittleEndian<uint16_t>(24, p + 28);
    qToLittleEndian<uint32_t>(uint32_t(dataSize), p + 34);
    return rowBytes;
}

}  // namespace

QByteArray EncodeBmp(const QImage& source) {
    const QImage img = source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    if (img.isNull()) throw TFileError(QString::fromUtf8("Нет изображения для сохранения."));
    uchar header[kBmpHeaderBytes];
    const qint64 rowBytes = PutBmpHeader24(img.width(), img.height(), header);
    const size_t pixelBytes = size_t(img.width()) * 3;
    // Every byte is written below: no need to clear the buffer first.
    QByteArray out(qsizetype(kBmpHeaderBytes + rowBytes * img.height()), Qt::Uninitialized);
    uchar* p = reinterpret_cast<uchar*>(out.data());
    std::memcpy(p, header, sizeof header);
    for (int y = 0; y < img.height(); ++y) {
        uchar* d = p + kBmpHeaderBytes + rowBytes * (img.height() - 1 - y);
        std::memcpy(d, img.constScanLine(y), pixelBytes);
        std::memset(d + pixelBytes, 0, size_t(rowBytes) - pixelBytes);
    }
    return out;
}

bool WriteBmpOfTable(const TImgTabBGR& tab, QIODevice& out) {
    const int width = int(tab[0].size() / 3);
    const int height = int(tab.size());
    uchar header[kBmpHeaderBytes];
    const qint64 rowBytes = PutBmpHeader24(width, height, header);
    if (out.write(reinterpret_cast<const char*>(header), sizeof header) != qint64(sizeof header)) return false;
    const size_t pixelBytes = size_t(width) * 3;
    // Rows gather in a chunk of about a megabyte; the padding bytes stay zero.
    const int chunkRows = int(std::max<qint64>(1, (qint64(1) << 20) / rowBytes));
    std::vector<char> chunk(size_t(rowBytes) * size_t(std::min(chunkRows, height)));
    int filled = 0;
    for (int y = height - 1; y >= 0; --y) {
        char* d = chunk.data() + rowBytes * filled;
        const auto& row = tab[size_t(y)];
        // An empty row is drawn white.
        if (row.empty()) std::memset(d, 0xFF, pixelBytes);
        else std::memcpy(d, row.data(), pixelBytes);
        if (++filled == chunkRows || y == 0) {
            const qint64 n = rowBytes * filled;
            if (out.write(chunk.data(), n) != n) return false;
            filled = 0;
        }
    }
    return true;
}

}  // namespace lumivex
