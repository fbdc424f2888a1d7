#pragma once
// The filter window's view of what the current kernel does to frequencies: the kernel
// sum, the scale, the gains on a flat area and on a one-pixel checkerboard, and the
// frequency response as a picture with its colour scale. It folds away to a title.
#include <QGroupBox>
#include <functional>

#include "KernelInsightPictures.h"

class QLabel;

namespace lumivex {

class IReporter;

class TKernelInsightPane : public QGroupBox {
    Q_OBJECT
public:
    explicit TKernelInsightPane(std::function<IReporter*()> rep, QWidget* parent = nullptr);

    // Shows the insight of this filter.
    void SetFilter(const TKernelMatrix& kernel, int32_t scale);

private:
    void BuildLayout();
    void UpdateControls();
    void ShowInsight();
    void GrpKernelInsightToggle();

    TKernelInsight insight_;

    QWidget* Content = nullptr;
    QLabel* LblKernelSum = nullptr;
    QLabel* LblScale = nullptr;
    QLabel* LblFlatGain = nullptr;
    QLabel* LblCheckerGain = nullptr;
    QLabel* LblInsightNote = nullptr;
    QLabel* ImgKernelResponse = nullptr;
    QLabel* ImgResponseLegend = nullptr;
    QLabel* LblLegendMax = nullptr;
    QLabel* LblLegendMid = nullptr;
    QLabel* LblLegendZero = nullptr;
};

}  // namespace lumivex
