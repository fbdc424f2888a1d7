// BMP reading and writing. Everything a header claims is checked against the bytes
// actually present before anything is allocated or read.
#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "EngineImgService01.h"
#include "ImageFormats.h"
#include "Threads.h"

namespace lumivex {

namespace {

// A palette colour: red in bits 16..23, green 8..15, blue 0..7.
using TRgb = uint32_t;
constexpr TRgb Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
constexpr uchar Red(TRgb c) { return uchar(c >> 16); }
constexpr uchar Green(TRgb c) { return uchar(c >> 8); }
constexpr uchar Blue(TRgb c) { return uchar(c); }

enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5, kBiAlphaBitfields = 6 };

// Why a file is damaged: the second half of Bad's message.
const char* const kCut = QT_TRANSLATE_NOOP("BmpFormat", "файл обрезан");
const char* const kDataCut =
    QT_TRANSLATE_NOOP("BmpFormat", "файл обрезан: данных изображения меньше, чем указано в заголовке");
const char* const kHeaderSize = QT_TRANSLATE_NOOP("BmpFormat", "неизвестный размер заголовка");
const char* const kPlanes = QT_TRANSLATE_NOOP("BmpFormat", "неверное число плоскостей");
const char* const kSize = QT_TRANSLATE_NOOP("BmpFormat", "неверные размеры изображения");
const char* const kDataOffset = QT_TRANSLATE_NOOP("BmpFormat", "неверное смещение данных изображения");
const char* const kPaletteSize = QT_TRANSLATE_NOOP("BmpFormat", "неверный размер палитры");
const char* const kNoPalette = QT_TRANSLATE_NOOP("BmpFormat", "нет палитры");
const char* const kIndex = QT_TRANSLATE_NOOP("BmpFormat", "индекс цвета вне палитры");
const char* const kRleCut = QT_TRANSLATE_NOOP("BmpFormat", "данные RLE обрезаны");
const char* const kRleError = QT_TRANSLATE_NOOP("BmpFormat", "ошибка в данных RLE");
const char* const kMasks = QT_TRANSLATE_NOOP("BmpFormat", "неверные маски цветов");
const char* const kMasksOverlap = QT_TRANSLATE_NOOP("BmpFormat", "маски цветов перекрываются");
const char* const kRleTopDown = QT_TRANSLATE_NOOP("BmpFormat", "сжатое изображение не может храниться сверху вниз");

QString Bad(const char* why) {
    return QCoreApplication::translate("BmpFormat", "Файл BMP повреждён: %1.")
        .arg(QCoreApplication::translate("BmpFormat", why));
}

struct Reader {
    const uchar* data;
    qint64 size;      // bytes at Data: the whole file, or only its header part when streamed
    qint64 fileSize;  // bytes in the file
    bool Has(qint64 off, qint64 n) const { return off >= 0 && n >= 0 && off <= size && n <= size - off; }
    uint16_t U16(qint64 off) const {
        if (!Has(off, 2)) throw TFileError(Bad(kCut));
        return qFromLittleEndian<uint16_t>(data + off);
    }
    uint32_t U32(qint64 off) const {
        if (!Has(off, 4)) throw TFileError(Bad(kCut));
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
        throw TFileError(QCoreApplication::translate("BmpFormat", "Файл не является изображением BMP."));
    Header h;
    if (rd.size < 26) throw TFileError(Bad(kCut));
    h.offBits = rd.U32(10);
    h.headerSize = rd.U32(14);
    switch (h.headerSize) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: throw TFileError(Bad(kHeaderSize));
    }
    if (!rd.Has(14, h.headerSize)) throw TFileError(Bad(kCut));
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
    if (planes != 1) throw TFileError(Bad(kPlanes));
    if (w <= 0 || hh == 0 || hh == INT32_MIN) throw TFileError(Bad(kSize));
    if (w > kMaxImageSide || std::abs(hh) > kMaxImageSide || w * std::abs(hh) > kMaxImagePixels)
        throw TFileError(PictureTooBig(w, std::abs(hh)));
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
    if (h.offBits < afterHeader || h.offBits > rd.fileSize) throw TFileError(Bad(kDataOffset));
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

std::vector<TRgb> ReadPalette(const Reader& rd, const Header& h) {
    const uint32_t maxColors = 1u << h.bitCount;
    const int entry = h.os2 ? 3 : 4;
    const qint64 room = (h.offBits - h.paletteOffset) / entry;
    qint64 count = h.clrUsed == 0 ? maxColors : h.clrUsed;
    if (count > maxColors) {
        // An oversized palette is tolerated when its bytes really are there.
        if (count > room) throw TFileError(Bad(kPaletteSize));
        count = maxColors;
    }
    if (count > room) {
        if (h.clrUsed != 0) throw TFileError(Bad(kPaletteSize));
        count = room;  // a short default palette: the pixels will tell if it is too short
    }
    if (count <= 0) throw TFileError(Bad(kNoPalette));
    if (!rd.Has(h.paletteOffset, count * entry)) throw TFileError(Bad(kCut));
    std::vector<TRgb> pal(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const uchar* p = rd.data + h.paletteOffset + i * entry;
        pal[size_t(i)] = Rgb(p[2], p[1], p[0]);
    }
    return pal;
}

inline void Put(uchar* d, TRgb c) {
    d[0] = Blue(c);
    d[1] = Green(c);
    d[2] = Red(c);
}

// Runs and absolute blocks that reach past the right edge are clipped at the row
// end, as the common readers do: some writers pad every row with such runs. The
// clipped part of an absolute block is still skipped in the stream.
void DecodeRle(const Reader& rd, const Header& h, const std::vector<TRgb>& pal, IPictureLines& img) {
    const bool rle4 = h.compression == kBiRle4;
    const auto colour = [&](uint32_t index) {
        if (index >= pal.size()) throw TFileError(Bad(kIndex));
        return pal[index];
    };
    // Pixels the stream skips keep the first palette colour.
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x) Put(img.Line(y) + 3 * x, pal[0]);
    qint64 pos = h.offBits;
    int x = 0, line = 0;  // line counts from the bottom
    const auto row = [&] { return h.height - 1 - line; };
    const auto need = [&](qint64 n) {
        if (!rd.Has(pos, n)) throw TFileError(Bad(kRleCut));
    };
    // How many of n pixels from x fit in the row.
    const auto inside = [&](uint32_t n) { return int(n) < h.width - x ? int(n) : h.width - x; };
    for (;;) {
        need(2);
        const uint32_t count = rd.data[pos], value = rd.data[pos + 1];
        pos += 2;
        if (count > 0) {
            if (line >= h.height) throw TFileError(Bad(kRleError));
            const int n = inside(count);
            for (int i = 0; i < n; ++i) {
                const uint32_t idx = rle4 ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value;
                Put(img.Line(row()) + 3 * x++, colour(idx));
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
            if (x > h.width || line > h.height) throw TFileError(Bad(kRleError));
        } else {  // absolute block
            const qint64 bytes = rle4 ? (value + 1) / 2 : value;
            const qint64 padded = (bytes + 1) & ~qint64(1);
            need(padded);
            if (line >= h.height) throw TFileError(Bad(kRleError));
            const int n = inside(value);
            for (int i = 0; i < n; ++i) {
                const uchar b = rd.data[pos + (rle4 ? i / 2 : i)];
                const uint32_t idx = rle4 ? ((i & 1) ? (b & 0x0F) : (b >> 4)) : b;
                Put(img.Line(row()) + 3 * x++, colour(idx));
            }
            pos += padded;
        }
    }
}

// The padded size of an uncompressed row, once the rows are known to be all there.
qint64 PlainRowBytes(const Reader& rd, const Header& h) {
    const qint64 rowBytes = ((qint64(h.width) * h.bitCount + 31) / 32) * 4;
    if (rowBytes * h.height > rd.fileSize - h.offBits) throw TFileError(Bad(kDataCut));
    return rowBytes;
}

// Turns the stored rows of an uncompressed file into BGR bytes, one row at a time.
class RowDecoder {
public:
    RowDecoder(const Header& h, std::vector<TRgb> pal) : h_(h), pal_(std::move(pal)) {
        if (h.bitCount != 16 && h.bitCount != 32) return;
        uint32_t m[3];
        if (h.hasMasks) std::memcpy(m, h.masks, sizeof m);
        else if (h.bitCount == 16) m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F;
        else m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF;
        for (int i = 0; i < 3; ++i)
            if (!ch_[i].Set(m[i])) throw TFileError(Bad(kMasks));
        if ((m[0] & m[1]) || (m[0] & m[2]) || (m[1] & m[2])) throw TFileError(Bad(kMasksOverlap));
        if (h.bitCount == 16 && ((m[0] | m[1] | m[2]) >> 16)) throw TFileError(Bad(kMasks));
    }

    // False when a colour index lies past the palette (D is then partly written).
    bool Row(const uchar* s, uchar* d) const {
        const int w = h_.width;
        switch (h_.bitCount) {
        case 24: std::memcpy(d, s, size_t(w) * 3); break;
        case 4:
        case 8:
            for (int x = 0; x < w; ++x) {
                const uint32_t idx = h_.bitCount == 8 ? s[x] : ((x & 1) ? (s[x / 2] & 0x0F) : (s[x / 2] >> 4));
                if (idx >= pal_.size()) return false;
                Put(d + 3 * x, pal_[idx]);
            }
            break;
        case 16:
        case 32:
            for (int x = 0; x < w; ++x) {
                const uint32_t px = h_.bitCount == 16 ? qFromLittleEndian<uint16_t>(s + 2 * x) : qFromLittleEndian<uint32_t>(s + 4 * x);
                d[3 * x] = ch_[2].Get(px);
                d[3 * x + 1] = ch_[1].Get(px);
                d[3 * x + 2] = ch_[0].Get(px);
            }
            break;
        }
        return true;
    }

private:
    const Header& h_;
    std::vector<TRgb> pal_;
    Channel ch_[3];
};

void ThrowBadIndex() { throw TFileError(Bad(kIndex)); }

void DecodePlain(const Reader& rd, const Header& h, std::vector<TRgb> pal, IPictureLines& img) {
    const qint64 rowBytes = PlainRowBytes(rd, h);
    const RowDecoder dec(h, std::move(pal));
    for (int r = 0; r < h.height; ++r) {
        const int y = h.topDown ? r : h.height - 1 - r;
        if (!dec.Row(rd.data + h.offBits + rowBytes * r, img.Line(y))) ThrowBadIndex();
    }
}

}  // namespace

TBmpInfo ReadBmpInfo(const QByteArray& bytes) {
    const Reader rd{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), bytes.size()};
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

void DecodeBmpInto(const QByteArray& bytes, IPictureLines& img, TBmpInfo* info) {
    const Reader rd{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), bytes.size()};
    const Header h = AcceptedHeader(rd, info);
    const bool rle = h.compression == kBiRle4 || h.compression == kBiRle8;
    if (rle && h.topDown) throw TFileError(Bad(kRleTopDown));
    std::vector<TRgb> pal;
    if (h.bitCount <= 8) pal = ReadPalette(rd, h);
    // A short file is refused before its picture is allocated: a few bytes must not
    // ask for hundreds of megabytes. (A short RLE stream may describe a large picture.)
    if (!rle) PlainRowBytes(rd, h);
    if (!img.Start(h.width, h.height))
        throw TFileError(QCoreApplication::translate("BmpFormat", "Недостаточно памяти для изображения %1 x %2.")
                             .arg(h.width)
                             .arg(h.height));
    if (rle) DecodeRle(rd, h, pal, img);
    else DecodePlain(rd, h, std::move(pal), img);
}

namespace {

// Everything before the pixels that a reader looks at: the largest header, masks and
// a 256-colour palette.
constexpr qint64 kBmpHeadRoom = 14 + 124 + 16 + 256 * 4;

// Where the reader takes a file's bytes from: the file in memory, or a device read
// chunk by chunk into one reused buffer.
class Source {
public:
    virtual ~Source() = default;
    virtual qint64 Size() const = 0;
    // N bytes from offset At, valid until the next call; null when the file ends first.
    virtual const uchar* Get(qint64 at, qint64 n) = 0;
};

class MemorySource final : public Source {
public:
    explicit MemorySource(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 Size() const override { return bytes_.size(); }
    const uchar* Get(qint64 at, qint64 n) override {
        if (at < 0 || n < 0 || at > bytes_.size() || n > bytes_.size() - at) return nullptr;
        return reinterpret_cast<const uchar*>(bytes_.constData()) + at;
    }

private:
    const QByteArray& bytes_;
};

class DeviceSource final : public Source {
public:
    explicit DeviceSource(QIODevice& in) : in_(in), base_(in.pos()), size_(in.size() - base_) {}
    qint64 Size() const override { return size_; }
    const uchar* Get(qint64 at, qint64 n) override {
        if (at < 0 || n < 0 || at > size_ || n > size_ - at) return nullptr;
        if (in_.pos() != base_ + at && !in_.seek(base_ + at)) return nullptr;
        if (buffer_.size() < size_t(n)) buffer_.resize(size_t(n));
        // A file shortened while it is read ends early: that is a cut file, not garbage.
        for (qint64 got = 0; got < n;) {
            const qint64 r = in_.read(reinterpret_cast<char*>(buffer_.data()) + got, n - got);
            if (r <= 0) return nullptr;
            got += r;
        }
        return buffer_.data();
    }

private:
    QIODevice& in_;
    const qint64 base_;
    const qint64 size_;
    std::vector<uchar> buffer_;
};

constexpr qint64 kThreadedChunkBytes = qint64(4) << 20;

[[noreturn]] void ThrowCut() { throw TFileError(Bad(kDataCut)); }

// The file's header part, copied out: the source's buffer is reused for the pixels.
std::vector<uchar> HeadBytes(Source& src) {
    const qint64 n = std::min(src.Size(), kBmpHeadRoom);
    const uchar* p = src.Get(0, n);
    if (!p) throw TFileError(Bad(kCut));
    return std::vector<uchar>(p, p + n);
}

class TTableLines final : public IPictureLines {
public:
    explicit TTableLines(TImgTabBGR& tab) : tab_(tab) {}
    bool Start(int width, int height) override {
        try {
            tab_.assign(size_t(height), std::vector<uint8_t>(size_t(width) * 3));
        } catch (const std::bad_alloc&) {
            TImgTabBGR().swap(tab_);
            return false;
        }
        return true;
    }
    uint8_t* Line(int y) override { return tab_[size_t(y)].data(); }

private:
    TImgTabBGR& tab_;
};

TImgTabBGR ReadTable(Source& src, qint64 chunkBytes) {
    const std::vector<uchar> head = HeadBytes(src);
    const Reader rd{head.data(), qint64(head.size()), src.Size()};
    const Header h = AcceptedHeader(rd, nullptr);
    TImgTabBGR tab;
    if (h.compression == kBiRle4 || h.compression == kBiRle8) {
        // Compressed rows have no fixed place in the file: RLE files (small, rare)
        // are decoded whole.
        const uchar* all = src.Get(0, src.Size());
        if (!all) throw TFileError(Bad(kCut));
        TTableLines lines(tab);
        DecodeBmpInto(QByteArray::fromRawData(reinterpret_cast<const char*>(all), qsizetype(src.Size())), lines);
        return tab;
    }
    std::vector<TRgb> pal;
    if (h.bitCount <= 8) pal = ReadPalette(rd, h);
    const qint64 rowBytes = PlainRowBytes(rd, h);
    const RowDecoder dec(h, std::move(pal));
    const size_t pixelBytes = size_t(h.width) * 3;
    // Row blocks carry a few words of the heap's own besides the pixels.
    ReserveTableMemory(size_t(h.height) * (pixelBytes + 32) + size_t(h.height) * sizeof(tab[0]));
    tab.resize(size_t(h.height));
    // Rows that go through a palette or masks are shared out between the threads; each
    // share-out costs a wake-up of them all, which on a busy machine can take longer
    // than a small chunk's rows (measured: a 256 KB chunk made a 12-megapixel read ten
    // times slower on two threads), so those chunks are larger.
    if (h.bitCount != 24 && ThreadCount() > 1) chunkBytes = std::max(chunkBytes, kThreadedChunkBytes);
    const int chunkRows = int(std::clamp<qint64>(chunkBytes / rowBytes, 1, h.height));
    for (int r0 = 0; r0 < h.height; r0 += chunkRows) {
        const int n = std::min(chunkRows, h.height - r0);
        const uchar* chunk = src.Get(h.offBits + rowBytes * r0, rowBytes * n);
        if (!chunk) ThrowCut();
        const auto row = [&](int i) -> auto& { return tab[size_t(h.topDown ? r0 + i : h.height - 1 - r0 - i)]; };
        if (h.bitCount == 24) {
            // Taken and filled in one pass, not cleared first, on this thread: the
            // heap's room in large pages is the calling thread's. A copy gains
            // nothing from more threads.
            for (int i = 0; i < n; ++i) row(i).assign(chunk + rowBytes * i, chunk + rowBytes * i + pixelBytes);
            continue;
        }
        // Memory is taken here, on one thread; the rows are then converted on all.
        for (int i = 0; i < n; ++i) row(i).resize(pixelBytes);
        ParallelFor(size_t(n), RowGrain(pixelBytes, 4), [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i)
                if (!dec.Row(chunk + rowBytes * qint64(i), row(int(i)).data())) ThrowBadIndex();
        });
    }
    return tab;
}

}  // namespace

TImgTabBGR DecodeBmpToTable(const QByteArray& bytes) {
    MemorySource src(bytes);
    return ReadTable(src, qint64(1) << 62);
}

TImgTabBGR ReadBmpToTable(QIODevice& in, qint64 chunkBytes) {
    DeviceSource src(in);
    return ReadTable(src, chunkBytes);
}

TBmpInfo ReadBmpInfo(QIODevice& in) {
    const qint64 at = in.pos();
    DeviceSource src(in);
    const std::vector<uchar> head = HeadBytes(src);
    in.seek(at);
    const Header h = ParseHeader(Reader{head.data(), qint64(head.size()), src.Size()});
    return TBmpInfo{h.width, h.height, FormatOf(h)};
}

namespace {

constexpr qint64 kBmpHeaderBytes = 54;

// The file header of a 24-bit bottom-up BMP into P; returns the padded row size.
qint64 PutBmpHeader24(int width, int height, uchar* p) {
    const qint64 rowBytes = ((qint64(width) * 24 + 31) / 32) * 4;
    const qint64 dataSize = rowBytes * height;
    const qint64 fileSize = kBmpHeaderBytes + dataSize;
    if (fileSize > 0x7FFFFFFF)
        throw TFileError(QCoreApplication::translate("BmpFormat", "Изображение слишком велико для файла BMP."));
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

QByteArray EncodeBmpRows(int width, int height, const TRowAt& rowAt) {
    if (width <= 0 || height <= 0)
        throw TFileError(QCoreApplication::translate("BmpFormat", "Нет изображения для сохранения."));
    uchar header[kBmpHeaderBytes];
    const qint64 rowBytes = PutBmpHeader24(width, height, header);
    const size_t pixelBytes = size_t(width) * 3;
    // Every byte is written below: no need to clear the buffer first.
    QByteArray out(qsizetype(kBmpHeaderBytes + rowBytes * height), Qt::Uninitialized);
    uchar* p = reinterpret_cast<uchar*>(out.data());
    std::memcpy(p, header, sizeof header);
    for (int y = 0; y < height; ++y) {
        uchar* d = p + kBmpHeaderBytes + rowBytes * (height - 1 - y);
        std::memcpy(d, rowAt(y), pixelBytes);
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
    // Rows gather in a chunk of the reader's size; the padding bytes stay zero.
    const int chunkRows = int(std::max<qint64>(1, kBmpChunkBytes / rowBytes));
    std::vector<char> chunk(size_t(rowBytes) * size_t(std::min(chunkRows, height)));
    // A plain copy: more threads would only wait for one another at every chunk.
    for (int y0 = height - 1; y0 >= 0; y0 -= chunkRows) {
        const int n = std::min(chunkRows, y0 + 1);
        for (int i = 0; i < n; ++i) {
            char* d = chunk.data() + rowBytes * i;
            const auto& row = tab[size_t(y0 - i)];
            // An empty row is drawn white.
            if (row.empty()) std::memset(d, 0xFF, pixelBytes);
            else std::memcpy(d, row.data(), pixelBytes);
        }
        if (out.write(chunk.data(), rowBytes * n) != rowBytes * n) return false;
    }
    return true;
}

}  // namespace lumivex
