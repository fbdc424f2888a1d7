#pragma once
// The spectrum window: the centred log-magnitude spectrum of the main image's
// brightness, zoomable, with the frequency under the pointer; the convolution
// theorem for the current filter kernel side by side; and the frequency filters,
// their transfer function drawn beside the spectrum, applied into the finish image.
#include <QDialog>
#include <functional>

#include "FrequencyService.h"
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

extern const char* const kMsgNoMainImage;
extern const char* const kMsgD0NotPositive;
extern const char* const kTheoremCaption;
// The name of a result of this window as the undo and redo items show it.
extern const char* const kUndoSpectrum;

// The side of the square the three pictures of the theorem panel are fitted into.
constexpr int kTheoremSide = 220;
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
    void SetResultHandler(std::function<void(TImgTabBGR)> handler) { resultHandler_ = std::move(handler); }

    // Transforms the main image and the finish image and draws every picture; false
    // (with the pictures cleared) when there is no main image.
    bool Prepare();
    // Shows the window modally and prepares it once it is on screen, so that the
    // progress of a large picture is seen. Without a main image it warns instead.
    void Open();

    IReporter* CommandReporter() const;
    IProgress* CommandProgress() { return &progress_; }

    const TSpectrum& MainSpectrum() const { return spectrum_; }
    const TFrequencyFilter& Filter() const { return filter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    QGroupBox* BuildSpectrumGroup();
    QGroupBox* BuildFilterGroup();
    QGroupBox* BuildTheoremGroup();
    void ConnectHandlers();

    // Enabled states, the slider's range and the edits follow the filter and the pictures.
    void UpdateControls();
    void ShowTransfer();
    void ShowTheorem();
    void ShowZoom();
    void ShowResult(TImgTabBGR result);

    // Reactions.
    void TBZoomInClick();
    void TBZoomOutClick();
    void CBoxPassChange();
    void CBoxShapeChange();
    void EdOrderChange();
    void TrackBarD0Change();
    void EdD0Change();
    void BtnApplyFilterClick();
    void BtnRunKernelClick();
    void ImgSpectrumMouseMove(QPoint at);

    TWorkspace& ws_;
    std::function<void(TImgTabBGR)> resultHandler_;
    TSpectrum spectrum_;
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
    QPushButton* BtnApplyFilter = nullptr;
    TImageControl* ImgKernelResponse = nullptr;
    TImageControl* ImgPredicted = nullptr;
    TImageControl* ImgFinishSpectrum = nullptr;
    QLabel* StTxtTheoremState = nullptr;
    QLabel* StTxtTheorem = nullptr;
    QPushButton* BtnRunKernel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnClose = nullptr;
    TProgressBarSink progress_{nullptr};
};

}  // namespace lumivex
