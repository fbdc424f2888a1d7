/*
 * Unit checks of the 7×7 kernel helpers and the preset table, with no window involved. They cover
 * building and clearing kernels, summing with overflow detection, the inclusive coefficient limit,
 * and reading a typed scale with its single refusal. They also cover looking presets up by name. A
 * recording reporter collects refusal texts, so each case can compare the exact list of messages.
 */
#include <gtest/gtest.h>

#include "DFilterPopular.h"
#include "KernelMatrix.h"
#include "Recorders.h"

namespace lumivex {
namespace {

TEST(KernelMatrix, IdentityKernelHasOneCentreAndItsScale) {
    TKernelMatrix k;
    // Every cell starts at 7, so the sum of 100 below proves that the other 48 cells were zeroed
    // and not just the centre set.
    for (auto& row : k) row.fill(7);
    int32_t scale = 0;
    MakeIdentityKernel(k, scale, 100);
    EXPECT_EQ(k[3][3], 100);
    EXPECT_EQ(scale, 100);
    EXPECT_EQ(KernelSum(k), 100);
    // Centres of 0 and -5 both come out as 1, with a scale of 1 and a sum of 1.
    for (int32_t centre : {0, -5}) {
        SCOPED_TRACE(centre);
        MakeIdentityKernel(k, scale, centre);
        EXPECT_EQ(k[3][3], 1);
        EXPECT_EQ(scale, 1);
        EXPECT_EQ(KernelSum(k), 1);
    }
    ClearKernel(k);
    EXPECT_EQ(KernelSum(k), 0);
}

// The filter window and the record editor read a typed scale alike: a whole number of
// at least 1, a refusal quoting the text.
TEST(KernelMatrix, ReadTypedScale) {
    const QString notNatural = QString::fromUtf8(" Не является натуральным числом.\r\n Прежнее значение будет восстановлено.");
    const QString belowOne = QString::fromUtf8("Масштаб фильтра становится меньше единицы.\r\nПрежнее значение будет восстановлено.");
    struct Case {
        const char* typed;
        std::optional<int32_t> scale;
        QString warning;
    };
    // Spaces around the digits are accepted. Empty, 0 and -4 get the below-one refusal alone. Text
    // that is not a whole number gets a line quoting the input ahead of the not-natural refusal.
    const Case cases[] = {
        {"25", 25, {}},
        {" 300 ", 300, {}},
        {"1", 1, {}},
        {"", std::nullopt, belowOne},
        {"0", std::nullopt, belowOne},
        {"-4", std::nullopt, belowOne},
        {"-", std::nullopt, QString::fromUtf8(" Введенный Вами текст : -\r\n") + notNatural},
        {"7x", std::nullopt, QString::fromUtf8(" Введенный Вами текст : 7x\r\n") + notNatural},
        {"2.5", std::nullopt, QString::fromUtf8(" Введенный Вами текст : 2.5\r\n") + notNatural},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TRecordingReporter rep;
        EXPECT_EQ(ReadTypedScale(QString::fromUtf8(c.typed), &rep), c.scale);
        EXPECT_EQ(rep.Texts(), c.warning.isEmpty() ? QStringList{} : QStringList{c.warning});
    }
}

TEST(KernelMatrix, SumDetectsOverflowAndRangeIsTheProductLimit) {
    TKernelMatrix k{};
    // INT32_MAX plus 1 overflows, so the sum is empty. With -1 instead the total stays in range at
    // INT32_MAX - 1. INT32_MIN plus -1 overflows downward.
    k[0][0] = INT32_MAX;
    k[0][1] = 1;
    EXPECT_FALSE(KernelSum(k).has_value());
    k[0][1] = -1;
    EXPECT_EQ(KernelSum(k), INT32_MAX - 1);
    k[0][0] = INT32_MIN;
    EXPECT_FALSE(KernelSum(k).has_value());
    EXPECT_FALSE(KernelInRange(k));

    ClearKernel(k);
    // kMaxKernelCoef is inclusive at both signs, and one step beyond either end fails the range
    // check.
    k[6][6] = kMaxKernelCoef;
    k[0][0] = -kMaxKernelCoef;
    EXPECT_TRUE(KernelInRange(k));
    k[6][6] = kMaxKernelCoef + 1;
    EXPECT_FALSE(KernelInRange(k));
    k[6][6] = 0;
    k[0][0] = -kMaxKernelCoef - 1;
    EXPECT_FALSE(KernelInRange(k));
    // The refusals name the limit the code applies.
    for (const char* message : {kMsgCoefTooLarge, kMsgKernelTooLarge})
        EXPECT_TRUE(QString::fromUtf8(message).contains(QString::number(kMaxKernelCoef))) << message;
}

TEST(DFilterPopular, PresetSumsAndNames) {
    const std::pair<const char*, int32_t> sums[] = {{"H1", 280}, {"H2", 16}, {"H3", 1},
                                                    {"L1", 108}, {"L2", 43}, {"L3", 6}};
    for (const auto& [name, sum] : sums) {
        SCOPED_TRACE(name);
        const TKernelMatrix* k = PopFilterByName(name);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(KernelSum(*k), sum);
    }
    // Lookup ignores letter case and returns the address of the table itself.
    EXPECT_EQ(PopFilterByName("h1"), &PopFilterH1);
    EXPECT_EQ(PopFilterByName("L3"), &PopFilterL3);
    // Unknown letters, a missing digit, an extra digit and the empty name each give null.
    for (const char* bad : {"H4", "X1", "H", "H10", ""}) EXPECT_EQ(PopFilterByName(bad), nullptr) << bad;
    // The normal smoothing kernel is used as it stands, not mirrored.
    EXPECT_EQ(PopFilterL2[4][2], 1);
    EXPECT_EQ(PopFilterL2[4][4], 2);
    EXPECT_EQ(PopFilterL2[2][2], 2);
}

}  // namespace
}  // namespace lumivex
