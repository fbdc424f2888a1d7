#pragma once
// Shared plumbing of lumivex-cli: loading and saving by the program's rules,
// failures, usage errors, and a reporter that turns engine messages into them.
#include <QString>
#include <QStringList>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex::cli {

// Exit 1: the operation failed; Message is what the program would show in its box.
struct TCliFailure {
    QString Message;
};
// Exit 2: the command line is wrong; the usage text goes to stderr.
struct TCliUsage {
    QString Message;
};

using TCliHandler = int (*)(const QStringList& args);  // args after the subcommand's name

struct TCliCommand {
    const char* Name;
    const char* Usage;  // e.g. "mirror H|V IN OUT"
    TCliHandler Run;
};

// Each Cmd*.cpp registers its subcommands with a static TCliRegistrar.
class TCliRegistrar {
public:
    explicit TCliRegistrar(const TCliCommand& command);
};
const std::vector<TCliCommand>& Commands();

// Throws TCliUsage unless args has exactly n entries.
void ExpectArgs(const QStringList& args, int n);

// A file that cannot be read or written escapes as TFileError; main turns it into exit 1.

// Loads IN through the program's one reader (ReadImageFile: the kind told by the first
// bytes, whatever the name), exactly as the program fills the main image's table.
TImgTabBGR LoadTable(const QString& path);
// Writes the table through the program's one writer: by OUT's extension, .bmp as 24-bit
// BMP, .jpg/.jpeg baseline quality 100, .png 8-bit RGB. The file appears whole or not at
// all. An empty table is a failure; another extension a usage error (TCliUsage).
void SaveTable(const TImgTabBGR& table, const QString& path);

// Collects what a routine would show in its boxes; Check() throws the first
// warning or error as a TCliFailure. Questions are answered No.
class TCliReporter final : public IReporter {
public:
    void Warning(const QString& text) override { Messages << text; }
    void Error(const QString& text) override { Messages << text; }
    void Information(const QString&) override {}
    bool Question(const QString&) override { return false; }
    void Check() const;
    QStringList Messages;
};

// KERNEL of the command line: a preset name (H1, H2, H3, L1, L2, L3) or a file of 49
// whitespace-separated integers, row 0 first. Throws TCliFailure.
TKernelMatrix KernelFromArg(const QString& arg);

// The engine's thread count: --threads N or --threads=N first on the command line
// (taken off Args), else LUMIVEX_THREADS, else every processor. False, with the
// reason, for a count that is not a whole number 1..256: a usage error.
bool TakeThreadsOption(QStringList& args, QString& problem);
extern const char* const kThreadsUsage;

// Numbers on the command line always use '.' as the decimal separator.
bool ParseCliInt(const QString& text, long long& value);
bool ParseCliReal(const QString& text, long double& value);

}  // namespace lumivex::cli
