// RLE-compressed BMP: files written by a common tool, and hand-made streams
// checked pixel by pixel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <string>
#include <vector>

#include "ImageBitmaps.h"
#include "ImageFormats.h"

using namespace lumivex;

namespace {

// Holds files named "*-rle.bmp", each beside a plain twin whose name drops the "-rle"; the first
// test expects exactly five such pairs.
const QString kFixtures = QStringLiteral(LUMIVEX_IO_TEST_DATA "/imagemagick-rle");

// A file that cannot be opened is a non-fatal failure naming its path; the test then goes on with
// whatever readAll returns.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Palette entry i of the hand-made files: every index a distinct colour.
QRgb PaletteColour(int i) { return qRgb(i * 15, 255 - i * 15, (i * 77) & 255); }

// A bottom-up BMP with a 16-colour palette and the given RLE stream.
QByteArray RleBmp(int bits, int width, int height, const std::vector<uchar>& stream) {
    // Sixteen 4-byte palette entries (blue, green, red, reserved), so the pixel stream starts at
    // 14 + 40 + 64 = 118.
    const int paletteBytes = 16 * 4;
    const int offBits = 14 + 40 + paletteBytes;
    // Zero-filled, so every header field not set below, and the fourth byte of each palette entry,
    // stays zero.
    QByteArray b(offBits + int(stream.size()), '\0');
    uchar* p = reinterpret_cast<uchar*>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(uint32_t(b.size()), p + 2);
    qToLittleEndian<uint32_t>(uint32_t(offBits), p + 10);
    // A 40-byte info header; the positive height written next makes the picture bottom-up, so the
    // stream's first row is the bottom one.
    qToLittleEndian<uint32_t>(40, p + 14);
    qToLittleEndian<int32_t>(width, p + 18);
    qToLittleEndian<int32_t>(height, p + 22);
    qToLittleEndian<uint16_t>(1, p + 26);
    qToLittleEndian<uint16_t>(uint16_t(bits), p + 28);
    // Compression 1 is 8-bit RLE and 2 is 4-bit RLE.
    qToLittleEndian<uint32_t>(bits == 8 ? 1 : 2, p + 30);
    qToLittleEndian<uint32_t>(uint32_t(stream.size()), p + 34);
    // Sixteen colours used, for 8 bits too, so index 16 and above lies past the palette, which the
    // refusal cases rely on.
    qToLittleEndian<uint32_t>(16, p + 46);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = PaletteColour(i);
        uchar* e = p + 54 + 4 * i;
        e[0] = uchar(qBlue(c));
        e[1] = uchar(qGreen(c));
        e[2] = uchar(qRed(c));
    }
    std::copy(stream.begin(), stream.end(), p + offBits);
    return b;
}

// Every pixel against the expected palette indices (hex digits, rows top to bottom).
void ExpectIndices(const QImage& img, const std::vector<std::string>& rows) {
    // The stream is bottom-up but rows here are listed top to bottom, each character a hex digit,
    // so "AB0" means indices 10, 11 and 0. A failed ASSERT returns from this helper only.
    ASSERT_EQ(img.height(), int(rows.size()));
    for (int y = 0; y < img.height(); ++y) {
        ASSERT_EQ(img.width(), int(rows[size_t(y)].size()));
        for (int x = 0; x < img.width(); ++x) {
            const int index = std::stoi(std::string(1, rows[size_t(y)][size_t(x)]), nullptr, 16);
            EXPECT_EQ(img.pixel(x, y), PaletteColour(index) | 0xFF000000u) << "pixel " << x << "," << y << " should be " << index;
        }
    }
}

}  // namespace

// ImageMagick pads rows with runs past the right edge; the picture equals the
// same picture written without compression, as another reader shows it.
TEST(BmpRle, ImageMagickFilesEqualTheirPlainTwins) {
    const QStringList files = QDir(kFixtures).entryList({"*-rle.bmp"}, QDir::Files);
    ASSERT_EQ(files.size(), 5);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString twin = kFixtures + "/" + QString(name).replace("-rle.bmp", ".bmp");
        TBmpInfo info;
        const QImage got = DecodeBmp(FileBytes(kFixtures + "/" + name), &info);
        EXPECT_EQ(info.PixelFormat, pf8bit);
        // Qt's own reader decodes the plain twin; converting to Format_BGR888 lets QImage equality
        // hold, since it compares format as well as pixels.
        const QImage want = QImage(twin).convertToFormat(QImage::Format_BGR888);
        ASSERT_FALSE(want.isNull());
        EXPECT_EQ(got, want);
        // Where the twin is of a format the program reads, its own reading agrees too.
        const QByteArray plain = FileBytes(twin);
        // Twins of a pixel format the program refuses are still covered by the comparison with
        // Qt's reading above.
        if (IsAcceptedPixelFormat(ReadBmpInfo(plain).PixelFormat)) {
            EXPECT_EQ(got, DecodeBmp(plain));
        }
    }
}

TEST(BmpRle, HandMadeStreams) {
    // The stream is byte pairs: a count and an index give a run; 0,0 ends the line, 0,1 ends the
    // picture, 0,2,dx,dy moves right dx and up dy, and 0,n starts n literal pixels padded to an
    // even byte count. Example "run clipped at the row end", 4x2: 6,5 fills the bottom row with
    // four 5s, 0,0 goes up a row, 2,9 gives "9900". Pixels never written show index 0.
    struct Case {
        const char* name;
        int bits, width, height;
        std::vector<uchar> stream;
        std::vector<std::string> rows;  // top to bottom
    } cases[] = {
        // 8 bits
        {"run inside the row, the rest skipped", 8, 5, 1, {3, 7, 0, 1}, {"77700"}},
        {"run clipped at the row end", 8, 4, 2, {6, 5, 0, 0, 2, 9, 0, 1}, {"9900", "5555"}},
        {"runs after the edge are dropped", 8, 3, 2, {3, 1, 4, 2, 1, 3, 0, 0, 1, 4, 0, 1}, {"400", "111"}},
        {"absolute block", 8, 4, 1, {0, 3, 1, 2, 3, 0, 0, 1}, {"1230"}},
        {"absolute block clipped, the stream stays in step", 8, 4, 2,
         {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 2, 9, 0, 1}, {"9900", "1234"}},
        {"odd absolute block clipped mid-row", 8, 4, 2, {2, 6, 0, 3, 7, 8, 9, 0, 0, 0, 1, 1, 0, 1}, {"1000", "6678"}},
        {"delta moves right and up", 8, 4, 3, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}, {"0000", "0003", "1000"}},
        {"delta up only", 8, 3, 3, {1, 4, 0, 2, 0, 2, 1, 5, 0, 1}, {"050", "000", "400"}},
        {"delta right only, then a run", 8, 5, 1, {0, 2, 3, 0, 2, 6, 0, 1}, {"00066"}},
        {"delta to the right edge, then end of line", 8, 3, 2, {0, 2, 3, 0, 0, 0, 1, 8, 0, 1}, {"800", "000"}},
        {"end of line leaves the rest of the row", 8, 4, 3, {1, 2, 0, 0, 0, 0, 2, 3, 0, 1}, {"3300", "0000", "2000"}},
        {"end of picture leaves the rows above", 8, 2, 3, {2, 6, 0, 1}, {"00", "00", "66"}},
        {"end of line past the last row, then end of picture", 8, 2, 1, {2, 6, 0, 0, 0, 1}, {"66"}},
        {"a clipped pixel past the palette is never read", 8, 3, 1, {3, 1, 4, 200, 0, 0, 0, 1}, {"111"}},
        // 4 bits: the two nibbles alternate.
        {"4-bit run", 4, 6, 1, {5, 0x12, 0, 1}, {"12121" "0"}},
        {"4-bit run clipped", 4, 5, 2, {7, 0x34, 0, 0, 3, 0x56, 0, 1}, {"56500", "34343"}},
        {"4-bit absolute block", 4, 6, 1, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}, {"123450"}},
        {"4-bit absolute block clipped", 4, 3, 2, {0, 7, 0x12, 0x34, 0x56, 0x70, 0, 0, 2, 0xAB, 0, 1}, {"AB0", "123"}},
        {"4-bit odd absolute block mid-row, clipped", 4, 4, 1, {1, 0xE0, 0, 5, 0x9A, 0xBC, 0xD0, 0, 0, 1}, {"E9AB"}},
        {"4-bit delta", 4, 4, 3, {0, 2, 1, 1, 2, 0xCD, 0, 1}, {"0000", "0CD0", "0000"}},
        {"4-bit end of line", 4, 3, 2, {1, 0xF0, 0, 0, 3, 0x12, 0, 1}, {"121", "F00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBmpInfo info;
        // Example "delta moves right and up", 4x3: 1,1 puts index 1 at the bottom left, 0,2,2,1
        // moves from x=1 to x=3 one row up, and 1,3 puts 3 there, giving "0000", "0003", "1000"
        // top to bottom.
        const QImage img = DecodeBmp(RleBmp(c.bits, c.width, c.height, c.stream), &info);
        // 4-bit runs alternate the high and low nibble: 5,0x12 writes 1, 2, 1, 2, 1, so "4-bit
        // run" at width 6 expects "121210".
        EXPECT_EQ(info.PixelFormat, c.bits == 8 ? pf8bit : pf4bit);
        ExpectIndices(img, c.rows);
    }
}

// Streams that leave the picture or end too soon are refused, never half-read.
TEST(BmpRle, BrokenStreamsAreRefused) {
    struct Case {
        const char* name;
        int bits;
        std::vector<uchar> stream;
    } cases[] = {
        {"a run above the last row", 8, {0, 0, 0, 0, 1, 1, 0, 1}},
        {"an absolute block above the last row", 8, {0, 0, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}},
        {"a delta past the right edge", 8, {0, 2, 4, 0, 0, 1}},
        {"a delta above the picture", 8, {0, 2, 0, 3, 0, 1}},
        {"no end of picture", 8, {2, 1, 0, 0}},
        {"cut inside a run", 8, {2}},
        {"cut inside a delta", 8, {0, 2, 1}},
        {"cut inside an absolute block", 8, {0, 5, 1, 2, 3}},
        {"cut in the padding of an absolute block", 8, {0, 3, 1, 2, 3}},
        {"a colour past the palette", 8, {1, 16, 0, 1}},
        {"a colour past the palette in an absolute block", 8, {0, 3, 1, 20, 1, 0, 0, 1}},
        {"4-bit cut inside an absolute block", 4, {0, 6, 0x12, 0x34}},
        {"4-bit delta past the right edge", 4, {0, 2, 4, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each stream sits in a 3x2 picture: two ends of line leave the last row, so a run or
        // block after them is refused, while HandMadeStreams accepts an end of line past the last
        // row when nothing more is drawn; likewise index 16 is refused only when it lands inside
        // the picture, not when clipped.
        EXPECT_THROW(DecodeBmp(RleBmp(c.bits, 3, 2, c.stream)), TFileError);
    }
}
