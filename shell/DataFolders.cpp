#include "DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "Version.h"

namespace lumivex {

const char* const kAppName = "lumivex";
const char* const kAppDisplayName = "Lumivex";
const char* const kStarterBaseFile = "Классические фильтры.fdb";
const char* const kStarterBaseFileEn = "Classic filters.fdb";

QString SharedDataDir(const QString& programDir) {
    if (programDir.isEmpty()) return {};
    // Where the install rules put the shared files; a build tree has no such folder.
    const QFileInfo shared(programDir + QLatin1Char('/') + QLatin1String(kInstalledDataRelative));
    return shared.isDir() ? shared.canonicalFilePath() : QString();
}

QString DataDir(const QString& programDir) {
    if (SharedDataDir(programDir).isEmpty()) return programDir;
    // An installed program's own folder is the system's; what a user makes is the user's.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StarterBaseSource(const QString& programDir, const QString& language) {
    if (programDir.isEmpty()) return {};
    const QString shared = SharedDataDir(programDir);
    const QString dir = shared.isEmpty() ? programDir + QLatin1Char('/') + QLatin1String(kBuildDataRelative) : shared;
    QStringList names{QString::fromUtf8(kStarterBaseFile)};
    if (language == QLatin1String("en")) names.prepend(QString::fromLatin1(kStarterBaseFileEn));
    for (const QString& name : names)
        if (const QFileInfo file(dir + QStringLiteral("/Filters/") + name); file.isFile()) return file.absoluteFilePath();
    return {};
}

}  // namespace lumivex
