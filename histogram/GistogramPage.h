#pragma once
// The histogram window's first page: the red, green, blue, Light and Y charts of either
// image with the counts under the pointer, the level statistics, and the buttons of the
// statistical methods, whose curves the curve page builds.
#include <QWidget>

#include "GistogramMainData01.h"
#include "GistogramStatistics.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace lumivex {

class IProgress;
class IReporter;
class TImageControl;
struct TWorkspace;

// The charts' images: one pixel column per level.
constexpr int kGistChartWidth = 256;
constexpr int kGistChartHeight = 240;
constexpr int kGistStripHeight = 10;

class TGistogramPage : public QWidget {
    Q_OBJECT
public:
    // Bar is the window's progress bar.
    TGistogramPage(TWorkspace& workspace, IProgress* bar, QWidget* parent = nullptr);

    // Blank charts, no numbers, neither image's button down.
    void ClearGistograms();
    // The finish image's charts, as its button shows them.
    void ShowFinish() { SpBttGistTrgClick(); }

    const TGistogramData& Gistograms() const { return data_; }
    const TLevelTables& Levels() const { return levels_; }

    // For the guarded connections.
    IReporter* CommandReporter() const;
    IProgress* CommandProgress() const { return bar_; }

signals:
    // The charts now show the image of Slot (kSlotMain, kSlotFinish), or tried to.
    void SlotShown(int slot);
    // A statistical method's button: its curve is wanted from the main image.
    void EqualizeChosen();
    void MatchChosen();
    void OtsuChosen();
    void StretchChosen(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SpBttGistSrcClick();
    void SpBttGistTrgClick();
    void ImageGistLightMouseMove(int x);
    void ImageGistYMouseMove(int x);
    void SpBttEqualizeClick() { emit EqualizeChosen(); }
    void SpBttMatchClick() { emit MatchChosen(); }
    void SpBttOtsuClick() { emit OtsuChosen(); }
    void SpBttStretchClick();

    void BuildLayout();
    QWidget* BuildStatPanel();
    QWidget* BuildMethodsPanel();
    void ArrangeGistPanel(QFrame* panel, TImageControl* chart, TImageControl* strip, char letter);
    void ConnectHandlers();
    // The charts, the statistics table and the readout follow the computation.
    void UpdateControls();
    void DrawCharts();
    // The statistics table: blank while the charts are, else the levels' statistics.
    void ShowStatistics();
    // The total and the level row: blank while the charts are, else the counts of
    // LevelShown in the charts' computation.
    void ShowReadout();
    void CalculateFor(const TImgTabBGR& table, int slot);

    TWorkspace& ws_;
    IProgress* bar_;
    TGistogramData data_;
    TLevelTables levels_;
    // Whether the charts show a computation, and the level last read from the Light chart.
    bool chartsShown_ = false;
    int levelShown_ = -1;

    QFrame* PanelRed = nullptr;
    QFrame* PanelGreen = nullptr;
    QFrame* PanelBlue = nullptr;
    QFrame* PanelLight = nullptr;
    QFrame* PanelY = nullptr;
    TImageControl* ImageGistR = nullptr;
    TImageControl* ImageGistG = nullptr;
    TImageControl* ImageGistB = nullptr;
    TImageControl* ImageGistLight = nullptr;
    TImageControl* ImageGistY = nullptr;
    TImageControl* ImageGRed = nullptr;
    TImageControl* ImageGGreen = nullptr;
    TImageControl* ImageGBlue = nullptr;
    TImageControl* ImageGLight = nullptr;
    TImageControl* ImageGY = nullptr;
    QLabel* stTextYLevel = nullptr;
    QTableWidget* SGridStat = nullptr;
    QPushButton* SpBttEqualize = nullptr;
    QPushButton* SpBttMatch = nullptr;
    QPushButton* SpBttOtsu = nullptr;
    QPushButton* SpBttStretch = nullptr;
    QSpinBox* EdStretch = nullptr;
    QLabel* stTextNumAll = nullptr;
    QLabel* stTextLLmp = nullptr;
    QLabel* stTextLLevel = nullptr;
    QLabel* stTextNumR = nullptr;
    QLabel* stTextNumG = nullptr;
    QLabel* stTextNumB = nullptr;
    QPushButton* SpBttGistSrc = nullptr;
    QPushButton* SpBttGistTrg = nullptr;
};

}  // namespace lumivex
