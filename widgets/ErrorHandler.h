#pragma once
// The application's general error handler: every command of every window runs
// through it, so a failure escaping a command (an unreadable or damaged file, no
// memory) ends that command with an error box and the program goes on.
#include <QObject>
#include <functional>
#include <utility>

#include "FileError.h"
#include "Reporter.h"

namespace lumivex {

// Runs the command; answers false when a failure escaped it. The failure's text is
// shown through Rep, the hourglass is taken away and Bar is set back to rest.
bool RunCommandGuarded(const std::function<void()>& command, IReporter* rep, IProgress* bar);

// Connects a window's signal to a handler that runs under the general error handler.
// Rep and Bar are asked for when the signal fires, so they may change meanwhile.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, QObject* context,
                                       std::function<IReporter*()> rep, std::function<IProgress*()> bar,
                                       Handler handler) {
    return QObject::connect(sender, signal, context,
                            [rep = std::move(rep), bar = std::move(bar), handler = std::move(handler)](auto&&... args) {
                                RunCommandGuarded([&] { handler(std::forward<decltype(args)>(args)...); },
                                                  rep ? rep() : nullptr, bar ? bar() : nullptr);
                            });
}

// Connects a signal to a window's handler that takes no arguments, run under the
// general error handler. The window names its reporter and progress sink through
// CommandReporter() and CommandProgress() (either may answer null); they are asked
// for when the signal fires. Whatever the signal carries is dropped: the handlers
// read the controls themselves.
template <typename Window, typename Sender, typename Signal>
QMetaObject::Connection ConnectHandler(Window* window, Sender* sender, Signal signal, void (Window::*handler)()) {
    return ConnectGuarded(
        sender, signal, window, [window] { return window->CommandReporter(); },
        [window] { return window->CommandProgress(); }, [window, handler](auto&&...) { (window->*handler)(); });
}

}  // namespace lumivex
