// lumivex-cli: the program's engine without windows.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "CliCommon.h"
#include "FileError.h"
#include "Language.h"
#include "Tables.h"
#include "Version.h"

using namespace lumivex::cli;
using lumivex::ReleaseTableMemory;

namespace {

void PrintUsage(FILE* to) {
    std::fputs("usage: lumivex-cli [--threads N] SUBCOMMAND ARGS...\n", to);
    std::fputs(kThreadsUsage, to);
    for (const auto& c : Commands()) std::fprintf(to, "  lumivex-cli %s\n", c.Usage);
    std::fputs("  lumivex-cli --help | -h | --version\n", to);
}

void PrintErr(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fprintf(stderr, "%s\n", utf8.constData());
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed or touched: the CLI links Qt Core and the codecs alone.
    QCoreApplication app(argc, argv);
    // Russian as the program speaks, English where the environment names it; the
    // toolkit's own texts never reach the command line.
    lumivex::UseLanguage(lumivex::EnvironmentLanguage(),
                         lumivex::TranslationsDir(QCoreApplication::applicationDirPath()),
                         lumivex::TToolkitTexts::Untouched);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        std::printf("lumivex-cli %s\n", LUMIVEX_VERSION);
        return 0;
    }
    QString threadsProblem;
    if (!TakeThreadsOption(args, threadsProblem)) {
        PrintErr(threadsProblem);
        return 2;
    }
    if (args.isEmpty()) {
        PrintUsage(stderr);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const auto& c : Commands()) {
        if (name != QLatin1String(c.Name)) continue;
        try {
            const int code = c.Run(args);
            ReleaseTableMemory();
            return code;
        } catch (const TCliUsage& u) {
            PrintErr(QStringLiteral("lumivex-cli %1: %2").arg(name, u.Message));
            std::fprintf(stderr, "usage: lumivex-cli %s\n", c.Usage);
            return 2;
        } catch (const TCliFailure& f) {
            PrintErr(f.Message);
            return 1;
        } catch (...) {
            // A file that cannot be read or written, no memory: what the program's
            // general error handler would show.
            PrintErr(lumivex::FailureText(std::current_exception()));
            return 1;
        }
    }
    PrintErr(QStringLiteral("lumivex-cli: unknown subcommand '%1'").arg(name));
    PrintUsage(stderr);
    return 2;
}
