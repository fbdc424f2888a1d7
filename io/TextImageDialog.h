#pragma once
// What the text export and import dialogs share: the explanation, the separator
// choice, the OK and Cancel buttons and the progress bar. Each dialog is created
// once and reused, so the separator choice survives between showings.
#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "WidgetServices.h"
#include "Workspace.h"

namespace lumivex {

extern const char* const kSeparatorGroupCaption;  // "Выбор разелителя между B,G,R"
extern const char* const kSeparatorItems[3];

class TTextImageDialog : public QDialog {
    Q_OBJECT
public:
    // The radio group's selected item: 0 tab, 1 semicolon, 2 the edit's
    // character; -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The separator the current choice gives.
    QString Separator() const;

    // Runs the step; a failure is shown with the workspace reporter's error box
    // and the dialog stays open, otherwise the dialog closes with OK.
    void OKBtnClick();
    void CancelBtnClick();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QLineEdit* EditSep = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    TTextImageDialog(TWorkspace& workspace, const QString& caption, const QString& explanation,
                     const QString& title, const QColor& titleColor, QWidget* parent);
    // The dialog's own step: the export or the import.
    virtual void RunStep() = 0;
    // Asks for the file; false when cancelled or no name was given.
    bool AskFile(bool save, QString& fileName);

    TWorkspace& ws_;
    TProgressBarSink progress_;

private:
    QButtonGroup* items_ = nullptr;
};

}  // namespace lumivex
