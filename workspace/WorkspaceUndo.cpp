// The main window's undo and redo of image commands, and the question on exit.
#include <QAction>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ImageDesc.h"
#include "MainLumivex.h"

namespace lumivex {

// Records image commands on the two slots as undo steps, replays them, and asks about an unsaved
// finish image on exit. Undoable snapshots a slot before a command and records a step only if the
// table or file name changed afterwards. UndoOrRedo moves the slot's current state out, lets undo_
// exchange it for the step's state, and RestoreSlot writes that state back and redraws the
// picture. SlotDoc, SlotTable and SlotImage map a slot number to its document and control, so
// every routine here reaches a slot through them.
const char* const kAskSaveFinishOnExit =
    QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " Финишное изображение не сохранено.\r\n Сохранить его перед выходом?");
const char* const kUndoLoad = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Загрузка");
const char* const kUndoPaste = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Вставка");
const char* const kUndoImport = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Импорт");
const char* const kUndoCopy = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Копирование");
const char* const kUndoClear = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Очистка");
const char* const kUndoMirror = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Отражение");
const char* const kUndoTurn = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Поворот");
const char* const kUndoCrop = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Обрезка");

// kSlotMain means the main document; any other value means the finish document. SlotImage uses the
// same test, so a slot's table and its control always match.
TImageDocument& TFormLumivex::SlotDoc(int slot) { return slot == kSlotMain ? ws_.Main : ws_.Finish; }
TImgTabBGR& TFormLumivex::SlotTable(int slot) { return SlotDoc(slot).Table; }
TImageControl* TFormLumivex::SlotImage(int slot) const { return slot == kSlotMain ? ImageMain : TargetImage; }

void TFormLumivex::Undoable(const QString& name, int slot, const std::function<void()>& command) {
    TImageDocument& doc = SlotDoc(slot);
    // The snapshot is taken before the command so the comparison below sees the old state; it is
    // moved into the step, not copied again.
    TSlotSnapshot before = doc.Snapshot();
    command();
    // A new picture, or the same pixels from another file; a description merely
    // marked as the result of an operation is no step of its own.
    const bool changed = doc.Table != before.Table || doc.Desc.FileName != before.Desc.FileName;
    if (changed) undo_.Record(name, slot, std::move(before));
    UpdateControls();
}

void TFormLumivex::RestoreSlot(int slot, TSlotSnapshot state) {
    TImageControl* image = SlotImage(slot);
    SlotDoc(slot).Restore(std::move(state));
    const TImgTabBGR& table = SlotTable(slot);
    // An empty table has nothing to draw, so the picture is shrunk and filled with the background
    // colour instead.
    if (table.empty()) {
        ShrinkGraphic(&image->Picture());
        image->Changed();
        FillImage(image, BackgroundColor());
    } else {
        ImgTabToImage(table, image->Picture(), &progress_, ws_.Reporter);
        image->Changed();
    }
    // A selection belongs to the picture it was made on.
    if (slot == kSlotMain) SelStart = SelFinish;
    ClearStatus();
    ShowSlot(slot);
}

void TFormLumivex::UndoOrRedo(bool undo) {
    const TUndoStack::TStep* step = undo ? undo_.NextUndo() : undo_.NextRedo();
    // With nothing to undo or redo, the slot is left untouched.
    if (!step) return;
    const int slot = step->Slot;
    TImageDocument& doc = SlotDoc(slot);
    // The table is moved out of the document, not copied; the call below leaves in current the
    // state that RestoreSlot then puts into the slot.
    TSlotSnapshot current{std::move(doc.Table), doc.Desc};
    if (undo) undo_.Undo(current);
    else undo_.Redo(current);
    RestoreSlot(slot, std::move(current));
    UpdateControls();
}

void TFormLumivex::MMUndoClick() { UndoOrRedo(true); }
void TFormLumivex::MMRedoClick() { UndoOrRedo(false); }

bool TFormLumivex::FinishUnsaved() const {
    return ws_.Finish.Unsaved();
}

bool TFormLumivex::ConfirmExit() {
    // If nothing is unsaved, or there is no dialog service to ask with, the window may close
    // without a question.
    if (!FinishUnsaved() || !ws_.Dialogs) return true;
    switch (ws_.Dialogs->AskSaveChanges(tr(kAskSaveFinishOnExit))) {
    case TSaveAnswer::Save:
        // The save runs guarded so that a failure is reported here; whether it worked is judged
        // only by FinishUnsaved afterwards.
        RunGuarded([this] { MMSaveFromDestClick(); });
        // A cancelled or failed save keeps the window open.
        return !FinishUnsaved();
    case TSaveAnswer::Discard:
        return true;
    // Cancel falls through to the false return, so the window stays open.
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

}  // namespace lumivex
