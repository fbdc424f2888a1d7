/*
 * Builds and checks structuring elements: odd-sided grids of 0/1 cells stored row by row, with the
 * middle cell as the origin. Rectangles, crosses and disks are made from sizes, and typed text is
 * parsed into an element, with a problem code when it fails that SeTextProblemWords turns into
 * words. ReflectElement turns an element through its centre. ElementRuns breaks an element's ones
 * into horizontal runs given by offsets from the centre, so an operation can walk runs instead of
 * single cells.
 */
#include "StructElement.h"

#include <algorithm>

namespace lumivex {

namespace {

// Odd sides give the element a middle cell for its origin: a side of 5 puts it at index 2.
bool OddSide(int v) { return v >= 1 && v <= kSeMaxSide && v % 2 == 1; }

TStructElement Empty(int w, int h) {
    TStructElement se;
    se.W = w;
    se.H = h;
    se.Cells.assign(size_t(w) * size_t(h), 0);
    return se;
}

}  // namespace

bool IsValidElement(const TStructElement& se) {
    // The side checks alone are not enough: the cell count must also match W × H for every index
    // below to stay in range.
    return OddSide(se.W) && OddSide(se.H) && se.Cells.size() == size_t(se.W) * size_t(se.H);
}

bool MakeRectElement(int w, int h, TStructElement& se) {
    if (!OddSide(w) || !OddSide(h)) return false;
    se = Empty(w, h);
    se.Cells.assign(se.Cells.size(), 1);
    return true;
}

bool MakeCrossElement(int r, TStructElement& se) {
    // The side is 2r + 1, so the radius bounds keep the side odd and at least 3.
    if (r < 1 || r > kSeMaxRadius) return false;
    const int side = 2 * r + 1;
    se = Empty(side, side);
    for (int i = 0; i < side; ++i) {
        // With r = 2 and side 5, row 2 and column 2 become all ones, 9 cells in all, since the
        // centre is set twice.
        se.Cells[size_t(r * side + i)] = 1;
        se.Cells[size_t(i * side + r)] = 1;
    }
    return true;
}

bool MakeDiskElement(int r, TStructElement& se) {
    if (r < 1 || r > kSeMaxRadius) return false;
    const int side = 2 * r + 1;
    se = Empty(side, side);
    // A cell is kept when it lies within distance r of the centre: r = 1 gives a plus of 5 cells,
    // because each corner has 1 + 1 > 1; r = 2 gives 13 of the 25 cells.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            se.Cells[size_t((dy + r) * side + dx + r)] = dx * dx + dy * dy <= r * r;
    return true;
}

TSeTextProblem ParseElementText(std::string_view text, TStructElement& se) {
    std::vector<std::vector<uint8_t>> rows;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Past the last line, end is text.size(), so at becomes one past the end and the loop
        // stops.
        at = end + 1;
        // Lines ending in CR LF lose the CR here; otherwise it would fail as a bad cell.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<uint8_t> row;
        // Cells are single characters between blanks: "01" is not two cells.
        bool afterCell = false;
        for (char c : line) {
            if (c == ' ' || c == '\t') {
                afterCell = false;
            } else if ((c == '0' || c == '1') && !afterCell) {
                row.push_back(uint8_t(c - '0'));
                afterCell = true;
            } else {
                return TSeTextProblem::BadCell;
            }
        }
        // Blank lines and lines of only blanks add no row and are skipped.
        if (!row.empty()) rows.push_back(std::move(row));
    }
    if (rows.empty()) return TSeTextProblem::NoRows;
    for (const auto& row : rows)
        if (row.size() != rows[0].size()) return TSeTextProblem::Ragged;
    // Counts are capped before the cast to int so a huge count cannot wrap; 1000 is even, so any
    // capped count fails the check.
    if (!OddSide(int(std::min<size_t>(rows.size(), 1000))) || !OddSide(int(std::min<size_t>(rows[0].size(), 1000))))
        return TSeTextProblem::EvenOrTooMany;
    TStructElement out = Empty(int(rows[0].size()), int(rows.size()));
    bool any = false;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            out.Cells[r * size_t(out.W) + c] = rows[r][c];
            any = any || rows[r][c];
        }
    // On every failure se is left as it was; it is replaced only by a complete element with at
    // least one 1.
    if (!any) return TSeTextProblem::NoOnes;
    se = std::move(out);
    return TSeTextProblem::None;
}

const char* SeTextProblemWords(TSeTextProblem problem) {
    switch (problem) {
    case TSeTextProblem::None: return "";
    case TSeTextProblem::BadCell: return "a cell other than 0 or 1";
    case TSeTextProblem::Ragged: return "rows of different lengths";
    case TSeTextProblem::EvenOrTooMany: return "the rows and the columns must each be an odd count from 1 to 31";
    case TSeTextProblem::NoRows: return "no rows";
    case TSeTextProblem::NoOnes: return "no cell is 1";
    }
    return "";
}

TStructElement ReflectElement(const TStructElement& se) {
    TStructElement out = se;
    const size_t n = se.Cells.size();
    // Reversing the row-major order turns each cell at offset (dx, dy) to (-dx, -dy): in a 3 × 3
    // element cell 0 swaps with cell 8, and the centre cell 4 stays.
    for (size_t i = 0; i < n; ++i) out.Cells[i] = se.Cells[n - 1 - i];
    return out;
}

std::vector<TSeRun> ElementRuns(const TStructElement& se) {
    std::vector<TSeRun> runs;
    for (int y = 0; y < se.H; ++y) {
        int x = 0;
        while (x < se.W) {
            if (!se.Cells[size_t(y * se.W + x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < se.W && se.Cells[size_t(y * se.W + x)]) ++x;
            // A run holds the row offset from the centre, the offset of its first column and its
            // length: row 2 of a 5 × 5 element reading 0 1 1 1 0 gives (0, -1, 3).
            runs.push_back({y - se.H / 2, start - se.W / 2, x - start});
        }
    }
    return runs;
}

bool IsFullRect(const TStructElement& se) {
    // An element with no cells counts as full.
    for (uint8_t c : se.Cells)
        if (!c) return false;
    return true;
}

}  // namespace lumivex
