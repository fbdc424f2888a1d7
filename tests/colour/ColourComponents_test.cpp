// The colour components against a plain transcription of their definitions: the
// hue in floating point from its sector formula, the others in plain integer
// division, the brightness from its square root. Every colour of the cube is
// checked, and the sector boundaries, greys and black by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ColourComponents.h"
#include "Recorders.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using C = TColourComponent;

// Computes one component straight from its formula, taking the channels in blue, green, red order
// as the table stores them; the integer forms round by adding half the divisor before dividing.
int NaiveComponent(C component, int b, int g, int r) {
    const int v = std::max({r, g, b});
    const int m = std::min({r, g, b});
    const int c = v - m;
    switch (component) {
    case C::R: return r;
    case C::G: return g;
    case C::B: return b;
    // Root of the mean square, truncated: pure blue gives sqrt(65025 / 3) = sqrt(21675) = 147.2,
    // so 147.
    case C::Y: return int(std::sqrt(double(b * b + g * g + r * r) / 3));
    case C::L: return (299 * r + 587 * g + 114 * b + 500) / 1000;
    // Scaled by one million. Only the top needs the cap, since pure blue reaches 256, while the
    // least value, yellow's, is 1.
    case C::Cb: return std::min(255, (128000000 - 168736 * r - 331264 * g + 500000 * b + 500000) / 1000000);
    case C::Cr: return std::min(255, (128000000 + 500000 * r - 418688 * g - 81312 * b + 500000) / 1000000);
    case C::V: return v;
    // The same as 255 * c / v rounded with halves up: R G B 100 50 50 gives (25500 + 100) / 200 =
    // 128.
    case C::S: return v == 0 ? 0 : (510 * c + v) / (2 * v);
    case C::H: {
        if (c == 0) return 0;
        double h;
        // Red is tested first, then green, so a tie for the largest channel falls in the earlier
        // sector: yellow is red's, at 60 degrees.
        if (v == r) h = 60.0 * (g - b) / c;
        else if (v == g) h = 120 + 60.0 * (b - r) / c;
        else h = 240 + 60.0 * (r - g) / c;
        if (h < 0) h += 360;
        // A turn becomes 256 steps and 256 wraps to 0. For R G B 255 0 1: -0.235 + 360 = 359.76
        // degrees, times 256 / 360 is 255.83, which rounds to 256.
        return int(std::lround(h * 256 / 360)) % 256;
    }
    }
    // Reached only by a value outside the cases; -1 matches no byte, so such a component fails the
    // comparison.
    return -1;
}

std::string Name(C component) { return ComponentName(component); }

// Every colour of the cube through the table routine: one 256 x 256 table of all
// (blue, green) per red level.
TEST(ColourComponents, EveryColourOfTheCubeMatchesTheDefinitions) {
    // The rows index green and the pixels blue. The same table is refilled for each red level, so
    // each pass covers 65536 colours.
    TImgTabBGR table(256, std::vector<uint8_t>(256 * 3));
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                uint8_t* p = &table[size_t(g)][size_t(b) * 3];
                p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
            }
        for (const TComponentName& n : kColourComponents) {
            TImgTabBGR out;
            ASSERT_TRUE(ComponentToTab(table, out, n.Component));
            ASSERT_EQ(out.size(), 256u);
            // Failures are counted per component and capped at five, so a wrong formula reports a
            // few pixels rather than thousands.
            int failures = 0;
            for (int g = 0; g < 256 && failures < 5; ++g)
                for (int b = 0; b < 256 && failures < 5; ++b) {
                    const uint8_t* q = &out[size_t(g)][size_t(b) * 3];
                    const int want = NaiveComponent(n.Component, b, g, r);
                    if (q[0] != want || q[1] != want || q[2] != want) {
                        ++failures;
                        ADD_FAILURE() << n.Name << " of R G B " << r << ' ' << g << ' ' << b << ": " << int(q[0])
                                      << ' ' << int(q[1]) << ' ' << int(q[2]) << ", want " << want;
                    }
                }
            // Stops at the first component that failed, before the remaining red levels repeat the
            // flood.
            ASSERT_EQ(failures, 0);
        }
    }
}

struct TKnown {
    int R, G, B;
    C Component;
    int Want;
    const char* Why;
};

// Known answers worked by hand.
const TKnown kKnown[] = {
    // The hue at the sector boundaries: 0, 60, ..., 300 degrees are 0, 43, 85, 128, 171, 213.
    {255, 0, 0, C::H, 0, "red"},
    {255, 255, 0, C::H, 43, "yellow: red and green both largest, the red sector"},
    {0, 255, 0, C::H, 85, "green"},
    {0, 255, 255, C::H, 128, "cyan: green and blue both largest, the green sector"},
    {0, 0, 255, C::H, 171, "blue"},
    {255, 0, 255, C::H, 213, "magenta: -60 degrees plus 360"},
    {255, 0, 1, C::H, 0, "359.76 degrees rounds to 256, which wraps to 0"},
    {255, 0, 3, C::H, 255, "359.29 degrees is 255.5 less a little"},
    {255, 254, 0, C::H, 42, "just before yellow"},
    {254, 255, 0, C::H, 43, "just after yellow, the green sector"},
    {1, 0, 0, C::H, 0, "the darkest red"},
    // Greys and black: no hue, no saturation.
    {0, 0, 0, C::H, 0, "black"},
    {0, 0, 0, C::S, 0, "black: V = 0"},
    {0, 0, 0, C::V, 0, "black"},
    {128, 128, 128, C::H, 0, "grey"},
    {128, 128, 128, C::S, 0, "grey"},
    {128, 128, 128, C::V, 128, "grey"},
    {255, 255, 255, C::S, 0, "white"},
    {1, 0, 0, C::S, 255, "any pure colour is saturated"},
    {100, 50, 50, C::S, 128, "255 * 50 / 100 = 127.5, halves up"},
    {101, 50, 50, C::S, 129, "255 * 51 / 101 = 128.76"},
    // Luma and chroma: the rounding and the top of the chroma.
    {255, 255, 255, C::L, 255, "white"},
    {0, 0, 1, C::L, 0, "0.614 rounds down"},
    {0, 0, 5, C::L, 1, "1.07"},
    {128, 128, 128, C::Cb, 128, "greys have no chroma"},
    {128, 128, 128, C::Cr, 128, "greys have no chroma"},
    {0, 0, 255, C::Cb, 255, "pure blue would be 256"},
    {255, 0, 0, C::Cr, 255, "pure red would be 256"},
    {255, 255, 0, C::Cb, 1, "yellow: 0.5 plus the half"},
    // The brightness: truncated, not rounded.
    {255, 255, 255, C::Y, 255, "white"},
    {0, 0, 255, C::Y, 147, "sqrt(21675) = 147.2"},
    {1, 1, 2, C::Y, 1, "sqrt(2) = 1.41"},
    {10, 20, 30, C::R, 10, "the channel"},
    {10, 20, 30, C::G, 20, "the channel"},
    {10, 20, 30, C::B, 30, "the channel"},
};

TEST(ColourComponents, KnownAnswers) {
    for (const TKnown& k : kKnown) {
        EXPECT_EQ(ComponentOf(k.Component, uint8_t(k.B), uint8_t(k.G), uint8_t(k.R)), k.Want)
            << Name(k.Component) << " of R G B " << k.R << ' ' << k.G << ' ' << k.B << ": " << k.Why;
        // The same pixel as a one-row table checks that the table routine agrees with the
        // single-pixel one and writes the component into all three channels.
        const TImgTabBGR one{{uint8_t(k.B), uint8_t(k.G), uint8_t(k.R)}};
        TImgTabBGR out;
        ASSERT_TRUE(ComponentToTab(one, out, k.Component));
        EXPECT_EQ(out, (TImgTabBGR{{uint8_t(k.Want), uint8_t(k.Want), uint8_t(k.Want)}})) << k.Why;
    }
}

TEST(ColourComponents, AllComponentsFollowTheListOrder) {
    // NaiveComponent gets the same three numbers as blue 30, green 20, red 10; the results are
    // compared in kColourComponents' order.
    const auto all = AllComponentsOf(30, 20, 10);
    for (size_t i = 0; i < kColourComponents.size(); ++i)
        EXPECT_EQ(all[i], NaiveComponent(kColourComponents[i].Component, 30, 20, 10)) << kColourComponents[i].Name;
}

TEST(ColourComponents, NamesAreTheCommandLineCapitals) {
    for (const TComponentName& n : kColourComponents) {
        ASSERT_TRUE(ComponentByName(n.Name).has_value()) << n.Name;
        EXPECT_EQ(*ComponentByName(n.Name), n.Component);
        EXPECT_EQ(std::string(ComponentName(n.Component)), n.Name);
    }
    // Matching is exact: other case, a trailing space, a longer word and the empty string are all
    // refused.
    for (const char* bad : {"", "h", "Cb", "cr", "RGB", "HUE", "R "}) EXPECT_FALSE(ComponentByName(bad).has_value()) << bad;
}

TEST(ColourComponents, TablesWithoutWholePixelsOrOfUnevenRowsAreRefusedAndNothingIsLost) {
    // An empty table, a table whose only row is empty, rows of unequal length, a row that is not
    // whole pixels, and a trailing empty row.
    const std::vector<TImgTabBGR> bad = {
        {},
        {{}},
        {{1, 2, 3}, {1, 2, 3, 4, 5, 6}},
        {{1, 2, 3, 4}},
        {{1, 2, 3, 4, 5, 6}, {}},
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        // Prefilled so a refusal can be shown to leave the target as it was.
        TImgTabBGR dst{{9, 9, 9}};
        test::TRecordingReporter rep;
        EXPECT_FALSE(ComponentToTab(bad[i], dst, C::H, nullptr, &rep)) << "case " << i;
        EXPECT_EQ(dst, (TImgTabBGR{{9, 9, 9}})) << "case " << i;
        // Each refusal must give exactly one warning, carrying the shared bad-table message.
        ASSERT_EQ(rep.Entries.size(), 1u) << "case " << i;
        EXPECT_EQ(rep.Entries[0].Kind, "warning");
        EXPECT_EQ(rep.Entries[0].Text, QString::fromUtf8(kMsgColourBadTable));
    }
}

// Odd sizes and random colours: the same bytes at every thread count, the progress
// reported from the calling thread only and back to 0 at the end.
class ComponentThreads : public ::testing::TestWithParam<test::TSize> {};

TEST_P(ComponentThreads, SameBytesAtAnyThreadCount) {
    const test::TSize size = GetParam();
    // The seed follows from the size, so each size gets its own colours, yet every run gets the
    // same ones.
    const TImgTabBGR src = test::RandomTable(size.W, size.H, uint32_t(size.W * 7 + size.H));
    for (const TComponentName& n : kColourComponents) {
        TImgTabBGR expected;
        {
            // The single-thread result is the reference that the other thread counts must equal
            // byte for byte.
            test::TThreadCountScope one(1);
            ASSERT_TRUE(ComponentToTab(src, expected, n.Component));
        }
        for (int threads : test::kThreadCounts) {
            test::TThreadCountScope scope(threads);
            TImgTabBGR dst(2, std::vector<uint8_t>(6, 7));  // a reused target of another shape
            test::TThreadCheckingProgress bar;
            ASSERT_TRUE(ComponentToTab(src, dst, n.Component, &bar));
            EXPECT_TRUE(dst == expected) << n.Name << ", " << threads << " threads";
            // The recording bar counts calls from other threads. Its maximum is the source row
            // count and its last position 0.
            EXPECT_EQ(bar.ForeignCalls, 0) << n.Name;
            EXPECT_EQ(bar.Max, size.H);
            ASSERT_FALSE(bar.Positions.empty());
            EXPECT_EQ(bar.Positions.back(), 0);
        }
        // And every pixel is its own component.
        for (size_t r = 0; r < src.size(); r += std::max<size_t>(1, src.size() / 7))
            for (size_t x = 0; x + 2 < src[r].size(); x += 3)
                ASSERT_EQ(expected[r][x], NaiveComponent(n.Component, src[r][x], src[r][x + 1], src[r][x + 2]))
                    << n.Name << " row " << r << " byte " << x;
    }
}

// Each size becomes its own test, named by SizeName.
INSTANTIATE_TEST_SUITE_P(OddSizes, ComponentThreads, ::testing::ValuesIn(test::kOddSizes),
                         [](const auto& info) { return test::SizeName(info.param); });

}  // namespace
}  // namespace lumivex
