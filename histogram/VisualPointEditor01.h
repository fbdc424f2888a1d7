#pragma once
// The point editor on a picture control: draws the function with its grid and takes
// the control's mouse events for the three gestures (add, delete, drag), with a
// rubber band and a coordinate readout while dragging. The points and the gestures'
// logic live in TPointEditorModel; this keeps only the drawing and the mouse.
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>

#include "ImageControl.h"
#include "PointEditorModel.h"

class QPainter;

namespace lumivex {

class TPointEditor : public QObject {
    Q_OBJECT
public:
    using TChangeEvent = std::function<void(TPointEditor& sender, uint8_t kind)>;
    // Runs a gesture; the window passes its general error handler.
    using TRunner = std::function<void(const std::function<void()>&)>;

    // Takes over the image's mouse events and draws the rising two-point function on
    // a picture of the image's size.
    TPointEditor(TImageControl* image, IReporter* rep, QObject* parent = nullptr);
    ~TPointEditor() override;

    void NewFunction(bool falling);
    TPointArray GetPoints() const { return model_.GetPoints(); }
    void SetPoints(const TPointArray& points);
    void InvertY();
    void Redraw();
    // A typed coordinate of a point (TypePointCoordinate), redrawn when it moved.
    bool TypeCoordinate(int index, int column, const QString& text, IReporter* rep);

    const TPointEditorModel& Model() const { return model_; }
    TImageControl* Image() const { return image_; }

    TChangeEvent OnChange;
    // After a drag starts and after every move it follows; Model().DraggedPoints()
    // is the function as it would be released there.
    std::function<void(TPointEditor& sender)> OnDrag;
    TRunner Runner;
    QColor BkColor;
    QColor LineColor = Qt::black;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MouseDown(TPress press, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void DrawGrid(QPainter& p);
    void DrawCurve(QPainter& p);
    void DrawMarker(QPainter& p, const TRect& r, int width);
    void DrawBand();
    void ShowReadout(int x, int y);
    void HideReadout(int x, int y);
    QImage& Canvas();

    QPointer<TImageControl> image_;
    TPointEditorModel model_;
    QImage readoutBitmap_;
    int readoutWidth_ = 0;
    int readoutHeight_ = 0;
};

}  // namespace lumivex
