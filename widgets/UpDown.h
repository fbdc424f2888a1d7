#pragma once
// Two arrow buttons that step a position between a minimum and a maximum, for a
// value shown elsewhere (a read-only box beside them that may show a value derived
// from the position). A spin box would show the position itself.
#include <QWidget>

class QToolButton;

namespace lumivex {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    // The buttons are named Name + "Up" and Name + "Down".
    TUpDown(QWidget* parent, const QString& name);

    void SetRange(int min, int max);
    void SetIncrement(int increment) { increment_ = increment; }
    // Clamped to the range; emits nothing.
    void SetPosition(int position);
    int Position() const { return position_; }
    int Min() const { return min_; }
    int Max() const { return max_; }

signals:
    // A button moved the position.
    void Clicked();

private:
    void Step(int sign);

    int min_ = 0, max_ = 100, increment_ = 1, position_ = 0;
};

}  // namespace lumivex
