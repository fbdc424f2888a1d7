#pragma once
// The filter database window: a selector of the records of one base file (working
// or deleted ones, of one type, sorted or not) on the left, the record editor on the
// right, and the commands that add, update, delete and restore records, switch base
// files and exchange the kernel with the filter window.
#include <QDialog>
#include <cstdint>
#include <memory>

#include "MbFileTools01.h"
#include "MbFilterRec01.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace lumivex {

struct TWorkspace;
class IProgress;
class IReporter;
class TKernelGridEditor;
class TMicroBase;

class TFormMicroBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormMicroBase(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TFormMicroBase() override;

    // The open step of the file commands: closes the open base, opens F and lists its
    // working records, or shows the closed state.
    void OpenBaseFile(const QString& fileName);

    const TFilterRec& EditRec() const { return editRec_; }
    const TBaseNames& BaseNames() const { return names_; }
    bool BaseIsOpen() const;

    // Where the guarded handlers report a failure; the window has no progress bar.
    IReporter* CommandReporter() const;
    IProgress* CommandProgress() const { return nullptr; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Working records or deleted ones.
    enum class TListMode { Working, Restore };

    // Building.
    void BuildMenu();
    void BuildSelectorPanel(QWidget* panel);
    void BuildRecordPanel(QWidget* panel);
    void ConnectHandlers();
    void FormCreate();
    // The one place that shows, hides, enables and colours the controls from the state.
    void UpdateControls();
    // The caption and the open indicator after an open (or a failed one).
    void ShowBaseState(bool open, const QString& fileName);

    // Base files.
    void OpenBaseDialog();
    void NewBase();
    void SaveBase();
    // Asks whether to open a base just written, and opens it on Yes.
    void OfferToOpen(const QString& file, const char* question);

    // The selector and the records.
    void FillSelector(TListMode mode, int typeRequest);
    void RefreshSelector();
    int32_t SelectedRecIndex() const;
    void LoadRec(int32_t n);
    bool StoreRec(int32_t n, uint8_t status);
    bool SelectionForCommand();
    // Takes the fields into the edit record; false, with the reason shown, when a
    // text holds characters the base file cannot store.
    bool TakeFieldsForStoring();
    void SetChanged(bool changed);
    // The mode buttons: working records, or deleted ones with the restore button.
    void EnterMode(TListMode mode);

    // The record editor.
    void RecToFields(const TFilterRec& rec);
    void FieldsToRec(TFilterRec& rec) const;
    // The empty template of the type request into the edit record.
    void MakeEmptyEditRec();
    void SetupEditor();

    // Reactions.
    void TB1NewDBClick();
    void TB1OpenDBClick();
    void TB1SaveDBClick();
    void MMNewDBClick();
    void MMOpenDBClick();
    void MMSaveDBClick();
    void MMCloseClick();
    void sbtnStatMainClick();
    void sbtnStatRestoreClick();
    void CbBoxRqFilterTypeClick();
    void CheckBoxSortedClick();
    void LBoxSelectorClick();
    void TB2RecAddClick();
    void TB2RecRefreshClick();
    void TB2RecDeleteClick();
    void sbtnRecRestoreClick();
    void EditFilterNameChange();
    void CBoxFilterTypeClick();
    void EditScaleChange();
    void TB3ScaleClick();
    void TB3CleanClick();
    void TB3RandomClick();
    void sbtnImportClick();
    void sbtnExportClick();

    TWorkspace& ws_;
    std::unique_ptr<TMicroBase> microBase_;
    TFilterRec editRec_;
    TBaseNames names_;

    // State shown by UpdateControls.
    enum class TBaseState { AsDesigned, Open, Closed };
    TBaseState baseState_ = TBaseState::AsDesigned;
    // What the list shows; the mode buttons show it too. Opening a base sets it back
    // to working records.
    TListMode listMode_ = TListMode::Working;
    // The mode the mode buttons last entered: it alone enables the record tools and
    // shows the restore button, so opening a base leaves them as they were.
    TListMode toolsMode_ = TListMode::Working;
    bool changed_ = false;

    QMenuBar* mainMenu_ = nullptr;
    QAction* MMNewDB = nullptr;
    QAction* MMOpenDB = nullptr;
    QAction* MMSaveDB = nullptr;
    QAction* MMClose = nullptr;

    QLabel* STextStat = nullptr;
    QComboBox* CbBoxRqFilterType = nullptr;
    QCheckBox* CheckBoxSorted = nullptr;
    QListWidget* LBoxSelector = nullptr;
    QLineEdit* EdNumRec = nullptr;
    QFrame* PanelCtrlDB = nullptr;
    QLabel* STextOpenID = nullptr;
    QLabel* LbOpenID = nullptr;
    QToolBar* ToolBarAcsessDB = nullptr;
    QToolButton* TB1NewDB = nullptr;
    QToolButton* TB1OpenDB = nullptr;
    QToolButton* TB1SaveDB = nullptr;

    QLabel* STextRecIndx = nullptr;
    QLineEdit* EditFilterName = nullptr;
    QLabel* stxtChangeID = nullptr;
    QTableWidget* SGridEd = nullptr;
    QComboBox* CBoxFilterType = nullptr;
    QLineEdit* EditScale = nullptr;
    QToolButton* TB3Scale = nullptr;
    QToolButton* TB3Clean = nullptr;
    QToolButton* TB3Random = nullptr;
    QToolButton* sbtnImport = nullptr;
    QToolButton* sbtnExport = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* PanelCtrlRec = nullptr;
    QToolBar* ToolBarAccessREC = nullptr;
    QToolButton* TB2RecAdd = nullptr;
    QToolButton* TB2RecRefresh = nullptr;
    QToolButton* TB2RecDelete = nullptr;
    QToolButton* sbtnStatMain = nullptr;
    QToolButton* sbtnStatRestore = nullptr;
    QToolButton* sbtnRecRestore = nullptr;

    TKernelGridEditor* gridEditor_ = nullptr;
};

}  // namespace lumivex
