#pragma once
// What every fuzz target shares: the input as bytes, a progress sink that checks
// what it is told, and the size beyond which a picture is not decoded.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "Reporter.h"

namespace lumivex::fuzz {

// The readers accept up to 120 million pixels; filling such a picture takes
// a good part of a second, which would slow the search to a crawl without
// reaching any code a smaller picture does not. The caps themselves are held
// by the unit tests.
constexpr qint64 kMaxDecodedPixels = 4'000'000;

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A finding that is neither a crash nor a sanitizer report: a wrong result.
[[noreturn]] inline void Finding() { std::abort(); }

// The bar must be set up as a range before positions arrive, and stay inside it.
class TCheckingProgress : public IProgress {
public:
    void SetMin(int value) override { Min = value; }
    void SetMax(int value) override { Max = value; }
    void SetPosition(int value) override {
        if (value < Min && value != 0) Finding();
        if (value > Max) Finding();
    }

private:
    int Min = 0, Max = 0;
};

}  // namespace lumivex::fuzz

#include "PictureFormats.h"

namespace lumivex::fuzz {

// A reader of plain tables: the header within the caps; the whole picture, when it is
// read, of the header's size and format, every row whole.
inline void CheckTableReader(const QByteArray& bytes, TPictureInfo (*readInfo)(const QByteArray&),
                             TImgTabBGR (*decode)(const QByteArray&, TPictureInfo*)) {
    try {
        const TPictureInfo info = readInfo(bytes);
        if (info.Width <= 0 || info.Height <= 0 || info.Width > kMaxImageSide || info.Height > kMaxImageSide ||
            qint64(info.Width) * info.Height > kMaxImagePixels || info.Width > kMaxBitmapWidth)
            Finding();
        if (qint64(info.Width) * info.Height > kMaxDecodedPixels) return;
        TPictureInfo again;
        const TImgTabBGR table = decode(bytes, &again);
        if (TableHeight(table) != info.Height || again.PixelFormat != info.PixelFormat || again.Width != info.Width)
            Finding();
        for (const auto& row : table)
            if (row.size() != size_t(info.Width) * 3) Finding();
    } catch (const TFileError&) {
    }
}

}  // namespace lumivex::fuzz
