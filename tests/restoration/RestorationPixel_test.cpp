// One pixel's window explained: its result is the whole-table routine's at every
// pixel, and the values it marks are the ones the rule names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "RestorationPixel.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using K = TRestorationKind;

// One filter setting with the label used in traces.
struct TFilterCase {
    TRestorationFilter Filter;
    const char* Name;
};

std::vector<TFilterCase> FilterCases() {
    TRestorationFilter f;
    std::vector<TFilterCase> cases;
    // Each case starts from a fresh TRestorationFilter, so D, Q or SMax set on an earlier case
    // never carry over. Those fields are set on cases.back() after the push.
    const auto add = [&](K kind, int size, const char* name) {
        f = TRestorationFilter{};
        f.Kind = kind;
        f.Size = size;
        cases.push_back({f, name});
    };
    add(K::Median, 3, "median 3");
    add(K::Median, 5, "median 5");
    add(K::Median, 7, "median 7");
    add(K::Min, 3, "min 3");
    add(K::Max, 5, "max 5");
    add(K::Midpoint, 3, "midpoint 3");
    add(K::AlphaTrim, 3, "alphatrim 3 D 2");
    cases.back().Filter.D = 2;
    add(K::AlphaTrim, 5, "alphatrim 5 D 24");
    cases.back().Filter.D = 24;
    add(K::AlphaTrim, 3, "alphatrim 3 D 0");
    cases.back().Filter.D = 0;
    add(K::Arithmetic, 3, "arithmetic 3");
    add(K::Arithmetic, 9, "arithmetic 9");
    add(K::Geometric, 3, "geometric 3");
    add(K::Harmonic, 5, "harmonic 5");
    add(K::Contraharmonic, 3, "contraharmonic 3 Q 1.5");
    add(K::Contraharmonic, 3, "contraharmonic 3 Q -1.5");
    cases.back().Filter.Q = -1.5;
    add(K::Contraharmonic, 5, "contraharmonic 5 Q 0");
    cases.back().Filter.Q = 0;
    add(K::AdaptiveMedian, 3, "adaptive 3");
    cases.back().Filter.SMax = 3;
    // All adaptive cases start at size 3 and differ only in SMax.
    add(K::AdaptiveMedian, 3, "adaptive 7");
    cases.back().Filter.SMax = 7;
    add(K::AdaptiveMedian, 3, "adaptive 15");
    cases.back().Filter.SMax = 15;
    return cases;
}

// A picture with impulses and flat patches: the means meet zeros, the adaptive median
// both decides and grows.
TImgTabBGR Speckled(int w, int h, uint32_t seed) {
    TImgTabBGR t = test::RandomTable(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i) {
            uint8_t& v = t[size_t(y)][size_t(i)];
            // k depends on value, row and column. k 0-1 gives pepper, 2-3 gives salt, and 4-5
            // gives flat 100s in the top half only.
            const int k = (v * 7 + y + i) % 10;
            if (k < 2) v = 0;
            else if (k < 4) v = 255;
            else if (k < 6 && y < h / 2) v = 100;
        }
    return t;
}

// For every filter, table, pixel and channel, the explained result must equal the whole-table
// byte. The explanation's own lists must also agree with each other.
TEST(RestorationPixel, EveryPixelsResultIsTheWholeTableRoutines) {
    const std::vector<std::pair<std::string, TImgTabBGR>> tables = {
        {"1x1", test::RandomTable(1, 1, 1)},
        {"2x3", test::RandomTable(2, 3, 2)},
        {"random 13x11", test::RandomTable(13, 11, 3)},
        {"speckled 17x19", Speckled(17, 19, 4)},
    };
    for (const auto& [tableName, src] : tables)
        for (const TFilterCase& fc : FilterCases()) {
            SCOPED_TRACE(tableName + ", " + fc.Name);
            TImgTabBGR whole;
            ASSERT_TRUE(RestorationFilterTab(src, whole, fc.Filter));
            for (int y = 0; y < int(src.size()); ++y)
                for (int x = 0; x < int(src[0].size() / 3); ++x)
                    for (int c = 0; c < 3; ++c) {
                        TPixelWindow e;
                        ASSERT_TRUE(ExplainRestorationPixel(src, x, y, c, fc.Filter, e));
                        ASSERT_EQ(int(e.Result), int(whole[size_t(y)][size_t(3 * x + c)]))
                            << "x " << x << " y " << y << " c " << c;
                        ASSERT_EQ(int(e.Pixel), int(src[size_t(y)][size_t(3 * x + c)]));
                        // The window holds the final Size squared values; for the adaptive median
                        // that is the size it stopped at.
                        ASSERT_EQ(e.Window.size(), size_t(e.Size * e.Size));
                        ASSERT_TRUE(std::is_sorted(e.Sorted.begin(), e.Sorted.end()));
                        // Sorted must be the window's values in order, and Roles gives one role
                        // per sorted value.
                        ASSERT_TRUE(std::is_permutation(e.Sorted.begin(), e.Sorted.end(), e.Window.begin()));
                        ASSERT_EQ(e.Roles.size(), e.Sorted.size());
                    }
        }
}

TEST(RestorationPixel, WindowIsClampedAtTheBorderRowByRow) {
    // 3 x 2, blue channel 10 * (row) + column.
    TImgTabBGR t(2, std::vector<uint8_t>(9));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t[size_t(y)][size_t(3 * x)] = uint8_t(10 * y + x);
    TPixelWindow e;
    TRestorationFilter f;
    // At corner (0,0) the missing row -1 and column -1 repeat row 0 and column 0, read top row
    // first: {0,0,1}, {0,0,1}, {10,10,11}. Sorted, that is 0,0,0,0,1,1,10,10,11, so the middle
    // value, index 4, is 1.
    ASSERT_TRUE(ExplainRestorationPixel(t, 0, 0, 0, f, e));
    EXPECT_EQ(e.Window, (std::vector<uint8_t>{0, 0, 1, 0, 0, 1, 10, 10, 11}));
    EXPECT_EQ(int(e.Result), 1);
    EXPECT_EQ(e.Roles[4], TValueRole::Chosen);
}

TEST(RestorationPixel, RolesFollowTheRule) {
    // One salt pixel in a flat 5 x 5 grey picture, with one pepper beside it.
    TImgTabBGR t(5, std::vector<uint8_t>(15, 90));
    // Salt at (2,2) and pepper at (3,2) in every channel. The 3x3 window around (2,2) holds seven
    // 90s, one 255 and one 0.
    for (int c = 0; c < 3; ++c) t[2][3 * 2 + size_t(c)] = 255, t[2][3 * 3 + size_t(c)] = 0;
    // Explains the green channel of the centre pixel with the given kind, D and Q at the default
    // size.
    const auto roles = [&](K kind, int d, double q) {
        TRestorationFilter f;
        f.Kind = kind;
        f.D = d;
        f.Q = q;
        TPixelWindow e;
        EXPECT_TRUE(ExplainRestorationPixel(t, 2, 2, 1, f, e));
        return e;
    };
    using R = TValueRole;
    TPixelWindow e = roles(K::Median, 0, 0);
    EXPECT_EQ(int(e.Result), 90);
    EXPECT_EQ(std::count(e.Roles.begin(), e.Roles.end(), R::Chosen), 1);
    e = roles(K::AlphaTrim, 2, 0);  // the 0 and the 255 dropped, seven 90s left
    EXPECT_EQ(e.Roles.front(), R::Dropped);
    EXPECT_EQ(e.Roles.back(), R::Dropped);
    EXPECT_EQ(std::count(e.Roles.begin(), e.Roles.end(), R::Used), 7);
    EXPECT_EQ(int(e.Result), 90);
    e = roles(K::Midpoint, 0, 0);
    // (0 + 255) / 2 = 127.5 rounds to 128, with both the smallest and largest values chosen.
    EXPECT_EQ(int(e.Result), 128);
    EXPECT_EQ(std::count(e.Roles.begin(), e.Roles.end(), R::Chosen), 2);
    e = roles(K::Geometric, 0, 0);  // the zero decides
    EXPECT_EQ(int(e.Result), 0);
    EXPECT_EQ(e.Roles.front(), R::Chosen);
    e = roles(K::Contraharmonic, 0, -1.5);  // Q < 0: the zero left out
    EXPECT_EQ(e.Roles.front(), R::Dropped);
    EXPECT_EQ(std::count(e.Roles.begin(), e.Roles.end(), R::Used), 8);
    e = roles(K::Arithmetic, 0, 0);
    EXPECT_EQ(std::count(e.Roles.begin(), e.Roles.end(), R::Used), 9);
    // The sum is 7 * 90 + 255 = 885. The expression (2 * 885 + 9) / 18 = 1779 / 18 = 98 is 885 / 9
    // ≈ 98.3 rounded half up.
    EXPECT_EQ(int(e.Result), (2 * (7 * 90 + 255) + 9) / 18);
}

TEST(RestorationPixel, AdaptiveMedianStagesSayWhyItStopped) {
    using S = TAdaptiveStage;
    // A flat picture: no window decides, so it grows to SMAX and takes the median there.
    TImgTabBGR flat(9, std::vector<uint8_t>(27, 50));
    TRestorationFilter f;
    f.Kind = K::AdaptiveMedian;
    f.SMax = 7;
    TPixelWindow e;
    ASSERT_TRUE(ExplainRestorationPixel(flat, 4, 4, 0, f, e));
    ASSERT_EQ(e.Stages.size(), 3u);
    EXPECT_EQ(e.Stages[0].Outcome, S::Grow);
    EXPECT_EQ(e.Stages[1].Size, 5);
    EXPECT_EQ(e.Stages[2].Size, 7);
    EXPECT_EQ(e.Stages[2].Outcome, S::LastMedian);
    EXPECT_EQ(e.Size, 7);
    EXPECT_EQ(int(e.Result), 50);

    // A ramp with one salt pixel: decided at 3 x 3, the salt is zmax and is replaced.
    TImgTabBGR ramp(5, std::vector<uint8_t>(15));
    for (int y = 0; y < 5; ++y)
        for (int i = 0; i < 15; ++i) ramp[size_t(y)][size_t(i)] = uint8_t(10 * (y * 5 + i / 3));
    for (int c = 0; c < 3; ++c) ramp[2][6 + size_t(c)] = 255;
    // The window sorts to 60,70,80,110,130,160,170,180,255. Since min < 130 < max and the pixel
    // equals the max, it takes the median 130 at 3x3.
    ASSERT_TRUE(ExplainRestorationPixel(ramp, 2, 2, 0, f, e));
    ASSERT_EQ(e.Stages.size(), 1u);
    EXPECT_EQ(e.Stages[0].Outcome, S::TakeMedian);
    EXPECT_EQ(int(e.Result), int(e.Stages[0].Med));
    // Its neighbour is no impulse: kept.
    ASSERT_TRUE(ExplainRestorationPixel(ramp, 1, 2, 0, f, e));
    EXPECT_EQ(e.Stages.back().Outcome, S::KeepPixel);
    EXPECT_EQ(e.Result, e.Pixel);
}

TEST(RestorationPixel, RefusesPixelsOutsideAndFiltersOutOfRange) {
    const TImgTabBGR t = test::RandomTable(4, 3, 9);
    TRestorationFilter f;
    TPixelWindow e;
    e.Result = 77;
    // Columns and rows one past either edge and channel 3 are refused, and e must stay unchanged.
    for (auto [x, y, c] : {std::tuple{-1, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, -1, 0}, {0, 0, 3}})
        EXPECT_FALSE(ExplainRestorationPixel(t, x, y, c, f, e));
    f.Size = 4;
    EXPECT_FALSE(ExplainRestorationPixel(t, 0, 0, 0, f, e));
    f = TRestorationFilter{};
    f.Kind = K::AlphaTrim;
    // At the default 3x3, D = 9 would trim all nine values away.
    f.D = 9;
    EXPECT_FALSE(ExplainRestorationPixel(t, 0, 0, 0, f, e));
    f.Kind = K::Contraharmonic;
    f.Q = 10.5;
    EXPECT_FALSE(ExplainRestorationPixel(t, 0, 0, 0, f, e));
    EXPECT_FALSE(ExplainRestorationPixel(TImgTabBGR{}, 0, 0, 0, TRestorationFilter{}, e));
    // No refusal may write into e; the sentinel 77 must survive.
    EXPECT_EQ(int(e.Result), 77);
}

}  // namespace
}  // namespace lumivex
