#pragma once
// Where a picture came from; attached to each picture control.
#include <QString>
#include <cstdint>

namespace lumivex {

enum TImageOrigin : uint8_t {
    kOriginOperation = 0,
    kOriginJpeg = 1,
    kOriginBmp = 2,
    kOriginClipboard = 128,
    kOriginNothing = 255,
};

struct TImageDesc {
    QString FileName;
    uint8_t Origin = kOriginNothing;
    uint8_t SrcPixelFormat = 8;
};

}  // namespace lumivex
