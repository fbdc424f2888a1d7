/*
 * Copies pixel bytes between 24-bit QImages and BGR tables, row by row in parallel, with progress
 * steps on the bar. Both directions check the size limits first and catch any exception with a
 * warning through the reporter. Reading into a table also empties the table on failure.
 * ImageToImgTab and ImgTabToImage are the forms the windows call; ShrinkGraphic and FillImage
 * clear or paint a picture.
 */
#include "Bitmaps.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>

#include "TableGuards.h"
#include "Threads.h"

namespace lumivex {

static_assert(TColorValue(QPalette::Disabled) == kPaletteDisabled && TColorValue(QPalette::Text) == kPaletteText,
              "kColorGrayText names the disabled text colour of the palette");

void BitMapToImgTab(const QImage& bitmap, TImgTabBGR& tab, IProgress* bar, IReporter* rep) {
    // An empty or non-24-bit bitmap leaves the table as it was, and no warning is given.
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0 || !Is24BitBitmap(bitmap)) return;
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (bar) {
        bar->SetPosition(0);
        bar->SetMax(height - 1);
    }
    try {
        if (!BitmapFitsTable(width, height)) throw TTableLimitError();
        tab.resize(size_t(height));
        const size_t rowBytes = size_t(width) * 3;
        ParallelFor(
            size_t(height), RowGrain(rowBytes),
            [&](size_t begin, size_t end, int) {
                for (size_t r = begin; r < end; ++r) {
                    auto& row = tab[r];
                    row.resize(rowBytes);
                    // Copies only width * 3 bytes of each scan line; the line's padding is left
                    // out of the table.
                    std::memcpy(row.data(), bitmap.constScanLine(int(r)), rowBytes);
                }
            },
            BarSteps(bar, 0));
    } catch (...) {
        EmptyAndWarn(tab, rep, kMsgBitMapToImgTab);
    }
    SetPos(bar, 0);
}

void ImgTabToBitMap(QImage& bitmap, const TImgTabBGR& tab, IProgress* bar, IReporter* rep) {
    if (tab.empty()) return;
    if (!bitmap.isNull() && !Is24BitBitmap(bitmap)) return;
    const size_t rows = tab.size();
    if (bar) {
        bar->SetPosition(0);
        // Clamping keeps the bar's maximum a valid int even for a table that the limit check just
        // below will refuse.
        bar->SetMax(int(std::min<size_t>(rows, kMaxTableRows + 1)) - 1);
    }
    try {
        // The width comes from the first row. A shorter later row throws below; a longer one has
        // its extra bytes ignored.
        const size_t width = tab[0].size() / 3;
        if (rows > kMaxTableRows || width > size_t(kMaxBitmapWidth)) throw TTableLimitError();
        // Reset before building, so a first row under 3 bytes leaves an empty bitmap rather than
        // the old picture.
        bitmap = QImage();
        if (width > 0) {
            bitmap = QImage(int(width), int(rows), kFormat24);
            // A null image here means the allocation failed; it is sent to the warning path like
            // any other failure.
            if (bitmap.isNull()) throw std::bad_alloc();
            // Scan lines are addressed from one pointer: scanLine() may detach and is
            // not for threads. Each line is written once, white where its row is empty,
            // and its padding zeroed so that the bytes never depend on the run.
            uchar* const bits = bitmap.bits();
            const size_t stride = size_t(bitmap.bytesPerLine());
            const size_t rowBytes = width * 3;
            ParallelFor(
                rows, RowGrain(stride),
                [&](size_t begin, size_t end, int) {
                    for (size_t r = begin; r < end; ++r) {
                        const auto& row = tab[r];
                        uchar* line = bits + r * stride;
                        if (row.empty()) {
                            std::memset(line, 0xFF, rowBytes);
                        } else {
                            if (row.size() < rowBytes) throw TTableLimitError();
                            std::memcpy(line, row.data(), rowBytes);
                        }
                        std::memset(line + rowBytes, 0, stride - rowBytes);
                    }
                },
                BarSteps(bar, 0));
        }
    } catch (...) {
        // The table is const, so unlike the reading direction only a warning is given here.
        Warn(rep, QCoreApplication::translate("TableRoutines", kMsgImgTabToBitMap));
    }
    SetPos(bar, 0);
}

void ImageToImgTab(const QImage& picture, TImgTabBGR& tab, IProgress* bar, IReporter* rep) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0 || !Is24BitBitmap(picture)) return;
    BitMapToImgTab(picture, tab, bar, rep);
}

void ImgTabToImage(const TImgTabBGR& tab, QImage& picture, IProgress* bar, IReporter* rep) {
    QImage bitmap;  // a fresh bitmap: a table with no rows yields an empty picture
    ImgTabToBitMap(bitmap, tab, bar, rep);
    picture = bitmap;
}

void ShrinkGraphic(QImage* graphic) {
    if (!graphic) return;
    // Keeps the existing picture's format, and uses 24-bit when there is no picture.
    const QImage::Format fmt = graphic->isNull() ? kFormat24 : graphic->format();
    *graphic = QImage(2, 2, fmt);
    graphic->fill(Qt::white);
}

void FillImage(QImage& picture, QSize controlSize, const QColor& color) {
    if (picture.isNull()) {
        if (controlSize.width() <= 0 || controlSize.height() <= 0) return;
        picture = QImage(controlSize, QImage::Format_BGR888);
        if (picture.isNull()) return;
    }
    QPainter painter(&picture);
    // Only the rectangle of the control's size from the origin is painted; a larger picture keeps
    // the rest.
    painter.fillRect(QRect(QPoint(0, 0), controlSize), color);
}

}  // namespace lumivex
