#pragma once
// The arithmetic of a magnified picture: the ladder of zoom factors, the factor
// that fits a picture into a window, and the mapping between the pixels of the
// control and those of the picture. A factor is screen pixels per picture pixel.
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include "Tables.h"

namespace lumivex {

// The smallest and largest factors of the ladder (12.5% and 1600%).
extern const double kZoomMin;
extern const double kZoomMax;

// The next factor of the ladder above (direction > 0) or below (direction < 0) the
// given one; the given factor itself at the end of the ladder. A factor between
// two steps (a fitted one) goes to the neighbouring step.
double ZoomStep(double factor, int direction);

// The largest factor that shows the whole picture in the viewport. A picture smaller
// than the viewport is magnified by a whole factor (pixels stay equal squares), at most
// kZoomMax; a larger one is reduced by whatever factor fits. An empty picture or
// viewport gives 1.
double FitZoom(QSize picture, QSize viewport);

// The size of the control showing the picture: every picture pixel, even a part of
// one, gets screen space; never empty for a non-empty picture.
QSize ZoomedSize(QSize picture, double factor);

// The picture pixel under a point of the control (unclipped: a point off the
// picture gives a pixel off it, as the selector expects).
TPoint ImagePixelAt(QPointF controlPoint, double factor);

// The part of the control that shows the picture pixels of the rectangle.
QRect ControlRectOf(const QRect& pixels, double factor);

// The scroll position that keeps the picture point under viewportPos (the mouse,
// relative to the viewport) in place when the factor changes from oldFactor to
// newFactor. Not clamped: the scroll bar keeps it within its range.
int ScrollKeepingPoint(int scroll, int viewportPos, double oldFactor, double newFactor);

// "100%", "12,5%", "33,3%": the factor as the user reads it.
QString ZoomText(double factor);

}  // namespace lumivex
