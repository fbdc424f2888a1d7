#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "DataFolders.h"
#include "Language.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Threads.h"
#include "Version.h"

namespace {

const char* const kUsage =
    "usage: lumivex [FILE]\n"
    "  FILE           a BMP, JPEG or PNG picture to load into the main image\n"
    "  -h, --help     print this text and exit\n"
    "  --version      print the version and exit\n";

struct TStartArgs {
    const char* File = nullptr;
    bool QuitAfterStart = false;
};

// The options are read before the toolkit starts, so that --help and --version work
// without a display. Returns the exit status to end with, or -1 to go on.
int ReadArgs(int argc, char** argv, TStartArgs& args) {
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (options && (!std::strcmp(a, "-h") || !std::strcmp(a, "--help"))) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (options && !std::strcmp(a, "--version")) {
            std::printf("lumivex %s\n", LUMIVEX_VERSION);
            return 0;
        }
        if (options && !std::strcmp(a, "--")) {
            options = false;
        } else if (options && !std::strcmp(a, "--quit-after-start")) {
            // Not in the usage: the install test starts the program and lets it end by itself.
            args.QuitAfterStart = true;
        } else if (options && a[0] == '-' && a[1] != '\0') {
            std::fprintf(stderr, "lumivex: unknown option '%s'\n%s", a, kUsage);
            return 2;
        } else if (args.File) {
            std::fprintf(stderr, "lumivex: one file at a time\n%s", kUsage);
            return 2;
        } else {
            args.File = a;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    TStartArgs args;
    if (const int status = ReadArgs(argc, argv, args); status >= 0) return status;
    // The engine's thread count from LUMIVEX_THREADS now: a bad value is told on
    // stderr at start, and every processor is used instead.
    lumivex::ThreadCount();
    QApplication app(argc, argv);
    // No organisation name: the user's files go to ~/.local/share/lumivex.
    QApplication::setApplicationName(QString::fromLatin1(lumivex::kAppName));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMIVEX_APP_ID));
    // The user's chosen language, else the system's where there is a translation, else
    // Russian; the toolkit's own dialogs and buttons speak it too.
    const QString translations = lumivex::TranslationsDir(QCoreApplication::applicationDirPath());
    lumivex::UseLanguage(lumivex::StartLanguage(translations), translations);
    // Pop-up hints are on for the whole application.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    lumivex::TLumivexWindows windows;
    auto* form = windows.FormLumivex;
    // It centres itself on the free area of its screen.
    form->show();
    // After the window is up, so that a message about a bad file has its window.
    const QString file = args.File ? QFileInfo(QString::fromLocal8Bit(args.File)).absoluteFilePath() : QString();
    QTimer::singleShot(0, form, [&windows, form, file, quit = args.QuitAfterStart] {
        if (!file.isEmpty()) windows.OpenStartFile(file);
        if (!quit) return;
        // The start file is read off the UI thread: quit once it is shown.
        if (form->Loading()) QObject::connect(form, &lumivex::TFormLumivex::LoadFinished, qApp, &QApplication::quit);
        else QApplication::quit();
    });
    return app.exec();
}
