#include "TestTables.h"

#include <QImage>

#include "Bitmaps.h"
#include "EngineImgService01.h"

namespace lumivex::test {

TImgTabBGR Ramp(int w, int h) {
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            t[y][3 * x] = uint8_t(x);
            t[y][3 * x + 1] = uint8_t(y);
            t[y][3 * x + 2] = uint8_t(x * 7 + y * 3);
        }
    return t;
}

TImgTabBGR GreyTable(int w, int h, const std::function<int(int x, int y)>& value) {
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = uint8_t(value(x, y));
            for (size_t k = 0; k < 3; ++k) t[size_t(y)][size_t(x) * 3 + k] = v;
        }
    return t;
}

TImgTabBGR PictureTable(const QString& path) {
    TImgTabBGR tab;
    BitMapToImgTab(QImage(path).convertToFormat(QImage::Format_BGR888), tab, nullptr, nullptr);
    return tab;
}

}  // namespace lumivex::test
