/*
 * Implements the point-editor model: each point of the function is a marker rectangle in widget
 * pixels, kept in the inherited list, with an end point at column 0 and another at column w_.
 * Pixel and brightness coordinates convert both ways with rounding, and y is inverted so that the
 * top row is brightness 255. A left press starts a drag, which records the neighbours' columns as
 * bounds; MoveTo updates SelX and SelY, and MouseUp writes the marker and returns the change
 * recorded at the press. Typed edits go through MovePointTo, and SetPoints rebuilds the list from
 * brightness points.
 */
#include "PointEditorModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "EngineImgService01.h"
#include "EngineMainData01.h"

namespace lumivex {

const char* const kMsgSkipPoint = QT_TRANSLATE_NOOP("PointEditor", "Пропуск точки X : ");
const char* const kMsgNotLevel =
    QT_TRANSLATE_NOOP("PointEditor", " Не является уровнем яркости (целым числом от 0 до 255).");
const char* const kMsgEndPointX =
    QT_TRANSLATE_NOOP("PointEditor", " X концевой точки не меняется: функция задана от 0 до 255.");
const char* const kMsgPointColumn =
    QT_TRANSLATE_NOOP("PointEditor", " Точка должна лежать правее предыдущей и левее следующей.");

namespace {
// round(num / den) with halves to even; the product is formed before the division,
// which is done in floating point.
int32_t RoundDiv(int64_t num, int64_t den) {
    // std::nearbyint uses the current rounding mode, which by default rounds halves to even. With
    // w_ = 510, x = 1 gives 0.5 and rounds to 0, while x = 3 gives 1.5 and rounds to 2.
    return int32_t(std::nearbyint(double(num) / double(den)));
}
}  // namespace

TPress ClassifyPress(bool doubleClick, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // Any held modifier cancels the press. A single right click also gives None.
    if (modifiers != Qt::NoModifier) return TPress::None;
    if (buttons == Qt::LeftButton) return doubleClick ? TPress::LeftDouble : TPress::Left;
    if (buttons == Qt::RightButton && doubleClick) return TPress::RightDouble;
    return TPress::None;
}

TPointEditorModel::TPointEditorModel(int width, int height, IReporter* rep) : TQueue2L(rep), w_(width), h_(height) {
    NewFunction(false);
}

// The w_ <= 0 and h_ <= 0 guards prevent dividing by zero; the reverse conversions divide by 255.
int32_t TPointEditorModel::XToBright(int32_t x) const { return w_ <= 0 ? 0 : RoundDiv(int64_t(255) * x, w_); }
int32_t TPointEditorModel::BrightToX(int32_t b) const { return RoundDiv(int64_t(w_) * b, 255); }
// Example: h_ = 200 and y = 50 give 255 − round(63.75) = 191.
int32_t TPointEditorModel::YToBright(int32_t y) const { return h_ <= 0 ? 0 : 255 - RoundDiv(int64_t(255) * y, h_); }
int32_t TPointEditorModel::BrightToY(int32_t b) const { return h_ - RoundDiv(int64_t(h_) * b, 255); }

void TPointEditorModel::AddEndPoints(bool falling) {
    // Falling puts the head at the top (brightness 255) and the tail at the bottom (brightness 0).
    const int32_t headY = falling ? 0 : h_;
    const int32_t tailY = falling ? h_ : 0;
    AddLE('H', nullptr, TRect{0, headY, 0, headY});
    AddLE('T', nullptr, TRect{w_, tailY, w_, tailY});
}

void TPointEditorModel::NewFunction(bool falling) {
    // The cached element pointers are cleared before FreeQueue so that none refers to a freed
    // element.
    Selected = PrevElem = NextElem = Target = nullptr;
    Dragging = false;
    FreeQueue();
    AddEndPoints(falling);
}

TPointArray TPointEditorModel::GetPoints() const {
    TPointArray points;
    points.reserve(size_t(Count()));
    for (const TQueueLE* p = Head(); p; p = p->Next) points.push_back({XToBright(p->Data.Left), YToBright(p->Data.Top)});
    return points;
}

void TPointEditorModel::SetPoints(const TPointArray& points) {
    if (points.size() < 2) return;
    // The given first and last points are not loaded. They only choose between a rising and a
    // falling pair of end points, and the loop below skips them.
    const bool falling = !(points.front().X == 0 && points.front().Y == 0);
    NewFunction(falling);
    // While the points go in, the list stays ordered by column (each goes before the
    // first point right of its column), so the point that LERightOf would find is the
    // one after the last point at or left of the column. lastAt[c] is the last point
    // of column c; this keeps loading a long function file linear.
    std::vector<TQueueLE*> lastAt(size_t(std::max(w_, 0)) + 1, nullptr);
    if (w_ >= 0) {
        lastAt[0] = Head();
        lastAt[size_t(w_)] = Tail();
    }
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const TPoint& pt = points[i];
        // A point outside 0..255 is skipped with a message that names its X.
        if (pt.X < 0 || pt.X > 255 || pt.Y < 0 || pt.Y > 255) {
            Inform(QCoreApplication::translate("PointEditor", kMsgSkipPoint) + QString::number(pt.X));
            continue;
        }
        const int32_t px = BrightToX(pt.X);
        const int32_t py = BrightToY(pt.Y);
        if (w_ < 0 || px < 0 || px > w_) continue;
        int32_t c = px;
        while (c > 0 && !lastAt[size_t(c)]) --c;
        Target = lastAt[size_t(c)] ? lastAt[size_t(c)]->Next : nullptr;
        // A point in the tail's column has no point after its column's last one, so it is dropped.
        if (!Target) continue;  // at the tail's column: dropped
        // Points that share a column go in in file order, each one becoming that column's last. If
        // AddLE returns null, lastAt is left unchanged.
        if (TQueueLE* added = AddLE('P', Target, Marker(px, py))) lastAt[size_t(px)] = added;
    }
}

void TPointEditorModel::InvertY() {
    for (TQueueLE* p = Head(); p; p = p->Next) {
        // The list is mirrored vertically. Bottom is rebuilt from Top, so even a zero-area end
        // point gets MarkerSize height.
        p->Data.Top = h_ - p->Data.Top;
        p->Data.Bottom = p->Data.Top + MarkerSize;
    }
}

TPointArray TPointEditorModel::DraggedPoints() const {
    TPointArray points = GetPoints();
    // Outside a drag, the stored points are returned. During a drag, the selected point is
    // replaced by its current SelX and SelY so that a preview follows the mouse before MouseUp.
    if (!Dragging || !Selected) return points;
    size_t i = 0;
    for (const TQueueLE* p = Head(); p && p != Selected; p = p->Next) ++i;
    if (i < points.size()) points[i] = {XToBright(SelX), YToBright(SelY)};
    return points;
}

TPointEditorModel::TTypedMove TPointEditorModel::MovePointTo(int index, int32_t x, int32_t y) {
    TQueueLE* e = Head();
    for (int i = 0; e && i < index; ++i) e = e->Next;
    if (index < 0 || !e) return TTypedMove::NoPoint;
    // The range check is done on brightness levels, not on pixels.
    if (x < 0 || x > 255 || y < 0 || y > 255) return TTypedMove::NotLevel;
    TRect r = e->Data;
    // A coordinate typed as it stands keeps its pixel: several columns share a level.
    const int32_t px = x == XToBright(r.Left) ? r.Left : BrightToX(x);
    const int32_t py = y == YToBright(r.Top) ? r.Top : BrightToY(y);
    if (IsEndPoint(e)) {
        // An end point's X cannot change, so only its Y moves, and its rectangle keeps its height.
        if (x != XToBright(r.Left)) return TTypedMove::EndPointX;
        // Zero area, or the marker's height after InvertY: the shape stays.
        r.Bottom = py + (r.Bottom - r.Top);
        r.Top = py;
    } else {
        // A moved point must stay strictly between its neighbours' columns, unless its column is
        // unchanged.
        if (px != r.Left && !(e->Prev->Data.Left < px && px < e->Next->Data.Left)) return TTypedMove::Column;
        r = Marker(px, py);
    }
    SetLERect(e, r);
    return TTypedMove::Moved;
}

bool TypePointCoordinate(TPointEditorModel& model, int index, int column, const QString& text, IReporter* rep) {
    const TPointArray points = model.GetPoints();
    // Column 0 edits X and column 1 edits Y; any other index or column is rejected silently.
    if (index < 0 || size_t(index) >= points.size() || column < 0 || column > 1) return false;
    const char* reason = kMsgNotLevel;
    int32_t value = 0;
    // Blank or non-integer text keeps the kMsgNotLevel reason.
    if (!TrimBlanks(text).isEmpty() && TextToInt(text, value)) {
        TPoint p = points[size_t(index)];
        (column == 0 ? p.X : p.Y) = value;
        switch (model.MovePointTo(index, p.X, p.Y)) {
        case TPointEditorModel::TTypedMove::Moved: return true;
        // NoPoint returns without a warning; every other refusal reaches the warning below.
        case TPointEditorModel::TTypedMove::NoPoint: return false;
        case TPointEditorModel::TTypedMove::NotLevel: break;
        case TPointEditorModel::TTypedMove::EndPointX: reason = kMsgEndPointX; break;
        case TPointEditorModel::TTypedMove::Column: reason = kMsgPointColumn; break;
        }
    }
    Warn(rep, TypedTextRefusal(text, QCoreApplication::translate("PointEditor", reason) + QStringLiteral("\r\n") +
                                         QCoreApplication::translate("TypedText", kMsgValueRestored)));
    return false;
}

bool TPointEditorModel::SharesLevelWithNeighbour(const TQueueLE* next, int32_t x) const {
    const int32_t level = XToBright(x);
    // True when x rounds to the same level as Next or as the point before Next.
    return XToBright(next->Data.Left) == level || (next->Prev && XToBright(next->Prev->Data.Left) == level);
}

void TPointEditorModel::MouseDown(TPress press, int32_t x, int32_t y) {
    // Each press first clears the previous gesture's change and selection.
    ChangeKind = kChangeNone;
    Selected = nullptr;
    Dragging = false;
    switch (press) {
    case TPress::LeftDouble:
        Target = LERightOf(x);
        if (Target && SharesLevelWithNeighbour(Target, x)) {
            // One X, two outputs: the transformation table cannot hold both, and the
            // points table refuses such a point too.
            Warn(Reporter(), QCoreApplication::translate("PointEditor", kMsgPointColumn));
        } else if (Target) {
            MarkerRect = Marker(x, y);
            AddLE('P', Target, MarkerRect);
            ChangeKind = kChangeAdded;
        }
        break;
    case TPress::RightDouble:
        Target = LEAtPoint(x, y);
        // The end points stay, as they do for the drag: a function always runs from
        // input brightness 0 to 255.
        if (Target && !IsEndPoint(Target)) DelLE('C', Target);
        // ChangeKind becomes kChangeDeleted whether or not a point was removed.
        ChangeKind = kChangeDeleted;
        break;
    case TPress::Left: {
        TQueueLE* hit = LEAtPoint(x, y);
        Target = hit;
        // End points cannot be dragged.
        if (!hit || IsEndPoint(hit)) break;
        Selected = hit;
        SelX = hit->Data.Left;
        SelY = hit->Data.Top;
        PrevElem = hit->Prev;
        // The neighbours' columns are recorded here so that CanMoveTo can bound the drag.
        PrevX = PrevElem ? PrevElem->Data.Left : 0;
        PrevY = PrevElem ? PrevElem->Data.Top : 0;
        NextElem = hit->Next;
        NextX = NextElem ? NextElem->Data.Left : 0;
        NextY = NextElem ? NextElem->Data.Top : 0;
        Dragging = true;
        ChangeKind = kChangeMoved;
        break;
    }
    case TPress::None:
        break;
    }
}

bool TPointEditorModel::CanMoveTo(int32_t x, int32_t y) const {
    // x must stay strictly between the neighbours' columns, and y inside 0..h_−1.
    return Dragging && PrevX < x && x < NextX && 0 <= y && y < h_;
}

// MoveTo itself checks nothing; CanMoveTo is the test for whether a position is allowed.
void TPointEditorModel::MoveTo(int32_t x, int32_t y) {
    SelX = x;
    SelY = y;
}

uint8_t TPointEditorModel::MouseUp(int32_t x, int32_t y) {
    Dragging = false;
    if (Selected) {
        // The release position decides which stored coordinates are clamped, to 0 or to w_ − 2 and
        // h_ − 2.
        if (x < 0) SelX = 0;
        if (y < 0) SelY = 0;
        if (x > w_ - 2) SelX = w_ - 2;
        if (y > h_ - 2) SelY = h_ - 2;
        MarkerRect = Marker(SelX, SelY);
        SetLERect(Selected, MarkerRect);
        // The gesture is over: no later release may move the point again.
        Selected = nullptr;
    }
    // The kind recorded at the press is returned even when nothing was selected.
    return ChangeKind;
}

}  // namespace lumivex
