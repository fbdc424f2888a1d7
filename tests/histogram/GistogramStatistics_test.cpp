// The statistics of the level histograms and the statistical methods: known answers on
// small pictures, a plain loop over random pictures, and what the methods do to a
// picture once applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "GistogramStatistics.h"
#include "GistogramTransform.h"

using namespace lumivex;

namespace {

TImgTabBGR Grey(const std::vector<int>& levels) {
    std::vector<uint8_t> row;
    for (int v : levels) row.insert(row.end(), {uint8_t(v), uint8_t(v), uint8_t(v)});
    return {row};
}

TLevelCounts YOf(const TImgTabBGR& t) {
    TLevelTables levels;
    CountLevels(t, levels);
    return levels.Y;
}

std::vector<int> RampLevels() {
    std::vector<int> v(256);
    for (int i = 0; i < 256; ++i) v[size_t(i)] = i;
    return v;
}

TPointArray Identity256() {
    TPointArray p;
    for (int i = 0; i < 256; ++i) p.push_back({i, i});
    return p;
}

}  // namespace

// Grey pixels have Y = their level; each row of the table is one picture with its
// statistics and the four methods' answers.
TEST(GistogramStatistics, KnownPictures) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        TLevelStats y;
        TPointArray equalize;      // empty: not checked here
        const char* otsu;          // expected refusal, or null with OtsuPoints below
        TPointArray otsuPoints;
        int percent;
        const char* stretch;
        TPointArray stretchPoints;
    };
    const std::vector<Case> cases = {
        {"two levels", {50, 200, 50, 200}, {4, 50, 200, 125, 5625, 75, 50, 50}, {}, nullptr,
         {{0, 0}, {50, 0}, {50, 255}, {255, 255}}, 25, nullptr, {{0, 0}, {50, 0}, {200, 255}, {255, 255}}},
        {"ramp", RampLevels(), {256, 0, 255, 127.5, 5461.25, std::sqrt(5461.25), 127, 0}, Identity256(), nullptr,
         {{0, 0}, {127, 0}, {127, 255}, {255, 255}}, 10, nullptr, {{0, 0}, {25, 0}, {230, 255}, {255, 255}}},
        {"ramp, no cut", RampLevels(), {256, 0, 255, 127.5, 5461.25, std::sqrt(5461.25), 127, 0}, {}, nullptr,
         {{0, 0}, {127, 0}, {127, 255}, {255, 255}}, 0, nullptr, {{0, 0}, {255, 255}}},
        {"flat", {77, 77, 77}, {3, 77, 77, 77, 0, 0, 77, 77}, {{0, 0}, {255, 255}}, kMsgOtsuOneLevel, {}, 0,
         kMsgStretchNoRange, {}},
        {"flat white", {255, 255}, {2, 255, 255, 255, 0, 0, 255, 255}, {{0, 0}, {255, 255}}, kMsgOtsuOneLevel, {},
         49, kMsgStretchNoRange, {}},
        {"one pixel", {100}, {1, 100, 100, 100, 0, 0, 100, 100}, {{0, 0}, {255, 255}}, kMsgOtsuOneLevel, {}, 0,
         kMsgStretchNoRange, {}},
        {"black and one white", {0, 0, 0, 255}, {4, 0, 255, 63.75, 12192.1875, std::sqrt(12192.1875), 0, 0}, {},
         nullptr, {{0, 0}, {0, 255}, {255, 255}}, 0, nullptr, {{0, 0}, {255, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLevelCounts y = YOf(Grey(c.levels));
        TLevelStats s;
        ASSERT_TRUE(LevelStatistics(y, s));
        EXPECT_EQ(s.N, c.y.N);
        EXPECT_EQ(s.Min, c.y.Min);
        EXPECT_EQ(s.Max, c.y.Max);
        EXPECT_DOUBLE_EQ(s.Mean, c.y.Mean);
        EXPECT_DOUBLE_EQ(s.Variance, c.y.Variance);
        EXPECT_DOUBLE_EQ(s.SD, c.y.SD);
        EXPECT_EQ(s.Median, c.y.Median);
        EXPECT_EQ(s.Mode, c.y.Mode);
        TPointArray points{{1, 2}};
        if (!c.equalize.empty()) {
            EXPECT_EQ(EqualizePoints(y, points), nullptr);
            EXPECT_EQ(points, c.equalize);
        }
        points = {{1, 2}};
        EXPECT_EQ(OtsuPoints(y, points), c.otsu);
        EXPECT_EQ(points, c.otsu ? (TPointArray{{1, 2}}) : c.otsuPoints);
        points = {{1, 2}};
        EXPECT_EQ(StretchPoints(y, c.percent, points), c.stretch);
        EXPECT_EQ(points, c.stretch ? (TPointArray{{1, 2}}) : c.stretchPoints);
    }
}

TEST(GistogramStatistics, EmptyPictureIsRefusedByEveryone) {
    const TLevelCounts none{};
    TLevelStats s;
    EXPECT_FALSE(LevelStatistics(none, s));
    TPointArray p;
    int t = 0, lo = 0, hi = 0;
    EXPECT_EQ(EqualizePoints(none, p), kMsgStatNoPixels);
    EXPECT_EQ(MatchPoints(none, YOf(Grey({1})), p), kMsgStatNoPixels);
    EXPECT_EQ(MatchPoints(YOf(Grey({1})), none, p), kMsgStatNoPixels);
    EXPECT_EQ(OtsuThreshold(none, t), kMsgStatNoPixels);
    EXPECT_EQ(StretchLimits(none, 5, lo, hi), kMsgStatNoPixels);
    EXPECT_TRUE(p.empty());
}

// round(255 (c - c0) / (N - c0)) at exact halves goes up, where rounding to even
// (the program's usual rounding) would go down.
TEST(GistogramStatistics, EqualisingRoundsHalvesUp) {
    struct Case {
        int darkest, c0, between, rest;  // counts at darkest, darkest + 1, darkest + 2
        int expected;                    // Y at darkest + 1
    };
    for (const Case& c : {Case{0, 1, 1, 101, 3},  // 255 / 102 = 2.5
                          Case{10, 5, 1, 509, 1},  // 255 / 510 = 0.5
                          Case{3, 2, 2, 200, 3}})  // 510 / 202 = 2.52...
    {
        SCOPED_TRACE(c.darkest);
        TLevelCounts h{};
        h[size_t(c.darkest)] = c.c0;
        h[size_t(c.darkest + 1)] = c.between;
        h[size_t(c.darkest + 2)] = c.rest;
        TPointArray p;
        ASSERT_EQ(EqualizePoints(h, p), nullptr);
        ASSERT_EQ(p.size(), 256u);
        EXPECT_EQ(p[size_t(c.darkest)].Y, 0);
        EXPECT_EQ(p[size_t(c.darkest + 1)].Y, c.expected);
        EXPECT_EQ(p[size_t(c.darkest + 2)].Y, 255);
        if (c.darkest > 0) {
            EXPECT_EQ(p[size_t(c.darkest - 1)].Y, 0);
        }
    }
}

// Two separated peaks: every threshold between them gives the same between-class
// variance, and the first of them (the top of the lower peak) is taken.
TEST(GistogramStatistics, OtsuOfTwoClearPeaks) {
    TLevelCounts h{};
    for (int d = -5; d <= 5; ++d) {
        h[size_t(60 + d)] = 100 - 15 * std::abs(d);
        h[size_t(180 + d)] = 100 - 15 * std::abs(d);
    }
    int t = -1;
    ASSERT_EQ(OtsuThreshold(h, t), nullptr);
    EXPECT_EQ(t, 65);
    TPointArray p;
    ASSERT_EQ(OtsuPoints(h, p), nullptr);
    EXPECT_EQ(p, (TPointArray{{0, 0}, {65, 0}, {65, 255}, {255, 255}}));
}

// Matching a picture to itself maps each of its levels to itself, and a level it lacks
// to the level present below it (0 below the darkest).
TEST(GistogramStatistics, MatchingToItselfIsTheIdentityOnItsLevels) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TLevelCounts h{};
        for (int i = 0; i < 40; ++i) h[rng() % 256] += 1 + rng() % 1000;
        TPointArray p;
        ASSERT_EQ(MatchPoints(h, h, p), nullptr);
        ASSERT_EQ(p.size(), 256u);
        int below = 0;
        for (int l = 0; l < 256; ++l) {
            if (h[size_t(l)] > 0) below = l;
            EXPECT_EQ(p[size_t(l)].X, l);
            EXPECT_EQ(p[size_t(l)].Y, below) << "level " << l;
        }
    }
    // To a two-level target: the darker half of a ramp goes to its lower level.
    TPointArray p;
    ASSERT_EQ(MatchPoints(YOf(Grey(RampLevels())), YOf(Grey({40, 220})), p), nullptr);
    EXPECT_EQ(p[0].Y, 40);
    EXPECT_EQ(p[127].Y, 40);
    EXPECT_EQ(p[128].Y, 220);
    EXPECT_EQ(p[255].Y, 220);
}

// The statistics of each channel against a plain loop over the pixels.
TEST(GistogramStatistics, AgreeWithAPlainLoopOnRandomPictures) {
    std::mt19937 rng(11);
    for (int round = 0; round < 12; ++round) {
        const int w = 1 + int(rng() % 70), h = 1 + int(rng() % 50);
        SCOPED_TRACE(::testing::Message() << round << ": " << w << " x " << h);
        const int spread = 1 + int(rng() % 256);
        TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
        for (auto& row : t)
            for (uint8_t& v : row) v = uint8_t(rng() % unsigned(spread));
        TLevelTables levels;
        CountLevels(t, levels);
        ASSERT_EQ(levels.N, uint64_t(w) * uint64_t(h));
        std::vector<int> values[4];
        for (const auto& row : t)
            for (size_t i = 0; i < row.size(); i += 3) {
                const double b = row[i], g = row[i + 1], r = row[i + 2];
                values[0].push_back(row[i + 2]);
                values[1].push_back(row[i + 1]);
                values[2].push_back(row[i]);
                values[3].push_back(int(std::sqrt((b * b + g * g + r * r) / 3)));
            }
        const TLevelCounts* counts[4] = {&levels.R, &levels.G, &levels.B, &levels.Y};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("RGBY"[k]);
            std::vector<int> v = values[k];
            std::sort(v.begin(), v.end());
            long double sum = 0;
            std::map<int, int> seen;
            for (int x : v) {
                sum += x;
                ++seen[x];
            }
            const long double mean = sum / v.size();
            long double dev = 0;
            for (int x : v) dev += (x - mean) * (x - mean);
            int mode = v.front(), most = 0;
            for (auto [level, n] : seen)
                if (n > most) most = n, mode = level;
            TLevelStats s;
            ASSERT_TRUE(LevelStatistics(*counts[k], s));
            EXPECT_EQ(s.N, v.size());
            EXPECT_EQ(s.Min, v.front());
            EXPECT_EQ(s.Max, v.back());
            EXPECT_NEAR(s.Mean, double(mean), 1e-9);
            EXPECT_NEAR(s.Variance, double(dev / v.size()), 1e-8);
            EXPECT_NEAR(s.SD, std::sqrt(double(dev / v.size())), 1e-9);
            EXPECT_EQ(s.Median, v[(v.size() + 1) / 2 - 1]);
            EXPECT_EQ(s.Mode, mode);
        }
    }
}

// The printed line: tabs, six decimals, the point whatever the locale.
TEST(GistogramStatistics, StatsLine) {
    TLevelStats s{4, 50, 200, 125, 5625, 75, 50, 50};
    EXPECT_EQ(StatsLine(QStringLiteral("Y"), s),
              QStringLiteral("Y\t4\t50\t200\t125.000000\t5625.000000\t75.000000\t50\t50"));
    EXPECT_EQ(StatNumber(2.0 / 3), QStringLiteral("0.666667"));
}

// The variance of a picture far beyond 64-bit sums of squares' products: N Q - S^2 is
// formed exactly, so half black, half white gives exactly 127.5^2.
TEST(GistogramStatistics, VarianceOfAHugeCountIsExact) {
    TLevelCounts h{};
    h[0] = 3'000'000'000LL;
    h[255] = 3'000'000'000LL;
    TLevelStats s;
    ASSERT_TRUE(LevelStatistics(h, s));
    EXPECT_EQ(s.Variance, 127.5 * 127.5);
    EXPECT_EQ(s.Mean, 127.5);
    EXPECT_EQ(s.Median, 0);
}

// Kolmogorov distance of a histogram from the flat one over 0..255: the largest gap
// between its cumulative share and (l + 1) / 256.
double DistanceFromFlat(const TLevelCounts& h) {
    double n = 0;
    for (auto c : h) n += double(c);
    double run = 0, worst = 0;
    for (int l = 0; l < 256; ++l) {
        run += double(h[size_t(l)]);
        worst = std::max(worst, std::fabs(run / n - (l + 1) / 256.0));
    }
    return worst;
}

// A dark picture of many colours, equalised and applied: its Y histogram ends within
// 0.05 of the flat one (Kolmogorov distance), from more than 0.6 before.
TEST(GistogramStatistics, EqualisedPictureIsFlatter) {
    std::mt19937 rng(3);
    TImgTabBGR dark(120, std::vector<uint8_t>(160 * 3));
    for (size_t r = 0; r < dark.size(); ++r)
        for (size_t i = 0; i < dark[r].size(); ++i)
            dark[r][i] = uint8_t((r / 3 + i / 9) % 50 + rng() % 30);
    const TLevelCounts before = YOf(dark);
    TPointArray points;
    ASSERT_EQ(EqualizePoints(before, points), nullptr);
    TImgTabBGR result;
    TFuncSegments segments;
    ASSERT_TRUE(ApplyFuncToTab(dark, result, points, segments, nullptr, nullptr));
    const TLevelCounts after = YOf(result);
    EXPECT_GT(DistanceFromFlat(before), 0.6);
    EXPECT_LT(DistanceFromFlat(after), 0.05);
}

// The thinned curve gives the same output at every level; on a picture with gaps
// (flat runs of the equalising curve) it needs far fewer points.
TEST(GistogramStatistics, ThinnedCurvesKeepEveryLevel) {
    std::mt19937 rng(5);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        TLevelCounts h{}, target{};
        const int present = 1 + int(rng() % 60);
        for (int i = 0; i < present; ++i) h[rng() % 256] += 1 + rng() % 5000;
        for (int i = 0; i < 30; ++i) target[rng() % 256] += 1 + rng() % 5000;
        TPointArray eq, match;
        ASSERT_EQ(EqualizePoints(h, eq), nullptr);
        ASSERT_EQ(MatchPoints(h, target, match), nullptr);
        for (const TPointArray& full : {eq, match}) {
            if (full.size() < 256) continue;  // the identity of a flat picture
            const auto levels = FunctionAtLevels(full);
            for (int l = 0; l < 256; ++l) ASSERT_EQ(levels[size_t(l)], full[size_t(l)].Y) << l;
            const TPointArray thin = ThinPoints(full);
            EXPECT_EQ(FunctionAtLevels(thin), levels);
            EXPECT_EQ(thin.front(), full.front());
            EXPECT_EQ(thin.back(), full.back());
            if (present < 20) {
                EXPECT_LT(thin.size(), 2u * present + 4);
            }
        }
    }
    // The identity needs only its ends.
    EXPECT_EQ(ThinPoints(Identity256()), (TPointArray{{0, 0}, {255, 255}}));
}
