#pragma once
// The main window: two image slots, menus, status bar and progress bar.
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <exception>
#include <functional>
#include <memory>

#include "EngineImgLoadSave01.h"
#include "ImageControl.h"
#include "ColorBox.h"
#include "UndoStack.h"
#include "WidgetServices.h"
#include "Workspace.h"

class QLineEdit;
class QTimer;
class QToolBar;

namespace lumivex {
class TRegionSelector;
class TImportTxtDialog;
class TExportTxtDialog;
class TFormDFilter;
class TFormGistogram;
class TFormSpectrum;
class TFormRestoration;
class TFormMorphology;
class TFormChannels;
class TFormImageSize;
}

namespace lumivex {

extern const char* const kCaptionBase;     // "  Lumivex Ver 3.3.1.1."
// A page's caption in Russian, before the file's name: kCaptionBase and the page's
// words, which the window translates on their own.
extern const char* const kCaptionMainFile;
extern const char* const kCaptionFinishFile;
extern const char* const kStatusLoading;
extern const char* const kStatusHintsOn;
extern const char* const kStatusHintsOff;
extern const char* const kAngleRangeWarning;
extern const char* const kAskSaveFinishOnExit;
extern const char* const kStatusDropOneFile;
extern const char* const kMsgLanguageAtNextStart;
// The names of the commands as the undo and redo items show them.
extern const char* const kUndoLoad;
extern const char* const kUndoPaste;
extern const char* const kUndoImport;
extern const char* const kUndoCopy;
extern const char* const kUndoClear;
extern const char* const kUndoMirror;
extern const char* const kUndoTurn;
extern const char* const kUndoCrop;

// Pop-up hints for the whole application: while off, no window shows any.
// The status readout of the selection's start point and its colour.
QString StartPointText(int x, int y, const QColor& c);

class THintSwitch : public QObject {
public:
    static THintSwitch& Instance();
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enabled_ = true;
};

class TFormLumivex : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormLumivex(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TFormLumivex() override;

    // Windows created after this one that its commands show.
    void SetAboutBox(QDialog* about) { aboutBox_ = about; }
    void SetFilterWindow(TFormDFilter* form) { filterWindow_ = form; }
    void SetGistogramWindow(TFormGistogram* form) { gistogramWindow_ = form; }
    void SetTextDialogs(TImportTxtDialog* import, TExportTxtDialog* exportDialog) {
        importDialog_ = import;
        exportDialog_ = exportDialog;
    }

    // Where the guarded handlers report a failure and reset the progress.
    IReporter* CommandReporter() const { return ws_.Reporter; }
    IProgress* CommandProgress() { return &progress_; }

    // A file named on the command line: loaded into the main image as a dropped file is.
    void OpenStartFile(const QString& file);

    // Where the language menu finds the translations it speaks its note in.
    void SetTranslationsDir(const QString& dir) { translationsDir_ = dir; }

    QLabel* StatusPanel(int index) const { return panels_[index]; }
    // True while a picture is read off the UI thread; LoadFinished follows its end.
    bool Loading() const { return loadBusy_; }
    QColor BackgroundColor() const;

    TWorkspace& Workspace() { return ws_; }
    TLoadSaveImage* Loader() const { return loader_.get(); }
    IProgress* Progress() { return &progress_; }

    bool HasSelection() const { return !(SelStart == SelFinish); }
    // The selection's corners and the rotation centre, in picture pixels.
    TPoint SelectionStart() const { return SelStart; }
    TPoint SelectionFinish() const { return SelFinish; }
    int32_t RotationRow() const { return RRow; }
    int32_t RotationCol() const { return RCol; }
    TRegionSelector* Selector() const { return selector_.get(); }

signals:
    // The latest load has ended: its picture taken, refused or failed.
    void LoadFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a command that no signal starts (the selector's callbacks, the event
    // filter, a queued drop) under the general error handler.
    void RunGuarded(const std::function<void()>& command);
    void ClearStatus();
    // The start point's panel takes the width of its text, and none when empty.
    void FitStartPanel();
    void ShowSlot(int index);
    // The title: the program and the file of the slot on the page.
    void ShowCaption(int index);
    void MarkUnnamed(TImageControl* picture);
    // The one way a result reaches a slot (the finish image for every tool window, through
    // the workspace's ApplyResult, and the main window's transforms): Compute writes the
    // slot's table (moved out to it); one undo step under Name, the slot unnamed and
    // unsaved, its picture drawn and its page brought forward.
    void ApplyTransform(const QString& name, const std::function<void(TImgTabBGR& dst)>& compute,
                        int slot = kSlotFinish);

    // Command handlers.
    void FormCreate();
    void MMLoadToSrcClick();
    void MMLoadToDestClick();
    void MMSaveFromSrcClick();
    void MMSaveFromDestClick();
    void MMExitClick();
    void MMClipCopySRCClick();
    void MMClipPasteSRCClick();
    void MMCopySrcToDestClick();
    void MMCopyDestToSrcClick();
    void MMMinSrcClick();
    void MMMinDestClick();
    void MMAboutClick();
    void PageControl1Change();
    void MMImportToSrcClick();
    void MMExportFromSrcClick();
    void MMDFilterClick();
    void MMUndoClick();
    void MMRedoClick();
    void MMGistogramClick();
    void MMCompareClick();
    void MMSpectrumClick();
    void MMRestorationClick();
    void MMMorphologyClick();
    void MMChannelsClick();
    void MMImageSizeClick();
    void MMLanguageSystemClick();
    void MMLanguageRuClick();
    void MMLanguageEnClick();
    // Keeps the choice ("" for the system's) for the next start and says so in the
    // language the program will then speak.
    void ChooseLanguage(const QString& language);

    // The view, the selection and the rotation panel.
    void MMCroppingClick();
    void ScrollBoxSrcImgMouseWheel(int delta);
    void ScrollBoxTrgImgMouseWheel(int delta);
    void PanelSrcImgMouseMove();
    void PanelTrgImgMouseMove();
    void MMWheelVClick();
    void MMRulerSmoothlyClick();
    void MMShowHintClick();
    void MMPRotateClick();
    void TBRMirrorTDClick();
    void TBRMirrorLRClick();
    void TBRRot90MinusClick();
    void TBRRot90PlusClick();
    void TBRRunAngleClick();
    void TBRCloseClick();
    // Zoom of the image on the current page; the wheel with Ctrl zooms the image under
    // the pointer, keeping the picture point under it in place.
    void MMZoomFitClick();
    void MMZoom100Click();
    void MMZoomInClick();
    void MMZoomOutClick();
    void ZoomByWheel(int slot, int delta, QPoint viewportPos);
    // A file dropped on an image loads into it as the menu's load command does; no
    // file (the drop carried something else) is answered in the status bar.
    void ImageDragDrop(int slot, const QString& file);
    void OnSelStart(const TPoint& start, const TPoint& finish);
    void OnSelMove(const TPoint& start, const TPoint& finish);
    void OnSelFinish(const TPoint& start, const TPoint& finish);
    // The angle typed on the rotation panel; 0 when it is refused or absent.
    long double ReadAngle();

    void BuildLayout();
    void BuildMenu();
    void BuildViewMenu(QMenu* view);
    void BuildLanguageMenu(QMenu* view);
    void BuildRotatePanel();
    void SetShortcuts();
    void Wheel(QScrollArea* box, int delta);
    QScrollArea* SlotBox(int slot) const;
    int CurrentSlot() const;
    // Sets the slot's zoom, keeping the picture point under viewportPos in place.
    void SetSlotZoom(int slot, double factor, QPoint viewportPos);
    bool DragEvent(int slot, QEvent* event);
    // Every enabled state of the window's commands, with the texts that go with them
    // (the undo and redo items, the zoom readout).
    void UpdateControls();
    // Draws the slot's table (after a transform or another window wrote into it) and
    // brings its page forward.
    void ShowTransformResult(int slot = kSlotFinish);
    // Fits the window into the screen's available area.
    void FitToScreen();
    // Takes the dotted outline of the selection off the main picture.
    void HideSelectionOutline();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& text, void (TFormLumivex::*handler)());
    // Loads through the open dialog, or the named file when one is given: the file is
    // read off the UI thread (StartLoad) and the picture taken as one undo step (LoadDone).
    void LoadInto(int slot, const QString& fileName = QString());
    void StartLoad(int slot, const QString& fileName, int filterIndex);
    void LoadDone(int slot, const QString& fileName, quint64 generation, std::shared_ptr<TLoadedImage> loaded,
                  QImage picture, std::exception_ptr failure);
    void ShowLoadProgress();
    void EndLoad();
    // Forgets a load still running: its result is dropped when it ends.
    void DropLoad();
    void SaveFrom(TImageControl* image, int slot);
    void CopySlot(const TImgTabBGR& from, TImgTabBGR& to, TImageControl* toImage, int slot);
    void ClearSlot(TImageControl* image, int slot);
    void FormClose();
    // True when the window may close: nothing unsaved, or the user said what to do.
    bool ConfirmExit();
    bool FinishUnsaved() const;

    // Runs a command that may change the slot's image; a change becomes an undo step
    // under the name shown.
    void Undoable(const QString& name, int slot, const std::function<void()>& command);
    TImageDocument& SlotDoc(int slot);
    TImgTabBGR& SlotTable(int slot);
    TImageControl* SlotImage(int slot) const;
    // Puts a state back into its slot: the table, the picture drawn from it, its description.
    void RestoreSlot(int slot, TSlotSnapshot state);
    void UndoOrRedo(bool undo);
    TPoint SelStart;
    TPoint SelFinish;
    int32_t RRow = 0;
    int32_t RCol = 0;

    // The window's controls; tests find them by object name.
    TImageControl* ImageMain = nullptr;
    TImageControl* TargetImage = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QScrollArea* ScrollBoxSrcImg = nullptr;
    QScrollArea* ScrollBoxTrgImg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* stxtPointColor = nullptr;
    QWidget* PanelRotate = nullptr;
    QToolBar* ToolBarRotate = nullptr;
    QLineEdit* EdiAngle = nullptr;
    QLabel* sttxtRotationCentre = nullptr;
    TColorBox* ColorBoxRotateFon = nullptr;
    QAction* MMWheelV = nullptr;
    QAction* MMRulerSmoothly = nullptr;
    QAction* MMShowHint = nullptr;

    TUndoStack undo_;
    QAction* MMUndo = nullptr;
    QAction* MMRedo = nullptr;
    QAction* MMUndoLimit = nullptr;
    QAction* MMWheelPages = nullptr;
    QAction* MMZoomIn = nullptr;
    QAction* MMZoomOut = nullptr;
    QLabel* StatusZoom = nullptr;
    int wheelZoomRest_[2] = {0, 0};

    TWorkspace& ws_;
    QString translationsDir_;
    TProgressBarSink progress_{nullptr};
    std::unique_ptr<TLoadSaveImage> loader_;
    quint64 loadGeneration_ = 0;
    bool loadBusy_ = false;
    std::shared_ptr<struct TLoadProgressState> loadProgress_;
    QTimer* loadTimer_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    void SetUpSelector();
    QDialog* aboutBox_ = nullptr;
    TImportTxtDialog* importDialog_ = nullptr;
    TExportTxtDialog* exportDialog_ = nullptr;
    TFormDFilter* filterWindow_ = nullptr;
    TFormGistogram* gistogramWindow_ = nullptr;
    TFormSpectrum* spectrumWindow_ = nullptr;  // made at its first showing
    TFormRestoration* restorationWindow_ = nullptr;  // made at its first showing
    TFormMorphology* morphologyWindow_ = nullptr;  // made at its first showing
    TFormChannels* channelsWindow_ = nullptr;  // made at its first showing
    TFormImageSize* imageSizeWindow_ = nullptr;  // made at its first showing
    std::unique_ptr<TRegionSelector> selector_;
    bool switchingPage_ = false;
    bool fitted_ = false;
};

}  // namespace lumivex
