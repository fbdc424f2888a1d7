#pragma once
// The kernel grid: a 7 x 7 string grid that edits a kernel in place, and the
// cell-entry protocol that the filter window and the database window share. A cell
// is committed when the user leaves it (another cell becomes current, Enter closes
// the cell editor, or the keyboard focus leaves the grid); a refused entry is answered
// with a warning and the old coefficient comes back.
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <functional>

#include "Tables.h"


namespace lumivex {

class IReporter;

// The editing state of one kernel grid; each window owns one, all zero at start.
struct TSGEdCB {
    bool Changed = false;   // the cell just made current differs from the cell being edited
    bool Editing = false;   // the grid's cell editor is open
    int32_t Row = 0;        // the cell being edited
    int32_t Col = 0;
    int32_t OldValue = 0;   // the coefficient before the current commit
    int32_t NewValue = 0;   // the coefficient read from the cell text
    QString Text;           // the cell text being committed
    int32_t NewRow = 0;     // the cell the user moved to
    int32_t NewCol = 0;
};

// The key code with which the protocol closes or opens a cell: Enter.
constexpr int kKeyEnter = 13;


// Zero coefficients show as empty cells.
void ShowKernelInGrid(QTableWidget* grid, const TKernelMatrix& kernel);
// Shows the number without running the box's change reaction.
void SetEditSilently(QLineEdit* edit, int32_t value);
// An n by n editor of square cells, no headers, no scroll bars, the centre current.
void SetupKernelGrid(QTableWidget* grid, int n);

// A lone "-" (a negative number begun) and an empty text are 0; otherwise an integer,
// or a warning quoting the text as typed. False for an object that is not a grid.
bool ParseKernelCell(QObject* grid, const QString& text, int32_t& value, IReporter* rep);

// What a commit changes.
struct TKernelEditTarget {
    TKernelMatrix* Kernel = nullptr;
    int32_t* Scale = nullptr;
    QLineEdit* ScaleEdit = nullptr;
    // Runs after an accepted change has set the scale (the filter window records the
    // base values of its focus slider here).
    std::function<void()> AfterScaleChange;
};

// Commits the text of cell (cb.Row, cb.Col) into the kernel. An accepted change makes
// the kernel sum the scale and moves (Row, Col) on to (NewRow, NewCol); a refused one
// puts the old coefficient back into the kernel and the cell.
bool CommitCell(TKernelEditTarget& target, QTableWidget* grid, TSGEdCB& cb, IReporter* rep);
// Makes (cb.Row, cb.Col) current again; with openEditor also opens its cell editor.
void ReturnToCell(QTableWidget* grid, TSGEdCB& cb, bool openEditor);

class TKernelCellDelegate;

// Binds the protocol to one grid: the grid's current-cell change runs SGEdClick, Enter
// runs SGEdKeyDown (and opens or closes the cell editor), the keyboard focus leaving
// the grid while a cell is open runs SGEdExit. The cell text follows every keystroke,
// so a commit always reads what the user sees.
class TKernelGridEditor : public QObject {
    Q_OBJECT
public:
    TKernelGridEditor(QTableWidget* grid, TKernelEditTarget target, std::function<IReporter*()> reporter,
                      QObject* parent = nullptr);
    ~TKernelGridEditor() override;

    // Attaches the three reactions. The grid's current cell is placed already; the
    // state starts on it, so that a cell typed into before any move is committed too.
    void Attach();

    void SGEdClick();
    void SGEdKeyDown(int key);
    void SGEdExit();

    bool EditorOpen() const { return !editor_.isNull(); }
    QLineEdit* Editor() const { return editor_; }
    // Closes an open cell editor without a commit; the cell shows its text from
    // before the editing again.
    void DiscardEdit();

    QTableWidget* Grid() const { return grid_; }

    TSGEdCB CB;
    TKernelEditTarget Target;

signals:
    // Every commit a reaction ran, with its answer.
    void CommitAnswered(bool success);

private:
    friend class TKernelCellDelegate;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void EditorOpened(QLineEdit* editor, int row, int col);
    void EditorClosed(QWidget* editor);
    bool Commit();

    QPointer<QTableWidget> grid_;
    TKernelCellDelegate* delegate_;
    std::function<IReporter*()> reporter_;
    QPointer<QLineEdit> editor_;
    QString editorStartText_;
    int editorRow_ = -1, editorCol_ = -1;
    bool clickAttached_ = false;
};

}  // namespace lumivex
