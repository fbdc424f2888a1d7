/*
 * Connects TPointEditorModel to a picture control. The constructor installs the editor as the
 * control's event filter, and eventFilter turns its mouse events into MouseDown, MouseMove and
 * MouseUp, through Runner when one is set. Each of these first updates the model and then draws.
 * Redraw repaints background, grid and curve into the control's picture. During a drag only an
 * inverted rubber band and a saved-and-restored readout change. OnDrag follows each drag step, and
 * OnChange follows a MouseUp whose kind is not None.
 */
#include "VisualPointEditor01.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

#include "ImageControl.h"

namespace lumivex {

namespace {
// NOT (pen XOR pixel): with the black pen every pixel under it is inverted, so the
// same band drawn twice leaves no trace.
constexpr QPainter::CompositionMode kInvertMode = QPainter::RasterOp_NotSourceXorDestination;
}  // namespace

TPointEditor::TPointEditor(TImageControl* image, IReporter* rep, QObject* parent)
    : QObject(parent),
      image_(image),
      model_(image ? image->width() : 0, image ? image->height() : 0, rep) {
    setObjectName(QStringLiteral("PointEditor"));
    BkColor = QApplication::palette().color(QPalette::Button);
    if (!image_) return;
    image_->installEventFilter(this);
    const QFontMetrics fm(image_->font());
    // The readout area is sized for the widest text it shows, and ShowReadout saves exactly this
    // area for HideReadout.
    readoutWidth_ = fm.horizontalAdvance(QStringLiteral(" XXX, YYY "));
    readoutHeight_ = fm.height() + 2;
    Redraw();
}

TPointEditor::~TPointEditor() {
    if (image_) image_->removeEventFilter(this);
}

QImage& TPointEditor::Canvas() {
    QImage& picture = image_->Picture();
    const QSize size(model_.Width(), model_.Height());
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    return picture;
}

void TPointEditor::NewFunction(bool falling) {
    model_.NewFunction(falling);
    Redraw();
}

void TPointEditor::SetPoints(const TPointArray& points) {
    model_.SetPoints(points);
    Redraw();
}

void TPointEditor::InvertY() {
    model_.InvertY();
    Redraw();
}

bool TPointEditor::TypeCoordinate(int index, int column, const QString& text, IReporter* rep) {
    if (!TypePointCoordinate(model_, index, column, text, rep)) return false;
    Redraw();
    return true;
}

void TPointEditor::Redraw() {
    if (!image_ || model_.Width() <= 0 || model_.Height() <= 0) return;
    QImage& canvas = Canvas();
    {
        // The painter is scoped so that painting ends before Changed() tells the control.
        QPainter p(&canvas);
        p.fillRect(canvas.rect(), BkColor);
        DrawGrid(p);
        DrawCurve(p);
    }
    image_->Changed();
}

void TPointEditor::DrawGrid(QPainter& p) {
    const int w = model_.Width(), h = model_.Height(), n = model_.GridCount;
    // Cells come from integer division. With side 512 and 16 cells they are 32 pixels, and the
    // labels read 16, 32, … across and 240, 224, … down, each drawn 16 pixels above its line or
    // above the bottom.
    const int cw = w / n, ch = h / n;
    p.setPen(QColor(128, 128, 128));
    const QFontMetrics fm(p.font());
    const auto label = [&](int x, int y, int value) {
        p.drawText(QPoint(x, y + fm.ascent()), QString::number(value));
    };
    for (int c = 1; c < n; ++c) {
        p.drawLine(c * cw, 0, c * cw, h);
        label(c * cw + 4, h - 16, int(std::nearbyint(c * 256.0 / n)));
    }
    for (int d = 1; d < n; ++d) {
        p.drawLine(0, d * ch, w, d * ch);
        label(4, d * ch - 16, 256 - int(std::nearbyint(d * 256.0 / n)));
    }
    p.setPen(LineColor);
}

void TPointEditor::DrawMarker(QPainter& p, const TRect& r, int width) {
    p.setPen(QPen(LineColor, width));
    p.setBrush(BkColor);
    // QPainter's outline covers width + 1 pixels, so MarkerSize - 1 gives a marker MarkerSize
    // pixels wide.
    p.drawRect(QRect(r.Left, r.Top, model_.MarkerSize - 1, model_.MarkerSize - 1));
}

void TPointEditor::DrawCurve(QPainter& p) {
    if (model_.Count() < 2) return;
    p.setPen(LineColor);
    const TQueueLE* prev = model_.Head();
    // The loop starts at the second point and skips the tail, so neither end point gets a marker.
    for (const TQueueLE* e = prev->Next; e; prev = e, e = e->Next) {
        // DrawMarker changes the pen, so it is set again for each segment.
        p.setPen(LineColor);
        p.drawLine(prev->Data.Left, prev->Data.Top, e->Data.Left, e->Data.Top);
        if (e != model_.Tail()) DrawMarker(p, e->Data, 1);
    }
}

void TPointEditor::DrawBand() {
    QImage& canvas = Canvas();
    {
        QPainter p(&canvas);
        p.setCompositionMode(kInvertMode);
        p.setPen(QPen(Qt::black, 1));
        // The band runs from the previous neighbour through the dragged point to the next one.
        // Drawing it again with the same three points removes it.
        const QPoint pts[3] = {{model_.PrevX, model_.PrevY}, {model_.SelX, model_.SelY}, {model_.NextX, model_.NextY}};
        p.drawPolyline(pts, 3);
    }
    image_->update();
}

void TPointEditor::ShowReadout(int x, int y) {
    QImage& canvas = Canvas();
    // The text stands 16 pixels right of the pointer; HideReadout must get the same x and y to
    // restore the same spot.
    readoutBitmap_ = canvas.copy(x + 16, y, readoutWidth_, readoutHeight_);
    {
        QPainter p(&canvas);
        // For example, x = 256 on a 512-wide image gives round(127.5) = 128, with halves going to
        // even, and y = 0 gives 255.
        const QString text = QStringLiteral("%1, %2").arg(model_.XToBright(x)).arg(model_.YToBright(y));
        const QFontMetrics fm(p.font());
        p.fillRect(QRect(x + 16, y + 1, fm.horizontalAdvance(text), fm.height()), BkColor);
        p.setPen(LineColor);
        p.drawText(QPoint(x + 16, y + 1 + fm.ascent()), text);
    }
    image_->update();
}

void TPointEditor::HideReadout(int x, int y) {
    QImage& canvas = Canvas();
    {
        QPainter p(&canvas);
        // Source mode copies the saved pixels back as they were, without mixing them with the
        // canvas.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(x + 16, y, readoutBitmap_);
    }
    image_->update();
}

void TPointEditor::MouseDown(TPress press, int x, int y) {
    model_.MouseDown(press, x, y);
    // Adding and deleting draw nothing here; MouseUp's Redraw shows them.
    if (!model_.Dragging) return;
    {
        QPainter p(&Canvas());
        DrawMarker(p, model_.Selected->Data, 3);
    }
    ShowReadout(model_.SelX, model_.SelY);
    DrawBand();
    if (OnDrag) OnDrag(*this);
}

void TPointEditor::MouseMove(int x, int y) {
    // A refused position changes nothing: the band and readout stay where the last accepted move
    // left them.
    if (!model_.CanMoveTo(x, y)) return;
    // The order matters: erase the band and readout with the old model state, show the new
    // readout, move the model, then draw the band from the new state.
    DrawBand();
    HideReadout(model_.SelX, model_.SelY);
    ShowReadout(x, y);
    model_.MoveTo(x, y);
    DrawBand();
    if (OnDrag) OnDrag(*this);
}

void TPointEditor::MouseUp(int x, int y) {
    const uint8_t kind = model_.MouseUp(x, y);
    // Redrawing every time also clears the band, readout and thick marker of a drag.
    Redraw();
    if (OnChange && kind != kChangeNone) OnChange(*this, kind);
}

bool TPointEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != image_) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    // The cast is valid because only mouse event types get here.
    const auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pos = me->position().toPoint();
    const std::function<void()> gesture = [&] {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            MouseDown(ClassifyPress(type == QEvent::MouseButtonDblClick, me->buttons(), me->modifiers()), pos.x(),
                      pos.y());
            break;
        case QEvent::MouseMove:
            MouseMove(pos.x(), pos.y());
            break;
        default:
            MouseUp(pos.x(), pos.y());
            break;
        }
    };
    // Returning true consumes the event, so the control itself never handles these mouse events.
    if (Runner) Runner(gesture);
    else gesture();
    return true;
}

}  // namespace lumivex
