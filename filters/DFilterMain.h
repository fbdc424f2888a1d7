#pragma once
// The filter window: build a 7 x 7 filter (presets, the grid, two sliders, later the
// filter database), try it on the fragment of the main image, then apply it to the
// whole main image, which puts the result into the finish image.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "Tables.h"
#include "WidgetServices.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QSlider;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace lumivex {

struct TWorkspace;
class IProgress;
class IReporter;
class TImageControl;
class TKernelGridEditor;

extern const char* const kMsgSelectFragmentFirst;
extern const char* const kMsgFilterHelp;
extern const char* const kMsgFilterOutOfMemory;

// The index of the finish image's page in the workspace's page control.
constexpr int kFinishPageIndex = 1;

class TFormDFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFormDFilter(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormDFilter() override;

    // Operations.
    void ApplyMode();
    // Makes a copy of the kernel current, resets both sliders and sets the scale to
    // the kernel sum. Refuses (with a warning) a kernel whose products the engine
    // cannot hold in 32 bits.
    bool LoadKernel(const TKernelMatrix& kernel);
    void ApplyBrightness();
    void ApplyFocus();
    void OpenFilterBase();
    bool RunOnFragment();
    // True when the whole image was filtered into the finish image; the window closes
    // then (and also after a failure during the run).
    bool RunOnImage();

    // Reactions.
    void FormClose();
    void SpBttAutoClick();
    void SpBttNotAutoClick();
    void TrackBarLightChange();
    void TrackBarContrastChange();
    void EdFScaleChange();
    void TB1RunDBClick();
    void TB1RunFragClick();
    void TB1RunDestClick();
    void TB1FPlusClick();
    void TB1FMinusClick();
    void MMPopFilterH1Click();
    void MMPopFilterH2Click();
    void MMPopFilterH3Click();
    void MMPopFilterL1Click();
    void MMPopFilterL2Click();
    void MMPopFilterL3Click();
    void MMExitClick();
    void MMGoToDBClick();
    void MMRunFragClick();
    void MMRunDestClick();
    void MMHelpClick();
    void SGEdClick();
    void SGEdKeyDown(int key);
    void SGEdExit();

    // The database window plugs in here: showModal shows it modally. Until then the
    // database button and menu item stay disabled.
    void SetFilterBaseWindow(std::function<void()> showModal);

    TWorkspace& Ws;

    // The kernel's centre and sum when it was last loaded or committed in the grid:
    // the focus slider works from them.
    int32_t BaseCentre = 0;
    int32_t BaseSum = 0;

    // The fragment of the main image (filled by the workspace before each showing),
    // the filtered fragment, and the colour tables of a run.
    TImgTabBGR FragSrcTab;
    TImgTabBGR FragTrgTab;
    TImgTabColor FragSrcColor;
    TImgTabColor FragTrgColor;

    // Controls, named as their object names.
    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TB1RunDB = nullptr;
    QToolButton* TB1FPlus = nullptr;
    QToolButton* TB1FMinus = nullptr;
    QToolButton* TB1RunFrag = nullptr;
    QToolButton* TB1RunDest = nullptr;
    QTableWidget* SGridFilter = nullptr;
    QLineEdit* EdFScale = nullptr;
    QToolButton* SpBttAuto = nullptr;
    QToolButton* SpBttNotAuto = nullptr;
    QSlider* TrackBarLight = nullptr;
    QSlider* TrackBarContrast = nullptr;
    QLabel* StTxtMessage = nullptr;
    TImageControl* ImgTestSource = nullptr;
    TImageControl* ImgTestTarget = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QAction* MMExit = nullptr;
    QAction* MMPopFilterH1 = nullptr;
    QAction* MMPopFilterH2 = nullptr;
    QAction* MMPopFilterH3 = nullptr;
    QAction* MMPopFilterL1 = nullptr;
    QAction* MMPopFilterL2 = nullptr;
    QAction* MMPopFilterL3 = nullptr;
    QAction* MMGoToDB = nullptr;
    QAction* MMRunFrag = nullptr;
    QAction* MMRunDest = nullptr;
    QAction* MMHelp = nullptr;

    TKernelGridEditor* GridEditor = nullptr;

public slots:
    void done(int result) override;

private:
    void FormCreate();
    void BuildLayout();
    void BuildMenu();
    IReporter* Rep() const;
    // A cell still open in the grid is committed before a run, so that the filter
    // applied is the one shown.
    void CommitOpenCell();
    // The checks both runs make: an open cell committed, a usable scale and kernel,
    // a table the engine can take (tooSmall is the refusal's text).
    bool ReadyToRun(const TImgTabBGR& table, const char* tooSmall);
    void ShowScale();

    TProgressBarSink* progress_ = nullptr;
    std::function<void()> showFilterBase_;
};

// The workspace's "Операции" / "Фильтры" without its own status and selection work:
// copies the rectangle between the two corners (inclusive) out of the main image's
// table into the window's fragment, draws it with the workspace's progress bar,
// lowers DFilterApplied and shows the window modally. False, with nothing done, when
// the corners are equal (no selection).
bool OpenFilterWindow(TFormDFilter& form, TPoint selStart, TPoint selFinish, IProgress* workspaceBar);

}  // namespace lumivex
