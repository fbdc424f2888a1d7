#include "ImageZoom.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
// Magnifications are whole numbers, so every picture pixel becomes an equal square.
constexpr double kLadder[] = {1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1, 2, 3, 4, 6, 8, 12, 16};
// Factors closer than this count as equal: a fitted factor a hair above a step is that step.
constexpr double kSame = 1e-9;
// Products of a size and a factor a hair above a whole number are that number.
constexpr double kSlack = 1e-6;
}  // namespace

const double kZoomMin = kLadder[0];
const double kZoomMax = kLadder[std::size(kLadder) - 1];

double ZoomStep(double factor, int direction) {
    if (direction > 0) {
        for (double step : kLadder)
            if (step > factor * (1 + kSame)) return step;
    } else if (direction < 0) {
        for (auto it = std::rbegin(kLadder); it != std::rend(kLadder); ++it)
            if (*it < factor * (1 - kSame)) return *it;
    }
    return factor;
}

double FitZoom(QSize picture, QSize viewport) {
    if (picture.isEmpty() || viewport.isEmpty()) return 1;
    const double f = std::min(double(viewport.width()) / picture.width(), double(viewport.height()) / picture.height());
    if (f >= 1) return std::min(std::floor(f + kSame), kZoomMax);
    return f;
}

QSize ZoomedSize(QSize picture, double factor) {
    if (picture.isEmpty()) return QSize(0, 0);
    const auto side = [factor](int n) { return std::max(1, int(std::ceil(n * factor - kSlack))); };
    return QSize(side(picture.width()), side(picture.height()));
}

TPoint ImagePixelAt(QPointF controlPoint, double factor) {
    return TPoint{int32_t(std::floor(controlPoint.x() / factor + kSame)),
                  int32_t(std::floor(controlPoint.y() / factor + kSame))};
}

QRect ControlRectOf(const QRect& pixels, double factor) {
    const auto lo = [factor](int v) { return int(std::floor(v * factor + kSlack)); };
    const auto hi = [factor](int v) { return int(std::ceil(v * factor - kSlack)); };
    return QRect(QPoint(lo(pixels.left()), lo(pixels.top())),
                 QPoint(hi(pixels.right() + 1) - 1, hi(pixels.bottom() + 1) - 1));
}

int ScrollKeepingPoint(int scroll, int viewportPos, double oldFactor, double newFactor) {
    const double picturePoint = (scroll + viewportPos) / oldFactor;
    return int(std::nearbyint(picturePoint * newFactor - viewportPos));
}

QString ZoomText(double factor) {
    const double percent = factor * 100;
    if (std::fabs(percent - std::nearbyint(percent)) < 0.05) return QStringLiteral("%1%").arg(std::nearbyint(percent));
    return QString::number(percent, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

}  // namespace lumivex
