#include "ErrorHandler.h"

#include <QApplication>

#include "ImageFormats.h"

namespace lumivex {

bool RunCommandGuarded(const std::function<void()>& command, IReporter* rep, IProgress* bar) {
    QString failure;
    try {
        command();
        return true;
    } catch (const TFileError& e) {
        failure = e.Message();
    } catch (const std::bad_alloc&) {
        failure = QString::fromUtf8("Недостаточно памяти для выполнения операции.");
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (bar) bar->SetPosition(0);
    if (rep) rep->Error(failure);
    return false;
}

}  // namespace lumivex
