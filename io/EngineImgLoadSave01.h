#pragma once
// The windows' side of loading and saving: file dialogs, the status texts, the
// clipboard, and the description attached to each picture control. Files are read and
// written by the one reader and writer (ImageFile.h).
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "Dialogs.h"
#include "ImageControl.h"
#include "ImageFile.h"
#include "ImageFormats.h"
#include "Reporter.h"

namespace lumivex {

// Status texts (each goes to the status panel with its leading blank): Russian
// source texts of the translation context "TLoadSaveImage", shown translated.
extern const char* const kStatusLoaded;
extern const char* const kStatusSaved;
extern const char* const kStatusNot24;
extern const char* const kStatusSaveFailed;
extern const char* const kStatusCopied;
extern const char* const kStatusCopyFailed;
extern const char* const kStatusPasted;
extern const char* const kStatusNoBitmap;
extern const char* const kAskReplace;

class TLoadSaveImage {
    Q_DECLARE_TR_FUNCTIONS(TLoadSaveImage)

public:
    // Entries of the open dialog.
    enum {
        kFilterJpeg = 1,
        kFilterBmp = 2,
        kFilterPng = 3,
        kFilterAllImages = 4,
        kFilterTiff = 5,
        kFilterPnm = 6,
        kFilterGif = 7,
        kFilterWebp = 8
    };
    // Entries of the save dialog: JPEG, BMP and PNG as in the open dialog, then these.
    enum { kSaveTiff = 4, kSavePpm = 5, kSavePgm = 6 };
    static QStringList OpenFilters();
    static const QStringList& SaveFilters();

    TLoadSaveImage(IProgress* progressBar, QLabel* statusPanel, IFileDialogs* dialogs, IReporter* reporter);

    // The open dialog, then the file read (ReadFile) and shown in the image; Table, when
    // given, receives the picture's table. A refused pixel format is said in the status.
    bool LoadImage(TImageControl* image, TImgTabBGR* table = nullptr);
    // Loads a named file (one dropped on the window) as the open dialog's "all images"
    // entry does: the file's kind told by its first bytes, the folder remembered.
    bool LoadImageFile(const QString& fileName, TImageControl* image, TImgTabBGR* table = nullptr);
    // The open dialog and the read, for a window that wants the table and no picture.
    bool LoadTable(int startFilter, TLoadedImage& loaded, QString& fileName);

    // The steps of a load, for a window that reads off its own thread. The open dialog
    // starting at StartFilter (0: "all images"); the folder and name are remembered.
    bool AskOpenFile(int startFilter, QString& fileName, int& filterIndex);
    // A file about to be read without the dialog: its folder and name are remembered.
    void NoteOpened(const QString& fileName);
    // The reader the dialog's entry stands for: JPEG, BMP and PNG use theirs whatever
    // the bytes (under the JPEG entry the extension decides first, as the picture object
    // did), "all images" reads by the first bytes. Nothing where the entry silently loads
    // nothing. Throws TFileError or TRefusedPicture; safe on any thread.
    static std::optional<TLoadedImage> ReadFile(const QString& fileName, int filterIndex, IProgress* progress);
    // Puts a read picture (drawn from its table) into the image, with its description
    // and the status text.
    void ShowLoaded(const QString& fileName, const TLoadedImage& loaded, const QImage& picture, TImageControl* image);
    void ShowRefusal(const TRefusedPicture& refusal);
    // The save dialog, then the slot's table (or, without one, the picture) written by
    // the one writer in the kind the typed extension or the entry names.
    bool SaveImage(TImageControl* image, const TImgTabBGR* table = nullptr);
    bool CopyToClipboard(TImageControl* image);
    bool PasteFromClipboard(TImageControl* image);
    void SetImageDesc(TImageControl* image, const QString& name, uint8_t origin, uint8_t pixelFormat);

    // The reader behind the "all images" entry: a file of any known kind, told by its
    // first bytes. An unknown kind is a TFileError.
    bool LoadFile(const QString& fileName, TImageControl* image);
    bool LoadJPEG(const QString& fileName, TImageControl* image);
    bool LoadBMP(const QString& fileName, TImageControl* image);
    bool LoadPNG(const QString& fileName, TImageControl* image);
    bool SaveJPEG(const QString& fileName, TImageControl* image, const TImgTabBGR* table = nullptr);
    bool SaveBMP(const QString& fileName, TImageControl* image, const TImgTabBGR* table = nullptr);
    bool SavePNG(const QString& fileName, TImageControl* image, const TImgTabBGR* table = nullptr);
    // TIFF, PPM or PGM (Kind), by the one writer.
    bool SaveAs(const QString& fileName, TImageKind kind, TImageControl* image, const TImgTabBGR* table = nullptr);

    // The dialog entry of the picture's own file; 0 when it came from no file.
    static int FilterOfFile(const TImageControl* image);
    static int FilterOfOrigin(uint8_t origin);
    // The save dialog's entry a name's extension (.jpg .jpeg .bmp .png .tif .tiff .ppm
    // .pgm, any case) names; 0 for none.
    static int FilterOfName(const QString& fileName);

    static bool IsAcceptedFormat(const QImage& bitmap);
    static QString PixelFormatName(const QImage& bitmap);

    QString LastDir;
    QPointer<QWidget> OwnerForm;
    IProgress* ProgressBar;
    QPointer<QLabel> StatusPanel;
    uint8_t JpegQuality = 100;
    bool JpegProgressive = false;
    // The dialogs keep their last file name between runs; their entry follows the
    // picture (FilterOfFile).
    QString LastOpenName, LastSaveName;

private:
    void Status(const QString& text);
    bool LoadWithFilter(const QString& fileName, int filterIndex, TImageControl* image, TImgTabBGR* table = nullptr);
    TFileRequest Request(const QString& title, const QStringList& filters, int filterIndex, const QString& fileName) const;
    IFileDialogs* dialogs_;
    IReporter* reporter_;
};

}  // namespace lumivex
