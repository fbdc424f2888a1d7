#pragma once
// The small pictures of the colour lesson's windows.
#include <QImage>
#include <QSize>
#include <algorithm>

namespace lumivex {

// The picture fitted into the box: reduced smoothly, or magnified by a whole factor so
// that its pixels stay squares.
inline QImage FittedPicture(const QImage& picture, QSize box) {
    if (picture.isNull()) return picture;
    if (picture.width() > box.width() || picture.height() > box.height())
        return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int factor = std::max(1, std::min(box.width() / picture.width(), box.height() / picture.height()));
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace lumivex
