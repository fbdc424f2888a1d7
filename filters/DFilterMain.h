#pragma once
// The filter window: build a 7 x 7 filter (presets, the grid, two sliders, the filter
// database), try it on the fragment of the main image, then apply it to the whole
// main image, which puts the result into the finish image. The arithmetic lives in
// the filter library; the window holds the controls and calls it.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "FilterSliders.h"
#include "Tables.h"
#include "WidgetServices.h"

class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QSlider;
class QTableWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace lumivex {

struct TWorkspace;
class IProgress;
class IReporter;
class TImageControl;
class TKernelGridEditor;
class TKernelInsightPane;
class TFilterInspector;
class TZoomImage;

// Russian source texts of the translation context "lumivex::TFormDFilter" (TFormDFilter::tr).
extern const char* const kMsgSelectFragmentFirst;
extern const char* const kUndoFilter;  // the undo step of a filtered image: "Фильтр"
extern const char* const kMsgFilterHelp;

// The fragment of the main image (filled by the workspace before each showing), the
// filtered fragment, and the colour tables of a run.
struct TFilterFragments {
    TImgTabBGR Source;
    TImgTabBGR Result;
    TImgTabColor SourceColor;
    TImgTabColor ResultColor;
};

class TFormDFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFormDFilter(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormDFilter() override;

    // Makes a copy of the kernel current, resets both sliders and sets the scale to
    // the kernel sum. Refuses (with a warning) a kernel whose products the engine
    // cannot hold in 32 bits.
    bool LoadKernel(const TKernelMatrix& kernel);
    // Shows the database window modally; a kernel taken over there is loaded.
    void OpenFilterBase();
    bool RunOnFragment();
    // True when the whole image was filtered into the finish image; the window closes
    // then (and also after a failure during the run).
    bool RunOnImage();

    // The database window plugs in here: showModal shows it modally. Until then the
    // database button and menu item stay disabled.
    void SetFilterBaseWindow(std::function<void()> showModal);

    // The fragment the runs work on, drawn into the source view with Bar's progress.
    void SetFragment(TImgTabBGR fragment, IProgress* bar);
    const TFilterFragments& Fragments() const { return frag_; }
    const TFocusBase& FocusBase() const { return focusBase_; }

    // Where the guarded handlers report a failure and reset the progress.
    IReporter* CommandReporter() const;
    IProgress* CommandProgress();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend bool OpenFilterWindow(TFormDFilter& form, TPoint selStart, TPoint selFinish, IProgress* workspaceBar);

    // Layout, in the order the window is read: menu, control panel (tool bar, grid and
    // scale, modes, sliders), mode text, the two fragment views, progress bar.
    void BuildMenu();
    void BuildLayout();
    QToolBar* BuildToolBar(QWidget* panel);
    QBoxLayout* BuildScaleRow(QWidget* panel);
    QBoxLayout* BuildModeRow(QWidget* panel);
    void BuildSliders(QWidget* panel, QBoxLayout* into);
    QWidget* BuildFragmentViews();
    void ConnectHandlers();
    void FormCreate();

    // Every enabled state and the mode text follow from the mode and from whether a
    // database window is plugged in.
    void UpdateControls();

    IReporter* Rep() const;
    IProgress* Bar();
    // A cell still open in the grid is committed before a run, so that the filter
    // applied is the one shown.
    void CommitOpenCell();
    // The checks both runs make: an open cell committed, a usable scale and kernel,
    // a table the engine can take (tooSmall is the refusal's text).
    bool ReadyToRun(const TImgTabBGR& table, const char* tooSmall);
    void ShowScale();
    // The kernel insight follows every change of the kernel or the scale.
    void ShowInsight();
    void DropWorkTables();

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

    TWorkspace& ws_;
    TFocusBase focusBase_;
    TFilterFragments frag_;
    std::function<void()> showFilterBase_;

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
    TZoomImage* ImgTestSource = nullptr;
    TZoomImage* ImgTestTarget = nullptr;
    TFilterInspector* Inspector = nullptr;  // object name "FilterInspector"
    TKernelInsightPane* InsightPane = nullptr;  // object name "GrpKernelInsight"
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

    TKernelGridEditor* GridEditor = nullptr;  // a child of the window, object name "GridEditor"
    TProgressBarSink progress_{nullptr};
};

// The workspace's "Операции" / "Фильтры" without its own status and selection work:
// copies the rectangle between the two corners (inclusive) out of the main image's
// table into the window's fragment, draws it with the workspace's progress bar,
// lowers DFilterApplied and shows the window modally. False, with nothing done, when
// the corners are equal (no selection).
bool OpenFilterWindow(TFormDFilter& form, TPoint selStart, TPoint selFinish, IProgress* workspaceBar);

}  // namespace lumivex
