#include "DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "Version.h"

namespace lumivex {

const char* const kAppName = "lumivex";
const char* const kStarterBaseFile = "Классические фильтры.fdb";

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

QString StarterBaseSource(const QString& programDir) {
    const QString shared = SharedDataDir(programDir);
    const QString dir = shared.isEmpty() ? programDir + QLatin1Char('/') + QLatin1String(kBuildDataRelative) : shared;
    const QString file = dir + QStringLiteral("/Filters/") + QString::fromUtf8(kStarterBaseFile);
    return programDir.isEmpty() || !QFileInfo(file).isFile() ? QString() : QFileInfo(file).absoluteFilePath();
}

}  // namespace lumivex
