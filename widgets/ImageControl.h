#pragma once
// A picture control: holds a bitmap, sizes itself to it and paints it, magnified or
// reduced by its zoom factor. Routines work on Picture() in picture pixels; the
// control repaints after SetPicture or Changed().
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "Bitmaps.h"
#include "Tables.h"

namespace lumivex {

struct TImageDesc;
class TImageDocument;

class TImageControl : public QWidget {
    Q_OBJECT
public:
    explicit TImageControl(QWidget* parent = nullptr);
    ~TImageControl() override;

    const QImage& Picture() const { return picture_; }
    QImage& Picture() { return picture_; }
    void SetPicture(const QImage& picture);
    // Call after drawing into Picture() directly.
    void Changed();

    // The image slot this control shows (the main window's two pictures); null for the
    // pictures of a tool window. Desc() is the slot's description of where it came from.
    TImageDocument* Document() const { return doc_; }
    void SetDocument(TImageDocument* doc) { doc_ = doc; }
    TImageDesc* Desc() const;

    QSize sizeHint() const override;

    // Screen pixels per picture pixel; 1 at creation. Magnification repeats pixels
    // (no smoothing), so single pixels can be seen.
    double ZoomFactor() const { return zoom_; }
    void SetZoomFactor(double factor);
    // The picture pixel under a point of the control, unclipped.
    TPoint PixelAt(QPointF point) const;
    // Repaints the part of the control that shows these picture pixels.
    void UpdatePixels(const QRect& pixels);

    // An outline drawn into the picture (the selector's), named again so that a reduced
    // view, which can drop one-pixel lines, draws it over the picture at screen scale.
    // A changed picture carries no outline.
    struct TShapeMark {
        TPoint P1, P2;
        uint8_t Shape = 1;  // the selector's shapes: line, rectangle, ellipse, rounded rectangle
        bool Dotted = false;
    };
    void SetShapeMark(const std::optional<TShapeMark>& mark);
    const std::optional<TShapeMark>& ShapeMark() const { return mark_; }

    // A circle over the picture at screen scale (the cut-off of a frequency filter),
    // in picture coordinates: pixel (x, y) covers x..x+1, y..y+1.
    struct TCircleMark {
        QPointF Centre;
        double Radius = 0;
    };
    void SetCircleMark(const std::optional<TCircleMark>& mark);
    const std::optional<TCircleMark>& CircleMark() const { return circle_; }

signals:
    void PictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Resize();
    QImage picture_;
    double zoom_ = 1;
    std::optional<TShapeMark> mark_;
    void PaintMark(QPainter& painter) const;
    std::optional<TCircleMark> circle_;
    void PaintCircle(QPainter& painter) const;
    TImageDocument* doc_ = nullptr;
};

// The canvas-level helpers on a control: fills the control's area, creating a
// picture of the control's size when it has none.
void FillImage(TImageControl* image, const QColor& color);

}  // namespace lumivex
