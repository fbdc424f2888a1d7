#pragma once
// The steps a user can take back: for each command that changed an image, the state
// its slot had before. Bounded both in steps and in bytes, so that a session with
// large photos never runs the machine out of memory for history.
#include <QString>
#include <cstddef>
#include <deque>

#include "ImageDesc.h"
#include "Tables.h"

namespace lumivex {

// What a slot holds: the table and the description of where it came from.
struct TSlotSnapshot {
    TImgTabBGR Table;
    TImageDesc Desc;
};

bool SameDesc(const TImageDesc& a, const TImageDesc& b);
bool operator==(const TSlotSnapshot& a, const TSlotSnapshot& b);

// The bytes a snapshot keeps alive.
size_t SnapshotBytes(const TSlotSnapshot& s);

class TUndoStack {
public:
    static constexpr size_t kDefaultMaxSteps = 20;
    static constexpr size_t kDefaultMaxBytes = size_t(1) << 30;

    struct TStep {
        QString Name;  // the command, as the menu shows it
        int Slot = 0;
        TSlotSnapshot State;
    };

    explicit TUndoStack(size_t maxSteps = kDefaultMaxSteps, size_t maxBytes = kDefaultMaxBytes);

    // A command changed Slot; Before is what the slot held. Ends the redo list. The
    // oldest steps go when a bound is passed; a step larger than the byte bound on its
    // own is not kept at all (and the older history goes with it, as it no longer
    // leads to the present).
    void Record(const QString& name, int slot, TSlotSnapshot before);

    const TStep* NextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
    const TStep* NextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }

    // Exchanges the next step's state with Current, what its slot holds now, and moves
    // the step to the other list. Current must be the state of NextUndo()->Slot
    // (NextRedo()->Slot); false when there is nothing to take back (bring back).
    bool Undo(TSlotSnapshot& current);
    bool Redo(TSlotSnapshot& current);

    void Clear();
    size_t Steps() const { return undo_.size() + redo_.size(); }
    size_t Bytes() const { return bytes_; }
    size_t MaxSteps() const { return maxSteps_; }
    size_t MaxBytes() const { return maxBytes_; }

private:
    bool Exchange(std::deque<TStep>& from, std::deque<TStep>& to, TSlotSnapshot& current);
    void Trim();
    std::deque<TStep> undo_, redo_;
    size_t bytes_ = 0;
    size_t maxSteps_, maxBytes_;
};

}  // namespace lumivex
