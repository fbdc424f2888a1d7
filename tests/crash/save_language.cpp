// Saves a language choice the way the program's language menu does, into the
// settings folder under the current directory, for the crash test to kill mid-way.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "Language.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_language LANGUAGE\n");
        return 2;
    }
    qputenv("XDG_CONFIG_HOME", QDir::currentPath().toUtf8());
    QCoreApplication app(argc, argv);
    lumivex::SaveLanguage(QString::fromUtf8(argv[1]));
    return 0;
}
