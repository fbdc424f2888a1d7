#pragma once
// Filter records through the record store: the callers (the database window, the
// CLI, the tests) read, write, append and list TFilterRec values, never the bytes.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "MbFilterRec01.h"

namespace lumivex {

class TMicroBase;

// Record N decoded, or empty when there is no such record; the store's buffer then
// still holds the record last read or written.
std::optional<TFilterRec> ReadFilterRec(TMicroBase& store, int32_t n);
// The record over record N with the status; false when N is not a record of the file.
bool WriteFilterRec(TMicroBase& store, int32_t n, uint8_t status, const TFilterRec& rec);
// Appends the record as a working one; the number of records afterwards.
int32_t AppendFilterRec(TMicroBase& store, const TFilterRec& rec);

// One record of a listing.
struct TListedRec {
    // The record's position in the file: the one record a command on this entry may
    // write, whatever Index its header claims.
    int32_t Position = -1;
    uint8_t Status = 0;
    TFilterRec Rec;
};

constexpr int kAnyStatus = -1;
// Walks the base: the records of that status (kAnyStatus: every record) and, for a
// type request above 0, of that filter type, in file order.
std::vector<TListedRec> ListFilterRecs(TMicroBase& store, int status, int typeRequest);
// Alphabetical as a Russian reader expects (Е, Ё, Ж; case aside), equal names in
// file order.
void SortByName(std::vector<TListedRec>& entries);

}  // namespace lumivex
