#pragma once
// One image slot of the workspace (the main image or the finish image): its pixel table,
// where the picture came from, and whether a result in it is still unsaved. The windows
// show a slot and hand their results to it; none keeps a copy of this state of its own.
#include <QObject>

#include "ImageDesc.h"
#include "Tables.h"
#include "UndoStack.h"

namespace lumivex {

// The name an operation's result carries until it is saved.
extern const char* const kUnnamedPicture;  // "NoName"

class TImageDocument : public QObject {
    Q_OBJECT
public:
    TImageDocument();

    // The pixels and their description, for reading; changes go through the setters
    // below, which say Changed().
    TImgTabBGR Table;
    TImageDesc Desc;

    // A picture read from a file, or saved to one: its name and kind, nothing unsaved.
    void SetFile(const QString& fileName, uint8_t origin, uint8_t srcPixelFormat);
    // The result of an operation: the slot holds it unnamed and unsaved.
    void SetResult(TImgTabBGR table);
    // The table was changed in place by an operation: unnamed and unsaved, as SetResult.
    void MarkResult();
    // Nothing in the slot: no pixels, unnamed; nothing to save.
    void Clear();

    // True when the slot holds pixels that no file has: an operation's result (and also a
    // pasted or imported picture) not saved since.
    bool Unsaved() const;

    TSlotSnapshot Snapshot() const { return TSlotSnapshot{Table, Desc}; }
    // Takes the state back (an undo or redo step), moving its table in.
    void Restore(TSlotSnapshot state);

signals:
    // The table or the description changed: the views redraw, the title follows.
    void Changed();
};

}  // namespace lumivex
