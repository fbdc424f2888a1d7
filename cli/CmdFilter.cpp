// filter: the filter window's run on the whole main image, with a preset or a kernel
// read from a file, into the finish image. filter-explain: the pixel inspector's
// account of one pixel of that run.
#include <QCoreApplication>
#include <array>
#include <cstdio>
#include <limits>
#include <string_view>

#include "CliCommon.h"
#include "DFilterExplain.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "KernelMatrix.h"

namespace lumivex::cli {
namespace {

// Lets the helper below return both values for one structured binding.
struct TKernelAndScale {
    TKernelMatrix Kernel;
    int32_t Scale;
};

// KERNEL and SCALE as filter takes them, refused as the window refuses them.
TKernelAndScale KernelAndScaleFromArgs(const QString& kernelArg, const QString& scaleArg) {
    // The kernel is read and range-checked before SCALE is parsed, so a too-large kernel fails
    // even when SCALE is also wrong.
    const TKernelMatrix kernel = KernelFromArg(kernelArg);
    // The window refuses such kernels before they reach the engine.
    if (!KernelInRange(kernel)) throw TCliFailure{QCoreApplication::translate("KernelMatrix", kMsgKernelTooLarge)};

    int32_t scale = 0;
    if (scaleArg == QLatin1String("sum")) {
        // With "sum", a sum that does not fit gives an empty optional, which becomes 0 and is
        // refused below like any sum under 1.
        scale = KernelSum(kernel).value_or(0);
    } else {
        long long v = 0;
        // Values above int32 are usage errors, but any value under 1 maps to 0 and gets the
        // window's failure. "-5" gives 0 and TCliFailure (exit 1); "3000000000" gives TCliUsage
        // (exit 2).
        if (!ParseCliInt(scaleArg, v) || v > std::numeric_limits<int32_t>::max())
            throw TCliUsage{QStringLiteral("SCALE must be an integer of 1 or more, or sum: '%1'").arg(scaleArg)};
        scale = v < 1 ? 0 : int32_t(v);
    }
    if (scale < 1) throw TCliFailure{QCoreApplication::translate("FilterEngine", kMsgRunScaleBelowOne)};
    return {kernel, scale};
}

TImgTabBGR LoadFilterable(const QString& path) {
    TImgTabBGR src = LoadTable(path);
    // The image is checked against the filter's needs right after loading, before any colour
    // conversion or filtering.
    if (!TableFitsFilter(src)) throw TCliFailure{QCoreApplication::translate("FilterEngine", kMsgImageTooSmall)};
    return src;
}

int Filter(const QStringList& args) {
    ExpectArgs(args, 4);
    const auto [kernel, scale] = KernelAndScaleFromArgs(args[0], args[1]);
    const TImgTabBGR src = LoadFilterable(args[2]);
    TCliReporter rep;
    // The colour tables are supplied by the caller for the engine to fill.
    TImgTabColor srcColor, dstColor;
    TImgTabBGR dst;
    FilterTabBGR(kernel, scale, src, dst, srcColor, dstColor, nullptr, &rep);
    rep.Check();
    SaveTable(dst, args[3]);
    return 0;
}

// "%.6f", with a negative zero printed without its sign.
QString Decimal(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", x);
    // A small negative such as -1e-9 prints as "-0.000000"; it is changed so that values rounding
    // to zero always print the same.
    if (std::string_view(text) == "-0.000000") return QStringLiteral("0.000000");
    return QString::fromLatin1(text);
}

QString Line(const char* word, const std::array<double, 3>& v) {
    return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(word), Decimal(v[0]), Decimal(v[1]), Decimal(v[2]));
}

QString TapsLine(const char* word, const TTapGrid& taps) {
    QString line = QLatin1String(word);
    for (const auto& row : taps)
        for (int64_t v : row) line += QLatin1Char(' ') + QString::number(v);
    return line;
}

// None, and any value not listed, ends at the return after the switch.
const char* CorrectionWord(TCorrection c) {
    switch (c) {
    case TCorrection::Below: return "below";
    case TCorrection::Above: return "above";
    case TCorrection::Both: return "both";
    case TCorrection::None: break;
    }
    return "none";
}

QStringList ExplanationLines(const TPixelExplanation& e) {
    QStringList lines{QStringLiteral("PIXEL %1 %2").arg(e.Row).arg(e.Col)};
    const auto result = [&e] {
        return QStringLiteral("RESULT %1 %2 %3").arg(e.Result.B).arg(e.Result.G).arg(e.Result.R);
    };
    // A black-border pixel returns early with only RESULT. Border and interior pixels go on to the
    // shared DIVIDED, CORRECTION and CORRECTED lines.
    switch (e.Rule) {
    case TExplainRule::BlackBorder:
        return lines << QStringLiteral("RULE black-border") << result();
    case TExplainRule::Border:
        lines << QStringLiteral("RULE border") << QStringLiteral("FACTOR ") + Decimal(e.Factor)
              << QStringLiteral("SOURCE %1 %2 %3").arg(e.SourcePixel.B).arg(e.SourcePixel.G).arg(e.SourcePixel.R);
        break;
    case TExplainRule::Interior:
        lines << QStringLiteral("RULE interior") << TapsLine("SOURCE-B", e.Source[0])
              << TapsLine("SOURCE-G", e.Source[1]) << TapsLine("SOURCE-R", e.Source[2])
              << TapsLine("PRODUCTS-B", e.Products[0]) << TapsLine("PRODUCTS-G", e.Products[1])
              << TapsLine("PRODUCTS-R", e.Products[2])
              << QStringLiteral("SUM %1 %2 %3").arg(e.Sums[0]).arg(e.Sums[1]).arg(e.Sums[2]);
        break;
    }
    lines << Line("DIVIDED", e.Divided) << QStringLiteral("CORRECTION ") + QLatin1String(CorrectionWord(e.Correction))
          << Line("CORRECTED", e.Corrected) << result();
    return lines;
}

int FilterExplain(const QStringList& args) {
    ExpectArgs(args, 5);
    const auto [kernel, scale] = KernelAndScaleFromArgs(args[0], args[1]);
    long long row = 0, col = 0;
    if (!ParseCliInt(args[3], row)) throw TCliUsage{QStringLiteral("ROW must be an integer: '%1'").arg(args[3])};
    if (!ParseCliInt(args[4], col)) throw TCliUsage{QStringLiteral("COL must be an integer: '%1'").arg(args[4])};
    const TImgTabBGR src = LoadFilterable(args[2]);
    TCliReporter rep;
    TImgTabColor color;
    TabBRGtoTabColor(src, color, &rep);
    rep.Check();
    // The width is taken from row 0 of the converted colour table; an empty table gives 0 rows and
    // 0 columns.
    const long long rows = (long long)color.size(), width = color.empty() ? 0 : (long long)color[0].size();
    TPixelExplanation e;
    // The range test comes first, so the int casts are exact. A false from ExplainFilterPixel gets
    // the same message. For a 4000 x 3000 image the message shows ROW 0..2999 and COL 0..3999.
    if (row < 0 || row >= rows || col < 0 || col >= width ||
        !ExplainFilterPixel(kernel, scale, color, int(row), int(col), e))
        throw TCliFailure{QStringLiteral("pixel %1 %2 lies outside the %3 x %4 image (ROW 0..%5, COL 0..%6)")
                              .arg(row).arg(col).arg(width).arg(rows).arg(rows - 1).arg(width - 1)};
    // The lines are joined with newlines, end with one, and go out as UTF-8 bytes.
    const QByteArray text = (ExplanationLines(e).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

const TCliRegistrar filter{{"filter", "filter KERNEL SCALE IN OUT", &Filter}};
const TCliRegistrar filterExplain{{"filter-explain", "filter-explain KERNEL SCALE IN ROW COL", &FilterExplain}};

}  // namespace
}  // namespace lumivex::cli
