// BMP reader: the header alone, then the whole picture; the table read in chunks
// must be the one read from the whole buffer, or both refused alike.
#include <QBuffer>
#include <QImage>

#include "FuzzSupport.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"

using namespace lumivex;

// Two passes run on each input. The first reads the header alone, then decodes the whole picture
// and checks it against that header. The second compares the table read from the whole buffer with
// the table read from a stream in chunks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    try {
        const TBmpInfo info = ReadBmpInfo(bytes);
        // A header that the reader accepts but that lies outside the reader's own caps counts as a
        // wrong result.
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
    try {
        const TBmpInfo info = ReadBmpInfo(bytes);
        // The header is read again because the first pass's info only lives inside its try block.
        // A refused header or an oversized picture ends the run before the two decoders are
        // compared.
        if (qint64(info.Width) * info.Height > fuzz::kMaxDecodedPixels) return 0;
    } catch (const TFileError&) {
        return 0;
    }
    QString wholeRefusal, streamedRefusal;
    TImgTabBGR whole, streamed;
    try {
        whole = DecodeBmpToTable(bytes);
    } catch (const TFileError& e) {
        wholeRefusal = e.Message();
    }
    try {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        // The chunk size runs from 1 to 997 bytes and follows the input's length, so reads split
        // at many offsets across runs. For example, a 1000-byte input is read in chunks of 1 +
        // 1000 % 997 = 4 bytes.
        streamed = ReadBmpToTable(in, 1 + qint64(size % 997));
    } catch (const TFileError& e) {
        streamedRefusal = e.Message();
    }
    // Both readers must agree in full: equal tables and the same refusal text, which stays empty
    // when neither refused.
    if (whole != streamed || wholeRefusal != streamedRefusal) fuzz::Finding();
    return 0;
}
