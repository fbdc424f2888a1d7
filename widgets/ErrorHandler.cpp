#include "ErrorHandler.h"

#include <QApplication>

namespace lumivex {

bool RunCommandGuarded(const std::function<void()>& command, IReporter* rep, IProgress* bar) {
    QString failure;
    try {
        command();
        return true;
    } catch (...) {
        failure = FailureText(std::current_exception());
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (bar) bar->SetPosition(0);
    if (rep) rep->Error(failure);
    return false;
}

}  // namespace lumivex
