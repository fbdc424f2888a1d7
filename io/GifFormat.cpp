// GIF through giflib: the first frame only, read record by record, so the frames
// after it are never decoded.
#include <gif_lib.h>

#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <vector>

#include "PictureFormats.h"

namespace lumivex {

namespace {

QString Damaged() { return QCoreApplication::translate("GifFormat", "Файл GIF повреждён или не является изображением GIF."); }

struct TSource {
    const QByteArray* Bytes;
    qsizetype Pos = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* buf, int n) {
    auto* s = static_cast<TSource*>(gif->UserData);
    const qsizetype count = std::min<qsizetype>(n, s->Bytes->size() - s->Pos);
    if (count <= 0) return 0;
    std::memcpy(buf, s->Bytes->constData() + s->Pos, size_t(count));
    s->Pos += count;
    return int(count);
}

struct TGifCloser {
    void operator()(GifFileType* g) const {
        int error = 0;
        DGifCloseFile(g, &error);
    }
};
using TGifPtr = std::unique_ptr<GifFileType, TGifCloser>;

[[noreturn]] void ThrowDamaged(int error) {
    const char* why = GifErrorString(error);
    throw TFileError(why ? Damaged() + QStringLiteral(" (") + QString::fromUtf8(why) + QStringLiteral(")") : Damaged());
}

TGifPtr Open(TSource& source) {
    if (!LooksLikeGif(*source.Bytes)) throw TFileError(Damaged());
    int error = 0;
    TGifPtr gif(DGifOpen(&source, ReadBytes, &error));
    if (!gif) ThrowDamaged(error);
    CheckPictureSize(gif->SWidth, gif->SHeight, Damaged());
    return gif;
}

TPictureInfo InfoOf(const GifFileType* gif, const ColorMapObject* map) {
    return TPictureInfo{gif->SWidth, gif->SHeight, NearestPixelFormat(map ? map->BitsPerPixel : 8)};
}

// Moves to the first frame's descriptor, skipping the extensions before it.
void SeekFirstFrame(GifFileType* gif) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) ThrowDamaged(gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) ThrowDamaged(gif->Error);
            return;
        }
        if (type == TERMINATE_RECORD_TYPE) throw TFileError(QCoreApplication::translate("GifFormat", "В файле GIF нет ни одного кадра."));
        if (type != EXTENSION_RECORD_TYPE) throw TFileError(Damaged());
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) ThrowDamaged(gif->Error);
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) ThrowDamaged(gif->Error);
        }
    }
}

}  // namespace

bool LooksLikeGif(const QByteArray& bytes) { return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"); }

TPictureInfo ReadGifInfo(const QByteArray& bytes) {
    TSource source{&bytes};
    const TGifPtr gif = Open(source);
    return InfoOf(gif.get(), gif->SColorMap);
}

TImgTabBGR DecodeGifToTable(const QByteArray& bytes, TPictureInfo* info) {
    TSource source{&bytes};
    const TGifPtr gif = Open(source);
    GifFileType* g = gif.get();
    const int w = g->SWidth, h = g->SHeight;
    // The screen's background; black when the file has no colour table of its own.
    uint8_t background[3] = {0, 0, 0};
    if (g->SColorMap && g->SBackGroundColor < g->SColorMap->ColorCount) {
        const GifColorType& c = g->SColorMap->Colors[g->SBackGroundColor];
        background[0] = c.Blue;
        background[1] = c.Green;
        background[2] = c.Red;
    }
    // The screen is filled once a frame is there to go over it.
    SeekFirstFrame(g);
    const GifImageDesc& frame = g->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : g->SColorMap;
    if (!map) throw TFileError(Damaged());
    if (frame.Width <= 0 || frame.Height <= 0) throw TFileError(Damaged());
    TImgTabBGR table = AllocateTable(w, h);
    for (auto& row : table) {
        for (size_t i = 0; i < row.size(); i += 3) std::memcpy(row.data() + i, background, 3);
    }
    // The rows in the order they are stored: four passes when interlaced.
    std::vector<int> order;
    order.reserve(size_t(frame.Height));
    if (frame.Interlace) {
        static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < frame.Height; y += step[pass]) order.push_back(y);
    } else {
        for (int y = 0; y < frame.Height; ++y) order.push_back(y);
    }
    std::vector<GifPixelType> line(size_t(frame.Width));
    for (const int fy : order) {
        if (DGifGetLine(g, line.data(), frame.Width) == GIF_ERROR) ThrowDamaged(g->Error);
        const int y = frame.Top + fy;
        if (y >= h) continue;  // clipped to the screen
        uint8_t* dst = table[size_t(y)].data();
        for (int fx = 0; fx < frame.Width; ++fx) {
            const int x = frame.Left + fx;
            if (x >= w) break;
            const int k = line[size_t(fx)];
            if (k >= map->ColorCount) throw TFileError(Damaged());
            const GifColorType& c = map->Colors[k];
            dst[3 * x] = c.Blue;
            dst[3 * x + 1] = c.Green;
            dst[3 * x + 2] = c.Red;
        }
    }
    if (info) *info = InfoOf(g, map);
    return table;
}

}  // namespace lumivex
