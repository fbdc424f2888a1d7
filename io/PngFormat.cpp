// PNG through libpng. The header is checked here first, so an absurd size is refused
// before anything is allocated for it; libpng then expands palette and grey to colour,
// drops alpha and reduces 16-bit samples as round(v / 257) (its scale_16).
#include <png.h>

#include <QCoreApplication>
#include <QIODevice>
#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PictureFormats.h"

namespace lumivex {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

QString Damaged() {
    return QCoreApplication::translate("PngFormat", "Файл PNG повреждён или не является изображением PNG.");
}

// What a libpng run shares with its callbacks. libpng reports failures by a long jump
// back into the function that set it up; that function keeps no C++ object of its own
// alive across the jump.
struct TPngRun {
    const char* Data = nullptr;
    size_t Size = 0, Pos = 0;
    QIODevice* Out = nullptr;
    bool WriteFailed = false;
    char Message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* run = static_cast<TPngRun*>(png_get_error_ptr(png));
    std::snprintf(run->Message, sizeof run->Message, "%s", message);
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t n) {
    auto* run = static_cast<TPngRun*>(png_get_io_ptr(png));
    if (n > run->Size - run->Pos) png_error(png, "Read Error");
    std::memcpy(out, run->Data + run->Pos, n);
    run->Pos += n;
}

void WriteBytes(png_structp png, png_bytep data, size_t n) {
    auto* run = static_cast<TPngRun*>(png_get_io_ptr(png));
    if (run->Out->write(reinterpret_cast<const char*>(data), qint64(n)) != qint64(n)) {
        run->WriteFailed = true;
        png_error(png, "write");
    }
}
void Flush(png_structp) {}

// Decodes into Table's rows, already sized Width x 3 each. False on a failure, whose
// text is in Run.Message.
bool DecodeRows(TPngRun& run, TImgTabBGR& table, png_bytep* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &run, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    // The size was checked from the header already; libpng's own cap is lower than ours.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_read_fn(png, &run, ReadBytes);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    // Alpha, and the see-through colour or entries of tRNS, are dropped: every pixel
    // keeps the colour the file stores for it.
    png_set_strip_alpha(png);
    png_set_scale_16(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != table[0].size()) png_error(png, "unexpected row size");
    for (size_t y = 0; y < table.size(); ++y) rows[y] = table[y].data();
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodeRows(TPngRun& run, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &run, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &run, WriteBytes, Flush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool LooksLikePng(const QByteArray& bytes) { return bytes.startsWith(QByteArray(kSignature, 8)); }

TPngInfo ReadPngInfo(const QByteArray& bytes) {
    // Signature, chunk length 13, "IHDR", then the 13 bytes of the header.
    if (!LooksLikePng(bytes) || bytes.size() < 8 + 8 + 13 || bytes.mid(12, 4) != "IHDR" ||
        qFromBigEndian<quint32>(bytes.constData() + 8) != 13)
        throw TFileError(Damaged());
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData()) + 16;
    const quint32 width = qFromBigEndian<quint32>(h);
    const quint32 height = qFromBigEndian<quint32>(h + 4);
    const int depth = h[8];
    const int colourType = h[9];
    int channels = 0;
    switch (colourType) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGB and alpha
    default: throw TFileError(Damaged());
    }
    const bool depthOk = depth == 8 || depth == 16 || (depth < 8 && (depth == 1 || depth == 2 || depth == 4) &&
                                                       (colourType == 0 || colourType == 3));
    if (!depthOk || (colourType == 3 && depth == 16) || width == 0 || height == 0) throw TFileError(Damaged());
    if (width > quint32(kMaxImageSide) || height > quint32(kMaxImageSide) ||
        qint64(width) * qint64(height) > kMaxImagePixels)
        throw TFileError(PictureTooBig(width, height));
    CheckBitmapWidth(int(width));
    TPngInfo info;
    info.Width = int(width);
    info.Height = int(height);
    info.PixelFormat = NearestPixelFormat(channels * depth);
    return info;
}

TImgTabBGR DecodePngToTable(const QByteArray& bytes, TPngInfo* infoOut) {
    const TPngInfo info = ReadPngInfo(bytes);
    TPngRun run;
    run.Data = bytes.constData();
    run.Size = size_t(bytes.size());
    // libpng wants every row of an interlaced picture at once, so the table comes first;
    // the header's size is within the caps.
    TImgTabBGR table = AllocateTable(info.Width, info.Height);
    std::vector<png_bytep> rows(table.size());
    if (!DecodeRows(run, table, rows.data())) {
        const QString why = QString::fromUtf8(run.Message);
        throw TFileError(why.isEmpty() ? Damaged() : Damaged() + QStringLiteral(" (") + why + QStringLiteral(")"));
    }
    if (infoOut) *infoOut = info;
    return table;
}

bool WritePngOfTable(const TImgTabBGR& tab, QIODevice& out) {
    TPngRun run;
    run.Out = &out;
    std::vector<png_bytep> rows;
    for (const auto& row : tab) rows.push_back(const_cast<png_bytep>(row.data()));
    if (EncodeRows(run, TableWidth(tab), TableHeight(tab), rows.data())) return true;
    if (run.WriteFailed) return false;
    throw TFileError(QCoreApplication::translate("PngFormat", "Изображение нельзя записать в PNG (%1).")
                         .arg(QString::fromUtf8(run.Message)));
}

}  // namespace lumivex
