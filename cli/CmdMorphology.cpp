// morph, threshold, edges and canny: the segmentation lesson's routines.
#include <QCoreApplication>
#include <QFile>

#include "Canny.h"
#include "CliCommon.h"
#include "Edges.h"
#include "GistogramStatistics.h"
#include "Morphology.h"

namespace lumivex::cli {
namespace {

// A structuring element's text is a few hundred bytes; anything much bigger is not one.
constexpr qint64 kMaxElementFileBytes = 64 * 1024;

// Accepts only an integer from Lo to Hi inclusive. The error names the field and the allowed
// range.
long long IntArg(const QString& text, long long lo, long long hi, const char* what) {
    long long v = 0;
    if (!ParseCliInt(text, v) || v < lo || v > hi)
        throw TCliUsage{QStringLiteral("%1 must be an integer %2..%3: '%4'").arg(QLatin1String(what)).arg(lo).arg(hi).arg(text)};
    return v;
}

// A side must be odd and from 1 to kSeMaxSide, so 4 is refused with its own message while 0 fails
// the range check.
int OddSideArg(const QString& text, const char* what) {
    const long long v = IntArg(text, 1, kSeMaxSide, what);
    if (v % 2 == 0) throw TCliUsage{QStringLiteral("%1 must be odd: '%2'").arg(QLatin1String(what), text)};
    return int(v);
}

// Reads a structuring element from a text file. The file must open, be no bigger than the cap and
// parse without problems.
TStructElement ElementFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TCliFailure{QStringLiteral("structuring element '%1' is neither rect, cross, disk nor a readable file").arg(path)};
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxElementFileBytes)
        throw TCliFailure{QStringLiteral("structuring element file '%1' is too big for a 31 x 31 grid").arg(path)};
    const QByteArray bytes = file.readAll();
    TStructElement se;
    const TSeTextProblem problem = ParseElementText(std::string_view(bytes.constData(), size_t(bytes.size())), se);
    if (problem != TSeTextProblem::None)
        throw TCliFailure{QStringLiteral("structuring element file '%1': %2").arg(path, QLatin1String(SeTextProblemWords(problem)))};
    return se;
}

// The element at Args[At], with its numbers; At moves past it.
TStructElement ElementArg(const QStringList& args, int& at) {
    // QStringList::value gives an empty string past the end, which falls into the file branch
    // instead of indexing out of range.
    const QString kind = args.value(at);
    TStructElement se;
    if (kind == QLatin1String("rect")) {
        // rect takes two sides, cross and disk take one radius, and each moves At past its
        // numbers: by 3 for rect and by 2 for cross or disk.
        if (args.size() < at + 3) throw TCliUsage{QStringLiteral("rect needs W and H")};
        MakeRectElement(OddSideArg(args[at + 1], "W"), OddSideArg(args[at + 2], "H"), se);
        at += 3;
    } else if (kind == QLatin1String("cross") || kind == QLatin1String("disk")) {
        if (args.size() < at + 2) throw TCliUsage{QStringLiteral("%1 needs R").arg(kind)};
        const int r = int(IntArg(args[at + 1], 1, kSeMaxRadius, "R"));
        if (kind == QLatin1String("cross")) MakeCrossElement(r, se);
        else MakeDiskElement(r, se);
        at += 2;
    } else {
        // A file: read after the whole command line is known to be right.
        at += 1;
    }
    return se;
}

// Loads IN and refuses a table with no pixels, so every command that uses it works only on a real
// picture.
TImgTabBGR LoadPicture(const QString& path) {
    TImgTabBGR src = LoadTable(path);
    if (!IsPictureTable(src)) throw TCliFailure{QStringLiteral("%1 has no pixels").arg(path)};
    return src;
}

// Morphology and edge results are grey planes, and they are turned into a table so SaveTable can
// write them.
void SavePlane(const TGreyPlane& plane, const QString& path) {
    TImgTabBGR dst;
    PlaneToTable(plane, dst);
    SaveTable(dst, path);
}

int Morph(const QStringList& args) {
    if (args.size() < 4) throw TCliUsage{QStringLiteral("OP SE IN OUT expected")};
    const auto op = MorphOpByName(args[0].toStdString());
    if (!op)
        throw TCliUsage{QStringLiteral("erode, dilate, open, close, gradient, tophat, blackhat or boundary expected: '%1'")
                            .arg(args[0])};
    // After ElementArg, At points at IN: 4 after rect W H, 3 after cross R or disk R, and 2 after
    // a file name.
    int at = 1;
    TStructElement se = ElementArg(args, at);
    // Exactly IN and OUT must follow the element, so extra or missing arguments are refused before
    // any file is read.
    if (args.size() != at + 2) throw TCliUsage{QStringLiteral("IN and OUT expected after the structuring element")};
    // At can be 2 only when the file branch ran, since the other shapes leave it at 3 or 4. The
    // file is read only now, after the whole command line has passed its checks.
    if (at == 2) se = ElementFromFile(args[1]);
    const TImgTabBGR src = LoadPicture(args[at]);
    TImgTabBGR dst;
    MorphTab(*op, se, src, dst);
    SaveTable(dst, args[at + 1]);
    return 0;
}

int Threshold(const QStringList& args) {
    ExpectArgs(args, 3);
    const bool otsu = args[0] == QLatin1String("otsu");
    // With otsu the level starts at 0 and is replaced by the computed one. Otherwise T must lie
    // from kThresholdMin to kThresholdMax.
    int t = otsu ? 0 : int(IntArg(args[0], kThresholdMin, kThresholdMax, "T"));
    TGreyPlane y, out;
    BrightnessPlane(LoadPicture(args[1]), y);
    if (otsu) {
        // OtsuLevelOfPlane returns null on success. A non-null result is its message, translated
        // in the GistogramStatistics context.
        if (const char* failure = OtsuLevelOfPlane(y, t))
            throw TCliFailure{QCoreApplication::translate("GistogramStatistics", failure)};
    }
    // Thresholding always works on the brightness plane, never on the separate colour channels.
    ThresholdPlane(y, t, out);
    SavePlane(out, args[2]);
    return 0;
}

int Edges(const QStringList& args) {
    ExpectArgs(args, 3);
    const auto op = EdgeOperatorByName(args[0].toStdString());
    if (!op) throw TCliUsage{QStringLiteral("roberts, prewitt or sobel expected: '%1'").arg(args[0])};
    TGreyPlane y, out;
    BrightnessPlane(LoadPicture(args[1]), y);
    // The edge operator runs on the brightness plane, and the grey result is saved as a picture.
    EdgePlane(y, *op, out);
    SavePlane(out, args[2]);
    return 0;
}

// Arguments are raw|smooth LOW HIGH IN OUT [STAGE]. LOW and HIGH are both checked against
// 0..kCannyMaxThreshold, and LOW must not exceed HIGH.
int Canny(const QStringList& args) {
    if (args.size() != 5 && args.size() != 6) throw TCliUsage{QStringLiteral("5 or 6 arguments expected")};
    const bool raw = args[0] == QLatin1String("raw");
    if (!raw && args[0] != QLatin1String("smooth"))
        throw TCliUsage{QStringLiteral("raw or smooth expected: '%1'").arg(args[0])};
    const int low = int(IntArg(args[1], 0, kCannyMaxThreshold, "LOW"));
    const int high = int(IntArg(args[2], 0, kCannyMaxThreshold, "HIGH"));
    if (low > high) throw TCliUsage{QStringLiteral("LOW must not be above HIGH: %1 > %2").arg(low).arg(high)};
    // Without a sixth argument the full result, the edges, is produced.
    TCannyStage stage = TCannyStage::Edges;
    if (args.size() == 6) {
        const auto named = CannyStageByName(args[5].toStdString());
        if (!named) throw TCliUsage{QStringLiteral("gradient, nms, thresholds or edges expected: '%1'").arg(args[5])};
        stage = *named;
    }
    // The stages build on each other. The gradient always runs, suppression runs for every stage
    // after gradient, and thresholds run only for thresholds and edges, so nms stops after
    // suppression.
    TCannyStages st;
    // smooth passes true and raw passes false to CannyGradient.
    CannyGradient(LoadPicture(args[3]), !raw, st);
    if (stage != TCannyStage::Gradient) CannySuppress(st);
    if (stage == TCannyStage::Thresholds || stage == TCannyStage::Edges) CannyThresholds(st, low, high);
    TGreyPlane out;
    // CannyStagePlane picks out the plane for the chosen stage from the stages that were computed.
    CannyStagePlane(st, stage, out);
    SavePlane(out, args[4]);
    return 0;
}

const TCliRegistrar kMorph{{"morph",
                            "morph erode|dilate|open|close|gradient|tophat|blackhat|boundary rect W H|cross R|disk R|FILE IN OUT",
                            Morph}};
const TCliRegistrar kThreshold{{"threshold", "threshold T|otsu IN OUT", Threshold}};
const TCliRegistrar kEdges{{"edges", "edges roberts|prewitt|sobel IN OUT", Edges}};
const TCliRegistrar kCanny{{"canny", "canny raw|smooth LOW HIGH IN OUT [gradient|nms|thresholds|edges]", Canny}};

}  // namespace
}  // namespace lumivex::cli
