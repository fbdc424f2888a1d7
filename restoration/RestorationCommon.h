#pragma once
// What the restoration routines share: the check of a table at entry and the row
// grain of their parallel loops.
#include <algorithm>

#include "Tables.h"
#include "Threads.h"

namespace lumivex::restoration {

// A table the routines take: at least one pixel, every row as long as the first and
// made of whole pixels.
inline bool UsableTable(const TImgTabBGR& tab) {
    if (tab.empty() || tab[0].size() < 3 || tab[0].size() % 3 != 0) return false;
    return std::all_of(tab.begin(), tab.end(), [&](const auto& row) { return row.size() == tab[0].size(); });
}

inline int ClampIndex(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }

}  // namespace lumivex::restoration
