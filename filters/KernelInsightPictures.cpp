/*
 * Draws the frequency response and its colour scale as RGB32 images, writing ResponseColour's
 * 0xFFRRGGBB pixels straight into each scan line.
 */
#include "KernelInsightPictures.h"

#include <algorithm>

namespace lumivex {

QImage ResponsePicture(const TKernelInsight& insight, int magnify) {
    magnify = std::max(magnify, 1);
    // An insight never computed has an empty Response and gives a null image.
    if (insight.Response.size() != size_t(kResponseSize) * kResponseSize) return {};
    const int side = kResponseSize * magnify;
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Integer division picks the frequency cell: with magnify 2, pixels 0 and 1 both show cell
        // 0.
        for (int x = 0; x < side; ++x) line[x] = ResponseColour(insight.At(y / magnify, x / magnify), insight.MaxResponse);
    }
    return image;
}

QImage ResponseLegend(int width, int height) {
    if (width < 1 || height < 1) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // t runs from 1 on the top row to 0 on the bottom; a height of 1 takes the top colour,
        // avoiding a division by 0.
        const double t = height == 1 ? 1.0 : double(height - 1 - y) / (height - 1);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + width, ResponseColour(t, 1.0));
    }
    return image;
}

}  // namespace lumivex
