#pragma once
// The two small interfaces through which routines talk to the user. The windows
// implement them with message boxes and a progress bar, the CLI with stderr,
// the tests with recorders.
#include <QString>

namespace lumivex {

class IReporter {
public:
    virtual ~IReporter() = default;
    virtual void Warning(const QString& text) = 0;
    virtual void Error(const QString& text) = 0;
    virtual void Information(const QString& text) = 0;
    // A modal Yes/No question: only Yes answers true.
    virtual bool Question(const QString& text) = 0;
};

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetMin(int value) = 0;
    virtual void SetMax(int value) = 0;
    virtual void SetPosition(int value) = 0;
};

inline void Warn(IReporter* rep, const QString& text) {
    if (rep) rep->Warning(text);
}

}  // namespace lumivex
