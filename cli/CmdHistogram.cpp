// histogram, transform and generate: the histogram window's computations.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CliCommon.h"
#include "CmdStats.h"
#include "GistogramGenerators.h"
#include "GistogramMainData01.h"
#include "GistogramService01.h"
#include "GistogramTransform.h"
#include "PointEditorModel.h"

namespace lumivex::cli {
namespace {

// Writes the bytes unchanged to stdout with fwrite, adding no newline and doing no text
// conversion.
void Print(const QByteArray& bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout); }

// Takes only IN. Prints one line per level, with the level, the three counts and the four
// histogram values, and then a TOTAL line.
int Histogram(const QStringList& args) {
    ExpectArgs(args, 1);
    const TImgTabBGR table = LoadTable(args[0]);
    TGistogramData data;
    TCliReporter rep;
    // CalculateChanels fills the counts and histograms in one pass. Problems go to the reporter,
    // and Check handles them before anything is printed.
    CalculateChanels(table, data, nullptr, &rep);
    rep.Check();
    QByteArray out;
    for (size_t i = 0; i < size_t(kGistLevels); ++i)
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(i)
                   .arg(data.CountR[i])
                   .arg(data.CountG[i])
                   .arg(data.CountB[i])
                   .arg(data.GistR[i])
                   .arg(data.GistG[i])
                   .arg(data.GistB[i])
                   .arg(data.GistLight[i])
                   .toLatin1();
    // Total is widened to qulonglong because QByteArray::number has an overload for that type.
    out += "TOTAL " + QByteArray::number(qulonglong(data.Total)) + '\n';
    Print(out);
    return 0;
}

// Arguments are FUNC IN OUT. The function file is read and checked before the picture is loaded.
int Transform(const QStringList& args) {
    ExpectArgs(args, 3);
    TFunctionFileReader reader;
    if (!reader.ReadFile(args[0])) throw TCliFailure{reader.ErrorText()};
    const TPointArray loaded = reader.ValidPoints();
    // The window would keep the function it had.
    if (loaded.size() < 2)
        throw TCliFailure{QStringLiteral("%1 holds fewer than two points: no function to apply").arg(args[0])};
    TCliReporter rep;
    // The points go into the editor and are read back with GetPoints, so the function applied is
    // the one the editor holds after SetPoints.
    TPointEditorModel editor(kPointEditorSide, kPointEditorSide, &rep);
    editor.SetPoints(loaded);
    const TImgTabBGR src = LoadTable(args[1]);
    TImgTabBGR dst;
    // ApplyFuncToTab needs segments as an output, but this command never reads them.
    TFuncSegments segments;
    ApplyFuncToTab(src, dst, editor.GetPoints(), segments, nullptr, &rep);
    rep.Check();
    SaveTable(dst, args[2]);
    return 0;
}

// Accepts only an integer listed in Allowed. Text that does not parse and numbers outside the list
// both give a usage error naming the field.
long long IntArg(const QString& text, const char* name, std::initializer_list<long long> allowed) {
    long long v = 0;
    if (!ParseCliInt(text, v) || std::find(allowed.begin(), allowed.end(), v) == allowed.end())
        throw TCliUsage{QStringLiteral("%1 is not a valid %2").arg(text, QString::fromLatin1(name))};
    return v;
}

// Gives the position of V in the list, for example 16 in {4, 8, 16, 32} gives 2. A value not in
// the list gives the list's size, but callers only pass values IntArg accepted.
int IndexOf(std::initializer_list<long long> list, long long v) {
    return int(std::find(list.begin(), list.end(), v) - list.begin());
}

// The first word picks the generator: smooth, step or lattice are handled here, and any other word
// goes to GenerateStatistical.
int Generate(const QStringList& args) {
    if (args.isEmpty()) throw TCliUsage{QStringLiteral("a kind of function expected")};
    TPointArray points;
    TGenerated result;
    const std::initializer_list<long long> kCounts = {4, 8, 16, 32};
    if (args[0] == QLatin1String("smooth")) {
        ExpectArgs(args, 4);
        const int kind = int(IntArg(args[1], "KIND (0..5)", {0, 1, 2, 3, 4, 5}));
        // XE is a position of the range control: 0.1 to 2.0 in steps of 0.1.
        long double xe = 0;
        // The limit of 1000 keeps xe * 100 well inside int before it is rounded.
        const bool number = ParseCliReal(args[2], xe) && std::isfinite(xe) && std::fabs(xe) < 1000;
        // XE becomes a position in hundredths, for example 0.3 gives 30.
        const int position = number ? int(std::nearbyintl(xe * 100)) : 0;
        // XE must land on a whole hundredth. For example 1.234 rounds to 123 but is 0.4 away from
        // it, so it is refused. The position must also be a multiple of the increment and lie
        // within the control's range.
        if (!number || std::fabs(double(xe * 100 - position)) > 1e-6 || position % kUpDownXIncrement != 0 ||
            position < kUpDownXMin || position > kUpDownXMax)
            throw TCliUsage{QStringLiteral("XE must be one of 0.1, 0.2 ... 2.0: '%1'").arg(args[2])};
        const int n = int(IntArg(args[3], "N (4, 8, 16 or 32)", kCounts));
        result = GenerateSmoothPoints(kind, XEndFromPosition(position), n, points);
    } else if (args[0] == QLatin1String("step") || args[0] == QLatin1String("lattice")) {
        ExpectArgs(args, 3);
        // S is stored as its index in kCounts, so 4 gives 0 and 32 gives 3.
        const int sections = IndexOf(kCounts, IntArg(args[1], "S (4, 8, 16 or 32)", kCounts));
        const int g = int(IntArg(args[2], "G (0..4)", {0, 1, 2, 3, 4}));
        // The word step selects generator 1 and lattice selects generator 2.
        result = GenerateSpecialPoints(args[0] == QLatin1String("step") ? 1 : 2, sections, g, points);
    } else {
        return GenerateStatistical(args);
    }
    // Refused gets the generator's own translated message. Any other result that is not Points
    // means no points were produced.
    if (result == TGenerated::Refused)
        throw TCliFailure{QCoreApplication::translate("GistogramGenerators", kMsgBadGenerator)};
    if (result != TGenerated::Points) throw TCliFailure{QStringLiteral("nothing was generated")};
    // The points go to stdout in the function file's format, so the output can be saved and used
    // as FUNC for transform.
    Print(FunctionFileBytes(points));
    return 0;
}

const TCliRegistrar histogram{{"histogram", "histogram IN", &Histogram}};
const TCliRegistrar transform{{"transform", "transform FUNC.fcc IN OUT", &Transform}};
const TCliRegistrar generate{
    {"generate",
     "generate smooth KIND XE N | generate step|lattice S G | generate equalize|otsu IN | generate match IN TARGET"
     " | generate stretch IN P",
     &Generate}};

}  // namespace
}  // namespace lumivex::cli
