#include "SGridEdit01.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "KernelMatrix.h"
#include "Reporter.h"

namespace lumivex {


namespace {

QString CoefText(int32_t value) { return value == 0 ? QString() : QString::number(value); }

void SetCellText(QTableWidget* grid, int row, int col, const QString& text) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, col, item);
    }
    item->setText(text);
}

bool CellInKernel(int row, int col) { return row >= 0 && row < kKernelSize && col >= 0 && col < kKernelSize; }

}  // namespace

void ShowKernelInGrid(QTableWidget* grid, const TKernelMatrix& kernel) {
    if (!grid) return;
    for (int r = 0; r < kKernelSize && r < grid->rowCount(); ++r)
        for (int c = 0; c < kKernelSize && c < grid->columnCount(); ++c) SetCellText(grid, r, c, CoefText(kernel[r][c]));
}

void SetEditSilently(QLineEdit* edit, int32_t value) {
    if (!edit) return;
    const QSignalBlocker silent(edit);
    edit->setText(QString::number(value));
}

void SetupKernelGrid(QTableWidget* grid, int n) {
    if (!grid || n <= 0) return;
    grid->clear();
    grid->setRowCount(n);
    grid->setColumnCount(n);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // A one-pixel frame around n cells of 26 pixels (24 inside, with the grid line).
    grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    grid->setLineWidth(1);
    const int side = n * 26 + 2;
    grid->setFixedSize(side, side);
    const int cell = (side - 2 * grid->frameWidth()) / n;
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(cell);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Coefficients such as -20 or 500 must fit a cell whole: a smaller font, and a
    // clipped rather than elided text for longer ones.
    QFont font = grid->font();
    font.setPointSizeF(std::min<qreal>(font.pointSizeF() > 0 ? font.pointSizeF() : 8, 8));
    grid->setFont(font);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setShowGrid(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setAutoScroll(false);
    grid->setTabKeyNavigation(false);
    // Only the current cell is marked, with the focus frame; cells are not selected.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
    grid->setBackgroundRole(QPalette::Base);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) SetCellText(grid, r, c, QString());
    grid->setCurrentCell(n / 2, n / 2);
}

bool ParseKernelCell(QObject* grid, const QString& text, int32_t& value, IReporter* rep) {
    if (!qobject_cast<QTableWidget*>(grid)) return false;
    const QString trimmed = TrimBlanks(text);
    if (trimmed == QLatin1String("-") || trimmed.isEmpty()) {
        value = 0;
        return true;
    }
    int32_t v = 0;
    if (TextToInt(trimmed, v)) {
        value = v;
        return true;
    }
    Warn(rep, TypedTextRefusal(text, KernelText(kMsgNotNatural)));
    return false;
}

bool CommitCell(TKernelEditTarget& target, QTableWidget* grid, TSGEdCB& cb, IReporter* rep) {
    if (!grid || !target.Kernel || !CellInKernel(cb.Row, cb.Col)) return false;
    TKernelMatrix& kernel = *target.Kernel;
    int32_t& coef = kernel[size_t(cb.Row)][size_t(cb.Col)];
    const QTableWidgetItem* item = grid->item(cb.Row, cb.Col);
    cb.Text = item ? item->text() : QString();
    cb.OldValue = coef;
    const auto refuse = [&](const char* message) {
        if (message) Warn(rep, KernelText(message));
        coef = cb.OldValue;
        SetCellText(grid, cb.Row, cb.Col, CoefText(cb.OldValue));
        return false;
    };
    int32_t value = 0;
    if (!ParseKernelCell(grid, cb.Text, value, rep)) return refuse(nullptr);
    cb.NewValue = value;
    if (cb.NewValue == cb.OldValue) return true;
    // The engine multiplies each coefficient by channel values up to 255 in 32 bits.
    if (!CoefInRange(cb.NewValue)) return refuse(kMsgCoefTooLarge);
    coef = cb.NewValue;
    const std::optional<int32_t> sum = KernelSum(kernel);
    if (!sum) return refuse(kMsgCoefTooLarge);
    if (*sum <= 0) return refuse(kMsgScaleBelowOne);
    if (target.Scale) *target.Scale = *sum;
    SetEditSilently(target.ScaleEdit, *sum);
    if (target.AfterScaleChange) target.AfterScaleChange();
    cb.Row = cb.NewRow;
    cb.Col = cb.NewCol;
    return true;
}

void ReturnToCell(QTableWidget* grid, TSGEdCB& cb, bool openEditor) {
    if (!grid) return;
    grid->setCurrentCell(cb.Row, cb.Col);
    cb.NewRow = cb.Row;
    cb.NewCol = cb.Col;
    cb.Changed = false;
    if (openEditor) {
        if (QTableWidgetItem* item = grid->item(cb.Row, cb.Col)) grid->editItem(item);
        cb.Editing = true;
    }
}

// The cell editor of a kernel grid: a line edit whose text goes into the cell at every
// keystroke (the commit reads the cell, never a hidden editor), and which tells the
// grid editor when it opens, closes, takes Enter or loses the focus to another control.
class TKernelCellDelegate final : public QStyledItemDelegate {
public:
    TKernelCellDelegate(TKernelGridEditor* owner) : QStyledItemDelegate(owner), owner_(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAlignment(Qt::AlignCenter);
        QTableWidget* grid = owner_->grid_;
        const int row = index.row(), col = index.column();
        QObject::connect(editor, &QLineEdit::textEdited, grid,
                         [grid, row, col](const QString& text) { SetCellText(grid, row, col, text); });
        owner_->EditorOpened(editor, row, col);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        owner_->EditorClosed(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return;
        // Only a change made by the program reaches the editor; the user's own typing
        // is already there, with its cursor.
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) line->setText(text);
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {
        // The cell already holds the text; a refused commit may have put the old value
        // back, which closing the editor must not overwrite.
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && editor == owner_->editor_) {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    // Enter commits and closes the editor here and now. Left to the base
                    // delegate, the close would be queued, and the grid would meanwhile
                    // take the same key as its own Enter and close the editor first:
                    // the queued close then names an editor the view no longer has.
                    const QPointer<QLineEdit> alive(editor);
                    owner_->SGEdKeyDown(kKeyEnter);
                    if (alive && owner_->editor_ == editor) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                    return true;
                } else if (key == Qt::Key_Escape) {
                    SetCellText(owner_->grid_, owner_->editorRow_, owner_->editorCol_, owner_->editorStartText_);
                }
            } else if (event->type() == QEvent::FocusOut) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // A message box or a menu borrows the focus; the cell stays open and
                // gets the focus back. Kept from the base delegate too: it would queue
                // a commit and close of this editor, which by then the commit that
                // showed the box may have closed already.
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return true;
                QWidget* now = QApplication::focusWidget();
                QTableWidget* grid = owner_->grid_;
                if (!now || (now != grid && !grid->isAncestorOf(now))) {
                    const QPointer<QLineEdit> alive(editor);
                    owner_->SGEdExit();
                    if (!alive) return false;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TKernelGridEditor* owner_;
};

TKernelGridEditor::TKernelGridEditor(QTableWidget* grid, TKernelEditTarget target,
                                     std::function<IReporter*()> reporter, QObject* parent)
    : QObject(parent), Target(std::move(target)), grid_(grid), reporter_(std::move(reporter)) {
    delegate_ = new TKernelCellDelegate(this);
    if (grid_) grid_->setItemDelegate(delegate_);
}

TKernelGridEditor::~TKernelGridEditor() {
    if (grid_) grid_->removeEventFilter(this);
}

void TKernelGridEditor::Attach() {
    if (!grid_ || clickAttached_) return;
    CB.Row = CB.NewRow = grid_->currentRow();
    CB.Col = CB.NewCol = grid_->currentColumn();
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
        if (clickAttached_) SGEdClick();
    });
    grid_->installEventFilter(this);
    clickAttached_ = true;
}

bool TKernelGridEditor::Commit() {
    const bool ok = CommitCell(Target, grid_, CB, reporter_ ? reporter_() : nullptr);
    emit CommitAnswered(ok);
    return ok;
}

void TKernelGridEditor::SGEdClick() {
    if (!grid_) return;
    // Moving the current cell back inside this reaction must not run it again.
    const bool wasAttached = clickAttached_;
    clickAttached_ = false;
    CB.NewRow = grid_->currentRow();
    CB.NewCol = grid_->currentColumn();
    CB.Changed = CB.NewRow != CB.Row || CB.NewCol != CB.Col;
    if (CB.Changed && !Commit()) ReturnToCell(grid_, CB, false);
    CB.Row = CB.NewRow;
    CB.Col = CB.NewCol;
    CB.Editing = EditorOpen();
    clickAttached_ = wasAttached;
}

void TKernelGridEditor::SGEdKeyDown(int key) {
    if (!grid_ || key != kKeyEnter) return;
    if (CB.Editing) {
        Commit();
        CB.Editing = false;
    } else {
        CB.Row = CB.NewRow = grid_->currentRow();
        CB.Col = CB.NewCol = grid_->currentColumn();
        CB.Editing = true;
    }
}

void TKernelGridEditor::SGEdExit() {
    if (!grid_ || !EditorOpen()) return;
    if (!Commit()) ReturnToCell(grid_, CB, false);
}

void TKernelGridEditor::DiscardEdit() {
    if (!EditorOpen()) return;
    SetCellText(grid_, editorRow_, editorCol_, editorStartText_);
    emit delegate_->closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

bool TKernelGridEditor::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first: while the grid is being destroyed it still sends
    // events, and comparing with grid_ then would cast a half-destroyed object.
    if (event->type() == QEvent::KeyPress && watched == grid_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter opens the cell editor and, pressed again inside it, closes it.
            SGEdKeyDown(kKeyEnter);
            if (EditorOpen()) emit delegate_->closeEditor(editor_, QAbstractItemDelegate::NoHint);
            else if (QTableWidgetItem* item = grid_->currentItem()) grid_->editItem(item);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TKernelGridEditor::EditorOpened(QLineEdit* editor, int row, int col) {
    editor_ = editor;
    editorRow_ = row;
    editorCol_ = col;
    const QTableWidgetItem* item = grid_->item(row, col);
    editorStartText_ = item ? item->text() : QString();
    CB.Editing = true;
}

void TKernelGridEditor::EditorClosed(QWidget* editor) {
    if (editor != editor_) return;
    editor_.clear();
    CB.Editing = false;
}

}  // namespace lumivex
