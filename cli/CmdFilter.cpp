// filter: the filter window's run on the whole main image, with a preset or a kernel
// read from a file, into the finish image.
#include <QFile>
#include <QRegularExpression>
#include <limits>

#include "CliCommon.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "KernelMatrix.h"

namespace lumivex::cli {
namespace {

// A kernel file holds 49 numbers; anything much bigger is not one.
constexpr qint64 kMaxKernelFileBytes = 64 * 1024;

TKernelMatrix KernelFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TCliFailure{QStringLiteral("KERNEL '%1' is neither a preset (H1, H2, H3, L1, L2, L3) nor a readable file")
                              .arg(path)};
    if (file.size() > kMaxKernelFileBytes)
        throw TCliFailure{QStringLiteral("kernel file '%1' is too big for 49 numbers").arg(path)};
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() != kKernelSize * kKernelSize)
        throw TCliFailure{QStringLiteral("kernel file '%1' holds %2 numbers, not 49").arg(path).arg(words.size())};
    TKernelMatrix kernel{};
    for (int i = 0; i < words.size(); ++i) {
        long long v = 0;
        if (!ParseCliInt(words[i], v) || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            throw TCliFailure{QStringLiteral("kernel file '%1': '%2' is not a 32-bit integer").arg(path, words[i])};
        kernel[size_t(i / kKernelSize)][size_t(i % kKernelSize)] = int32_t(v);
    }
    return kernel;
}

int Filter(const QStringList& args) {
    ExpectArgs(args, 4);
    const QByteArray name = args[0].toLatin1();
    const TKernelMatrix* preset = args[0].size() == 2 ? PopFilterByName(name.constData()) : nullptr;
    const TKernelMatrix kernel = preset ? *preset : KernelFromFile(args[0]);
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
