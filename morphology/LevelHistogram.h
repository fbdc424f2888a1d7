#pragma once
// The histogram of the brightness Y with the threshold's level over it: a press or a
// drag on the chart moves the level to the column under the pointer.
#include <QWidget>
#include <array>
#include <cstdint>

namespace lumivex {

class TLevelHistogram : public QWidget {
    Q_OBJECT
public:
    explicit TLevelHistogram(QWidget* parent = nullptr);

    void SetCounts(const std::array<uint64_t, 256>& counts);
    // Emits nothing.
    void SetLevel(int level);
    int Level() const { return level_; }
    // The level drawn at a point of the widget, 0..255.
    int LevelAt(int x) const;
    // The middle of the level's column, where a press selects it.
    int XOfLevel(int level) const;

    QSize sizeHint() const override { return QSize(256 + 2 * kMargin, 120); }
    QSize minimumSizeHint() const override { return QSize(128 + 2 * kMargin, 60); }

signals:
    void LevelDragged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static constexpr int kMargin = 4;
    void DragTo(int x);
    std::array<uint64_t, 256> counts_{};
    int level_ = 128;
};

}  // namespace lumivex
