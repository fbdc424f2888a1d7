// filter: the filter window's run on the whole main image, with a preset or a kernel
// read from a file, into the finish image.
#include <limits>

#include "CliCommon.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "KernelMatrix.h"

namespace lumivex::cli {
namespace {

int Filter(const QStringList& args) {
    ExpectArgs(args, 4);
    const TKernelMatrix kernel = KernelFromArg(args[0]);
    // The window refuses such kernels before they reach the engine.
    if (!KernelInRange(kernel)) throw TCliFailure{QString::fromUtf8(kMsgKernelTooLarge)};

    int32_t scale = 0;
    if (args[1] == QLatin1String("sum")) {
        scale = KernelSum(kernel).value_or(0);
    } else {
        long long v = 0;
        if (!ParseCliInt(args[1], v) || v > std::numeric_limits<int32_t>::max())
            throw TCliUsage{QStringLiteral("SCALE must be an integer of 1 or more, or sum: '%1'").arg(args[1])};
        scale = v < 1 ? 0 : int32_t(v);
    }
    if (scale < 1) throw TCliFailure{QString::fromUtf8(kMsgRunScaleBelowOne)};

    const TImgTabBGR src = LoadTable(args[2]);
    if (!TableFitsFilter(src)) throw TCliFailure{QString::fromUtf8(kMsgImageTooSmall)};
    TCliReporter rep;
    TImgTabColor srcColor, dstColor;
    TImgTabBGR dst;
    FilterTabBGR(kernel, scale, src, dst, srcColor, dstColor, nullptr, &rep);
    rep.Check();
    SaveTable(dst, args[3]);
    return 0;
}

const TCliRegistrar filter{{"filter", "filter KERNEL SCALE IN OUT", &Filter}};

}  // namespace
}  // namespace lumivex::cli
