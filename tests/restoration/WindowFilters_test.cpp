// The window filters against a plain transcription: each pixel's window gathered
// with clamped rows and columns, sorted, and the rule applied as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "TestThreads.h"
#include "WindowFilters.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::TThreadCountScope;

// The window of (row y, column x, channel c), row by row from the top, each row from
// the left.
std::vector<int> Window(const TImgTabBGR& t, int y, int x, int c, int size) {
    // Each pixel is 3 bytes, so w counts pixels, not bytes; r is the half-width, e.g. size 5 gives
    // r = 2 and a window of 25 values.
    const int h = int(t.size()), w = int(t[0].size() / 3), r = size / 2;
    std::vector<int> v;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Clamping repeats the edge rows and columns: at the corner (0, 0) with size 3, the
            // offsets -1 fall back to 0, so the corner's own value fills 4 of the 9 places.
            const int yy = std::clamp(y + dy, 0, h - 1), xx = std::clamp(x + dx, 0, w - 1);
            // Channel c of pixel column xx sits at byte 3 * xx + c of the row.
            v.push_back(t[size_t(yy)][size_t(3 * xx + c)]);
        }
    return v;
}

// Applies the rule to every channel of every pixel; the rule gets its window by value and the
// pixel's own value, and must return 0..255 because the result is cast to a byte.
template <class Rule>
TImgTabBGR PlainFilter(const TImgTabBGR& src, int size, Rule rule) {
    // Starting from a copy gives the output the source's shape, and every byte is overwritten
    // below.
    TImgTabBGR out = src;
    const int h = int(src.size()), w = int(src[0].size() / 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // Windows are always read from src, never from out, so a pixel already filtered
                // never feeds a neighbour's window.
                const int v = rule(Window(src, y, x, c, size), src[size_t(y)][size_t(3 * x + c)]);
                out[size_t(y)][size_t(3 * x + c)] = uint8_t(v);
            }
    return out;
}

// Sorts v in place before indexing, so after the call the caller can read v.front() and v.back()
// as the window's minimum and maximum.
int Sorted(std::vector<int>& v, size_t i) {
    std::sort(v.begin(), v.end());
    return v[i];
}

TImgTabBGR PlainRank(const TImgTabBGR& src, TRankFilter f, int size, int d) {
    return PlainFilter(src, size, [&](std::vector<int> v, int) {
        std::sort(v.begin(), v.end());
        const int n = int(v.size());
        switch (f) {
        // Sizes are odd, so n is odd and n / 2 is the middle: size 3 gives n = 9 and index 4.
        case TRankFilter::Median: return v[size_t(n / 2)];
        case TRankFilter::Min: return v.front();
        case TRankFilter::Max: return v.back();
        // Rounds half up: a window holding 0 and 255 gives (0 + 255 + 1) / 2 = 128.
        case TRankFilter::Midpoint: return (v.front() + v.back() + 1) / 2;
        case TRankFilter::AlphaTrim: {
            int sum = 0;
            // Drops d / 2 values from each end; with even d the kept count is exactly n - d, e.g.
            // n = 9, d = 2 sums indexes 1..7, seven values.
            for (int i = d / 2; i < n - d / 2; ++i) sum += v[size_t(i)];
            const int m = n - d;
            // Rounded division, half up: sum 703 over m = 7 gives (1406 + 7) / 14 = 100.
            return (2 * sum + m) / (2 * m);
        }
        }
        // Reached only for a value outside the five cases.
        return -1;
    });
}

TImgTabBGR PlainMean(const TImgTabBGR& src, TMeanFilter f, int size, double q) {
    return PlainFilter(src, size, [&](const std::vector<int>& v, int) {
        const double n = double(v.size());
        // The geometric and harmonic means are taken as 0 when any value in the window is zero,
        // instead of taking log(0) or 1 / 0.
        const bool zero = std::find(v.begin(), v.end(), 0) != v.end();
        double s = 0, sd = 0;
        switch (f) {
        case TMeanFilter::Arithmetic: {
            int sum = 0;
            for (int x : v) sum += x;
            // Same half-up rounding as the alpha-trimmed mean: eight 100s and one 255 give (2110 +
            // 9) / 18 = 117.
            return (2 * sum + int(n)) / (2 * int(n));
        }
        case TMeanFilter::Geometric:
            if (zero) return 0;
            for (int x : v) s += std::log(double(x));
            // The exponential of the mean logarithm, rounded to the nearest integer.
            return int(std::round(std::exp(s / n)));
        case TMeanFilter::Harmonic:
            if (zero) return 0;
            for (int x : v) s += 1.0 / double(x);
            // n over the sum of reciprocals, rounded.
            return int(std::round(n / s));
        case TMeanFilter::Contraharmonic:
            for (int x : v) {
                // With a negative Q a zero would be raised to a negative power, so zeros are left
                // out; with Q of zero or more they stay, and pow(0, 0) counts as 1 in the
                // denominator.
                if (q < 0 && x == 0) continue;
                s += std::pow(double(x), q + 1);
                sd += std::pow(double(x), q);
            }
            // An empty denominator, e.g. an all-zero window, gives 0.
            if (sd == 0) return 0;
            // Clamped, because a large Q can push the ratio past the byte range.
            return int(std::clamp(std::round(s / sd), 0.0, 255.0));
        }
        return -1;
    });
}

// Per channel, the window grows from 3 in steps of 2; once its median lies strictly between min
// and max, the pixel is kept if it also lies strictly between them, else replaced by the median;
// when the next window would exceed smax, the last median is used.
TImgTabBGR PlainAdaptive(const TImgTabBGR& src, int smax) {
    TImgTabBGR out = src;
    const int h = int(src.size()), w = int(src[0].size() / 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int z = src[size_t(y)][size_t(3 * x + c)];
                int result = -1;
                for (int s = 3;; s += 2) {
                    std::vector<int> v = Window(src, y, x, c, s);
                    // Sorted leaves v sorted, so front and back are the minimum and maximum of the
                    // same window.
                    const int zmed = Sorted(v, v.size() / 2), zmin = v.front(), zmax = v.back();
                    if (zmin < zmed && zmed < zmax) {
                        result = (zmin < z && z < zmax) ? z : zmed;
                        break;
                    }
                    // smax 7 tries 3, 5 and 7, and stops after 7 because 9 > 7; smax 3 tries only
                    // the 3×3 window.
                    if (s + 2 > smax) {
                        result = zmed;
                        break;
                    }
                }
                out[size_t(y)][size_t(3 * x + c)] = uint8_t(result);
            }
    return out;
}

// Pictures: one pixel, narrower and shorter than any window, random, few levels (ties
// everywhere, as after impulse noise), with zeros, rows longer than the largest
// window many times over (the sliding histograms move far), and rows the large
// median works in several stripes.
struct TPicture {
    std::string Name;
    TImgTabBGR Table;
};

// Every byte is drawn from levels with a fixed seed, so the table is the same on each run; a level
// listed twice, like 0 in the zeros picture, is drawn twice as often.
TImgTabBGR FewLevels(int w, int h, uint32_t seed, std::vector<uint8_t> levels) {
    std::mt19937 rng(seed);
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (auto& row : t)
        for (auto& b : row) b = levels[rng() % levels.size()];
    return t;
}

// One roll per pixel is shared by all three channels, so impulses are black or white pixels; with
// percent 30, rolls 0..14 give 0, 15..29 give 255, and the rest a smooth ramp within 60..179.
TImgTabBGR SaltAndPepper(int w, int h, uint32_t seed, int percent) {
    std::mt19937 rng(seed);
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int roll = int(rng() % 100);
            for (int c = 0; c < 3; ++c)
                t[size_t(y)][size_t(3 * x + c)] =
                    roll < percent / 2 ? 0 : roll < percent ? 255 : uint8_t(60 + (x * 7 + y * 3 + c * 40) % 120);
        }
    return t;
}

std::vector<TPicture> Pictures() {
    return {
        {"1x1", {{17, 200, 0}}},
        {"2x3", test::RandomTable(2, 3, 1)},
        {"3x2", test::RandomTable(3, 2, 2)},
        {"4x4", test::RandomTable(4, 4, 3)},
        {"random 23x17", test::RandomTable(23, 17, 4)},
        {"few levels 41x9", FewLevels(41, 9, 5, {0, 1, 128, 254, 255})},
        {"zeros 19x11", FewLevels(19, 11, 6, {0, 0, 3, 77, 255})},
        {"salt and pepper 70x6", SaltAndPepper(70, 6, 7, 30)},
        // Wider than the large median's stripes of columns: two stripe edges inside.
        {"wide 347x5", test::RandomTable(347, 5, 10)},
    };
}

// All odd; 9 and 15 are taller than several pictures, so the clamped edges fill most of their
// windows.
const int kSizes[] = {3, 5, 7, 9, 15};

TEST(RankFilters, EveryFilterAndSizeGivesThePlainTranscriptionsBytes) {
    for (const TPicture& p : Pictures())
        for (int size : kSizes) {
            // n is the window's value count, which bounds the alpha-trim D values below.
            const int n = size * size;
            struct TCase {
                TRankFilter F;
                int D;
                const char* Name;
            };
            // D of 0 is the plain mean; (n / 3) & ~1 rounds down to even, e.g. size 5 gives 8; n -
            // 1 keeps only the middle value, e.g. size 3 sums v[4] alone.
            const TCase cases[] = {{TRankFilter::Median, 0, "median"},       {TRankFilter::Min, 0, "min"},
                                   {TRankFilter::Max, 0, "max"},             {TRankFilter::Midpoint, 0, "midpoint"},
                                   {TRankFilter::AlphaTrim, 0, "alphatrim 0"}, {TRankFilter::AlphaTrim, 2, "alphatrim 2"},
                                   {TRankFilter::AlphaTrim, (n / 3) & ~1, "alphatrim n/3"},
                                   {TRankFilter::AlphaTrim, n - 1, "alphatrim n-1"}};
            for (const TCase& c : cases) {
                TImgTabBGR dst;
                // The filter must accept every case here; the first refusal stops the test.
                ASSERT_TRUE(RankFilterTab(p.Table, dst, c.F, size, c.D)) << c.Name;
                // Whole tables are compared byte for byte; the message names filter, size and
                // picture.
                EXPECT_TRUE(dst == PlainRank(p.Table, c.F, size, c.D)) << c.Name << " " << size << ", " << p.Name;
            }
        }
}

TEST(MeanFilters, EveryMeanAndSizeGivesThePlainTranscriptionsBytes) {
    for (const TPicture& p : Pictures())
        for (int size : kSizes) {
            struct TCase {
                TMeanFilter F;
                double Q;
                std::string Name;
            };
            std::vector<TCase> cases = {{TMeanFilter::Arithmetic, 0, "arithmetic"},
                                        {TMeanFilter::Geometric, 0, "geometric"},
                                        {TMeanFilter::Harmonic, 0, "harmonic"}};
            // Q from -10 to 10, the accepted ends of the range, including -1, 0, and fractional
            // values.
            for (double q : {-10.0, -1.5, -1.0, -0.25, 0.0, 0.5, 1.5, 10.0})
                cases.push_back({TMeanFilter::Contraharmonic, q, "contraharmonic " + std::to_string(q)});
            for (const TCase& c : cases) {
                TImgTabBGR dst;
                ASSERT_TRUE(MeanFilterTab(p.Table, dst, c.F, size, c.Q)) << c.Name;
                EXPECT_TRUE(dst == PlainMean(p.Table, c.F, size, c.Q)) << c.Name << " " << size << ", " << p.Name;
            }
        }
}

TEST(AdaptiveMedian, EveryLargestWindowGivesThePlainTranscriptionsBytes) {
    std::vector<TPicture> pictures = Pictures();
    // 70 percent impulses make many windows' min, median and max coincide, so windows grow to smax
    // often.
    pictures.push_back({"heavy salt and pepper 33x29", SaltAndPepper(33, 29, 8, 70)});
    for (const TPicture& p : pictures)
        for (int smax : {3, 5, 7, 11, 15}) {
            TImgTabBGR dst;
            ASSERT_TRUE(AdaptiveMedianTab(p.Table, dst, smax));
            EXPECT_TRUE(dst == PlainAdaptive(p.Table, smax)) << "smax " << smax << ", " << p.Name;
        }
}

// A flat picture with one salt pixel: the median and the adaptive median take the
// salt out, the mean only spreads it, min keeps none of it and max spreads it to
// its whole window.
TEST(WindowFilters, OneSaltPixelOnAFlatPicture) {
    // A 9×9 grey picture of 100; bytes 12..14 of row 4 are the three channels of the centre pixel,
    // column 4.
    TImgTabBGR t(9, std::vector<uint8_t>(3 * 9, 100));
    t[4][12] = t[4][13] = t[4][14] = 255;
    TImgTabBGR med, ad, mean, mn, mx;
    ASSERT_TRUE(RankFilterTab(t, med, TRankFilter::Median, 3));
    ASSERT_TRUE(AdaptiveMedianTab(t, ad, 7));
    ASSERT_TRUE(MeanFilterTab(t, mean, TMeanFilter::Arithmetic, 3));
    ASSERT_TRUE(RankFilterTab(t, mn, TRankFilter::Min, 3));
    ASSERT_TRUE(RankFilterTab(t, mx, TRankFilter::Max, 3));
    const TImgTabBGR flat(9, std::vector<uint8_t>(3 * 9, 100));
    EXPECT_TRUE(med == flat);
    EXPECT_TRUE(ad == flat);
    EXPECT_TRUE(mn == flat);
    EXPECT_EQ(mean[4][12], 117);  // (2 * (8 * 100 + 255) + 9) / 18
    // Byte 9 of row 3 is pixel (3, 3), a diagonal neighbour whose 3×3 window still holds the salt.
    EXPECT_EQ(mean[3][9], 117);
    // Row 2 is two rows from the salt, outside every 3×3 window that reaches it.
    EXPECT_EQ(mean[2][12], 100);
    EXPECT_EQ(mx[3][9], 255);
    EXPECT_EQ(mx[5][15], 255);
    EXPECT_EQ(mx[2][12], 100);
}

// Each filter runs once on one thread as the reference, then at every count in kThreadCounts, and
// must give the same bytes each time.
TEST(WindowFilters, SameBytesAtAnyThreadCount) {
    const TImgTabBGR src = SaltAndPepper(61, 83, 9, 20);
    using R = TRankFilter;
    using M = TMeanFilter;
    // size is also passed as smax to the adaptive median.
    for (int size : {3, 5, 7, 15}) {
        struct TRun {
            std::string Name;
            std::function<bool(TImgTabBGR&)> Run;
        };
        const std::vector<TRun> runs = {
            {"median", [&](TImgTabBGR& d) { return RankFilterTab(src, d, R::Median, size); }},
            {"min", [&](TImgTabBGR& d) { return RankFilterTab(src, d, R::Min, size); }},
            {"max", [&](TImgTabBGR& d) { return RankFilterTab(src, d, R::Max, size); }},
            {"midpoint", [&](TImgTabBGR& d) { return RankFilterTab(src, d, R::Midpoint, size); }},
            {"alphatrim", [&](TImgTabBGR& d) { return RankFilterTab(src, d, R::AlphaTrim, size, 4); }},
            {"arithmetic", [&](TImgTabBGR& d) { return MeanFilterTab(src, d, M::Arithmetic, size); }},
            {"geometric", [&](TImgTabBGR& d) { return MeanFilterTab(src, d, M::Geometric, size); }},
            {"harmonic", [&](TImgTabBGR& d) { return MeanFilterTab(src, d, M::Harmonic, size); }},
            {"contraharmonic", [&](TImgTabBGR& d) { return MeanFilterTab(src, d, M::Contraharmonic, size, -1.5); }},
            {"adaptive", [&](TImgTabBGR& d) { return AdaptiveMedianTab(src, d, size); }},
        };
        for (const TRun& run : runs) {
            TImgTabBGR expected;
            {
                // The scope ends at the closing brace, before the thread-count loop starts.
                TThreadCountScope one(1);
                ASSERT_TRUE(run.Run(expected));
            }
            for (int threads : kThreadCounts) {
                TThreadCountScope scope(threads);
                TImgTabBGR dst;
                ASSERT_TRUE(run.Run(dst));
                EXPECT_TRUE(dst == expected) << run.Name << " " << size << ", " << threads << " threads";
            }
        }
    }
}

TEST(WindowFilters, ParametersOutOfRangeAndBadTablesAreRefusedAndTheTargetKept) {
    const TImgTabBGR good = test::RandomTable(5, 5, 1);
    const TImgTabBGR uneven = {{1, 2, 3}, {1, 2, 3, 4, 5, 6}};
    // A target unlike any result, so an overwrite on a refused call would show.
    const TImgTabBGR kept = {{7, 7, 7}};
    struct TCase {
        std::string Name;
        std::function<bool(TImgTabBGR&)> Run;
    };
    // Sizes even, too small, too large or negative; odd or out-of-range D; Q past 10 or NaN; smax
    // too large or even; empty tables, rows of unequal length, and a row that is not a whole
    // number of pixels.
    const std::vector<TCase> cases = {
        {"size 1", [&](TImgTabBGR& d) { return RankFilterTab(good, d, TRankFilter::Median, 1); }},
        {"size 4", [&](TImgTabBGR& d) { return RankFilterTab(good, d, TRankFilter::Median, 4); }},
        {"size 17", [&](TImgTabBGR& d) { return RankFilterTab(good, d, TRankFilter::Max, 17); }},
        {"size -3", [&](TImgTabBGR& d) { return MeanFilterTab(good, d, TMeanFilter::Arithmetic, -3); }},
        {"alphatrim odd D", [&](TImgTabBGR& d) { return RankFilterTab(good, d, TRankFilter::AlphaTrim, 3, 3); }},
        {"alphatrim D = n", [&](TImgTabBGR& d) { return RankFilterTab(good, d, TRankFilter::AlphaTrim, 3, 10); }},
        {"alphatrim D < 0", [&](TImgTabBGR& d) { return RankFilterTab(good, d, TRankFilter::AlphaTrim, 3, -2); }},
        {"Q 10.5", [&](TImgTabBGR& d) { return MeanFilterTab(good, d, TMeanFilter::Contraharmonic, 3, 10.5); }},
        {"Q NaN", [&](TImgTabBGR& d) { return MeanFilterTab(good, d, TMeanFilter::Contraharmonic, 3, std::nan("")); }},
        {"smax 17", [&](TImgTabBGR& d) { return AdaptiveMedianTab(good, d, 17); }},
        {"smax 6", [&](TImgTabBGR& d) { return AdaptiveMedianTab(good, d, 6); }},
        {"empty", [&](TImgTabBGR& d) { return RankFilterTab(TImgTabBGR{}, d, TRankFilter::Median, 3); }},
        {"empty rows", [&](TImgTabBGR& d) { return MeanFilterTab(TImgTabBGR{{}, {}}, d, TMeanFilter::Harmonic, 3); }},
        {"uneven median", [&](TImgTabBGR& d) { return RankFilterTab(uneven, d, TRankFilter::Median, 3); }},
        {"uneven adaptive", [&](TImgTabBGR& d) { return AdaptiveMedianTab(uneven, d, 3); }},
        {"partial pixel", [&](TImgTabBGR& d) { return RankFilterTab({{1, 2, 3, 4}}, d, TRankFilter::Min, 3); }},
    };
    for (const TCase& c : cases) {
        // Reset for each case, so one case's write cannot hide another's.
        TImgTabBGR dst = kept;
        EXPECT_FALSE(c.Run(dst)) << c.Name;
        EXPECT_TRUE(dst == kept) << c.Name;
    }
    // The largest accepted values: size 15 gives n = 225 and D = 224 = n - 1; Q of -10 and 10 are
    // the range ends.
    EXPECT_TRUE(AlphaTrimValid(15, 224));
    EXPECT_TRUE(ContraharmonicValid(-10.0));
    EXPECT_TRUE(ContraharmonicValid(10.0));
}

}  // namespace
}  // namespace lumivex
