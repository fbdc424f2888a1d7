#include "ImageFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "EngineImgService01.h"
#include "ImageFormats.h"

namespace lumivex {

TImageKind ImageKindOfContent(const QByteArray& head) {
    if (LooksLikeJpeg(head)) return TImageKind::Jpeg;
    if (LooksLikePng(head)) return TImageKind::Png;
    if (head.startsWith("BM")) return TImageKind::Bmp;
    if (LooksLikeTiff(head)) return TImageKind::Tiff;
    if (LooksLikeGif(head)) return TImageKind::Gif;
    if (LooksLikeWebp(head)) return TImageKind::Webp;
    if (LooksLikePnm(head)) return TImageKind::Pnm;
    return TImageKind::Any;
}

QString NotAPictureText(const QString& path) {
    return QCoreApplication::translate("ImageFile", "Файл %1 не является изображением JPEG, BMP, PNG, TIFF, PBM/PGM/PPM, GIF или WebP.").arg(path);
}

namespace {

void Reserve(int tables, size_t bytes) {
    if (tables > 0) ReserveTableMemory(bytes * size_t(tables));
}

TLoadedImage ReadBmp(QFile& file, const QString& path, int reserveTables) {
    const TBmpInfo info = ReadBmpInfo(file);
    if (!IsAcceptedPixelFormat(info.PixelFormat)) throw TRefusedPicture(RefusedFormatStatus(info.PixelFormat, false));
    if (!BitmapFitsTable(info.Width, info.Height)) {
        // A damaged body says so first; a sound one is refused by the conversion.
        // The rows are only checked, each into the same line.
        class TCheckedLines final : public IPictureLines {
        public:
            bool Start(int width, int) override {
                line_.resize(size_t(width) * 3);
                return true;
            }
            uint8_t* Line(int) override { return line_.data(); }

        private:
            std::vector<uint8_t> line_;
        } lines;
        DecodeBmpInto(ReadOpenFile(file, path), lines);
        throw TFileError(QCoreApplication::translate("TableRoutines", kMsgBitMapToImgTab));
    }
    Reserve(reserveTables, size_t(info.Width) * size_t(info.Height) * 3);
    // Streamed, not mapped: a file cut short by another program while it is read gives
    // a message, not a bus error; nothing of the file's size is held twice.
    return TLoadedImage{ReadBmpToTable(file), kOriginBmp, info.PixelFormat};
}

TLoadedImage ReadPng(QFile& file, const QString& path, int reserveTables) {
    const QByteArray bytes = ReadOpenFile(file, path);
    // Compressed bytes say little of the picture's size; the header does.
    const TPngInfo info = ReadPngInfo(bytes);
    Reserve(reserveTables, size_t(info.Width) * size_t(info.Height) * 3);
    return TLoadedImage{DecodePngToTable(bytes, nullptr), kOriginPng, info.PixelFormat};
}

TLoadedImage ReadJpeg(QFile& file, const QString& path, IProgress* progress, int reserveTables) {
    const QByteArray bytes = ReadOpenFile(file, path);
    Reserve(reserveTables, size_t(bytes.size()));
    TLoadedImage loaded{DecodeJpegToTable(bytes, progress), kOriginJpeg, pf24bit};
    if (!BitmapFitsTable(TableWidth(loaded.Table), TableHeight(loaded.Table)))
        throw TFileError(QCoreApplication::translate("TableRoutines", kMsgBitMapToImgTab));
    return loaded;
}

using TInfoReader = TPictureInfo (*)(const QByteArray&);
using TTableReader = TImgTabBGR (*)(const QByteArray&, TPictureInfo*);

// The formats read from the whole file in memory, their header first.
TLoadedImage ReadWhole(QFile& file, const QString& path, int reserveTables, uint8_t origin, TInfoReader readInfo,
                       TTableReader decode) {
    const QByteArray bytes = ReadOpenFile(file, path);
    const TPictureInfo info = readInfo(bytes);
    Reserve(reserveTables, size_t(info.Width) * size_t(info.Height) * 3);
    return TLoadedImage{decode(bytes, nullptr), origin, info.PixelFormat};
}

}  // namespace

TLoadedImage ReadImageFile(const QString& path, TImageKind kind, IProgress* progress, int reserveTables) {
    QFile file(path);
    OpenFileForReading(file, path);
    if (kind == TImageKind::Any) kind = ImageKindOfContent(file.peek(16));
    switch (kind) {
    case TImageKind::Bmp: return ReadBmp(file, path, reserveTables);
    case TImageKind::Png: return ReadPng(file, path, reserveTables);
    case TImageKind::Jpeg: return ReadJpeg(file, path, progress, reserveTables);
    case TImageKind::Tiff: return ReadWhole(file, path, reserveTables, kOriginTiff, ReadTiffInfo, DecodeTiffToTable);
    case TImageKind::Ppm:
    case TImageKind::Pgm:
    case TImageKind::Pnm: return ReadWhole(file, path, reserveTables, kOriginPnm, ReadPnmInfo, DecodePnmToTable);
    case TImageKind::Gif: return ReadWhole(file, path, reserveTables, kOriginGif, ReadGifInfo, DecodeGifToTable);
    case TImageKind::Webp: return ReadWhole(file, path, reserveTables, kOriginWebp, ReadWebpInfo, DecodeWebpToTable);
    case TImageKind::Any: break;
    }
    throw TFileError(NotAPictureText(path));
}

TImageKind ImageKindOfName(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return TImageKind::Jpeg;
    if (ext == QLatin1String("bmp")) return TImageKind::Bmp;
    if (ext == QLatin1String("png")) return TImageKind::Png;
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return TImageKind::Tiff;
    if (ext == QLatin1String("ppm")) return TImageKind::Ppm;
    if (ext == QLatin1String("pgm")) return TImageKind::Pgm;
    return TImageKind::Any;
}

void WriteImageFile(const TImgTabBGR& table, const QString& path, TImageKind kind, int jpegQuality,
                    bool jpegProgressive, IProgress* progress) {
    if (!TableFitsBitmap(table)) throw TFileError(QCoreApplication::translate("TableRoutines", kMsgImgTabToBitMap));
    // The encoded rows go straight into the temporary file.
    WriteFileThrough(path, [&](QIODevice& out) {
        switch (kind) {
        case TImageKind::Bmp: return WriteBmpOfTable(table, out);
        case TImageKind::Png: return WritePngOfTable(table, out);
        case TImageKind::Jpeg: return WriteJpegOfTable(table, jpegQuality, jpegProgressive, out, progress);
        case TImageKind::Tiff: return WriteTiffOfTable(table, out);
        case TImageKind::Ppm: return WritePpmOfTable(table, out);
        case TImageKind::Pgm: return WritePgmOfTable(table, out);
        case TImageKind::Pnm:
        case TImageKind::Gif:
        case TImageKind::Webp:
        case TImageKind::Any: break;
        }
        return false;
    });
}

}  // namespace lumivex
