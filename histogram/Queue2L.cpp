/*
 * Implements the doubly linked list of rectangles. NewLE creates an element and stamps SelfRef
 * with its own address, PutLE and InsertLE link it in, AddLE does all of these in one call, TakeLE
 * and UnlinkLE detach it, and FreeLE, DelLE and FreeQueue release it. Count is the number of
 * linked elements, Counter grows on each link and gives Number, Curr follows the last link or
 * take, and Work follows the last element created, visited or detached. An element must be
 * detached before FreeLE, because FreeLE never touches its neighbours. Failures are translated and
 * passed to the reporter, or dropped when there is none.
 */
#include "Queue2L.h"

#include <QCoreApplication>
#include <cctype>
#include <new>

namespace lumivex {

const char* const kMsgNewLE =
    QT_TRANSLATE_NOOP("TQueue2L", "TQueue2L.NewLE : Недостаточно памяти для нового элемента!");
const char* const kMsgFreeLENotElement =
    QT_TRANSLATE_NOOP("TQueue2L", "TQueue2L.FreeLE : Немогу идетеифицировать элемент!");
const char* const kMsgFreeLEFailed =
    QT_TRANSLATE_NOOP("TQueue2L", "TQueue2L.FreeLE : Немогу освободить память элемента!");
const char* const kMsgFreeQueue =
    QT_TRANSLATE_NOOP("TQueue2L", "TQueue2L.FreeQueue : Немогу освободить fpCurr элемент очереди!");
const char* const kMsgAddLE = QT_TRANSLATE_NOOP("TQueue2L", "TQueue2L.AddLE : Не могу получить память для элемента");
const char* const kMsgDelLEBusy =
    QT_TRANSLATE_NOOP("TQueue2L", "TQueue2L.DelLE : Элемент занят.Удаление элемента отменено.");

namespace {
// Mode letters are compared in upper case, so 'h' and 'H' mean the same place; the cast keeps
// std::toupper away from negative char values.
char Up(char mode) { return char(std::toupper(static_cast<unsigned char>(mode))); }
}  // namespace

TQueue2L::~TQueue2L() {
    // No boxes while the program ends.
    rep_ = nullptr;
    // With rep_ cleared, a failure inside FreeQueue is not reported.
    FreeQueue();
}

// The context "TQueue2L" matches the QT_TRANSLATE_NOOP marks above, so the marked texts are found
// in the translation.
void TQueue2L::Inform(const char* text) const { Inform(QCoreApplication::translate("TQueue2L", text)); }

void TQueue2L::Inform(const QString& text) const {
    if (rep_) rep_->Information(text);
}

TQueueLE* TQueue2L::NewLE() {
    // The nothrow form gives null instead of throwing, so running out of memory becomes a message;
    // the default member initialisers zero every field.
    auto* e = new (std::nothrow) TQueueLE;
    if (!e) {
        Inform(kMsgNewLE);
        return nullptr;
    }
    e->SelfRef = e;
    fpWork_ = e;
    return e;
}

bool TQueue2L::FreeLE(TQueueLE* e) {
    if (!e) return false;
    // Only an address that SelfRef confirms is deleted; the stamp is cleared before delete.
    if (e->SelfRef != e) {
        Inform(kMsgFreeLENotElement);
        return false;
    }
    // Releasing memory cannot fail here, so kMsgFreeLEFailed is never shown.
    e->SelfRef = nullptr;
    delete e;
    return true;
}

void TQueue2L::FreeQueue() {
    // The head is detached before it is freed, so if FreeLE refuses an element, the rest of the
    // list is still linked and the counters are not reset.
    while (fpHead_) {
        fpCurr_ = fpHead_;
        fpHead_ = fpHead_->Next;
        if (fpHead_) fpHead_->Prev = nullptr;
        if (!FreeLE(fpCurr_)) {
            Inform(kMsgFreeQueue);
            return;
        }
        --fCount_;
    }
    fpTail_ = nullptr;
    fpCurr_ = nullptr;
    fpWork_ = nullptr;
    // Numbering starts again from 1 after the list is emptied.
    fCounter_ = 0;
    fCount_ = 0;
}

void TQueue2L::Linked(TQueueLE* e) {
    // fCounter_ only grows while the list lives, and fCount_ follows the live elements. For
    // example, insert three, delete one and insert again: the new Number is 4 and Count is 3.
    ++fCounter_;
    ++fCount_;
    e->Number = uint32_t(fCounter_);
    fpCurr_ = e;
}

void TQueue2L::Unlinked() {
    --fCount_;
    // Once the list is empty, the count is forced to 0 whatever it was.
    if (!fpHead_) fCount_ = 0;
}

void TQueue2L::LinkFirst(TQueueLE* e) {
    e->Next = e->Prev = nullptr;
    fpHead_ = fpTail_ = e;
    Linked(e);
}

void TQueue2L::PutLE(char mode, TQueueLE* e) {
    if (!Genuine(e)) return;
    const char m = Up(mode);
    // Any letter but H or T is ignored without a message; on an empty list both letters place e as
    // the only element.
    if (m != 'H' && m != 'T') return;
    if (!fpHead_) {
        LinkFirst(e);
        return;
    }
    if (m == 'H') {
        e->Prev = nullptr;
        e->Next = fpHead_;
        fpHead_->Prev = e;
        fpHead_ = e;
    } else {
        e->Next = nullptr;
        e->Prev = fpTail_;
        fpTail_->Next = e;
        fpTail_ = e;
    }
    Linked(e);
}

void TQueue2L::InsertLE(char mode, TQueueLE* ref, TQueueLE* e) {
    if (!Genuine(e)) return;
    const char m = Up(mode);
    if (m == 'H' || m == 'T') {
        PutLE(m, e);
        return;
    }
    if (m != 'N' && m != 'P') return;
    // ref is checked only by its SelfRef stamp, so the caller must pass an element of this list.
    if (!Genuine(ref)) return;
    // On an empty list ref is ignored and e becomes the only element.
    if (!fpHead_) {
        LinkFirst(e);
        return;
    }
    if (m == 'N') {
        // Placing after the tail or before the head goes through PutLE so that fpTail_ or fpHead_
        // moves as well.
        if (ref == fpTail_) {
            PutLE('T', e);
            return;
        }
        e->Prev = ref;
        e->Next = ref->Next;
        ref->Next->Prev = e;
        ref->Next = e;
    } else {
        if (ref == fpHead_) {
            PutLE('H', e);
            return;
        }
        e->Next = ref;
        e->Prev = ref->Prev;
        ref->Prev->Next = e;
        ref->Prev = e;
    }
    Linked(e);
}

TQueueLE* TQueue2L::AddLE(char mode, TQueueLE* ref, const TRect& rect) {
    TQueueLE* e = NewLE();
    if (!e) {
        Inform(kMsgAddLE);
        return nullptr;
    }
    e->Data = rect;
    const int32_t before = fCount_;
    InsertLE(mode, ref, e);
    // InsertLE returns nothing, so a refused place shows up only as an unchanged count. For
    // example, mode 'X' leaves fCount_ the same, the element is freed and null is returned.
    if (fCount_ == before) {  // the place was refused: the element is not kept
        FreeLE(e);
        return nullptr;
    }
    return e;
}

TQueueLE* TQueue2L::TakeLE(char mode) {
    const char m = Up(mode);
    // The detached element is not freed: the caller owns it.
    if (!fpHead_ || (m != 'H' && m != 'T')) return nullptr;
    TQueueLE* e;
    if (m == 'H') {
        e = fpHead_;
        fpHead_ = e->Next;
        if (fpHead_) fpHead_->Prev = nullptr;
        else fpTail_ = nullptr;
        fpCurr_ = fpHead_;
    } else {
        e = fpTail_;
        fpTail_ = e->Prev;
        if (fpTail_) fpTail_->Next = nullptr;
        else fpHead_ = nullptr;
        fpCurr_ = fpTail_;
    }
    e->Next = e->Prev = nullptr;
    fpWork_ = e;
    Unlinked();
    return e;
}

TQueueLE* TQueue2L::UnlinkLE(char mode, TQueueLE* e) {
    const char m = Up(mode);
    if (m == 'H' || m == 'T') return TakeLE(m);
    // For C the element is searched for first, so a pointer that is not in this list gives null.
    if (m != 'C' || !FindLE(e)) return nullptr;
    if (e == fpHead_) return TakeLE('H');
    if (e == fpTail_) return TakeLE('T');
    e->Prev->Next = e->Next;
    e->Next->Prev = e->Prev;
    e->Next = e->Prev = nullptr;
    // Curr must not be left pointing at a detached element.
    if (fpCurr_ == e) fpCurr_ = nullptr;
    fpWork_ = e;
    Unlinked();
    return e;
}

void TQueue2L::DelLE(char mode, TQueueLE* e) {
    const char m = Up(mode);
    TQueueLE* victim = m == 'C' ? FindLE(e) : m == 'H' ? fpHead_ : m == 'T' ? fpTail_ : nullptr;
    if (!victim) return;
    // A non-zero Busy blocks deletion with a message and leaves the element linked.
    if (victim->Busy != 0) {
        Inform(kMsgDelLEBusy);
        return;
    }
    FreeLE(UnlinkLE('C', victim));
}

TQueueLE* TQueue2L::FindLE(const TQueueLE* e) const {
    if (!e) return nullptr;
    for (TQueueLE* p = fpHead_; p; p = p->Next) {
        // Work is updated even in this const search, so after a miss it holds the tail.
        fpWork_ = p;
        if (p == e && p->SelfRef == e) return p;
    }
    return nullptr;
}

TQueueLE* TQueue2L::PrevLE(const TQueueLE* e) const {
    const TQueueLE* p = FindLE(e);
    return p ? p->Prev : nullptr;
}

TQueueLE* TQueue2L::NextLE(const TQueueLE* e) const {
    const TQueueLE* p = FindLE(e);
    return p ? p->Next : nullptr;
}

TRect TQueue2L::GetLERect(const TQueueLE* e) const {
    const TQueueLE* p = FindLE(e);
    // An unknown element gives a zero rectangle, so GetLEX and GetLEY return 0 for it, just as for
    // a point at 0.
    return p ? p->Data : TRect{};
}

void TQueue2L::SetLERect(TQueueLE* e, const TRect& rect) {
    if (TQueueLE* p = FindLE(e)) p->Data = rect;
}

int32_t TQueue2L::GetLEX(const TQueueLE* e) const { return GetLERect(e).Left; }
int32_t TQueue2L::GetLEY(const TQueueLE* e) const { return GetLERect(e).Top; }

TQueueLE* TQueue2L::LEAtPoint(int32_t x, int32_t y) const {
    for (TQueueLE* p = fpHead_; p; p = p->Next) {
        fpWork_ = p;
        const TRect& d = p->Data;
        // Edges count as inside; when rectangles overlap, the one nearest the head wins.
        if (d.Left <= x && x <= d.Right && d.Top <= y && y <= d.Bottom) return p;
    }
    return nullptr;
}

TQueueLE* TQueue2L::LERightOf(int32_t x) const {
    for (TQueueLE* p = fpHead_; p; p = p->Next) {
        fpWork_ = p;
        // Strictly greater, so an element at column x itself is passed over. In a list sorted by
        // Left, the result is the element to insert before.
        if (p->Data.Left > x) return p;
    }
    return nullptr;
}

}  // namespace lumivex
