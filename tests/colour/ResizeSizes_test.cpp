// The resize dialog's arithmetic: per cent to pixels, the side that keeps the
// proportions, what a box's text reads as and what a box shows.
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "ResizeSizes.h"

namespace lumivex {
namespace {

using U = TSizeUnit;

TEST(ResizeSizes, PercentOfSideRoundsHalvesUp) {
    const struct {
        long double Percent;
        int Side;
        long long Pixels;
    } cases[] = {
        {100, 640, 640}, {50, 640, 320}, {50, 5, 3},  {50, 3, 2},    {25, 2, 1},   {24, 2, 0},
        {200, 3, 6},     {33.3L, 1000, 333},           {12.5L, 4, 1}, {0.1L, 9999, 10},
        {0, 500, 0},     {-50, 10, -5},                {1e6L, 65536, 655360000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << double(c.Percent) << "% of " << c.Side);
        EXPECT_EQ(PercentOfSide(c.Percent, c.Side), c.Pixels);
    }
}

TEST(ResizeSizes, KeptSideFollowsTheProportions) {
    const struct {
        long long Given;
        int Side, Other;
        long long Kept;
    } cases[] = {
        {320, 640, 480, 240},  // exact
        {100, 640, 480, 75},
        {101, 640, 480, 76},   // 75.75
        {3, 4, 2, 2},          // 1.5 rounds up
        {1, 640, 480, 1},      // 0.75
        {1, 4000, 3, 1},       // 0.00075: never below one pixel
        {10922, 1, 65536, 715784192},
        {1'000'000'001, 1, 65536, 65'536'000'065'536},  // the largest a box gives, no overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Given << " of " << c.Side << " x " << c.Other);
        EXPECT_EQ(KeptSide(c.Given, c.Side, c.Other), c.Kept);
    }
}

TEST(ResizeSizes, TypedSideReadsPixelsAndPerCent) {
    const struct {
        const char* Text;
        U Unit;
        int Side;
        std::optional<long long> Pixels;
    } cases[] = {
        {"320", U::Pixels, 640, 320},
        {" 320 ", U::Pixels, 640, 320},
        {"0", U::Pixels, 640, 0},           // read as it is: the size check refuses it
        {"-5", U::Pixels, 640, -5},
        {"12.5", U::Pixels, 640, std::nullopt},  // no part of a pixel
        {"1e3", U::Pixels, 640, std::nullopt},
        {"", U::Pixels, 640, std::nullopt},
        {"abc", U::Pixels, 640, std::nullopt},
        {"99999999999999999999", U::Pixels, 640, kMaxTypedSide + 1},
        {"50", U::Percent, 640, 320},
        {"12.5", U::Percent, 640, 80},
        {"33.3", U::Percent, 1000, 333},
        {"0.01", U::Percent, 640, 0},
        {"1e12", U::Percent, 640, kMaxTypedSide + 1},
        {"50%", U::Percent, 640, std::nullopt},
        {"", U::Percent, 640, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.Text << "\" of " << c.Side);
        EXPECT_EQ(TypedSide(QString::fromLatin1(c.Text), c.Unit, c.Side), c.Pixels);
    }
}

TEST(ResizeSizes, SideTextReadsBackAsTheSamePixels) {
    EXPECT_EQ(SideText(320, U::Pixels, 640), QStringLiteral("320"));
    EXPECT_EQ(SideText(320, U::Percent, 640), QStringLiteral("50"));
    EXPECT_EQ(SideText(80, U::Percent, 640), QStringLiteral("12.5"));
    EXPECT_EQ(SideText(1280, U::Percent, 640), QStringLiteral("200"));
    // Every size of every side up to 70 pixels and a few large ones come back whole,
    // with as few decimals as that takes.
    for (const int side : {1, 2, 3, 7, 13, 64, 70, 999, 4000, 65536})
        for (long long pixels = 1; pixels <= 3 * side && pixels <= 2000; ++pixels) {
            const QString text = SideText(pixels, U::Percent, side);
            SCOPED_TRACE(testing::Message() << pixels << " of " << side << ": " << text.toStdString());
            EXPECT_EQ(TypedSide(text, U::Percent, side), pixels);
            EXPECT_FALSE(text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.')));
        }
    EXPECT_EQ(TypedSide(SideText(65535, U::Percent, 65536), U::Percent, 65536), 65535);
}

}  // namespace
}  // namespace lumivex
