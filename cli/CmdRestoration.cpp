// noise, rank, mean and adaptive-median: the restoration lesson's noise models and
// window filters.
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "CliCommon.h"
#include "NoiseModels.h"
#include "WindowFilters.h"

namespace lumivex::cli {
namespace {

// [-+]digits[.digits], at most 1e9 either way: no exponents, no locale, nothing
// that a shell or a spreadsheet could have turned into another number.
double DecimalArg(const QString& text, const char* what) {
    // The expression is static, so it is compiled once and shared by all calls.
    static const QRegularExpression form(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    std::string s = text.toStdString();
    double v = 0;
    bool ok = form.match(text).hasMatch();
    if (ok) {
        // std::from_chars does not accept a leading '+', so the sign is removed after the pattern
        // has allowed it.
        if (s[0] == '+') s.erase(0, 1);
        // The pattern has already ruled out exponents and other forms. Out-of-range text makes
        // from_chars return an error code, and anything beyond kNoiseParamLimit either way is
        // refused.
        ok = std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc() && std::fabs(v) <= kNoiseParamLimit;
    }
    if (!ok)
        throw TCliUsage{QStringLiteral("%1 must be a decimal such as -1.5, at most %2 either way: '%3'")
                            .arg(QLatin1String(what))
                            .arg(kNoiseParamLimit)
                            .arg(text)};
    return v;
}

// A whole number written as [-+]digits within Lo..Hi.
int IntegerArg(const QString& text, const char* what, int lo, int hi, bool odd = false) {
    // The pattern accepts only optional sign and digits before ParseCliInt runs. With Odd set,
    // even values are refused too.
    static const QRegularExpression form(QStringLiteral("^[-+]?[0-9]+$"));
    long long v = 0;
    if (!form.match(text).hasMatch() || !ParseCliInt(text, v) || v < lo || v > hi || (odd && v % 2 == 0))
        throw TCliUsage{QStringLiteral("%1 must be %2 integer from %3 to %4: '%5'")
                            .arg(QLatin1String(what), QLatin1String(odd ? "an odd" : "an"))
                            .arg(lo)
                            .arg(hi)
                            .arg(text)};
    return int(v);
}

// Window sizes are odd and lie from kMinWindowSize to kMaxWindowSize, so a window has a centre
// pixel.
int SizeArg(const QString& text, const char* what = "SIZE") {
    return IntegerArg(text, what, kMinWindowSize, kMaxWindowSize, true);
}

uint64_t SeedArg(const QString& text) {
    // Digits only, with no sign. A value above the uint64_t maximum makes from_chars report out of
    // range, which is refused.
    static const QRegularExpression form(QStringLiteral("^[0-9]+$"));
    const std::string s = text.toStdString();
    uint64_t v = 0;
    if (!form.match(text).hasMatch() || std::from_chars(s.data(), s.data() + s.size(), v).ec != std::errc())
        throw TCliUsage{QStringLiteral("SEED must be an integer from 0 to %1: '%2'")
                            .arg(std::numeric_limits<uint64_t>::max())
                            .arg(text)};
    return v;
}

// An empty result is the filter's sign that IN had no pixels or ragged rows. The message names IN,
// not OUT.
void Save(const TImgTabBGR& dst, const QString& in, const QString& out) {
    if (dst.empty()) throw TCliFailure{QStringLiteral("%1 has no pixels or rows of unequal length").arg(in)};
    SaveTable(dst, out);
}

int Noise(const QStringList& args) {
    if (args.isEmpty()) throw TCliUsage{QStringLiteral("a noise model expected")};
    const TNoiseModelInfo* info = nullptr;
    // The model is found by its exact name in kNoiseModels, and the entry's ParamCount decides how
    // many arguments follow.
    for (const TNoiseModelInfo& m : kNoiseModels)
        if (args[0] == QLatin1String(m.Name)) info = &m;
    if (!info)
        throw TCliUsage{QStringLiteral("gauss, uniform, rayleigh, exponential, gamma or impulse expected: '%1'").arg(args[0])};
    // The count is the model, its parameters, SEED, IN and OUT. For example gauss with two
    // parameters needs 6 arguments and exponential with one needs 5.
    ExpectArgs(args, info->ParamCount + 4);
    TNoiseSettings s;
    s.Model = info->Model;
    // For gamma, B is a whole number of draws limited to kMinGammaDraws..kMaxGammaDraws, while A
    // stays a decimal.
    if (s.Model == TNoiseModel::Gamma) {
        s.P1 = DecimalArg(args[1], "A");
        s.P2 = IntegerArg(args[2], "B", kMinGammaDraws, kMaxGammaDraws);
    } else {
        s.P1 = DecimalArg(args[1], info->ParamNames[0]);
        if (info->ParamCount == 2) s.P2 = DecimalArg(args[2], info->ParamNames[1]);
    }
    // The rules between parameters are checked only after each parses on its own. The rule text
    // shown depends on the model.
    if (!NoiseSettingsValid(s)) {
        const char* rule = "";
        switch (s.Model) {
        case TNoiseModel::Gauss: rule = "SIGMA must be 0 or more"; break;
        case TNoiseModel::Uniform: rule = "A must not exceed B"; break;
        case TNoiseModel::Rayleigh: rule = "B must be 0 or more"; break;
        case TNoiseModel::Exponential:
        case TNoiseModel::Gamma: rule = "A must be above 0"; break;
        case TNoiseModel::Impulse: rule = "PA and PB must be 0 or more and PA + PB at most 1"; break;
        }
        throw TCliUsage{QStringLiteral("%1: %2").arg(QLatin1String(info->Name), QLatin1String(rule))};
    }
    // SEED follows the parameters, so exponential puts SEED at 2, IN at 3 and OUT at 4.
    const int at = info->ParamCount + 1;
    s.Seed = SeedArg(args[at]);
    const TImgTabBGR src = LoadTable(args[at + 1]);
    TImgTabBGR dst;
    AddNoiseTab(src, dst, s);
    Save(dst, args[at + 1], args[at + 2]);
    return 0;
}

int Rank(const QStringList& args) {
    if (args.isEmpty()) throw TCliUsage{QStringLiteral("a rank filter expected")};
    const QString& kind = args[0];
    TRankFilter filter;
    if (kind == QLatin1String("median")) filter = TRankFilter::Median;
    else if (kind == QLatin1String("min")) filter = TRankFilter::Min;
    else if (kind == QLatin1String("max")) filter = TRankFilter::Max;
    else if (kind == QLatin1String("midpoint")) filter = TRankFilter::Midpoint;
    else if (kind == QLatin1String("alphatrim")) filter = TRankFilter::AlphaTrim;
    else throw TCliUsage{QStringLiteral("median, min, max, midpoint or alphatrim expected: '%1'").arg(kind)};
    const bool trim = filter == TRankFilter::AlphaTrim;
    // alphatrim takes D in addition to SIZE, so it needs 5 arguments against 4 for the rest.
    ExpectArgs(args, trim ? 5 : 4);
    const int size = SizeArg(args[1]);
    int d = 0;
    if (trim) {
        // D is first bounded by the window's pixel count and then checked by AlphaTrimValid. For
        // example SIZE 3 allows D from 0 to 8, and then only the even values.
        const int n = size * size;
        d = IntegerArg(args[2], "D", 0, n - 1);
        if (!AlphaTrimValid(size, d))
            throw TCliUsage{QStringLiteral("D must be even, from 0 to %1: '%2'").arg(n - 1).arg(args[2])};
    }
    // IN comes after D for alphatrim and right after SIZE for the others.
    const int inAt = trim ? 3 : 2;
    const TImgTabBGR src = LoadTable(args[inAt]);
    TImgTabBGR dst;
    // Filters other than alphatrim receive D as 0.
    RankFilterTab(src, dst, filter, size, d);
    Save(dst, args[inAt], args[inAt + 1]);
    return 0;
}

int Mean(const QStringList& args) {
    if (args.isEmpty()) throw TCliUsage{QStringLiteral("a mean expected")};
    const QString& kind = args[0];
    TMeanFilter filter;
    if (kind == QLatin1String("arithmetic")) filter = TMeanFilter::Arithmetic;
    else if (kind == QLatin1String("geometric")) filter = TMeanFilter::Geometric;
    else if (kind == QLatin1String("harmonic")) filter = TMeanFilter::Harmonic;
    else if (kind == QLatin1String("contraharmonic")) filter = TMeanFilter::Contraharmonic;
    else throw TCliUsage{QStringLiteral("arithmetic, geometric, harmonic or contraharmonic expected: '%1'").arg(kind)};
    // Only contraharmonic takes Q. The other means get 0 and one argument fewer.
    const bool withQ = filter == TMeanFilter::Contraharmonic;
    ExpectArgs(args, withQ ? 5 : 4);
    const int size = SizeArg(args[1]);
    double q = 0;
    if (withQ) {
        q = DecimalArg(args[2], "Q");
        // Q first passes DecimalArg's general limit and then the narrower range from
        // kMinContraharmonicQ to kMaxContraharmonicQ.
        if (!ContraharmonicValid(q))
            throw TCliUsage{QStringLiteral("Q must be from %1 to %2: '%3'")
                                .arg(kMinContraharmonicQ)
                                .arg(kMaxContraharmonicQ)
                                .arg(args[2])};
    }
    const int inAt = withQ ? 3 : 2;
    const TImgTabBGR src = LoadTable(args[inAt]);
    TImgTabBGR dst;
    MeanFilterTab(src, dst, filter, size, q);
    Save(dst, args[inAt], args[inAt + 1]);
    return 0;
}

int AdaptiveMedian(const QStringList& args) {
    ExpectArgs(args, 3);
    // SMAX follows the same odd window rule as SIZE, and the error names it SMAX.
    const int smax = SizeArg(args[0], "SMAX");
    const TImgTabBGR src = LoadTable(args[1]);
    TImgTabBGR dst;
    AdaptiveMedianTab(src, dst, smax);
    Save(dst, args[1], args[2]);
    return 0;
}

// The usage line lists each model's parameters, because the count varies by model.
const TCliRegistrar kNoise{{"noise",
                            "noise MODEL PARAMS SEED IN OUT      (MODEL PARAMS = gauss MEAN SIGMA, uniform A B, "
                            "rayleigh A B, exponential A, gamma A B, impulse PA PB)",
                            Noise}};
const TCliRegistrar kRank{
    {"rank", "rank median|min|max|midpoint SIZE IN OUT | rank alphatrim SIZE D IN OUT", Rank}};
const TCliRegistrar kMean{
    {"mean", "mean arithmetic|geometric|harmonic SIZE IN OUT | mean contraharmonic SIZE Q IN OUT", Mean}};
const TCliRegistrar kAdaptiveMedian{{"adaptive-median", "adaptive-median SMAX IN OUT", AdaptiveMedian}};

}  // namespace
}  // namespace lumivex::cli
