#pragma once
// The main window: two image slots, menus, status bar and progress bar.
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "EngineImgLoadSave01.h"
#include "ImageControl.h"
#include "WidgetServices.h"
#include "Workspace.h"

namespace lumivex {

extern const char* const kCaptionBase;     // "  Lumivex Ver 3.3.1.1."
extern const char* const kCaptionStart;
extern const char* const kCaptionMainFile;
extern const char* const kCaptionFinishFile;
extern const char* const kStatusLoading;

class TFormLumivex : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormLumivex(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TFormLumivex() override;

    // Windows created after this one that its commands show.
    void SetAboutBox(QDialog* about) { aboutBox_ = about; }

    // Runs a command; a failure escaping it is shown in an error box and the
    // program goes on. The one general error handler of the program.
    void RunCommand(const std::function<void()>& command);

    void ClearStatus();
    void ShowSlot(int index);
    void MarkUnnamed(TImageControl* picture);
    QLabel* StatusPanel(int index) const { return panels_[index]; }
    QColor BackgroundColor() const;

    TWorkspace& Workspace() { return ws_; }
    TLoadSaveImage* Loader() const { return loader_.get(); }
    IProgress* Progress() { return &progress_; }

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
    void PageControl1Change(int index);

    // Widgets the other windows and the tests reach.
    TImageControl* ImageMain = nullptr;
    TImageControl* TargetImage = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QScrollArea* ScrollBoxSrcImg = nullptr;
    QScrollArea* ScrollBoxTrgImg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* stxtPointColor = nullptr;
    QWidget* PanelRotate = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void BuildMenu();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& text, void (TFormLumivex::*handler)());
    void LoadInto(TImageControl* image, TImgTabBGR& table, int slot);
    void SaveFrom(TImageControl* image, int slot);
    void CopySlot(const TImgTabBGR& from, TImgTabBGR& to, TImageControl* toImage, int slot);
    void ClearSlot(TImageControl* image, TImgTabBGR& table, int slot);
    void FormClose();

    TWorkspace& ws_;
    TProgressBarSink progress_{nullptr};
    std::unique_ptr<TLoadSaveImage> loader_;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QDialog* aboutBox_ = nullptr;
    bool switchingPage_ = false;
};

}  // namespace lumivex
