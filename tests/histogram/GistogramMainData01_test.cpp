// The histogram: the counts, the normalisation, the Light chart and the limits.
#include <gtest/gtest.h>

#include <random>

#include "GistogramMainData01.h"
#include "Recorders.h"

using namespace lumivex;
using lumivex::test::TRecordingProgress;
using lumivex::test::TRecordingReporter;

namespace {

// Builds h identical rows of w pixels, each stored as the bytes B, G, R in that order.
TImgTabBGR Uniform(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int c = 0; c < w; ++c) {
        row[size_t(3 * c)] = b;
        row[size_t(3 * c + 1)] = g;
        row[size_t(3 * c + 2)] = r;
    }
    return TImgTabBGR(size_t(h), row);
}

// Every bar 0 except the listed ones.
void ExpectBars(const TLevelBars& bars, std::initializer_list<std::pair<int, int>> nonzero) {
    TLevelBars want{};
    for (auto [level, height] : nonzero) want[size_t(level)] = height;
    EXPECT_EQ(bars, want);
}

// Something to see whether a failed computation left the data alone.
TGistogramData Previous() {
    // A non-empty result of a 3 × 2 table, so a failed call that overwrote the data would be
    // noticed.
    TGistogramData d;
    EXPECT_TRUE(CalculateChanels(Uniform(3, 2, 10, 20, 30), d, nullptr, nullptr));
    return d;
}

// Compares every count, maximum, chart and the total, for the check that a refused table changed
// nothing.
bool SameData(const TGistogramData& a, const TGistogramData& b) {
    return a.CountR == b.CountR && a.CountG == b.CountG && a.CountB == b.CountB && a.MaxR == b.MaxR &&
           a.MaxG == b.MaxG && a.MaxB == b.MaxB && a.GistR == b.GistR && a.GistG == b.GistG && a.GistB == b.GistB &&
           a.GistLight == b.GistLight && a.MaxLight == b.MaxLight && a.Total == b.Total;
}

const QString kWarning = QString::fromUtf8("CalculateChanels : Не могу вычислить гистограмму.");

}  // namespace

class GreyImage : public ::testing::TestWithParam<int> {};

// A uniform 7 × 5 grey table puts all 35 pixels at one level, whose bar is scaled to the full 236
// in every channel, Light included.
TEST_P(GreyImage, EveryChartHasOneBarOf236) {
    const int v = GetParam();
    TGistogramData d;
    TRecordingReporter rep;
    ASSERT_TRUE(CalculateChanels(Uniform(7, 5, uint8_t(v), uint8_t(v), uint8_t(v)), d, nullptr, &rep));
    EXPECT_TRUE(rep.Entries.empty());
    EXPECT_EQ(d.Total, 35u);
    EXPECT_EQ(d.CountR[size_t(v)], 35);
    EXPECT_EQ(d.MaxR, 35);
    ExpectBars(d.GistR, {{v, 236}});
    ExpectBars(d.GistG, {{v, 236}});
    ExpectBars(d.GistB, {{v, 236}});
    // round(sqrt(3 x 236^2)) = 409 before the Light chart is scaled.
    EXPECT_EQ(d.MaxLight, 409);
    ExpectBars(d.GistLight, {{v, 236}});
}
INSTANTIATE_TEST_SUITE_P(Levels, GreyImage, ::testing::Values(0, 1, 128, 254, 255));

// Light at level 0 combines the green and blue bars: sqrt(236² + 236²) = 333.8 gives 334; scaling
// 236 by 236/334 gives 166.75, which rounds to 167.
TEST(CalculateChanels, PureRed) {
    TGistogramData d;
    ASSERT_TRUE(CalculateChanels(Uniform(4, 4, 0, 0, 255), d, nullptr, nullptr));
    ExpectBars(d.GistR, {{255, 236}});
    ExpectBars(d.GistG, {{0, 236}});
    ExpectBars(d.GistB, {{0, 236}});
    // Light before scaling: 334 at 0 (two bars), 236 at 255; after: 236 and 167.
    EXPECT_EQ(d.MaxLight, 334);
    ExpectBars(d.GistLight, {{0, 236}, {255, 167}});
}

// 236 × 9,300,000 = 2,194,800,000, above 2^31 − 1 = 2,147,483,647; 9,099,506 × 236 = 2,147,483,416
// is the last count below it.
TEST(CalculateChanels, AWhitePageOfMoreThan9099506PixelsHasOneBar) {
    // 3100 x 3000 = 9,300,000 pixels at one level: 236 x count leaves 32 bits, and the
    // histogram must still be the right one.
    const TImgTabBGR page = Uniform(3100, 3000, 255, 255, 255);
    TGistogramData d;
    TRecordingReporter rep;
    ASSERT_TRUE(CalculateChanels(page, d, nullptr, &rep));
    EXPECT_TRUE(rep.Entries.empty());
    EXPECT_EQ(d.Total, 9'300'000u);
    EXPECT_EQ(d.CountR[255], 9'300'000);
    ExpectBars(d.GistR, {{255, 236}});
    ExpectBars(d.GistG, {{255, 236}});
    ExpectBars(d.GistB, {{255, 236}});
    ExpectBars(d.GistLight, {{255, 236}});
}

// 3033 × 3000 + 507 = 9,099,507 pixels at 255, one past the count that still fits; the single
// black pixel gives 236 × 1 / 9,099,507, which rounds to 0.
TEST(CalculateChanels, TwoLevelsNearTheOldLimit) {
    // 9,099,507 pixels at 255 and 1 at 0: the small bar rounds to 0.
    TImgTabBGR t = Uniform(3033, 3000, 255, 255, 255);
    t.push_back(std::vector<uint8_t>(3 * 507, 255));
    t.push_back({0, 0, 0});
    TGistogramData d;
    ASSERT_TRUE(CalculateChanels(t, d, nullptr, nullptr));
    EXPECT_EQ(d.CountB[255], 9'099'507);
    ExpectBars(d.GistB, {{255, 236}});
}

// A table without rows succeeds and resets all counts, charts and maxima from the previous data,
// and the progress ends at 0.
TEST(CalculateChanels, EmptyTableIsNoFailure) {
    TGistogramData d = Previous();
    TRecordingReporter rep;
    TRecordingProgress bar;
    ASSERT_TRUE(CalculateChanels({}, d, &bar, &rep));
    EXPECT_TRUE(rep.Entries.empty());
    EXPECT_EQ(d.Total, 0u);
    EXPECT_EQ(d.MaxR, 0);
    ExpectBars(d.GistR, {});
    ExpectBars(d.GistLight, {});
    EXPECT_EQ(d.MaxLight, 0);
    EXPECT_EQ(bar.Position, 0);
}

// For 4 rows the recorder expects a reset to 0, the 'x' entry with 3 (the last row index),
// positions 0 to 3 row by row, and a final reset to 0.
TEST(CalculateChanels, ProgressByRow) {
    TGistogramData d;
    TRecordingProgress bar;
    ASSERT_TRUE(CalculateChanels(Uniform(2, 4, 1, 2, 3), d, &bar, nullptr));
    const std::vector<std::pair<char, int>> want = {{'p', 0}, {'x', 3}, {'p', 0}, {'p', 1}, {'p', 2}, {'p', 3}, {'p', 0}};
    EXPECT_EQ(bar.Calls, want);
}

struct LimitCase {
    const char* Name;
    TImgTabBGR Table;
    bool Accepted;
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

// Accepted or not, the progress ends at 0; a refusal reports exactly one warning with the fixed
// text and leaves the data equal to the previous result.
TEST_P(Limits, OverTheLimitIsRefusedAndChangesNothing) {
    const LimitCase& c = GetParam();
    const TGistogramData before = Previous();
    TGistogramData d = before;
    TRecordingReporter rep;
    TRecordingProgress bar;
    EXPECT_EQ(CalculateChanels(c.Table, d, &bar, &rep), c.Accepted);
    EXPECT_EQ(bar.Position, 0);
    if (c.Accepted) {
        EXPECT_TRUE(rep.Entries.empty());
    } else {
        ASSERT_EQ(rep.Entries.size(), 1u);
        EXPECT_EQ(rep.Entries[0].Kind, "warning");
        EXPECT_EQ(rep.Entries[0].Text, kWarning);
        EXPECT_TRUE(SameData(d, before));
    }
}

// Up to 65536 rows and 65536 pixels per row are accepted and one more is refused; a row whose
// length is not a multiple of 3 is refused, while an empty row is accepted.
INSTANTIATE_TEST_SUITE_P(
    Tables, Limits,
    ::testing::Values(LimitCase{"rows65536", Uniform(1, 65536, 1, 1, 1), true},
                      LimitCase{"rows65537", Uniform(1, 65537, 1, 1, 1), false},
                      LimitCase{"pixels65536", Uniform(65536, 1, 1, 1, 1), true},
                      LimitCase{"pixels65537", Uniform(65537, 1, 1, 1, 1), false},
                      LimitCase{"rowOf4Bytes", TImgTabBGR{{1, 2, 3}, {1, 2, 3, 4}}, false},
                      LimitCase{"rowOf2Bytes", TImgTabBGR{{1, 2}}, false},
                      LimitCase{"emptyRow", TImgTabBGR{{1, 2, 3}, {}, {4, 5, 6}}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fixed seed 7 makes every round reproducible; even rounds draw bytes only from 0..3 so levels
// repeat often, and a third of the rows are runs of one value.
TEST(CalculateChanels, CountsAgreeWithThePlainLoop) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TImgTabBGR t(size_t(rng() % 30));
        // Irregular rows, some empty, some of one colour (runs), some random.
        for (auto& row : t) {
            row.resize(size_t(rng() % 50) * 3);
            const bool run = rng() % 3 == 0;
            const uint8_t v = uint8_t(rng());
            for (auto& byte : row) byte = run ? v : uint8_t(rng() % (round % 2 ? 256 : 4));
        }
        TGistogramData d;
        ASSERT_TRUE(CalculateChanels(t, d, nullptr, nullptr));
        TLevelCounts r, g, b;
        CountChannelsPlain(t, r, g, b);
        EXPECT_EQ(d.CountR, r);
        EXPECT_EQ(d.CountG, g);
        EXPECT_EQ(d.CountB, b);
        uint64_t total = 0;
        for (const auto& row : t) total += row.size() / 3;
        EXPECT_EQ(d.Total, total);
        EXPECT_EQ(d.MaxR, *std::max_element(r.begin(), r.end()));
    }
}

// Halves round to the even neighbour: 29.5 gives 30 and 147.5 gives 148, but 88.5 gives 88 and
// 206.5 gives 206.
TEST(NormalizeGistograms, HalvesGoToTheEvenNeighbour) {
    TGistogramData d;
    // 236 x c / 8: c = 1 gives 29.5 (to 30), 3 gives 88.5, 5 gives 147.5, 7 gives 206.5.
    d.CountR[1] = 1;
    d.CountR[3] = 3;
    d.CountR[5] = 5;
    d.CountR[7] = 7;
    d.CountR[8] = 8;
    d.MaxR = 8;
    NormalizeGistograms(d);
    ExpectBars(d.GistR, {{1, 30}, {3, 88}, {5, 148}, {7, 206}, {8, 236}});
    // A channel whose maximum is 0 keeps zeros; Light is the red bars scaled again.
    ExpectBars(d.GistG, {});
    EXPECT_EQ(d.MaxLight, 236);
    EXPECT_EQ(d.GistLight, d.GistR);
}

// Only the four charts are zeroed; the counts, the maxima and the total keep their values.
TEST(ClearGistograms, EmptiesTheChartsOnly) {
    TGistogramData d = Previous();
    const TGistogramData before = d;
    ClearGistograms(d);
    ExpectBars(d.GistR, {});
    ExpectBars(d.GistG, {});
    ExpectBars(d.GistB, {});
    ExpectBars(d.GistLight, {});
    EXPECT_EQ(d.CountR, before.CountR);
    EXPECT_EQ(d.MaxR, before.MaxR);
    EXPECT_EQ(d.Total, before.Total);
}

