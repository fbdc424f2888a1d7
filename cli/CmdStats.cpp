// stats, compare and the statistical generators: the histogram window's statistics
// and methods and the comparison window's numbers.
#include "CmdStats.h"

#include <QCoreApplication>
#include <cstdio>

#include "CliCommon.h"
#include "GistogramService01.h"
#include "GistogramStatistics.h"
#include "ImageCompare.h"

namespace lumivex::cli {
namespace {

// Unlike the histogram command's Print, this one converts the text to UTF-8, so translated report
// text survives.
void Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// A routine's refusal, in the language of the context that names it.
void Check(const char* context, const char* failure) {
    if (failure) throw TCliFailure{QCoreApplication::translate(context, failure)};
}

// Counts levels for R, G, B and brightness Y. A picture with no pixels is refused, so the
// statistics never work on empty counts.
TLevelTables Levels(const QString& path) {
    TLevelTables levels;
    CountLevels(LoadTable(path), levels);
    if (levels.N == 0) Check("GistogramStatistics", kMsgStatNoPixels);
    return levels;
}

// Prints four lines in the order R, G, B, Y, each built by StatsLine from that channel's
// statistics.
int Stats(const QStringList& args) {
    ExpectArgs(args, 1);
    const TLevelTables levels = Levels(args[0]);
    QString out;
    const std::pair<const char*, const TLevelCounts*> channels[] = {
        {"R", &levels.R}, {"G", &levels.G}, {"B", &levels.B}, {"Y", &levels.Y}};
    for (auto [name, counts] : channels) {
        TLevelStats s;
        LevelStatistics(*counts, s);
        out += StatsLine(QString::fromLatin1(name), s) + QLatin1Char('\n');
    }
    Print(out);
    return 0;
}

int Compare(const QStringList& args) {
    // A third argument, DIFF, asks for a difference picture. A diff target is passed to
    // CompareTables only then.
    if (args.size() != 2 && args.size() != 3) throw TCliUsage{QStringLiteral("2 or 3 arguments expected")};
    const TImgTabBGR a = LoadTable(args[0]);
    const TImgTabBGR b = LoadTable(args[1]);
    TCompareResult result;
    TImgTabBGR diff;
    // CompareTables returns null or a message, so a refused comparison ends here before DIFF is
    // saved or the report printed.
    Check("ImageCompare", CompareTables(a, b, result, args.size() == 3 ? &diff : nullptr));
    if (args.size() == 3) SaveTable(diff, args[2]);
    Print(CompareReport(result));
    return 0;
}

const TCliRegistrar stats{{"stats", "stats IN", &Stats}};
const TCliRegistrar compare{{"compare", "compare A B [DIFF]", &Compare}};

}  // namespace

// Every statistical generator here works on the brightness channel Y alone and prints its points
// as function file text.
int GenerateStatistical(const QStringList& args) {
    const QString word = args.value(0);
    TPointArray points;
    if (word == QLatin1String("equalize") || word == QLatin1String("otsu")) {
        ExpectArgs(args, 2);
        const TLevelTables in = Levels(args[1]);
        // otsu and equalize share the loading and the argument count and differ only in the
        // routine called.
        Check("GistogramStatistics",
              word == QLatin1String("otsu") ? OtsuPoints(in.Y, points) : EqualizePoints(in.Y, points));
    } else if (word == QLatin1String("match")) {
        ExpectArgs(args, 3);
        const TLevelTables in = Levels(args[1]);
        // Both pictures are loaded and checked for pixels before matching, and the TARGET
        // histogram is what IN is matched to.
        const TLevelTables target = Levels(args[2]);
        Check("GistogramStatistics", MatchPoints(in.Y, target.Y, points));
    } else if (word == QLatin1String("stretch")) {
        ExpectArgs(args, 3);
        long long percent = -1;
        // Percent starts at -1, so a failed parse cannot leave a value that looks valid. The upper
        // bound is kStretchMaxPercent.
        if (!ParseCliInt(args[2], percent) || percent < 0 || percent > kStretchMaxPercent)
            throw TCliUsage{QStringLiteral("P must be an integer 0..49: '%1'").arg(args[2])};
        const TLevelTables in = Levels(args[1]);
        Check("GistogramStatistics", StretchPoints(in.Y, int(percent), points));
    } else {
        throw TCliUsage{QStringLiteral("smooth, step, lattice, equalize, match, otsu or stretch expected: '%1'").arg(word)};
    }
    const QByteArray text = FunctionFileBytes(points);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

}  // namespace lumivex::cli
