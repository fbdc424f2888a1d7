// PBM, PGM and PPM: every kind written as bytes, with the scaling of any MAXVAL
// (halves up), the refusals of damaged files, and the two writers.
#include <gtest/gtest.h>

#include <QBuffer>

#include "PictureFormats.h"

using namespace lumivex;

namespace {

// Rows of B, G, R bytes.
using TRows = std::vector<std::vector<uint8_t>>;

std::vector<uint8_t> Grey(std::initializer_list<int> values) {
    std::vector<uint8_t> row;
    for (const int v : values) row.insert(row.end(), {uint8_t(v), uint8_t(v), uint8_t(v)});
    return row;
}

QByteArray Bytes(const char* header, std::initializer_list<int> raster) {
    QByteArray b(header);
    for (const int v : raster) b.append(char(v));
    return b;
}

struct TPnmCase {
    const char* Name;
    QByteArray File;
    uint8_t Format;
    TRows Want;
};

std::vector<TPnmCase> Cases() {
    return {
        // 1 is black; bits may touch, comments and blanks anywhere in the header.
        {"P1", "P1\n# a comment\n3 2\n010\n1 0 1\n", pf1bit, {Grey({255, 0, 255}), Grey({0, 255, 0})}},
        // Rows padded to whole bytes: 10 pixels take two bytes.
        {"P4", Bytes("P4 10 2\n", {0b10000000, 0b01000000, 0xFF, 0b11000000}), pf1bit,
         {Grey({0, 255, 255, 255, 255, 255, 255, 255, 255, 0}), Grey({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}},
        {"P2 MAXVAL 15", "P2 4 1 15\n0 7 8 15\n", pf8bit, {Grey({0, 119, 136, 255})}},
        // 1 of 2 is 127.5: halves go up.
        {"P2 MAXVAL 2", "P2\t3\t1\t2\r\n0\r\n1\r\n2", pf8bit, {Grey({0, 128, 255})}},
        {"P5 MAXVAL 255", Bytes("P5 3 1 255\n", {0, 200, 255}), pf8bit, {Grey({0, 200, 255})}},
        // Two bytes a sample beyond 255, the high byte first: 500 of 1000 is a half.
        {"P5 MAXVAL 1000", Bytes("P5 3 1 1000\n", {0x01, 0xF4, 0, 2, 0x03, 0xE8}), pf16bit, {Grey({128, 1, 255})}},
        {"P5 MAXVAL 65535", Bytes("P5 4 1 65535\n", {0, 128, 0, 129, 0x80, 0x80, 0xFF, 0xFF}), pf16bit,
         {Grey({0, 1, 128, 255})}},
        // A byte that happens to be a blank right after the header is a pixel.
        {"P5 pixel 10", Bytes("P5 2 1 255\n", {10, 32}), pf8bit, {Grey({10, 32})}},
        {"P3", "P3 2 1 255\n255 0 10  20 30 40\n", pf24bit, {{10, 0, 255, 40, 30, 20}}},
        {"P3 MAXVAL 3", "P3 1 1 3 1 2 3", pf24bit, {{255, 170, 85}}},
        {"P6", Bytes("P6 2 1 255\n", {1, 2, 3, 4, 5, 6}), pf24bit, {{3, 2, 1, 6, 5, 4}}},
        {"P6 MAXVAL 65535", Bytes("P6 1 1 65535\n", {0xFF, 0xFF, 0x80, 0x80, 0, 0}), pf32bit, {{0, 128, 255}}},
        // The first image of a file of several.
        {"two images", Bytes("P5 1 1 255\n", {77, 'P', '5', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 9}), pf8bit,
         {Grey({77})}},
    };
}

TEST(Pnm, EveryKindReadsByTheRules) {
    for (const TPnmCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(LooksLikePnm(c.File));
        const TPictureInfo header = ReadPnmInfo(c.File);
        EXPECT_EQ(header.Width, int(c.Want[0].size() / 3));
        EXPECT_EQ(header.Height, int(c.Want.size()));
        EXPECT_EQ(header.PixelFormat, c.Format);
        TPictureInfo info;
        try {
            EXPECT_EQ(DecodePnmToTable(c.File, &info), c.Want);
        } catch (const TFileError& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        EXPECT_EQ(info.PixelFormat, c.Format);
    }
}

QString RefusalOf(const QByteArray& bytes) {
    try {
        DecodePnmToTable(bytes);
    } catch (const TFileError& e) {
        return e.Message();
    }
    return QStringLiteral("<accepted>");
}

TEST(Pnm, DamagedFilesAreRefusedWithAMessage) {
    const QString damaged =
        QString::fromUtf8("Файл PBM/PGM/PPM повреждён или не является изображением PBM, PGM или PPM.");
    const QString cut = QString::fromUtf8("Файл PBM/PGM/PPM обрывается раньше конца изображения.");
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Says;
    } cases[] = {
        {"empty", QByteArray(), damaged},
        {"P7", "P7 1 1 255\n", damaged},
        {"header cut", "P5 3", cut},
        {"no maxval", "P6 3 1", cut},
        {"P6 cut in the pixels", Bytes("P6 2 1 255\n", {1, 2, 3, 4, 5}), cut},
        {"P5 wide cut", Bytes("P5 2 1 256\n", {0, 1, 0}), cut},
        {"P4 cut", Bytes("P4 9 2\n", {0, 0, 0}), cut},
        {"P3 cut", "P3 2 1 255\n1 2 3 4 5", cut},
        {"P1 cut", "P1 3 2 0 1 1 0 1", cut},
        {"letter in the raster", "P2 2 1 255\n1 x", damaged},
        {"P1 digit 2", "P1 2 1 0 2", damaged},
        {"letter in the header", "P2 2 x 255\n1 1", damaged},
        {"maxval 0", "P2 1 1 0\n0", damaged},
        {"maxval 65536", "P2 1 1 65536\n0", damaged},
        {"no blank after the header", "P5 1 1 255x", damaged},
        {"zero width", "P5 0 1 255\n", damaged},
        {"zero height", "P6 1 0 255\n", damaged},
        {"65536 x 65536", "P6 65536 65536 255\n", QString::fromUtf8("Изображение слишком велико: 65536 x 65536 пикселей.")},
        {"a side of 20 digits", "P6 99999999999999999999 1 255\n", QString::fromUtf8("Изображение слишком велико")},
        {"P2 above maxval", "P2 2 1 3\n1 4\n", QString::fromUtf8("В файле PBM/PGM/PPM значение 4 больше наибольшего (MAXVAL) 3.")},
        {"P5 above maxval", Bytes("P5 2 1 100\n", {100, 101}), QString::fromUtf8("В файле PBM/PGM/PPM значение 101 больше наибольшего (MAXVAL) 100.")},
        {"P6 wide above maxval", Bytes("P6 1 1 1000\n", {0, 0, 0x03, 0xE9, 0, 0}), QString::fromUtf8("значение 1001 больше")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString why = RefusalOf(c.Bytes);
        EXPECT_TRUE(why.startsWith(c.Says) || why.contains(c.Says)) << why.toStdString();
    }
}

QByteArray Written(bool (*write)(const TImgTabBGR&, QIODevice&), const TImgTabBGR& table) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(write(table, out));
    return out.data();
}

TEST(Pnm, PpmIsBinaryRgbAndReadsBack) {
    const TImgTabBGR table{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 255, 0, 128}};
    const QByteArray ppm = Written(WritePpmOfTable, table);
    EXPECT_EQ(ppm, Bytes("P6\n3 2\n255\n", {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 128, 0, 255}));
    EXPECT_EQ(DecodePnmToTable(ppm), table);
}

// The grey of a PGM is the brightness Y = truncate(sqrt((B^2 + G^2 + R^2) / 3)); a
// grey picture keeps its grey.
TEST(Pnm, PgmHoldsTheBrightness) {
    const TImgTabBGR table{{0, 0, 255, 30, 60, 90, 7, 7, 7}, {255, 255, 255, 0, 0, 0, 200, 1, 1}};
    // 147.2, 64.8, 7; 255, 0, 115.5
    EXPECT_EQ(Written(WritePgmOfTable, table), Bytes("P5\n3 2\n255\n", {147, 64, 7, 255, 0, 115}));
}

}  // namespace
