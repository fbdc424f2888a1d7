/*
 * Names pixel formats and picks the accepted ones, and reads and writes whole files, turning each
 * failure into a TFileError with a translated message. Reading is split so a caller can hold the
 * opened file between OpenFileForReading and ReadOpenFile. Writing runs QSaveFile's steps in
 * order, stopping at the first failure.
 */
#include "ImageFormats.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "EngineImgService01.h"

namespace lumivex {

QString PixelFormatName(uint8_t ordinal) {
    // Indexed by ordinal in the enum's order; any ordinal past pfCustom gets pfCustom's name.
    static const char* const names[] = {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit",
                                        "pf16bit", "pf24bit", "pf32bit", "pfCustom"};
    return QString::fromLatin1(ordinal <= pfCustom ? names[ordinal] : names[pfCustom]);
}

QString RefusedFormatStatus(uint8_t ordinal, bool fromClipboard) {
    return QCoreApplication::translate("ImageFormats", " ОШИБКА! Недопустимый формат ( ") + PixelFormatName(ordinal) +
           (fromClipboard ? QCoreApplication::translate("ImageFormats", " ) пикселя в Clipboard")
                          : QCoreApplication::translate("ImageFormats", " ) пикселя в файле"));
}

// Ordinals above pf32bit are refused, and so is pf1bit.
bool IsAcceptedPixelFormat(uint8_t ordinal) { return ordinal <= pf32bit && ordinal != pf1bit; }

void OpenFileForReading(QFile& file, const QString& path) {
    if (!QFileInfo(path).isFile())
        throw TFileError(QCoreApplication::translate("ImageFormats", "Файл не найден: %1").arg(path));
    // Cleared so the reason passed on comes from this open, not from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw TFileError(QCoreApplication::translate("ImageFormats", "Не могу открыть файл %1: %2")
                             .arg(path, FileFailureReason(file, errno)));
    // Nothing this program reads is anywhere near this big; refuse before reading it all.
    if (file.size() > (qint64(1) << 31))
        throw TFileError(QCoreApplication::translate("ImageFormats", "Файл слишком велик: %1").arg(path));
}

QByteArray ReadOpenFile(QFile& file, const QString& path) {
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TFileError(QCoreApplication::translate("ImageFormats", "Ошибка чтения файла %1: %2")
                             .arg(path, FileFailureReason(file, errno)));
    return bytes;
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    OpenFileForReading(file, path);
    return ReadOpenFile(file, path);
}

void WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    // The reason is the system's error of the step that failed, read before anything
    // else can change it; a full disk shows only there.
    const auto step = [](auto&& run) {
        // A step that fails without setting errno yields -1, so a failure is never mistaken for
        // the 0 of success.
        errno = 0;
        if (run()) return 0;
        return errno > 0 ? errno : -1;
    };
    // Each step runs only while code is 0; after a failed open or write, commit is never called,
    // so an existing file stays as it was.
    int code = step([&] { return file.open(QIODevice::WriteOnly); });
    if (code == 0) code = step([&] { return write(file); });
    if (code == 0) code = step([&] { return file.commit(); });
    if (code != 0)
        throw TFileError(QCoreApplication::translate("ImageFormats", "Не могу записать файл %1: %2")
                             .arg(path, FileFailureReason(file, code)));
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    // A short write counts as refused, so a partial file is never committed.
    WriteFileThrough(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

}  // namespace lumivex
