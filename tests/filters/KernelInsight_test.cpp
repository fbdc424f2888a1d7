// The kernel's frequency response against a plain transcription of the 2-D discrete
// Fourier transform, and the properties a student reads off the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "DFilterPopular.h"
#include "FilterFixtures.h"
#include "KernelInsight.h"
#include "KernelMatrix.h"

namespace lumivex {
namespace {

// |sum of k(i, j) exp(-2 pi i (u i + v j) / 64)| with the taps at 0..6 (a shift of
// the taps leaves the magnitude alone), each angle computed afresh.
double RefMagnitude(const TKernelMatrix& k, int u, int v) {
    double re = 0, im = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const double a = -2.0 * std::numbers::pi * (double(u) * i + double(v) * j) / kResponseSize;
            re += k[i][j] * std::cos(a);
            im += k[i][j] * std::sin(a);
        }
    return std::hypot(re, im);
}

double AbsSum(const TKernelMatrix& k) {
    double s = 0;
    for (const auto& row : k)
        for (int32_t v : row) s += std::abs(double(v));
    return s;
}

struct TNamedKernel {
    const char* Name;
    TKernelMatrix Kernel;
    int32_t Scale;
};

std::vector<TNamedKernel> Presets() {
    return {{"H1", PopFilterH1, 280}, {"H2", PopFilterH2, 16}, {"H3", PopFilterH3, 1},
            {"L1", PopFilterL1, 108}, {"L2", PopFilterL2, 43}, {"L3", PopFilterL3, 6}};
}

TEST(KernelInsight, MatchesTheDirectTransformOfTheTaps) {
    std::mt19937 rng(7);
    std::vector<TNamedKernel> cases = Presets();
    for (int n = 0; n < 12; ++n) {
        const TKernelMatrix k = test::RandomKernel(rng, n % 3);
        const int32_t scale = std::uniform_int_distribution<int32_t>(1, 5000)(rng);
        cases.push_back({"random", k, scale});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Name << " scale " << c.Scale);
        TKernelInsight in;
        KernelInsight(c.Kernel, c.Scale, in);
        ASSERT_EQ(in.Response.size(), size_t(kResponseSize * kResponseSize));
        const double tolerance = 1e-12 * AbsSum(c.Kernel) / c.Scale + 1e-12;
        double max = 0;
        for (int p = 0; p < kResponseSize; ++p)
            for (int q = 0; q < kResponseSize; ++q) {
                const double ref = RefMagnitude(c.Kernel, p - kResponseCentre, q - kResponseCentre) / c.Scale;
                ASSERT_NEAR(in.At(p, q), ref, tolerance) << "at " << p << ", " << q;
                max = std::max(max, in.At(p, q));
            }
        EXPECT_EQ(in.MaxResponse, max);
    }
}

// The numbers a student reads: sum, scale, the two gains, and where they sit on the
// picture (the zero frequency at the centre, the checkerboard in the corner).
TEST(KernelInsight, GainsAndWhereThePictureShowsThem) {
    TKernelMatrix identity;
    int32_t scale100 = 0;
    MakeIdentityKernel(identity, scale100, 100);
    struct TCase {
        const char* Name;
        TKernelMatrix Kernel;
        int32_t Scale;
        int64_t Sum;
        double Flat, Checker;
    };
    const TCase cases[] = {
        {"identity 100", identity, 100, 100, 1.0, 1.0},
        {"H1", PopFilterH1, 280, 280, 1.0, 2.0},
        {"H2", PopFilterH2, 16, 16, 1.0, 2.0},
        {"H3", PopFilterH3, 1, 1, 1.0, 9.0},
        {"L1", PopFilterL1, 108, 108, 1.0, -4.0 / 108},
        {"L2", PopFilterL2, 43, 43, 1.0, 11.0 / 43},
        {"L3", PopFilterL3, 6, 6, 1.0, -2.0 / 6},
        {"L1 brightened", PopFilterL1, 54, 108, 2.0, -4.0 / 54},
        {"H1 darkened", PopFilterH1, 406, 280, 280.0 / 406, 560.0 / 406},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKernelInsight in;
        KernelInsight(c.Kernel, c.Scale, in);
        EXPECT_EQ(in.Sum, c.Sum);
        EXPECT_EQ(in.Scale, c.Scale);
        EXPECT_TRUE(in.ScaleUsable);
        ASSERT_TRUE(in.FlatGain && in.CheckerGain);
        EXPECT_DOUBLE_EQ(*in.FlatGain, c.Flat);
        EXPECT_DOUBLE_EQ(*in.CheckerGain, c.Checker);
        EXPECT_NEAR(in.At(kResponseCentre, kResponseCentre), std::abs(c.Flat), 1e-12);
        EXPECT_NEAR(in.At(0, 0), std::abs(c.Checker), 1e-12);
    }
}

TEST(KernelInsight, OneTapPassesEveryFrequencyUnchanged) {
    for (auto [r, c, value] : {std::tuple{3, 3, 100}, std::tuple{0, 6, 7}, std::tuple{5, 1, -3}}) {
        SCOPED_TRACE(::testing::Message() << "tap at " << r << ", " << c << " = " << value);
        TKernelMatrix k{};
        k[size_t(r)][size_t(c)] = value;
        TKernelInsight in;
        KernelInsight(k, std::abs(value), in);
        for (double m : in.Response) ASSERT_NEAR(m, 1.0, 1e-12);
    }
}

// Smoothing keeps the zero frequency and lowers the rest; sharpening lifts the rest.
TEST(KernelInsight, SmoothingFallsAndSharpeningRisesFromTheCentre) {
    TKernelMatrix box{};
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) box[size_t(i)][size_t(j)] = 1;
    std::vector<TNamedKernel> cases = Presets();
    cases.push_back({"L box 3x3", box, 9});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool smoothing = c.Name[0] == 'L';
        TKernelInsight in;
        KernelInsight(c.Kernel, c.Scale, in);
        const double centre = in.At(kResponseCentre, kResponseCentre);
        EXPECT_NEAR(centre, 1.0, 1e-12);
        double edge = 0;  // the mean over the outermost rows and columns
        for (int n = 0; n < kResponseSize; ++n)
            edge += in.At(0, n) + in.At(n, 0) + in.At(kResponseSize - 1, n) + in.At(n, kResponseSize - 1);
        edge /= 4 * kResponseSize;
        for (double m : in.Response) {
            if (smoothing) ASSERT_LE(m, centre + 1e-12);
            else ASSERT_GE(m, centre - 1e-12);
        }
        if (smoothing) EXPECT_LT(edge, 0.5 * centre);
        else EXPECT_GT(edge, 1.5 * centre);
    }
    // The narrow pair changes steadily along the axes; sharpening along the diagonal
    // too (the narrow smoothing passes through 0 there and turns the pattern over).
    for (const auto& [name, kernel, scale] : {TNamedKernel{"L3", PopFilterL3, 6}, TNamedKernel{"H3", PopFilterH3, 1}}) {
        SCOPED_TRACE(name);
        TKernelInsight in;
        KernelInsight(kernel, scale, in);
        const double sign = name[0] == 'L' ? -1.0 : 1.0;
        for (int d = 1; d <= kResponseCentre; ++d) {
            const int near = kResponseCentre - d + 1, far = kResponseCentre - d;
            EXPECT_GT(sign * (in.At(far, kResponseCentre) - in.At(near, kResponseCentre)), 0) << d;
            EXPECT_GT(sign * (in.At(kResponseCentre, far) - in.At(kResponseCentre, near)), 0) << d;
            if (sign > 0) {
                EXPECT_GT(in.At(far, far) - in.At(near, near), 0) << d;
            }
        }
    }
}

TEST(KernelInsight, RealKernelsGiveTheSameMagnitudeAtOppositeFrequencies) {
    std::mt19937 rng(11);
    std::vector<TNamedKernel> cases = {{"L2 (not mirror-symmetric)", PopFilterL2, 43}};
    for (int n = 0; n < 6; ++n) cases.push_back({"random", test::RandomKernel(rng, n % 3), 1 + n * 37});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKernelInsight in;
        KernelInsight(c.Kernel, c.Scale, in);
        const double tolerance = 1e-12 * AbsSum(c.Kernel) / c.Scale + 1e-12;
        for (int p = 0; p < kResponseSize; ++p)
            for (int q = 0; q < kResponseSize; ++q)
                ASSERT_NEAR(in.At(p, q), in.At((kResponseSize - p) % kResponseSize, (kResponseSize - q) % kResponseSize),
                            tolerance)
                    << p << ", " << q;
    }
}

// The filter refuses to run with a scale below 1: no gains then, and the picture
// shows the kernel's own transform. A kernel summing to 0 passes nothing of a flat
// area, and every number stays finite.
TEST(KernelInsight, ScaleBelowOneAndZeroSumKernels) {
    TKernelMatrix laplace{};
    laplace[3][3] = 4;
    laplace[2][3] = laplace[4][3] = laplace[3][2] = laplace[3][4] = -1;
    TKernelMatrix negative = PopFilterL3;
    for (auto& row : negative)
        for (auto& v : row) v = -v;
    const TKernelMatrix zero{};
    struct TCase {
        const char* Name;
        TKernelMatrix Kernel;
        int32_t Scale;
        bool Usable;
        double Centre, Corner;
    };
    const TCase cases[] = {
        {"zero sum, scale 1", laplace, 1, true, 0.0, 8.0},
        {"zero sum, scale 0", laplace, 0, false, 0.0, 8.0},
        {"negative sum, scale -6", negative, -6, false, 6.0, 2.0},
        {"all zero, scale 0", zero, 0, false, 0.0, 0.0},
        {"L3, scale INT32_MIN", PopFilterL3, INT32_MIN, false, 6.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKernelInsight in;
        KernelInsight(c.Kernel, c.Scale, in);
        EXPECT_EQ(in.ScaleUsable, c.Usable);
        EXPECT_EQ(in.FlatGain.has_value(), c.Usable);
        EXPECT_EQ(in.CheckerGain.has_value(), c.Usable);
        if (c.Usable) {
            EXPECT_EQ(*in.FlatGain, 0.0);
        }
        for (double m : in.Response) ASSERT_TRUE(std::isfinite(m));
        EXPECT_NEAR(in.At(kResponseCentre, kResponseCentre), c.Centre, 1e-12);
        EXPECT_NEAR(in.At(0, 0), c.Corner, 1e-12);
    }
}

int Lightness(uint32_t c) { return 299 * int((c >> 16) & 0xFF) + 587 * int((c >> 8) & 0xFF) + 114 * int(c & 0xFF); }

TEST(KernelInsight, ColourScaleRisesInLightnessFromZeroToMax) {
    const uint32_t dark = ResponseColour(0, 5), light = ResponseColour(5, 5);
    int previous = -1;
    for (int n = 0; n <= 256; ++n) {
        const uint32_t c = ResponseColour(2.5 * n / 256, 2.5);
        ASSERT_GT(Lightness(c), previous) << n;
        previous = Lightness(c);
    }
    EXPECT_EQ(ResponseColour(0, 2.5), dark);
    EXPECT_EQ(ResponseColour(2.5, 2.5), light);
    EXPECT_GT(Lightness(light), Lightness(dark) + 150000);
    // Out of range, an empty scale and no number at all go to the ends.
    EXPECT_EQ(ResponseColour(7, 2.5), light);
    EXPECT_EQ(ResponseColour(-1, 2.5), dark);
    EXPECT_EQ(ResponseColour(1, 0), dark);
    EXPECT_EQ(ResponseColour(std::nan(""), 2.5), dark);
    // Opaque pixels of a 32-bit bitmap.
    for (uint32_t c : {dark, light, ResponseColour(1, 2)}) EXPECT_EQ(c >> 24, 0xFFu);
}

}  // namespace
}  // namespace lumivex
