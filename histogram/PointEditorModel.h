#pragma once
// The point editor without its pictures: the function's points as list
// elements in pixel coordinates of a W x H editor, the conversions between pixels and
// brightness, the point exchange (GetPoints / SetPoints / InvertY) and the three mouse
// gestures as state changes. TPointEditor (the window part) draws it and feeds it
// the mouse; the CLI uses it to take a function the way the editor takes it.
#include <Qt>
#include <cstdint>
#include <vector>

#include "EngineMainData01.h"
#include "Queue2L.h"
#include "Tables.h"

namespace lumivex {

// A transformation function as points: X input, Y output brightness, normally 0..255,
// in ascending X. The exchange form between editor, generators, files and transform.
using TPointArray = std::vector<TPoint>;

extern const char* const kMsgSkipPoint;  // "Пропуск точки X : "
// The reasons a typed point coordinate is refused.
extern const char* const kMsgNotLevel;       // " Не является уровнем яркости (целым числом от 0 до 255)."
extern const char* const kMsgEndPointX;      // " X концевой точки не меняется: функция задана от 0 до 255."
extern const char* const kMsgPointColumn;    // " Точка должна лежать правее предыдущей и левее следующей."

// The editor image of the histogram window.
constexpr int kPointEditorSide = 512;

// What ChangeKind says a gesture did.
enum : uint8_t {
    kChangeNone = 0,
    kChangeAdded = 1,
    kChangeDeleted = 2,
    kChangeMoved = 3,
};

// The button presses the editor answers; the buttons and keys held are compared as a
// whole, so a press with Shift, or with a second button held, is None.
enum class TPress : uint8_t { None, Left, LeftDouble, RightDouble };
TPress ClassifyPress(bool doubleClick, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

class TPointEditorModel;

// The text typed for coordinate Column (0 X, 1 Y) of point Index: a level 0..255, or a
// warning that quotes the text, says why and that the old value stays. True when the
// point moved or already stood there.
bool TypePointCoordinate(TPointEditorModel& model, int index, int column, const QString& text, IReporter* rep);

class TPointEditorModel : public TQueue2L {
public:
    // A rising function of two points, (0, 0) to (255, 255).
    TPointEditorModel(int width, int height, IReporter* rep = nullptr);

    int Width() const { return w_; }
    int Height() const { return h_; }

    // round(255 x / W) (0 when W <= 0); round(W b / 255); 255 - round(255 y / H)
    // (0 when H <= 0); H - round(H b / 255). Round: halves to even.
    int32_t XToBright(int32_t x) const;
    int32_t BrightToX(int32_t b) const;
    int32_t YToBright(int32_t y) const;
    int32_t BrightToY(int32_t b) const;

    // Head at x = 0, tail at x = W, as zero-area rectangles: rising (0, H) to (W, 0),
    // falling (0, 0) to (W, H).
    void AddEndPoints(bool falling);
    void NewFunction(bool falling);
    bool IsEndPoint(const TQueueLE* e) const { return e && (e == Head() || e == Tail()); }

    // One entry per element in list order: (XToBright(Left), YToBright(Top)).
    TPointArray GetPoints() const;
    // Fewer than 2 entries: nothing. Else the end points by whether the first entry is
    // (0, 0), and every entry from the second to the last but one inserted before the
    // first point right of its column; an entry outside 0..255 is skipped with
    // "Пропуск точки X : " and its X; an entry at the tail's column is dropped.
    void SetPoints(const TPointArray& points);
    // Top := H - Top, Bottom := Top + MarkerSize for every element.
    void InvertY();
    // GetPoints, with the point being dragged where the pointer holds it.
    TPointArray DraggedPoints() const;

    // What moving a point to typed brightness coordinates did.
    enum class TTypedMove : uint8_t { Moved, NoPoint, NotLevel, EndPointX, Column };
    // Moves point Index (in list order) to brightness (x, y) through SetLERect. Both
    // must be levels 0..255. The end points keep their X; an interior point that
    // changes its column must stay strictly between its neighbours' columns, as a
    // dragged one does. Anything refused leaves the list as it was.
    TTypedMove MovePointTo(int index, int32_t x, int32_t y);

    // The gestures. MouseDown answers a press: LeftDouble inserts a point before the
    // first point right of x (kind 1), unless x gives the X of that point or of the
    // one before it: then it warns as the points table does (kind 0); RightDouble deletes the point hit, except an
    // end point (kind 2 whether or not one was deleted); Left on an interior point
    // starts a drag (kind 3). Anything else does nothing (kind 0).
    void MouseDown(TPress press, int32_t x, int32_t y);
    // While dragging, a move is followed only strictly between the neighbours' columns
    // and inside the image's rows.
    bool CanMoveTo(int32_t x, int32_t y) const;
    void MoveTo(int32_t x, int32_t y);
    // Ends the gesture: a dragged point takes its last position, or the edge when the
    // pointer is outside the image. Returns ChangeKind, for OnChange.
    uint8_t MouseUp(int32_t x, int32_t y);

    int32_t MarkerSize = 6;
    int32_t GridCount = 16;

    // The gesture's state.
    uint8_t ChangeKind = kChangeNone;
    TQueueLE* Selected = nullptr;
    int32_t SelX = 0, SelY = 0;
    TQueueLE* PrevElem = nullptr;
    int32_t PrevX = 0, PrevY = 0;
    TQueueLE* NextElem = nullptr;
    int32_t NextX = 0, NextY = 0;
    bool Dragging = false;
    TQueueLE* Target = nullptr;
    TRect MarkerRect{};

private:
    // Whether column X lies at the brightness X of Next or of the point before it.
    bool SharesLevelWithNeighbour(const TQueueLE* next, int32_t x) const;
    TRect Marker(int32_t x, int32_t y) const { return TRect{x, y, x + MarkerSize, y + MarkerSize}; }
    int w_;
    int h_;
};

}  // namespace lumivex
