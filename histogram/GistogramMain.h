#pragma once
// The histogram window: two pages in a tab widget, the charts and statistics of either
// image (TGistogramPage) and the brightness function with its forecast (TCurvePage),
// over the progress bar. The window wires the pages together, holds the keys, and
// applies the function to the main image into the finish image.
#include <QDialog>

#include "CurvePage.h"
#include "GistogramPage.h"
#include "GistogramShared.h"
#include "GistogramTransform.h"
#include "WidgetServices.h"
#include "Workspace.h"

class QProgressBar;
class QTabWidget;

namespace lumivex {

// Source texts of the window's context "lumivex::TFormGistogram" (its tr()); the
// messages its pages show are in GistogramShared.h, in the same context.
extern const char* const kCaptionGistogram;     // "  Гистограммы"
extern const char* const kUndoCurve;            // the undo step of a transformed image: "Кривая"
extern const char* const kCaptionGistSrc;       // "   Гистограммы : ОСНОВНОЕ изображение"
extern const char* const kCaptionGistTrg;       // "   Гистограммы : ФИНИШНОЕ изображение"

// The window's size when it opens.
constexpr int kGistWindowWidth = 820;
constexpr int kGistWindowHeight = 646;

class TFormGistogram : public QDialog {
    Q_OBJECT
public:
    explicit TFormGistogram(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TFormGistogram() override;

    // Empties the charts and the numbers read from them; the workspace calls it
    // before each showing.
    void ClearGistograms();

    // The last computation's counts and charts.
    const TGistogramData& Gistograms() const { return gistPage_->Gistograms(); }
    // The level counts (R, G, B and the brightness Y) of the charts' computation.
    const TLevelTables& Levels() const { return gistPage_->Levels(); }
    // The histograms that applying the function being edited would give the main
    // image; null when there is none to give, or while the main image is still being
    // prepared for the forecast.
    const TGistogramData* PredictedGistograms() const { return curvePage_->PredictedGistograms(); }

    // For the guarded connections.
    IReporter* CommandReporter() const { return ws_.Reporter; }
    IProgress* CommandProgress() { return &progress_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The curve page's run button: the function applied, the finish image's charts
    // shown, the window closed.
    void TB1RunClick();

    void BuildLayout();
    // The opening size: the pages whole where the screen has room for them.
    void FitScreen();
    void ConnectPages();
    void SetShortcuts();
    IReporter* Rep() const { return ws_.Reporter; }
    IProgress* Bar() { return &progress_; }

    TWorkspace& ws_;
    TFuncSegments funcSegments_;
    TProgressBarSink progress_{nullptr};

    QTabWidget* PageControl1 = nullptr;
    TGistogramPage* gistPage_ = nullptr;
    TCurvePage* curvePage_ = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace lumivex
