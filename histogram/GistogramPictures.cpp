/*
 * Draws the histogram window's small icons in code. Each public function hands a drawing lambda to
 * Paint, which renders it with antialiasing onto a transparent 24 by 24 pixmap and wraps the
 * pixmap in a QIcon. Shared helpers draw the axes, the box and the box's arrow, and the colours
 * are module constants. Every call paints a fresh pixmap, so nothing is kept between calls.
 */
#include "GistogramPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumivex::gistpictures {

namespace {

constexpr int kSide = 24;

template <class Draw>
QIcon Paint(Draw draw) {
    QPixmap pixmap(kSide, kSide);
    // A new pixmap's content is uninitialised, so without this fill the area outside the drawing
    // would show arbitrary pixels.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting ends before the pixmap is copied into the icon, so every stroke is in it.
    p.end();
    return QIcon(pixmap);
}

const QColor kInk(40, 40, 60);
const QColor kBlue(40, 100, 200);
const QColor kGreen(30, 140, 60);
const QColor kOrange(230, 140, 20);

// An L of two lines: the vertical one at x = 3 from y = 2 down to the corner (3, 21), then right
// to x = 22. Curve and NewFunction start their strokes at (4, 20), just inside that corner.
void Axes(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(3, 2), QPointF(3, 21));
    p.drawLine(QPointF(3, 21), QPointF(22, 21));
}

void Box(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(250, 250, 250));
    // The box spans y 12.5 to 21.5, below the arrow's shaft, which ends at y = 11.
    p.drawRect(QRectF(3.5, 12.5, 17, 9));
}

// A vertical arrow above the box: pointing down into it, or up out of it.
void BoxArrow(QPainter& p, bool down, const QColor& color) {
    p.setPen(QPen(color, 2.5));
    p.drawLine(QPointF(12, 2), QPointF(12, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPolygonF head;
    // Pointing down, the head's tip at y = 14 reaches past the box's top at 12.5. Pointing up, the
    // tip is at y = 0, above the shaft and clear of the box.
    if (down) head << QPointF(7, 8) << QPointF(17, 8) << QPointF(12, 14);
    else head << QPointF(7, 6) << QPointF(17, 6) << QPointF(12, 0);
    p.drawPolygon(head);
}

}  // namespace

QIcon Histogram() {
    return Paint([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        for (int i = 0; i < 5; ++i) {
            // For i = 0..4 the heights are 6, 12, 18, 6, 12. Each bar stands on y = 22, is 3 wide,
            // and starts at x = 2, 6, 10, 14 or 18.
            const int h = (i % 3 + 1) * 6;
            p.drawRect(QRectF(2 + 4 * i, 22 - h, 3, h));
        }
    });
}

QIcon Curve() {
    return Paint([](QPainter& p) {
        Axes(p);
        p.setPen(QPen(kOrange, 2));
        QPainterPath path(QPointF(4, 20));
        path.cubicTo(QPointF(10, 20), QPointF(14, 4), QPointF(21, 3));
        p.drawPath(path);
    });
}

QIcon NewFunction() {
    return Paint([](QPainter& p) {
        Axes(p);
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(4, 20), QPointF(21, 3));
    });
}

QIcon TemporarySave() {
    return Paint([](QPainter& p) {
        Box(p);
        BoxArrow(p, true, kGreen);
    });
}

QIcon TemporaryLoad() {
    return Paint([](QPainter& p) {
        Box(p);
        BoxArrow(p, false, kBlue);
    });
}

QIcon Negation() {
    return Paint([](QPainter& p) {
        const QRectF disc(3, 3, 18, 18);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(disc);
        p.setBrush(kInk);
        // Qt angles are in sixteenths of a degree. Starting at 90° (the top) and sweeping 180°
        // counterclockwise darkens the left half of the white disc.
        p.drawPie(disc, 90 * 16, 180 * 16);
    });
}

QIcon LoadFromFile() {
    return Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF{{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 20}, {2, 20}});
    });
}

QIcon SaveToFile() {
    return Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));  // the shutter
        p.drawRect(QRectF(6, 13, 12, 8));  // the label
    });
}

QIcon Apply() {
    return Paint([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{{5, 3}, {21, 12}, {5, 21}});
    });
}

}  // namespace lumivex::gistpictures
