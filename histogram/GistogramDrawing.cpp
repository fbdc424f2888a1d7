/*
 * Draws the histogram window's charts and gradient strips straight into QImages. The two chart
 * functions fill the whole picture with the face colour before drawing, so each call repaints the
 * picture completely. The two scale functions share two helpers: MakeScalePicture gives a black
 * 24-bit image, and ScalePixel writes each pixel. An unknown letter ends the fill at its first
 * pixel.
 */
#include "GistogramDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace lumivex {

namespace {

// Writes one scale pixel in blue, green, red order; false for an unknown letter.
bool ScalePixel(char letter, uint8_t value, uint8_t* px) {
    // The cast to unsigned char keeps letters above 127 out of toupper's undefined range.
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'B': px[0] = value, px[1] = 0, px[2] = 0; return true;
    case 'G': px[0] = 0, px[1] = value, px[2] = 0; return true;
    case 'R': px[0] = 0, px[1] = 0, px[2] = value; return true;
    case 'L': px[0] = value, px[1] = value, px[2] = value; return true;
    default: return false;
    }
}

bool MakeScalePicture(QImage& picture, QSize size) {
    if (size.width() <= 0 || size.height() <= 0) return false;
    // In Format_BGR888 each pixel's bytes run blue, green, red, which are the offsets ScalePixel
    // writes.
    picture = QImage(size, QImage::Format_BGR888);
    if (picture.isNull()) return false;
    picture.fill(Qt::black);
    return true;
}

}  // namespace

void DrawGistogram(QImage& picture, const TLevelBars& values, const QColor& face) {
    if (picture.isNull()) return;
    picture.fill(face);
    const int h = picture.height();
    const int w = picture.width();
    const QRgb black = qRgb(0, 0, 0);
    for (int i = 0; i < kGistLevels && i < w; ++i) {
        // From row H (outside) toward row H - v, which the line does not reach.
        const int top = std::max(0, h - values[size_t(i)] + 1);
        for (int y = h - 1; y >= top; --y) picture.setPixel(i, y, black);
    }
}

void DrawCumulativeCurve(QImage& picture, const TLevelCounts& counts, const QColor& ink) {
    double n = 0;
    for (auto c : counts) n += double(c);
    // The counts are summed in double so the total cannot overflow. An empty histogram returns
    // here, before anything divides by n.
    if (picture.isNull() || n == 0) return;
    QPolygonF line;
    double run = 0;
    const int h = picture.height();
    for (int l = 0; l < kGistLevels && l < picture.width(); ++l) {
        run += double(counts[size_t(l)]);
        // The x + 0.5 centres each point in its column. Because run / n reaches 1 at the last
        // level, the line ends kGistBarMax - 1 rows above the bottom row's centre.
        line << QPointF(l + 0.5, h - 0.5 - run / n * (kGistBarMax - 1));
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5));
    p.drawPolyline(line);
}

void DrawGistogramOver(QImage& picture, const TLevelBars& behind, const TLevelBars* front, const QColor& ink,
                       const QColor& face) {
    if (picture.isNull()) return;
    picture.fill(face);
    const int h = picture.height();
    const auto height = [h](int32_t v) {
        // Bars are clamped to 0..kGistBarMax and then scaled and rounded. A bar of half
        // kGistBarMax on a 64-row picture covers 32 rows.
        return int(std::nearbyint(double(std::clamp(v, 0, kGistBarMax)) * h / kGistBarMax));
    };
    QPainter p(&picture);
    const int levels = std::min(kGistLevels, picture.width());
    for (int i = 0; i < levels; ++i)
        if (const int b = height(behind[size_t(i)])) p.fillRect(i, h - b, 1, b, QColor(180, 180, 180));
    if (!front) return;
    QColor over = ink;
    over.setAlpha(170);
    for (int i = 0; i < levels; ++i)
        if (const int f = height((*front)[size_t(i)])) p.fillRect(i, h - f, 1, f, over);
}

void DrawVertScale(char letter, QImage& picture, QSize size) {
    if (!MakeScalePicture(picture, size)) return;
    // For example, a height of 128 gives step 2, so row 0 is 255 and row 127 is 1.
    const double step = 256.0 / size.height();
    for (int row = 0; row < size.height(); ++row) {
        const uint8_t value = uint8_t(255 - int(step * row));
        uint8_t* line = picture.scanLine(row);
        for (int col = 0; col < size.width(); ++col)
            if (!ScalePixel(letter, value, line + 3 * col)) return;
    }
}

void DrawHorzScale(char letter, QImage& picture, QSize size) {
    if (!MakeScalePicture(picture, size)) return;
    // A width of 256 gives step 1, so column c takes value c. Wider strips repeat values because
    // the step is truncated.
    const double step = 256.0 / size.width();
    for (int row = 0; row < size.height(); ++row) {
        uint8_t* line = picture.scanLine(row);
        for (int col = 0; col < size.width(); ++col)
            if (!ScalePixel(letter, uint8_t(int(step * col)), line + 3 * col)) return;
    }
}

}  // namespace lumivex
