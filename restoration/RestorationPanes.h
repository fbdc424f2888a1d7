#pragma once
// The restoration window's two explaining panes: the noise's histogram beside the
// model's curve, and the inspector of one pixel's window. Their texts are the
// window's own (its translation context).
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "FilterInspector.h"
#include "RestorationPixel.h"

class QComboBox;
class QLabel;
class QTextEdit;

namespace lumivex {

// The histogram of noisy - clean over every channel value as grey bars, the model's
// chance of each difference as a curve over them; both as shares, on one scale.
class TNoiseHistogram : public QWidget {
    Q_OBJECT
public:
    explicit TNoiseHistogram(QWidget* parent = nullptr);
    // Counts and Model indexed by d + 255 (d = -255..255); empty ones draw nothing.
    void SetData(std::vector<uint64_t> counts, std::vector<double> model);
    void Clear() { SetData({}, {}); }
    // The differences drawn, the least and the greatest.
    int From() const { return from_; }
    int To() const { return to_; }
    QSize sizeHint() const override { return {320, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> shares_, model_;
    int from_ = -32, to_ = 32;
};

// A magnified fragment that outlines the window of the pixel being explained.
class TFragmentView : public TZoomImage {
    Q_OBJECT
public:
    explicit TFragmentView(QWidget* parent = nullptr) : TZoomImage(parent) {}
    // The pixel and its window's side, in the fragment's pixels; none with Side 0.
    void SetWindowMark(QPoint pixel, int side);
    // The window outlined, in the fragment's pixels; null when none.
    QRect WindowMark() const {
        return side_ > 0 ? QRect(pixel_ - QPoint(side_ / 2, side_ / 2), QSize(side_, side_)) : QRect();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint pixel_;
    int side_ = 0;
};

// The explanation of one pixel as the inspector shows it: the window, its values
// sorted with their roles, the result; each window the adaptive median tried.
QString PixelWindowText(const TPixelWindow& e, const TRestorationFilter& f);
// The filter's name with its size and parameter, "медиана 3×3".
QString RestorationFilterTitle(const TRestorationFilter& f);

class TRestorationInspector : public QWidget {
    Q_OBJECT
public:
    explicit TRestorationInspector(QWidget* parent = nullptr);
    // Explains the pixel at column X, row Y of Table (the picture the filter reads);
    // the channel is the pane's own choice.
    void Explain(std::shared_ptr<const TImgTabBGR> table, int x, int y, const TRestorationFilter& f);
    void Clear();
    // The last explanation; Size 0 when none is shown.
    const TPixelWindow& Shown() const { return shown_; }
    int Channel() const;

private:
    void Again();
    std::shared_ptr<const TImgTabBGR> table_;
    int x_ = -1, y_ = -1;
    TRestorationFilter filter_;
    TPixelWindow shown_;
    QComboBox* CBoxChannel = nullptr;
    QLabel* StTxtPixel = nullptr;
    QTextEdit* TxtWindow = nullptr;
};

}  // namespace lumivex
