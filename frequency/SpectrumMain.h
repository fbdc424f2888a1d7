#pragma once
// The spectrum window: the centred log-magnitude spectrum of the main image's
// brightness, zoomable, with the frequency under the pointer; the convolution
// theorem for the current filter kernel side by side; and the frequency filters,
// their transfer function drawn beside the spectrum, applied into the finish image.
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "DeferredReporter.h"
#include "FrequencyService.h"
#include "LatestTask.h"
#include "Tables.h"
#include "WidgetServices.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;

namespace lumivex {

struct TWorkspace;
class TImageControl;

// Source texts of the window's context "lumivex::TFormSpectrum" (its tr()).
extern const char* const kMsgNoMainImage;
extern const char* const kMsgD0NotPositive;
extern const char* const kTheoremCaption;
// The name of a result of this window as the undo and redo items show it.
extern const char* const kUndoSpectrum;

// What a background task of the window hands back.
struct TSpectrumWork {
    // A preparation: the spectrum (null when the table has no pixels) and its picture.
    bool Prepared = false;
    std::shared_ptr<const TSpectrum> Spectrum;
    QImage SpectrumPicture;
    // The theorem panel.
    bool TheoremReady = false;
    QImage Response, Predicted, Finish;
    bool FinishComparable = false;
    // A result for the finish image.
    bool HasResult = false;
    TImgTabBGR Result;
    // Said by the routines meanwhile, and a failure that escaped them.
    std::vector<TDeferredMessage> Messages;
    QString Failure;
};

extern const char* const kMsgSpectrumBusy;
extern const char* const kMsgFilterBusy;
extern const char* const kMsgKernelBusy;
extern const char* const kMsgTheoremBusy;
extern const char* const kMsgFinishBusy;

// The side of the square the three pictures of the theorem panel are fitted into.
constexpr int kTheoremSide = 160;
// The size the window opens at where the screen has room.
constexpr QSize kSpectrumWindowSize(1100, 720);
// The side of the transfer function's square beside the spectrum.
constexpr int kTransferSide = 180;
// The cut-off the window starts with.
constexpr double kStartD0 = 30.0;

class TFormSpectrum : public QDialog {
    Q_OBJECT
public:
    explicit TFormSpectrum(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormSpectrum() override;

    // The main window takes a result for the finish image here (as an undo step).
    // Without a handler the result is written into the workspace's finish table.

    // Starts transforming the main image and the finish image in the background; the
    // pictures are drawn once ready. False (with the pictures cleared) when there is
    // no main image.
    bool Prepare();
    // Starts the preparation and shows the window modally while it runs. Without a
    // main image it warns instead.
    void Open();

    IReporter* CommandReporter() const;
    IProgress* CommandProgress() { return &progress_; }

    const TSpectrum& MainSpectrum() const { return *spectrum_; }
    // A background task is running; its state text is shown meanwhile.
    bool Busy() const { return busyState_ != nullptr; }
    const TFrequencyFilter& Filter() const { return filter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    // Opens at its nominal size, or the screen's less the window frame.
    void FitScreen();
    QGroupBox* BuildSpectrumGroup();
    QGroupBox* BuildFilterGroup();
    QGroupBox* BuildTheoremGroup();
    void ConnectHandlers();

    // Enabled states, the slider's range and the edits follow the filter and the pictures.
    void UpdateControls();
    void ShowTransfer();
    void ShowZoom();
    void ShowResult(TImgTabBGR result);
    void ShowPrepared(TSpectrumWork& work);
    void ShowTheoremPictures(const TSpectrumWork& work);
    void ClearPictures();

    // One background task at a time: starting one or hiding the window makes the
    // one before it stale.
    void StartWork(const char* state, std::function<void(TSpectrumWork&, IReporter&)> body);
    void DropWork();
    void WorkDone(QFuture<TSpectrumWork> future);
    // The theorem panel for the spectrum shown, with State as the busy text.
    void StartTheorem(const char* state);
    // The spectrum at a new zoom, the picture point under viewportPos kept in place.
    void SetSpectrumZoom(double factor, QPoint viewportPos);
    void ZoomByWheel(int delta, QPoint viewportPos);

    // Reactions.
    void TBZoomInClick();
    void TBZoomOutClick();
    void CBoxPassChange();
    void CBoxShapeChange();
    void EdOrderChange();
    void TrackBarD0Change();
    void EdD0Change();
    // The corner of the frequency grid, the slider's right end (1 without a picture).
    int FarthestFrequency() const;
    void BtnApplyFilterClick();
    void BtnRunKernelClick();
    void ImgSpectrumMouseMove(QPoint at);

    TWorkspace& ws_;
    std::shared_ptr<const TSpectrum> spectrum_ = std::make_shared<TSpectrum>();
    TLatestTask<TSpectrumWork> task_{this};
    // The running task's state text (one of the k...Busy), null while none runs.
    const char* busyState_ = nullptr;
    int wheelZoomRest_ = 0;
    TFrequencyFilter filter_{TPassKind::Low, TFilterShape::Ideal, kStartD0, kDefaultButterworthOrder};

    QScrollArea* ScrollSpectrum = nullptr;
    TImageControl* ImgSpectrum = nullptr;
    QToolButton* TBZoomIn = nullptr;
    QToolButton* TBZoomOut = nullptr;
    QLabel* LbZoom = nullptr;
    QLabel* StTxtFrequency = nullptr;
    TImageControl* ImgTransfer = nullptr;
    QComboBox* CBoxPass = nullptr;
    QComboBox* CBoxShape = nullptr;
    QSpinBox* EdOrder = nullptr;
    QSlider* TrackBarD0 = nullptr;
    QLineEdit* EdD0 = nullptr;
    QLabel* StTxtD0Note = nullptr;
    QPushButton* BtnApplyFilter = nullptr;
    TImageControl* ImgKernelResponse = nullptr;
    TImageControl* ImgPredicted = nullptr;
    TImageControl* ImgFinishSpectrum = nullptr;
    QLabel* StTxtTheoremState = nullptr;
    QLabel* StTxtTheorem = nullptr;
    QPushButton* BtnRunKernel = nullptr;
    QLabel* StTxtBusy = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnClose = nullptr;
    TProgressBarSink progress_{nullptr};
};

}  // namespace lumivex
