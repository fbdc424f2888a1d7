#include "OutlinedImage.h"

#include <QPainter>

#include "ImageZoom.h"

namespace lumivex {

void TOutlinedImage::SetOutline(const std::optional<QRect>& pixels) {
    outline_ = pixels;
    update();
}

void TOutlinedImage::paintEvent(QPaintEvent* event) {
    TImageControl::paintEvent(event);
    if (!outline_ || Picture().isNull()) return;
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    const QRect r = ControlRectOf(*outline_, ZoomFactor()).adjusted(0, 0, -1, -1);
    // A dashed line over a solid one of the opposite shade shows on any picture.
    for (const QPen& pen : {QPen(Qt::white, 1, Qt::SolidLine), QPen(Qt::black, 1, Qt::DashLine)}) {
        p.setPen(pen);
        p.drawRect(r);
    }
}

}  // namespace lumivex
