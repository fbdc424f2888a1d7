#include "FileError.h"

#include <QFileDevice>
#include <cerrno>
#include <new>

namespace lumivex {

QString FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TFileError& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8("Недостаточно памяти для выполнения операции.");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString::fromUtf8("Операция прервана неизвестной ошибкой.");
    }
}

namespace {

const char* ReasonOfErrno(int code) {
    switch (code) {
    case ENOSPC: return "На диске недостаточно места.";
    case EDQUOT: return "Исчерпана дисковая квота.";
    case EFBIG: return "Файл стал больше, чем разрешено.";
    case ENOENT: return "Папка или файл не найдены.";
    case ENOTDIR: return "Часть пути не является папкой.";
    case EISDIR: return "Указана папка, а не файл.";
    case EACCES:
    case EPERM: return "Нет прав доступа к файлу или папке.";
    case EROFS: return "Диск доступен только для чтения.";
    case EIO: return "Ошибка ввода-вывода на устройстве.";
    case ENAMETOOLONG: return "Слишком длинное имя файла.";
    case EMFILE:
    case ENFILE: return "Открыто слишком много файлов.";
    case EBUSY:
    case ETXTBSY: return "Файл занят другой программой.";
    case ENOMEM: return "Недостаточно памяти.";
    default: return nullptr;
    }
}

const char* ReasonOfKind(QFileDevice::FileError kind) {
    switch (kind) {
    case QFileDevice::ReadError: return "Ошибка чтения файла.";
    case QFileDevice::WriteError: return "Ошибка записи файла.";
    case QFileDevice::OpenError: return "Не удалось открыть файл.";
    case QFileDevice::PermissionsError: return "Нет прав доступа к файлу или папке.";
    case QFileDevice::ResizeError: return "Не удалось изменить размер файла.";
    case QFileDevice::PositionError: return "Не удалось перейти к нужному месту файла.";
    case QFileDevice::RenameError: return "Не удалось заменить файл новым.";
    case QFileDevice::RemoveError: return "Не удалось удалить файл.";
    case QFileDevice::AbortError: return "Операция с файлом прервана.";
    default: return nullptr;
    }
}

const char* const kUnknownReason = "Устройство не сообщило причину.";

}  // namespace

QString FileFailureReason(int code) {
    if (code <= 0) return QString::fromUtf8(kUnknownReason);
    if (const char* reason = ReasonOfErrno(code)) return QString::fromUtf8(reason);
    return qt_error_string(code);
}

QString FileFailureReason(const QIODevice& device, int code) {
    if (code > 0) return FileFailureReason(code);
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        if (const char* reason = ReasonOfKind(file->error())) return QString::fromUtf8(reason);
    // A device of another kind may still say why (in its own words).
    const QString own = device.errorString();
    return own.isEmpty() || own == QLatin1String("Unknown error") ? QString::fromUtf8(kUnknownReason) : own;
}

}  // namespace lumivex
