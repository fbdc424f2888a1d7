#pragma once
// The restoration lesson's window: a model's noise added to the main image (the clean
// picture kept as the reference), a nonlinear or mean filter tried on a fragment and
// applied to the whole picture, the MSE and PSNR of both against the reference, the
// noise's histogram beside the model, and one pixel's window explained.
//
// Which picture the filter reads: the noisy one this window made, while the finish
// image still holds it or a filter result of it; without such noise, the main image.
// So every filter tried starts from the same noisy picture and their numbers compare.
#include <QDialog>
#include <QImage>
#include <QRect>
#include <memory>

#include "ImageCompare.h"
#include "LatestTask.h"
#include "NoiseModels.h"
#include "RestorationPixel.h"
#include "Tables.h"
#include "WidgetServices.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace lumivex {

struct TWorkspace;
class TImageControl;
class TNoiseHistogram;
class TRestorationInspector;
class TFragmentView;

// Source texts of the window's context "lumivex::TFormRestoration" (its tr()).
extern const char* const kMsgRestorationNoMainImage;
// The undo steps of the noise and of a filter result.
extern const char* const kUndoNoise;
extern const char* const kUndoRestoration;

// The fragment's side in picture pixels and its magnification.
constexpr int kRestorationFragmentSide = 48;
constexpr int kRestorationFragmentZoom = 4;

// What the background task hands back: the whole picture filtered and, with a
// reference, its comparison.
struct TRestorationWork {
    bool Done = false;
    TImgTabBGR Restored;
    bool Compared = false;
    TCompareResult Numbers;
    QString Failure;
};

class TFormRestoration : public QDialog {
    Q_OBJECT
public:
    explicit TFormRestoration(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormRestoration() override;

    // Takes the main image as the clean picture (keeping the noise of an earlier showing
    // when the images still are what this window left). False without a main image.
    bool Prepare();
    // Prepares and shows the window modally; without a main image it warns instead.
    void Open();

    IReporter* CommandReporter() const;
    IProgress* CommandProgress() { return nullptr; }

    // The whole picture is being filtered, or will be once the controls rest.
    bool Busy() const;
    bool HasNoise() const { return bool(noisy_); }
    const TRestorationFilter& Filter() const { return filter_; }
    // The fragment's place in the picture.
    QRect Fragment() const { return fragment_; }
    // Centres the fragment on a picture pixel, as a click on the overview does.
    void MoveFragment(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildNoiseGroup();
    QWidget* BuildFilterGroup();
    QWidget* BuildNumbersGroup();
    QWidget* BuildPictures();
    void ConnectHandlers();
    void UpdateControls();

    // The picture the filter reads.
    std::shared_ptr<const TImgTabBGR> Source() const { return noisy_ ? noisy_ : clean_; }
    void ResetNoise();
    void ShowOverview();
    void ShowFragmentMark();
    void ShowFragment();
    void ShowNoiseNumbers();
    void ShowRestoredNumbers();
    void ShowHistogram();
    void StartRestore();
    // After a change of the controls: the whole picture once they rest a moment, so that
    // a spin through the sizes does not queue a whole-picture run for each.
    void RestoreSoon();
    void ShowWindowMark();
    void RestoreDone(QFuture<TRestorationWork> future);
    bool RestoredIsCurrent() const;
    void ApplyRestored();
    void Inspect(int row, int col);
    bool ReadNoise(TNoiseSettings& settings);

    // Reactions.
    void CBoxNoiseModelChange();
    void BtnNewSeedClick();
    void BtnAddNoiseClick();
    void CBoxFilterChange();
    void EdFilterChange();
    void BtnApplyFilterClick();

    TWorkspace& ws_;
    std::shared_ptr<const TImgTabBGR> clean_, noisy_, restored_, restoredSource_;
    TRestorationFilter filter_, restoredFilter_;
    TNoiseSettings noise_;
    TCompareResult noisyNumbers_, restoredNumbers_;
    bool restoredCompared_ = false;
    double bestPsnr_ = -1;
    QString bestName_;
    bool applyPending_ = false;
    QRect fragment_;
    QImage overview_;  // the filtered picture, without the fragment's mark
    QPoint lastInspected_{-1, -1};
    TLatestTask<TRestorationWork> task_{this};
    QTimer* restoreTimer_ = nullptr;

    QComboBox* CBoxNoiseModel = nullptr;
    QLabel* LbNoiseP1 = nullptr;
    QLabel* LbNoiseP2 = nullptr;
    QLineEdit* EdNoiseP1 = nullptr;
    QLineEdit* EdNoiseP2 = nullptr;
    QLabel* StTxtNoiseRange = nullptr;
    QLineEdit* EdSeed = nullptr;
    QPushButton* BtnNewSeed = nullptr;
    QPushButton* BtnAddNoise = nullptr;
    QLabel* StTxtNoiseNote = nullptr;
    QComboBox* CBoxFilter = nullptr;
    QSpinBox* EdWindowSize = nullptr;
    QSpinBox* EdAlphaD = nullptr;
    QDoubleSpinBox* EdQ = nullptr;
    QSpinBox* EdSMax = nullptr;
    QPushButton* BtnApplyFilter = nullptr;
    QLabel* StTxtFilterSource = nullptr;
    QLabel* StTxtNoisyMse = nullptr;
    QLabel* StTxtNoisyPsnr = nullptr;
    QLabel* StTxtRestoredName = nullptr;
    QLabel* StTxtRestoredMse = nullptr;
    QLabel* StTxtRestoredPsnr = nullptr;
    QLabel* StTxtVerdict = nullptr;
    TImageControl* ImgOverview = nullptr;
    TFragmentView* ImgFragClean = nullptr;
    TFragmentView* ImgFragNoisy = nullptr;
    TFragmentView* ImgFragRestored = nullptr;
    TRestorationInspector* Inspector = nullptr;
    TNoiseHistogram* ImgNoiseHistogram = nullptr;
    QLabel* StTxtHistogram = nullptr;
    QLabel* StTxtBusy = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnClose = nullptr;
};

}  // namespace lumivex
