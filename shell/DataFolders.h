#pragma once
// Where the program keeps the files a user makes: the filter bases ("Filters") and the
// function files ("Functions"). An installed program keeps them in the user's data
// folder; one run from its build tree or from a copied folder keeps them beside itself.
#include <QString>

namespace lumivex {

// The application name that places the user's data folder (~/.local/share/lumivex).
extern const char* const kAppName;           // "lumivex"
// The program's name as a user reads it: the title of its message boxes.
extern const char* const kAppDisplayName;    // "Lumivex"
extern const char* const kStarterBaseFile;     // "Классические фильтры.fdb"
extern const char* const kStarterBaseFileEn;   // "Classic filters.fdb", the English one

// The folder of the shared files of an installed program, ../share/lumivex beside
// programDir; empty when there is none (a build tree, a copied folder).
QString SharedDataDir(const QString& programDir);

// The one answer to "where do Filters/ and Functions/ go": the user's data folder
// (QStandardPaths::AppDataLocation) for an installed program, else programDir.
QString DataDir(const QString& programDir);

// The starter base that comes with the program in language ("en" the English base,
// anything else the Russian one): from the shared files when installed, else from where
// the build put it. Without the English base, the Russian one; empty when neither is there.
QString StarterBaseSource(const QString& programDir, const QString& language);

}  // namespace lumivex
