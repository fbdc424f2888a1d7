#pragma once
// Where a picture came from; attached to each picture control.
#include <QString>
#include <cstdint>

namespace lumivex {

enum TImageOrigin : uint8_t {
    kOriginOperation = 0,
    kOriginJpeg = 1,
    kOriginBmp = 2,
    kOriginPng = 3,
    kOriginTiff = 4,
    kOriginPnm = 5,
    kOriginGif = 6,
    kOriginWebp = 7,
    kOriginClipboard = 128,
    kOriginNothing = 255,
};

// Ordinals of the pixel formats a bitmap can have at its source.
enum TPixelFormat : uint8_t {
    pfDevice = 0,
    pf1bit = 1,
    pf4bit = 2,
    pf8bit = 3,
    pf15bit = 4,
    pf16bit = 5,
    pf24bit = 6,
    pf32bit = 7,
    pfCustom = 8,
};

struct TImageDesc {
    QString FileName;
    uint8_t Origin = kOriginNothing;
    uint8_t SrcPixelFormat = pfCustom;
};

}  // namespace lumivex
