#pragma once
// The channels window: the main image split into its colour components, each a small
// grey picture in its group (RGB, HSV, brightness and chroma); one of them shown large
// and zoomable, and put into the finish image on request; the values of every
// component at the pixel under the pointer.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <vector>

#include "ColourComponents.h"
#include "DeferredReporter.h"
#include "LatestTask.h"
#include "Tables.h"
#include "WidgetServices.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace lumivex {

struct TWorkspace;
class TImageControl;

// Source texts of the window's context "lumivex::TFormChannels" (its tr()).
extern const char* const kCaptionChannels;
extern const char* const kMsgChannelsNoMainImage;
extern const char* const kMsgChannelsBusy;
extern const char* const kMsgChannelToFinishBusy;
// The undo step of a component put into the finish image; %1 is its name.
extern const char* const kUndoChannel;

// The box each small picture is fitted into.
constexpr QSize kChannelThumbBox(136, 102);
// The size the window opens at where the screen has room.
constexpr QSize kChannelsWindowSize(1240, 760);

// What a background task of the window hands back.
struct TChannelsWork {
    // The components of a picture: full size (grey, one byte a pixel) and small, in
    // the order of kColourComponents; the picture itself small.
    bool Prepared = false;
    std::array<QImage, kColourComponents.size()> Full, Thumb;
    QImage OriginalThumb;
    // A component for the finish image.
    bool HasResult = false;
    size_t Index = 0;  // of kColourComponents
    TImgTabBGR Result;
    // What the routines said meanwhile, and a failure that escaped them.
    std::vector<TDeferredMessage> Messages;
    QString Failure;
};

class TFormChannels : public QDialog {
    Q_OBJECT
public:
    explicit TFormChannels(TWorkspace& ws, QWidget* parent = nullptr);
    ~TFormChannels() override;

    // Starts splitting the main image in the background; false (the pictures cleared)
    // when there is none.
    bool Prepare();
    // Prepares and shows the window modally; without a main image it warns instead.
    void Open();

    IReporter* CommandReporter() const;
    IProgress* CommandProgress() { return nullptr; }

    bool Busy() const { return busyState_ != nullptr; }
    // The component shown large.
    TColourComponent Selected() const { return kColourComponents[selected_].Component; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildThumbs();
    QGroupBox* BuildLarge();
    QGroupBox* BuildReadout();
    void ConnectHandlers();
    void UpdateControls();
    void FitScreen();

    void StartWork(const char* state, std::function<void(TChannelsWork&, IReporter&)> body);
    void DropWork();
    void WorkDone(QFuture<TChannelsWork> future);
    void ShowPrepared(TChannelsWork& work);
    void ClearPictures();

    // Shows component Index (of kColourComponents) large, fitted to the view.
    void SelectComponent(size_t index);
    void SetLargeZoom(double factor, QPoint viewportPos);
    void ZoomByWheel(int delta, QPoint viewportPos);
    // The readout for the main image's pixel (x, y); off the picture it is cleared.
    void ShowPixel(int x, int y);
    // The main image's pixel under a point of a small picture or of the large one.
    TPoint SourcePixelAt(const TImageControl* control, QPoint at) const;

    // Reactions.
    void ImageThumbClick(size_t index);
    void ImageMouseMove(const TImageControl* control, QPoint at);
    void TBZoomInClick();
    void TBZoomOutClick();
    void TBZoomFitClick();
    void BtnToFinishClick();

    TWorkspace& ws_;
    TLatestTask<TChannelsWork> task_{this};
    const char* busyState_ = nullptr;
    size_t selected_ = 0;
    int wheelZoomRest_ = 0;
    // The large picture is fitted to its view until the user zooms it.
    bool fitted_ = true;
    // The size of the picture the components belong to; 0 x 0 before they are ready.
    int width_ = 0, height_ = 0;
    std::array<QImage, kColourComponents.size()> full_;

    TImageControl* ImageThumbOriginal = nullptr;
    std::array<TImageControl*, kColourComponents.size()> ImageThumb{};
    std::array<QFrame*, kColourComponents.size()> PanelThumb{};
    QGroupBox* GrpLarge = nullptr;
    QScrollArea* ScrollLarge = nullptr;
    TImageControl* ImageLarge = nullptr;
    QToolButton* TBZoomIn = nullptr;
    QToolButton* TBZoomOut = nullptr;
    QToolButton* TBZoomFit = nullptr;
    QLabel* LbZoom = nullptr;
    QLabel* StTxtAbout = nullptr;
    QPushButton* BtnToFinish = nullptr;
    QLabel* StTxtPoint = nullptr;
    std::array<QLabel*, kColourComponents.size()> StTxtValue{};
    QLabel* StTxtBusy = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnClose = nullptr;
};

}  // namespace lumivex
