#include "UndoStack.h"

#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// A slot state of one row of n bytes, all of them v.
TSlotSnapshot State(size_t n, uint8_t v, const char* name = "a.bmp") {
    TSlotSnapshot s;
    s.Table = {std::vector<uint8_t>(n, v)};
    s.Desc.FileName = QString::fromLatin1(name);
    s.Desc.Origin = kOriginBmp;
    return s;
}

}  // namespace

TEST(TUndoStack, StepsGoBackAndForthAcrossSlots) {
    // Slot 0 and slot 1 change in turn; the present states are kept by the caller.
    TSlotSnapshot present[2] = {State(3, 0), State(3, 100)};
    TUndoStack stack;
    std::vector<TSlotSnapshot> history[2] = {{present[0]}, {present[1]}};
    const int order[] = {0, 1, 1, 0, 1};
    for (int i = 0; i < 5; ++i) {
        const int slot = order[i];
        stack.Record(QStringLiteral("step %1").arg(i), slot, present[slot]);
        present[slot] = State(size_t(4 + i), uint8_t(i + 1), "NoName");
        history[slot].push_back(present[slot]);
    }
    // Back to the start, step by step, each step naming itself and its slot.
    for (int i = 4; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_NE(stack.NextUndo(), nullptr);
        EXPECT_EQ(stack.NextUndo()->Name, QStringLiteral("step %1").arg(i));
        const int slot = stack.NextUndo()->Slot;
        EXPECT_EQ(slot, order[i]);
        ASSERT_TRUE(stack.Undo(present[slot]));
        history[slot].pop_back();
        EXPECT_EQ(present[slot], history[slot].back());
    }
    EXPECT_FALSE(stack.Undo(present[0]));
    EXPECT_EQ(present[0], State(3, 0));
    EXPECT_EQ(present[1], State(3, 100));
    // And forward again to the end.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(stack.NextRedo(), nullptr);
        const int slot = stack.NextRedo()->Slot;
        ASSERT_TRUE(stack.Redo(present[slot]));
        EXPECT_EQ(present[slot], State(size_t(4 + i), uint8_t(i + 1), "NoName"));
    }
    EXPECT_FALSE(stack.Redo(present[0]));
    EXPECT_EQ(stack.Steps(), 5u);
}

TEST(TUndoStack, ANewCommandEndsTheRedoList) {
    TUndoStack stack;
    TSlotSnapshot now = State(3, 2);
    stack.Record(QStringLiteral("one"), 0, State(3, 1));
    ASSERT_TRUE(stack.Undo(now));
    EXPECT_EQ(now, State(3, 1));
    ASSERT_NE(stack.NextRedo(), nullptr);
    stack.Record(QStringLiteral("two"), 0, now);
    EXPECT_EQ(stack.NextRedo(), nullptr);
    EXPECT_EQ(stack.NextUndo()->Name, QStringLiteral("two"));
    EXPECT_EQ(stack.Steps(), 1u);
    EXPECT_EQ(stack.Bytes(), SnapshotBytes(State(3, 1)));
}

TEST(TUndoStack, BoundsDropTheOldestSteps) {
    const size_t one = SnapshotBytes(State(1000, 0));
    struct Case {
        const char* name;
        size_t maxSteps, maxBytes;
        size_t kept;
    } cases[] = {
        {"steps bound", 3, size_t(1) << 30, 3},
        {"bytes bound", 100, one * 4 + one / 2, 4},
        {"both, steps first", 2, one * 4, 2},
        {"a step larger than the bound is not kept", 100, one / 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TUndoStack stack(c.maxSteps, c.maxBytes);
        for (int i = 0; i < 10; ++i) stack.Record(QString::number(i), 0, State(1000, uint8_t(i)));
        EXPECT_EQ(stack.Steps(), c.kept);
        EXPECT_LE(stack.Bytes(), c.maxBytes);
        // What is kept is the newest: undoing all of it ends at step 10 - kept.
        TSlotSnapshot now = State(1000, 99);
        size_t undone = 0;
        while (stack.Undo(now)) ++undone;
        EXPECT_EQ(undone, c.kept);
        if (c.kept > 0) EXPECT_EQ(now, State(1000, uint8_t(10 - c.kept)));
    }
}
