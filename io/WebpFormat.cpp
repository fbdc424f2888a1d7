// WebP through libwebp's simple decoder: lossy or lossless, straight into BGR
// (alpha, where the file has it, is left out and the stored colour kept).
#include <webp/decode.h>

#include <QCoreApplication>
#include <cstring>
#include <memory>

#include "PictureFormats.h"

namespace lumivex {

namespace {

QString Damaged() { return QCoreApplication::translate("WebpFormat", "Файл WebP повреждён или не является изображением WebP."); }

// Anything without the RIFF/WEBP signature, with a header libwebp cannot parse, or with animation
// is rejected before any pixels are decoded.
WebPBitstreamFeatures Features(const QByteArray& bytes) {
    WebPBitstreamFeatures f;
    if (!LooksLikeWebp(bytes) ||
        WebPGetFeatures(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &f) != VP8_STATUS_OK)
        throw TFileError(Damaged());
    if (f.has_animation) throw TFileError(QCoreApplication::translate("WebpFormat", "Анимированные изображения WebP не читаются."));
    CheckPictureSize(f.width, f.height, Damaged());
    return f;
}

TPictureInfo InfoOf(const WebPBitstreamFeatures& f) {
    // Files with alpha are reported as 32-bit, though the decoded table holds BGR only.
    return TPictureInfo{f.width, f.height, f.has_alpha ? pf32bit : pf24bit};
}

}  // namespace

bool LooksLikeWebp(const QByteArray& bytes) {
    // "RIFF" at offset 0 and "WEBP" at offset 8, which needs at least 12 bytes.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

TPictureInfo ReadWebpInfo(const QByteArray& bytes) { return InfoOf(Features(bytes)); }

TImgTabBGR DecodeWebpToTable(const QByteArray& bytes, TPictureInfo* info) {
    const WebPBitstreamFeatures f = Features(bytes);
    int w = 0, h = 0;
    uint8_t* bgr = WebPDecodeBGR(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &w, &h);
    if (!bgr) throw TFileError(Damaged());
    // owner frees libwebp's buffer on every path, including the throw just below.
    const std::unique_ptr<uint8_t, void (*)(void*)> owner(bgr, WebPFree);
    // The rows are copied with the header's size, so a decode of any other size is treated as
    // damage.
    if (w != f.width || h != f.height) throw TFileError(Damaged());
    TImgTabBGR table(static_cast<size_t>(h));
    const size_t rowBytes = size_t(w) * 3;
    for (int y = 0; y < h; ++y) table[size_t(y)].assign(bgr + size_t(y) * rowBytes, bgr + size_t(y + 1) * rowBytes);
    if (info) *info = InfoOf(f);
    return table;
}

}  // namespace lumivex
