#pragma once
// The one reader and the one writer of picture files, for every window and the CLI.
// A file is read by its first bytes, whatever its name; a picture is a pixel table.
#include <QString>
#include <cstdint>

#include "FileError.h"
#include "ImageDesc.h"
#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// Pnm reads any of PBM, PGM and PPM; a written one is Ppm or Pgm.
enum class TImageKind { Any, Jpeg, Bmp, Png, Tiff, Pnm, Gif, Webp, Ppm, Pgm };

struct TLoadedImage {
    TImgTabBGR Table;
    uint8_t Origin = kOriginNothing;    // kOriginJpeg, kOriginBmp, kOriginPng, kOriginTiff, ...
    uint8_t SrcPixelFormat = pfCustom;  // what the file held (a JPEG enters as pf24bit)
};

// A picture of a pixel format the program does not take. Its text is the status
// line the windows show (no box); the CLI prints it as any failure.
class TRefusedPicture : public TFileError {
public:
    using TFileError::TFileError;
};

// The kind the first bytes of a file announce; Any when they announce none.
TImageKind ImageKindOfContent(const QByteArray& head);
// What the user reads about a file whose first bytes announce no picture.
QString NotAPictureText(const QString& path);

// Reads Path into a table. Kind Any takes the reader the first bytes announce; another
// kind forces that reader whatever the bytes (an entry of the open dialog). Progress
// goes over 0..100 while a JPEG is decoded. ReserveTables readies the heap for that
// many tables of the picture's size (ReserveTableMemory; 0: none). Throws TFileError
// with the message the user sees (unreadable, damaged, of no known kind, too big),
// or TRefusedPicture. Safe on any thread.
TLoadedImage ReadImageFile(const QString& path, TImageKind kind = TImageKind::Any, IProgress* progress = nullptr,
                           int reserveTables = 0);

// The kind a name's extension asks for when writing: .jpg and .jpeg, .bmp, .png, .tif
// and .tiff, .ppm, .pgm in any letter case; Any for another extension or none.
TImageKind ImageKindOfName(const QString& path);

// Writes the table as Kind (Jpeg, Bmp, Png, Tiff, Ppm or Pgm): a 24-bit BMP, a baseline
// (or progressive) JPEG of that quality, an 8-bit RGB PNG, an 8-bit RGB TIFF with
// Deflate, a binary PPM, a binary PGM of the brightness Y. The file appears whole or not at all. A table the
// bitmap conversion cannot draw throws TFileError with that conversion's message.
void WriteImageFile(const TImgTabBGR& table, const QString& path, TImageKind kind, int jpegQuality = 100,
                    bool jpegProgressive = false, IProgress* progress = nullptr);

}  // namespace lumivex
