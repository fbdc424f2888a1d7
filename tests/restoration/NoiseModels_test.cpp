// The noise models against a plain transcription of the rules: one generator walked
// through the picture row by row, each pixel taking its draws in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "NoiseModels.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::TThreadCountScope;

// SplitMix64 written out as the rule states it.
struct TPlainSplitMix {
    // Generator state. It starts at the seed and is advanced before every draw, so the first draw
    // already mixes seed plus the step.
    uint64_t S;
    // Each call advances the state by the fixed step, runs the three shift-xor-multiply rounds,
    // and keeps the top 53 bits. The largest value is (2^53 - 1) * 2^-53, so every result lies in
    // [0, 1) and never reaches 1.
    double Draw() {
        S += 0x9E3779B97F4A7C15ull;
        uint64_t z = S;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z = z ^ (z >> 31);
        return double(z >> 11) * std::pow(2.0, -53);
    }
};

// The sum is rounded half away from zero and then clamped to 0..255. For example, 250 + 7.4 rounds
// to 257 and gives 255, 10 + 0.5 gives 11, and 0 - 0.5 rounds to -1 and gives 0.
uint8_t PlainAdd(uint8_t c, double n) {
    const double v = std::round(double(c) + n);
    if (v < 0) return 0;
    if (v > 255) return 255;
    return uint8_t(v);
}

// Walks rows top to bottom and pixels left to right with one generator, so each pixel's draws
// follow all earlier pixels' draws. Bytes past the last whole triple in a row are never touched.
TImgTabBGR PlainNoise(const TImgTabBGR& src, const TNoiseSettings& s) {
    // Seeding one plain generator here fixes the draw order that the real routine must reproduce
    // at any thread count.
    TPlainSplitMix rng{s.Seed};
    TImgTabBGR out = src;
    for (auto& row : out)
        for (size_t x = 0; x + 2 < row.size(); x += 3) {
            double n = 0;
            switch (s.Model) {
            case TNoiseModel::Gauss: {
                // Taking log(1 - u1) keeps the argument in (0, 1], since u1 < 1, so the log stays
                // finite even when u1 is 0.
                const double u1 = rng.Draw(), u2 = rng.Draw();
                // With P2 = 0 the whole noise is P1, whatever the two draws were.
                n = s.P1 + s.P2 * std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * std::numbers::pi * u2);
                break;
            }
            // One draw spread over [P1, P2). With P1 = P2, every pixel is shifted by exactly P1.
            case TNoiseModel::Uniform: n = s.P1 + (s.P2 - s.P1) * rng.Draw(); break;
            // Rayleigh with offset P1 and scale P2. P2 = 0 leaves the plain shift P1.
            case TNoiseModel::Rayleigh: n = s.P1 + std::sqrt(-s.P2 * std::log(1 - rng.Draw())); break;
            // Exponential with rate P1, one draw per pixel. A tiny rate such as 1e-9 pushes almost
            // every value past 255.
            case TNoiseModel::Exponential: n = -std::log(1 - rng.Draw()) / s.P1; break;
            case TNoiseModel::Gamma: {
                double sum = 0;
                // Gamma as a sum of int(P2) exponentials, so each pixel takes int(P2) draws. P2 =
                // 16 means 16 draws, and the next pixel starts 16 draws later.
                for (int i = 0; i < int(s.P2); ++i) sum += std::log(1 - rng.Draw());
                n = -sum / s.P1;
                break;
            }
            case TNoiseModel::Impulse: {
                // Impulse takes one draw: u < P1 gives pepper (0), P1 <= u < P1 + P2 gives salt
                // (255), and anything else leaves the pixel as it is. The continue skips the
                // additive step below.
                const double u = rng.Draw();
                if (u < s.P1) row[x] = row[x + 1] = row[x + 2] = 0;
                else if (u < s.P1 + s.P2) row[x] = row[x + 1] = row[x + 2] = 255;
                continue;
            }
            }
            // The same n goes to all three channels, which is what keeps a grey pixel grey.
            for (int c = 0; c < 3; ++c) row[x + size_t(c)] = PlainAdd(row[x + size_t(c)], n);
        }
    return out;
}

// Pins the first three raw 64-bit outputs for seed 0, so any change in the mixing shows up at
// once.
TEST(SplitMix64, FirstDrawsOfSeedZeroAreTheGeneratorsPublishedOnes) {
    TSplitMix64 rng(0);
    EXPECT_EQ(rng.NextBits(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(rng.NextBits(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(rng.NextBits(), 0x06C45D188009454Full);
}

// AtDraw(seed, i) must land on the i-th draw without walking through the earlier ones. With seed
// ~0, adding the step wraps modulo 2^64, and the jump must wrap the same way.
TEST(SplitMix64, AnyDrawCanBeReachedDirectlyAndTheTopSeedWraps) {
    for (uint64_t seed : {uint64_t(0), uint64_t(12345), ~uint64_t(0)}) {
        TPlainSplitMix plain{seed};
        for (uint64_t i = 0; i < 50; ++i) {
            const double expected = plain.Draw();
            TSplitMix64 direct = TSplitMix64::AtDraw(seed, i);
            // Exact equality: the jumped generator must give the very same double, not a near one.
            EXPECT_EQ(direct.Next(), expected) << "seed " << seed << ", draw " << i;
            EXPECT_LT(expected, 1.0);
            EXPECT_GE(expected, 0.0);
        }
    }
}

// One noise setting with the label printed on failure.
struct TNoiseCase {
    TNoiseSettings Settings;
    std::string Name;
};

std::vector<TNoiseCase> NoiseCases() {
    using M = TNoiseModel;
    // Every case here must pass NoiseSettingsValid, as the byte test asserts. The cases include
    // zero spread, exact half sums, a tiny exponential rate, all-pepper, all-salt, no impulses,
    // and a sigma of 1e9 with the top seed, where almost every value clamps.
    return {
        {{M::Gauss, 0, 20, 1}, "gauss 0 20"},
        {{M::Gauss, -40.5, 3.25, 99}, "gauss -40.5 3.25"},
        {{M::Gauss, 10, 0, 7}, "gauss sigma 0"},
        {{M::Uniform, -30, 30, 2}, "uniform -30 30"},
        {{M::Uniform, 5, 5, 2}, "uniform 5 5"},
        // Every sum a half: rounded away from zero, up for +0.5 and down for -0.5.
        {{M::Uniform, 0.5, 0.5, 2}, "uniform 0.5 0.5"},
        {{M::Gauss, -2.5, 0, 2}, "gauss -2.5 0"},
        {{M::Rayleigh, -10, 800, 3}, "rayleigh -10 800"},
        {{M::Rayleigh, 3, 0, 3}, "rayleigh B 0"},
        {{M::Exponential, 0.05, 0, 4}, "exponential 0.05"},
        {{M::Exponential, 1e-9, 0, 4}, "exponential tiny A"},
        {{M::Gamma, 0.1, 1, 5}, "gamma 0.1 1"},
        {{M::Gamma, 0.3, 16, 5}, "gamma 0.3 16"},
        {{M::Impulse, 0.1, 0.2, 6}, "impulse 0.1 0.2"},
        {{M::Impulse, 1, 0, 6}, "impulse all pepper"},
        {{M::Impulse, 0, 1, 6}, "impulse all salt"},
        {{M::Impulse, 0, 0, 6}, "impulse none"},
        {{M::Gauss, 0, 1e9, ~uint64_t(0)}, "gauss huge sigma, top seed"},
    };
}

// Byte-for-byte comparison with the sequential walk over several sizes and every listed thread
// count. Splitting the rows over threads must still give each pixel the draws it gets in the
// single row-by-row walk.
TEST(Noise, EveryModelGivesThePlainTranscriptionsBytesAtAnyThreadCount) {
    const std::vector<test::TSize> sizes = {{1, 1}, {3, 2}, {2, 3}, {37, 23}, {300, 7}};
    for (const test::TSize& size : sizes) {
        // The table seed is taken from the size, so each size gets its own picture.
        const TImgTabBGR src = test::RandomTable(size.W, size.H, uint32_t(size.W * 7 + size.H));
        for (const TNoiseCase& c : NoiseCases()) {
            // An invalid setting here would make AddNoiseTab refuse it, so the case list is
            // checked first.
            ASSERT_TRUE(NoiseSettingsValid(c.Settings)) << c.Name;
            const TImgTabBGR expected = PlainNoise(src, c.Settings);
            for (int threads : kThreadCounts) {
                TThreadCountScope scope(threads);
                TImgTabBGR dst;
                ASSERT_TRUE(AddNoiseTab(src, dst, c.Settings)) << c.Name;
                EXPECT_TRUE(dst == expected) << c.Name << ", " << test::SizeName(size) << ", " << threads << " threads";
            }
        }
    }
}

TEST(Noise, OneValuePerPixelSoAGreyPictureStaysGrey) {
    // 20 rows of 30 pixels with B = G = R = 8x + y. The largest is 8 * 29 + 19 = 251, which still
    // fits a byte.
    TImgTabBGR grey(20, std::vector<uint8_t>(3 * 30));
    for (size_t y = 0; y < grey.size(); ++y)
        for (size_t x = 0; x < 30; ++x) grey[y][3 * x] = grey[y][3 * x + 1] = grey[y][3 * x + 2] = uint8_t(8 * x + y);
    for (const TNoiseCase& c : NoiseCases()) {
        TImgTabBGR dst;
        ASSERT_TRUE(AddNoiseTab(grey, dst, c.Settings));
        bool changed = false;
        for (size_t y = 0; y < dst.size(); ++y)
            for (size_t x = 0; x < 30; ++x) {
                ASSERT_EQ(dst[y][3 * x], dst[y][3 * x + 1]) << c.Name;
                ASSERT_EQ(dst[y][3 * x], dst[y][3 * x + 2]) << c.Name;
                changed |= dst[y][3 * x] != grey[y][3 * x];
            }
        // Only impulse with P1 + P2 = 0 may leave the picture untouched. Every other case must
        // change at least one pixel, zero-spread shifts included.
        const bool none = c.Settings.Model == TNoiseModel::Impulse && c.Settings.P1 + c.Settings.P2 == 0;
        EXPECT_EQ(changed, !none) << c.Name;
    }
}

// Seeds 42 and 43 with the same Gauss setting: equal seeds must match byte for byte, and
// neighbouring seeds must differ.
TEST(Noise, TheSameSeedGivesTheSamePictureAndAnotherSeedAnother) {
    const TImgTabBGR src = test::RandomTable(40, 30, 3);
    TImgTabBGR a, b, c;
    const TNoiseSettings s{TNoiseModel::Gauss, 0, 20, 42};
    ASSERT_TRUE(AddNoiseTab(src, a, s));
    ASSERT_TRUE(AddNoiseTab(src, b, s));
    ASSERT_TRUE(AddNoiseTab(src, c, {TNoiseModel::Gauss, 0, 20, 43}));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
}

// A refused setting must return false and leave the target exactly as it was; an accepted one
// returns true.
TEST(Noise, SettingsOutOfRangeAreRefusedAndTheTargetKept) {
    using M = TNoiseModel;
    const double nan = std::nan(""), inf = INFINITY;
    struct TCase {
        TNoiseSettings S;
        bool Valid;
    };
    // Read as bounds, the expected results are these. Gauss: sigma >= 0, |P1| <= 1e9, finite
    // values. Uniform: P1 <= P2. Rayleigh: P2 >= 0. Exponential: P1 > 0, P2 ignored. Gamma: P1 > 0
    // and a whole P2 in 1..16. Impulse: both parameters >= 0 with a sum <= 1.
    const TCase cases[] = {
        {{M::Gauss, 0, -0.5, 0}, false},         {{M::Gauss, 0, 0, 0}, true},
        {{M::Gauss, 1e9, 1e9, 0}, true},         {{M::Gauss, -1e9, 0, 0}, true},
        {{M::Gauss, 1.0000001e9, 1, 0}, false},  {{M::Gauss, nan, 1, 0}, false},
        {{M::Gauss, 0, inf, 0}, false},          {{M::Uniform, 3, 2, 0}, false},
        {{M::Uniform, -2, -2, 0}, true},         {{M::Rayleigh, 0, -1, 0}, false},
        {{M::Rayleigh, -5, 0, 0}, true},         {{M::Exponential, 0, 0, 0}, false},
        {{M::Exponential, -1, 0, 0}, false},     {{M::Exponential, 1e-6, 0, 0}, true},
        {{M::Exponential, 1, nan, 0}, true},     // its second parameter is not used
        {{M::Gamma, 1, 0, 0}, false},            {{M::Gamma, 1, 17, 0}, false},
        {{M::Gamma, 1, 2.5, 0}, false},          {{M::Gamma, 0, 2, 0}, false},
        {{M::Gamma, 1, 16, 0}, true},            {{M::Impulse, -0.1, 0.1, 0}, false},
        {{M::Impulse, 0.5, 0.5, 0}, true},       {{M::Impulse, 0.5, 0.5000001, 0}, false},
        {{M::Impulse, 0.1, 0.2, 0}, true},
        {{M::Impulse, 0.7, 0.3, 0}, true},
    };
    const TImgTabBGR src = test::RandomTable(4, 4, 1);
    for (const TCase& c : cases) {
        EXPECT_EQ(NoiseSettingsValid(c.S), c.Valid)
            << NoiseModelInfo(c.S.Model).Name << " " << c.S.P1 << " " << c.S.P2;
        // Prefilled with a one-pixel sentinel so that any write on refusal is caught.
        TImgTabBGR dst = {{1, 2, 3}};
        EXPECT_EQ(AddNoiseTab(src, dst, c.S), c.Valid);
        if (!c.Valid) {
            EXPECT_TRUE(dst == TImgTabBGR({{1, 2, 3}}));
        }
    }
}

TEST(Noise, TablesWithoutPixelsOrWithUnevenRowsAreRefused) {
    const TNoiseSettings s{TNoiseModel::Gauss, 0, 20, 1};
    // Four refused shapes: no rows, one empty row, rows of different lengths, and a row whose
    // length is not a multiple of 3.
    const TImgTabBGR bad[] = {{}, {{}}, {{1, 2, 3}, {1, 2, 3, 4, 5, 6}}, {{1, 2, 3, 4}}};
    for (const TImgTabBGR& src : bad) {
        TImgTabBGR dst = {{9, 9, 9}};
        EXPECT_FALSE(AddNoiseTab(src, dst, s));
        EXPECT_TRUE(dst == TImgTabBGR({{9, 9, 9}}));
    }
}

TEST(Noise, ModelNamesAndDefaultsAreInRange) {
    // NoiseModelInfo must return the table entry itself, not a copy, and each model's defaults
    // must be accepted.
    for (const TNoiseModelInfo& info : kNoiseModels) {
        EXPECT_EQ(&NoiseModelInfo(info.Model), &info);
        EXPECT_TRUE(NoiseSettingsValid({info.Model, info.Defaults[0], info.Defaults[1], 0})) << info.Name;
    }
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

// The chances the model's curve is drawn from, against the rounded values of many
// draws: each level within five standard deviations of its binomial count.
TEST(NoiseDistribution, LevelChancesMatchTheDrawsOfEveryAdditiveModel) {
    using M = TNoiseModel;
    // Only the additive models; impulse has no level curve.
    const TNoiseSettings cases[] = {
        {M::Gauss, 3, 12, 1},   {M::Uniform, -20, 15, 2}, {M::Rayleigh, -5, 300, 3},
        {M::Exponential, 0.1, 0, 4}, {M::Gamma, 0.4, 3, 5}, {M::Gamma, 0.2, 1, 6},
    };
    // 200000 draws binned over the 201 levels from -80 to 120.
    constexpr int kDraws = 200000, kLo = -80, kHi = 120;
    for (const TNoiseSettings& s : cases) {
        SCOPED_TRACE(NoiseModelInfo(s.Model).Name + std::string(" ") + std::to_string(s.P1));
        const std::vector<double> p = NoiseLevelChances(s, kLo, kHi);
        ASSERT_EQ(p.size(), size_t(kHi - kLo + 1));
        std::vector<int> counts(p.size());
        TSplitMix64 rng(s.Seed);
        for (int i = 0; i < kDraws; ++i) {
            // One AdditiveNoise draw per sample, rounded to a level. Values outside the range are
            // simply not counted.
            const double v = std::round(AdditiveNoise(s, rng));
            if (v >= kLo && v <= kHi) ++counts[size_t(v - kLo)];
        }
        double total = 0;
        for (size_t k = 0; k < p.size(); ++k) {
            total += p[k];
            const double expected = kDraws * p[k];
            // Five binomial standard deviations plus 3 for sparse levels. For p = 0.01: expected
            // 2000, sd sqrt(2000 * 0.99) ≈ 44.5, so the allowed gap is about 225.
            const double spread = 5 * std::sqrt(expected * (1 - p[k])) + 3;
            ASSERT_NEAR(counts[k], expected, spread) << "level " << kLo + int(k);
        }
        // The chances over -80..120 must hold nearly all the mass, so each chosen case has to fit
        // inside that range.
        EXPECT_NEAR(total, 1.0, 1e-3);
    }
}

TEST(NoiseDistribution, SpreadZeroIsOneLevelAndImpulseHasNoCurve) {
    // Zero spread at mean 4 puts the whole chance on level 4, index 4 of the range 0..8.
    const std::vector<double> p = NoiseLevelChances({TNoiseModel::Gauss, 4, 0, 0}, 0, 8);
    EXPECT_EQ(p, (std::vector<double>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(NoiseLevelChances({TNoiseModel::Impulse, 0.1, 0.1, 0}, 0, 8).empty());
    // An invalid setting (negative sigma) also gives an empty curve.
    EXPECT_TRUE(NoiseLevelChances({TNoiseModel::Gauss, 0, -1, 0}, 0, 8).empty());
}

TEST(NoiseDistribution, DifferenceCountsEveryChannelValue) {
    // Two rows of two pixels, all 100: 12 channel values. Bin index is noisy - clean + 255, giving
    // 511 bins for -255..255.
    TImgTabBGR clean(2, std::vector<uint8_t>(6, 100)), noisy = clean;
    noisy[0][0] = 0;    // -100
    noisy[1][5] = 255;  // +155
    noisy[1][4] = 101;  // +1
    const std::vector<uint64_t> d = NoiseDifferenceCounts(clean, noisy);
    ASSERT_EQ(d.size(), 511u);
    // The nine untouched values fall at difference 0, index 255.
    EXPECT_EQ(d[255], 9u);
    EXPECT_EQ(d[155], 1u);
    EXPECT_EQ(d[410], 1u);
    EXPECT_EQ(d[256], 1u);
    TImgTabBGR other(2, std::vector<uint8_t>(9, 100));
    // Tables of different shapes, or two empty ones, give an empty histogram.
    EXPECT_TRUE(NoiseDifferenceCounts(clean, other).empty());
    EXPECT_TRUE(NoiseDifferenceCounts(TImgTabBGR{}, TImgTabBGR{}).empty());
}

TEST(NoiseDistribution, ImpulseModelFollowsTheCleanValuesAndAdditiveTheLevelChances) {
    // Half the values 100, half 0: pepper moves the 100s by -100 and leaves the 0s.
    TImgTabBGR clean(2, std::vector<uint8_t>(6, 100));
    clean[1].assign(6, 0);
    const TNoiseSettings impulse{TNoiseModel::Impulse, 0.1, 0.3, 0};
    // Pepper 0.1, salt 0.3, untouched 0.6, each weighted by the clean values. Half are 100: pepper
    // there is -100 at 0.05 and salt +155 at 0.15. The 0s add 0.05 at difference 0 and 0.15 at
    // +255.
    const std::vector<double> p = NoiseDifferenceModel(impulse, clean);
    ASSERT_EQ(p.size(), 511u);
    EXPECT_NEAR(p[255], 0.6 + 0.05, 1e-12);  // unchanged, and the pepper on the 0s
    EXPECT_NEAR(p[155], 0.05, 1e-12);        // pepper on 100
    EXPECT_NEAR(p[410], 0.15, 1e-12);        // salt on 100
    EXPECT_NEAR(p[510], 0.15, 1e-12);        // salt on 0
    double total = 0;
    for (double v : p) total += v;
    EXPECT_NEAR(total, 1.0, 1e-12);
    const TNoiseSettings gauss{TNoiseModel::Gauss, 0, 10, 0};
    // For an additive model the difference model is just the level chances over -255..255,
    // whatever the clean picture holds.
    EXPECT_EQ(NoiseDifferenceModel(gauss, clean), NoiseLevelChances(gauss, -255, 255));
    EXPECT_TRUE(NoiseDifferenceModel(impulse, TImgTabBGR{}).empty());
}

}  // namespace
}  // namespace lumivex
