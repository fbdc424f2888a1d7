#pragma once
// Base files and their folder: the "Filters" folder beside the program, the default
// base in it, new empty bases, and the save-as copy that keeps only working records.
#include <QString>

namespace lumivex {

class IFileDialogs;
class IReporter;
class TMicroBase;

extern const char* const kBaseDirName;         // "Filters"
extern const char* const kDefaultBaseFile;     // "FilterBase.fdb"
extern const char* const kSaveDialogFilter;    // "Microbase files (*.fdb)"
extern const char* const kOpenDialogFilter;    // "Microbase files (*.FDb)"
// The messages are Russian source texts of the translation context "BaseFiles";
// BaseFilesText shows one in the program's language. The names above are data.
QString BaseFilesText(const char* message);
extern const char* const kMsgSaveIntoCurrent;  // "Сохранение в текущую базу данных ЗАПРЕЩЕНО"
extern const char* const kMsgCannotCreateBase; // "MicroBase : НЕ могу СОЗДАТЬ ФАЙЛ новой базы : \r\n"

// The base names of the window: the default base (empty when it could be neither
// found nor created) and the base the window works with.
struct TBaseNames {
    QString DefaultBaseName;
    QString CurrentBaseName;
};

QString BaseDirOf(const QString& programDir);

bool ForceBaseDir(const QString& dir, IReporter* rep);
// A new file of 0 bytes; false, touching nothing, when the file exists.
bool CreateEmptyBase(const QString& file, IReporter* rep);
bool FindDefaultBase(const QString& programDir, TBaseNames& names, IReporter* rep);
// The base the window opens when it starts: the default base, unless that is still the
// empty file made for it and the starter base the program copied on its first start
// lies beside it (that of language first, else the other). Then the starter base, so
// that a new user sees filters, not an empty list.
QString StartBaseName(const TBaseNames& names, const QString& language);
bool IsBaseOpen(const TMicroBase* store);
// Adds ".fdb" unless the file-name part already ends in ".fdb" in any letter case.
QString FixBaseExt(const QString& file);
// The same file however spelled: relative or absolute, "..", links (device and inode).
bool SameFile(const QString& a, const QString& b);

// Writes the working records of the open base, in file order and with Index set to
// their new position, to Target as a whole: a temporary file renamed at the end, so a
// copy that cannot be written completely leaves nothing behind (TFileError).
void WriteWorkingCopy(TMicroBase& store, const QString& target);

// The window's save-as and new-base steps with their dialogs and questions; the path
// written, or empty.
QString SaveBaseAs(TMicroBase* store, IFileDialogs& dialog, const QString& programDir,
                   const QString& currentBaseName, IReporter* rep);
QString NewBaseFile(IFileDialogs& dialog, const QString& programDir, const QString& currentBaseName,
                    IReporter* rep);

}  // namespace lumivex
