// PNG reading and writing: every colour type and depth against hand-made files, the
// dropped alpha, lossless round trips, and damaged or absurd files refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <array>
#include <cmath>

#include "ImageBitmaps.h"
#include "ImageFormats.h"
#include "PngTestWriter.h"

using namespace lumivex;
using lumivex::test::SampleRow;
using lumivex::test::TTestPng;
using lumivex::test::WriteTestPng;

namespace {

// Colours are written here in R, G, B order, while decoded pixels and table bytes come in B, G, R
// order, so the test reverses them before it compares.
struct TRgb {
    int R, G, B;
};


struct TPngCase {
    const char* Name;
    TTestPng Png;
    // The source pixel format that DecodePng is expected to report in TPngInfo for this case.
    uint8_t Format;
    std::vector<std::vector<TRgb>> Want;  // rows of pixels
};

std::vector<TPngCase> Cases() {
    std::vector<TPngCase> cases;
    {
        // A 3 x 2 picture at 8 bits with colour type 2. Each row holds three pixels of three
        // samples each.
        TTestPng p{3, 2, 8, 2, {SampleRow({255, 0, 0, 0, 255, 0, 0, 0, 255}), SampleRow({1, 2, 3, 250, 251, 252, 128, 64, 32})}};
        cases.push_back({"rgb 8", p, pf24bit, {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {{1, 2, 3}, {250, 251, 252}, {128, 64, 32}}}});
    }
    {
        // 16-bit samples that are whole multiples of 257 reduce to exact 8-bit values.
        TTestPng p{2, 1, 16, 2, {SampleRow({0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0xFF, 0xFF, 0, 0, 0x80, 0x80})}};
        // Each pair of equal bytes is a multiple of 257, for example 0x1111 / 257 = 0x11, so no
        // rounding is involved.
        cases.push_back({"rgb 16", p, pf32bit, {{{0x11, 0x22, 0x33}, {255, 0, 0x80}}}});
    }
    {
        // Alpha 0 and 128: the stored colour stays, nothing is blended.
        TTestPng p{2, 1, 8, 6, {SampleRow({10, 20, 30, 0, 200, 100, 50, 128})}};
        cases.push_back({"rgba 8", p, pf32bit, {{{10, 20, 30}, {200, 100, 50}}}});
    }
    {
        TTestPng p{1, 1, 16, 6, {SampleRow({0x40, 0x40, 0x50, 0x50, 0x60, 0x60, 0, 0})}};
        cases.push_back({"rgba 16", p, pf32bit, {{{0x40, 0x50, 0x60}}}});
    }
    {
        // Eight 1-bit pixels from 0b10110000: 1, 0, 1, 1, 0, 0, 0, 0, which reads as white, black,
        // white, white and then four blacks.
        TTestPng p{8, 1, 1, 0, {SampleRow({0b10110000})}};
        cases.push_back({"grey 1", p, pf1bit, {{{255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {255, 255, 255},
                                                {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}});
    }
    {
        TTestPng p{2, 1, 4, 0, {SampleRow({0x3C})}};  // 3 and 12 of 15
        // 4-bit levels are scaled by 255 / 15 = 17: 3 becomes 51 and 12 becomes 204.
        cases.push_back({"grey 4", p, pf4bit, {{{51, 51, 51}, {204, 204, 204}}}});
    }
    {
        TTestPng p{2, 1, 8, 0, {SampleRow({7, 240})}};
        cases.push_back({"grey 8", p, pf8bit, {{{7, 7, 7}, {240, 240, 240}}}});
    }
    {
        TTestPng p{2, 1, 16, 0, {SampleRow({0x12, 0x12, 0xFE, 0xFE})}};
        // 0x1212 / 257 = 0x12 and 0xFEFE / 257 = 0xFE.
        cases.push_back({"grey 16", p, pf16bit, {{{0x12, 0x12, 0x12}, {0xFE, 0xFE, 0xFE}}}});
    }
    {
        TTestPng p{2, 1, 8, 4, {SampleRow({90, 0, 91, 255})}};
        // The samples come in grey and alpha pairs, 90 with 0 and 91 with 255. Only the grey
        // sample is kept.
        cases.push_back({"grey alpha 8", p, pf16bit, {{{90, 90, 90}, {91, 91, 91}}}});
    }
    {
        // Four 2-bit indices from 0b00011011: 0, 1, 2, 3, one for each of the four palette entries
        // below.
        TTestPng p{4, 1, 2, 3, {SampleRow({0b00011011})}};
        p.Palette = SampleRow({255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7});
        cases.push_back({"palette 2", p, pf4bit, {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}}}});
    }
    {
        TTestPng p{3, 1, 8, 3, {SampleRow({2, 0, 1})}};
        p.Palette = SampleRow({10, 11, 12, 20, 21, 22, 30, 31, 32});
        p.Transparency = SampleRow({0, 128});  // the first two entries see-through
        // The indices 2, 0, 1 pick the third, first and second entries of the palette, and their
        // alpha values do not change them.
        cases.push_back({"palette 8 with alpha", p, pf8bit, {{{30, 31, 32}, {10, 11, 12}, {20, 21, 22}}}});
    }
    // A transparent colour (tRNS) of grey and RGB files: its pixels keep the stored
    // colour, as under an alpha channel.
    {
        // 0xF3 holds the levels 15 and 3. The transparent level, 15, is the two-byte value {0,
        // 15}, and it still shows as 255.
        TTestPng p{2, 1, 4, 0, {SampleRow({0xF3})}};  // 15 (see-through) and 3 of 15
        p.Transparency = SampleRow({0, 15});
        cases.push_back({"grey 4 with a transparent level", p, pf4bit, {{{255, 255, 255}, {51, 51, 51}}}});
    }
    {
        TTestPng p{8, 1, 1, 0, {SampleRow({0b10100000})}};
        // The transparent level is 1, white. The pixels of 0b10100000, which are 1, 0, 1 and then
        // five zeros, keep their stored values.
        p.Transparency = SampleRow({0, 1});
        cases.push_back({"grey 1 with a transparent level", p, pf1bit,
                         {{{255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}});
    }
    {
        TTestPng p{2, 1, 8, 0, {SampleRow({255, 7})}};
        p.Transparency = SampleRow({0, 255});
        cases.push_back({"grey 8 with a transparent level", p, pf8bit, {{{255, 255, 255}, {7, 7, 7}}}});
    }
    {
        TTestPng p{2, 1, 16, 0, {SampleRow({0xFF, 0xFF, 0x12, 0x12})}};
        p.Transparency = SampleRow({0xFF, 0xFF});
        cases.push_back({"grey 16 with a transparent level", p, pf16bit, {{{255, 255, 255}, {0x12, 0x12, 0x12}}}});
    }
    {
        TTestPng p{2, 1, 8, 2, {SampleRow({255, 255, 255, 1, 2, 3})}};
        // Each channel of the transparent colour takes two bytes, so this is white, 255, 255, 255.
        p.Transparency = SampleRow({0, 255, 0, 255, 0, 255});
        cases.push_back({"rgb 8 with a transparent colour", p, pf24bit, {{{255, 255, 255}, {1, 2, 3}}}});
    }
    {
        TTestPng p{3, 1, 16, 2,
                   {SampleRow({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0xFF, 0xFF, 0, 0, 0x80, 0x80})}};
        p.Transparency = SampleRow({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        cases.push_back({"rgb 16 with a transparent colour", p, pf32bit,
                         {{{255, 255, 255}, {0x11, 0x22, 0x33}, {255, 0, 0x80}}}});
    }
    {
        // The transparent colour is a 16-bit value: a pixel that differs only in its
        // low byte is not it, and both keep their colour.
        TTestPng p{2, 1, 16, 2, {SampleRow({0x40, 0x40, 0x50, 0x50, 0x60, 0x60, 0x40, 0x41, 0x50, 0x50, 0x60, 0x60})}};
        // The second pixel's red is 0x4041, and 0x4041 / 257 is about 64.004, so it rounds to 0x40
        // just like 0x4040 does.
        p.Transparency = SampleRow({0x40, 0x40, 0x50, 0x50, 0x60, 0x60});
        cases.push_back({"rgb 16, a colour one step from the transparent one", p, pf32bit,
                         {{{0x40, 0x50, 0x60}, {0x40, 0x50, 0x60}}}});
    }
    return cases;
}

TEST(Png, EveryColourTypeAndDepthLoadsAsColour) {
    for (const TPngCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = WriteTestPng(c.Png);
        ASSERT_TRUE(LooksLikePng(bytes));
        TPngInfo info;
        const QImage img = DecodePng(bytes, &info);
        // Whatever its depth or colour type, the file decodes into 8-bit BGR.
        ASSERT_EQ(img.format(), QImage::Format_BGR888);
        EXPECT_EQ(info.PixelFormat, c.Format) << PixelFormatName(info.PixelFormat).toStdString();
        ASSERT_EQ(img.height(), int(c.Want.size()));
        ASSERT_EQ(img.width(), int(c.Want[0].size()));
        // The table reader runs on the same bytes and must agree with the image, pixel for pixel.
        const TImgTabBGR table = DecodePngToTable(bytes);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const TRgb want = c.Want[size_t(y)][size_t(x)];
                // The offset is 3 * x because each row has three bytes per pixel.
                const uchar* px = img.constScanLine(y) + 3 * x;
                EXPECT_EQ((std::array<int, 3>{px[2], px[1], px[0]}), (std::array<int, 3>{want.R, want.G, want.B}))
                    << "pixel " << x << "," << y;
                const uint8_t* t = table[size_t(y)].data() + 3 * x;
                EXPECT_EQ((std::array<int, 3>{t[2], t[1], t[0]}), (std::array<int, 3>{want.R, want.G, want.B}))
                    << "table pixel " << x << "," << y;
            }
    }
}

QImage RandomPicture(int w, int h, quint32 seed) {
    // The seed is fixed, so each size always gets the same picture.
    QRandomGenerator gen(seed);
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 3; ++i) img.scanLine(y)[i] = uchar(gen.bounded(256));
    return img;
}

TEST(Png, WritesEightBitRgbLosslessly) {
    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(101, 37)}) {
        SCOPED_TRACE(size.width());
        // The width serves as the seed, so each of the three sizes has a different picture.
        const QImage img = RandomPicture(size.width(), size.height(), quint32(size.width()));
        const QByteArray bytes = EncodePng(img);
        const TPngInfo info = ReadPngInfo(bytes);
        // The header chunk's data begins at byte 16, after the 8-byte signature and the chunk's
        // length and type. Width and height take bytes 16 to 23, so the depth is at 24 and the
        // colour type at 25.
        EXPECT_EQ(int(uchar(bytes[24])), 8);  // bit depth
        EXPECT_EQ(int(uchar(bytes[25])), 2);  // colour type: RGB without alpha
        EXPECT_EQ(info.PixelFormat, pf24bit);
        // The test compares whole QImages, so a single changed byte fails the round trip.
        EXPECT_EQ(DecodePng(bytes), img);

        TImgTabBGR table(size_t(img.height()));
        // Only width * 3 bytes of each scanline are copied, leaving out any padding at the end of
        // the line.
        for (int y = 0; y < img.height(); ++y) table[size_t(y)].assign(img.constScanLine(y), img.constScanLine(y) + img.width() * 3);
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        // Writing the table directly must give the same bytes back when decoded, just as the image
        // path did.
        ASSERT_TRUE(WritePngOfTable(table, out));
        EXPECT_EQ(DecodePngToTable(written), table);
    }
}

// A header with the size and kind changed, its check sum made right again.
QByteArray WithHeader(uint32_t width, uint32_t height, int depth, int colourType) {
    // The picture is 1 x 1 at 8-bit RGB. Only the header changes, so the pixel data no longer has
    // to match the size it declares.
    TTestPng p{1, 1, 8, 2, {SampleRow({1, 2, 3})}};
    QByteArray bytes = WriteTestPng(p);
    char b[4];
    qToBigEndian(width, b);
    bytes.replace(16, 4, QByteArray(b, 4));
    qToBigEndian(height, b);
    bytes.replace(20, 4, QByteArray(b, 4));
    bytes[24] = char(depth);
    bytes[25] = char(colourType);
    // The check sum covers the chunk type and its 13 data bytes, 17 bytes starting at byte 12, and
    // it is stored at byte 29. With a correct check sum, any refusal must come from the header
    // values themselves.
    qToBigEndian(lumivex::test::PngCrc(bytes.mid(12, 17)), b);
    bytes.replace(29, 4, QByteArray(b, 4));
    return bytes;
}

TEST(Png, DamagedOrAbsurdFilesAreRefusedWithAMessage) {
    // A 16 x 16 RGB picture whose rows hold 48 bytes each, 16 pixels of 3 samples.
    const QByteArray good = WriteTestPng(TTestPng{16, 16, 8, 2, std::vector<QByteArray>(16, QByteArray(48, 'x'))});
    ASSERT_FALSE(DecodePng(good).isNull());
    QByteArray badCrc = good;
    // The signature and the header chunk take bytes 0 to 32, so byte 40 lies past them.
    badCrc[40] = char(badCrc[40] ^ 0x55);  // inside the compressed pixels
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"signature only", good.left(8)},
        {"cut in the header", good.left(20)},
        {"cut in the pixels", good.left(good.size() / 2)},
        {"pixels damaged", badCrc},
        {"too wide", WithHeader(70000, 1, 8, 2)},
        {"too many pixels", WithHeader(40000, 40000, 8, 2)},
        {"zero width", WithHeader(0, 5, 8, 2)},
        {"16-bit palette", WithHeader(1, 1, 16, 3)},
        {"unknown colour type", WithHeader(1, 1, 8, 5)},
        {"declares more rows than it holds", WithHeader(1, 500, 8, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A file that decodes is a failure. An exception of any type other than TFileError leaves
        // the test and fails it as well.
        try {
            DecodePng(c.Bytes);
            ADD_FAILURE() << "accepted";
        } catch (const TFileError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

}  // namespace

namespace {

// Every 16-bit value, grey and in each colour channel: round(v / 257), never v >> 8
// (which differs for more than half of them).
TEST(Png, EverySixteenBitValueRoundsToNearest) {
    // Row y, column x holds v = y * 256 + x, so the 256 x 256 picture carries each of the 65536
    // values exactly once.
    std::vector<QByteArray> grey, rgb;
    for (int y = 0; y < 256; ++y) {
        QByteArray g, c;
        for (int x = 0; x < 256; ++x) {
            const int v = y * 256 + x;
            const int w = 65535 - v;
            g.append(char(v >> 8)).append(char(v & 255));
            // In the RGB picture the red and blue samples are v and the green is 65535 - v, so
            // each channel sees every value.
            c.append(char(v >> 8)).append(char(v & 255)).append(char(w >> 8)).append(char(w & 255));
            c.append(char(v >> 8)).append(char(v & 255));
        }
        grey.push_back(g);
        rgb.push_back(c);
    }
    const TImgTabBGR g = DecodePngToTable(WriteTestPng(TTestPng{256, 256, 16, 0, grey}));
    const TImgTabBGR c = DecodePngToTable(WriteTestPng(TTestPng{256, 256, 16, 2, rgb}));
    int wrong = 0;
    for (int v = 0; v < 65536; ++v) {
        const size_t y = size_t(v / 256), x = size_t(v % 256) * 3;
        // Since 257 is odd, v / 257 never ends in exactly .5, so the rounding mode makes no
        // difference. For example v = 200 gives 0.78, which rounds to 1, while v >> 8 gives 0.
        const int want = int(std::nearbyint(v / 257.0)), wantG = int(std::nearbyint((65535 - v) / 257.0));
        // A grey pixel fills all three table bytes with the same value.
        if (g[y][x] != want || g[y][x + 1] != want || g[y][x + 2] != want) ++wrong;
        // The table is in BGR order: x + 2 is red, x + 1 is green and x is blue.
        if (c[y][x + 2] != want || c[y][x + 1] != wantG || c[y][x] != want) ++wrong;
    }
    // Counting mismatches gives one failure in place of up to 131072.
    EXPECT_EQ(wrong, 0);
}

}  // namespace
