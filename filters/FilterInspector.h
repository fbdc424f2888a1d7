#pragma once
// The filter window's insight into a run: fragment views that magnify and report the
// pixel clicked, and a panel that explains that pixel and maps where the sums left
// 0..255. The numbers come from the filter library's explanation.
#include <QTransform>
#include <QWidget>
#include <functional>

#include "DFilterExplain.h"
#include "ImageControl.h"
#include "Tables.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTextEdit;

namespace lumivex {

class IReporter;

// A picture control drawn magnified (nearest neighbour) with an optional overlay of
// the same size as the picture; a click reports the picture's pixel under it.
class TZoomImage : public TImageControl {
    Q_OBJECT
public:
    explicit TZoomImage(QWidget* parent = nullptr);
    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    void SetOverlay(const QImage& overlay);
    QSize sizeHint() const override;

signals:
    void PixelClicked(int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click at a point of the control: the picture pixel painted there, if any.
    bool ClickAt(QPointF at);
    void FitToZoom();
    // Picture pixels to the control's device-independent pixels: painting and clicks.
    QTransform PictureTransform() const;
    int zoom_ = 1;
    QImage overlay_;
};

class TFilterInspector : public QWidget {
    Q_OBJECT
public:
    TFilterInspector(TZoomImage* source, TZoomImage* result, std::function<IReporter*()> rep,
                     QWidget* parent = nullptr);

    // The run to explain: the fragment and the filter that made (or will make) the
    // result. The explanation shown is dropped.
    void SetRun(const TKernelMatrix& kernel, int32_t scale, const TImgTabBGR& source);
    void Clear();

private:
    void BuildLayout();
    void UpdateControls();
    void Explain(int row, int col);
    void ZoomChange();
    void RangeMapChange();

    TZoomImage* source_;
    TZoomImage* result_;
    TKernelMatrix kernel_{};
    int32_t scale_ = 0;
    TImgTabColor table_;
    TCorrectionMap map_;

    QSpinBox* SpinZoom = nullptr;
    QCheckBox* ChkRangeMap = nullptr;
    QLabel* LblRangeStatus = nullptr;
    QTextEdit* TxtExplain = nullptr;
};

// The overlay of a correction map: one colour for each correction, clear elsewhere.
QImage CorrectionOverlay(const TCorrectionMap& map);

// A value with three decimals, never "-0.000".
QString DecimalText(double x);

// The explanation as the panel shows it.
QString ExplanationText(const TPixelExplanation& e);

}  // namespace lumivex
