// The spectrum and the frequency filters against a plain O(N^2) DFT, known
// patterns and the transfer functions' defining values, and the convolution
// theorem checked on the filter engine's own results.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <set>

#include "DFilterService01.h"
#include "FftPlans.h"
#include "FrequencyService.h"
#include "Recorders.h"
#include "TestTables.h"
#include "Threads.h"

using namespace lumivex;
using lumivex::test::GreyTable;

namespace {

// A grey table: B = G = R, so its brightness Y is the value itself.

TImgTabBGR RandomColour(int w, int h, unsigned seed, int lo = 0, int hi = 255) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(lo, hi);
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (auto& row : t)
        for (auto& b : row) b = uint8_t(d(rng));
    return t;
}

// F(u, v) summed term by term, the textbook definition.
std::vector<std::complex<double>> PlainDft(const std::vector<double>& f, int w, int h, int sign = -1) {
    std::vector<std::complex<double>> out(size_t(w) * size_t(h));
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            std::complex<double> s = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double a = 2 * std::numbers::pi * (double(u) * x / w + double(v) * y / h);
                    s += f[size_t(y) * size_t(w) + size_t(x)] * std::polar(1.0, sign * a);
                }
            out[size_t(v) * size_t(w) + size_t(u)] = s;
        }
    return out;
}

struct TSize {
    int W, H;
};
// 1 x 1, single rows and columns, primes both ways, odd and even.
const TSize kSmallSizes[] = {{1, 1}, {1, 11}, {11, 1}, {2, 2}, {7, 13}, {13, 7}, {17, 31}, {16, 9}, {12, 10}};

}  // namespace

TEST(Spectrum, MatchesPlainDftOnSmallSizes) {
    for (const auto [w, h] : kSmallSizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const TImgTabBGR t = RandomColour(w, h, unsigned(w * 100 + h));
        const std::vector<double> y = BrightnessPlane(t);
        ASSERT_EQ(y.size(), size_t(w) * size_t(h));
        TSpectrum s;
        ASSERT_TRUE(SpectrumOfTable(t, s));
        ASSERT_EQ(s.W, w);
        ASSERT_EQ(s.H, h);
        const auto expected = PlainDft(y, w, h);
        double max = 0;
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) {
                const double e = std::abs(expected[size_t(v) * size_t(w) + size_t(u)]);
                EXPECT_NEAR(s.At(u, v), e, 1e-9 * 255 * w * h) << "u=" << u << " v=" << v;
                max = std::max(max, e);
            }
        EXPECT_NEAR(s.Max, max, 1e-9 * 255 * w * h);
    }
}

TEST(Spectrum, BrightnessIsTruncatedRootMeanSquare) {
    // (B, G, R) = (1, 2, 2): sqrt(9 / 3) = 1.73 -> 1; (255, 255, 255) stays 255.
    TImgTabBGR t{{1, 2, 2, 255, 255, 255, 0, 0, 3}};
    EXPECT_EQ(BrightnessPlane(t), (std::vector<double>{1, 255, 1}));
    EXPECT_TRUE(BrightnessPlane(TImgTabBGR{}).empty());
    EXPECT_TRUE(BrightnessPlane(TImgTabBGR{{1, 2, 3}, {1, 2, 3, 4, 5, 6}}).empty());
    TSpectrum s;
    EXPECT_FALSE(SpectrumOfTable(TImgTabBGR{{}}, s));
    EXPECT_TRUE(s.Empty());
}

TEST(Spectrum, FlatPictureIsOneBrightPointAtTheCentre) {
    for (const auto [w, h] : {TSize{1, 1}, TSize{8, 8}, TSize{9, 5}, TSize{64, 33}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        TSpectrum s;
        ASSERT_TRUE(SpectrumOfTable(GreyTable(w, h, [](int, int) { return 77; }), s));
        EXPECT_DOUBLE_EQ(s.Max, 77.0 * w * h);
        TImgTabBGR pic;
        SpectrumToTable(s, pic);
        ASSERT_EQ(TableHeight(pic), h);
        ASSERT_EQ(TableWidth(pic), w);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const bool centre = r == h / 2 && c == w / 2;
                ASSERT_EQ(pic[size_t(r)][size_t(c) * 3], centre ? 255 : 0) << "row " << r << " col " << c;
                ASSERT_EQ(pic[size_t(r)][size_t(c) * 3 + 2], pic[size_t(r)][size_t(c) * 3]);
            }
    }
}

TEST(Spectrum, PreviewPicksPixelsOfTheFullPicture) {
    TSpectrum s;
    ASSERT_TRUE(SpectrumOfTable(RandomColour(37, 23, 9), s));
    TSpectrum r;
    TKernelMatrix k{};
    k[3][3] = 2;
    k[3][4] = 1;
    KernelResponse(k, 3, 37, 23, r);
    for (const bool response : {false, true}) {
        TImgTabBGR full, preview;
        response ? ResponseToTable(r, full) : SpectrumToTable(s, full);
        for (const auto [pw, ph] : {TSize{37, 23}, TSize{10, 7}, TSize{1, 1}, TSize{36, 22}}) {
            SCOPED_TRACE(testing::Message() << (response ? "response " : "spectrum ") << pw << "x" << ph);
            response ? ResponseToTable(r, preview, pw, ph) : SpectrumToTable(s, preview, pw, ph);
            ASSERT_EQ(TableWidth(preview), pw);
            ASSERT_EQ(TableHeight(preview), ph);
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x)
                    ASSERT_EQ(preview[size_t(y)][size_t(x) * 3], full[size_t(y * 23 / ph)][size_t(x * 37 / pw) * 3]);
        }
    }
}

TEST(Spectrum, BlackPictureIsBlack) {
    TSpectrum s;
    ASSERT_TRUE(SpectrumOfTable(GreyTable(5, 4, [](int, int) { return 0; }), s));
    EXPECT_EQ(s.Max, 0.0);
    TImgTabBGR pic;
    SpectrumToTable(s, pic);
    EXPECT_EQ(pic, GreyTable(5, 4, [](int, int) { return 0; }));
}

TEST(Spectrum, StripesOfPeriodEightPeakAtAnEighthOfTheWidth) {
    // Stripes across (period 8 in x) and, transposed, down the picture.
    const int w = 64, h = 24;
    auto wave = [](int t) { return int(128 + 100 * std::cos(2 * std::numbers::pi * t / 8)); };
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "across" : "down");
        const int pw = across ? w : h, ph = across ? h : w;
        TSpectrum s;
        ASSERT_TRUE(SpectrumOfTable(GreyTable(pw, ph, [&](int x, int y) { return wave(across ? x : y); }), s));
        TImgTabBGR pic;
        SpectrumToTable(s, pic);
        // Besides the centre, the two brightest pixels of the centred picture sit at
        // k = +-N/8 along the stripes' axis.
        std::vector<std::pair<int, std::pair<int, int>>> bright;
        for (int r = 0; r < ph; ++r)
            for (int c = 0; c < pw; ++c)
                if (r != ph / 2 || c != pw / 2) bright.push_back({pic[size_t(r)][size_t(c) * 3], {r, c}});
        std::sort(bright.rbegin(), bright.rend());
        const int n = w;  // the length along the stripes' axis
        std::set<std::pair<int, int>> top{bright[0].second, bright[1].second};
        const std::set<std::pair<int, int>> expected =
            across ? std::set<std::pair<int, int>>{{ph / 2, pw / 2 - n / 8}, {ph / 2, pw / 2 + n / 8}}
                   : std::set<std::pair<int, int>>{{ph / 2 - n / 8, pw / 2}, {ph / 2 + n / 8, pw / 2}};
        EXPECT_EQ(top, expected);
        EXPECT_GT(bright[1].first, bright[2].first + 60);
        const int ku = across ? n / 8 : 0, kv = across ? 0 : n / 8;
        EXPECT_NEAR(s.At(ku, kv), s.At((pw - ku) % pw, (ph - kv) % ph), 1e-6);
        // 100 / 2 per pixel, less what truncating the wave to whole levels takes off.
        EXPECT_NEAR(s.At(ku, kv), 50.0 * w * h, 0.5 * w * h);
    }
}

TEST(Spectrum, FullSizeStripesAndTheirFilters) {
    // A picture of the size the program is used with: the plans and the halves filled
    // by symmetry must hold there too, not only on the small sizes.
    const int w = 4000, h = 3000;
    // t % 8: the cosine of a large angle is not exactly periodic, and one level in a
    // period would change the mean.
    auto wave = [](int t) { return int(128 + 100 * std::cos(2 * std::numbers::pi * (t % 8) / 8)); };
    const TImgTabBGR stripes = GreyTable(w, h, [&](int x, int) { return wave(x); });
    TSpectrum s;
    ASSERT_TRUE(SpectrumOfTable(stripes, s));
    ASSERT_EQ(s.W, w);
    ASSERT_EQ(s.H, h);
    double mean = 0;
    for (int x = 0; x < 8; ++x) mean += wave(x) / 8.0;
    EXPECT_NEAR(s.At(0, 0), mean * w * h, 1e-6 * w * h);
    // Apart from the zero frequency and the two peaks at ku = +-W/8 (and the harmonics
    // that truncating the wave to whole levels adds, far below), nothing stands out.
    EXPECT_NEAR(s.At(w / 8, 0), 50.0 * w * h, 0.5 * w * h);
    EXPECT_NEAR(s.At(w - w / 8, 0), s.At(w / 8, 0), 1e-6 * s.At(w / 8, 0));
    double rest = 0;
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
            if (!(v == 0 && (u == 0 || u == w / 8 || u == w - w / 8))) rest = std::max(rest, s.At(u, v));
    EXPECT_LT(rest, 0.02 * s.At(w / 8, 0));
    // An ideal low-pass below the stripes' frequency (D = 500) leaves only the mean.
    TFrequencyFilter low{};
    low.Pass = TPassKind::Low;
    low.Shape = TFilterShape::Ideal;
    low.D0 = 100;
    TImgTabBGR flat;
    ASSERT_TRUE(FrequencyFilterTab(stripes, flat, low, nullptr, nullptr));
    ASSERT_EQ(TableHeight(flat), h);
    ASSERT_EQ(TableWidth(flat), w);
    for (int y = 0; y < h; y += 997)
        for (int x = 0; x < w; x += 13) ASSERT_NEAR(flat[size_t(y)][size_t(x) * 3], mean, 1.0) << x << "," << y;
}

TEST(Transfer, DefiningValuesAtTheCutOff) {
    const double d0 = 12.5;
    for (int order = kMinButterworthOrder; order <= kMaxButterworthOrder; ++order) {
        const TFrequencyFilter b{TPassKind::Low, TFilterShape::Butterworth, d0, order};
        EXPECT_NEAR(TransferAt(b, d0), 0.5, 1e-15) << order;
        EXPECT_DOUBLE_EQ(TransferAt(b, 0), 1.0);
        // A higher order falls faster beyond D0.
        if (order > 1) {
            EXPECT_LT(TransferAt(b, 2 * d0), TransferAt({TPassKind::Low, TFilterShape::Butterworth, d0, order - 1}, 2 * d0));
        }
    }
    const TFrequencyFilter ideal{TPassKind::Low, TFilterShape::Ideal, d0, 2};
    const TFrequencyFilter gauss{TPassKind::Low, TFilterShape::Gauss, d0, 2};
    EXPECT_EQ(TransferAt(ideal, d0), 1.0);
    EXPECT_EQ(TransferAt(ideal, std::nextafter(d0, 100.0)), 0.0);
    EXPECT_NEAR(TransferAt(gauss, d0), std::exp(-0.5), 1e-15);
    EXPECT_EQ(TransferAt(gauss, 0), 1.0);
    for (const auto shape : {TFilterShape::Ideal, TFilterShape::Gauss, TFilterShape::Butterworth})
        for (const double d : {0.0, 3.0, d0, 40.0}) {
            const TFrequencyFilter low{TPassKind::Low, shape, d0, 3};
            const TFrequencyFilter high{TPassKind::High, shape, d0, 3};
            EXPECT_DOUBLE_EQ(TransferAt(low, d) + TransferAt(high, d), 1.0);
        }
}

// H(D) away from the cut-off, where the shapes and the orders differ, written out
// by hand: D0 = 10, so D / D0 is 1/2, 2 or 3.
struct TTransferCase {
    TPassKind Pass;
    TFilterShape Shape;
    int Order;
    double D;
    double Expected;
};
const TTransferCase kTransferCases[] = {
    {TPassKind::Low, TFilterShape::Ideal, 2, 0.0, 1.0},
    {TPassKind::Low, TFilterShape::Ideal, 2, 5.0, 1.0},
    {TPassKind::Low, TFilterShape::Ideal, 2, 20.0, 0.0},
    {TPassKind::High, TFilterShape::Ideal, 2, 5.0, 0.0},
    {TPassKind::High, TFilterShape::Ideal, 2, 20.0, 1.0},
    // exp(-D^2 / (2 D0^2)): 25 / 200 and 400 / 200.
    {TPassKind::Low, TFilterShape::Gauss, 2, 5.0, 0.88249690258459540},
    {TPassKind::Low, TFilterShape::Gauss, 2, 20.0, 0.13533528323661270},
    {TPassKind::High, TFilterShape::Gauss, 2, 5.0, 0.11750309741540460},
    {TPassKind::High, TFilterShape::Gauss, 2, 20.0, 0.86466471676338730},
    // 1 / (1 + (D / D0)^(2 n)).
    {TPassKind::Low, TFilterShape::Butterworth, 1, 5.0, 4.0 / 5.0},
    {TPassKind::Low, TFilterShape::Butterworth, 1, 20.0, 1.0 / 5.0},
    {TPassKind::Low, TFilterShape::Butterworth, 2, 5.0, 16.0 / 17.0},
    {TPassKind::Low, TFilterShape::Butterworth, 2, 20.0, 1.0 / 17.0},
    {TPassKind::Low, TFilterShape::Butterworth, 3, 30.0, 1.0 / 730.0},
    {TPassKind::Low, TFilterShape::Butterworth, 10, 20.0, 1.0 / 1048577.0},
    {TPassKind::High, TFilterShape::Butterworth, 1, 20.0, 4.0 / 5.0},
    {TPassKind::High, TFilterShape::Butterworth, 2, 5.0, 1.0 / 17.0},
    {TPassKind::High, TFilterShape::Butterworth, 3, 30.0, 729.0 / 730.0},
};

TEST(Transfer, EachShapeAwayFromTheCutOff) {
    for (const auto& c : kTransferCases) {
        SCOPED_TRACE(testing::Message() << "pass " << int(c.Pass) << " shape " << int(c.Shape) << " order " << c.Order
                                        << " D " << c.D);
        EXPECT_NEAR(TransferAt({c.Pass, c.Shape, 10.0, c.Order}, c.D), c.Expected, 1e-12);
    }
}

TEST(FrequencyFilter, ScalesACosineByTheTransferAtItsFrequency) {
    // 128 + 100 cos(2 pi x / 4) on 80 columns: exact integers, with energy only at
    // D = 0 and D = 20. Every low-pass keeps the mean (H(0) = 1), every high-pass
    // removes it and adds 128 back, so the result is 128 + 100 H(20) cos(...).
    const int w = 80, h = 4;
    const int wave[4] = {100, 0, -100, 0};
    const TImgTabBGR src = GreyTable(w, h, [&](int x, int) { return 128 + wave[x % 4]; });
    int checked = 0;
    for (const auto& c : kTransferCases) {
        if (c.D != 20.0) continue;
        SCOPED_TRACE(testing::Message() << "pass " << int(c.Pass) << " shape " << int(c.Shape) << " order " << c.Order);
        TImgTabBGR dst;
        ASSERT_TRUE(FrequencyFilterTab(src, dst, {c.Pass, c.Shape, 10.0, c.Order}));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_NEAR(dst[size_t(y)][size_t(x) * 3 + 1], 128 + c.Expected * wave[x], 0.5 + 1e-9) << "x=" << x;
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

TEST(Transfer, DistanceUsesSignedFrequencies) {
    EXPECT_DOUBLE_EQ(FrequencyDistance(0, 0, 8, 8), 0);
    EXPECT_DOUBLE_EQ(FrequencyDistance(7, 0, 8, 8), 1);   // ku = -1
    EXPECT_DOUBLE_EQ(FrequencyDistance(4, 0, 8, 8), 4);   // W / 2 stays positive
    EXPECT_DOUBLE_EQ(FrequencyDistance(4, 0, 9, 8), 4);
    EXPECT_DOUBLE_EQ(FrequencyDistance(5, 0, 9, 8), 4);   // 5 - 9
    EXPECT_DOUBLE_EQ(FrequencyDistance(3, 6, 9, 10), 5);  // (3, -4)
}

namespace {

// The filter by the textbook: plain DFT of each channel, H(D), plain inverse.
TImgTabBGR PlainFilter(const TImgTabBGR& src, const TFrequencyFilter& f) {
    const int w = TableWidth(src), h = TableHeight(src);
    TImgTabBGR out = src;
    for (int ch = 0; ch < 3; ++ch) {
        std::vector<double> plane(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) plane[size_t(y) * size_t(w) + size_t(x)] = src[size_t(y)][size_t(x) * 3 + size_t(ch)];
        auto freq = PlainDft(plane, w, h);
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) freq[size_t(v) * size_t(w) + size_t(u)] *= TransferAt(f, FrequencyDistance(u, v, w, h));
        // The inverse: the forward sum with the opposite sign, done on real and
        // imaginary parts alike.
        std::vector<std::complex<double>> back(freq.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::complex<double> s = 0;
                for (int v = 0; v < h; ++v)
                    for (int u = 0; u < w; ++u)
                        s += freq[size_t(v) * size_t(w) + size_t(u)] *
                             std::polar(1.0, 2 * std::numbers::pi * (double(u) * x / w + double(v) * y / h));
                const double value = s.real() / (double(w) * h) + (f.Pass == TPassKind::High ? 128 : 0);
                out[size_t(y)][size_t(x) * 3 + size_t(ch)] = uint8_t(std::clamp(std::round(value), 0.0, 255.0));
            }
    }
    return out;
}

const TFrequencyFilter kFilters[] = {
    {TPassKind::Low, TFilterShape::Ideal, 2.5, 2},  {TPassKind::High, TFilterShape::Ideal, 2.0, 2},
    {TPassKind::Low, TFilterShape::Gauss, 1.5, 2},  {TPassKind::High, TFilterShape::Gauss, 3.0, 2},
    {TPassKind::Low, TFilterShape::Butterworth, 2.0, 1}, {TPassKind::High, TFilterShape::Butterworth, 2.0, 10},
};

}  // namespace

TEST(FrequencyFilter, MatchesPlainDftOnSmallSizes) {
    for (const auto [w, h] : kSmallSizes)
        for (const auto& f : kFilters) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " pass " << int(f.Pass) << " shape " << int(f.Shape));
            const TImgTabBGR src = RandomColour(w, h, unsigned(w * 7 + h));
            TImgTabBGR dst;
            ASSERT_TRUE(FrequencyFilterTab(src, dst, f));
            EXPECT_EQ(dst, PlainFilter(src, f));
        }
}

TEST(FrequencyFilter, LowPlusHighGivesThePictureBack) {
    // Values in the middle so that neither half is clamped.
    const TImgTabBGR src = RandomColour(37, 29, 5, 100, 156);
    for (const auto shape : {TFilterShape::Ideal, TFilterShape::Gauss, TFilterShape::Butterworth})
        for (const double d0 : {0.5, 4.0, 11.0}) {
            SCOPED_TRACE(testing::Message() << "shape " << int(shape) << " D0 " << d0);
            TImgTabBGR low, high;
            ASSERT_TRUE(FrequencyFilterTab(src, low, {TPassKind::Low, shape, d0, 3}));
            ASSERT_TRUE(FrequencyFilterTab(src, high, {TPassKind::High, shape, d0, 3}));
            int worst = 0;
            bool clamped = false;
            for (size_t r = 0; r < src.size(); ++r)
                for (size_t i = 0; i < src[r].size(); ++i) {
                    clamped |= high[r][i] == 0 || high[r][i] == 255 || low[r][i] == 0 || low[r][i] == 255;
                    worst = std::max(worst, std::abs(low[r][i] + high[r][i] - 128 - src[r][i]));
                }
            ASSERT_FALSE(clamped);
            EXPECT_LE(worst, 1);  // each half rounded once
        }
}

TEST(FrequencyFilter, HighPassOfFlatPictureIsMidGreyAndLowPassKeepsIt) {
    const TImgTabBGR flat = GreyTable(20, 10, [](int, int) { return 200; });
    for (const auto shape : {TFilterShape::Ideal, TFilterShape::Gauss, TFilterShape::Butterworth}) {
        TImgTabBGR low, high;
        ASSERT_TRUE(FrequencyFilterTab(flat, low, {TPassKind::Low, shape, 3, 2}));
        ASSERT_TRUE(FrequencyFilterTab(flat, high, {TPassKind::High, shape, 3, 2}));
        EXPECT_EQ(low, flat);
        EXPECT_EQ(high, GreyTable(20, 10, [](int, int) { return 128; }));
    }
}

TEST(FrequencyFilter, RefusesWhatItCannotTake) {
    test::TRecordingReporter rep;
    const TImgTabBGR kept = GreyTable(2, 2, [](int, int) { return 9; });
    const TImgTabBGR src = GreyTable(4, 4, [](int x, int) { return x; });
    const struct {
        TImgTabBGR Src;
        TFrequencyFilter Filter;
    } cases[] = {
        {{}, {}},
        {{{1, 2, 3}, {1, 2, 3, 4, 5, 6}}, {}},
        {src, {TPassKind::Low, TFilterShape::Gauss, 0.0, 2}},
        {src, {TPassKind::Low, TFilterShape::Gauss, -1.0, 2}},
        {src, {TPassKind::Low, TFilterShape::Gauss, std::nan(""), 2}},
        {src, {TPassKind::Low, TFilterShape::Butterworth, 5, 0}},
        {src, {TPassKind::High, TFilterShape::Butterworth, 5, 11}},
    };
    for (const auto& c : cases) {
        TImgTabBGR dst = kept;
        rep.Clear();
        EXPECT_FALSE(FrequencyFilterTab(c.Src, dst, c.Filter, nullptr, &rep));
        EXPECT_EQ(dst, kept);
        ASSERT_EQ(rep.Entries.size(), 1u);
        EXPECT_TRUE(rep.Last().startsWith("FrequencyFilterTab : "));
    }
}

TEST(FrequencyFilter, SameResultAtAnyThreadCount) {
    const TImgTabBGR src = RandomColour(203, 151, 11);
    const TFrequencyFilter f{TPassKind::High, TFilterShape::Butterworth, 9, 4};
    SetSliceBytes(1);
    SetThreadCount(1);
    TImgTabBGR one, four;
    ASSERT_TRUE(FrequencyFilterTab(src, one, f));
    SetThreadCount(4);
    ASSERT_TRUE(FrequencyFilterTab(src, four, f));
    SetThreadCount(0);
    SetSliceBytes(kDefaultSliceBytes);
    // FFTW may split the work differently with threads; the last bits may move but
    // no rounded level may.
    EXPECT_EQ(one, four);
}

TEST(FftPlans, ASizeIsPlannedOnce) {
    const TImgTabBGR src = RandomColour(41, 43, 3);
    TSpectrum s;
    ASSERT_TRUE(SpectrumOfTable(src, s));
    const size_t plans = KeptPlanCount();
    ASSERT_TRUE(SpectrumOfTable(src, s));
    EXPECT_EQ(KeptPlanCount(), plans);
    ASSERT_TRUE(SpectrumOfTable(RandomColour(43, 41, 3), s));
    EXPECT_EQ(KeptPlanCount(), plans + 1);
}

TEST(KernelResponse, MatchesPlainDftOfThePlacedTaps) {
    // An asymmetric kernel: transposing it or flipping it would change the answer.
    TKernelMatrix k{};
    k[3][3] = 5;
    k[3][4] = 2;
    k[2][3] = -1;
    k[0][6] = 3;
    k[5][1] = 1;
    for (const auto [w, h] : {TSize{9, 8}, TSize{7, 13}, TSize{1, 1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // Taps placed by their offsets, wrapped: the engine weighs f(x + j - 3, y + i - 3),
        // a correlation, whose transform is F times the kernel's transform with a +.
        std::vector<double> taps(size_t(w) * size_t(h), 0.0);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                const int x = ((j - 3) % w + w) % w, y = ((i - 3) % h + h) % h;
                taps[size_t(y) * size_t(w) + size_t(x)] += k[size_t(i)][size_t(j)];
            }
        const auto expected = PlainDft(taps, w, h, +1);
        TSpectrum r;
        KernelResponse(k, 4, w, h, r);
        ASSERT_EQ(r.W, w);
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u)
                EXPECT_NEAR(r.At(u, v), std::abs(expected[size_t(v) * size_t(w) + size_t(u)]) / 4, 1e-12);
    }
    TSpectrum r;
    KernelResponse(k, 0, 5, 5, r);  // no usable scale: the kernel's own transform
    EXPECT_NEAR(r.At(0, 0), 10.0, 1e-12);
}

namespace {

// RMS over all frequencies of |measured| - |predicted|.
double RmsGap(const TSpectrum& a, const TSpectrum& b) {
    double s = 0;
    for (size_t i = 0; i < a.Magnitude.size(); ++i) s += std::pow(a.Magnitude[i] - b.Magnitude[i], 2);
    return std::sqrt(s / double(a.Magnitude.size()));
}

double WorstGap(const TSpectrum& a, const TSpectrum& b) {
    double worst = 0;
    for (size_t i = 0; i < a.Magnitude.size(); ++i) worst = std::max(worst, std::abs(a.Magnitude[i] - b.Magnitude[i]));
    return worst;
}

}  // namespace

TEST(ConvolutionTheorem, PredictionHoldsOnAFramedPicture) {
    // A grey picture (Y is the value itself) inside a black frame. The frame rule
    // keeps the outer 3 pixels black; the transform's wrap-around takes those pixels
    // as the kernel's sum over their neighbours, which is black too only where the
    // frame is 3 pixels plus the kernel's reach. Then the filter is an exact circular
    // correlation up to truncation.
    TKernelMatrix wide{};  // reach 3, lopsided
    wide[3][3] = 4;
    wide[3][4] = 3;
    wide[3][5] = 2;
    wide[2][3] = 1;
    wide[4][2] = 2;
    wide[6][6] = 1;
    TKernelMatrix narrow{};  // reach 1, lopsided
    narrow[3][3] = 3;
    narrow[3][4] = 2;
    narrow[2][3] = 1;
    narrow[4][2] = 1;
    const struct {
        TKernelMatrix Kernel;
        int32_t Scale;
        int Frame;
    } cases[] = {{wide, 13, 6}, {narrow, 7, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.Frame);
        const int w = 48, h = 40;
        std::mt19937 rng(17);
        std::uniform_int_distribution<int> d(0, 255);
        const TImgTabBGR src = GreyTable(w, h, [&](int x, int y) {
            const bool inside = x >= c.Frame && y >= c.Frame && x < w - c.Frame && y < h - c.Frame;
            return inside ? d(rng) : 0;
        });
        // Positive taps summing to the scale: no sum leaves 0..255, no joint correction.
        TImgTabBGR out;
        TImgTabColor a, b;
        ASSERT_TRUE(FilterTabBGR(c.Kernel, c.Scale, src, out, a, b, nullptr, nullptr));

        TSpectrum before, after, response, predicted;
        ASSERT_TRUE(SpectrumOfTable(src, before));
        ASSERT_TRUE(SpectrumOfTable(out, after));
        KernelResponse(c.Kernel, c.Scale, w, h, response);
        PredictedSpectrum(before, response, predicted);

        // Truncation takes e in [0, 1) off each of the n pixels inside the outer 3;
        // those stay exactly 0. The error's transform E then has |E(u, v)| < n at
        // every frequency, and by Parseval its RMS over the frequencies is below sqrt(n).
        const double n = double(w - 6) * double(h - 6);
        EXPECT_LT(WorstGap(after, predicted), n);
        EXPECT_LT(RmsGap(after, predicted), std::sqrt(n));
        // The bound tells kernels apart: the transposed kernel's prediction misses it.
        TKernelMatrix transposed{};
        for (size_t i = 0; i < 7; ++i)
            for (size_t j = 0; j < 7; ++j) transposed[i][j] = c.Kernel[j][i];
        TSpectrum wrongResponse, wrong;
        KernelResponse(transposed, c.Scale, w, h, wrongResponse);
        PredictedSpectrum(before, wrongResponse, wrong);
        EXPECT_GT(RmsGap(after, wrong), 3 * std::sqrt(n));
    }
}

TEST(ConvolutionTheorem, AFrameOfThreeIsNotEnoughForAWideKernel) {
    // The frame rule's black pixels differ from what the wrap-around would put there.
    TKernelMatrix k{};
    for (auto& row : k) row.fill(1);
    const int w = 32, h = 32;
    const TImgTabBGR src = GreyTable(w, h, [&](int x, int y) { return x >= 3 && y >= 3 && x < w - 3 && y < h - 3 ? 200 : 0; });
    TImgTabBGR out;
    TImgTabColor a, b;
    ASSERT_TRUE(FilterTabBGR(k, 49, src, out, a, b, nullptr, nullptr));
    TSpectrum before, after, response, predicted;
    ASSERT_TRUE(SpectrumOfTable(src, before));
    ASSERT_TRUE(SpectrumOfTable(out, after));
    KernelResponse(k, 49, w, h, response);
    PredictedSpectrum(before, response, predicted);
    EXPECT_GT(RmsGap(after, predicted), 3 * std::sqrt(double(w * h)));
}
