#include "ImageZoom.h"

#include <gtest/gtest.h>

#include <random>

using namespace lumivex;

TEST(ImageZoom, StepsFollowTheLadderAndStopAtItsEnds) {
    struct Case {
        double factor;
        int direction;
        double expected;
    };
    const Case cases[] = {
        {1, +1, 2},          {1, -1, 2.0 / 3},        {4, +1, 6},          {16, +1, 16},
        {0.125, -1, 0.125},  {0.2, +1, 0.25},     {0.2, -1, 0.125},    {2.5, -1, 2},
        {2.5, +1, 3},        {0.05, -1, 0.05},    {0.05, +1, 0.125},   {20, -1, 16},
        // A fitted factor a hair off a step counts as that step.
        {0.25 * (1 + 1e-12), +1, 1.0 / 3}, {0.25 * (1 - 1e-12), -1, 0.125},
        {1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " dir " << c.direction);
        EXPECT_DOUBLE_EQ(ZoomStep(c.factor, c.direction), c.expected);
    }
    // Up the whole ladder and down again, strictly, through the same steps.
    std::vector<double> up{kZoomMin};
    while (ZoomStep(up.back(), +1) != up.back()) up.push_back(ZoomStep(up.back(), +1));
    EXPECT_DOUBLE_EQ(up.back(), kZoomMax);
    EXPECT_EQ(up.size(), 13u);
    for (size_t i = up.size() - 1; i > 0; --i) EXPECT_DOUBLE_EQ(ZoomStep(up[i], -1), up[i - 1]);
}

TEST(ImageZoom, FitShowsTheWholePictureWithSquarePixels) {
    struct Case {
        QSize picture, viewport;
        double expected;
    };
    const Case cases[] = {
        {{4000, 3000}, {800, 600}, 0.2},   {{4000, 3000}, {800, 700}, 0.2},  {{3000, 4000}, {800, 700}, 0.175},
        {{10, 10}, {100, 50}, 5},          {{10, 10}, {1000, 1000}, 16},     {{10, 10}, {15, 15}, 1},
        {{800, 600}, {800, 600}, 1},       {{3, 3}, {2, 2}, 2.0 / 3},        {{0, 0}, {800, 600}, 1},
        {{10, 10}, {0, 600}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " in "
                                        << c.viewport.width() << "x" << c.viewport.height());
        EXPECT_DOUBLE_EQ(FitZoom(c.picture, c.viewport), c.expected);
    }
    // Whatever the sizes, the fitted picture is never larger than the viewport and
    // fills it in one direction (to the pixel) unless capped or whole-numbered.
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> side(1, 9000), view(20, 2000);
    for (int i = 0; i < 2000; ++i) {
        const QSize picture(side(rng), side(rng)), viewport(view(rng), view(rng));
        const double f = FitZoom(picture, viewport);
        const QSize shown = ZoomedSize(picture, f);
        SCOPED_TRACE(testing::Message() << picture.width() << "x" << picture.height() << " in " << viewport.width()
                                        << "x" << viewport.height() << " at " << f);
        ASSERT_LE(shown.width(), viewport.width());
        ASSERT_LE(shown.height(), viewport.height());
        if (f < 1) {
            ASSERT_TRUE(shown.width() >= viewport.width() - 1 || shown.height() >= viewport.height() - 1);
        }
    }
}

TEST(ImageZoom, ControlPointsMapToThePixelDrawnUnderThem) {
    struct Case {
        QSize picture;
        double factor;
        QSize control;
    };
    const Case cases[] = {
        {{5, 2}, 4, {20, 8}},  {{3, 3}, 1.0 / 3, {1, 1}}, {{1, 1}, 0.125, {1, 1}}, {{7, 5}, 1, {7, 5}},
        {{4000, 3000}, 0.2, {800, 600}}, {{101, 37}, 2.0 / 3, {68, 25}}, {{0, 0}, 4, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " at " << c.factor);
        EXPECT_EQ(ZoomedSize(c.picture, c.factor), c.control);
    }
    // Every point of the control lies in the screen rectangle of the pixel it maps to,
    // that pixel is on the picture, and each pixel's rectangle is as wide as the factor
    // says (whole factors: exactly; reductions: the one or two screen pixels it touches).
    const double factors[] = {0.125, 0.2, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.7431, 1, 2, 3, 4, 16};
    const QSize picture(53, 29);
    for (double f : factors) {
        SCOPED_TRACE(f);
        const QSize control = ZoomedSize(picture, f);
        for (int x = 0; x < control.width(); ++x) {
            const TPoint p = ImagePixelAt(QPointF(x, 0), f);
            ASSERT_GE(p.X, 0);
            ASSERT_LT(p.X, picture.width());
            const QRect r = ControlRectOf(QRect(p.X, 0, 1, 1), f);
            ASSERT_TRUE(r.contains(x, 0)) << x;
            if (f >= 1) {
                ASSERT_EQ(r.width(), int(f));
            } else {
                ASSERT_LE(r.width(), 2);
            }
        }
    }
    // Points off the picture stay off it, on the correct side.
    EXPECT_EQ(ImagePixelAt(QPointF(-1, -4), 4), (TPoint{-1, -1}));
    EXPECT_EQ(ImagePixelAt(QPointF(21, 400), 4), (TPoint{5, 100}));
    EXPECT_EQ(ControlRectOf(QRect(QPoint(2, 1), QPoint(3, 4)), 4), QRect(QPoint(8, 4), QPoint(15, 19)));
}

TEST(ImageZoom, ZoomingKeepsThePointUnderTheMouse) {
    struct Case {
        int scroll, mouse;
        double from, to;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 1, 4, 0},       {0, 100, 1, 2, 100},    {50, 100, 1, 2, 200},  {250, 100, 2, 1, 75},
        {0, 100, 1, 0.5, -50}, {1000, 300, 4, 6, 1650}, {10, 3, 1, 1.0 / 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll << " " << c.mouse << " " << c.from << "->" << c.to);
        const int s = ScrollKeepingPoint(c.scroll, c.mouse, c.from, c.to);
        EXPECT_EQ(s, c.expected);
        // The picture point under the mouse is the same before and after, within half
        // a screen pixel of rounding.
        EXPECT_NEAR((s + c.mouse) / c.to, (c.scroll + c.mouse) / c.from, 0.5 / c.to);
    }
}

TEST(ImageZoom, TextsShowThePercentage) {
    const std::pair<double, const char*> cases[] = {
        {1, "100%"}, {16, "1600%"}, {0.125, "12,5%"}, {1.0 / 3, "33,3%"}, {2.0 / 3, "66,7%"}, {0.2013, "20,1%"},
    };
    for (const auto& [f, text] : cases) EXPECT_EQ(ZoomText(f), QString::fromUtf8(text)) << f;
}
