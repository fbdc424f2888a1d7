// The two sliders of the filter window: the scale and the centre weight they give.
#include <gtest/gtest.h>

#include "FilterSliders.h"
#include "KernelMatrix.h"

using namespace lumivex;

namespace {

// The scale that MakeIdentityKernel fills in is dropped; only the kernel is kept.
TKernelMatrix Identity(int32_t centre) {
    TKernelMatrix k;
    int32_t scale = 0;
    MakeIdentityKernel(k, scale, centre);
    return k;
}

}  // namespace

TEST(BrightnessScale, MovesTheScaleByUpTo45PercentOfTheSum) {
    const struct {
        int32_t centre;
        int position;
        int32_t scale;
    } cases[] = {
        {100, 10, 55}, {100, 5, 78},  {100, 1, 96},    {100, 0, 100},     {100, -1, 104},
        {100, -5, 122}, {100, -10, 145}, {3, 10, 2},   {3, -10, 4},       {7, 3, 7},  // truncated steps
        {1000, 7, 685}, {1000, -3, 1135}, {2'000'000'000, 10, 1'100'000'000},  // 45% of a sum this large leaves 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre << " position " << c.position);
        const auto scale = BrightnessScale(Identity(c.centre), c.position);
        ASSERT_TRUE(scale.has_value());
        EXPECT_EQ(*scale, c.scale);
    }
}

TEST(BrightnessScale, CannotActOnASmallOrOverflowingSum) {
    // At 4.5% per position, a whole move of 10 on a sum of 1 is 0.45, and a move of -10 on a sum
    // of 2 is 0.9. Both truncate to no step, so no scale is given.
    EXPECT_FALSE(BrightnessScale(Identity(1), 10).has_value());  // 45% of 1 is 0
    EXPECT_FALSE(BrightnessScale(Identity(2), -10).has_value());
    TKernelMatrix negative{};
    negative[0][0] = -50;
    EXPECT_FALSE(BrightnessScale(negative, 5).has_value());
    TKernelMatrix wide{};
    for (auto& row : wide) row.fill(INT32_MAX / 40);  // 49 of them leave 32 bits
    EXPECT_FALSE(BrightnessScale(wide, 5).has_value());
}

TEST(FocusKernel, MovesTheCentreByUpToTheSumLessOne) {
    const TFocusBase base{100, 100};
    const struct {
        int position;
        int32_t centre;
    } cases[] = {{10, 1}, {5, 51}, {1, 91}, {0, 100}, {-1, 109}, {-5, 149}, {-10, 199}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        const auto focus = FocusKernel(Identity(100), base, c.position);
        ASSERT_TRUE(focus.has_value());
        EXPECT_EQ(focus->Centre, c.centre);
        EXPECT_EQ(focus->Scale, c.centre);  // the only coefficient is the sum
    }
}

TEST(FocusKernel, WorksFromTheBaseNotFromTheCurrentCentre) {
    TKernelMatrix k{};
    k[3][2] = 10;
    k[3][4] = 10;
    k[3][3] = 7;  // moved by an earlier position; the base remembers 30
    const auto focus = FocusKernel(k, TFocusBase{30, 50}, 10);
    ASSERT_TRUE(focus.has_value());
    EXPECT_EQ(focus->Centre, -19);  // 30 - 49
    EXPECT_EQ(focus->Scale, 1);     // -19 + 10 + 10
}

// Position -10 asks for the base centre plus the base sum less one, which the test expects to be
// out of range. The current centre 5 therefore stays.
TEST(FocusKernel, KeepsTheCentreWhenTheNewOneIsOutOfRange) {
    TKernelMatrix k = Identity(kMaxKernelCoef);
    k[3][3] = 5;
    const auto focus = FocusKernel(k, TFocusBase{kMaxKernelCoef, kMaxKernelCoef}, -10);
    ASSERT_TRUE(focus.has_value());
    EXPECT_EQ(focus->Centre, 5);
    EXPECT_EQ(focus->Scale, kMaxKernelCoef);
}

// A base with a sum of 0 or below, including the default one, gives no result.
TEST(FocusKernel, NeedsABase) {
    EXPECT_FALSE(FocusKernel(Identity(100), TFocusBase{}, 5).has_value());
    EXPECT_FALSE(FocusKernel(Identity(100), TFocusBase{8, 0}, -5).has_value());
    EXPECT_FALSE(FocusKernel(Identity(100), TFocusBase{8, -3}, 1).has_value());
}
