#include "ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

#include "EngineMainData01.h"
#include "ImageDesc.h"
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
    Resize();
    update();
    emit PictureChanged();
}

void TImageControl::AttachDesc(std::unique_ptr<TImageDesc> desc) { desc_ = std::move(desc); }
void TImageControl::DetachDesc() { desc_.reset(); }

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
}

void FillImage(TImageControl* image, const QColor& color) {
    if (!image) return;
    FillImage(image->Picture(), image->size(), color);
    image->Changed();
}

}  // namespace lumivex
