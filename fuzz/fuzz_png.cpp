// PNG reader: the header check, then the toolkit's decoder behind it.
#include <QImage>

#include "FuzzSupport.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    try {
        // The header must lie within the reader's caps. Pictures beyond the fuzz limit are then
        // skipped to keep each run short.
        const TPngInfo info = ReadPngInfo(bytes);
        if (info.Width <= 0 || info.Height <= 0 || info.Width > kMaxImageSide || info.Height > kMaxImageSide ||
            qint64(info.Width) * info.Height > kMaxImagePixels)
            fuzz::Finding();
        if (qint64(info.Width) * info.Height > fuzz::kMaxDecodedPixels) return 0;
        TPngInfo again;
        // The full decode must match the header: the same size, BGR888 layout, and the same pixel
        // format reported a second time.
        const QImage img = DecodePng(bytes, &again);
        if (img.size() != QSize(info.Width, info.Height) || img.format() != QImage::Format_BGR888) fuzz::Finding();
        if (again.PixelFormat != info.PixelFormat) fuzz::Finding();
    } catch (const TFileError&) {
    }
    return 0;
}
