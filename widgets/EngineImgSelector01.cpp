/*
 * Implements the rubber-band selector by filtering the picture control's mouse events, converting
 * them to picture pixels and driving MouseDown, MouseMove and MouseUp. Band and dotted outline are
 * drawn into the picture bitmap with an inverting pen, so a second identical stroke erases the
 * first; bandShown_ and outlineShown_ record what is on the bitmap now and must change with every
 * stroke. Drawing entry points save the canvas state, set the xor pen, draw and restore it.
 * ForgetMarksOnNewPicture drops those flags when the bitmap was replaced, and PublishMark reports
 * the visible shape to the control.
 */
#include "EngineImgSelector01.h"

#include <QMouseEvent>
#include <QPen>
#include <cstdlib>

#include "EngineMainData01.h"
#include "ImageControl.h"

namespace lumivex {

namespace {

// NOT (pen XOR pixel): with the black pen every pixel under it is inverted, so a
// second stroke of the same shape restores it exactly.
constexpr QPainter::CompositionMode kInvertMode = QPainter::RasterOp_NotSourceXorDestination;

// The upper half of the cache key identifies the image data. A null picture gives -1, the initial
// drawnSerial_, so it never counts as replaced.
qint64 SerialOf(const QImage& image) { return image.isNull() ? -1 : qint64(image.cacheKey() >> 32); }

}  // namespace

// The installed filter routes the control's mouse events to eventFilter.
TRegionSelector::TRegionSelector(TImageControl* image, QObject* parent) : QObject(parent), image_(image) {
    if (image_) image_->installEventFilter(this);
    hasSelection_ = false;
    hidden_ = 0;
    Shape = kShapeRectangle;
    outlineShown_ = true;
}

TRegionSelector::~TRegionSelector() { Release(); }

void TRegionSelector::Release() {
    if (image_) image_->removeEventFilter(this);
    image_ = nullptr;
    dragging_ = false;
}

// saved_ is one slot, so saves do not nest: a second save before a restore overwrites the first.
void TRegionSelector::SaveCanvasState() { saved_ = canvas_; }

void TRegionSelector::RestoreCanvasState() { canvas_ = saved_; }

// No brush, so shapes are outlines only, and every stroke of this pen can be undone by repeating
// it.
void TRegionSelector::SetXorPen() {
    canvas_.BrushStyle = Qt::NoBrush;
    canvas_.BrushColor = Qt::white;
    canvas_.PenStyle = Qt::SolidLine;
    canvas_.PenMode = kInvertMode;
    canvas_.PenColor = Qt::black;
    canvas_.PenWidth = 1;
}

// Clearing both flags makes the next stroke draw rather than erase; the points and hasSelection_
// are kept.
void TRegionSelector::ForgetMarksOnNewPicture() {
    if (!image_ || SerialOf(image_->Picture()) == drawnSerial_) return;
    outlineShown_ = false;
    bandShown_ = false;
}

// The band during a drag is published as not finished (false), the dotted outline of a selection
// as finished (true), and a degenerate or hidden shape as none.
void TRegionSelector::PublishMark() {
    if (!image_) return;
    if (dragging_ && bandShown_ && !EqualPoints(startPoint_, finishPoint_))
        image_->SetShapeMark(TImageControl::TShapeMark{startPoint_, finishPoint_, Shape, false});
    else if (!dragging_ && hasSelection_ && outlineShown_ && !EqualPoints(startPoint_, finishPoint_))
        image_->SetShapeMark(TImageControl::TShapeMark{startPoint_, finishPoint_, selShape_, true});
    else
        image_->SetShapeMark(std::nullopt);
}

// PenMode is set even when nothing is drawn; shape codes above kShapeRoundRect are ignored.
void TRegionSelector::DrawShape(TPoint p1, TPoint p2, uint8_t shape, QPainter::CompositionMode mode) {
    canvas_.PenMode = mode;
    // A shape of two equal points leaves no mark, so it is never drawn: erasing
    // it later is skipped by the same test.
    if (!image_ || EqualPoints(p1, p2) || shape > kShapeRoundRect) return;
    QImage& picture = image_->Picture();
    if (picture.isNull()) return;
    {
        QPainter painter(&picture);
        if (!painter.isActive()) return;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(canvas_.PenMode);
        QPen pen(canvas_.PenColor);
        pen.setStyle(canvas_.PenStyle);
        pen.setWidth(canvas_.PenWidth);
        painter.setPen(pen);
        painter.setBrush(QBrush(canvas_.BrushColor, canvas_.BrushStyle));
        // Outlines pass through both corner pixels: the selection includes them.
        const QRect box(QPoint(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y)),
                        QSize(std::abs(p1.X - p2.X), std::abs(p1.Y - p2.Y)));
        // For a width-1 aliased pen, drawRect of a box sized by the bare difference covers both
        // ends: p1=(2,3), p2=(7,5) gives size 5x2, stroked on columns 2 to 7.
        switch (shape) {
        case kShapeLine:
            painter.drawLine(QPoint(p1.X, p1.Y), QPoint(p2.X, p2.Y));
            break;
        case kShapeRectangle:
            painter.drawRect(box);
            break;
        case kShapeEllipse:
            painter.drawEllipse(box);
            break;
        case kShapeRoundRect: {
            // The corner ellipse is half the drag in each direction; its radii half that.
            const int w = (p1.X - p2.X) / 2;
            const int h = (p1.Y - p2.Y) / 2;
            painter.drawRoundedRect(QRectF(box), std::abs(w) / 2.0, std::abs(h) / 2.0);
            break;
        }
        }
    }
    // The painter's block has ended, so painting is finished before the serial is taken and the
    // pixels are updated.
    drawnSerial_ = SerialOf(picture);
    // The update area grows by 2 pixels each side to cover the stroke along the edges.
    image_->UpdatePixels(QRect(QPoint(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y)),
                               QPoint(std::max(p1.X, p2.X), std::max(p1.Y, p2.Y)))
                             .adjusted(-2, -2, 2, 2));
}

// Draws only when the state changes, so repeating a call neither doubles nor cancels the outline.
// It leaves PenStyle at DotLine.
void TRegionSelector::ShowOutline(bool show) {
    canvas_.PenStyle = Qt::DotLine;
    const bool differ = !EqualPoints(startPoint_, finishPoint_);
    if (show) {
        if (differ && !outlineShown_) DrawShape(startPoint_, finishPoint_, selShape_, kInvertMode);
        outlineShown_ = true;
    } else {
        if (differ && outlineShown_) DrawShape(startPoint_, finishPoint_, selShape_, kInvertMode);
        outlineShown_ = false;
    }
}

// Values other than 0 and 1 are stored without drawing anything.
void TRegionSelector::SetHidden(uint8_t value) {
    if (value == hidden_) return;
    ForgetMarksOnNewPicture();
    SaveCanvasState();
    SetXorPen();
    if (value == 0) ShowOutline(true);
    if (value == 1) ShowOutline(false);
    hidden_ = value;
    RestoreCanvasState();
    PublishMark();
}

void TRegionSelector::RedrawOutline(bool show) {
    // While hidden, nothing is drawn and outlineShown_ keeps its value.
    if (hidden_) return;
    ForgetMarksOnNewPicture();
    SaveCanvasState();
    SetXorPen();
    ShowOutline(show);
    RestoreCanvasState();
    PublishMark();
}

void TRegionSelector::FireEvent(TKind kind, TShiftState shift) {
    TSelEvent& handler = kind == TKind::Start ? OnSelStart : kind == TKind::Move ? OnSelMove : OnSelFinish;
    if (!handler) return;
    // The handler runs with the caller's saved canvas; the xor pen is set again afterwards for the
    // drawing that follows.
    RestoreCanvasState();
    // Copies: the handler must not be able to move the points under us.
    const TPoint start = startPoint_;
    const TPoint finish = finishPoint_;
    try {
        TSelEvent call = handler;  // the handler may reassign itself
        call(*this, shift, start, finish);
    } catch (...) {
        // Only this kind's handler is dropped; the others keep firing.
        handler = nullptr;
    }
    SetXorPen();
}

void TRegionSelector::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) {
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Only a plain left press starts a drag: no other buttons held and no Shift, Control or Alt.
    if (button != Qt::LeftButton || shift.Buttons != Qt::LeftButton || (shift.Modifiers & keys)) return;
    ForgetMarksOnNewPicture();
    SaveCanvasState();
    SetXorPen();
    if (hasSelection_ && outlineShown_) {
        canvas_.PenStyle = Qt::DotLine;
        DrawShape(startPoint_, finishPoint_, selShape_, kInvertMode);
        outlineShown_ = false;
    }
    // A drag whose button-up never came still has its band on the picture.
    if (dragging_ && bandShown_) {
        canvas_.PenStyle = Qt::SolidLine;
        DrawShape(startPoint_, finishPoint_, Shape, kInvertMode);
    }
    canvas_.PenStyle = Qt::SolidLine;
    dragging_ = true;
    // hasSelection_ stays false until MouseUp finishes the drag.
    hasSelection_ = false;
    moved_ = false;
    bandShown_ = false;
    // Start and finish are equal, so nothing is drawn until the pointer moves.
    startPoint_ = finishPoint_ = TPoint{x, y};
    PublishMark();
    FireEvent(TKind::Start, shift);
}

void TRegionSelector::MouseMove(TShiftState shift, int x, int y) {
    if (!dragging_) return;
    ForgetMarksOnNewPicture();
    // The old band is erased at the old finish point before the new one is drawn.
    if (moved_ && bandShown_) DrawShape(startPoint_, finishPoint_, Shape, kInvertMode);
    finishPoint_ = TPoint{x, y};
    // moved_ latches: once the pointer has left the start point, the drag counts as moved even if
    // it returns.
    moved_ = moved_ || !EqualPoints(finishPoint_, startPoint_);
    if (moved_) {
        DrawShape(startPoint_, finishPoint_, Shape, kInvertMode);
        bandShown_ = true;
        PublishMark();
        FireEvent(TKind::Move, shift);
    }
}

void TRegionSelector::MouseUp(TShiftState shift) {
    if (!dragging_) return;
    dragging_ = false;
    ForgetMarksOnNewPicture();
    // A click without movement still yields a selection, of a single point, with no outline.
    if (moved_) {
        if (bandShown_) DrawShape(startPoint_, finishPoint_, Shape, kInvertMode);
        bandShown_ = false;
        moved_ = false;
        if (!hidden_) {
            canvas_.PenStyle = Qt::DotLine;
            DrawShape(startPoint_, finishPoint_, Shape, kInvertMode);
            outlineShown_ = true;
        }
    }
    PointsToRect(startPoint_, finishPoint_, selRect_);
    selShape_ = Shape;
    hasSelection_ = true;
    PublishMark();
    FireEvent(TKind::Finish, shift);
    // Pairs with the save in MouseDown, returning the canvas to its state before the drag.
    RestoreCanvasState();
}

bool TRegionSelector::eventFilter(QObject* watched, QEvent* event) {
    // Events for other objects pass through untouched.
    if (!image_ || watched != image_.data()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The selector works in picture pixels whatever the control's zoom.
        const TPoint p = image_->PixelAt(e->position());
        MouseDown(e->button(), {e->buttons(), e->modifiers()}, p.X, p.Y);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const TPoint p = image_->PixelAt(e->position());
        MouseMove({e->buttons(), e->modifiers()}, p.X, p.Y);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The release position is unused; the finish point is the last one MouseMove saw.
        MouseUp({e->buttons(), e->modifiers()});
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click starts nothing.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace lumivex
