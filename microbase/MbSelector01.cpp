/*
 * SelectRecords reads the base record by record and keeps each matching record's name with its
 * position; SortByName reorders such a list alphabetically, and the positions travel with the
 * names.
 */
#include "MbSelector01.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "MbFilterRec01.h"
#include "MbServiceDb01.h"

namespace lumivex {

std::vector<TSelectorEntry> SelectRecords(TMicroBase& store, uint8_t status, int typeRequest) {
    std::vector<TSelectorEntry> entries;
    // The walk ends at the first position ReadRec cannot deliver, such as the record count; a
    // device failure throws out of it.
    for (int32_t n = 0; store.ReadRec(n); ++n) {
        if (store.RecStatus() != status) continue;
        const TFilterRec rec = DecodeFilterRec(store.RecData());
        if (typeRequest > 0 && rec.FilterType != typeRequest) continue;
        entries.push_back({rec.FilterName, n});
    }
    return entries;
}

void SortByName(std::vector<TSelectorEntry>& entries) {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const TSelectorEntry& a, const TSelectorEntry& b) {
        return collator.compare(a.Name, b.Name) < 0;
    });
}

}  // namespace lumivex
