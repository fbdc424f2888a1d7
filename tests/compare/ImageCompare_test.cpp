// Comparing two pictures: known differences, the difference map's scaling, and the
// refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "ImageCompare.h"

using namespace lumivex;

TEST(ImageCompare, KnownDifferences) {
    const TImgTabBGR a = {{10, 20, 30, 40, 50, 60}, {0, 0, 0, 255, 255, 255}};
    TImgTabBGR b = a;
    b[0][1] += 10;           // one channel of the first pixel
    b[1][3] -= 5;            // two channels of the last
    b[1][5] -= 5;
    TCompareResult r;
    TImgTabBGR diff;
    // A null return means the comparison succeeded; a refusal returns one of the message constants
    // instead.
    ASSERT_EQ(CompareTables(a, b, r, &diff), nullptr);
    // Pixels counts pixels with any changed channel: the first and the last here, so 2.
    EXPECT_EQ(r.Pixels, 2u);
    EXPECT_EQ(r.MaxDiff, 10);
    // The divisor is channels, not pixels: 4 pixels × 3 = 12, and 10² + 5² + 5² = 150, so the MSE
    // is 12.5.
    EXPECT_DOUBLE_EQ(r.Mse, 150.0 / 12);
    // 10·log10(255² / 12.5) = 10·log10(5202) ≈ 37.1617.
    EXPECT_EQ(PsnrText(r.Mse), QStringLiteral("37.1617"));
    // 10 is the largest difference: 255; 5 gives truncate(127.5).
    EXPECT_EQ(diff, (TImgTabBGR{{0, 255, 0, 0, 0, 0}, {0, 0, 0, 127, 0, 127}}));
    EXPECT_EQ(CompareReport(r), QStringLiteral("PIXELS\t2\nMAXDIFF\t10\nMSE\t12.500000\nPSNR\t37.1617\n"));
}

TEST(ImageCompare, APictureWithItselfIsInfinitelyClose) {
    const TImgTabBGR a = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    TCompareResult r;
    // Seeded with a stray value so the test shows the map is rebuilt to the picture's shape rather
    // than kept.
    TImgTabBGR diff = {{9}};
    ASSERT_EQ(CompareTables(a, a, r, &diff), nullptr);
    EXPECT_EQ(r.Pixels, 0u);
    EXPECT_EQ(r.MaxDiff, 0);
    EXPECT_EQ(r.Mse, 0);
    // Zero MSE divides 255² by zero, so the PSNR is infinite and the report writes it as "inf".
    EXPECT_TRUE(std::isinf(Psnr(r.Mse)));
    EXPECT_EQ(diff, (TImgTabBGR{{0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(CompareReport(r), QStringLiteral("PIXELS\t0\nMAXDIFF\t0\nMSE\t0.000000\nPSNR\tinf\n"));
}

TEST(ImageCompare, Refusals) {
    // A row of two bytes holds no whole three-byte pixel, so the last case counts as empty like
    // the one with no rows.
    const TImgTabBGR a = {{1, 2, 3, 4, 5, 6}};
    struct Case {
        const char* name;
        TImgTabBGR a, b;
        const char* message;
    } cases[] = {
        {"wider", a, {{1, 2, 3, 4, 5, 6, 7, 8, 9}}, kMsgCompareSizes},
        {"taller", a, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, kMsgCompareSizes},
        {"empty", {}, {}, kMsgCompareEmpty},
        {"rows without a pixel", {{1, 2}}, {{1, 2}}, kMsgCompareEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCompareResult r;
        // Sentinels in the result and the map show that a refusal leaves both as they were.
        r.Pixels = 77;
        TImgTabBGR diff = {{5}};
        // EXPECT_EQ on const char* compares pointers, so the very constant must come back, not a
        // copy of its text.
        EXPECT_EQ(CompareTables(c.a, c.b, r, &diff), c.message);
        EXPECT_EQ(r.Pixels, 77u);
        EXPECT_EQ(diff, (TImgTabBGR{{5}}));
    }
}
