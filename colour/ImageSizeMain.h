#pragma once
// The image size dialog: the new width and height (in pixels or per cent, the
// proportions kept or not) and the interpolation; beside them one fragment of the
// picture magnified as each of the three interpolations makes it, side by side.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "DeferredReporter.h"
#include "LatestTask.h"
#include "Resample.h"
#include "ResizeSizes.h"
#include "Tables.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lumivex {

struct TWorkspace;
class TImageControl;

// Source texts of the window's context "lumivex::TFormImageSize" (its tr()).
extern const char* const kCaptionImageSize;
extern const char* const kMsgImageSizeNoMainImage;
extern const char* const kMsgSizeNotPixels;   // a box in pixels holds no whole number
extern const char* const kMsgSizeNotPercent;  // a box in per cent holds no number
extern const char* const kMsgSizeAsked;       // %1 x %2: the size a refused box asked for
extern const char* const kMsgSizeTooLarge;    // %1 x %2; %3, %4: the pixels and the height a file may hold
extern const char* const kMsgResizeBusy;
extern const char* const kMsgOverviewBusy;
extern const char* const kUndoResize;

// The side of the square each magnified fragment is shown in, and the box the small
// picture of the main image is fitted into.
constexpr int kFragmentPanel = 224;
constexpr QSize kOverviewBox(208, 156);
// The magnifications of the fragments, screen pixels per pixel of the new size.
constexpr std::array<int, 7> kFragmentZooms = {2, 3, 4, 6, 8, 12, 16};
constexpr int kDefaultFragmentZoom = 8;

// The part of the W x H result that the fragment views show around the source pixel
// Centre of a w x h picture: at most Side x Side pixels of the result, centred on the
// result's point over Centre and moved inside the result. Right and Bottom exclusive.
TRect FragmentRegion(int w, int h, int W, int H, TPoint centre, int side);
// The source pixels under a part of the result (Right and Bottom inclusive, as the
// table copies take them).
TRect SourceRegionUnder(int w, int h, int W, int H, const TRect& region);

struct TImageSizeWork {
    bool Prepared = false;
    QImage Overview;
    bool HasResult = false;
    TImgTabBGR Result;
    std::vector<TDeferredMessage> Messages;
    QString Failure;
};

class TFormImageSize : public QDialog {
    Q_OBJECT
public:
    explicit TFormImageSize(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormImageSize() override;

    // Reads the main image anew: its size into the boxes (in pixels; per cent stays per
    // cent), the fragment at its centre. False when there is none.
    bool Prepare();
    // Prepares and shows the dialog modally; without a main image it warns instead.
    void Open();

    IReporter* CommandReporter() const;
    IProgress* CommandProgress() { return nullptr; }

    bool Busy() const { return busyState_ != nullptr; }
    // The size the boxes ask for, or nothing with the reason in Refusal.
    std::optional<QSize> RequestedSize(QString* refusal = nullptr) const;
    TResizeMethod Method() const;
    // The source pixel the fragment is centred on.
    TPoint FragmentCentre() const { return centre_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildSizePanel();
    QWidget* BuildOverviewPanel();
    QWidget* BuildMethodsPanel();
    void ConnectHandlers();
    void UpdateControls();
    TSizeUnit Unit() const;
    // The new size said below the boxes, or why there is none; the fragments follow.
    void ShowSize();
    void ShowFragments();
    void ShowOverviewMark();

    void StartWork(const char* state, std::function<void(TImageSizeWork&, IReporter&)> body);
    void DropWork();
    void WorkDone(QFuture<TImageSizeWork> future);
    // The small picture of the main image, made in the background.
    void StartOverview();

    // Reactions.
    void EdWidthEdit();
    void EdHeightEdit();
    void SpBttUnitClick();
    void ChkKeepAspectClick();
    void CBoxMethodChange();
    void CBoxFragmentZoomChange();
    void ImageOverviewClick(QPoint at);
    void BtnApplyClick();

    TWorkspace& ws_;
    TLatestTask<TImageSizeWork> task_{this};
    const char* busyState_ = nullptr;
    int srcW_ = 0, srcH_ = 0;
    TPoint centre_;
    // The unit the boxes were last written in, and the last size they asked for.
    TSizeUnit shownUnit_ = TSizeUnit::Pixels;
    QSize lastSize_;
    QImage overview_;
    TRect sourceRegion_{};

    QLabel* LbSourceSize = nullptr;
    QRadioButton* SpBttPixels = nullptr;
    QRadioButton* SpBttPercent = nullptr;
    QLineEdit* EdWidth = nullptr;
    QLineEdit* EdHeight = nullptr;
    QCheckBox* ChkKeepAspect = nullptr;
    QComboBox* CBoxMethod = nullptr;
    QLabel* StTxtNewSize = nullptr;
    TImageControl* ImageOverview = nullptr;
    QComboBox* CBoxFragmentZoom = nullptr;
    TImageControl* ImageFragmentSource = nullptr;
    std::array<TImageControl*, kResizeMethods.size()> ImageFragment{};
    std::array<QLabel*, kResizeMethods.size()> LbFragment{};
    QLabel* StTxtFragment = nullptr;
    QLabel* StTxtBusy = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnApply = nullptr;
    QPushButton* BtnClose = nullptr;
};

}  // namespace lumivex
