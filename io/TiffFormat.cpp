// TIFF through libtiff over the bytes in memory. libtiff decodes the strips and tiles
// (every compression, the predictor, the byte order); the samples are turned into
// colour here, because the library's own RGBA conversion rounds 16-bit samples,
// CMYK and min-is-white otherwise than this program does.
#include <tiffio.h>

#include <QCoreApplication>
#include <QIODevice>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "PictureFormats.h"

namespace lumivex {

namespace {

// ThrowDamaged uses this message, and adds libtiff's collected text in parentheses when libtiff
// reported anything.
QString Damaged() { return QCoreApplication::translate("TiffFormat", "Файл TIFF повреждён или не является изображением TIFF."); }

// The bytes of the file as libtiff's client stream; Written is the output when writing.
struct TStream {
    // Data and Size are the readable bytes; while writing, they are refreshed after each write so
    // that reads, seeks and StreamSize see what has been written.
    const char* Data = nullptr;
    toff_t Size = 0;
    // The client stream's offset, moved by reads, writes and seeks.
    toff_t Pos = 0;
    QByteArray* Written = nullptr;
    QString Errors;  // what libtiff said, in its words
};

tmsize_t StreamRead(thandle_t h, void* buf, tmsize_t n) {
    auto* s = static_cast<TStream*>(h);
    // A read at or past the end returns 0, which libtiff takes as the end of the data.
    if (n <= 0 || s->Pos >= s->Size) return 0;
    // Copies no more than what is left: with Size 100, Pos 96 and n 10, it copies 4 bytes and
    // returns 4.
    const toff_t count = std::min<toff_t>(toff_t(n), s->Size - s->Pos);
    std::memcpy(buf, s->Data + s->Pos, size_t(count));
    s->Pos += count;
    return tmsize_t(count);
}

tmsize_t StreamWrite(thandle_t h, void* buf, tmsize_t n) {
    auto* s = static_cast<TStream*>(h);
    // A handle opened over input bytes has no Written buffer, so its writes return 0.
    if (!s->Written || n < 0) return 0;
    const toff_t end = s->Pos + toff_t(n);
    // The buffer grows to cover the written range; resize may move it, which is why Data and Size
    // are taken again below.
    if (end > toff_t(s->Written->size())) s->Written->resize(qsizetype(end));
    std::memcpy(s->Written->data() + s->Pos, buf, size_t(n));
    s->Pos = end;
    s->Data = s->Written->constData();
    s->Size = toff_t(s->Written->size());
    return n;
}

// Positions past the end are accepted; a read there returns 0, and a write there extends the
// buffer.
toff_t StreamSeek(thandle_t h, toff_t off, int whence) {
    auto* s = static_cast<TStream*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = s->Pos;
    else if (whence == SEEK_END) base = s->Size;
    s->Pos = base + off;
    return s->Pos;
}

// The stream and its bytes belong to the caller, who keeps them alive for as long as the handle
// exists, so closing releases nothing.
int StreamClose(thandle_t) { return 0; }
toff_t StreamSize(thandle_t h) { return static_cast<TStream*>(h)->Size; }

// Uncompressed strips are then read in place, without a copy.
int StreamMap(thandle_t h, void** base, toff_t* size) {
    auto* s = static_cast<TStream*>(h);
    // Mapping is refused while writing, because the output buffer can move as it grows.
    if (s->Written) return 0;
    *base = const_cast<char*>(s->Data);
    *size = s->Size;
    return 1;
}
// Nothing to release: mapping only lent out the caller's bytes.
void StreamUnmap(thandle_t, void*, toff_t) {}

// Each handle keeps its own messages: nothing goes to stderr, and two files read at
// once on two threads do not mix their texts.
int CollectMessage(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
    auto* s = static_cast<TStream*>(user);
    char text[512];
    // Texts longer than the 512-byte buffer are cut off by vsnprintf.
    std::vsnprintf(text, sizeof text, fmt, ap);
    // Messages are joined with "; ", and each one starts with libtiff's module name when one is
    // given.
    if (!s->Errors.isEmpty()) s->Errors += QStringLiteral("; ");
    if (module && *module) s->Errors += QString::fromUtf8(module) + QStringLiteral(": ");
    s->Errors += QString::fromUtf8(text);
    return 1;
}
// Warnings are dropped, so only errors reach the text shown to the user.
int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Lets unique_ptr close the handle on every path, including the TFileError throws during reading
// and writing.
struct TTiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TTiffPtr = std::unique_ptr<TIFF, TTiffCloser>;

// Both handlers receive the same TStream as their user data, so each open file keeps its own
// Errors; a null result means libtiff refused the stream, and the reason is in stream.Errors.
TTiffPtr OpenStream(TStream& stream, const char* mode) {
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(opts, CollectMessage, &stream);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, IgnoreWarning, &stream);
    TTiffPtr tif(TIFFClientOpenExt("TIFF", mode, &stream, StreamRead, StreamWrite, StreamSeek, StreamClose,
                                   StreamSize, StreamMap, StreamUnmap, opts));
    TIFFOpenOptionsFree(opts);
    return tif;
}

[[noreturn]] void ThrowDamaged(const TStream& s) {
    throw TFileError(s.Errors.isEmpty() ? Damaged() : Damaged() + QStringLiteral(" (") + s.Errors + QStringLiteral(")"));
}

// GreyInverted is min-is-white: the highest sample value is black.
enum class TModel { Grey, GreyInverted, Palette, Rgb, Cmyk };

// Colours counts the samples that carry colour; Samples may be larger, and the converters step
// over the extra samples. Red, Green and Blue point into libtiff's colormap and are valid only
// while the handle is open.
struct TLayout {
    uint32_t Width = 0, Height = 0;
    uint16_t Bits = 1, Samples = 1, Colours = 1, Photometric = 0, SampleFormat = SAMPLEFORMAT_UINT;
    bool Separate = false, Tiled = false;
    TModel Model = TModel::Grey;
    const uint16_t *Red = nullptr, *Green = nullptr, *Blue = nullptr;
};

QString SampleFormatName(uint16_t format) {
    switch (format) {
    case SAMPLEFORMAT_UINT: return QCoreApplication::translate("TiffFormat", "целые без знака");
    case SAMPLEFORMAT_INT: return QCoreApplication::translate("TiffFormat", "целые со знаком");
    case SAMPLEFORMAT_IEEEFP: return QCoreApplication::translate("TiffFormat", "с плавающей точкой");
    default: return QCoreApplication::translate("TiffFormat", "формат отсчётов %1").arg(format);
    }
}

QString PhotometricName(uint16_t photometric) {
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return QCoreApplication::translate("TiffFormat", "оттенки серого");
    case PHOTOMETRIC_PALETTE: return QCoreApplication::translate("TiffFormat", "палитра");
    case PHOTOMETRIC_RGB: return QStringLiteral("RGB");
    case PHOTOMETRIC_SEPARATED: return QStringLiteral("CMYK");
    case PHOTOMETRIC_YCBCR: return QStringLiteral("YCbCr");
    case PHOTOMETRIC_CIELAB: return QStringLiteral("CIE L*a*b*");
    default: return QCoreApplication::translate("TiffFormat", "цветовая модель %1").arg(photometric);
    }
}

// The message names the bit depth, sample format, colour model and samples per pixel, so the user
// can see which kind of file was met.
[[noreturn]] void Refuse(const TLayout& l) {
    throw TFileError(QCoreApplication::translate("TiffFormat", "Изображение TIFF такого вида не читается: %1-битные отсчёты (%2), %3, %4 отсчёт(а) на пиксел.")
                         .arg(l.Bits)
                         .arg(SampleFormatName(l.SampleFormat), PhotometricName(l.Photometric))
                         .arg(l.Samples));
}

// ReadLayout also requires the linked libtiff to have the codec built in.
bool IsKnownCompression(uint16_t c) {
    return c == COMPRESSION_NONE || c == COMPRESSION_PACKBITS || c == COMPRESSION_LZW ||
           c == COMPRESSION_ADOBE_DEFLATE || c == COMPRESSION_DEFLATE || c == COMPRESSION_JPEG;
}

// The header of the first image: its size within the caps, a layout this reader takes.
TLayout ReadLayout(TIFF* tif, TStream& stream) {
    // A missing width, height or photometric tag counts as damage; the other tags take libtiff's
    // defaults: 1 bit, 1 sample, unsigned, contiguous planes, no compression.
    TLayout l;
    uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &l.Width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &l.Height))
        ThrowDamaged(stream);
    // The size is checked before anything is sized from it.
    CheckPictureSize(l.Width, l.Height, Damaged());
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &l.Bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &l.Samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &l.SampleFormat);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &l.Photometric)) ThrowDamaged(stream);
    l.Separate = planar == PLANARCONFIG_SEPARATE;
    l.Tiled = TIFFIsTiled(tif) != 0;
    if (!IsKnownCompression(compression) || !TIFFIsCODECConfigured(compression))
        throw TFileError(QCoreApplication::translate("TiffFormat", "Изображение TIFF сжато способом, который программа не читает (сжатие %1).").arg(compression));
    const bool unsignedInts = l.SampleFormat == SAMPLEFORMAT_UINT;
    const uint16_t b = l.Bits;
    // Each colour model sets Model and Colours and refuses bit depths that its converter has no
    // case for: grey 1 to 16 bits, palette up to 8, RGB 8 or 16, YCbCr and CMYK only 8.
    switch (l.Photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        l.Model = l.Photometric == PHOTOMETRIC_MINISWHITE ? TModel::GreyInverted : TModel::Grey;
        l.Colours = 1;
        if (!(b == 1 || b == 2 || b == 4 || b == 8 || b == 16)) Refuse(l);
        break;
    case PHOTOMETRIC_PALETTE:
        l.Model = TModel::Palette;
        l.Colours = 1;
        if (!(b == 1 || b == 2 || b == 4 || b == 8)) Refuse(l);
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &l.Red, &l.Green, &l.Blue)) ThrowDamaged(stream);
        break;
    case PHOTOMETRIC_RGB:
        l.Model = TModel::Rgb;
        l.Colours = 3;
        if (!(b == 8 || b == 16)) Refuse(l);
        break;
    case PHOTOMETRIC_YCBCR:
        // Only JPEG's YCbCr, which the codec turns into RGB itself.
        if (compression != COMPRESSION_JPEG || b != 8) Refuse(l);
        // This makes the JPEG codec deliver RGB samples, so the plain RGB converter can read them.
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        l.Model = TModel::Rgb;
        l.Colours = 3;
        break;
    case PHOTOMETRIC_SEPARATED: {
        uint16_t inkSet = INKSET_CMYK;
        TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkSet);
        if (inkSet != INKSET_CMYK || b != 8) Refuse(l);
        l.Model = TModel::Cmyk;
        l.Colours = 4;
        break;
    }
    default: Refuse(l);
    }
    // Signed and floating-point samples are refused for every model, and so is a file with fewer
    // samples than the model's colours, whose pixels would be read short.
    if (!unsignedInts || l.Samples < l.Colours) Refuse(l);
    return l;
}

// NearestPixelFormat receives the bits per pixel: 8-bit RGB with an alpha sample gives 32.
uint8_t FormatOf(const TLayout& l) { return NearestPixelFormat(int(l.Bits) * int(l.Samples)); }

// Sample K of a row of Bits-bit samples, as libtiff leaves them (16 bits in the
// machine's order, smaller ones packed from the high bit).
template <int Bits>
inline unsigned Sample(const uint8_t* row, size_t k) {
    if constexpr (Bits == 8) {
        return row[k];
    } else if constexpr (Bits == 16) {
        uint16_t v;
        std::memcpy(&v, row + 2 * k, 2);
        return v;
    } else {
        // Below 8 bits, samples are packed from the high bit: for Bits 2 and k 5, bit 10 lies in
        // byte 1, is shifted right by 8-2-2 = 4 and masked with 3.
        const size_t bit = k * Bits;
        return (row[bit >> 3] >> (8 - Bits - (bit & 7))) & ((1u << Bits) - 1);
    }
}

template <int Bits>
inline uint8_t Level(unsigned v) {
    // The other depths are spread over 0..255: a 4-bit sample of 7 becomes 7*255/15 = 119, and a
    // 16-bit sample of 65535 becomes 255.
    if constexpr (Bits == 16) return uint8_t((v + 128) / 257);  // round(v / 257): no halves arise
    else if constexpr (Bits == 8) return uint8_t(v);
    else return uint8_t(v * 255 / ((1u << Bits) - 1));
}

// One row of N pixels into BGR. Rows[c] is the row of colour plane c when the planes
// are separate, else Rows[0] holds every sample of a pixel together.
template <int Bits, TModel Model>
void ConvertRow(const TLayout& l, const uint8_t* const* rows, size_t n, uint8_t* dst) {
    // In contiguous data, step is the number of samples per pixel, so samples after the colours
    // are skipped; each separate plane holds one sample per pixel.
    const size_t step = l.Separate ? 1 : l.Samples;
    const auto at = [&](size_t i, int c) -> unsigned {
        return l.Separate ? Sample<Bits>(rows[c], i) : Sample<Bits>(rows[0], i * step + size_t(c));
    };
    for (size_t i = 0; i < n; ++i, dst += 3) {
        if constexpr (Model == TModel::Grey || Model == TModel::GreyInverted) {
            unsigned v = at(i, 0);
            // Min-is-white values are flipped within the depth's range before scaling, so a 1-bit
            // 0 becomes white.
            if constexpr (Model == TModel::GreyInverted) v = ((1u << Bits) - 1) - v;
            dst[0] = dst[1] = dst[2] = Level<Bits>(v);
        } else if constexpr (Model == TModel::Palette) {
            const unsigned k = at(i, 0);
            // Colormap entries are 16-bit; only their high byte is kept.
            dst[0] = uint8_t(l.Blue[k] >> 8);
            dst[1] = uint8_t(l.Green[k] >> 8);
            dst[2] = uint8_t(l.Red[k] >> 8);
        } else if constexpr (Model == TModel::Rgb) {
            // The table is BGR, so sample 2 (blue) goes first.
            dst[0] = Level<Bits>(at(i, 2));
            dst[1] = Level<Bits>(at(i, 1));
            dst[2] = Level<Bits>(at(i, 0));
        } else {
            // Each channel is (255 - ink) * (255 - black) / 255, rounded: with no cyan and a black
            // of 128, k is 127 and red is (255*127 + 127)/255 = 127.
            const unsigned k = 255 - at(i, 3);
            // round(x / 255): no halves arise
            dst[0] = uint8_t(((255 - at(i, 2)) * k + 127) / 255);
            dst[1] = uint8_t(((255 - at(i, 1)) * k + 127) / 255);
            dst[2] = uint8_t(((255 - at(i, 0)) * k + 127) / 255);
        }
    }
}

using TRowConverter = void (*)(const TLayout&, const uint8_t* const*, size_t, uint8_t*);

template <TModel Model>
TRowConverter ConverterOfBits(int bits) {
    // ReadLayout has already checked the depth, so the default case only meets 16.
    switch (bits) {
    case 1: return ConvertRow<1, Model>;
    case 2: return ConvertRow<2, Model>;
    case 4: return ConvertRow<4, Model>;
    case 8: return ConvertRow<8, Model>;
    default: return ConvertRow<16, Model>;
    }
}

TRowConverter ConverterOf(const TLayout& l) {
    switch (l.Model) {
    case TModel::Grey: return ConverterOfBits<TModel::Grey>(l.Bits);
    case TModel::GreyInverted: return ConverterOfBits<TModel::GreyInverted>(l.Bits);
    case TModel::Palette: return ConverterOfBits<TModel::Palette>(l.Bits);
    case TModel::Rgb: return ConverterOfBits<TModel::Rgb>(l.Bits);
    case TModel::Cmyk: return ConverterOfBits<TModel::Cmyk>(l.Bits);
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// The picture block by block (strips, or tiles), each colour plane of a block
// decoded into its own buffer, then converted row by row.
void DecodeBlocks(TIFF* tif, TStream& stream, const TLayout& l, TImgTabBGR& table) {
    // A strip spans the full width, and its height is the rows per strip capped at the picture
    // height; tiles give both dimensions.
    uint32_t blockW = l.Width, blockH = 0;
    if (l.Tiled) {
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &blockW);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &blockH);
    } else {
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &blockH);
        blockH = std::min(blockH, l.Height);
    }
    if (blockW == 0 || blockH == 0) ThrowDamaged(stream);
    const tmsize_t blockBytes = l.Tiled ? TIFFTileSize(tif) : TIFFStripSize(tif);
    const tmsize_t rowBytes = l.Tiled ? TIFFTileRowSize(tif) : TIFFScanlineSize(tif);
    // A block must hold blockH rows, so the row pointers below stay inside the buffer: with
    // 300-byte rows and 16 rows, blockBytes must be at least 4800.
    if (blockBytes <= 0 || rowBytes <= 0 || tmsize_t(blockH) > blockBytes / rowBytes) ThrowDamaged(stream);
    const int planes = l.Separate ? l.Colours : 1;
    // One buffer per decoded plane, each the size of a whole block, reused for every block.
    std::vector<std::vector<uint8_t>> buffers(static_cast<size_t>(planes), std::vector<uint8_t>(static_cast<size_t>(blockBytes)));
    const TRowConverter convert = ConverterOf(l);
    const uint8_t* rows[4] = {};
    // For strips the inner loop runs once, because blockW equals the width.
    for (uint32_t y0 = 0; y0 < l.Height; y0 += blockH) {
        for (uint32_t x0 = 0; x0 < l.Width; x0 += blockW) {
            for (int p = 0; p < planes; ++p) {
                // With separate planes, each plane p has its own strip or tile at the same
                // position.
                const tmsize_t got =
                    l.Tiled ? TIFFReadEncodedTile(tif, TIFFComputeTile(tif, x0, y0, 0, uint16_t(p)),
                                                  buffers[size_t(p)].data(), blockBytes)
                            : TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, y0, uint16_t(p)),
                                                   buffers[size_t(p)].data(), blockBytes);
                if (got < 0) ThrowDamaged(stream);
                // A block whose data ends early: the rows it lacks are damage, not black.
                const uint32_t needRows = std::min(blockH, l.Height - y0);
                if (!l.Tiled && got < tmsize_t(needRows) * rowBytes) ThrowDamaged(stream);
            }
            // Edge blocks are cut to the picture: a width of 100 with 64-wide tiles gives w = 36
            // at x0 = 64; the last strip may likewise have fewer rows.
            const uint32_t h = std::min(blockH, l.Height - y0);
            const uint32_t w = std::min(blockW, l.Width - x0);
            // Rows are sized as their first block arrives: a header that promises far
            // more than the file holds fails at its first block, before the table is.
            if (x0 == 0)
                for (uint32_t r = 0; r < h; ++r) table[y0 + r].resize(size_t(l.Width) * 3);
            for (uint32_t r = 0; r < h; ++r) {
                for (int p = 0; p < planes; ++p) rows[p] = buffers[size_t(p)].data() + size_t(r) * size_t(rowBytes);
                // Writes w pixels starting at column x0 of each table row.
                convert(l, rows, w, table[y0 + r].data() + size_t(x0) * 3);
            }
        }
    }
}

TTiffPtr OpenForReading(const QByteArray& bytes, TStream& stream) {
    // The caller's bytes must outlive the handle; a file without a TIFF signature fails before
    // libtiff sees it.
    stream.Data = bytes.constData();
    stream.Size = toff_t(bytes.size());
    if (!LooksLikeTiff(bytes)) throw TFileError(Damaged());
    TTiffPtr tif = OpenStream(stream, "r");
    if (!tif) ThrowDamaged(stream);
    return tif;
}

}  // namespace

bool LooksLikeTiff(const QByteArray& bytes) {
    // Little- or big-endian; classic (42) or big (43) TIFF.
    return bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)) ||
           bytes.startsWith(QByteArray("II+\0", 4)) || bytes.startsWith(QByteArray("MM\0+", 4));
}

// Only the header is read; no pixel data is decoded.
TPictureInfo ReadTiffInfo(const QByteArray& bytes) {
    TStream stream;
    const TTiffPtr tif = OpenForReading(bytes, stream);
    const TLayout l = ReadLayout(tif.get(), stream);
    return TPictureInfo{int(l.Width), int(l.Height), FormatOf(l)};
}

TImgTabBGR DecodeTiffToTable(const QByteArray& bytes, TPictureInfo* info) {
    TStream stream;
    const TTiffPtr tif = OpenForReading(bytes, stream);
    const TLayout l = ReadLayout(tif.get(), stream);
    // One empty row per picture row; DecodeBlocks gives each row its size.
    TImgTabBGR table(l.Height);
    DecodeBlocks(tif.get(), stream, l, table);
    // info is set only after the whole picture has decoded, so a failure leaves it untouched.
    if (info) *info = TPictureInfo{int(l.Width), int(l.Height), FormatOf(l)};
    return table;
}

bool WriteTiffOfTable(const TImgTabBGR& tab, QIODevice& out) {
    // The file is built in memory, and its handle is closed at the end of the inner block before
    // anything is written to out.
    QByteArray bytes;
    TStream stream;
    stream.Written = &bytes;
    {
        TTiffPtr tif = OpenStream(stream, "w");
        if (!tif) throw TFileError(QCoreApplication::translate("TiffFormat", "Изображение нельзя записать в TIFF (%1).").arg(stream.Errors));
        const uint32_t w = uint32_t(TableWidth(tab)), h = uint32_t(TableHeight(tab));
        TIFF* t = tif.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        // TIFFDefaultStripSize with 0 lets libtiff choose the rows per strip.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        std::vector<uint8_t> rgb(size_t(w) * 3);
        for (uint32_t y = 0; y < h; ++y) {
            const uint8_t* src = tab[y].data();
            // Each pixel's BGR order is reversed into the RGB order the file declares.
            for (size_t i = 0; i < rgb.size(); i += 3) {
                rgb[i] = src[i + 2];
                rgb[i + 1] = src[i + 1];
                rgb[i + 2] = src[i];
            }
            if (TIFFWriteScanline(t, rgb.data(), y, 0) < 0)
                throw TFileError(QCoreApplication::translate("TiffFormat", "Изображение нельзя записать в TIFF (%1).").arg(stream.Errors));
        }
        if (!TIFFWriteDirectory(t))
            throw TFileError(QCoreApplication::translate("TiffFormat", "Изображение нельзя записать в TIFF (%1).").arg(stream.Errors));
    }
    // True only when every byte reached the device.
    return out.write(bytes) == bytes.size();
}

}  // namespace lumivex
