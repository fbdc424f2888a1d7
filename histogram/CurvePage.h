#pragma once
// The histogram window's second page: the brightness function drawn in the point editor,
// typed in its points table, generated, negated, kept in a temporary save, saved to and
// loaded from .fcc files or built by a statistical method; beside it the forecast of
// the histograms that applying it would give the main image (TForecastPanel).
#include <QWidget>
#include <functional>

#include "GistogramGenerators.h"
#include "GistogramService01.h"
#include "GistogramStatistics.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QFrame;

namespace lumivex {

class IProgress;
class IReporter;
class TForecastPanel;
class TImageControl;
class TPointEditor;
class TUpDown;
struct TWorkspace;

class TCurvePage : public QWidget {
    Q_OBJECT
public:
    // Bar is the window's progress bar.
    TCurvePage(TWorkspace& workspace, IProgress* bar, QWidget* parent = nullptr);
    ~TCurvePage() override;

    // The function being edited.
    TPointArray Points() const;

    // Sorts the main image for the forecasts in the background; the forecast column
    // says so until the result is taken. Dropping it frees the sorted classes.
    void PrepareForecast();
    void DropForecast();
    // The histograms that applying the function would give the main image; null when
    // there is none to give, or while the main image is still being prepared.
    const TGistogramData* PredictedGistograms() const;

    // The statistical methods: the function built from the main image's brightness
    // (and the finish image's for matching) is loaded, or the refusal told.
    void Equalize();
    void Match();
    void Otsu();
    void Stretch(int percent);

    // The function's file commands and a new function on the platform's standard keys,
    // held by Window: this page may be hidden behind another.
    void AddShortcutsTo(QWidget* window);

    // For the guarded connections.
    IReporter* CommandReporter() const;
    IProgress* CommandProgress() const { return bar_; }

signals:
    // The run button: apply the function to the main image.
    void RunRequested();
    // A method's function was loaded, or a shortcut used: the page is wanted in front.
    void BringForward();

private:
    void TB1NewClick();
    void TB1NegClick();
    void TB1LoadClick();
    void TB1SaveClick();
    void TB1LoadFromFileClick();
    void TB1SaveToFileClick();
    void PointEditorChange(uint8_t kind);
    void cbBoxFuncFormulaClick();
    void UpDownXClick();
    void cbBoxMaxXNumbClick();
    void cbBoxFuncTypeClick() { GenerateSpecial(); }
    void cbBoxSectionNumbClick() { GenerateSpecial(); }
    void UpDnLGrateClick();
    // A cell of the points table was typed into.
    void SGridPointsEdited(int row, int column);

    void BuildLayout();
    QWidget* BuildForecastColumn();
    void BuildToolBar(QWidget* parent);
    QWidget* BuildSmoothTab();
    QWidget* BuildSpecialTab();
    void ArrangeConvPanel();
    void CreateEditor();
    void InitUpDowns();
    void ConnectHandlers();
    // The points table and the forecast follow the editor's function.
    void UpdateControls();
    void ShowPointsTable(const TPointArray& points);
    void RefreshReport(const QString& title);
    void ShowPointsReport(const TPointArray& points);
    void GenerateSmooth(int kind);
    void GenerateSpecial();
    void ShowGenerated(const TPointArray& points);
    // Builds a method's curve from the main image's levels and takes it into the
    // editor; a refusal is told and changes nothing.
    using TMethod = std::function<const char*(const TLevelCounts& mainY, TPointArray& points)>;
    void RunMethod(const std::function<QString(const TPointArray&)>& title, const TMethod& method);
    // The editor's end points take the curve's outputs at 0 and 255, then the report,
    // the table and the forecast follow, and the page comes forward.
    void LoadMethodCurve(const TPointArray& points, const QString& title);

    TWorkspace& ws_;
    IProgress* bar_;
    TPointArray savedPoints_;
    TFunctionFileReader fileReader_;
    long double xEnd_ = 1;
    int pointCount_ = kPointCountStart;
    TPointEditor* pointEditor_ = nullptr;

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
    TForecastPanel* forecast_ = nullptr;
    QTableWidget* SGridPoints = nullptr;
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
};

}  // namespace lumivex
