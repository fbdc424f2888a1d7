#include "UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lumivex {

TUpDown::TUpDown(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        const char* suffix;
        Qt::ArrowType arrow;
        int sign;
    } buttons[] = {{"Up", Qt::UpArrow, 1}, {"Down", Qt::DownArrow, -1}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(name + QString::fromLatin1(b.suffix));
        button->setArrowType(b.arrow);
        button->setFixedSize(18, 12);
        layout->addWidget(button);
        const int sign = b.sign;
        connect(button, &QToolButton::clicked, this, [this, sign] { Step(sign); });
    }
}

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void TUpDown::Step(int sign) {
    const int next = std::clamp(position_ + sign * increment_, min_, max_);
    if (next == position_) return;
    position_ = next;
    emit Clicked();
}

}  // namespace lumivex
