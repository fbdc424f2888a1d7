#pragma once
// The image loader of the main window: file dialogs, BMP/JPEG/PNG readers and writers,
// the clipboard, and the description attached to each picture control.
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "Dialogs.h"
#include "ImageControl.h"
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
    // Entries of the file dialogs; the open dialog has the last one too.
    enum { kFilterJpeg = 1, kFilterBmp = 2, kFilterPng = 3, kFilterAllImages = 4 };
    static QStringList OpenFilters();
    static const QStringList& SaveFilters();

    TLoadSaveImage(IProgress* progressBar, QLabel* statusPanel, IFileDialogs* dialogs, IReporter* reporter);

    bool LoadImage(TImageControl* image);
    // Loads a named file (one dropped on the window) as the open dialog's "all images"
    // entry does: the file's kind told by its first bytes, the folder remembered.
    bool LoadImageFile(const QString& fileName, TImageControl* image);
    bool SaveImage(TImageControl* image);
    bool CopyToClipboard(TImageControl* image);
    bool PasteFromClipboard(TImageControl* image);
    void SetImageDesc(TImageControl* image, const QString& name, uint8_t origin, uint8_t pixelFormat);

    // The reader behind the "all images" entry: a file of any known kind, told by its
    // first bytes. An unknown kind is a TFileError.
    bool LoadFile(const QString& fileName, TImageControl* image);
    bool LoadJPEG(const QString& fileName, TImageControl* image);
    bool LoadBMP(const QString& fileName, TImageControl* image);
    bool LoadPNG(const QString& fileName, TImageControl* image);
    bool SaveJPEG(const QString& fileName, TImageControl* image);
    bool SaveBMP(const QString& fileName, TImageControl* image);
    bool SavePNG(const QString& fileName, TImageControl* image);

    // The dialog entry of the picture's own file; 0 when it came from no file.
    static int FilterOfFile(const TImageControl* image);
    // The entry a name's extension (.jpg .jpeg .bmp .png, any case) names; 0 for none.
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
    bool LoadWithFilter(const QString& fileName, int filterIndex, TImageControl* image);
    TFileRequest Request(const QString& title, const QStringList& filters, int filterIndex, const QString& fileName) const;
    bool LoadBmpBytes(const QString& fileName, const QByteArray& bytes, TImageControl* image);
    bool LoadJpegBytes(const QString& fileName, const QByteArray& bytes, TImageControl* image);
    bool LoadPngBytes(const QString& fileName, const QByteArray& bytes, TImageControl* image);
    IFileDialogs* dialogs_;
    IReporter* reporter_;
};

}  // namespace lumivex
