#pragma once
// A worker thread cannot open a message box: what the routines say there is kept and
// said on the UI thread once the work is taken.
#include <QString>
#include <vector>

#include "Reporter.h"

namespace lumivex {

struct TDeferredMessage {
    char Kind = 'W';  // 'W'arning, 'E'rror, 'I'nformation
    QString Text;
};

// A question asked on a worker is kept as a warning and answered no.
class TDeferredReporter final : public IReporter {
public:
    std::vector<TDeferredMessage> Messages;
    void Warning(const QString& text) override { Messages.push_back({'W', text}); }
    void Error(const QString& text) override { Messages.push_back({'E', text}); }
    void Information(const QString& text) override { Messages.push_back({'I', text}); }
    bool Question(const QString& text) override {
        Messages.push_back({'W', text});
        return false;
    }
};

// Says the kept messages through Rep, in their order; nothing without a reporter.
inline void SayDeferred(const std::vector<TDeferredMessage>& messages, IReporter* rep) {
    if (!rep) return;
    for (const TDeferredMessage& m : messages) {
        if (m.Kind == 'E')
            rep->Error(m.Text);
        else if (m.Kind == 'I')
            rep->Information(m.Text);
        else
            rep->Warning(m.Text);
    }
}

}  // namespace lumivex
