#include "DFilterPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lumivex::pictures {

namespace {

constexpr int kSide = 24;

template <class Draw>
QPixmap Paint(Draw draw, int side = kSide) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

const QColor kInk(40, 40, 60);
const QColor kBlue(40, 100, 200);
const QColor kGreen(30, 140, 60);
const QColor kOrange(230, 140, 20);

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << to + u * 2.0 << to - u * 5.0 + n * 4.0 << to - u * 5.0 - n * 4.0;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
}

void Profile(QPainter& p, bool peaked) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(2, 21, 22, 21);
    QPainterPath path;
    for (int x = 2; x <= 22; ++x) {
        const double u = (x - 12) / 4.0;
        // A sharpening kernel overshoots beside its peak; a smoothing one is a bell.
        const double y = peaked ? 17 - 14 * std::exp(-u * u * 3) + 4 * std::exp(-(std::abs(u) - 1.1) * (std::abs(u) - 1.1) * 4)
                                : 18 - 12 * std::exp(-u * u / 2.5);
        if (x == 2) path.moveTo(x, y);
        else path.lineTo(x, y);
    }
    p.setPen(QPen(peaked ? kOrange : kBlue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

}  // namespace

QIcon FilterBase() {
    return QIcon(Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(220, 190, 90));
        p.drawRect(QRectF(4, 6, 16, 13));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(4.6, 17, 14.8, 2));
        p.setPen(QPen(kInk, 1.2));
        p.drawEllipse(QRectF(4, 16, 16, 5));
        p.setBrush(QColor(245, 220, 130));
        p.drawEllipse(QRectF(4, 3.5, 16, 5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(4, 9.5, 16, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(4, 12.8, 16, 5), 180 * 16, 180 * 16);
    }));
}

QIcon SharpenPreset() {
    return QIcon(Paint([](QPainter& p) {
        Profile(p, true);
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(18, 3), QPointF(18, 9));
        p.drawLine(QPointF(15, 6), QPointF(21, 6));
    }));
}

QIcon SmoothPreset() {
    return QIcon(Paint([](QPainter& p) {
        Profile(p, false);
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(15, 4), QPointF(21, 4));
    }));
}

QIcon RunOnFragment() {
    return QIcon(Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 225, 250));
        p.drawRect(QRectF(2.5, 2.5, 12, 10));
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.setBrush(QColor(120, 170, 90));
        p.drawRect(QRectF(5.5, 5.5, 5, 4));
        Arrow(p, QPointF(9, 13), QPointF(17, 20), kGreen);
    }));
}

QIcon RunOnImage() {
    return QIcon(Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 225, 250));
        p.drawRect(QRectF(2.5, 2.5, 16, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 170, 90));
        QPolygonF hill;
        hill << QPointF(3, 15) << QPointF(8, 8) << QPointF(12, 12) << QPointF(15, 9) << QPointF(18, 15);
        p.drawPolygon(hill);
        p.setBrush(kOrange);
        p.drawEllipse(QRectF(13, 4, 3.5, 3.5));
        Arrow(p, QPointF(13, 16), QPointF(20, 21), QColor(200, 40, 40));
    }));
}

QIcon SliderMode() {
    return QIcon(Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(3, 8, 21, 8);
        p.drawLine(3, 16, 21, 16);
        p.setBrush(kBlue);
        p.setPen(QPen(kInk, 1));
        p.drawRect(QRectF(13, 4.5, 4, 7));
        p.drawRect(QRectF(6, 12.5, 4, 7));
    }));
}

QIcon ManualMode() {
    return QIcon(Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(2.5 + 5 * i, 2.5), QPointF(2.5 + 5 * i, 17.5));
            p.drawLine(QPointF(2.5, 2.5 + 5 * i), QPointF(17.5, 2.5 + 5 * i));
        }
        p.setPen(QPen(kOrange, 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(21, 10), QPointF(12, 19));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(12, 19), QPointF(10.5, 21.5));
    }));
}

QPixmap Brightness() {
    return Paint([](QPainter& p) {
        p.setPen(QPen(kOrange, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                       QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a)));
        }
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
    });
}

QPixmap Focus() {
    return Paint([](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        p.drawLine(QPointF(12, 1), QPointF(12, 8));
        p.drawLine(QPointF(12, 16), QPointF(12, 23));
        p.drawLine(QPointF(1, 12), QPointF(8, 12));
        p.drawLine(QPointF(16, 12), QPointF(23, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(12, 12), 1.6, 1.6);
    });
}

}  // namespace lumivex::pictures
