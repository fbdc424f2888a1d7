#pragma once
// The histogram window: the red, green, blue and Light charts of either image with
// the counts under the pointer, and the brightness function: drawn in the point
// editor, generated, negated, kept in a temporary save, saved to and loaded from
// .fcc files, and applied to the main image into the finish image.
#include <QDialog>
#include <functional>
#include <memory>

#include "GistogramGenerators.h"
#include "GistogramMainData01.h"
#include "GistogramPrediction.h"
#include "GistogramService01.h"
#include "GistogramStatistics.h"
#include "GistogramTransform.h"
#include "LatestTask.h"
#include "WidgetServices.h"
#include "Workspace.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class QFrame;

namespace lumivex {

class IProgress;
class TImageControl;
class TPointEditor;
class TUpDown;

// Source texts of the window's context "lumivex::TFormGistogram" (its tr()).
extern const char* const kCaptionGistogram;     // "  Гистограммы"
extern const char* const kUndoCurve;            // the undo step of a transformed image: "Кривая"
extern const char* const kCaptionGistSrc;       // "   Гистограммы : ОСНОВНОЕ изображение"
extern const char* const kCaptionGistTrg;       // "   Гистограммы : ФИНИШНОЕ изображение"
extern const char* const kTitleNewFunction;     // "Новая функция преобразования"
extern const char* const kTitleSaved;           // "Выполнено временное сохранение"
extern const char* const kTitleLoaded;          // "Загружено временное сохранение"
extern const char* const kTitleInverted;        // "Точки инвертированы по Y"
extern const char* const kTitlePointAdded;      // "Добавлена новая точка"
extern const char* const kTitlePointDeleted;    // "Одна из точек удалена"
extern const char* const kTitlePointMoved;      // "Выбранная точка сдвинута"
extern const char* const kForecastNone;         // the note when the main image gives no forecast
extern const char* const kForecastPreparing;    // the note while the main image is being sorted for it
extern const char* const kForecastShown;        // the note under a forecast
extern const char* const kTitleEqualize;        // the report's title after each statistical method
extern const char* const kTitleMatch;
extern const char* const kTitleOtsu;            // followed by the threshold
extern const char* const kTitleStretch;         // followed by the percentage
// The rows of the statistics table, in the order of the CLI's stats line.
extern const char* const kStatRowNames[8];

// The window's size when it opens, and its chart images: one pixel column per level.
constexpr int kGistWindowWidth = 820;
constexpr int kGistWindowHeight = 646;
constexpr int kGistChartWidth = 256;
constexpr int kGistChartHeight = 240;
constexpr int kGistStripHeight = 10;
constexpr int kForecastHeight = 64;

// The point report: " Число точек : " N, " Список точек в координатах яркости :", then
// " X = " X, a tab, " Y = " Y for each point.
QStringList PointsReport(const TPointArray& points);

class TFormGistogram : public QDialog {
    Q_OBJECT
public:
    explicit TFormGistogram(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TFormGistogram() override;

    // Empties the four charts and the numbers read from them; the workspace calls it
    // before each showing.
    void ClearGistograms();

    // The last computation's counts and charts.
    const TGistogramData& Gistograms() const { return data_; }
    // The level counts (R, G, B and the brightness Y) of the charts' computation.
    const TLevelTables& Levels() const { return levels_; }
    // The histograms that applying the function being edited would give the main
    // image; null when there is none to give, or while the main image is still being
    // prepared for the forecast.
    const TGistogramData* PredictedGistograms() const { return hasPrediction_ ? &predicted_ : nullptr; }

    // For the guarded connections.
    IReporter* CommandReporter() const { return ws_.Reporter; }
    IProgress* CommandProgress() { return &progress_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reactions.
    void SpBttGistSrcClick();
    void SpBttGistTrgClick();
    void ImageGistLightMouseMove(int x);
    void ImageGistYMouseMove(int x);
    void TB1NewClick();
    void TB1NegClick();
    void TB1RunClick();
    void TB1LoadClick();
    void TB1SaveClick();
    void TB1LoadFromFileClick();
    void TB1SaveToFileClick();
    void PointEditorChange(uint8_t kind);
    void cbBoxFuncFormulaClick();
    void UpDownXClick();
    void cbBoxMaxXNumbClick();
    void cbBoxFuncTypeClick();
    void cbBoxSectionNumbClick();
    void UpDnLGrateClick();
    // The statistical methods on the main image's brightness.
    void SpBttEqualizeClick();
    void SpBttMatchClick();
    void SpBttOtsuClick();
    void SpBttStretchClick();
    // A cell of the points table was typed into.
    void SGridPointsEdited(int row, int column);

    void BuildLayout();
    // The opening size: the pages whole where the screen has room for them.
    void FitScreen();
    QWidget* BuildGistPage();
    QWidget* BuildStatPanel(QWidget* parent);
    QWidget* BuildMethodsPanel(QWidget* parent);
    QWidget* BuildConvPage();
    void BuildToolBar(QWidget* parent);
    QWidget* BuildSmoothTab();
    QWidget* BuildSpecialTab();
    QWidget* BuildForecastColumn(QWidget* parent);
    void SetShortcuts();
    void ConnectHandlers();
    void FormCreate();
    static void FixControlSize(QWidget* control, int w, int h);
    void ArrangeGistPanel(QFrame* panel, TImageControl* chart, TImageControl* strip, char letter);
    void ArrangeConvPanel(QFrame* panel, TImageControl* vScale, TImageControl* editor, TImageControl* hScale);
    void InitUpDowns();
    void DrawCharts();
    // The statistics table: blank while the charts are, else the levels' statistics.
    void ShowStatistics();
    // Builds a method's curve from the main image's levels (and the finish image's for
    // matching) and takes it into the editor; a refusal is told and changes nothing.
    using TMethod = std::function<const char*(const TLevelCounts& mainY, TPointArray& points)>;
    void RunMethod(const std::function<QString(const TPointArray&)>& title, const TMethod& method);
    // Loads a method's curve: the editor's end points take the curve's outputs at 0 and
    // 255, then the report, the table and the forecast follow, shown on their tab.
    void LoadMethodCurve(const TPointArray& points, const QString& title);
    void CalculateFor(const TImgTabBGR& table, const char* caption);
    // The total and the level row: blank while the charts are, else the counts of
    // LevelShown in the charts' computation.
    void ShowReadout();
    void GenerateSmooth(int kind);
    void GenerateSpecial();
    void ShowGenerated(const TPointArray& points);
    void RefreshReport(const QString& title);
    void ShowPointsReport(const TPointArray& points);
    // The editor's function changed: the points table and the forecast follow.
    void CurveChanged();
    void ShowPointsTable(const TPointArray& points);
    // Sorts the main image for the forecasts in the background; the forecast column
    // says so until ForecastPrepared takes the result.
    void PrepareForecast();
    struct TForecastBase;
    void ForecastPrepared(QFuture<TForecastBase> future);
    void DropForecast();
    void ShowForecast(const TPointArray& points);
    IReporter* Rep() const { return ws_.Reporter; }
    IProgress* Bar() { return &progress_; }

    // What the background preparation hands over.
    struct TForecastBase {
        std::shared_ptr<const TGistogramPredictor> Predictor;
        TGistogramData Source;
    };

    TWorkspace& ws_;
    TGistogramData data_;
    TLevelTables levels_;
    TPointArray savedPoints_;
    TFuncSegments funcSegments_;
    TFunctionFileReader fileReader_;
    long double xEnd_ = 1;
    int pointCount_ = kPointCountStart;
    TPointEditor* pointEditor_ = nullptr;
    std::shared_ptr<const TGistogramPredictor> predictor_;
    TGistogramData sourceData_;
    TGistogramData predicted_;
    bool hasPrediction_ = false;
    TLatestTask<TForecastBase> forecastTask_{this};
    bool forecastPending_ = false;
    // Whether the charts show a computation, and the level last read from the Light chart.
    bool chartsShown_ = false;
    int levelShown_ = -1;
    TProgressBarSink progress_{nullptr};

    QTabWidget* PageControl1 = nullptr;
    QFrame* PanelRed = nullptr;
    QFrame* PanelGreen = nullptr;
    QFrame* PanelBlue = nullptr;
    QFrame* PanelLight = nullptr;
    TImageControl* ImageGistR = nullptr;
    TImageControl* ImageGistG = nullptr;
    TImageControl* ImageGistB = nullptr;
    TImageControl* ImageGistLight = nullptr;
    TImageControl* ImageGRed = nullptr;
    TImageControl* ImageGGreen = nullptr;
    TImageControl* ImageGBlue = nullptr;
    TImageControl* ImageGLight = nullptr;
    QFrame* PanelY = nullptr;
    TImageControl* ImageGistY = nullptr;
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
    QFrame* PanelConv = nullptr;
    TImageControl* ImageLTrg = nullptr;
    TImageControl* ImageConv = nullptr;
    TImageControl* ImageLSrc = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TB1New = nullptr;
    QToolButton* TB1Neg = nullptr;
    QToolButton* TB1Run = nullptr;
    QToolButton* TB1Load = nullptr;
    QToolButton* TB1LoadFromFile = nullptr;
    QToolButton* TB1Save = nullptr;
    QToolButton* TB1SaveToFile = nullptr;
    QPlainTextEdit* MemoRep = nullptr;
    QTableWidget* SGridPoints = nullptr;
    TImageControl* ImageForecastR = nullptr;
    TImageControl* ImageForecastG = nullptr;
    TImageControl* ImageForecastB = nullptr;
    TImageControl* ImageForecastLight = nullptr;
    QLabel* stTextForecast = nullptr;
    QTabWidget* PageControlFunc = nullptr;
    QComboBox* cbBoxFuncFormula = nullptr;
    QLineEdit* EdXB = nullptr;
    QLineEdit* EdXE = nullptr;
    TUpDown* UpDownX = nullptr;
    QComboBox* cbBoxMaxXNumb = nullptr;
    QComboBox* cbBoxFuncType = nullptr;
    QComboBox* cbBoxSectionNumb = nullptr;
    QLineEdit* EdLGrate = nullptr;
    TUpDown* UpDnLGrate = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace lumivex
