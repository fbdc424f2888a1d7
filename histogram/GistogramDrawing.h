#pragma once
// The pictures of the histogram window that are pure pixel work: the bar charts
// and the brightness scales (gradient strips). They draw into QImages,
// so they need no window and the tests read their pixels.
#include <QColor>
#include <QImage>
#include <QSize>

#include "GistogramMainData01.h"

namespace lumivex {

// Fills the whole picture with Face, then draws level i as a black vertical line from
// (i, H) up to (i, H - values[i]), both ends excluded as canvas lines end short of
// their end point and row H lies below the picture: a bar of v shows v - 1 pixels.
// A null picture is left alone.
void DrawGistogram(QImage& picture, const TLevelBars& values, const QColor& face);

// Two histograms in one chart, a column per level, bars of 0..236 scaled to the
// picture's height: Behind as light grey bars, Front (when given) over them in Ink,
// half transparent, so that both stay readable where they overlap.
void DrawGistogramOver(QImage& picture, const TLevelBars& behind, const TLevelBars* front, const QColor& ink,
                       const QColor& face);

// The cumulative share of the counts, c(l) / N, over the chart as a line in Ink: level
// l at column l, a share of 1 at the height of the tallest bar. Nothing when N is 0.
void DrawCumulativeCurve(QImage& picture, const TLevelCounts& counts, const QColor& ink);

// Makes Picture a 24-bit bitmap of Size and fills it: vertical, value 255 -
// truncate(256 / H * row), bright at the top; horizontal, truncate(256 / W * column),
// dark at the left. Letter B, G, R (any case) gives that channel, L a grey; for any
// other letter the pixels stay unwritten (black).
void DrawVertScale(char letter, QImage& picture, QSize size);
void DrawHorzScale(char letter, QImage& picture, QSize size);

}  // namespace lumivex
