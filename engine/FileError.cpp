#include "FileError.h"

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

}  // namespace lumivex
