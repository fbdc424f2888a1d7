// The kernel's frequency response drawn: each frequency a magnified block of its
// colour on the scale, and the scale's legend.
#include <gtest/gtest.h>

#include <QImage>
#include <utility>

#include "DFilterPopular.h"
#include "KernelInsightPictures.h"

namespace lumivex {
namespace {

int Lightness(QRgb c) { return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c); }

TEST(KernelInsightPicture, LegendRunsFromLightAtTheTopToDark) {
    const QRgb dark = ResponseColour(0, 5), light = ResponseColour(5, 5);
    const QImage legend = ResponseLegend(10, 128);
    ASSERT_EQ(legend.size(), QSize(10, 128));
    EXPECT_EQ(legend.pixel(3, 0), light);
    EXPECT_EQ(legend.pixel(3, 127), dark);
    EXPECT_GT(Lightness(legend.pixel(0, 40)), Lightness(legend.pixel(9, 90)));
}

TEST(KernelInsightPicture, PictureMagnifiesEachFrequencyIntoABlock) {
    TKernelInsight in;
    KernelInsight(PopFilterH3, 1, in);
    const QImage picture = ResponsePicture(in, 2);
    ASSERT_EQ(picture.size(), QSize(128, 128));
    for (auto [p, q] : {std::pair{0, 0}, std::pair{32, 32}, std::pair{10, 50}, std::pair{63, 1}}) {
        SCOPED_TRACE(::testing::Message() << p << ", " << q);
        const QRgb expected = ResponseColour(in.At(p, q), in.MaxResponse);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(picture.pixel(2 * q + dx, 2 * p + dy), expected);
    }
    // Sharpening: the corner at the top of the scale, the centre near its dark end.
    EXPECT_EQ(picture.pixel(0, 0), ResponseColour(1, 1));
    EXPECT_LT(Lightness(picture.pixel(64, 64)), Lightness(picture.pixel(0, 0)));
}

TEST(KernelInsightPicture, UnusableScaleStillDrawsTheWholeSquare) {
    for (int32_t scale : {0, INT32_MIN}) {
        TKernelInsight in;
        KernelInsight(PopFilterL3, scale, in);
        EXPECT_EQ(ResponsePicture(in, 2).size(), QSize(128, 128)) << scale;
    }
}

}  // namespace
}  // namespace lumivex
