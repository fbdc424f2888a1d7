// The explanation as the inspector words it, for a pixel whose red sum alone passes
// 255: the correction is named, and the values after it are the engine's.
#include <gtest/gtest.h>

#include <QString>

#include "DFilterExplain.h"
#include "FilterFixtures.h"
#include "FilterInspector.h"

namespace lumivex {
namespace {

TEST(ExplanationText, NamesTheAbove255CorrectionWhenOnlyRedPasses) {
    // The single interior pixel of a 7 x 7 table gets centre + right neighbour, scale 1:
    // sums (B G R) 100, 50, 510.
    TImgTabColor src = test::Uniform(7, 7, test::Grey(0));
    src[3][3] = TPixelBGR{100, 50, 255};
    src[3][4] = TPixelBGR{0, 0, 255};
    TKernelMatrix k{};
    k[3][3] = 1;
    k[3][4] = 1;
    TPixelExplanation e;
    ASSERT_TRUE(ExplainFilterPixel(k, 1, src, 3, 3, e));
    EXPECT_EQ(e.Correction, TCorrection::Above);
    const QString text = ExplanationText(e);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Every value times 255 / 510: halved, the ratios kept.
    for (const char* line : {"Суммы (B G R): 100  50  510", "Делённые на масштаб (B G R): 100.000  50.000  510.000",
                             "Коррекция: выше 255: все три умножены так, чтобы наибольшее стало 255",
                             "  после коррекции: 50.000  25.000  255.000", "Результат (B G R): 50  25  255"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("ниже нуля"))) << text.toStdString();
}

}  // namespace
}  // namespace lumivex
