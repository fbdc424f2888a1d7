// channel and resize: the colour components and the resizing of the colour lesson.
#include "CliCommon.h"
#include "ColourComponents.h"
#include "Resample.h"

namespace lumivex::cli {
namespace {

int Channel(const QStringList& args) {
    ExpectArgs(args, 3);
    // An unknown name is a usage error, raised before IN is read.
    const auto component = ComponentByName(args[0].toStdString());
    if (!component)
        throw TCliUsage{QStringLiteral("NAME must be one of R G B Y L CB CR V S H: '%1'").arg(args[0])};
    const TImgTabBGR src = LoadTable(args[1]);
    TImgTabBGR dst;
    TCliReporter rep;
    // Engine problems are collected in rep, and Check() turns the first into exit 1 before
    // anything is saved.
    ComponentToTab(src, dst, *component, nullptr, &rep);
    rep.Check();
    SaveTable(dst, args[2]);
    return 0;
}

int Resize(const QStringList& args) {
    ExpectArgs(args, 5);
    long long w = 0, h = 0;
    // Width and height have separate upper limits and share one minimum; a value that is out of
    // range or not a number is a usage error.
    if (!ParseCliInt(args[0], w) || w < kMinResizeSide || w > kMaxResizeWidth)
        throw TCliUsage{
            QStringLiteral("W must be an integer from %1 to %2: '%3'").arg(kMinResizeSide).arg(kMaxResizeWidth).arg(args[0])};
    if (!ParseCliInt(args[1], h) || h < kMinResizeSide || h > kMaxResizeHeight)
        throw TCliUsage{QStringLiteral("H must be an integer from %1 to %2: '%3'")
                            .arg(kMinResizeSide)
                            .arg(kMaxResizeHeight)
                            .arg(args[1])};
    // The method word is checked before IN is loaded, so a bad word fails without reading any
    // file.
    const auto method = ResizeMethodByName(args[2].toStdString());
    if (!method) throw TCliUsage{QStringLiteral("nearest, bilinear or bicubic expected: '%1'").arg(args[2])};
    const TImgTabBGR src = LoadTable(args[3]);
    TImgTabBGR dst;
    TCliReporter rep;
    // The int casts follow the range checks above.
    ResizeTab(src, dst, int(w), int(h), *method, nullptr, &rep);
    rep.Check();
    SaveTable(dst, args[4]);
    return 0;
}

const TCliRegistrar kChannel{{"channel", "channel R|G|B|Y|L|CB|CR|V|S|H IN OUT", Channel}};
const TCliRegistrar kResize{{"resize", "resize W H nearest|bilinear|bicubic IN OUT", Resize}};

}  // namespace
}  // namespace lumivex::cli
