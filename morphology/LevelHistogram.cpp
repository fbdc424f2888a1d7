/*
 * Draws a 256-column histogram with the threshold's marker over it and turns left-button presses
 * and drags into level changes. SetCounts and SetLevel only store and repaint; DragTo is the path
 * that emits LevelDragged, and only when the level under the pointer differs from the current one.
 * LevelAt and XOfLevel use the same inner width, so a level is drawn at the middle of the column
 * that LevelAt maps back to it.
 */
#include "LevelHistogram.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumivex {

TLevelHistogram::TLevelHistogram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImageHistY"));
    setCursor(Qt::SizeHorCursor);
}

void TLevelHistogram::SetCounts(const std::array<uint64_t, 256>& counts) {
    counts_ = counts;
    update();
}

void TLevelHistogram::SetLevel(int level) {
    level_ = std::clamp(level, 0, 255);
    update();
}

int TLevelHistogram::LevelAt(int x) const {
    const int w = std::max(1, width() - 2 * kMargin);
    // With width 264 the inner width is 256: x = 4 gives 0, x = 259 gives 255, and points in the
    // margins clamp to the end levels.
    return std::clamp(int(std::floor(double(x - kMargin) * 256 / w)), 0, 255);
}

int TLevelHistogram::XOfLevel(int level) const {
    const double w = std::max(1, width() - 2 * kMargin);
    return kMargin + int((level + 0.5) * w / 256);
}

void TLevelHistogram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const double w = std::max(1, width() - 2 * kMargin);
    const int h = height() - 2 * kMargin;
    // A picture of a few flat areas has towering peaks; the square root keeps the rest visible.
    const double top = std::sqrt(double(*std::max_element(counts_.begin(), counts_.end())));
    for (int level = 0; level < 256; ++level) {
        const double x0 = kMargin + level * w / 256, x1 = kMargin + (level + 1) * w / 256;
        // Bars scale by the root of the count: with a peak of 10000, a level of 100 gets a tenth
        // of the height, not a hundredth; with no counts at all, no bars are drawn.
        const int bar = top > 0 ? int(std::lround(std::sqrt(double(counts_[size_t(level)])) / top * h)) : 0;
        // The levels that become white in a colour of their own.
        const QColor shade = level > level_ ? QColor(40, 110, 220) : QColor(90, 90, 90);
        p.fillRect(QRectF(x0, kMargin + h - bar, x1 - x0, bar), shade);
    }
    p.setPen(QPen(QColor(230, 40, 40), 2));
    const int x = XOfLevel(level_);
    p.drawLine(x, 0, x, height());
}

void TLevelHistogram::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) DragTo(event->position().toPoint().x());
}

void TLevelHistogram::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) DragTo(event->position().toPoint().x());
}

void TLevelHistogram::DragTo(int x) {
    const int level = LevelAt(x);
    // Moving within the same column emits nothing, so a drag signals once per level change.
    if (level == level_) return;
    SetLevel(level);
    emit LevelDragged();
}

}  // namespace lumivex
