// Conversions between bitmaps and tables, copies and helpers.
#include <gtest/gtest.h>

#include <QImage>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "Recorders.h"

using namespace lumivex;
using lumivex::test::TRecordingProgress;
using lumivex::test::TRecordingReporter;

namespace {

// 24-bit BGR888 picture whose channels come from the coordinates. For example, pixel (1, 0) gets
// red 7, green 1 and blue 1.
QImage Bitmap24(int w, int h) {
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor((x * 7 + y) & 255, (x + 3 * y) & 255, (x ^ y) & 255));
    return img;
}

// h rows of w*3 bytes, each byte r*31 + i*7 + seed truncated to 8 bits. For example, row 1, byte 2
// holds 45.
TImgTabBGR Table(int w, int h, int seed = 0) {
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int r = 0; r < h; ++r)
        for (int i = 0; i < w * 3; ++i) t[size_t(r)][size_t(i)] = uint8_t(r * 31 + i * 7 + seed);
    return t;
}

}  // namespace

TEST(BitMapToImgTab, ThreeByTwoLayoutIsBlueGreenRedFromTheTop) {
    QImage img(3, 2, QImage::Format_BGR888);
    img.fill(Qt::black);
    img.setPixelColor(0, 0, QColor(1, 2, 3));    // top-left
    img.setPixelColor(2, 1, QColor(40, 50, 60)); // bottom-right
    TImgTabBGR tab;
    TRecordingProgress bar;
    TRecordingReporter rep;
    BitMapToImgTab(img, tab, &bar, &rep);
    ASSERT_EQ(tab.size(), 2u);
    ASSERT_EQ(tab[0].size(), 9u);
    ASSERT_EQ(tab[1].size(), 9u);
    // Each pixel's bytes are stored blue first: QColor(1, 2, 3) gives 3, 2, 1.
    EXPECT_EQ(tab[0][0], 3);  // blue of top-left
    EXPECT_EQ(tab[0][1], 2);
    EXPECT_EQ(tab[0][2], 1);
    // The bottom-right pixel is pixel 2 of row 1, so bytes 6 to 8 hold its blue, green and red.
    EXPECT_EQ(tab[1][8], 40);  // red of bottom-right
    EXPECT_EQ(tab[1][6], 60);
    EXPECT_EQ(bar.Max, 1);
    EXPECT_EQ(bar.Position, 0);
    EXPECT_TRUE(rep.Entries.empty());
}

TEST(BitMapToImgTab, NonTwentyFourBitBitmapIsIgnored) {
    TImgTabBGR tab = Table(2, 2);
    const TImgTabBGR before = tab;
    TRecordingReporter rep;
    // RGB32 and Indexed8 pictures, and a null picture, leave the table untouched and report
    // nothing.
    BitMapToImgTab(QImage(4, 4, QImage::Format_RGB32), tab, nullptr, &rep);
    ImageToImgTab(QImage(4, 4, QImage::Format_Indexed8), tab, nullptr, &rep);
    ImageToImgTab(QImage(), tab, nullptr, &rep);
    EXPECT_EQ(tab, before);
    EXPECT_TRUE(rep.Entries.empty());
}

TEST(BitMapToImgTab, WidthLimit) {
    TRecordingReporter rep;
    TImgTabBGR tab;
    // Exactly kMaxBitmapWidth pixels is accepted. One more empties the target and reports the
    // routine's message.
    BitMapToImgTab(QImage(kMaxBitmapWidth, 2, QImage::Format_BGR888), tab, nullptr, &rep);
    EXPECT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].size(), size_t(kMaxBitmapWidth) * 3);
    EXPECT_TRUE(rep.Entries.empty());

    tab = Table(3, 3);
    BitMapToImgTab(QImage(kMaxBitmapWidth + 1, 2, QImage::Format_BGR888), tab, nullptr, &rep);
    EXPECT_TRUE(tab.empty());
    EXPECT_EQ(rep.Texts(), QStringList{QString::fromUtf8("BitMapToImgTab : Не могу записать BitMap в BGR-массив.")});
}

TEST(ImgTabToBitMap, RoundTripAndShortRows) {
    const QImage img = Bitmap24(17, 9);  // odd width: scan lines are padded
    TImgTabBGR tab;
    BitMapToImgTab(img, tab, nullptr, nullptr);
    QImage back;
    ImgTabToImage(tab, back, nullptr, nullptr);
    ASSERT_EQ(back.format(), QImage::Format_BGR888);
    EXPECT_EQ(back, img);

    // First row of 8 bytes: 2 pixels wide, 6 bytes of each row copied.
    TImgTabBGR odd{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16, 17}};
    QImage bmp;
    TRecordingReporter rep;
    ImgTabToBitMap(bmp, odd, nullptr, &rep);
    ASSERT_EQ(bmp.size(), QSize(2, 2));
    // Byte 5 of each scan line is the sixth byte of its row: 6 in the first row, 14 in the second.
    EXPECT_EQ(bmp.constScanLine(0)[5], 6);
    EXPECT_EQ(bmp.constScanLine(1)[5], 14);
    EXPECT_TRUE(rep.Entries.empty());

    odd.push_back({1, 2, 3, 4, 5});  // a later row of 5 bytes
    // A later row shorter than the 6 bytes the first row set makes the whole conversion fail with
    // its message.
    ImgTabToBitMap(bmp, odd, nullptr, &rep);
    EXPECT_EQ(rep.Texts(), QStringList{QString::fromUtf8("ImgTabToBitMap : Не могу записать BGR-массив в BitMap.")});
}

TEST(ImgTabToImage, EmptyTableGivesEmptyPicture) {
    QImage pic = Bitmap24(4, 4);
    // An empty table gives a null picture, not the previous content.
    ImgTabToImage(TImgTabBGR{}, pic, nullptr, nullptr);
    EXPECT_TRUE(pic.isNull());
}

TEST(TabCopies, DeepCopyAndRecordForm) {
    const TImgTabBGR src = Table(5, 4);
    TImgTabBGR copy;
    TabBRGtoTabBGR(src, copy, nullptr);
    EXPECT_EQ(copy, src);

    TImgTabColor col;
    TabBRGtoTabColor(src, col, nullptr);
    ASSERT_EQ(col.size(), 4u);
    ASSERT_EQ(col[2].size(), 5u);
    // Record 3 of row 2 comes from bytes 9 to 11 (3 * 3 = 9), in blue, green, red order.
    EXPECT_EQ(col[2][3].B, src[2][9]);
    EXPECT_EQ(col[2][3].G, src[2][10]);
    EXPECT_EQ(col[2][3].R, src[2][11]);
    TImgTabBGR back;
    TabColorToTabBRG(col, back, nullptr);
    EXPECT_EQ(back, src);
}

TEST(TabCopies, IrregularRowsFailWithTheirMessages) {
    TRecordingReporter rep;
    TImgTabBGR withEmpty{{1, 2, 3}, {}};
    TImgTabBGR dst = Table(2, 2);
    TabBRGtoTabBGR(withEmpty, dst, &rep);
    EXPECT_TRUE(dst.empty());
    EXPECT_EQ(rep.Last(), QString::fromUtf8("TabBRGtoTabBGR : Не могу скопировать массив."));

    TImgTabColor col;
    TabBRGtoTabColor(TImgTabBGR{{1, 2, 3, 4, 5, 6, 7}}, col, &rep);  // 7 bytes: 2 records
    ASSERT_EQ(col.size(), 1u);
    EXPECT_EQ(col[0].size(), 2u);
    // Two bytes make no whole record, so the target is emptied and the message is reported.
    TabBRGtoTabColor(TImgTabBGR{{1, 2}}, col, &rep);
    EXPECT_TRUE(col.empty());
    EXPECT_EQ(rep.Last(), QString::fromUtf8("TabBRGtoTabColor : Не могу конвертировать массив."));

    TImgTabBGR out = Table(1, 1);
    TabColorToTabBRG(TImgTabColor{{TPixelBGR{1, 2, 3}}, {}}, out, &rep);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(rep.Last(), QString::fromUtf8("TabColorToTabBRG : Не могу конвертировать массив."));

    // One row more than kMaxTableRows is refused like an irregular table.
    TImgTabBGR tooTall(kMaxTableRows + 1, std::vector<uint8_t>(3));
    TabBRGtoTabBGR(tooTall, out, &rep);
    EXPECT_EQ(rep.Last(), QString::fromUtf8("TabBRGtoTabBGR : Не могу скопировать массив."));
}

TEST(SelectedToImgTab, ClipsAndRefusesThinRegions) {
    const TImgTabBGR src = Table(10, 10);
    struct Case {
        TRect rect;
        int rows, bytes, firstRow, firstByte;  // rows == -1: target unchanged
    } cases[] = {
        {{2, 1, 4, 3}, 3, 9, 1, 6},
        {{8, 8, 20, 20}, 2, 6, 8, 24},
        {{5, 0, 5, 9}, -1, 0, 0, 0},    // one column
        {{12, 0, 15, 5}, -1, 0, 0, 0},  // wholly outside
        {{4, 4, 2, 2}, -1, 0, 0, 0},    // reversed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom);
        TImgTabBGR dst{{42, 42, 42}};
        SelectedToImgTab(src, c.rect, dst, nullptr);
        if (c.rows < 0) {
            // A refused region leaves the target exactly as it was.
            EXPECT_EQ(dst, (TImgTabBGR{{42, 42, 42}}));
            continue;
        }
        ASSERT_EQ(dst.size(), size_t(c.rows));
        for (int k = 0; k < c.rows; ++k) {
            const auto& srow = src[size_t(c.firstRow + k)];
            EXPECT_EQ(dst[size_t(k)], std::vector<uint8_t>(srow.begin() + c.firstByte, srow.begin() + c.firstByte + c.bytes));
        }
    }
    TRecordingReporter rep;
    TImgTabBGR ragged = Table(10, 3);
    // Row 2 keeps only two pixels while the region reaches column 5. The target is emptied and the
    // message is reported.
    ragged[2].resize(6);
    TImgTabBGR dst{{1}};
    SelectedToImgTab(ragged, TRect{1, 0, 5, 2}, dst, &rep);
    EXPECT_TRUE(dst.empty());
    EXPECT_EQ(rep.Last(), QString::fromUtf8("SelectedToImgTab : Не могу фрагмент скопировать в массив."));
}

TEST(Helpers, PointsRectsAndColours) {
    TRect r;
    // The corners may come in any order; the result is always left-top, right-bottom.
    PointsToRect({10, 2}, {3, 7}, r);
    EXPECT_EQ(r, (TRect{3, 2, 10, 7}));
    TRect i{1, 1, 1, 1};
    // Rectangles meeting only at x = 5 do not intersect, and i is reset to an empty TRect.
    EXPECT_FALSE(IntersectRects(i, {0, 0, 5, 5}, {5, 0, 9, 5}));
    EXPECT_EQ(i, TRect{});
    EXPECT_TRUE(IntersectRects(i, {0, 0, 5, 5}, {2, -3, 9, 4}));
    EXPECT_EQ(i, (TRect{2, 0, 5, 4}));
    EXPECT_TRUE(EqualPoints({1, 2}, {1, 2}));
    EXPECT_FALSE(EqualPoints({1, 2}, {2, 1}));
    uint8_t b[3];
    // b[0] takes bits 16 to 23, b[1] bits 8 to 15 and b[2] the low byte; the top byte is ignored.
    ColorToBGR(0xFF1E140A, b);
    EXPECT_EQ(b[0], 30);
    EXPECT_EQ(b[1], 20);
    EXPECT_EQ(b[2], 10);
}

TEST(Helpers, NumberReaders) {
    TRecordingReporter rep;
    long double v = 5;
    // Empty text counts as zero and succeeds. Bad text fails, leaves the value as it was and
    // reports the text.
    EXPECT_TRUE(TextToReal("", v, &rep));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(rep.Entries.empty());
    v = 7;
    EXPECT_FALSE(TextToReal("abc", v, &rep));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(rep.Last(), QString::fromUtf8(" Введенный Вами текст : abc\r\n Не является действительным числом."));
    // Extended precision: 89.9 must compare equal to the long double literal.
    EXPECT_TRUE(ParseReal("89.9", '.', v));
    EXPECT_EQ(v, 89.9L);
    // The separator argument decides which decimal mark is accepted: with ',' a point fails.
    EXPECT_TRUE(ParseReal("-1,5", ',', v));
    EXPECT_EQ(v, -1.5L);
    EXPECT_FALSE(ParseReal("1.5", ',', v));
    EXPECT_FALSE(ParseReal("1.5x", '.', v));

    int32_t n = 9;
    // Blank text gives 0, and surrounding spaces and line ends are ignored. Any failure sets the
    // target to 0, and so does a value outside 32 bits.
    EXPECT_TRUE(TextToInt("  \t", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(TextToInt(" -42\r\n", n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(TextToInt("4x", n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(TextToInt("99999999999", n));

    uint8_t byte = 1;
    EXPECT_TRUE(TextToByte("255", byte));
    EXPECT_EQ(byte, 255);
    // Values outside 0 to 255 and non-numbers fail and set the byte to 0.
    for (const char* bad : {"256", "-1", "z"}) {
        byte = 1;
        EXPECT_FALSE(TextToByte(bad, byte)) << bad;
        EXPECT_EQ(byte, 0);
    }
}

TEST(Helpers, ShrinkAndFill) {
    QImage pic = Bitmap24(30, 20);
    ShrinkGraphic(&pic);
    // A 30x20 picture shrinks to 2x2.
    EXPECT_EQ(pic.size(), QSize(2, 2));
    FillImage(pic, QSize(2, 2), QColor(10, 20, 30));
    EXPECT_EQ(pic.pixelColor(1, 1), QColor(10, 20, 30));
    QImage empty;
    // Filling a null picture creates one of the requested size in BGR888.
    FillImage(empty, QSize(5, 4), Qt::red);
    EXPECT_EQ(empty.size(), QSize(5, 4));
    EXPECT_EQ(empty.format(), QImage::Format_BGR888);
    ShrinkGraphic(nullptr);  // absent graphic: nothing
}
