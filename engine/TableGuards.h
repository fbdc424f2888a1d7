#pragma once
// What the table routines share: the limits of their 16-bit counters, the failure
// that empties the target and tells the user, and the progress-bar steps.
#include <QCoreApplication>
#include <QString>
#include <stdexcept>

#include "Reporter.h"
#include "Tables.h"
#include "Threads.h"

namespace lumivex {

// Thrown inside a table routine when a table is beyond the counters; the routine's
// own catch turns it into its message.
struct TTableLimitError : std::runtime_error {
    TTableLimitError() : std::runtime_error("table beyond the row or pixel limit") {}
};

inline void CheckTableLimits(size_t rows, size_t rowBytes) {
    if (rows > kMaxTableRows || rowBytes / 3 > kMaxRowPixels) throw TTableLimitError();
}

inline void CheckTableLimits(const TImgTabBGR& tab) {
    if (tab.size() > kMaxTableRows) throw TTableLimitError();
    for (const auto& row : tab)
        if (row.size() / 3 > kMaxRowPixels) throw TTableLimitError();
}

// A failed routine leaves an empty target and says so. Message is one of the
// routines' texts (context "TableRoutines"), shown in the user's language.
template <class Table>
void EmptyAndWarn(Table& dst, IReporter* rep, const char* message) {
    dst.clear();
    dst.shrink_to_fit();
    Warn(rep, QCoreApplication::translate("TableRoutines", message));
}

inline void StartBar(IProgress* bar, int max) {
    if (!bar) return;
    bar->SetMin(0);
    bar->SetMax(max);
    bar->SetPosition(0);
}

inline void SetPos(IProgress* bar, int v) {
    if (bar) bar->SetPosition(v);
}

// ParallelFor's progress for a row loop: the bar steps through every position a
// plain loop would show, First + k after k rows, up to the rows done.
inline TDoneCount BarSteps(IProgress* bar, int first = 1) {
    if (!bar) return nullptr;
    return [bar, first, shown = size_t(0)](size_t done) mutable {
        for (; shown < done; ++shown) bar->SetPosition(first + int(shown));
    };
}

}  // namespace lumivex
