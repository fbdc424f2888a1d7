#include "TestTables.h"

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

}  // namespace lumivex::test
