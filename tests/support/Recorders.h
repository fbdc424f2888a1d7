#pragma once
// Test doubles that keep every text a routine shows and every progress report.
#include <QString>
#include <QStringList>
#include <vector>

#include "Reporter.h"

namespace lumivex::test {

class TRecordingReporter final : public lumivex::IReporter {
public:
    struct Entry {
        QString Kind;  // "warning", "error", "information", "question"
        QString Text;
    };
    void Warning(const QString& text) override { Entries.push_back({"warning", text}); }
    void Error(const QString& text) override { Entries.push_back({"error", text}); }
    void Information(const QString& text) override { Entries.push_back({"information", text}); }
    bool Question(const QString& text) override {
        Entries.push_back({"question", text});
        return QuestionAnswers.isEmpty() ? false : QuestionAnswers.takeFirst();
    }
    QStringList Texts() const;
    QString Last() const { return Entries.empty() ? QString() : Entries.back().Text; }
    void Clear() { Entries.clear(); }

    std::vector<Entry> Entries;
    QList<bool> QuestionAnswers;  // answers to coming questions, in order
};

class TRecordingProgress final : public lumivex::IProgress {
public:
    void SetMin(int v) override { Min = v; Calls.push_back({'n', v}); }
    void SetMax(int v) override { Max = v; Calls.push_back({'x', v}); }
    void SetPosition(int v) override { Position = v; Calls.push_back({'p', v}); }
    int Min = 0, Max = 100, Position = 0;
    std::vector<std::pair<char, int>> Calls;
};

}  // namespace lumivex::test
