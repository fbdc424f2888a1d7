/*
 * Table-level helpers: size-limit checks, copies between the byte-row BGR table and the colour
 * table, cutting a rectangle out of a table, and reading numbers from text. Each copy checks the
 * row count and then every row against the limits inside ParallelFor, throwing TTableLimitError on
 * a breach. The catch empties dst and warns with the routine's own message, in the context
 * "TableRoutines".
 */
#include "EngineImgService01.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <new>

#include "EngineMainData01.h"
#include "TableGuards.h"
#include "Threads.h"

namespace lumivex {

const char* const kMsgBitMapToImgTab =
    QT_TRANSLATE_NOOP("TableRoutines", "BitMapToImgTab : Не могу записать BitMap в BGR-массив.");
const char* const kMsgImgTabToBitMap =
    QT_TRANSLATE_NOOP("TableRoutines", "ImgTabToBitMap : Не могу записать BGR-массив в BitMap.");
const char* const kMsgTabBRGtoTabBGR =
    QT_TRANSLATE_NOOP("TableRoutines", "TabBRGtoTabBGR : Не могу скопировать массив.");
const char* const kMsgTabBRGtoTabColor =
    QT_TRANSLATE_NOOP("TableRoutines", "TabBRGtoTabColor : Не могу конвертировать массив.");
const char* const kMsgTabColorToTabBRG =
    QT_TRANSLATE_NOOP("TableRoutines", "TabColorToTabBRG : Не могу конвертировать массив.");
const char* const kMsgSelectedToImgTab =
    QT_TRANSLATE_NOOP("TableRoutines", "SelectedToImgTab : Не могу фрагмент скопировать в массив.");
const char* const kStatusNoSelection =
    QT_TRANSLATE_NOOP("TableRoutines", " ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ СОХРАНЯЕМУЮ ОБЛАСТЬ");

bool BitmapFitsTable(int width, int height) {
    return width <= kMaxBitmapWidth && size_t(height) <= kMaxTableRows && size_t(width) <= kMaxRowPixels;
}

// Mirrors what ImgTabToBitMap accepts. The width comes from the first row's whole pixels, empty
// rows pass (they are drawn white), and a shorter non-empty row fails.
bool TableFitsBitmap(const TImgTabBGR& tab) {
    if (tab.empty() || tab.size() > kMaxTableRows) return false;
    const size_t rowBytes = tab[0].size() / 3 * 3;
    if (rowBytes == 0 || rowBytes / 3 > size_t(kMaxBitmapWidth)) return false;
    for (const auto& row : tab)
        if (!row.empty() && row.size() < rowBytes) return false;
    return true;
}

void TabBRGtoTabBGR(const TImgTabBGR& src, TImgTabBGR& dst, IReporter* rep) {
    // An empty source leaves dst as it was, with no warning.
    if (src.empty()) return;
    try {
        if (src.size() > kMaxTableRows) throw TTableLimitError();
        dst.resize(src.size());
        ParallelFor(src.size(), RowGrain(src[0].size()), [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i) {
                // Unlike TableFitsBitmap, an empty row here is a failure.
                if (src[i].empty() || src[i].size() / 3 > kMaxRowPixels) throw TTableLimitError();
                dst[i] = src[i];
            }
        });
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgTabBRGtoTabBGR);
    }
}

void TabBRGtoTabColor(const TImgTabBGR& src, TImgTabColor& dst, IReporter* rep) {
    if (src.empty()) return;
    try {
        if (src.size() > kMaxTableRows) throw TTableLimitError();
        dst.resize(src.size());
        ParallelFor(src.size(), RowGrain(src[0].size()), [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i) {
                const auto& row = src[i];
                // Trailing bytes are dropped: a 7-byte row gives 2 entries.
                const size_t n = row.size() / 3;
                if (n == 0 || n > kMaxRowPixels) throw TTableLimitError();
                auto& out = dst[i];
                out.resize(n);
                std::memcpy(out.data(), row.data(), n * 3);
            }
        });
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgTabBRGtoTabColor);
    }
}

void TabColorToTabBRG(const TImgTabColor& src, TImgTabBGR& dst, IReporter* rep) {
    if (src.empty()) return;
    try {
        if (src.size() > kMaxTableRows) throw TTableLimitError();
        dst.resize(src.size());
        ParallelFor(src.size(), RowGrain(3 * src[0].size()), [&](size_t begin, size_t end, int) {
            for (size_t i = begin; i < end; ++i) {
                const auto& row = src[i];
                if (row.empty() || row.size() > kMaxRowPixels) throw TTableLimitError();
                auto& out = dst[i];
                out.resize(row.size() * 3);
                std::memcpy(out.data(), row.data(), row.size() * 3);
            }
        });
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgTabColorToTabBRG);
    }
}

void SelectedToImgTab(const TImgTabBGR& src, TRect rect, TImgTabBGR& dst, IReporter* rep) {
    // An inverted rectangle leaves dst untouched; so does one lying wholly outside the table,
    // below.
    if (src.empty() || rect.Right < rect.Left || rect.Bottom < rect.Top) return;
    const TRect bounds{0, 0, TableWidth(src) - 1, TableHeight(src) - 1};
    TRect clip;
    // IntersectRects takes the first rectangle as the base; the bounds go first.
    if (!IntersectRects(clip, bounds, rect)) return;
    try {
        const size_t rows = size_t(clip.Bottom - clip.Top + 1);
        const size_t from = size_t(clip.Left) * 3;
        // For example, Left 2 and Right 4 give from = 6 and bytes = 9, which is three pixels.
        const size_t bytes = size_t(clip.Right - clip.Left + 1) * 3;
        TImgTabBGR out(rows);
        ParallelFor(rows, RowGrain(bytes), [&](size_t begin, size_t end, int) {
            for (size_t k = begin; k < end; ++k) {
                const auto& row = src[size_t(clip.Top) + k];
                // A row too short for the cut throws, and the catch then empties dst and warns.
                if (row.size() < from + bytes) throw TTableLimitError();
                out[k].assign(row.begin() + long(from), row.begin() + long(from + bytes));
            }
        });
        // Rows are built in a separate table and moved in only at the end, so dst may be the same
        // table as src.
        dst = std::move(out);
    } catch (...) {
        EmptyAndWarn(dst, rep, kMsgSelectedToImgTab);
    }
}

QString TrimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20) ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20) --e;
    return text.mid(b, e - b);
}

bool TextToInt(const QString& text, int32_t& value) {
    const QString s = TrimBlanks(text);
    // An empty or blank text reads as 0 and counts as success.
    if (s.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    // toInt fails for non-digits and for values outside int; value is then 0.
    const int v = s.toInt(&ok, 10);
    if (!ok) {
        value = 0;
        return false;
    }
    value = v;
    return true;
}

bool TextToByte(const QString& text, uint8_t& value) {
    bool ok = false;
    // Unlike TextToInt, an empty text fails here, since toInt cannot read it. Anything outside
    // 0..255 also sets 0 and fails.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < 0 || v > 255) {
        value = 0;
        return false;
    }
    value = uint8_t(v);
    return true;
}

}  // namespace lumivex
