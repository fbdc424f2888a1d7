/*
 * Holds the command-line tool's shared helpers. Subcommands fill one registry through static
 * TCliRegistrar objects, and Commands() exposes it. Tables load and save through the program's
 * image reader and writer. A kernel argument is a two-letter preset or a file of 49 integers, and
 * integers and reals are parsed strictly. The --threads option and the environment variable are
 * handled here, and the result goes to the engine's thread count. Problems are thrown as
 * TCliFailure (the operation failed) or TCliUsage (the command line is wrong). TakeThreadsOption
 * is the one exception: it returns false and fills in a message.
 */
#include "CliCommon.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>
#include <optional>

#include "EngineImgService01.h"
#include "DFilterPopular.h"
#include "KernelMatrix.h"
#include "Threads.h"
#include "EngineMainData01.h"
#include "ImageFile.h"

namespace lumivex::cli {

namespace {
// The vector is a function-local static, so registrars in other files' static initialisers can
// push into it whatever order those files are initialised in; a namespace-scope vector might not
// be constructed yet.
std::vector<TCliCommand>& Registry() {
    static std::vector<TCliCommand> commands;
    return commands;
}

// A kernel file holds 49 numbers; anything much bigger is not one.
constexpr qint64 kMaxKernelFileBytes = 64 * 1024;

// Reached only after the preset lookup has failed, so any open failure is reported as "neither a
// preset nor a readable file".
TKernelMatrix KernelFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TCliFailure{QStringLiteral("KERNEL '%1' is neither a preset (H1, H2, H3, L1, L2, L3) nor a readable file")
                              .arg(path)};
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxKernelFileBytes)
        throw TCliFailure{QStringLiteral("kernel file '%1' is too big for 49 numbers").arg(path)};
    const QString text = QString::fromUtf8(file.readAll());
    // Splitting on runs of whitespace and dropping empty parts lets the numbers be laid out over
    // any mix of spaces and lines; leading or trailing whitespace adds no word.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() != kKernelSize * kKernelSize)
        throw TCliFailure{QStringLiteral("kernel file '%1' holds %2 numbers, not 49").arg(path).arg(words.size())};
    TKernelMatrix kernel{};
    for (int i = 0; i < words.size(); ++i) {
        long long v = 0;
        // ParseCliInt accepts any long long; this check narrows the value to int32, so the cast
        // below keeps it exactly.
        if (!ParseCliInt(words[i], v) || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            throw TCliFailure{QStringLiteral("kernel file '%1': '%2' is not a 32-bit integer").arg(path, words[i])};
        // Row-major: with 7 numbers a row, word i = 10 goes to row 10 / 7 = 1, column 10 % 7 = 3.
        kernel[size_t(i / kKernelSize)][size_t(i % kKernelSize)] = int32_t(v);
    }
    return kernel;
}

}  // namespace

// Runs during static initialisation; the commands' order is the order in which the registrars are
// constructed, which across files is unspecified.
TCliRegistrar::TCliRegistrar(const TCliCommand& command) { Registry().push_back(command); }

const std::vector<TCliCommand>& Commands() { return Registry(); }

void ExpectArgs(const QStringList& args, int n) {
    if (args.size() != n) throw TCliUsage{QStringLiteral("wrong number of arguments")};
}

void TCliReporter::Check() const {
    // Only the first collected message becomes the failure; any later ones are dropped.
    if (!Messages.isEmpty()) throw TCliFailure{Messages.first()};
}

TImgTabBGR LoadTable(const QString& path) {
    // Room for the picture's table, a result and the filter's working tables.
    return ReadImageFile(path, TImageKind::Any, nullptr, 5).Table;
}

void SaveTable(const TImgTabBGR& table, const QString& path) {
    const TImageKind kind = ImageKindOfName(path);
    // ImageKindOfName gives Any for an unrecognised extension, and that is refused before anything
    // is written.
    if (kind == TImageKind::Any)
        throw TCliUsage{QString::fromUtf8("unsupported output extension: %1 (expected .bmp, .jpg, .jpeg, .png, .tif, .tiff, .ppm or .pgm)").arg(path)};
    // Both an empty list of rows and rows of width zero count as an empty result.
    if (table.empty() || TableWidth(table) == 0) throw TCliFailure{QString::fromUtf8("the result is empty: nothing to write")};
    WriteImageFile(table, path, kind);
}

TKernelMatrix KernelFromArg(const QString& arg) {
    const QByteArray name = arg.toLatin1();
    // Only two-character arguments are tried as presets. Any other length, or a two-letter name
    // PopFilterByName does not know, is read as a file path.
    const TKernelMatrix* preset = arg.size() == 2 ? PopFilterByName(name.constData()) : nullptr;
    return preset ? *preset : KernelFromFile(arg);
}

bool ParseCliInt(const QString& text, long long& value) {
    bool ok = false;
    // Base 10 is fixed, so "010" reads as ten and hex prefixes fail. On failure value is left
    // untouched.
    const long long v = text.toLongLong(&ok, 10);
    if (ok) value = v;
    return ok;
}

bool ParseCliReal(const QString& text, long double& value) {
    // Blank or whitespace-only text is refused here, before ParseReal sees it.
    if (text.trimmed().isEmpty()) return false;
    return ParseReal(text, QLatin1Char('.'), value);
}

const char* const kThreadsUsage =
    "  --threads N  threads for the image work (1..256; default: LUMIVEX_THREADS, else every processor)\n";

bool TakeThreadsOption(QStringList& args, QString& problem) {
    std::optional<QString> given;
    // Only the first argument is looked at; a --threads further along is left in args for the
    // subcommand.
    if (!args.isEmpty() && args.first() == QLatin1String("--threads")) {
        args.removeFirst();
        // A bare "--threads" at the end still counts as given, with empty text. It goes to the
        // count check below instead of falling back to the environment.
        given = args.isEmpty() ? QString() : args.takeFirst();
    } else if (!args.isEmpty() && args.first().startsWith(QLatin1String("--threads="))) {
        // 10 is the length of "--threads=".
        given = args.takeFirst().mid(10);
    }
    if (given) {
        const auto count = ParseThreadCount(given->toStdString());
        if (!count) {
            problem = QStringLiteral("lumivex-cli: --threads '%1' is not a thread count (a whole number 1..%2)")
                          .arg(*given)
                          .arg(kMaxThreadCount);
            return false;
        }
        SetThreadCount(*count);
        return true;
    }
    // Reached only when no option was given.
    const TThreadsFromEnvironment env = ReadThreadsVariable();
    if (!env.Problem.empty()) {
        problem = QStringLiteral("lumivex-cli: %1").arg(QString::fromStdString(env.Problem));
        return false;
    }
    // A variable that yields no count gives 0, the header's "every processor" case.
    SetThreadCount(env.Count.value_or(0));
    return true;
}

}  // namespace lumivex::cli
