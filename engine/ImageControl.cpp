#include "ImageControl.h"

#include <QPainter>

#include "EngineMainData01.h"
#include "ImageDesc.h"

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

QSize TImageControl::sizeHint() const { return picture_.isNull() ? QSize(105, 105) : picture_.size(); }

void TImageControl::Resize() {
    // Auto-size: the control takes its picture's size (an empty picture: 0 by 0).
    const QSize s = picture_.isNull() ? QSize(0, 0) : picture_.size();
    setFixedSize(s);
}

void TImageControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void FillImage(TImageControl* image, const QColor& color) {
    if (!image) return;
    FillImage(image->Picture(), image->size(), color);
    image->Changed();
}

}  // namespace lumivex
