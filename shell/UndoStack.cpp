/*
 * Keeps the undo_ and redo_ deques and a running total bytes_ that each push, pop and swap adjusts
 * by SnapshotBytes of the state that moves. Record empties redo_ and pushes the earlier state.
 * Undo and Redo both go through Exchange, which swaps a step's state with the caller's and moves
 * the step to the other list, so one step serves both directions. Trim runs last and drops front
 * steps until both bounds hold.
 */
#include "UndoStack.h"

#include <utility>

namespace lumivex {

bool SameDesc(const TImageDesc& a, const TImageDesc& b) {
    return a.FileName == b.FileName && a.Origin == b.Origin && a.SrcPixelFormat == b.SrcPixelFormat;
}

bool operator==(const TSlotSnapshot& a, const TSlotSnapshot& b) { return SameDesc(a.Desc, b.Desc) && a.Table == b.Table; }

size_t SnapshotBytes(const TSlotSnapshot& s) {
    // Counts capacity, not size, since reserved row memory stays allocated; the row headers count
    // through the outer capacity.
    size_t n = sizeof(TSlotSnapshot) + s.Table.capacity() * sizeof(TImgTabBGR::value_type);
    for (const auto& row : s.Table) n += row.capacity();
    return n;
}

TUndoStack::TUndoStack(size_t maxSteps, size_t maxBytes) : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

void TUndoStack::Record(const QString& name, int slot, TSlotSnapshot before) {
    for (const TStep& s : redo_) bytes_ -= SnapshotBytes(s.State);
    redo_.clear();
    const size_t size = SnapshotBytes(before);
    if (size > maxBytes_ || maxSteps_ == 0) {
        Clear();
        return;
    }
    undo_.push_back({name, slot, std::move(before)});
    bytes_ += size;
    Trim();
}

bool TUndoStack::Exchange(std::deque<TStep>& from, std::deque<TStep>& to, TSlotSnapshot& current) {
    if (from.empty()) return false;
    TStep step = std::move(from.back());
    from.pop_back();
    bytes_ -= SnapshotBytes(step.State);
    std::swap(step.State, current);
    // The state now held may be larger than the one given away, so the bounds are checked again.
    bytes_ += SnapshotBytes(step.State);
    to.push_back(std::move(step));
    Trim();
    return true;
}

bool TUndoStack::Undo(TSlotSnapshot& current) { return Exchange(undo_, redo_, current); }
bool TUndoStack::Redo(TSlotSnapshot& current) { return Exchange(redo_, undo_, current); }

void TUndoStack::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void TUndoStack::Trim() {
    // The steps furthest from the present go first: the oldest undo, then the
    // furthest redo.
    while (!undo_.empty() || !redo_.empty()) {
        if (Steps() <= maxSteps_ && bytes_ <= maxBytes_) break;
        std::deque<TStep>& list = !undo_.empty() ? undo_ : redo_;
        bytes_ -= SnapshotBytes(list.front().State);
        list.pop_front();
    }
}

}  // namespace lumivex
