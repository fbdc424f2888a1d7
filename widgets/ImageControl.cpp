#include "ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

#include "Bitmaps.h"
#include "EngineImgSelector01.h"
#include "EngineMainData01.h"
#include "ImageDesc.h"
#include "ImageDocument.h"
#include "ImageZoom.h"

namespace lumivex {

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) {
    // The size a picture control has before it holds a picture.
    resize(105, 105);
}

TImageControl::~TImageControl() = default;

void TImageControl::SetPicture(const QImage& picture) {
    picture_ = picture;
    Changed();
}

void TImageControl::Changed() {
    mark_.reset();
    Resize();
    update();
    emit PictureChanged();
}

TImageDesc* TImageControl::Desc() const { return doc_ ? &doc_->Desc : nullptr; }

QSize TImageControl::sizeHint() const {
    return picture_.isNull() ? QSize(105, 105) : ZoomedSize(picture_.size(), zoom_);
}

void TImageControl::SetZoomFactor(double factor) {
    if (!(factor > 0) || factor == zoom_) return;
    zoom_ = factor;
    Resize();
    update();
}

TPoint TImageControl::PixelAt(QPointF point) const { return ImagePixelAt(point, zoom_); }

void TImageControl::UpdatePixels(const QRect& pixels) { update(ControlRectOf(pixels, zoom_)); }

void TImageControl::Resize() {
    // Auto-size: the control takes its picture's size at its zoom (an empty picture: 0 by 0).
    const QSize s = picture_.isNull() ? QSize(0, 0) : ZoomedSize(picture_.size(), zoom_);
    setFixedSize(s);
}

void TImageControl::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter p(this);
    if (zoom_ == 1) {
        p.drawImage(0, 0, picture_);
        if (circle_) PaintCircle(p);
        return;
    }
    // Only the picture pixels under the exposed part are drawn: a reduced 12-megapixel
    // picture costs what the screen area costs.
    const QRect exposed = event->rect();
    const TPoint a = PixelAt(exposed.topLeft());
    const TPoint b = PixelAt(exposed.bottomRight());
    const QRect source = QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)).intersected(picture_.rect());
    if (source.isEmpty()) return;
    // Reductions are smoothed so a photograph stays readable; magnifications repeat
    // each pixel as a square.
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
    const QRectF target(source.x() * zoom_, source.y() * zoom_, source.width() * zoom_, source.height() * zoom_);
    p.drawImage(target, picture_, source);
    // Magnified, the outline in the picture shows by itself.
    if (zoom_ < 1 && mark_) PaintMark(p);
    if (circle_) PaintCircle(p);
}

void TImageControl::SetCircleMark(const std::optional<TCircleMark>& mark) {
    if (!mark && !circle_) return;
    circle_ = mark;
    update();
}

void TImageControl::PaintCircle(QPainter& p) const {
    const TCircleMark& c = *circle_;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const QPointF centre = c.Centre * zoom_;
    const double r = c.Radius * zoom_;
    // Dark under bright: seen on the black of high frequencies and on the white centre.
    for (const QPen& pen : {QPen(Qt::black, 3), QPen(QColor(255, 200, 0), 1.5, Qt::DashLine)}) {
        p.setPen(pen);
        p.drawEllipse(centre, r, r);
    }
}

void TImageControl::SetShapeMark(const std::optional<TShapeMark>& mark) {
    const auto area = [this](const std::optional<TShapeMark>& m) {
        if (!m) return QRect();
        return ControlRectOf(QRect(QPoint(std::min(m->P1.X, m->P2.X), std::min(m->P1.Y, m->P2.Y)),
                                   QPoint(std::max(m->P1.X, m->P2.X), std::max(m->P1.Y, m->P2.Y))),
                             zoom_)
            .adjusted(-2, -2, 2, 2);
    };
    const QRect old = area(mark_);
    mark_ = mark;
    if (zoom_ < 1) update(old.united(area(mark_)));
}

void TImageControl::PaintMark(QPainter& p) const {
    const TShapeMark& m = *mark_;
    const QRect box = ControlRectOf(QRect(QPoint(std::min(m.P1.X, m.P2.X), std::min(m.P1.Y, m.P2.Y)),
                                          QPoint(std::max(m.P1.X, m.P2.X), std::max(m.P1.Y, m.P2.Y))),
                                    zoom_);
    const QRect r = box.adjusted(0, 0, -1, -1);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Black marks over a white line show on any picture.
    for (const QPen& pen : {QPen(Qt::white, 1, Qt::SolidLine), QPen(Qt::black, 1, m.Dotted ? Qt::DotLine : Qt::DashLine)}) {
        p.setPen(pen);
        switch (m.Shape) {
        case kShapeLine: {
            const QRect a = ControlRectOf(QRect(m.P1.X, m.P1.Y, 1, 1), zoom_);
            const QRect b = ControlRectOf(QRect(m.P2.X, m.P2.Y, 1, 1), zoom_);
            p.drawLine(a.topLeft(), b.topLeft());
            break;
        }
        case kShapeRectangle: p.drawRect(r); break;
        case kShapeEllipse: p.drawEllipse(r); break;
        case kShapeRoundRect: p.drawRoundedRect(QRectF(r), r.width() / 4.0, r.height() / 4.0); break;
        default: break;
        }
    }
}

void FillImage(TImageControl* image, const QColor& color) {
    if (!image) return;
    FillImage(image->Picture(), image->size(), color);
    image->Changed();
}

}  // namespace lumivex
