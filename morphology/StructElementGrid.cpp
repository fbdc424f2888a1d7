/*
 * Shows a structuring element as a table of square cells and lets clicks edit it. Each cell is
 * dark when the element holds that offset and light when it does not, and a delegate rings the
 * middle cell as the origin. SetElement copies a valid element into se_, sizes the cells through
 * CellSide, creates any missing items and paints each one through ShowCell. A click goes to
 * ToggleCell, which flips the byte in se_, repaints that cell and emits ElementEdited. The
 * widget's fixed size follows sizeHint, so it grows or shrinks with each new element.
 */
#include "StructElementGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace lumivex {

namespace {

// The grid's side in screen pixels: 31 cells of 11 pixels.
constexpr int kGridRoom = 31 * 11;
// Caps the cell side so small elements do not get huge cells: for 3 by 3, 341 / 3 = 113 is clamped
// to 32.
constexpr int kMaxCellSide = 32;
const QColor kCellOn(40, 40, 40);
const QColor kCellOff(250, 250, 250);
const QColor kOriginMark(230, 40, 40);

// Draws a ring in the origin cell over whatever colour the cell has.
class TOriginDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the colour stored in BackgroundRole over the whole cell rather than drawing the
    // style's default, so ShowCell's colour is what shows. Only the middle row and column get the
    // ring on top.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        // The delegate is made with the grid as its parent in the constructor, and this cast
        // relies on that.
        const auto* grid = static_cast<const QTableWidget*>(parent());
        if (index.row() != grid->rowCount() / 2 || index.column() != grid->columnCount() / 2) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The pen is a sixth of the cell but at least 2 pixels: a 32 pixel cell gets a 5 pixel pen
        // and an inset of 6. The inset keeps the ring's stroke inside the cell.
        const int pen = std::max(2, option.rect.width() / 6);
        painter->setPen(QPen(kOriginMark, pen));
        const int inset = pen + 1;
        painter->drawEllipse(option.rect.adjusted(inset, inset, -inset, -inset));
        painter->restore();
    }
};

}  // namespace

TStructElementGrid::TStructElementGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("SGridSE"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(true);
    // Parented to this grid, as the delegate's paint requires.
    setItemDelegate(new TOriginDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every click goes to ToggleCell. Editing through the items is switched off above, so a click
    // changes nothing else.
    connect(this, &QTableWidget::cellClicked, this, &TStructElementGrid::ToggleCell);
    TStructElement start;
    // Starts as the full default square (3 by 3), which gives the editor something to show before
    // any preset is set.
    MakeRectElement(kSeDefaultSide, kSeDefaultSide, start);
    SetElement(start);
}

int TStructElementGrid::CellSide() const {
    // Worked values: a 31 by 31 element gives 341 / 31 = 11 pixels, and 5 by 3 gives 68, clamped
    // to 32. The larger of W and H decides, so cells stay square.
    return std::clamp(kGridRoom / std::max(se_.W, se_.H), 6, kMaxCellSide);
}

QSize TStructElementGrid::sizeHint() const {
    const int side = CellSide();
    return QSize(se_.W * side + 2 * frameWidth(), se_.H * side + 2 * frameWidth());
}

// The room of the largest grid plus 4 pixels, whatever element is shown now.
QSize TStructElementGrid::RoomSize() { return QSize(kGridRoom + 4, kGridRoom + 4); }

void TStructElementGrid::SetElement(const TStructElement& se) {
    // An invalid element is ignored, and the grid keeps the previous one.
    if (!IsValidElement(se)) return;
    se_ = se;
    setRowCount(se.H);
    setColumnCount(se.W);
    const int side = CellSide();
    // Lowers the headers' minimum to 1 so the computed side is not raised to the header's default
    // minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < se.W; ++c) setColumnWidth(c, side);
    for (int r = 0; r < se.H; ++r) setRowHeight(r, side);
    for (int r = 0; r < se.H; ++r)
        for (int c = 0; c < se.W; ++c) {
            // Items left from a larger or earlier element are reused. Only cells without an item
            // get a new one.
            if (!item(r, c)) setItem(r, c, new QTableWidgetItem);
            ShowCell(r, c);
        }
    // The grid is as large as its cells: a click beside them toggles nothing.
    setFixedSize(sizeHint());
}

void TStructElementGrid::ShowCell(int row, int column) {
    // Row-major, the same layout as TStructElement::Cells.
    const bool on = se_.Cells[size_t(row * se_.W + column)] != 0;
    QTableWidgetItem* cell = item(row, column);
    // Keeps the state as 0 or 1 beside the colour.
    cell->setData(Qt::UserRole, int(on));
    cell->setData(Qt::BackgroundRole, on ? kCellOn : kCellOff);
}

bool TStructElementGrid::HasOnes() const {
    return std::any_of(se_.Cells.begin(), se_.Cells.end(), [](uint8_t v) { return v != 0; });
}

void TStructElementGrid::ToggleCell(int row, int column) {
    // Clicks outside the element's rows and columns are ignored.
    if (row < 0 || column < 0 || row >= se_.H || column >= se_.W) return;
    uint8_t& cell = se_.Cells[size_t(row * se_.W + column)];
    // Nothing stops the last 1 from being cleared; HasOnes is how callers can tell.
    cell = cell ? 0 : 1;
    ShowCell(row, column);
    emit ElementEdited();
}

}  // namespace lumivex
