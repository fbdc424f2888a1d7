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

    bool AskOpenFile(lumivex::TFileRequest& r) override { return Answer(r, false); }
    bool AskSaveFile(lumivex::TFileRequest& r) override { return Answer(r, true); }

    struct Seen {
        lumivex::TFileRequest Request;
        bool Save;
    };
    QList<Seen> Requests;
    int Pending() const { return int(answers_.size()); }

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
};

}  // namespace lumivex::test
