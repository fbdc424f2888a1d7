/*
 * Turns failures into text for the user: an escaped exception by its kind, a system error number
 * through a table of reasons, and a file device's failure kind likewise. The tables return
 * untranslated source texts marked for extraction, and Shown translates them at the moment of use.
 * For a device, a positive error number wins, then the file device's kind, then the device's own
 * error string, and last a generic unknown reason.
 */
#include "FileError.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <cerrno>
#include <new>

namespace lumivex {

QString FailureText(const std::exception_ptr& failure) {
    // TFileError is caught before std::exception, which it derives from, so its own message is
    // kept instead of the narrowed what() text.
    try {
        std::rethrow_exception(failure);
    } catch (const TFileError& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("FileError", "Недостаточно памяти для выполнения операции.");
    } catch (const std::exception& e) {
        // Other exceptions' what() text is decoded in the local 8-bit encoding.
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("FileError", "Операция прервана неизвестной ошибкой.");
    }
}

namespace {

// The reasons are translated where they are shown (Shown).
const char* ReasonOfErrno(int code) {
    // Unlisted codes give nullptr so FileFailureReason falls back to the system's own text for the
    // code.
    switch (code) {
    case ENOSPC: return QT_TRANSLATE_NOOP("FileError", "На диске недостаточно места.");
    case EDQUOT: return QT_TRANSLATE_NOOP("FileError", "Исчерпана дисковая квота.");
    case EFBIG: return QT_TRANSLATE_NOOP("FileError", "Файл стал больше, чем разрешено.");
    case ENOENT: return QT_TRANSLATE_NOOP("FileError", "Папка или файл не найдены.");
    case ENOTDIR: return QT_TRANSLATE_NOOP("FileError", "Часть пути не является папкой.");
    case EISDIR: return QT_TRANSLATE_NOOP("FileError", "Указана папка, а не файл.");
    case EACCES:
    case EPERM: return QT_TRANSLATE_NOOP("FileError", "Нет прав доступа к файлу или папке.");
    case EROFS: return QT_TRANSLATE_NOOP("FileError", "Диск доступен только для чтения.");
    case EIO: return QT_TRANSLATE_NOOP("FileError", "Ошибка ввода-вывода на устройстве.");
    case ENAMETOOLONG: return QT_TRANSLATE_NOOP("FileError", "Слишком длинное имя файла.");
    case EMFILE:
    case ENFILE: return QT_TRANSLATE_NOOP("FileError", "Открыто слишком много файлов.");
    case EBUSY:
    case ETXTBSY: return QT_TRANSLATE_NOOP("FileError", "Файл занят другой программой.");
    case ENOMEM: return QT_TRANSLATE_NOOP("FileError", "Недостаточно памяти.");
    default: return nullptr;
    }
}

const char* ReasonOfKind(QFileDevice::FileError kind) {
    // NoError and the kinds not listed give nullptr, leaving the device's error string to speak.
    switch (kind) {
    case QFileDevice::ReadError: return QT_TRANSLATE_NOOP("FileError", "Ошибка чтения файла.");
    case QFileDevice::WriteError: return QT_TRANSLATE_NOOP("FileError", "Ошибка записи файла.");
    case QFileDevice::OpenError: return QT_TRANSLATE_NOOP("FileError", "Не удалось открыть файл.");
    case QFileDevice::PermissionsError: return QT_TRANSLATE_NOOP("FileError", "Нет прав доступа к файлу или папке.");
    case QFileDevice::ResizeError: return QT_TRANSLATE_NOOP("FileError", "Не удалось изменить размер файла.");
    case QFileDevice::PositionError: return QT_TRANSLATE_NOOP("FileError", "Не удалось перейти к нужному месту файла.");
    case QFileDevice::RenameError: return QT_TRANSLATE_NOOP("FileError", "Не удалось заменить файл новым.");
    case QFileDevice::RemoveError: return QT_TRANSLATE_NOOP("FileError", "Не удалось удалить файл.");
    case QFileDevice::AbortError: return QT_TRANSLATE_NOOP("FileError", "Операция с файлом прервана.");
    default: return nullptr;
    }
}

const char* const kUnknownReason = QT_TRANSLATE_NOOP("FileError", "Устройство не сообщило причину.");

QString Shown(const char* reason) { return QCoreApplication::translate("FileError", reason); }

}  // namespace

QString FileFailureReason(int code) {
    // Zero or a negative value means no error number was taken.
    if (code <= 0) return Shown(kUnknownReason);
    if (const char* reason = ReasonOfErrno(code)) return Shown(reason);
    return qt_error_string(code);
}

QString FileFailureReason(const QIODevice& device, int code) {
    if (code > 0) return FileFailureReason(code);
    // qobject_cast gives null for devices that are not file devices, such as sockets or buffers.
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        if (const char* reason = ReasonOfKind(file->error())) return Shown(reason);
    // A device of another kind may still say why (in its own words).
    const QString own = device.errorString();
    // An empty string and QIODevice's default "Unknown error" carry no reason, so the generic text
    // replaces them.
    return own.isEmpty() || own == QLatin1String("Unknown error") ? Shown(kUnknownReason) : own;
}

}  // namespace lumivex
