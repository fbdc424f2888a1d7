#pragma once
// Readers and writers of TIFF, PBM/PGM/PPM, GIF and WebP (and the caps every reader
// shares). They work on plain pixel tables, with no bitmap class in between.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "FileError.h"
#include "ImageDesc.h"
#include "Tables.h"

class QIODevice;

namespace lumivex {

// Pictures larger than this are refused before anything is allocated for them.
constexpr qint64 kMaxImagePixels = 120'000'000;
constexpr int kMaxImageSide = 65535;

// Every reader checks the width when it reads the header: a picture wider than the
// bitmap conversions take (kMaxBitmapWidth) is refused before it is decoded, with
// the conversion's own message followed by the width and the limit.
void CheckBitmapWidth(int width);
// The readers' refusal of a picture beyond kMaxImageSide or kMaxImagePixels.
QString PictureTooBig(qint64 width, qint64 height);
// Both caps, then the width, in that order (the message of the first one broken).
// Damaged is the reader's message for a picture 0 pixels wide or high.
void CheckPictureSize(qint64 width, qint64 height, const QString& damaged);
// The pixel format whose bits per pixel are nearest from above, the widest otherwise.
uint8_t NearestPixelFormat(int bitsPerPixel);

// What a header says: the size and the nearest pixel-format name of what it holds.
struct TPictureInfo {
    int Width = 0;
    int Height = 0;
    uint8_t PixelFormat = pfCustom;
};

// Each reader: LooksLike* by the first bytes; Read*Info reads the header alone and
// throws TFileError when it is not sound or the size is beyond the caps; Decode*ToTable
// reads the whole picture (throwing TFileError for a damaged file or TRefusedPicture-
// like refusals as TFileError with a message naming what the file holds).

// PNG: any colour type and depth. Palette and grey expand to colour, an alpha channel
// is dropped (the stored colour stays), 16-bit samples become round(v / 257).
// PixelFormat is the nearest name for the file's bits per pixel.
using TPngInfo = TPictureInfo;
bool LooksLikePng(const QByteArray& bytes);
TPngInfo ReadPngInfo(const QByteArray& bytes);
TImgTabBGR DecodePngToTable(const QByteArray& bytes, TPngInfo* info = nullptr);
// An 8-bit RGB PNG of the table. False when Out refuses the bytes.
bool WritePngOfTable(const TImgTabBGR& tab, QIODevice& out);

// TIFF: the first image; grey 1..16 bits, palette, RGB 8/16, CMYK 8, alpha dropped.
bool LooksLikeTiff(const QByteArray& bytes);
TPictureInfo ReadTiffInfo(const QByteArray& bytes);
TImgTabBGR DecodeTiffToTable(const QByteArray& bytes, TPictureInfo* info = nullptr);
// An 8-bit RGB TIFF with Deflate compression.
bool WriteTiffOfTable(const TImgTabBGR& tab, QIODevice& out);

// PBM, PGM, PPM (P1..P6, MAXVAL 1..65535): the first image of the file.
bool LooksLikePnm(const QByteArray& bytes);
TPictureInfo ReadPnmInfo(const QByteArray& bytes);
TImgTabBGR DecodePnmToTable(const QByteArray& bytes, TPictureInfo* info = nullptr);
// A binary PPM (P6), and a binary PGM (P5) of the brightness Y.
bool WritePpmOfTable(const TImgTabBGR& tab, QIODevice& out);
bool WritePgmOfTable(const TImgTabBGR& tab, QIODevice& out);

// GIF: the first frame over the logical screen's background, clipped to the screen;
// the size is the screen's.
bool LooksLikeGif(const QByteArray& bytes);
TPictureInfo ReadGifInfo(const QByteArray& bytes);
TImgTabBGR DecodeGifToTable(const QByteArray& bytes, TPictureInfo* info = nullptr);

// WebP, lossy or lossless; alpha dropped, the stored colour kept.
bool LooksLikeWebp(const QByteArray& bytes);
TPictureInfo ReadWebpInfo(const QByteArray& bytes);
TImgTabBGR DecodeWebpToTable(const QByteArray& bytes, TPictureInfo* info = nullptr);

// A table of Height rows of Width pixels, every byte set later by the reader.
TImgTabBGR AllocateTable(int width, int height);

}  // namespace lumivex
