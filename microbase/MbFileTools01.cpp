/*
 * Manages base files: it finds or creates the "Filters" folder beside the program and the default
 * base in it, picks the base shown at start, and carries out the save-as and new-base commands.
 * Both commands ask for a name through IFileDialogs and add the ".fdb" extension. They refuse the
 * base in use, compared with SameFile rather than by spelling, and ask through IReporter before
 * overwriting or recreating an existing file. Save-as then copies the working records through a
 * QSaveFile, and new-base creates an empty file. Failures are reported when a reporter is given; a
 * failed copy throws TFileError.
 */
#include "MbFileTools01.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "DataFolders.h"
#include "Dialogs.h"
#include "FileError.h"
#include "MbLittleEndian.h"
#include "MbServiceDb01.h"
#include "Reporter.h"

namespace lumivex {

const char* const kBaseDirName = "Filters";
const char* const kDefaultBaseFile = "FilterBase.fdb";
// The save and open filters differ only in letter case.
const char* const kSaveDialogFilter = "Microbase files (*.fdb)";
const char* const kOpenDialogFilter = "Microbase files (*.FDb)";
const char* const kMsgSaveIntoCurrent = QT_TRANSLATE_NOOP("BaseFiles", "Сохранение в текущую базу данных ЗАПРЕЩЕНО");
const char* const kMsgCannotCreateBase = QT_TRANSLATE_NOOP("BaseFiles", "MicroBase : НЕ могу СОЗДАТЬ ФАЙЛ новой базы : \r\n");

// Uses the "BaseFiles" context, the one the QT_TRANSLATE_NOOP marks above register their texts
// under.
QString BaseFilesText(const char* message) { return QCoreApplication::translate("BaseFiles", message); }

namespace {

const char* const kMsgCannotCreateDir = QT_TRANSLATE_NOOP("BaseFiles", "MicroBase : НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ для файлов *.fdb : \r\n");
const char* const kMsgRecreateCurrent = QT_TRANSLATE_NOOP("BaseFiles", "Пересоздание текущей базы ЗАПРЕЩЕНО\r\nВыберите другое имя для новой базы");
const char* const kMsgSaveIntoCurrentHint = QT_TRANSLATE_NOOP("BaseFiles", "\r\nВыберите другое имя для сохраняемой базы");
const char* const kMsgCopyFailed = QT_TRANSLATE_NOOP("BaseFiles", "Не могу записать копию базы : \r\n");
const char* const kAskBaseExists = QT_TRANSLATE_NOOP("BaseFiles", "База с именем : ");
const char* const kAskRecreate = QT_TRANSLATE_NOOP("BaseFiles", "\r\n уже существует! ПЕРЕСОЗДАТЬ?");
const char* const kAskOverwrite = QT_TRANSLATE_NOOP("BaseFiles", "\r\n уже существует! ПЕРЕЗАПИСАТЬ?");

// encodeName gives the local 8-bit file name, so std::filesystem sees the same path that Qt would
// open.
std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// Asks for a base file name in the base folder; empty when the user cancels.
QString AskBaseName(IFileDialogs& dialog, const QString& programDir, const char* filter, bool save) {
    TFileRequest request;
    // The dialog always starts in the base folder; FilterIndex 1 selects the only filter.
    request.InitialDir = BaseDirOf(programDir);
    request.Filters = QStringList{QString::fromUtf8(filter)};
    request.FilterIndex = 1;
    const bool chosen = save ? dialog.AskSaveFile(request) : dialog.AskOpenFile(request);
    return chosen ? request.FileName : QString();
}

}  // namespace

QString BaseDirOf(const QString& programDir) { return QDir(programDir).filePath(QString::fromUtf8(kBaseDirName)); }

bool ForceBaseDir(const QString& dir, IReporter* rep) {
    // An existing folder passes at once; mkpath also creates missing parents, and the second isDir
    // confirms that the path is a folder and not a file.
    if (QFileInfo(dir).isDir()) return true;
    if (QDir().mkpath(dir) && QFileInfo(dir).isDir()) return true;
    if (rep) rep->Error(BaseFilesText(kMsgCannotCreateDir) + dir);
    return false;
}

bool CreateEmptyBase(const QString& file, IReporter* rep) {
    // An existing file fails without any message to the reporter.
    if (QFileInfo::exists(file)) return false;
    QFile f(file);
    // NewOnly: never truncates a file that appeared meanwhile.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (rep) rep->Error(BaseFilesText(kMsgCannotCreateBase) + file);
        return false;
    }
    f.close();
    return true;
}

bool FindDefaultBase(const QString& programDir, TBaseNames& names, IReporter* rep) {
    // The name is cleared first, so a failure leaves it empty, and CurrentBaseName then follows
    // it.
    names.DefaultBaseName.clear();
    const QString dir = BaseDirOf(programDir);
    if (ForceBaseDir(dir, rep)) {
        const QString file = QDir(dir).filePath(QString::fromUtf8(kDefaultBaseFile));
        // An existing default file is used as it is, whatever its size.
        if (QFileInfo::exists(file) || CreateEmptyBase(file, rep)) names.DefaultBaseName = file;
    }
    names.CurrentBaseName = names.DefaultBaseName;
    return !names.DefaultBaseName.isEmpty();
}

QString StartBaseName(const TBaseNames& names, const QString& language) {
    const QFileInfo base(names.DefaultBaseName);
    // The default is kept unless it is an existing file of 0 bytes.
    if (names.DefaultBaseName.isEmpty() || !base.isFile() || base.size() != 0) return names.DefaultBaseName;
    QStringList starters{QString::fromUtf8(kStarterBaseFile), QString::fromLatin1(kStarterBaseFileEn)};
    // For "en" the English starter is tried first; starters of 0 bytes are skipped.
    if (language == QLatin1String("en")) starters.swapItemsAt(0, 1);
    for (const QString& name : starters)
        if (const QFileInfo starter(base.dir().filePath(name)); starter.isFile() && starter.size() > 0)
            return starter.filePath();
    return names.DefaultBaseName;
}

bool IsBaseOpen(const TMicroBase* store) { return store && store->BaseOpen(); }

QString FixBaseExt(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    // Only the file-name part is searched for a dot, so a dot in a folder name does not count:
    // "a.FDB" is kept, and "base.txt" becomes "base.txt.fdb".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    if (ext.compare(QLatin1String(".fdb"), Qt::CaseInsensitive) == 0) return file;
    return file + QLatin1String(".fdb");
}

bool SameFile(const QString& a, const QString& b) {
    // Empty names never match, and a path that cannot be compared (for example one that does not
    // exist) sets ec and counts as different.
    if (a.isEmpty() || b.isEmpty()) return false;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(FsPath(a), FsPath(b), ec);
    return !ec && same;
}

void WriteWorkingCopy(TMicroBase& store, const QString& target) {
    QSaveFile out(target);
    // Each step clears errno first, and a failure reads it before anything else runs.
    const auto fail = [&] {
        const int code = errno;
        throw TFileError(BaseFilesText(kMsgCopyFailed) + target + QStringLiteral("\r\n") + FileFailureReason(out, code));
    };
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) fail();
    // Every working record is copied whole, and then its 4 bytes from offset 2 are replaced with
    // its new position in little-endian order: working records at file positions 0, 3 and 7 get 0,
    // 1 and 2.
    std::vector<uint8_t> rec(size_t(store.RecSize));
    int32_t written = 0;
    // The loop ends at the first record number for which ReadRec returns false.
    for (int32_t n = 0; store.ReadRec(n); ++n) {
        if (store.RecStatus() != kRecWorking) continue;
        std::copy(store.RecBuf(), store.RecBuf() + store.RecSize, rec.begin());
        PutLE32(rec.data() + 2, written);
        errno = 0;
        if (out.write(reinterpret_cast<const char*>(rec.data()), store.RecSize) != store.RecSize) fail();
        ++written;
    }
    errno = 0;
    // Until commit, nothing is written at the target, so a throw from fail leaves only the
    // temporary file that QSaveFile discards.
    if (!out.commit()) fail();
}

QString SaveBaseAs(TMicroBase* store, IFileDialogs& dialog, const QString& programDir,
                   const QString& currentBaseName, IReporter* rep) {
    // With no open base, no dialog is shown and an empty name is returned.
    if (!IsBaseOpen(store)) return QString();
    const QString chosen = AskBaseName(dialog, programDir, kSaveDialogFilter, true);
    if (chosen.isEmpty()) return QString();
    const QString file = FixBaseExt(chosen);
    // The open base counts as the current one even when the names differ.
    const bool current = SameFile(file, currentBaseName) || SameFile(file, store->BaseName());
    // A file that is the current base never gets the overwrite question; it is refused just below.
    if (QFileInfo::exists(file) && !current) {
        if (!rep || !rep->Question(BaseFilesText(kAskBaseExists) + QFileInfo(file).fileName() + BaseFilesText(kAskOverwrite)))
            return QString();
    }
    if (current) {
        if (rep) rep->Error(BaseFilesText(kMsgSaveIntoCurrent) + BaseFilesText(kMsgSaveIntoCurrentHint));
        return QString();
    }
    WriteWorkingCopy(*store, file);
    return file;
}

QString NewBaseFile(IFileDialogs& dialog, const QString& programDir, const QString& currentBaseName,
                    IReporter* rep) {
    // The new-base dialog is a save dialog that uses the open filter.
    const QString chosen = AskBaseName(dialog, programDir, kOpenDialogFilter, true);
    if (chosen.isEmpty()) return QString();
    const QString file = FixBaseExt(chosen);
    const bool current = SameFile(file, currentBaseName);
    if (QFileInfo::exists(file) && !current) {
        if (!rep || !rep->Question(BaseFilesText(kAskBaseExists) + QFileInfo(file).fileName() + BaseFilesText(kAskRecreate)))
            return QString();
        // A file that cannot be removed ends the step without a message.
        if (!QFile::remove(file)) return QString();
    }
    if (current) {
        if (rep) rep->Error(BaseFilesText(kMsgRecreateCurrent));
        return QString();
    }
    // CreateEmptyBase reports its own failure, so the empty result needs no further message here.
    return CreateEmptyBase(file, rep) ? file : QString();
}

}  // namespace lumivex
