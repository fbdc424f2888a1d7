// The histogram charts and the brightness scales drawn into bitmaps.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "GistogramDrawing.h"

namespace lumivex {
namespace {

// A bar of height h covers rows 239 up to 240 − h + 1, so it fills h − 1 rows: 236 reaches row 5,
// 2 fills only row 239, 1 draws nothing and 240 stops at row 1.
TEST(DrawGistogram, BarsEndShortOfTheirEndPoint) {
    QImage chart(256, 240, QImage::Format_BGR888);
    const QColor face(240, 240, 240);
    TLevelBars bars{};
    bars[10] = 236;
    bars[11] = 1;
    bars[12] = 2;
    bars[255] = 240;
    DrawGistogram(chart, bars, face);
    const auto black = [&](int x, int y) { return chart.pixelColor(x, y) == QColor(0, 0, 0); };
    EXPECT_TRUE(black(10, 239));
    EXPECT_TRUE(black(10, 5));
    EXPECT_FALSE(black(10, 4));
    EXPECT_EQ(chart.pixelColor(10, 4), face);
    for (int y = 0; y < 240; ++y) EXPECT_FALSE(black(11, y));
    EXPECT_TRUE(black(12, 239));
    EXPECT_FALSE(black(12, 238));
    EXPECT_TRUE(black(255, 1));
    EXPECT_FALSE(black(255, 0));
    // Level 0 has no bar, so its bottom pixel keeps the face colour the chart was filled with.
    EXPECT_EQ(chart.pixelColor(0, 239), face);
}

// With 512 rows over 256 levels, each level takes two rows: rows 0 and 1 are 255, row 2 is 254,
// and the last row reaches 0.
TEST(BrightnessScales, VerticalIsBrightAtTheTop) {
    QImage img;
    DrawVertScale('L', img, QSize(16, 512));
    ASSERT_EQ(img.size(), QSize(16, 512));
    EXPECT_EQ(img.format(), QImage::Format_BGR888);
    EXPECT_EQ(img.pixelColor(3, 0), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(3, 1), QColor(255, 255, 255));  // 255 - trunc(0.5)
    EXPECT_EQ(img.pixelColor(3, 2), QColor(254, 254, 254));
    EXPECT_EQ(img.pixelColor(15, 511), QColor(0, 0, 0));
}

// A lowercase letter selects the same channel as its uppercase form, and an unknown letter such as
// 'X' draws black; at width 256 column 100 is level 100.
TEST(BrightnessScales, HorizontalChannelsByLetter) {
    struct Case {
        char Letter;
        QColor At100;
    };
    for (const Case& c : {Case{'R', QColor(100, 0, 0)}, Case{'g', QColor(0, 100, 0)}, Case{'B', QColor(0, 0, 100)},
                          Case{'l', QColor(100, 100, 100)}, Case{'X', QColor(0, 0, 0)}}) {
        QImage img;
        DrawHorzScale(c.Letter, img, QSize(256, 10));
        ASSERT_EQ(img.size(), QSize(256, 10));
        EXPECT_EQ(img.pixelColor(100, 9), c.At100) << c.Letter;
    }
    // At width 512 the ends are exact (column 0 gives 0, column 511 gives 255), and column 257
    // lands on 128.
    QImage wide;
    DrawHorzScale('L', wide, QSize(512, 16));
    EXPECT_EQ(wide.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(wide.pixelColor(511, 0), QColor(255, 255, 255));
    EXPECT_EQ(wide.pixelColor(257, 0), QColor(128, 128, 128));
}

}  // namespace
}  // namespace lumivex
