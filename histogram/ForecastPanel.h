#pragma once
// The curve page's forecast: the main image's histograms in grey behind those that
// applying a function would give it, in colour, with a note under them. The main image
// is sorted for the forecasts in the background, the latest request winning; until
// then, and without a main image, the note says so.
#include <QWidget>
#include <functional>
#include <memory>

#include "GistogramPrediction.h"
#include "LatestTask.h"

class QLabel;

namespace lumivex {

class TImageControl;

// The forecast charts: a pixel column per level, in frames of a one-pixel border and a
// strip of the chart's face.
constexpr int kForecastHeight = 64;
constexpr int kForecastInset = 1 + 2;
constexpr int kForecastColumnWidth = kGistLevels + 2 * kForecastInset;

class TForecastPanel : public QWidget {
    Q_OBJECT
public:
    explicit TForecastPanel(QWidget* parent = nullptr);

    // Starts sorting a copy of Source; an earlier preparation is dropped unseen.
    void Prepare(const TImgTabBGR& source);
    // Frees the sorted classes: there is no forecast until the next preparation.
    void Drop();
    // Draws the forecast of Points, or the main image alone while there is none.
    void Show(const TPointArray& points);
    // The histograms of the last forecast shown; null when there was none to give.
    const TGistogramData* Predicted() const { return hasPrediction_ ? &predicted_ : nullptr; }

    // The function to forecast once the preparation ends: a point may be held by the
    // mouse meanwhile. Runner runs that step under the window's general error handler.
    std::function<TPointArray()> PointsNow;
    std::function<void(const std::function<void()>&)> Runner;

private:
    // What the background preparation hands over.
    struct TForecastBase {
        std::shared_ptr<const TGistogramPredictor> Predictor;
        TGistogramData Source;
    };
    void Prepared(QFuture<TForecastBase> future);

    std::shared_ptr<const TGistogramPredictor> predictor_;
    TGistogramData sourceData_;
    TGistogramData predicted_;
    bool hasPrediction_ = false;
    bool pending_ = false;
    TLatestTask<TForecastBase> task_{this};

    TImageControl* ImageForecastR = nullptr;
    TImageControl* ImageForecastG = nullptr;
    TImageControl* ImageForecastB = nullptr;
    TImageControl* ImageForecastLight = nullptr;
    QLabel* stTextForecast = nullptr;
};

}  // namespace lumivex
