// TQueue2L: placement by mode letter, counters, the current element, the searches,
// and the exact messages of its refusals.
#include <gtest/gtest.h>

#include "Queue2L.h"
#include "Recorders.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;

namespace {

// Tests TQueue2L, a doubly linked list of TQueueLE elements holding a TRect. AddLE places an
// element by a mode letter: H or T for the ends, N or P after or before a reference, and lower
// case works the same. Count is the current length. Counter is the serial number given to each
// added element, and it resets only on FreeQueue. Curr follows the element last added or taken,
// and Work follows the element last made by NewLE. R builds 6 × 6 rectangles keyed by Left, so
// Lefts can show order and check the back links.
TRect R(int32_t left) { return TRect{left, 0, left + 6, 6}; }

// The Data.Left of every element from head to tail, and checks the back links.
std::vector<int32_t> Lefts(const TQueue2L& q) {
    std::vector<int32_t> out;
    const TQueueLE* prev = nullptr;
    for (const TQueueLE* p = q.Head(); p; p = p->Next) {
        // Each Prev must name the element visited just before; the tail must be the last one, and
        // Count must equal the number visited.
        EXPECT_EQ(p->Prev, prev);
        out.push_back(p->Data.Left);
        prev = p;
    }
    EXPECT_EQ(q.Tail(), prev);
    EXPECT_EQ(q.Count(), int32_t(out.size()));
    return out;
}

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Number is the Counter value at insertion: a came first and got 1, and the last head added got 7.
// Curr ends on that last added element. SelfRef points back to the element itself.
TEST(Queue2L, PlacesByModeLetter) {
    TQueue2L q;
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Head(), nullptr);
    TQueueLE* a = q.AddLE('T', nullptr, R(1));  // into the empty list: head and tail
    EXPECT_EQ(q.Head(), a);
    EXPECT_EQ(q.Tail(), a);
    q.AddLE('h', nullptr, R(0));
    TQueueLE* c = q.AddLE('t', nullptr, R(9));
    q.AddLE('N', a, R(2));   // after a
    q.AddLE('p', c, R(8));   // before c
    q.AddLE('N', c, R(10));  // after the tail: the new tail
    q.AddLE('P', q.Head(), R(-1));  // before the head: the new head
    EXPECT_EQ(Lefts(q), (std::vector<int32_t>{-1, 0, 1, 2, 8, 9, 10}));
    EXPECT_EQ(q.Counter(), 7);
    EXPECT_EQ(q.Curr(), q.Head());
    EXPECT_EQ(q.Head()->Number, 7u);
    EXPECT_EQ(a->Number, 1u);
    EXPECT_EQ(a->SelfRef, a);
    EXPECT_EQ(a->Busy, 0);
}

// N and P with no reference, and unknown letters, return null and use up no serial number, so
// Counter stays 1. InsertLE with a null element adds nothing.
TEST(Queue2L, RefusedPlacesAddNothing) {
    TQueue2L q;
    q.AddLE('T', nullptr, R(1));
    EXPECT_EQ(q.AddLE('N', nullptr, R(2)), nullptr);  // N and P need a reference
    EXPECT_EQ(q.AddLE('P', nullptr, R(2)), nullptr);
    EXPECT_EQ(q.AddLE('X', q.Head(), R(2)), nullptr);  // no such mode
    EXPECT_EQ(q.AddLE('C', q.Head(), R(2)), nullptr);
    q.InsertLE('T', nullptr, nullptr);
    EXPECT_EQ(Lefts(q), std::vector<int32_t>{1});
    EXPECT_EQ(q.Counter(), 1);
}

// TakeLE removes the head or tail and returns it, with Curr moving to the new end. UnlinkLE
// returns null for elements outside the list and for null. Taken elements are freed with FreeLE,
// which accepts them because the list made them.
TEST(Queue2L, TakeAndUnlink) {
    TQueue2L q;
    for (int i = 0; i < 5; ++i) q.AddLE('T', nullptr, R(i));
    TQueueLE* head = q.TakeLE('H');
    EXPECT_EQ(head->Data.Left, 0);
    EXPECT_EQ(q.Curr(), q.Head());
    TQueueLE* tail = q.TakeLE('t');
    EXPECT_EQ(tail->Data.Left, 4);
    EXPECT_EQ(q.Curr(), q.Tail());
    EXPECT_EQ(Lefts(q), (std::vector<int32_t>{1, 2, 3}));
    // A middle element: Curr is cleared when it was that element.
    TQueueLE* mid = q.Head()->Next;
    q.AddLE('N', mid, R(7));
    TQueueLE* seven = q.Curr();
    EXPECT_EQ(q.UnlinkLE('C', seven), seven);
    EXPECT_EQ(q.Curr(), nullptr);
    EXPECT_EQ(q.UnlinkLE('C', mid), mid);
    EXPECT_EQ(Lefts(q), (std::vector<int32_t>{1, 3}));
    // Elements not in the list are not unlinked.
    EXPECT_EQ(q.UnlinkLE('C', mid), nullptr);
    EXPECT_EQ(q.UnlinkLE('C', nullptr), nullptr);
    for (TQueueLE* e : {head, tail, mid, seven}) EXPECT_TRUE(q.FreeLE(e));
    TQueueLE* one = q.TakeLE('H');
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(q.FreeLE(one));
    TQueueLE* last = q.TakeLE('H');
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Head(), nullptr);
    EXPECT_EQ(q.Tail(), nullptr);
    EXPECT_EQ(q.TakeLE('H'), nullptr);
    EXPECT_EQ(q.TakeLE('T'), nullptr);
    q.FreeLE(last);
    // The serial counter keeps running until FreeQueue.
    EXPECT_EQ(q.Counter(), 6);
}

// DelLE unlinks and frees. A Busy element is refused with one information message and stays in the
// list. An element outside the list is ignored without a message.
TEST(Queue2L, DelLE) {
    TRecordingReporter rep;
    TQueue2L q(&rep);
    for (int i = 0; i < 4; ++i) q.AddLE('T', nullptr, R(i));
    q.DelLE('H', nullptr);
    q.DelLE('T', nullptr);
    EXPECT_EQ(Lefts(q), (std::vector<int32_t>{1, 2}));
    TQueueLE* busy = q.Head();
    busy->Busy = 1;
    q.DelLE('C', busy);
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Entries[0].Kind, "information");
    EXPECT_EQ(rep.Last(), U("TQueue2L.DelLE : Элемент занят.Удаление элемента отменено."));
    EXPECT_EQ(Lefts(q), (std::vector<int32_t>{1, 2}));
    busy->Busy = 0;
    q.DelLE('c', busy);
    EXPECT_EQ(Lefts(q), std::vector<int32_t>{2});
    TQueueLE stranger;
    q.DelLE('C', &stranger);  // not in the list: nothing
    EXPECT_EQ(Lefts(q), std::vector<int32_t>{2});
    EXPECT_EQ(rep.Entries.size(), 1u);
}

// FreeLE(nullptr) returns false without a report. An element whose SelfRef is null is refused with
// a message. NewLE returns a zeroed, unlinked element, sets Work to it and leaves Count unchanged.
TEST(Queue2L, FreeLERefusesWhatIsNoElement) {
    TRecordingReporter rep;
    TQueue2L q(&rep);
    EXPECT_FALSE(q.FreeLE(nullptr));
    EXPECT_TRUE(rep.Entries.empty());
    TQueueLE stranger;  // SelfRef is nil: not made by NewLE
    EXPECT_FALSE(q.FreeLE(&stranger));
    EXPECT_EQ(rep.Last(), U("TQueue2L.FreeLE : Немогу идетеифицировать элемент!"));
    TQueueLE* e = q.NewLE();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(q.Work(), e);
    EXPECT_EQ(e->SelfRef, e);
    EXPECT_EQ(e->Next, nullptr);
    EXPECT_EQ(e->Number, 0u);
    EXPECT_EQ(e->Data, TRect{});
    EXPECT_EQ(q.Count(), 0);
    EXPECT_TRUE(q.FreeLE(e));
}

TEST(Queue2L, FreeQueueResetsEverything) {
    TQueue2L q;
    for (int i = 0; i < 3; ++i) q.AddLE('T', nullptr, R(i));
    q.FreeQueue();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Counter(), 0);
    EXPECT_EQ(q.Head(), nullptr);
    EXPECT_EQ(q.Tail(), nullptr);
    EXPECT_EQ(q.Curr(), nullptr);
    q.AddLE('T', nullptr, R(5));
    // FreeQueue reset the counter, so numbering starts again at 1.
    EXPECT_EQ(q.Head()->Number, 1u);
}

// LEAtPoint counts edges as inside. An element with no area is hit only at its exact point. Where
// rectangles overlap, the earlier one in the list wins. LERightOf(x) is the first element whose
// Left is strictly greater than x. For an element outside the list, the lookups return null or an
// empty rectangle, and SetLERect leaves it unchanged.
TEST(Queue2L, Searches) {
    TQueue2L q;
    TQueueLE* zero = q.AddLE('T', nullptr, TRect{0, 10, 0, 10});  // no area
    TQueueLE* a = q.AddLE('T', nullptr, TRect{20, 30, 26, 36});
    TQueueLE* b = q.AddLE('T', nullptr, TRect{24, 30, 30, 36});  // overlaps a
    TQueueLE* end = q.AddLE('T', nullptr, TRect{50, 0, 50, 0});
    struct Hit {
        int X, Y;
        TQueueLE* Want;
    };
    for (const Hit& h : {Hit{0, 10, zero}, Hit{1, 10, nullptr}, Hit{20, 30, a}, Hit{26, 36, a}, Hit{27, 36, b},
                         Hit{25, 33, a}, Hit{30, 37, nullptr}, Hit{50, 0, end}, Hit{19, 30, nullptr}})
        EXPECT_EQ(q.LEAtPoint(h.X, h.Y), h.Want) << h.X << "," << h.Y;
    EXPECT_EQ(q.LERightOf(-1), zero);
    EXPECT_EQ(q.LERightOf(0), a);
    EXPECT_EQ(q.LERightOf(20), b);
    EXPECT_EQ(q.LERightOf(24), end);
    EXPECT_EQ(q.LERightOf(50), nullptr);
    EXPECT_EQ(q.FindLE(b), b);
    EXPECT_EQ(q.PrevLE(b), a);
    EXPECT_EQ(q.NextLE(b), end);
    EXPECT_EQ(q.NextLE(end), nullptr);
    EXPECT_EQ(q.GetLEX(a), 20);
    EXPECT_EQ(q.GetLEY(a), 30);
    q.SetLERect(a, TRect{1, 2, 3, 4});
    EXPECT_EQ(q.GetLERect(a), (TRect{1, 2, 3, 4}));
    TQueueLE stranger;
    stranger.Data = TRect{9, 9, 9, 9};
    EXPECT_EQ(q.FindLE(&stranger), nullptr);
    EXPECT_EQ(q.GetLERect(&stranger), TRect{});
    EXPECT_EQ(q.PrevLE(&stranger), nullptr);
    q.SetLERect(&stranger, TRect{});
    EXPECT_EQ(stranger.Data, (TRect{9, 9, 9, 9}));
}
