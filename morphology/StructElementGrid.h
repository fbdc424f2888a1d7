#pragma once
// The structuring element's editor: a grid of cells, each a click away from being in
// the element or out of it, the origin (the middle cell) marked; presets fill it.
#include <QTableWidget>

#include "StructElement.h"

namespace lumivex {

class TStructElementGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStructElementGrid(QWidget* parent = nullptr);

    const TStructElement& Element() const { return se_; }
    // Shows the element (a valid one), cell for cell; emits nothing.
    void SetElement(const TStructElement& se);
    // True when the element has a cell at 1: an element of zeros takes nothing.
    bool HasOnes() const;

    QSize sizeHint() const override;
    // The room the largest grid takes, for the layout around it.
    static QSize RoomSize();

signals:
    // A click toggled a cell.
    void ElementEdited();

private:
    void ToggleCell(int row, int column);
    void ShowCell(int row, int column);
    // Square cells that fit the largest grid into the editor's room.
    int CellSide() const;

    TStructElement se_;
};

}  // namespace lumivex
