#pragma once
// What the database window's selector lists: the records of one status (and type),
// in file order or in the alphabetical order of their names.
#include <QString>
#include <cstdint>
#include <vector>

namespace lumivex {

class TMicroBase;

struct TSelectorEntry {
    QString Name;
    // The record's position in the file: the one record a command on this entry may
    // write, whatever Index its header claims.
    int32_t Position = -1;
};

// Walks the base: the records whose status is Status and, for a type request above
// 0, whose filter type is that request.
std::vector<TSelectorEntry> SelectRecords(TMicroBase& store, uint8_t status, int typeRequest);
// Alphabetical as a Russian reader expects (Е, Ё, Ж; case aside), equal names in
// file order.
void SortByName(std::vector<TSelectorEntry>& entries);

}  // namespace lumivex
