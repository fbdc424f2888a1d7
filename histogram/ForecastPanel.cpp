#include "ForecastPanel.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <tuple>

#include "GistogramDrawing.h"
#include "GistogramShared.h"
#include "ImageControl.h"

namespace lumivex {

TForecastPanel::TForecastPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelForecastCharts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* head = new QLabel(tr("Гистограммы результата (прогноз)"), this);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    layout->addWidget(head);
    const auto chart = [&](const char* name, const char* title) {
        layout->addWidget(new QLabel(tr(title), this));
        auto* frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name) + QStringLiteral("Frame"));
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
        // A strip of the chart's face between the bars and the border: a full bar at
        // level 255 would otherwise pass for the border itself.
        frame->setAutoFillBackground(true);
        QPalette face = frame->palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        frame->setPalette(face);
        auto* image = new TImageControl(frame);
        image->setObjectName(QString::fromLatin1(name));
        image->move(kForecastInset, kForecastInset);
        image->SetPicture(QImage(kGistLevels, kForecastHeight, QImage::Format_RGB32));
        FixControlSize(image, kGistLevels, kForecastHeight);
        FixControlSize(frame, kForecastColumnWidth, kForecastHeight + 2 * kForecastInset);
        layout->addWidget(frame);
        return image;
    };
    ImageForecastR = chart("ImageForecastR", "Red");
    ImageForecastG = chart("ImageForecastG", "Green");
    ImageForecastB = chart("ImageForecastB", "Blue");
    ImageForecastLight = chart("ImageForecastLight", "Light");
    stTextForecast = new QLabel(this);
    stTextForecast->setObjectName(QStringLiteral("stTextForecast"));
    stTextForecast->setWordWrap(true);
    stTextForecast->setMaximumWidth(kForecastColumnWidth);
    layout->addWidget(stTextForecast);
}

void TForecastPanel::Drop() {
    task_.Drop();
    pending_ = false;
    predictor_.reset();
    hasPrediction_ = false;
    sourceData_ = TGistogramData{};
}

void TForecastPanel::Prepare(const TImgTabBGR& source) {
    Drop();
    pending_ = !source.empty();  // no main image: nothing to wait for
    if (!pending_) return;
    // The task sorts its own copy: whatever happens to the main image meanwhile, the
    // classes belong to the picture they were made from, and a later preparation
    // drops them unseen.
    task_.Start(
        [source] {
            TForecastBase base;
            auto predictor = std::make_shared<TGistogramPredictor>(source);
            if (!predictor->SourceGistograms(base.Source)) base.Source = TGistogramData{};
            base.Predictor = std::move(predictor);
            return base;
        },
        [this](QFuture<TForecastBase> future) {
            const auto take = [&] { Prepared(std::move(future)); };
            Runner ? Runner(take) : take();
        });
}

void TForecastPanel::Prepared(QFuture<TForecastBase> future) {
    pending_ = false;
    const TPointArray points = PointsNow ? PointsNow() : TPointArray{};
    // Should the preparation have failed (no memory), taking the result throws it into
    // the general error handler and the note says there is no forecast.
    Show(points);
    TForecastBase base = future.takeResult();
    predictor_ = std::move(base.Predictor);
    sourceData_ = std::move(base.Source);
    Show(points);
}

void TForecastPanel::Show(const TPointArray& points) {
    hasPrediction_ = predictor_ && predictor_->Predict(points, predicted_);
    const QColor face = palette().color(QPalette::Button);
    const std::tuple<TImageControl*, const TLevelBars*, const TLevelBars*, QColor> charts[] = {
        {ImageForecastR, &sourceData_.GistR, &predicted_.GistR, QColor(220, 0, 0)},
        {ImageForecastG, &sourceData_.GistG, &predicted_.GistG, QColor(0, 160, 0)},
        {ImageForecastB, &sourceData_.GistB, &predicted_.GistB, QColor(0, 0, 230)},
        {ImageForecastLight, &sourceData_.GistLight, &predicted_.GistLight, QColor(0, 0, 0)}};
    for (auto [image, behind, front, ink] : charts) {
        DrawGistogramOver(image->Picture(), *behind, hasPrediction_ ? front : nullptr, ink, face);
        image->Changed();
    }
    stTextForecast->setText(GistogramText(hasPrediction_ ? kForecastShown
                                          : pending_     ? kForecastPreparing
                                                         : kForecastNone));
}

}  // namespace lumivex
