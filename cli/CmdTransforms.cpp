// mirror, rotate90, rotate and crop: the transforms of the rotation panel and the
// workspace crop, from the main image's table to the finish image's.
#include <QCoreApplication>
#include <cctype>
#include <limits>

#include "CliCommon.h"
#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "EngineMainData01.h"

namespace lumivex::cli {
namespace {

// Accepts exactly one character found in Allowed. Anything else is a failure rather than a usage
// error, since the engine would silently do nothing with it.
char ModeLetter(const QString& text, const QString& allowed, const char* what) {
    if (text.size() == 1 && allowed.contains(text.at(0))) return text.at(0).toLatin1();
    // The engine ignores any other letter and the program would show nothing.
    throw TCliFailure{QStringLiteral("%1 '%2' is not one of %3: nothing is done").arg(QLatin1String(what), text, allowed)};
}

// Parses into long long first, so values outside the 32-bit range are detected and refused instead
// of wrapping.
int32_t Int32Arg(const QString& text, const char* what) {
    long long v = 0;
    if (!ParseCliInt(text, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw TCliUsage{QStringLiteral("%1 must be a 32-bit integer: '%2'").arg(QLatin1String(what), text)};
    return int32_t(v);
}

// Runs a transform into a fresh target; a target left empty means nothing was done.
template <typename F>
void Transform(const QStringList& args, int inAt, F run) {
    const TImgTabBGR src = LoadTable(args[inAt]);
    TImgTabBGR dst;
    TCliReporter rep;
    run(src, dst, rep);
    rep.Check();
    SaveTable(dst, args[inAt + 1]);
}

int Mirror(const QStringList& args) {
    ExpectArgs(args, 3);
    const char mode = ModeLetter(args[0], QStringLiteral("HV"), "mode");
    // In place: the mirror needs no second picture's memory, and the result is the
    // one a fresh target would get.
    TImgTabBGR tab = LoadTable(args[1]);
    TCliReporter rep;
    // The same table is passed as both source and target, so the mirror is done in place.
    MirrorToTrgArr(tab, mode, tab, nullptr, &rep);
    rep.Check();
    SaveTable(tab, args[2]);
    return 0;
}

int Rotate90(const QStringList& args) {
    ExpectArgs(args, 3);
    const char dir = ModeLetter(args[0], QStringLiteral("+-"), "direction");
    Transform(args, 1, [dir](const TImgTabBGR& src, TImgTabBGR& dst, TCliReporter& rep) {
        Rotate90PlusMinus(src, dir, dst, nullptr, &rep);
    });
    return 0;
}

// Arguments are ANGLE ROW COL RRGGBB IN OUT. ROW and COL are passed unchanged to RotateForTabBGR
// together with the angle.
int Rotate(const QStringList& args) {
    ExpectArgs(args, 6);
    long double angle = 0;
    if (!ParseCliReal(args[0], angle)) throw TCliUsage{QStringLiteral("ANGLE is not a number: '%1'").arg(args[0])};
    const int32_t row = Int32Arg(args[1], "ROW");
    const int32_t col = Int32Arg(args[2], "COL");
    const QString hex = args[3];
    // Each character must be ASCII before toLatin1 and isxdigit look at it, so non-Latin
    // characters cannot pass as hex digits.
    bool ok = hex.size() == 6;
    for (QChar c : hex) ok = ok && c.unicode() < 0x80 && std::isxdigit(c.toLatin1());
    const uint rgb = ok ? hex.toUInt(&ok, 16) : 0;
    if (!ok) throw TCliUsage{QStringLiteral("RRGGBB must be six hex digits: '%1'").arg(hex)};
    // The colour is split by shifting: the top byte goes to red, >> 8 to green and the low bits to
    // blue.
    const TColorValue back = ColorValueFromRgb(int(rgb >> 16), int(rgb >> 8), int(rgb));
    Transform(args, 4, [&](const TImgTabBGR& src, TImgTabBGR& dst, TCliReporter& rep) {
        // This check runs inside the lambda, after IN has been loaded, because only then is the
        // row count known.
        if (src.size() < 3) throw TCliFailure{QStringLiteral("the image has fewer than 3 rows: nothing is turned")};
        RotateForTabBGR(src, row, col, angle, back, dst, nullptr, &rep);
    });
    return 0;
}

int Crop(const QStringList& args) {
    ExpectArgs(args, 6);
    const TPoint a{Int32Arg(args[0], "X1"), Int32Arg(args[1], "Y1")};
    const TPoint b{Int32Arg(args[2], "X2"), Int32Arg(args[3], "Y2")};
    // Two equal corners select nothing and get the program's translated no-selection message
    // before IN is read.
    if (EqualPoints(a, b)) throw TCliFailure{QCoreApplication::translate("TableRoutines", kStatusNoSelection)};
    Transform(args, 4, [&](const TImgTabBGR& src, TImgTabBGR& dst, TCliReporter& rep) {
        TRect rect;
        PointsToRect(a, b, rect);
        SelectedToImgTab(src, rect, dst, &rep);
        // Problems the reporter gathered are handled before the empty-target test, so they take
        // priority over the generic message.
        rep.Check();
        if (dst.empty())
            throw TCliFailure{QStringLiteral("the rectangle clipped to the image is empty or one pixel wide or "
                                             "high: nothing is cropped")};
    });
    return 0;
}

// The four transform commands are registered under the names and usage lines given here.
const TCliRegistrar mirror{{"mirror", "mirror H|V IN OUT", &Mirror}};
const TCliRegistrar rotate90{{"rotate90", "rotate90 +|- IN OUT", &Rotate90}};
const TCliRegistrar rotate{{"rotate", "rotate ANGLE ROW COL RRGGBB IN OUT", &Rotate}};
const TCliRegistrar crop{{"crop", "crop X1 Y1 X2 Y2 IN OUT", &Crop}};

}  // namespace
}  // namespace lumivex::cli
