#pragma once
// Reading and writing BMP, JPEG and PNG images, without any window and without
// a bitmap class: the bitmap forms for the windows are in ImageBitmaps.h.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>
#include <stdexcept>

#include "FileError.h"
#include "ImageDesc.h"
#include "PictureFormats.h"
#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

QString PixelFormatName(uint8_t ordinal);
// The status text refusing a picture of that format, read from a file or from the clipboard.
QString RefusedFormatStatus(uint8_t ordinal, bool fromClipboard);
bool IsAcceptedPixelFormat(uint8_t ordinal);

// A JPEG file of more scans is refused (common encoders write at most a few dozen).
constexpr int kMaxJpegScans = 100;


// The header of a BMP file: enough to know its source format. Throws TFileError
// when the bytes are not a sound BMP header.
struct TBmpInfo {
    int Width = 0;
    int Height = 0;
    uint8_t PixelFormat = pfCustom;
};
TBmpInfo ReadBmpInfo(const QByteArray& bytes);

// Where a whole-picture decoder puts its pixels: Start is told the size once (false:
// no memory for it), then Line(y) is where row Y's blue, green, red bytes go.
class IPictureLines {
public:
    virtual ~IPictureLines() = default;
    virtual bool Start(int width, int height) = 0;
    virtual uint8_t* Line(int y) = 0;
};
// The rows of a finished picture for an encoder: row Y's blue, green, red bytes.
using TRowAt = std::function<const uint8_t*(int y)>;

// Decodes a BMP of an accepted format, the whole file in memory at once, into Lines
// (24-bit rows). Throws TFileError on a damaged, truncated or unsupported file.
void DecodeBmpInto(const QByteArray& bytes, IPictureLines& lines, TBmpInfo* info = nullptr);
// A 24-bit uncompressed bottom-up BMP file of Height rows of Width pixels.
QByteArray EncodeBmpRows(int width, int height, const TRowAt& rowAt);

// True when the bytes start like a JPEG stream.
bool LooksLikeJpeg(const QByteArray& bytes);
// Decodes at full size to 24 bits (grayscale and CMYK/YCCK included). Progress goes
// over 0..100 and back to 0 when the run ends, however it ends.
void DecodeJpegInto(const QByteArray& bytes, IPictureLines& lines, IProgress* progress = nullptr);
// Baseline (or progressive) JPEG of Height rows of Width pixels; quality 1..100.
QByteArray EncodeJpegRows(int width, int height, const TRowAt& rowAt, int quality, bool progressive,
                          IProgress* progress = nullptr);

// The table BitMapToImgTab makes of DecodeBmp's or DecodeJpeg's bitmap (ImageBitmaps.h),
// decoded straight into the table's rows where the format allows. The table limits are the
// caller's to check (BitmapFitsTable).
TImgTabBGR DecodeBmpToTable(const QByteArray& bytes);
// The same table read from In (open, seekable, the file starting at its position) in
// chunks of about ChunkBytes straight into the rows: no copy of the file is held,
// only one chunk (RLE files, compressed and rare, are read whole). A file that ends
// early, even while it is read, throws TFileError.
constexpr qint64 kBmpChunkBytes = 256 << 10;
TImgTabBGR ReadBmpToTable(QIODevice& in, qint64 chunkBytes = kBmpChunkBytes);
// ReadBmpInfo of the file at In's position, which is left where it was.
TBmpInfo ReadBmpInfo(QIODevice& in);
TImgTabBGR DecodeJpegToTable(const QByteArray& bytes, IProgress* progress = nullptr);

// The bytes EncodeBmp or EncodeJpeg would make of the bitmap ImgTabToBitMap draws from
// the table, written to Out as they are encoded. The table must pass TableFitsBitmap.
// False when Out refuses the bytes; a failure of the encoder throws TFileError.
bool WriteBmpOfTable(const TImgTabBGR& tab, QIODevice& out);
bool WriteJpegOfTable(const TImgTabBGR& tab, int quality, bool progressive, QIODevice& out,
                      IProgress* progress = nullptr);

QByteArray ReadWholeFile(const QString& path);
// Opens Path for reading with the messages ReadWholeFile gives; throws TFileError.
void OpenFileForReading(QFile& file, const QString& path);
// The rest of a file OpenFileForReading opened, with ReadWholeFile's messages.
QByteArray ReadOpenFile(QFile& file, const QString& path);

// Writes through a temporary file, so an existing file is replaced only by a whole one.
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// The same with bytes that Write puts into the temporary file; Write returns false
// when the file refused them.
void WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace lumivex
