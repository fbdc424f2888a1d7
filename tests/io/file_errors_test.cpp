// Why a file could not be written, in the user's words: real failures of the system
// (a full device, a missing folder, a place root may not write, a size limit) reach
// the message as Russian reasons, and the old file stays.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "FileError.h"
#include "ImageFormats.h"

using namespace lumivex;

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

QString WriteRefusal(const QString& path, const QByteArray& bytes) {
    try {
        WriteWholeFile(path, bytes);
    } catch (const TFileError& e) {
        return e.Message();
    }
    return QStringLiteral("<written>");
}

}  // namespace

TEST(FileErrors, ReasonsOfTheSystemsErrors) {
    const struct {
        int code;
        const char* reason;
    } cases[] = {
        {ENOSPC, "На диске недостаточно места."},
        {EDQUOT, "Исчерпана дисковая квота."},
        {ENOENT, "Папка или файл не найдены."},
        {EACCES, "Нет прав доступа к файлу или папке."},
        {EPERM, "Нет прав доступа к файлу или папке."},
        {EROFS, "Диск доступен только для чтения."},
        {EFBIG, "Файл стал больше, чем разрешено."},
        {0, "Устройство не сообщило причину."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FileFailureReason(c.code), U(c.reason));
    }
    // A code without a reason of ours keeps the system's own text.
    EXPECT_EQ(FileFailureReason(EXDEV), qt_error_string(EXDEV));
}

// The device that is always full.
TEST(FileErrors, AFullDeviceSaysTheDiskIsFull) {
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) GTEST_SKIP() << "no /dev/full here";
    errno = 0;
    EXPECT_EQ(full.write("pixels", 6), -1);
    EXPECT_EQ(FileFailureReason(full, errno), U("На диске недостаточно места."));
}

TEST(FileErrors, AWriteIntoAMissingFolderNamesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/result.bmp"));
    EXPECT_EQ(WriteRefusal(path, "BM"), U("Не могу записать файл %1: Папка или файл не найдены.").arg(path));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// Tests run as root, who may write nearly anywhere: the kernel's own file system
// refuses a new file even to root.
TEST(FileErrors, APlaceWithoutPermissionSaysSo) {
    const QString path = QStringLiteral("/sys/lumivex-result.bmp");
    if (!QDir(QStringLiteral("/sys/kernel")).exists()) GTEST_SKIP() << "no /sys here";
    const QString why = WriteRefusal(path, "BM");
    if (why == QLatin1String("<written>")) {
        QFile::remove(path);
        GTEST_SKIP() << "this system lets the test write into /sys";
    }
    EXPECT_EQ(why, U("Не могу записать файл %1: Нет прав доступа к файлу или папке.").arg(path));
}

// A file that may not grow (RLIMIT_FSIZE) fails in the middle of the write, as a full
// disk does: the reason is named and the old file stays whole.
TEST(FileErrors, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.bmp"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old picture");
    }
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const QString why = WriteRefusal(path, QByteArray(200000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(why, U("Не могу записать файл %1: Файл стал больше, чем разрешено.").arg(path));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("the old picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("result.bmp")});
}
