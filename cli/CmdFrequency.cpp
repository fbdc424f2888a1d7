// spectrum and fft-filter: the spectrum window's transform and frequency filters.
#include <cmath>

#include "CliCommon.h"
#include "FrequencyService.h"

namespace lumivex::cli {
namespace {

// Needs exactly IN and OUT. SpectrumOfTable reports failure by returning false, and that is turned
// into a failure naming IN before anything is written.
int Spectrum(const QStringList& args) {
    ExpectArgs(args, 2);
    const TImgTabBGR src = LoadTable(args[0]);
    TSpectrum spectrum;
    if (!SpectrumOfTable(src, spectrum))
        throw TCliFailure{QStringLiteral("%1 has no pixels or rows of unequal length: no spectrum").arg(args[0])};
    TImgTabBGR dst;
    // The spectrum is turned back into an ordinary table so that SaveTable can write it like any
    // picture.
    SpectrumToTable(spectrum, dst);
    SaveTable(dst, args[1]);
    return 0;
}

// Arguments are PASS SHAPE D0 [ORDER] IN OUT. The count is checked first, so every later index
// below is in range.
int FftFilter(const QStringList& args) {
    if (args.size() != 5 && args.size() != 6) throw TCliUsage{QStringLiteral("5 or 6 arguments expected")};
    TFrequencyFilter filter;
    if (args[0] == QLatin1String("low")) filter.Pass = TPassKind::Low;
    else if (args[0] == QLatin1String("high")) filter.Pass = TPassKind::High;
    else throw TCliUsage{QStringLiteral("low or high expected: '%1'").arg(args[0])};
    if (args[1] == QLatin1String("ideal")) filter.Shape = TFilterShape::Ideal;
    else if (args[1] == QLatin1String("gauss")) filter.Shape = TFilterShape::Gauss;
    else if (args[1] == QLatin1String("butterworth")) filter.Shape = TFilterShape::Butterworth;
    else throw TCliUsage{QStringLiteral("ideal, gauss or butterworth expected: '%1'").arg(args[1])};
    // D0 is parsed as long double and narrowed to double before D0InRange checks it, so the stored
    // value is the same one that was checked.
    long double d0 = 0;
    if (!ParseCliReal(args[2], d0) || !D0InRange(double(d0)))
        throw TCliUsage{QStringLiteral("D0 must be a number above 0: '%1'").arg(args[2])};
    filter.D0 = double(d0);
    // Every shape gets the default order, so Order never holds an unset value even though only
    // butterworth reads it.
    filter.Order = kDefaultButterworthOrder;
    if (args.size() == 6) {
        // A sixth argument is taken as ORDER, and any shape but butterworth refuses it rather than
        // ignoring it.
        if (filter.Shape != TFilterShape::Butterworth)
            throw TCliUsage{QStringLiteral("ORDER is given to butterworth only")};
        long long order = 0;
        if (!ParseCliInt(args[3], order) || !OrderInRange(order))
            throw TCliUsage{QStringLiteral("ORDER must be an integer from %1 to %2: '%3'")
                                .arg(kMinButterworthOrder)
                                .arg(kMaxButterworthOrder)
                                .arg(args[3])};
        filter.Order = int(order);
    }
    // IN and OUT are always the last two arguments: 5 arguments put IN at 3 and OUT at 4, and 6
    // put them at 4 and 5.
    const int inAt = int(args.size()) - 2;
    const TImgTabBGR src = LoadTable(args[inAt]);
    TImgTabBGR dst;
    TCliReporter rep;
    FrequencyFilterTab(src, dst, filter, nullptr, &rep);
    // Check runs before SaveTable, so anything the reporter collected during filtering is handled
    // before OUT is touched.
    rep.Check();
    SaveTable(dst, args[inAt + 1]);
    return 0;
}

// Each registrar is a static object that hands the command's name, its usage line and its handler
// over when the program starts.
const TCliRegistrar kSpectrum{{"spectrum", "spectrum IN OUT", Spectrum}};
const TCliRegistrar kFftFilter{
    {"fft-filter", "fft-filter low|high ideal|gauss|butterworth D0 [ORDER] IN OUT", FftFilter}};

}  // namespace
}  // namespace lumivex::cli
