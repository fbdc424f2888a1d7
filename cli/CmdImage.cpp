// info and convert: the reader and the writer alone.
#include <cstdio>

#include "CliCommon.h"
#include "ImageFile.h"
#include "ImageFormats.h"

namespace lumivex::cli {
namespace {

// Prints width, height and pixel format name for IN. The kind is taken from the bytes, not from
// the file name.
int Info(const QStringList& args) {
    ExpectArgs(args, 1);
    const QString path = args[0];
    uint8_t format = pfCustom;
    int width = 0, height = 0;
    const QByteArray bytes = ReadWholeFile(path);
    const TImageKind kind = ImageKindOfContent(bytes);
    if (kind == TImageKind::Any) throw TFileError(NotAPictureText(path));
    // JPEG gives its size only through a full decode, and its format is always reported as 24-bit.
    if (kind == TImageKind::Jpeg) {
        const TImgTabBGR table = DecodeJpegToTable(bytes);
        width = TableWidth(table);
        height = TableHeight(table);
        format = pf24bit;  // JPEG files always enter the program as 24-bit
    } else if (kind == TImageKind::Png) {
        TPngInfo info;
        DecodePngToTable(bytes, &info);  // a damaged body is an error too
        width = info.Width;
        height = info.Height;
        format = info.PixelFormat;
    } else if (kind != TImageKind::Bmp) {
        TPictureInfo info;
        switch (kind) {
        case TImageKind::Tiff: DecodeTiffToTable(bytes, &info); break;
        case TImageKind::Gif: DecodeGifToTable(bytes, &info); break;
        case TImageKind::Webp: DecodeWebpToTable(bytes, &info); break;
        default: DecodePnmToTable(bytes, &info); break;
        }
        width = info.Width;
        height = info.Height;
        format = info.PixelFormat;
    } else {
        // For BMP the header alone gives the numbers. The body is decoded and the result
        // discarded, only when the format is accepted, so that a damaged body still raises an
        // error.
        const TBmpInfo info = ReadBmpInfo(bytes);
        width = info.Width;
        height = info.Height;
        format = info.PixelFormat;
        if (IsAcceptedPixelFormat(format)) DecodeBmpToTable(bytes);  // a damaged body is an error too
    }
    // The output line is "W H NAME", for example "640 480" followed by the format name.
    std::printf("%d %d %s\n", width, height, PixelFormatName(format).toLatin1().constData());
    return 0;
}

int Convert(const QStringList& args) {
    ExpectArgs(args, 2);
    // A conversion is a load into the table and a save from it, with nothing changed in between.
    SaveTable(LoadTable(args[0]), args[1]);
    return 0;
}

const TCliRegistrar info{{"info", "info IN", &Info}};
const TCliRegistrar convert{{"convert", "convert IN OUT", &Convert}};

}  // namespace
}  // namespace lumivex::cli
