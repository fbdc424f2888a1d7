#pragma once
// The rubber-band region selector: the user drags a shape with the left button
// over a picture control. All outlines are drawn into the picture's own bitmap
// with an inverting pen, so drawing the same outline again restores every pixel.
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <functional>

#include "Tables.h"

namespace lumivex {

class TImageControl;

// The mouse buttons and keys held when a selector event fires.
struct TShiftState {
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
};

// Shapes of the rubber band.
enum : uint8_t {
    kShapeLine = 0,
    kShapeRectangle = 1,
    kShapeEllipse = 2,
    kShapeRoundRect = 3,
};

class TRegionSelector : public QObject {
    Q_OBJECT
public:
    // Called with the selector, the buttons and keys, and the start and finish
    // points of the drag in picture pixels, unclipped. An exception thrown by a
    // handler is swallowed and that handler is dropped for good.
    using TSelEvent = std::function<void(TRegionSelector& sender, TShiftState shift, const TPoint& startPoint,
                                         const TPoint& finishPoint)>;

    // Takes over the image's mouse events until Release. With no image the
    // selector does nothing.
    explicit TRegionSelector(TImageControl* image, QObject* parent = nullptr);
    ~TRegionSelector() override;

    // Gives the image its mouse events back; the selector is inert afterwards.
    void Release();

    // 0 shows the dotted outline of the finished selection, 1 erases it and keeps
    // later selections from drawing one.
    void SetHidden(uint8_t value);
    // Shows or erases the dotted outline, unless hidden. Erasing twice erases once.
    void RedrawOutline(bool show);

    uint8_t Shape = kShapeRectangle;
    TSelEvent OnSelStart;
    TSelEvent OnSelMove;
    TSelEvent OnSelFinish;

    TImageControl* Image() const { return image_; }
    uint8_t Hidden() const { return hidden_; }
    bool Dragging() const { return dragging_; }
    bool Moved() const { return moved_; }
    bool HasSelection() const { return hasSelection_; }
    bool OutlineShown() const { return outlineShown_; }
    TPoint StartPoint() const { return startPoint_; }
    TPoint FinishPoint() const { return finishPoint_; }
    // The finished selection, normalised: Left/Top the smaller, Right/Bottom the larger.
    TRect SelRect() const { return selRect_; }
    uint8_t SelShape() const { return selShape_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TKind { Start, Move, Finish };
    // The drawing attributes the selector uses on the picture.
    struct TCanvasState {
        Qt::BrushStyle BrushStyle = Qt::SolidPattern;
        QColor BrushColor = Qt::white;
        QPainter::CompositionMode PenMode = QPainter::CompositionMode_SourceOver;
        Qt::PenStyle PenStyle = Qt::SolidLine;
        QColor PenColor = Qt::black;
        int PenWidth = 1;
    };

    void SaveCanvasState();
    void RestoreCanvasState();
    void SetXorPen();
    void DrawShape(TPoint p1, TPoint p2, uint8_t shape, QPainter::CompositionMode mode);
    void ShowOutline(bool show);
    void FireEvent(TKind kind, TShiftState shift);
    void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TShiftState shift);
    // A picture replaced since the last drawing carries none of our marks.
    void ForgetMarksOnNewPicture();
    // Tells the control which shape is on the picture now, for views that reduce it.
    void PublishMark();

    QPointer<TImageControl> image_;
    TCanvasState canvas_;
    TCanvasState saved_;
    uint8_t hidden_ = 0;
    bool dragging_ = false;
    bool moved_ = false;
    bool hasSelection_ = false;
    bool outlineShown_ = true;
    TPoint startPoint_;
    TPoint finishPoint_;
    TRect selRect_;
    uint8_t selShape_ = kShapeRectangle;

    // Whether the rubber band is on the picture. It follows moved_ except when the
    // picture was replaced under a drag.
    bool bandShown_ = false;
    // Identity of the bitmap last drawn on; a different one carries no outline.
    qint64 drawnSerial_ = -1;
};

}  // namespace lumivex
