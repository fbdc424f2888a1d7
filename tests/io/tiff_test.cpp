// TIFF reading: a table of layouts written with libtiff (every depth, photometric,
// compression, planar configuration, strips and tiles, both byte orders), each
// pixel checked against the conversion rules; refused layouts named; damaged files.
#include <gtest/gtest.h>

#include <QBuffer>
#include <cmath>

#include "PictureFormats.h"
#include "TiffTestWriter.h"

using namespace lumivex;
using test::TTiffLayout;
using test::WriteTestTiff;

namespace {

// Stored samples: spread over the whole range of the depth, different per sample.
uint32_t SampleAt(uint32_t x, uint32_t y, int c, int bits) {
    const uint32_t v = x * 2654435761u ^ (y * 40503u + uint32_t(c) * 7919u) * 2246822519u;
    // The mask keeps the low bits of the depth: bits 4 gives (1 << 4) - 1 = 15, so values 0..15.
    // For 32 bits the 0u - 1u wraps to all ones, so the whole shifted value is kept.
    return (v >> 7) & ((bits == 32 ? 0u : 1u << bits) - 1u);
}

// A smooth picture for the lossy JPEG cases.
uint32_t SmoothAt(uint32_t x, uint32_t y, int c) { return 20 + x * 4 + y * 3 + uint32_t(c) * 30; }

// Reduces a stored sample to 8 bits. 16-bit values are rounded to nearest; smaller depths scale
// with truncation. For example, a 2-bit value 2 gives 2 * 255 / 3 = 170, and a 1-bit value 1 gives
// 255.
uint8_t Scaled(uint32_t v, int bits) {
    if (bits == 16) return uint8_t(std::nearbyint(double(v) / 257.0));
    return uint8_t(v * 255 / ((1u << bits) - 1));
}

// Builds one entry per possible index, 2^bits entries, with 16-bit components. The products wrap
// to 16 bits, and the three channels use different formulas.
test::TTiffPalette PaletteOf(int bits) {
    test::TTiffPalette p;
    for (uint32_t k = 0; k < (1u << bits); ++k) {
        p.R.push_back(uint16_t(k * 4111 + 99));
        p.G.push_back(uint16_t(65535 - k * 2000));
        p.B.push_back(uint16_t((k * 37 * 257) & 0xFFFF));
    }
    return p;
}

// The colour the contract gives pixel (x, y) of the layout, blue first.
std::array<uint8_t, 3> Expected(const TTiffLayout& l, const test::TSampleOf& s, const test::TTiffPalette& pal,
                                uint32_t x, uint32_t y) {
    // Colour is returned in B, G, R order to match the table's byte layout, which the pixel loop
    // indexes as 3 * x + k.
    switch (l.Photometric) {
    case PHOTOMETRIC_MINISBLACK: {
        const uint8_t v = Scaled(s(x, y, 0), l.Bits);
        return {v, v, v};
    }
    case PHOTOMETRIC_MINISWHITE: {
        // White-is-zero samples are inverted against the depth's maximum before scaling. With 4
        // bits and a stored 3, this gives 15 - 3 = 12, then 12 * 255 / 15 = 204.
        const uint8_t v = Scaled(((1u << l.Bits) - 1) - s(x, y, 0), l.Bits);
        return {v, v, v};
    }
    case PHOTOMETRIC_PALETTE: {
        // The stored sample is the palette index. Only the high byte of each 16-bit entry is
        // expected, with no rounding.
        const uint32_t k = s(x, y, 0);
        return {uint8_t(pal.B[k] >> 8), uint8_t(pal.G[k] >> 8), uint8_t(pal.R[k] >> 8)};
    }
    case PHOTOMETRIC_SEPARATED: {
        // Each ink is taken as an 8-bit value and combined with black as (255 - ink) * (255 - K) /
        // 255, rounded. Ink 0 with black 0 gives 255, and black 255 gives 0 whatever the ink. Only
        // 8-bit CMYK reaches here, since 16-bit CMYK is among the refused layouts.
        const auto ink = [&](int c) {
            return uint8_t(std::nearbyint((255.0 - s(x, y, c)) * (255.0 - s(x, y, 3)) / 255.0));
        };
        // Yellow (sample 2) drives blue and cyan (sample 0) drives red, so the BGR result lists
        // them in that order.
        return {ink(2), ink(1), ink(0)};
    }
    // RGB and the YCbCr JPEG rows land here: samples 0, 1 and 2 are read as R, G, B and reversed.
    // An extra alpha sample is never consulted.
    default: return {Scaled(s(x, y, 2), l.Bits), Scaled(s(x, y, 1), l.Bits), Scaled(s(x, y, 0), l.Bits)};
    }
}

// One row of the layout table: the pixel format that both the header read and the full decode must
// report, and the largest difference allowed per channel.
struct TLayoutCase {
    const char* Name;
    TTiffLayout Layout;
    uint8_t Format;
    int Tolerance = 0;  // for JPEG compression
};

// Fields not set here keep TTiffLayout's defaults, including the picture size that the pixel loop
// walks.
TTiffLayout L(uint16_t photometric, uint16_t bits, uint16_t samples) {
    TTiffLayout l;
    l.Photometric = photometric;
    l.Bits = bits;
    l.Samples = samples;
    return l;
}

// Takes the layout by value, so only this copy changes and the same modifier lambda can be reused
// across rows.
TTiffLayout With(TTiffLayout l, const std::function<void(TTiffLayout&)>& change) {
    change(l);
    return l;
}

const auto Lzw = [](TTiffLayout& l) { l.Compression = COMPRESSION_LZW; };
const auto Tiles = [](TTiffLayout& l) { l.Tiled = true; };
const auto Planes = [](TTiffLayout& l) { l.Separate = true; };

// Each row names a layout and the pixel format the reader must report. Depths without their own
// format map to a larger one: grey 2 reports pf4bit, 16-bit RGB reports pf32bit, and grey with
// alpha reports pf16bit. JPEG rows carry a tolerance, wider for YCbCr.
std::vector<TLayoutCase> LayoutCases() {
    const uint16_t kGrey = PHOTOMETRIC_MINISBLACK, kWhite = PHOTOMETRIC_MINISWHITE, kPal = PHOTOMETRIC_PALETTE,
                   kRgb = PHOTOMETRIC_RGB, kCmyk = PHOTOMETRIC_SEPARATED;
    return {
        {"grey 1", L(kGrey, 1, 1), pf1bit},
        {"grey 2", L(kGrey, 2, 1), pf4bit},
        {"grey 4", L(kGrey, 4, 1), pf4bit},
        {"grey 8", L(kGrey, 8, 1), pf8bit},
        {"grey 16", L(kGrey, 16, 1), pf16bit},
        {"white 1", L(kWhite, 1, 1), pf1bit},
        {"white 4", L(kWhite, 4, 1), pf4bit},
        {"white 8", L(kWhite, 8, 1), pf8bit},
        {"white 16", L(kWhite, 16, 1), pf16bit},
        {"palette 1", L(kPal, 1, 1), pf1bit},
        {"palette 4", L(kPal, 4, 1), pf4bit},
        {"palette 8", L(kPal, 8, 1), pf8bit},
        {"rgb 8", L(kRgb, 8, 3), pf24bit},
        {"rgb 16", L(kRgb, 16, 3), pf32bit},
        {"cmyk 8", L(kCmyk, 8, 4), pf32bit},
        {"grey 8 + alpha", With(L(kGrey, 8, 2), [](auto& l) { l.Extra = EXTRASAMPLE_UNASSALPHA; }), pf16bit},
        {"rgb 8 + associated alpha", With(L(kRgb, 8, 4), [](auto& l) { l.Extra = EXTRASAMPLE_ASSOCALPHA; }), pf32bit},
        {"rgb 16 + alpha", With(L(kRgb, 16, 4), [](auto& l) { l.Extra = EXTRASAMPLE_UNASSALPHA; }), pf32bit},
        {"rgb 8 big-endian", With(L(kRgb, 8, 3), [](auto& l) { l.BigEndian = true; }), pf24bit},
        {"grey 16 big-endian", With(L(kGrey, 16, 1), [](auto& l) { l.BigEndian = true; }), pf16bit},
        {"rgb 16 big-endian lzw", With(L(kRgb, 16, 3), [](auto& l) { l.BigEndian = true; l.Compression = COMPRESSION_LZW; }), pf32bit},
        {"rgb 8 packbits", With(L(kRgb, 8, 3), [](auto& l) { l.Compression = COMPRESSION_PACKBITS; }), pf24bit},
        {"grey 1 packbits", With(L(kGrey, 1, 1), [](auto& l) { l.Compression = COMPRESSION_PACKBITS; }), pf1bit},
        {"rgb 8 lzw", With(L(kRgb, 8, 3), Lzw), pf24bit},
        {"rgb 8 lzw predictor", With(L(kRgb, 8, 3), [](auto& l) { l.Compression = COMPRESSION_LZW; l.Predictor = 2; }), pf24bit},
        {"grey 16 deflate predictor", With(L(kGrey, 16, 1), [](auto& l) { l.Compression = COMPRESSION_ADOBE_DEFLATE; l.Predictor = 2; }), pf16bit},
        {"palette 4 deflate", With(L(kPal, 4, 1), [](auto& l) { l.Compression = COMPRESSION_DEFLATE; }), pf4bit},
        {"cmyk 8 lzw", With(L(kCmyk, 8, 4), Lzw), pf32bit},
        {"rgb 8 planes", With(L(kRgb, 8, 3), Planes), pf24bit},
        {"rgb 16 planes lzw", With(L(kRgb, 16, 3), [](auto& l) { l.Separate = true; l.Compression = COMPRESSION_LZW; }), pf32bit},
        {"rgba 8 planes", With(L(kRgb, 8, 4), [](auto& l) { l.Separate = true; l.Extra = EXTRASAMPLE_UNASSALPHA; }), pf32bit},
        {"cmyk 8 planes", With(L(kCmyk, 8, 4), Planes), pf32bit},
        {"rgb 8 tiles", With(L(kRgb, 8, 3), Tiles), pf24bit},
        {"grey 2 tiles", With(L(kGrey, 2, 1), Tiles), pf4bit},
        {"white 1 tiles lzw", With(L(kWhite, 1, 1), [](auto& l) { l.Tiled = true; l.Compression = COMPRESSION_LZW; }), pf1bit},
        {"rgb 16 tiles planes deflate", With(L(kRgb, 16, 3), [](auto& l) { l.Tiled = l.Separate = true; l.Compression = COMPRESSION_ADOBE_DEFLATE; }), pf32bit},
        {"palette 8 tiles big-endian", With(L(kPal, 8, 1), [](auto& l) { l.Tiled = l.BigEndian = true; }), pf8bit},
        {"wide tiles 40 x 35", With(L(kRgb, 8, 3), [](auto& l) { l.Tiled = true; l.Width = 40; l.Height = 35; }), pf24bit},
        {"grey 8 jpeg", With(L(kGrey, 8, 1), [](auto& l) { l.Compression = COMPRESSION_JPEG; }), pf8bit, 3},
        {"rgb 8 jpeg", With(L(kRgb, 8, 3), [](auto& l) { l.Compression = COMPRESSION_JPEG; }), pf24bit, 3},
        {"ycbcr jpeg", With(L(PHOTOMETRIC_YCBCR, 8, 3), [](auto& l) { l.Compression = COMPRESSION_JPEG; }), pf24bit, 8},
        {"ycbcr jpeg tiles", With(L(PHOTOMETRIC_YCBCR, 8, 3), [](auto& l) { l.Compression = COMPRESSION_JPEG; l.Tiled = true; }), pf24bit, 8},
    };
}

TEST(Tiff, EveryLayoutReadsByTheRules) {
    // All layouts run inside one test. SCOPED_TRACE attaches the row's name to every failure
    // below, and a failing ASSERT also skips the remaining rows.
    for (const TLayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.Name);
        const TTiffLayout& l = c.Layout;
        // JPEG rows are written from the smooth picture and compared within the row's tolerance;
        // every other row uses the full-range samples and must match exactly.
        const bool lossy = l.Compression == COMPRESSION_JPEG;
        const test::TSampleOf sample = [&](uint32_t x, uint32_t y, int s) {
            return lossy ? SmoothAt(x, y, s) : SampleAt(x, y, s, l.Bits);
        };
        // A palette is built for every row, but only palette layouts hand it to the writer, and
        // Expected reads it only for them.
        const test::TTiffPalette palette = PaletteOf(l.Bits);
        const QByteArray bytes =
            WriteTestTiff(l, sample, l.Photometric == PHOTOMETRIC_PALETTE ? &palette : nullptr);
        // The header alone must already give the size and pixel format, before any pixel data is
        // decoded.
        ASSERT_TRUE(LooksLikeTiff(bytes));
        const TPictureInfo header = ReadTiffInfo(bytes);
        EXPECT_EQ(header.Width, int(l.Width));
        EXPECT_EQ(header.Height, int(l.Height));
        EXPECT_EQ(header.PixelFormat, c.Format);
        TPictureInfo info;
        TImgTabBGR table;
        // A reader error becomes a test failure carrying the reader's message. FAIL returns from
        // the test, so later rows are not run.
        try {
            table = DecodeTiffToTable(bytes, &info);
        } catch (const TFileError& e) {
            FAIL() << e.Message().toStdString();
        }
        EXPECT_EQ(info.PixelFormat, c.Format);
        ASSERT_EQ(TableHeight(table), int(l.Height));
        // Every mismatched channel is counted, but the short-circuit reports only the first three,
        // so a wholly wrong layout does not flood the log.
        int wrong = 0;
        for (uint32_t y = 0; y < l.Height; ++y) {
            // Each decoded row holds three bytes per pixel in BGR, whatever the stored layout was.
            ASSERT_EQ(table[y].size(), size_t(l.Width) * 3);
            for (uint32_t x = 0; x < l.Width; ++x) {
                const auto want = Expected(l, sample, palette, x, y);
                for (int k = 0; k < 3; ++k) {
                    if (std::abs(int(table[y][3 * x + k]) - int(want[size_t(k)])) > c.Tolerance && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": "
                                      << int(table[y][3 * x + k]) << " instead of " << int(want[size_t(k)]);
                }
            }
        }
        // Catches the mismatches beyond the three that were reported individually.
        EXPECT_EQ(wrong, 0);
    }
}

// 16-bit samples at the edges of the rounding: round(v / 257), never v >> 8.
TEST(Tiff, SixteenBitsRoundToNearest) {
    // Each pair straddles a half-step of v / 257. 128/257 = 0.498 gives 0 while 129 gives 1; 385
    // and 386 split between 1 and 2; 65406 and 65407 split between 254 and 255. Plain v >> 8 would
    // give 0 for 129 and 1 for 386.
    const uint32_t values[] = {0, 128, 129, 385, 386, 32896, 65406, 65407, 65535};
    const uint8_t want[] = {0, 0, 1, 1, 2, 128, 254, 255, 255};
    TTiffLayout l = L(PHOTOMETRIC_MINISBLACK, 16, 1);
    l.Width = 9;
    l.Height = 1;
    // A 9 x 1 picture: column x stores values[x].
    const TImgTabBGR t = DecodeTiffToTable(WriteTestTiff(l, [&](uint32_t x, uint32_t, int) { return values[x]; }));
    // Grey pixels have three equal channels, so checking the blue byte at 3 * x is enough.
    for (int x = 0; x < 9; ++x) EXPECT_EQ(t[0][size_t(3 * x)], want[x]) << "v = " << values[x];
}

// Only TFileError is caught, so other exception types propagate. The marker string stands for a
// file the reader accepted.
QString RefusalOf(const QByteArray& bytes) {
    try {
        DecodeTiffToTable(bytes);
    } catch (const TFileError& e) {
        return e.Message();
    }
    return QStringLiteral("<accepted>");
}

// Layouts outside the rules: the message names the depth and the kind of samples.
TEST(Tiff, OtherLayoutsAreRefusedByName) {
    // Pixel content is irrelevant for refused layouts, so every sample is zero.
    const auto zero = [](uint32_t, uint32_t, int) { return 0u; };
    const struct {
        const char* Name;
        TTiffLayout Layout;
        const char* Says;
    } cases[] = {
        {"float 32", With(L(PHOTOMETRIC_MINISBLACK, 32, 1), [](auto& l) { l.SampleFormat = SAMPLEFORMAT_IEEEFP; }),
         "32-битные отсчёты (с плавающей точкой), оттенки серого"},
        {"rgb float 32", With(L(PHOTOMETRIC_RGB, 32, 3), [](auto& l) { l.SampleFormat = SAMPLEFORMAT_IEEEFP; }),
         "32-битные отсчёты (с плавающей точкой), RGB, 3"},
        {"grey 32", L(PHOTOMETRIC_MINISBLACK, 32, 1), "32-битные отсчёты (целые без знака)"},
        {"signed 8", With(L(PHOTOMETRIC_MINISBLACK, 8, 1), [](auto& l) { l.SampleFormat = SAMPLEFORMAT_INT; }),
         "8-битные отсчёты (целые со знаком)"},
        {"rgb 4", L(PHOTOMETRIC_RGB, 4, 3), "4-битные отсчёты (целые без знака), RGB"},
        {"cmyk 16", L(PHOTOMETRIC_SEPARATED, 16, 4), "16-битные отсчёты (целые без знака), CMYK"},
        {"ycbcr uncompressed", L(PHOTOMETRIC_YCBCR, 8, 3), "YCbCr"},
        {"lab", L(PHOTOMETRIC_CIELAB, 8, 3), "CIE L*a*b*"},
        {"rgb of 2 samples", L(PHOTOMETRIC_RGB, 8, 2), "RGB, 2"},
    };
    // Every refusal must start with the shared prefix and also contain the row's phrase, which
    // names the depth, the kind of samples or the colour model.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = WriteTestTiff(c.Layout, zero);
        const QString why = RefusalOf(bytes);
        EXPECT_TRUE(why.startsWith(QString::fromUtf8("Изображение TIFF такого вида не читается"))) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.Says))) << why.toStdString();
    }
    // Another ink set than CMYK.
    const QByteArray inks = WriteTestTiff(L(PHOTOMETRIC_SEPARATED, 8, 4), zero, nullptr,
                                          [](TIFF* t) { TIFFSetField(t, TIFFTAG_INKSET, INKSET_MULTIINK); });
    EXPECT_TRUE(RefusalOf(inks).contains(QStringLiteral("CMYK"))) << RefusalOf(inks).toStdString();
}

TEST(Tiff, DamagedFilesAreRefusedWithAMessage) {
    TTiffLayout l = L(PHOTOMETRIC_RGB, 8, 3);
    const auto sample = [](uint32_t x, uint32_t y, int c) { return SampleAt(x, y, c, 8); };
    const QByteArray good = WriteTestTiff(l, sample);
    // Both undamaged files must read first, so each refusal below comes from the damage alone.
    ASSERT_EQ(RefusalOf(good), QStringLiteral("<accepted>"));
    l.Compression = COMPRESSION_LZW;
    const QByteArray lzw = WriteTestTiff(l, sample);
    ASSERT_EQ(RefusalOf(lzw), QStringLiteral("<accepted>"));
    // Copies the uncompressed file and rewrites one tag's value. The check fails the test when the
    // tag is not found.
    const auto patched = [&](uint16_t tag, uint32_t value) {
        QByteArray b = good;
        EXPECT_TRUE(test::PatchTiffTag(b, tag, value));
        return b;
    };
    QByteArray lzwGarbled = lzw;
    // Overwrites bytes 8 through 199, just past the 8-byte TIFF header, with 0xFF.
    for (int i = 8; i < 200; ++i) lzwGarbled[i] = char(0xFF);  // the first strip's codes
    // Only the start of each message is compared, so the reader may append details after it.
    const QString damaged = QString::fromUtf8("Файл TIFF повреждён или не является изображением TIFF.");
    const QString tooBig = QString::fromUtf8("Изображение слишком велико: 65536 x 65536 пикселей.");
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Starts;
    } cases[] = {
        {"empty", QByteArray(), damaged},
        {"header only", good.left(8), damaged},
        {"cut in the pixels", good.left(200), damaged},
        {"lzw cut short", lzw.left(lzw.size() / 2), damaged},
        {"lzw codes garbled", lzwGarbled, damaged},
        {"strip offset past the end", patched(TIFFTAG_STRIPOFFSETS, 0x7FFFFFF0), damaged},
        {"zero width", patched(TIFFTAG_IMAGEWIDTH, 0), damaged},
        {"zero height", patched(TIFFTAG_IMAGELENGTH, 0), damaged},
        {"65536 x 65536", [&] {
             // Both dimensions become 65536; the second patch's result is not checked. The
             // expected message quotes this size.
             QByteArray b = patched(TIFFTAG_IMAGEWIDTH, 65536);
             test::PatchTiffTag(b, TIFFTAG_IMAGELENGTH, 65536);
             return b;
         }(), tooBig},
        {"unknown compression", patched(TIFFTAG_COMPRESSION, 12345),
         QString::fromUtf8("Изображение TIFF сжато способом, который программа не читает (сжатие 12345).")},
        {"fax compression", patched(TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4),
         QString::fromUtf8("Изображение TIFF сжато способом, который программа не читает (сжатие 4).")},
    };
    // The same check applies to every row: the refusal must begin with the row's expected text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString why = RefusalOf(c.Bytes);
        EXPECT_TRUE(why.startsWith(c.Starts)) << why.toStdString();
    }
}

TEST(Tiff, WrittenFileIsRgbDeflateAndReadsBackExactly) {
    // Five rows of 7 BGR pixels. The value y * 51 + i * 13 wraps modulo 256: row 4, byte 20 gives
    // 204 + 260 = 464, stored as 208.
    TImgTabBGR table(5, std::vector<uint8_t>(7 * 3));
    for (size_t y = 0; y < table.size(); ++y)
        for (size_t i = 0; i < table[y].size(); ++i) table[y][i] = uint8_t(y * 51 + i * 13);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteTiffOfTable(table, out));
    const QByteArray bytes = out.data();
    // The round trip must be lossless: the decoded table equals the source byte for byte.
    EXPECT_EQ(DecodeTiffToTable(bytes), table);
    const TPictureInfo info = ReadTiffInfo(bytes);
    EXPECT_EQ(info.PixelFormat, pf24bit);
    // What the file says of itself, through libtiff.
    QTemporaryDir dir;
    // TIFFOpen takes a path, so the bytes go to a file in the temporary directory, which is
    // removed when dir leaves scope.
    QFile f(dir.filePath(QStringLiteral("w.tif")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TIFF* t = TIFFOpen(f.fileName().toLocal8Bit().constData(), "r");
    ASSERT_NE(t, nullptr);
    // Starting at zero means a tag that TIFFGetField does not fill fails the comparisons below.
    uint16_t compression = 0, bits = 0, samples = 0, photometric = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFClose(t);
    EXPECT_EQ(compression, COMPRESSION_ADOBE_DEFLATE);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
}

}  // namespace
