#pragma once
// File dialogs whose answers a test queues in advance; every request is kept.
#include <QList>
#include <optional>

#include "Dialogs.h"

namespace lumivex::test {

class TScriptedDialogs final : public lumivex::IFileDialogs {
public:
    struct Answer {
        QString FileName;  // empty: the user cancels
        int FilterIndex = 1;
    };
    void Queue(const QString& fileName, int filterIndex) { answers_.push_back({fileName, filterIndex}); }
    void QueueCancel() { answers_.push_back({QString(), 1}); }
    void QueueSaveAnswer(lumivex::TSaveAnswer a) { saveAnswers_.push_back(a); }

    bool AskOpenFile(lumivex::TFileRequest& r) override { return Answer(r, false); }
    bool AskSaveFile(lumivex::TFileRequest& r) override { return Answer(r, true); }
    // Unscripted, the question is answered by staying: nothing is lost.
    lumivex::TSaveAnswer AskSaveChanges(const QString& text) override {
        Questions.push_back(text);
        return saveAnswers_.isEmpty() ? lumivex::TSaveAnswer::Cancel : saveAnswers_.takeFirst();
    }

    struct Seen {
        lumivex::TFileRequest Request;
        bool Save;
    };
    QList<Seen> Requests;
    QStringList Questions;
    int Pending() const { return int(answers_.size() + saveAnswers_.size()); }

private:
    bool Answer(lumivex::TFileRequest& r, bool save) {
        Requests.push_back({r, save});
        if (answers_.isEmpty()) return false;
        const auto a = answers_.takeFirst();
        if (a.FileName.isEmpty()) return false;
        r.FileName = a.FileName;
        r.FilterIndex = a.FilterIndex;
        return true;
    }
    QList<struct Answer> answers_;
    QList<lumivex::TSaveAnswer> saveAnswers_;
};

}  // namespace lumivex::test
