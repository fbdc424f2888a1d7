#pragma once
// The comparison window: the difference map of the main image and the finish image
// (or a chosen file) with its numbers; the map can be handed to the finish image.
#include <QDialog>
#include <memory>

#include "ImageCompare.h"
#include "ImageDesc.h"
#include "Reporter.h"
#include "Workspace.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace lumivex {

class TImageControl;
class TLoadSaveImage;

// Source texts of the window's context "lumivex::TFormCompare" (its tr()).
extern const char* const kCaptionCompare;   // the window's caption
extern const char* const kUndoCompare;      // the undo step of the map put into the finish image
extern const char* const kCompareNoFile;    // the note while no file has been chosen

class TFormCompare : public QDialog {
    Q_OBJECT
public:
    // Compares the main image with the finish image at once.
    explicit TFormCompare(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TFormCompare() override;

    // The map of the last comparison; empty when it was refused.
    const TImgTabBGR& DifferenceMap() const { return diff_; }

    // For the guarded connections.
    IReporter* CommandReporter() const { return ws_.Reporter; }
    IProgress* CommandProgress() { return nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SpBttWithFinishClick();
    void SpBttWithFileClick();
    void SpBttChooseFileClick();
    void SpBttDiffToFinishClick();

    void BuildLayout();
    // Compares the main image with the chosen picture and shows the outcome.
    void Compare();
    void UpdateControls();
    // A small map is magnified by a whole factor to fill the view; a large one is
    // scrolled at full size, so that no single changed pixel is smoothed away, or
    // reduced to fit the view when the user asks for the whole map.
    void FitMap();

    TWorkspace& ws_;
    std::unique_ptr<TLoadSaveImage> loader_;
    TImgTabBGR file_;        // the chosen file's table
    QString fileName_;
    uint8_t fileOrigin_ = kOriginNothing;  // the open dialog starts on the chosen file's kind
    TImgTabBGR diff_;
    TCompareResult result_;
    bool compared_ = false;

    QRadioButton* SpBttWithFinish = nullptr;
    QRadioButton* SpBttWithFile = nullptr;
    QPushButton* SpBttChooseFile = nullptr;
    QLabel* stTextCompareFile = nullptr;
    QScrollArea* ScrollBoxDiff = nullptr;
    TImageControl* ImageDiff = nullptr;
    QLabel* stTextDiffPixels = nullptr;
    QLabel* stTextDiffMax = nullptr;
    QLabel* stTextMse = nullptr;
    QLabel* stTextPsnr = nullptr;
    QLabel* stTextCompare = nullptr;
    QCheckBox* ChkFitDiff = nullptr;
    QPushButton* SpBttDiffToFinish = nullptr;
    QPushButton* SpBttClose = nullptr;
};

}  // namespace lumivex
