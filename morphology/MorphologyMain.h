#pragma once
// The segmentation lesson's window: morphology with a structuring element drawn cell by
// cell, the threshold over the brightness histogram, the edge operators and Canny's
// detector stage by stage. Each is previewed on a fragment of the main image, explained
// at a clicked pixel, and applied to the whole image into the finish image.
#include <QDialog>
#include <QRect>
#include <memory>
#include <optional>

#include "Canny.h"
#include "Edges.h"
#include "LatestTask.h"
#include "Morphology.h"
#include "Tables.h"
#include "WidgetServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace lumivex {

struct TWorkspace;
class TImageControl;
class TOutlinedImage;
class TLevelHistogram;
class TStructElementGrid;

// Source texts of the context "lumivex::TFormMorphology".
extern const char* const kMsgMorphNoMainImage;
extern const char* const kMsgSeNoOnes;
extern const char* const kMsgApplyBusy;
extern const char* const kMsgCannyBusy;
// The undo steps of the window's results.
extern const char* const kUndoMorphology;
extern const char* const kUndoThreshold;
extern const char* const kUndoEdges;
extern const char* const kUndoCanny;

// The pages of the window, in the order of its tabs.
enum TMorphPage { kPageMorph = 0, kPageThreshold = 1, kPageEdges = 2, kPageCanny = 3 };
// The largest side of the fragment the previews show.
constexpr int kMorphFragmentSide = 128;
// The sliders of Canny's thresholds reach the largest Sobel magnitude of 8-bit levels
// (4 * 255 * sqrt 2); the boxes beside them take the whole range.
constexpr int kCannySliderMax = 1450;
// The colours of the thresholds stage: what the picture applied shows as 255 and 128.
inline constexpr unsigned kCannyStrongRgb = 0xFFE000;
inline constexpr unsigned kCannyWeakRgb = 0x1E90FF;

// What the background work hands back: a result for the finish image, or Canny's stages.
struct TMorphWork {
    bool HasResult = false;
    TImgTabBGR Result;
    std::shared_ptr<const TCannyStages> CannyBase;  // gradient and suppression
    std::shared_ptr<const TCannyStages> CannyFull;  // and the thresholds
    QString Failure;
};

class TFormMorphology : public QDialog {
    Q_OBJECT
public:
    explicit TFormMorphology(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormMorphology() override;

    // Reads the main image anew (the fragment at its middle); false, with the pictures
    // cleared, when there is none.
    bool Prepare();
    // Prepares and shows the window modally; without a main image it warns instead.
    void Open();

    IReporter* CommandReporter() const;
    IProgress* CommandProgress() { return &progress_; }

    bool Busy() const { return applyTask_.Running() || cannyTask_.Running(); }
    // How many times Canny's gradient and suppression were computed: the thresholds'
    // sliders redo only the stages after them.
    int CannyGradientRuns() const { return cannyGradientRuns_; }
    // The fragment of the main image the previews show.
    QRect Fragment() const { return frag_; }
    // Puts the fragment's middle near a pixel of the main image.
    void CentreFragment(TPoint at);
    // Explains a pixel of the main image in the inspector.
    void Inspect(TPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildMorphPage();
    QWidget* BuildThresholdPage();
    QWidget* BuildEdgesPage();
    QWidget* BuildCannyPage();
    QWidget* BuildViews();
    void ConnectHandlers();
    void UpdateControls();

    // The current page's result on the fragment, and the inspector after it.
    void ShowPreview();
    void ShowMorphPreview();
    void ShowThresholdPreview();
    void ShowEdgesPreview();
    void ShowCannyPreview();
    void ShowInspector();
    void ShowOverview();
    void ShowPreviewTable(const TImgTabBGR& table);
    // Canny's stages for the whole image: all of them when the gradient's input changed
    // (or none were computed), else only the thresholds over the kept gradient.
    void StartCanny(bool gradientToo);
    void StartApply(const char* undo, std::function<void(TMorphWork&)> body);
    void WorkDone(QFuture<TMorphWork> future, bool canny);
    void SetZoom(int zoom);

    // Reactions.
    void PageControl1Change();
    void CBoxSEShapeChange();
    void SGridSEEdited();
    void CBoxMorphOpChange();
    void ImageHistYDrag();
    void EdThresholdChange();
    void BtnOtsuClick();
    void CBoxEdgeOpChange();
    void ChkCannySmoothClick();
    void TrackBarLowChange();
    void TrackBarHighChange();
    void EdLowChange();
    void EdHighChange();
    void CBoxCannyStageChange();
    void CBoxInspChannelChange();
    void EdZoomChange();
    void BtnApplyClick();

    void SetCannyThresholds(int low, int high);
    TMorphOp CurrentOp() const;
    TEdgeOperator CurrentEdgeOp() const;
    TCannyStage CurrentStage() const;

    TWorkspace& ws_;
    TImgTabBGR src_;
    TGreyPlane y_;
    QRect frag_;
    double overviewScale_ = 1;  // the whole picture's reduction on the overview
    std::optional<TPoint> inspect_;
    // The morphology preview: the fragment with a margin the element reaches into, and
    // the first of two steps over it (for the inspector).
    QRect padRect_;
    TImgTabBGR padded_, firstStep_;
    TImgTabBGR previewTab_;
    std::shared_ptr<const TCannyStages> cannyBase_, cannyFull_;
    bool cannyBaseSmooth_ = false;
    bool cannyGradientPending_ = false;
    int cannyGradientRuns_ = 0;
    TLatestTask<TMorphWork> applyTask_{this};
    TLatestTask<TMorphWork> cannyTask_{this};
    const char* applyUndo_ = nullptr;

    QTabWidget* PageControl1 = nullptr;
    TStructElementGrid* SGridSE = nullptr;
    QComboBox* CBoxSEShape = nullptr;
    QSpinBox* EdSEWidth = nullptr;
    QSpinBox* EdSEHeight = nullptr;
    QSpinBox* EdSERadius = nullptr;
    QLabel* LbSEWidth = nullptr;
    QLabel* LbSEHeight = nullptr;
    QLabel* LbSERadius = nullptr;
    QComboBox* CBoxMorphOp = nullptr;
    QLabel* StTxtSE = nullptr;
    TLevelHistogram* ImageHistY = nullptr;
    QSpinBox* EdThreshold = nullptr;
    QPushButton* BtnOtsu = nullptr;
    QLabel* StTxtOtsu = nullptr;
    QComboBox* CBoxEdgeOp = nullptr;
    QCheckBox* ChkCannySmooth = nullptr;
    QSlider* TrackBarLow = nullptr;
    QSlider* TrackBarHigh = nullptr;
    QSpinBox* EdLow = nullptr;
    QSpinBox* EdHigh = nullptr;
    QComboBox* CBoxCannyStage = nullptr;
    QLabel* StTxtCannyLegend = nullptr;
    TOutlinedImage* ImgOverview = nullptr;
    QScrollArea* ScrollFragment = nullptr;
    QScrollArea* ScrollPreview = nullptr;
    TOutlinedImage* ImgFragment = nullptr;
    TOutlinedImage* ImgPreview = nullptr;
    QSpinBox* EdZoom = nullptr;
    QComboBox* CBoxInspChannel = nullptr;
    QTextEdit* TxtInspector = nullptr;
    QLabel* StTxtBusy = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnApply = nullptr;
    QPushButton* BtnClose = nullptr;
    TProgressBarSink progress_{nullptr};
};

}  // namespace lumivex
