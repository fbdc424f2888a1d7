#pragma once
// The application's general error handler: every command of every window runs
// through it, so a failure escaping a command (an unreadable or damaged file, no
// memory) ends that command with an error box and the program goes on.
#include <functional>

#include "Reporter.h"

namespace lumivex {

// Runs the command; answers false when a failure escaped it. The failure's text is
// shown through Rep, the hourglass is taken away and Bar is set back to rest.
bool RunCommandGuarded(const std::function<void()>& command, IReporter* rep, IProgress* bar);

}  // namespace lumivex
