#pragma once
// File dialogs of the windows (and the question about unsaved work) go through this
// interface so that window tests can script the answers; the real one uses QFileDialog.
#include <QString>
#include <QStringList>

namespace lumivex {

struct TFileRequest {
    QString Title;
    QStringList Filters;   // one entry a filter, e.g. "BMP (*.bmp)"
    int FilterIndex = 1;   // 1-based, in and out
    QString InitialDir;    // empty: the dialog's own choice
    QString FileName;      // in: proposed name; out: the chosen path
    bool Preview = false;  // a picture preview beside the list
};

enum class TSaveAnswer { Save, Discard, Cancel };

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // False when the user cancels.
    virtual bool AskOpenFile(TFileRequest& request) = 0;
    virtual bool AskSaveFile(TFileRequest& request) = 0;
    // Work not yet saved: save it, drop it, or stay where the user was.
    virtual TSaveAnswer AskSaveChanges(const QString& text) = 0;
};

}  // namespace lumivex
