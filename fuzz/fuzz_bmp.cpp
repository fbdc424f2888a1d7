// BMP reader: the header alone, then the whole picture.
#include <QImage>

#include "FuzzSupport.h"
#include "ImageFormats.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    try {
        const TBmpInfo info = ReadBmpInfo(bytes);
        if (info.Width <= 0 || info.Height <= 0 || info.Width > kMaxImageSide || info.Height > kMaxImageSide ||
            qint64(info.Width) * info.Height > kMaxImagePixels)
            fuzz::Finding();
        if (qint64(info.Width) * info.Height > fuzz::kMaxDecodedPixels) return 0;
        TBmpInfo again;
        const QImage img = DecodeBmp(bytes, &again);
        if (img.size() != QSize(info.Width, info.Height) || img.format() != QImage::Format_BGR888) fuzz::Finding();
        if (again.PixelFormat != info.PixelFormat) fuzz::Finding();
    } catch (const TFileError&) {
    }
    return 0;
}
