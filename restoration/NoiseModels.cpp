/*
 * Turns uniform draws of TSplitMix64 into noise of six models, adds it to a BGR table, and
 * describes each model as a distribution over whole levels so it can be set against measured
 * differences. NoiseSettingsValid gates AddNoiseTab, NoiseLevelChances and the impulse branch of
 * NoiseDifferenceModel. NoiseDrawsPerPixel fixes how many draws each pixel uses, which lets row y
 * start its generator at draw y·w·draws. A seed therefore gives one picture however the rows are
 * split among threads. NoiseDifferenceCounts counts the actual noisy − clean differences on the
 * same 511-slot scale, at index d + 255.
 */
#include "NoiseModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "RestorationCommon.h"
#include "Threads.h"

namespace lumivex {

// Defaults give noise of about 20 levels, plainly visible and still a picture.
const std::array<TNoiseModelInfo, kNoiseModelCount> kNoiseModels = {{
    {TNoiseModel::Gauss, "gauss", 2, {"MEAN", "SIGMA"}, {0.0, 20.0}},
    {TNoiseModel::Uniform, "uniform", 2, {"A", "B"}, {-30.0, 30.0}},
    {TNoiseModel::Rayleigh, "rayleigh", 2, {"A", "B"}, {0.0, 800.0}},
    {TNoiseModel::Exponential, "exponential", 1, {"A", ""}, {0.05, 0.0}},
    {TNoiseModel::Gamma, "gamma", 2, {"A", "B"}, {0.1, 2.0}},
    {TNoiseModel::Impulse, "impulse", 2, {"PA", "PB"}, {0.05, 0.05}},
}};

// Indexes by the enum's value, so the order of kNoiseModels must match TNoiseModel.
const TNoiseModelInfo& NoiseModelInfo(TNoiseModel model) { return kNoiseModels[size_t(model)]; }

bool NoiseSettingsValid(const TNoiseSettings& s) {
    // std::isfinite also refuses NaN and infinities before the range test.
    const auto inLimit = [](double v) { return std::isfinite(v) && std::fabs(v) <= kNoiseParamLimit; };
    // An out-of-range enum value is refused before it can index the table.
    if (size_t(s.Model) >= kNoiseModels.size()) return false;
    // P2 of a one-parameter model (exponential) is not checked, so any value there passes.
    const bool second = NoiseModelInfo(s.Model).ParamCount == 2;
    if (!inLimit(s.P1) || (second && !inLimit(s.P2))) return false;
    switch (s.Model) {
    case TNoiseModel::Gauss: return s.P2 >= 0.0;
    case TNoiseModel::Uniform: return s.P1 <= s.P2;
    case TNoiseModel::Rayleigh: return s.P2 >= 0.0;
    case TNoiseModel::Exponential: return s.P1 > 0.0;
    case TNoiseModel::Gamma:
        // B must be a whole count of draws from kMinGammaDraws to kMaxGammaDraws: 2.0 passes, 2.5
        // and 17 do not.
        return s.P1 > 0.0 && s.P2 == std::floor(s.P2) && s.P2 >= kMinGammaDraws && s.P2 <= kMaxGammaDraws;
    // Compares the sum in double, as AddNoiseTab does with salt, so a pair accepted here splits
    // the draw the same way there.
    case TNoiseModel::Impulse: return s.P1 >= 0.0 && s.P2 >= 0.0 && s.P1 + s.P2 <= 1.0;
    }
    return false;
}

// Must match the number of rng.Next calls one pixel makes in AddNoiseTab, because each row starts
// its generator at y·w·draws. Gauss uses two (Box-Muller), gamma uses B, and every other model,
// impulse included, uses one.
int NoiseDrawsPerPixel(const TNoiseSettings& s) {
    switch (s.Model) {
    case TNoiseModel::Gauss: return 2;
    case TNoiseModel::Gamma: return int(s.P2);
    default: return 1;
    }
}

// Each model is the textbook transform of uniform draws (inverse distribution, or
// Box-Muller for the normal); 1 - u keeps the logarithm's argument above zero.
double AdditiveNoise(const TNoiseSettings& s, TSplitMix64& rng) {
    switch (s.Model) {
    case TNoiseModel::Gauss: {
        const double u1 = rng.Next();
        const double u2 = rng.Next();
        // With u1 = 0 the root is 0 and the value is MEAN exactly. SIGMA scales the standard
        // normal.
        return s.P1 + s.P2 * std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }
    case TNoiseModel::Uniform: return s.P1 + (s.P2 - s.P1) * rng.Next();
    // Inverse of the Rayleigh distribution: A + sqrt(−B·ln(1 − u)). With the defaults A = 0 and B
    // = 800, u = 0.5 gives sqrt(800·0.693) ≈ 23.5.
    case TNoiseModel::Rayleigh: return s.P1 + std::sqrt(-s.P2 * std::log(1.0 - rng.Next()));
    case TNoiseModel::Exponential: return -std::log(1.0 - rng.Next()) / s.P1;
    case TNoiseModel::Gamma: {
        double sum = 0.0;
        // B exponential draws of rate A, summed: mean B / A, which is 2 / 0.1 = 20 with the
        // defaults.
        for (int i = 0; i < int(s.P2); ++i) sum += std::log(1.0 - rng.Next());
        return -sum / s.P1;
    }
    // Impulse replaces pixels rather than adding a value; AddNoiseTab handles it before calling
    // here.
    case TNoiseModel::Impulse: break;
    }
    return 0.0;
}

namespace {

uint8_t AddAndClamp(uint8_t c, double n) {
    // Halves away from zero (std::round, not the program's usual rint), then clamped
    // before the conversion: a huge noise value must not overflow the integer.
    const double v = std::round(double(c) + n);
    // Worked: c = 250 with n = 7.5 gives round(257.5) = 258, then 255. c = 10 with n = −10.5 gives
    // round(−0.5) = −1, then 0.
    return uint8_t(v <= 0.0 ? 0.0 : (v >= 255.0 ? 255.0 : v));
}

}  // namespace

bool AddNoiseTab(const TImgTabBGR& src, TImgTabBGR& dst, const TNoiseSettings& s) {
    if (!restoration::UsableTable(src) || !NoiseSettingsValid(s)) return false;
    const size_t h = src.size();
    // Width in pixels; each pixel is three bytes.
    const size_t w = src[0].size() / 3;
    const uint64_t draws = uint64_t(NoiseDrawsPerPixel(s));
    // Filled apart from Dst and moved in only at the end, so Dst stays as it was on refusal and
    // may be the same table as Src.
    TImgTabBGR out(h, std::vector<uint8_t>(w * 3));
    const double salt = s.P1 + s.P2;  // formed once, as in the check
    ParallelFor(h, RowGrain(w * 3, 16), [&](size_t begin, size_t end, int) {
        for (size_t y = begin; y < end; ++y) {
            // The row's first draw depends only on y, w and the draws per pixel. For w = 100 with
            // Gauss, row 3 starts at draw 600 whichever thread runs it.
            TSplitMix64 rng = TSplitMix64::AtDraw(s.Seed, uint64_t(y) * uint64_t(w) * draws);
            const uint8_t* p = src[y].data();
            uint8_t* q = out[y].data();
            for (size_t x = 0; x < w; ++x, p += 3, q += 3) {
                // One draw u per pixel. u < PA gives black, PA ≤ u < PA + PB gives white, and
                // otherwise the pixel is kept. With 0.05 and 0.05: u = 0.03 is black, 0.07 is
                // white, 0.5 is unchanged.
                if (s.Model == TNoiseModel::Impulse) {
                    const double u = rng.Next();
                    if (u < s.P1) q[0] = q[1] = q[2] = 0;
                    else if (u < salt) q[0] = q[1] = q[2] = 255;
                    else q[0] = p[0], q[1] = p[1], q[2] = p[2];
                    continue;
                }
                // One value for all three channels, so a grey pixel stays grey apart from
                // clamping.
                const double n = AdditiveNoise(s, rng);
                q[0] = AddAndClamp(p[0], n);
                q[1] = AddAndClamp(p[1], n);
                q[2] = AddAndClamp(p[2], n);
            }
        }
    });
    dst = std::move(out);
    return true;
}

namespace {

// P(n <= x) of an additive model; a model whose spread is zero is a step at its value.
double NoiseCdf(const TNoiseSettings& s, double x) {
    switch (s.Model) {
    case TNoiseModel::Gauss:
        // Zero spread: all of the chance sits at MEAN, so the CDF steps from 0 to 1 there.
        if (s.P2 == 0.0) return x >= s.P1 ? 1.0 : 0.0;
        // Normal CDF through erfc: Φ(z) = ½·erfc(−z/√2).
        return 0.5 * std::erfc(-(x - s.P1) / (s.P2 * std::numbers::sqrt2));
    case TNoiseModel::Uniform:
        if (s.P1 == s.P2) return x >= s.P1 ? 1.0 : 0.0;
        return std::clamp((x - s.P1) / (s.P2 - s.P1), 0.0, 1.0);
    case TNoiseModel::Rayleigh:
        if (x < s.P1) return 0.0;
        if (s.P2 == 0.0) return 1.0;
        // Rayleigh CDF: 1 − exp(−(x − A)² / B) for x ≥ A.
        return 1.0 - std::exp(-(x - s.P1) * (x - s.P1) / s.P2);
    case TNoiseModel::Exponential: return x <= 0.0 ? 0.0 : 1.0 - std::exp(-s.P1 * x);
    case TNoiseModel::Gamma: {
        // The sum of B exponentials (Erlang): 1 - e^-ax (1 + ax + ... + (ax)^(B-1) / (B-1)!).
        if (x <= 0.0) return 0.0;
        const double ax = s.P1 * x;
        double term = 1.0, sum = 1.0;
        // Adds (ax)^k / k! for k = 1 .. B − 1, each term built from the last. B = 1 leaves the sum
        // at 1, which is the exponential CDF.
        for (int k = 1; k < int(s.P2); ++k) sum += term *= ax / k;
        // Keeps rounding from giving a slightly negative chance near x = 0.
        return std::max(0.0, 1.0 - std::exp(-ax) * sum);
    }
    case TNoiseModel::Impulse: break;
    }
    return 0.0;
}

}  // namespace

std::vector<double> NoiseLevelChances(const TNoiseSettings& s, int lo, int hi) {
    if (s.Model == TNoiseModel::Impulse || !NoiseSettingsValid(s) || hi < lo) return {};
    std::vector<double> p(size_t(hi - lo + 1));
    // The chance of level k is F(k + 0.5) − F(k − 0.5). Each upper bound becomes the next level's
    // lower bound, so every CDF value is computed once. For uniform −30..30, level 0 gets 1/60.
    double below = NoiseCdf(s, lo - 0.5);
    for (int k = lo; k <= hi; ++k) {
        const double upTo = NoiseCdf(s, k + 0.5);
        // Clamped at 0 so rounding in the CDFs never gives a negative chance.
        p[size_t(k - lo)] = std::max(0.0, upTo - below);
        below = upTo;
    }
    return p;
}

std::vector<uint64_t> NoiseDifferenceCounts(const TImgTabBGR& clean, const TImgTabBGR& noisy) {
    // The row lengths are compared only once the heights are known equal and Clean has rows, so
    // noisy[0] exists when it is read.
    if (!restoration::UsableTable(clean) || clean.size() != noisy.size() || noisy[0].size() != clean[0].size() ||
        !restoration::UsableTable(noisy))
        return {};
    // 511 slots for d = −255..255: noisy 0 over clean 255 lands at index 0, and noisy 255 over
    // clean 0 at index 510.
    std::vector<uint64_t> counts(511);
    for (size_t y = 0; y < clean.size(); ++y)
        for (size_t i = 0; i < clean[y].size(); ++i) ++counts[size_t(255 + int(noisy[y][i]) - int(clean[y][i]))];
    return counts;
}

std::vector<double> NoiseDifferenceModel(const TNoiseSettings& s, const TImgTabBGR& clean) {
    // The chances of the noise value itself over −255..255, not of the clamped difference.
    if (s.Model != TNoiseModel::Impulse) return NoiseLevelChances(s, -255, 255);
    if (!NoiseSettingsValid(s) || !restoration::UsableTable(clean)) return {};
    std::vector<uint64_t> values(256);
    uint64_t n = 0;
    for (const auto& row : clean)
        for (uint8_t v : row) ++values[v], ++n;
    std::vector<double> p(511);
    // Unchanged values give difference 0. Pepper moves c to 0 (index 255 − c) and salt moves it to
    // 255 (index 510 − c). For c = 0 pepper also lands at index 255, and for c = 255 salt does.
    p[255] = 1.0 - (s.P1 + s.P2);
    for (int c = 0; c < 256; ++c) {
        const double share = double(values[size_t(c)]) / double(n);
        p[size_t(255 - c)] += s.P1 * share;
        p[size_t(510 - c)] += s.P2 * share;
    }
    return p;
}

}  // namespace lumivex
