// The transformation: the segment table, known results for single pixels, the tabled path
// against the literal per-pixel form, and ApplyFuncToTab's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "GistogramTransform.h"
#include "TransformCases.h"
#include "Recorders.h"

using namespace lumivex;
using lumivex::test::TRecordingProgress;
using lumivex::test::RandomFunction;
using lumivex::test::TRecordingReporter;

namespace {

// kRising is the identity, and kFalling reverses brightness.
const TPointArray kRising{{0, 0}, {255, 255}};
const TPointArray kFalling{{0, 255}, {255, 0}};
// Brightens strongly: most pixels pass 255 and take the scaled rows.
const TPointArray kBright{{0, 0}, {40, 200}, {120, 255}, {255, 255}};
// Vertical jumps at 0, 64, 128 and 192 with flat runs between them.
const TPointArray kStep{{0, 0}, {0, 64}, {64, 64}, {64, 128}, {128, 128}, {128, 192}, {192, 192}, {192, 255}, {255, 255}};

// The transformation's steps written out once more, apart from the library, in double
// precision: the reference that both the library's per-pixel form and its tables
// must meet.
std::array<uint8_t, 3> PartPixel(const TPointArray& pts, std::array<uint8_t, 3> p) {
    // With fewer than two points there is no segment, so the pixel is returned unchanged.
    if (pts.size() < 2) return p;
    // Channels are in B, G, R order; brightness is the truncated square root of the mean of
    // squares, so grey 200 has brightness 200.
    const double b = p[0], g = p[1], r = p[2];
    const int li = int(std::sqrt((b * b + g * g + r * r) / 3));
    // The first segment whose X range contains li wins, so at kStep's jump at 64 the flat run
    // ending at 64 is taken; a segment running right to left never matches.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        if (!(pts[i].X <= li && li <= pts[i + 1].X)) continue;
        int ln;
        const int dx = pts[i + 1].X - pts[i].X;
        // Truncated linear interpolation: for kFalling and li 200 the slope is -1 and ln =
        // int(-200 + 255) = 55.
        if (std::abs(dx) > 0) {
            const double slope = double(pts[i + 1].Y - pts[i].Y) / double(dx);
            ln = int(double(li - pts[i].X) * slope + double(pts[i].Y));
        } else {
            // A vertical segment takes its upper point's Y; black under kStep lands on the jump at
            // 0 but keeps q at 0.
            ln = int(double(pts[i + 1].Y));
        }
        // The ratio of new to old brightness scales every channel, which keeps the colour;
        // brightness 0 gives 0, so black stays black.
        const double q = li > 0 ? double(ln) / double(li) : 0.0;
        double nb = q * b, ng = q * g, nr = q * r;
        const double m = std::max(nb, std::max(ng, nr));
        // If any channel passes 255, all three shrink by one factor: kFalling on (100, 50, 0) has
        // li 64, ln 191, q about 2.98, giving about 298 and 149, then about 255 and 127.5,
        // truncated to 255 and 127.
        if (m > 255) {
            const double k = 255 / m;
            nb *= k;
            ng *= k;
            nr *= k;
        }
        return {uint8_t(int(nb)), uint8_t(int(ng)), uint8_t(int(nr))};
    }
    // A brightness outside every segment leaves the pixel as it was.
    return p;
}

// The library's per-pixel form, which transforms the pixel in place.
std::array<uint8_t, 3> Literal(const TPointArray& pts, std::array<uint8_t, 3> p) {
    TFuncSegments seg;
    BuildSegmentTable(pts, seg);
    TransformPixel(seg, p.data());
    return p;
}

// The tabled path: a brightness map built from the segment table transforms a one-pixel row into a
// separate buffer.
std::array<uint8_t, 3> Tabled(const TPointArray& pts, std::array<uint8_t, 3> p) {
    TFuncSegments seg;
    BuildSegmentTable(pts, seg);
    TBrightnessMap map(seg);
    std::array<uint8_t, 3> out{};
    map.TransformRow(p.data(), out.data(), 1);
    return out;
}

using Px = std::array<uint8_t, 3>;

}  // namespace

// Given at least two points, there is one entry per point, the last holding the final point marked
// vertical; a vertical segment keeps its rise in Slope (64 here); a single point gives no entries.
TEST(BuildSegmentTable, SlopesAndVerticals) {
    TFuncSegments seg;
    BuildSegmentTable({{0, 0}, {0, 64}, {64, 64}, {200, 0}, {100, 10}}, seg);
    ASSERT_EQ(seg.size(), 5u);
    EXPECT_TRUE(seg[0].Vertical);
    EXPECT_EQ(seg[0].Slope, 64);
    EXPECT_FALSE(seg[1].Vertical);
    EXPECT_EQ(seg[1].Slope, 0);
    EXPECT_EQ(seg[2].Slope, -64.0 / 136);
    EXPECT_EQ(seg[3].Slope, 10.0 / -100);  // out of X order: the sign is kept
    EXPECT_TRUE(seg[4].Vertical);
    EXPECT_EQ(seg[4].X, 100);
    EXPECT_EQ(seg[4].Y, 10);
    BuildSegmentTable({{3, 3}}, seg);
    EXPECT_TRUE(seg.empty());
}

struct PixelCase {
    const char* Name;
    const TPointArray* Function;
    Px In, Out;
};

class PartNumbers : public ::testing::TestWithParam<PixelCase> {};

// Every case must give the same pixel by all three routes.
TEST_P(PartNumbers, LiteralAndTabled) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(Literal(*c.Function, c.In), c.Out);
    EXPECT_EQ(Tabled(*c.Function, c.In), c.Out);
    EXPECT_EQ(PartPixel(*c.Function, c.In), c.Out);
}

// For kFalling, blue (255, 0, 0) has brightness 147, which becomes 108, and 255 × 108 / 147
// truncates to 187; (1, 0, 0) has brightness 0 and so turns black.
INSTANTIATE_TEST_SUITE_P(
    Pixels, PartNumbers,
    ::testing::Values(PixelCase{"risingKeepsBrightness1", &kRising, {1, 1, 1}, {1, 1, 1}},
                      PixelCase{"risingBlackensBelow1", &kRising, {1, 0, 0}, {0, 0, 0}},
                      PixelCase{"risingKeepsColour", &kRising, {13, 200, 77}, {13, 200, 77}},
                      PixelCase{"fallingGrey", &kFalling, {200, 200, 200}, {55, 55, 55}},
                      PixelCase{"fallingBlue", &kFalling, {255, 0, 0}, {187, 0, 0}},
                      PixelCase{"fallingScaledDown", &kFalling, {100, 50, 0}, {255, 127, 0}},
                      PixelCase{"stepBlackStays", &kStep, {0, 0, 0}, {0, 0, 0}},
                      PixelCase{"stepGrey10", &kStep, {10, 10, 10}, {64, 64, 64}},
                      PixelCase{"stepAtAStepTakesTheEarlierSegment", &kStep, {64, 64, 64}, {64, 64, 64}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every sum of three squared channels, 0 to 195075, checked against the truncated square root of a
// third of it.
TEST(TBrightnessMap, BrightnessOfEverySum) {
    for (uint32_t s = 0; s <= 3 * 255 * 255; ++s)
        ASSERT_EQ(TBrightnessMap::BrightnessOfSum(s), int(std::sqrt(double(s) / 3))) << s;
}

TEST(TBrightnessMap, EveryPixelOfFallingStepAndBrighteningFunctions) {
    // All 16.7 million pixels, literal against tabled.
    std::vector<uint8_t> row(256 * 3), out(256 * 3), lit(256 * 3);
    // Each row fixes g and r and runs b through 0..255, so the loops cover every colour once per
    // function.
    for (const TPointArray* f : {&kFalling, &kStep, &kBright}) {
        TFuncSegments seg;
        BuildSegmentTable(*f, seg);
        const TBrightnessMap map(seg);
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g) {
                for (int b = 0; b < 256; ++b) {
                    row[size_t(3 * b)] = uint8_t(b);
                    row[size_t(3 * b + 1)] = uint8_t(g);
                    row[size_t(3 * b + 2)] = uint8_t(r);
                }
                // The copy is needed because TransformPixel overwrites its input.
                lit = row;
                for (int b = 0; b < 256; ++b) TransformPixel(seg, lit.data() + 3 * b);
                map.TransformRow(row.data(), out.data(), 256);
                ASSERT_EQ(out, lit) << "g " << g << " r " << r;
            }
    }
}

// A fixed seed makes the 400 random functions reproducible; tabled must equal literal, and literal
// must equal the reference.
TEST(TBrightnessMap, RandomFunctionsAndTables) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 400; ++round) {
        const TPointArray f = RandomFunction(rng);
        TFuncSegments seg;
        BuildSegmentTable(f, seg);
        const TBrightnessMap map(seg);
        std::vector<uint8_t> src(3 * 2000);
        const bool flat = round % 3 == 0;  // narrow ranges hit the scaled and the tabled paths
        // Flat rounds draw channels from 100..139 only.
        for (auto& v : src) v = flat ? uint8_t(rng() % 40 + 100) : uint8_t(rng());
        std::vector<uint8_t> lit = src, out(src.size()), part(src.size());
        for (size_t i = 0; i < src.size(); i += 3) {
            TransformPixel(seg, lit.data() + i);
            const Px p = PartPixel(f, {src[i], src[i + 1], src[i + 2]});
            std::copy(p.begin(), p.end(), part.begin() + long(i));
        }
        map.TransformRow(src.data(), out.data(), src.size() / 3);
        ASSERT_EQ(out, lit) << "round " << round;
        ASSERT_EQ(lit, part) << "round " << round;
    }
}

TEST(TBrightnessMap, NeighboursPassing255ShareOnlyTheirFactor) {
    // One brightness and one largest channel, the other channels swapped: the scaling
    // factor carries over from pixel to pixel, the channels must not.
    TFuncSegments seg;
    // The curve reaches 255 at brightness 50, so the bright pixels here pass 255 and get scaled,
    // and the dark (3, 1, 0) breaks the run before the first pixel repeats.
    BuildSegmentTable({{0, 0}, {50, 255}, {255, 255}}, seg);
    const TBrightnessMap map(seg);
    const std::vector<uint8_t> src{200, 100, 50, 200, 50, 100, 50, 200, 100, 100, 200, 50, 3, 1, 0, 200, 100, 50};
    std::vector<uint8_t> out(src.size()), lit = src;
    map.TransformRow(src.data(), out.data(), src.size() / 3);
    for (size_t i = 0; i < lit.size(); i += 3) TransformPixel(seg, lit.data() + i);
    EXPECT_EQ(out, lit);
    // (200, 100, 50) has brightness 132, mapped to 255; blue becomes about 386 and is scaled down
    // to 255.
    EXPECT_EQ(out[0], 255);
}

// Rows of different lengths and an empty row are all transformed; old target contents are replaced
// and the segment table is rebuilt from the points.
TEST(ApplyFuncToTab, TransformsACopyRowByRow) {
    const TImgTabBGR src{{200, 200, 200, 255, 0, 0}, {100, 50, 0}, {}};
    TImgTabBGR dst{{9}};
    TFuncSegments seg;
    TRecordingProgress bar;
    TRecordingReporter rep;
    ASSERT_TRUE(ApplyFuncToTab(src, dst, kFalling, seg, &bar, &rep));
    EXPECT_EQ(dst, (TImgTabBGR{{55, 55, 55, 187, 0, 0}, {255, 127, 0}, {}}));
    EXPECT_EQ(seg.size(), 2u);
    EXPECT_TRUE(rep.Entries.empty());
    // The bar gets the row count 3, then positions 0 to 3, then 0 again.
    const std::vector<std::pair<char, int>> calls = {{'n', 0}, {'x', 3}, {'p', 0}, {'p', 1}, {'p', 2}, {'p', 3}, {'p', 0}};
    EXPECT_EQ(bar.Calls, calls);
    // The source is never changed, and a second run gives the same result.
    EXPECT_EQ(src, (TImgTabBGR{{200, 200, 200, 255, 0, 0}, {100, 50, 0}, {}}));
    TImgTabBGR again;
    // A null bar and a null reporter are accepted.
    ASSERT_TRUE(ApplyFuncToTab(src, again, kFalling, seg, nullptr, nullptr));
    EXPECT_EQ(again, dst);
}

TEST(ApplyFuncToTab, NothingToDo) {
    TImgTabBGR dst{{1, 2, 3}};
    TFuncSegments seg{TFuncSegment{}};
    TRecordingProgress bar;
    // An empty source fails before the bar is touched or the segment table rebuilt.
    EXPECT_FALSE(ApplyFuncToTab({}, dst, kFalling, seg, &bar, nullptr));
    EXPECT_TRUE(bar.Calls.empty());
    EXPECT_EQ(seg.size(), 1u);  // not even rebuilt
    // A single point rebuilds the table to empty and fails, leaving the target as it was.
    EXPECT_FALSE(ApplyFuncToTab({{5, 5, 5}}, dst, {{0, 0}}, seg, &bar, nullptr));
    EXPECT_TRUE(seg.empty());
    EXPECT_EQ(dst, (TImgTabBGR{{1, 2, 3}}));
    // The bar was set up before the table turned out too short, and stays so.
    const std::vector<std::pair<char, int>> calls = {{'n', 0}, {'x', 1}, {'p', 0}};
    EXPECT_EQ(bar.Calls, calls);
}

TEST(ApplyFuncToTab, FailuresEmptyTheTarget) {
    const QString warning = QString::fromUtf8("TabBRGtoTabBGR : Не могу скопировать массив.");
    // A row whose length is not a multiple of 3, and 65537 rows, each end in one warning, an empty
    // target and the bar at 0.
    for (const TImgTabBGR& src : {TImgTabBGR{{1, 2, 3}, {1, 2, 3, 4}}, TImgTabBGR(65537, std::vector<uint8_t>{7, 7, 7})}) {
        SCOPED_TRACE(testing::Message() << src.size() << " rows");
        TImgTabBGR dst{{1, 2, 3}};
        TFuncSegments seg;
        TRecordingReporter rep;
        TRecordingProgress bar;
        EXPECT_FALSE(ApplyFuncToTab(src, dst, kRising, seg, &bar, &rep));
        EXPECT_TRUE(dst.empty());
        ASSERT_EQ(rep.Entries.size(), 1u);
        EXPECT_EQ(rep.Entries[0].Kind, "warning");
        EXPECT_EQ(rep.Last(), warning);
        EXPECT_EQ(bar.Position, 0);
    }
    TImgTabBGR dst;
    TFuncSegments seg;
    // Exactly 65536 rows are still accepted.
    EXPECT_TRUE(ApplyFuncToTab(TImgTabBGR(65536, std::vector<uint8_t>{7, 7, 7}), dst, kRising, seg, nullptr, nullptr));
    EXPECT_EQ(dst.size(), 65536u);
}
