/*
 * Moves TFilterRec values in and out of a TMicroBase through its record buffer. A read decodes the
 * buffer that ReadRec returns. A write or append first copies the encoded bytes in with
 * PutRecData, and only then asks the store to write or add. ListFilterRecs reads by position from
 * 0 until a read fails, and SortByName orders the result for display.
 */
#include "MbFilterStore01.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "MbServiceDb01.h"

namespace lumivex {

std::optional<TFilterRec> ReadFilterRec(TMicroBase& store, int32_t n) {
    const uint8_t* data = store.ReadRec(n);
    if (!data) return std::nullopt;
    return DecodeFilterRec(data);
}

bool WriteFilterRec(TMicroBase& store, int32_t n, uint8_t status, const TFilterRec& rec) {
    const TFilterRecBytes bytes = EncodeFilterRec(rec);
    // Short-circuit: when the bytes cannot be put into the buffer, nothing is written and false
    // comes back.
    return store.PutRecData(bytes.data()) && store.WriteRec(status, n);
}

int32_t AppendFilterRec(TMicroBase& store, const TFilterRec& rec) {
    const TFilterRecBytes bytes = EncodeFilterRec(rec);
    // On failure the record count is returned unchanged.
    if (!store.PutRecData(bytes.data())) return store.RecCount();
    return store.AddRec();
}

std::vector<TListedRec> ListFilterRecs(TMicroBase& store, int status, int typeRequest) {
    std::vector<TListedRec> entries;
    for (int32_t n = 0;; ++n) {
        std::optional<TFilterRec> rec = ReadFilterRec(store, n);
        if (!rec) break;
        // Taken right after the read, so the status belongs to record n.
        const uint8_t s = store.RecStatus();
        if (status != kAnyStatus && s != status) continue;
        // A type request of 0 or less lets every type through.
        if (typeRequest > 0 && rec->FilterType != typeRequest) continue;
        entries.push_back({n, s, std::move(*rec)});
    }
    return entries;
}

void SortByName(std::vector<TListedRec>& entries) {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps file order among names the collator finds equal.
    std::stable_sort(entries.begin(), entries.end(), [&collator](const TListedRec& a, const TListedRec& b) {
        return collator.compare(a.Rec.FilterName, b.Rec.FilterName) < 0;
    });
}

}  // namespace lumivex
