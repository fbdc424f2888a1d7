// The smooth generators with their range and point count, the step and
// lattice patterns, and the controls' numbers.
#include <gtest/gtest.h>

#include "GistogramGenerators.h"

using namespace lumivex;

namespace {
// Expects generation to succeed and returns the points, so a refusal shows up as a failure here.
TPointArray Smooth(int kind, long double xEnd, int n) {
    TPointArray p;
    EXPECT_EQ(GenerateSmoothPoints(kind, xEnd, n, p), TGenerated::Points);
    return p;
}
TPointArray Special(int type, int sectionItem, int g) {
    TPointArray p;
    EXPECT_EQ(GenerateSpecialPoints(type, sectionItem, g, p), TGenerated::Points);
    return p;
}
// Only the X values, for checks where the Y values depend on the function.
std::vector<int32_t> Xs(const TPointArray& p) {
    std::vector<int32_t> out;
    for (const TPoint& q : p) out.push_back(q.X);
    return out;
}
}  // namespace

// The position is divided by 100 (10 gives 0.1, 200 gives 2.0); item i gives 4 × 2^i points or
// sections, and item −1 falls back to 16 points but to 4 sections.
TEST(Controls, RangeAndCounts) {
    EXPECT_EQ(XEndFromPosition(kUpDownXStart), 1.0L);
    EXPECT_EQ(XEndFromPosition(10), 0.1L);
    EXPECT_EQ(XEndFromPosition(200), 2.0L);
    EXPECT_EQ(PointCountFromItem(0), 4);
    EXPECT_EQ(PointCountFromItem(3), 32);
    EXPECT_EQ(PointCountFromItem(-1), 16);
    EXPECT_EQ(PointCountFromItem(kPointCountStartItem), kPointCountStart);
    EXPECT_EQ(SectionsFromItem(0), 4);
    EXPECT_EQ(SectionsFromItem(1), 8);
    EXPECT_EQ(SectionsFromItem(3), 32);
    EXPECT_EQ(SectionsFromItem(-1), 4);
}

// Kind 0 and an unknown kind (9) return x unchanged; 1 is ln(1 + x), 2 is e^x − 1, 3 the square
// root and 4 the square.
TEST(SmoothFunc, Formulas) {
    EXPECT_EQ(SmoothFunc(0, 0.5L), 0.5L);
    EXPECT_NEAR(double(SmoothFunc(1, 1)), std::log(2.0), 1e-15);
    EXPECT_NEAR(double(SmoothFunc(2, 1)), std::exp(1.0) - 1, 1e-15);
    EXPECT_EQ(SmoothFunc(3, 4), 2.0L);
    EXPECT_EQ(SmoothFunc(4, 3), 9.0L);
    EXPECT_NEAR(double(SmoothFunc(5, 2)), 1.0, 1e-15);
    EXPECT_EQ(SmoothFunc(9, 0.25L), 0.25L);
}

TEST(GenerateSmooth, KnownPoints) {
    // X = 255·i/(N − 1) and Y = 255·f(x)/f(end); for the square with 4 points, (1/3)²·255 = 28.3
    // gives 28 and (2/3)²·255 = 113.3 gives 113, and for ln(1 + x), 255·ln(4/3)/ln 2 = 105.8 gives
    // 106.
    EXPECT_EQ(Smooth(4, 1, 4), (TPointArray{{0, 0}, {85, 28}, {170, 113}, {255, 255}}));
    EXPECT_EQ(Smooth(1, 1, 4), (TPointArray{{0, 0}, {85, 106}, {170, 188}, {255, 255}}));
    // 255/7 = 36.43 rounds to 36 and 2 × 36.43 = 72.86 to 73, so X is rounded per point and not
    // built from repeated steps.
    EXPECT_EQ(Xs(Smooth(0, 1, 8)), (std::vector<int32_t>{0, 36, 73, 109, 146, 182, 219, 255}));
    std::vector<int32_t> sixteen, thirtyTwo;
    for (int i = 0; i < 16; ++i) sixteen.push_back(17 * i);
    for (int i = 0; i < 32; ++i) thirtyTwo.push_back(int32_t(std::nearbyint(255.0 * i / 31)));
    EXPECT_EQ(Xs(Smooth(2, 1, 16)), sixteen);
    EXPECT_EQ(Xs(Smooth(3, 1, 32)), thirtyTwo);
    // " Не выбрана": the straight line of N points.
    for (const TPoint& p : Smooth(0, 1.3L, 16)) EXPECT_EQ(p.X, p.Y);
}

// Dividing by the value at the range end cancels the range for the square, because (x·e)²/e² = x²,
// so every position must give identical points.
TEST(GenerateSmooth, TheSquareIsTheSameForEveryRange) {
    for (int n : {4, 8, 16, 32}) {
        const TPointArray first = Smooth(4, XEndFromPosition(kUpDownXMin), n);
        for (int pos = kUpDownXMin; pos <= kUpDownXMax; pos += kUpDownXIncrement)
            EXPECT_EQ(Smooth(4, XEndFromPosition(pos), n), first) << "position " << pos << ", N " << n;
    }
}

// Covers all six listed kinds at every range position and each of the four point counts: the curve
// must start at (0, 0), end at (255, 255) and keep Y in 0..255.
TEST(GenerateSmooth, EveryListedChoiceGivesAFunctionInRange) {
    for (int kind = 0; kind < 6; ++kind)
        for (int pos = kUpDownXMin; pos <= kUpDownXMax; pos += kUpDownXIncrement)
            for (int item = 0; item < 4; ++item) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", position " << pos << ", item " << item);
                const TPointArray p = Smooth(kind, XEndFromPosition(pos), PointCountFromItem(item));
                ASSERT_EQ(p.size(), size_t(PointCountFromItem(item)));
                EXPECT_EQ(p.front(), (TPoint{0, 0}));
                EXPECT_EQ(p.back(), (TPoint{255, 255}));
                for (const TPoint& q : p) {
                    EXPECT_GE(q.Y, 0);
                    EXPECT_LE(q.Y, 255);
                }
            }
}

// One point gives Nothing; a negative range and the square over a range ending at 0 (a constant 0)
// are refused, and the output array keeps its old content in every case.
TEST(GenerateSmooth, RefusedAndNothing) {
    TPointArray p{{1, 2}};
    EXPECT_EQ(GenerateSmoothPoints(4, 1, 1, p), TGenerated::Nothing);
    EXPECT_EQ(GenerateSmoothPoints(0, -1, 4, p), TGenerated::Refused);  // negative
    EXPECT_EQ(GenerateSmoothPoints(4, 0, 4, p), TGenerated::Refused);   // constant
    EXPECT_EQ(p, (TPointArray{{1, 2}}));
    EXPECT_STREQ(kMsgBadGenerator, "Недопустимый вид порождающей функции");
}

// With 4 sections of 64, each step rises straight up at a section boundary and then runs flat; the
// last top is held at 255, not 256.
TEST(GenerateSpecial, StepWithFourSections) {
    EXPECT_EQ(Special(1, 0, 0), (TPointArray{{0, 0},
                                             {0, 64},
                                             {64, 64},
                                             {64, 128},
                                             {128, 128},
                                             {128, 192},
                                             {192, 192},
                                             {192, 255},
                                             {255, 255}}));
}

// With width 2, each section starts on the diagonal, drops to level 6, runs flat for 2 columns and
// climbs back to the diagonal, so 4 sections give 4 × 4 + 1 = 17 points.
TEST(GenerateSpecial, LatticeWithFourSectionsAndWidthTwo) {
    const TPointArray p = Special(2, 0, 2);
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(TPointArray(p.begin(), p.begin() + 8),
              (TPointArray{{0, 0}, {0, 6}, {2, 6}, {2, 2}, {64, 64}, {64, 6}, {66, 6}, {66, 66}}));
    EXPECT_EQ(p.back(), (TPoint{255, 255}));
    EXPECT_EQ(p[15], (TPoint{194, 194}));
}

// With width 0 only diagonal points remain, spaced 32 apart for 4 sections, so the curve is the
// identity.
TEST(GenerateSpecial, LatticeWithoutWidthIsTheIdentity) {
    for (const TPoint& q : Special(2, 2, 0)) EXPECT_EQ(q.X, q.Y);
    EXPECT_EQ(Special(2, 0, 0)[1], (TPoint{32, 32}));
}

// A lattice with width > 0 has 4 points per section plus the end, a step or a lattice without
// width has 2, and X never decreases from one point to the next.
TEST(GenerateSpecial, EveryChoice) {
    for (int type : {1, 2})
        for (int item = 0; item < 4; ++item)
            for (int g = kLGrateMin; g <= kLGrateMax; ++g) {
                SCOPED_TRACE(testing::Message() << "type " << type << ", item " << item << ", width " << g);
                const int s = SectionsFromItem(item);
                const TPointArray p = Special(type, item, g);
                ASSERT_EQ(p.size(), size_t(g > 0 ? 4 * s + 1 : 2 * s + 1));
                EXPECT_EQ(p.front(), (TPoint{0, 0}));
                EXPECT_EQ(p.back(), (TPoint{255, 255}));
                for (size_t i = 0; i < p.size(); ++i) {
                    EXPECT_GE(p[i].Y, 0);
                    EXPECT_LE(p[i].Y, 255);
                    EXPECT_LE(p[i].X, 255);
                    if (i > 0) {
                        EXPECT_LE(p[i - 1].X, p[i].X);
                    }
                }
            }
    // The top of a step is never above 255: the last section of 32 ends at 255.
    EXPECT_EQ(Special(1, 3, 0)[63], (TPoint{248, 255}));
}

// Only types 1 and 2 generate points; any other type returns Nothing and leaves the array as it
// was.
TEST(GenerateSpecial, OtherTypesGenerateNothing) {
    TPointArray p{{1, 2}};
    EXPECT_EQ(GenerateSpecialPoints(0, 0, 0, p), TGenerated::Nothing);
    EXPECT_EQ(GenerateSpecialPoints(-1, 0, 0, p), TGenerated::Nothing);
    EXPECT_EQ(GenerateSpecialPoints(3, 0, 0, p), TGenerated::Nothing);
    EXPECT_EQ(p, (TPointArray{{1, 2}}));
}
