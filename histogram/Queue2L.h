#pragma once
// TQueue2L: a doubly linked list whose elements each carry a rectangle.
// A mode letter, upper or lower case, picks the place: H head, T tail, N after a
// reference element, P before one, C a given element. Failures are told in plain
// message boxes (the reporter's Information) with their fixed texts; nothing is
// raised to the caller.
#include <cstdint>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

extern const char* const kMsgNewLE;
extern const char* const kMsgFreeLENotElement;
extern const char* const kMsgFreeLEFailed;
extern const char* const kMsgFreeQueue;
extern const char* const kMsgAddLE;
extern const char* const kMsgDelLEBusy;

// One element, zero-filled when created; SelfRef is its own address and marks a
// genuine element.
struct TQueueLE {
    TQueueLE* Next = nullptr;  // toward the tail
    TQueueLE* Prev = nullptr;  // toward the head
    uint32_t Number = 0;       // serial number given at insertion
    TRect Data{};
    int32_t Busy = 0;          // non-zero: must not be deleted
    TQueueLE* SelfRef = nullptr;
};

class TQueue2L {
public:
    explicit TQueue2L(IReporter* rep = nullptr) : rep_(rep) {}
    ~TQueue2L();
    TQueue2L(const TQueue2L&) = delete;
    TQueue2L& operator=(const TQueue2L&) = delete;

    void SetReporter(IReporter* rep) { rep_ = rep; }
    IReporter* Reporter() const { return rep_; }

    // A new zero-filled element, not linked; nil (after the message) without memory.
    TQueueLE* NewLE();
    // Frees an element that is not in any list; false for nil or a foreign address.
    bool FreeLE(TQueueLE* e);
    // Frees every element; counters back to 0.
    void FreeQueue();

    void PutLE(char mode, TQueueLE* e);
    void InsertLE(char mode, TQueueLE* ref, TQueueLE* e);
    // NewLE, Data := rect, InsertLE; the new element, or nil.
    TQueueLE* AddLE(char mode, TQueueLE* ref, const TRect& rect);
    TQueueLE* TakeLE(char mode);
    TQueueLE* UnlinkLE(char mode, TQueueLE* e);
    void DelLE(char mode, TQueueLE* e);

    TQueueLE* FindLE(const TQueueLE* e) const;
    TQueueLE* PrevLE(const TQueueLE* e) const;
    TQueueLE* NextLE(const TQueueLE* e) const;
    TRect GetLERect(const TQueueLE* e) const;
    void SetLERect(TQueueLE* e, const TRect& rect);
    int32_t GetLEX(const TQueueLE* e) const;
    int32_t GetLEY(const TQueueLE* e) const;
    // The first element from the head whose Data contains (x, y), edges included.
    TQueueLE* LEAtPoint(int32_t x, int32_t y) const;
    // The first element from the head whose Data.Left > x.
    TQueueLE* LERightOf(int32_t x) const;

    int32_t Count() const { return fCount_; }
    int32_t Counter() const { return fCounter_; }
    TQueueLE* Head() const { return fpHead_; }
    TQueueLE* Tail() const { return fpTail_; }
    TQueueLE* Curr() const { return fpCurr_; }
    TQueueLE* Work() const { return fpWork_; }

protected:
    void Inform(const char* text) const;
    void Inform(const QString& text) const;

private:
    static bool Genuine(const TQueueLE* e) { return e && e->SelfRef == e; }
    void Linked(TQueueLE* e);
    void Unlinked();
    void LinkFirst(TQueueLE* e);

    IReporter* rep_ = nullptr;
    int32_t fCounter_ = 0;
    int32_t fCount_ = 0;
    TQueueLE* fpHead_ = nullptr;
    TQueueLE* fpTail_ = nullptr;
    TQueueLE* fpCurr_ = nullptr;
    mutable TQueueLE* fpWork_ = nullptr;
};

}  // namespace lumivex
