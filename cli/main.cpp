// lumivex-cli: the program's engine without windows.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "CliCommon.h"
#include "FileError.h"
#include "Threads.h"

using namespace lumivex::cli;

namespace {

void PrintUsage(FILE* to) {
    std::fputs("usage: lumivex-cli [--threads N] SUBCOMMAND ARGS...\n", to);
    std::fputs("  --threads N  threads for the image work (1..256; default: LUMIVEX_THREADS, else every processor)\n",
               to);
    for (const auto& c : Commands()) std::fprintf(to, "  lumivex-cli %s\n", c.Usage);
}

void PrintErr(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fprintf(stderr, "%s\n", utf8.constData());
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed or touched: only QtCore and QtGui's image classes are used.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    // --threads N (or --threads=N) before the subcommand wins over LUMIVEX_THREADS.
    QString threads;
    bool threadsGiven = false;
    if (args.first() == QLatin1String("--threads")) {
        args.removeFirst();
        threads = args.isEmpty() ? QString() : args.takeFirst();
        threadsGiven = true;
    } else if (args.first().startsWith(QLatin1String("--threads="))) {
        threads = args.takeFirst().mid(10);
        threadsGiven = true;
    }
    if (threadsGiven) {
        const auto count = lumivex::ParseThreadCount(threads.toStdString());
        if (!count) {
            PrintErr(QStringLiteral("lumivex-cli: --threads '%1' is not a thread count (a whole number 1..%2)")
                         .arg(threads)
                         .arg(lumivex::kMaxThreadCount));
            PrintUsage(stderr);
            return 2;
        }
        lumivex::SetThreadCount(*count);
    } else {
        const lumivex::TThreadsFromEnvironment env = lumivex::ReadThreadsVariable();
        if (!env.Problem.empty()) {
            PrintErr(QStringLiteral("lumivex-cli: %1").arg(QString::fromStdString(env.Problem)));
            return 2;
        }
        lumivex::SetThreadCount(env.Count.value_or(0));
    }
    if (args.isEmpty()) {
        PrintUsage(stderr);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const auto& c : Commands()) {
        if (name != QLatin1String(c.Name)) continue;
        try {
            return c.Run(args);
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
