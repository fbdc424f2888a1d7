#pragma once
// Noise of known distributions added to a picture, for the restoration lesson: a
// student adds a model's noise to a clean picture and sees which filter takes it out.
//
// The numbers come from SplitMix64, whose state only ever grows by one constant, so
// draw j of a seed is computable on its own: the rows can be shared among threads and
// a seed still gives one picture whatever the thread count.
#include <array>
#include <cstdint>
#include <vector>

#include "Tables.h"

namespace lumivex {

class TSplitMix64 {
public:
    static constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;
    explicit TSplitMix64(uint64_t seed) : state_(seed) {}
    // The generator as it stands before draw Index of Seed (draws counted from 0).
    static TSplitMix64 AtDraw(uint64_t seed, uint64_t index) { return TSplitMix64(seed + index * kGamma); }
    uint64_t NextBits() {
        state_ += kGamma;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A double in [0, 1): the top 53 bits.
    double Next() { return double(NextBits() >> 11) * 0x1.0p-53; }

private:
    uint64_t state_;
};

enum class TNoiseModel { Gauss, Uniform, Rayleigh, Exponential, Gamma, Impulse };
constexpr int kNoiseModelCount = 6;

// What a model is called on the command line, its parameters' names and the values a
// window starts with. Gamma's second parameter counts draws and is a whole number.
struct TNoiseModelInfo {
    TNoiseModel Model;
    const char* Name;
    int ParamCount;
    std::array<const char*, 2> ParamNames;
    std::array<double, 2> Defaults;
};
extern const std::array<TNoiseModelInfo, kNoiseModelCount> kNoiseModels;
const TNoiseModelInfo& NoiseModelInfo(TNoiseModel model);

// Every decimal parameter lies within +-kNoiseParamLimit.
constexpr double kNoiseParamLimit = 1e9;
constexpr int kMinGammaDraws = 1;
constexpr int kMaxGammaDraws = 16;

struct TNoiseSettings {
    TNoiseModel Model = TNoiseModel::Gauss;
    double P1 = 0.0;  // MEAN, A or PA
    double P2 = 0.0;  // SIGMA, B or PB (unused by the exponential model)
    uint64_t Seed = 0;
};

// Whether the parameters are within their model's range: SIGMA >= 0, A <= B for
// uniform, B >= 0 for Rayleigh, A > 0 for exponential and gamma, B a whole 1..16 for
// gamma, PA, PB >= 0 with PA + PB <= 1 (the sum in double) for impulse; all finite
// and within the limit.
bool NoiseSettingsValid(const TNoiseSettings& settings);

// How many draws a pixel takes.
int NoiseDrawsPerPixel(const TNoiseSettings& settings);

// The additive noise value of one pixel from its draws (not for impulse).
double AdditiveNoise(const TNoiseSettings& settings, TSplitMix64& rng);

// Src with the model's noise: one value per pixel added to its three channels
// (rounded halves away from zero, clamped to 0..255), or for impulse the pixel set to
// black or white. Pixels take their draws row by row from the top, left to right.
// False, Dst untouched, for a table without pixels, with rows of unequal length or
// for settings out of range.
bool AddNoiseTab(const TImgTabBGR& src, TImgTabBGR& dst, const TNoiseSettings& settings);

// The model as a distribution, to set beside what a picture shows: the chance that an
// additive model's value rounds to each whole number Lo..Hi (halves are single points
// of a continuous distribution and weigh nothing). Empty for impulse or settings out
// of range.
std::vector<double> NoiseLevelChances(const TNoiseSettings& settings, int lo, int hi);

// How often each difference noisy - clean occurs over every channel value of two
// pictures of one size: index d + 255 for d = -255..255. Empty when the sizes differ
// or a table is unusable.
std::vector<uint64_t> NoiseDifferenceCounts(const TImgTabBGR& clean, const TImgTabBGR& noisy);

// The model's chance of each difference d = -255..255 (index d + 255) of a channel
// value: for an additive model its level chances (before the clamping to 0..255);
// impulse noise replaces values, so its chances follow the clean picture's values:
// 1 - PA - PB at 0, PA at -c and PB at 255 - c for each value c. Empty for settings
// out of range or, with impulse, an unusable Clean.
std::vector<double> NoiseDifferenceModel(const TNoiseSettings& settings, const TImgTabBGR& clean);

}  // namespace lumivex
