#include "EngineImgLoadSave01.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ImageBitmaps.h"
#include "ImageDesc.h"
#include "ImageDocument.h"

namespace lumivex {

const char* const kStatusLoaded = QT_TRANSLATE_NOOP("TLoadSaveImage", " Загрузка изображения успешно завершена");
const char* const kStatusSaved = QT_TRANSLATE_NOOP("TLoadSaveImage", " Сохранеие изображения успешно завершено");
const char* const kStatusNot24 = QT_TRANSLATE_NOOP("TLoadSaveImage", " ОШИБКА установки формата pf24bit!");
const char* const kStatusSaveFailed = QT_TRANSLATE_NOOP("TLoadSaveImage", " ОШИБКА при сохранении файла");
const char* const kStatusCopied = QT_TRANSLATE_NOOP("TLoadSaveImage", " Копирование в Clipboard выполнено.");
const char* const kStatusCopyFailed = QT_TRANSLATE_NOOP("TLoadSaveImage", " ОШИБКА копирования в Clipboard!");
const char* const kStatusPasted = QT_TRANSLATE_NOOP("TLoadSaveImage", " Выполнена вставка изображения из Clipboard");
const char* const kStatusNoBitmap =
    QT_TRANSLATE_NOOP("TLoadSaveImage", " Вставка ОТМЕНЕНА! Формат изображения в Clipboard НЕ BitMap");
const char* const kAskReplace =
    QT_TRANSLATE_NOOP("TLoadSaveImage", "Указанный Файл уже существует.Заменить его на новый?");

namespace {

// Hourglass on the owner while a file is read or written; restored however the
// command ends.
class THourglass {
public:
    explicit THourglass(QWidget* owner) : on_(owner != nullptr && qApp != nullptr) {
        if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~THourglass() {
        if (on_) QApplication::restoreOverrideCursor();
    }

private:
    bool on_;
};

}  // namespace

// The toolkit separates patterns with blanks.
const QStringList& TLoadSaveImage::SaveFilters() {
    static const QStringList filters{QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("BMP (*.bmp)"),
                                     QStringLiteral("PNG (*.png)"),          QStringLiteral("TIFF (*.tif *.tiff)"),
                                     QStringLiteral("PPM (*.ppm)"),          QStringLiteral("PGM (*.pgm)")};
    return filters;
}

QStringList TLoadSaveImage::OpenFilters() {
    return SaveFilters().mid(0, 3) +
           QStringList{tr("Все изображения (*.jpg *.jpeg *.bmp *.png *.tif *.tiff *.pbm *.pgm *.ppm *.pnm *.gif *.webp)"),
                       QStringLiteral("TIFF (*.tif *.tiff)"), QStringLiteral("PBM, PGM, PPM (*.pbm *.pgm *.ppm *.pnm)"),
                       QStringLiteral("GIF (*.gif)"), QStringLiteral("WebP (*.webp)")};
}

TLoadSaveImage::TLoadSaveImage(IProgress* progressBar, QLabel* statusPanel, IFileDialogs* dialogs, IReporter* reporter)
    : ProgressBar(progressBar), StatusPanel(statusPanel), dialogs_(dialogs), reporter_(reporter) {}

void TLoadSaveImage::Status(const QString& text) {
    if (StatusPanel) StatusPanel->setText(text);
}

bool TLoadSaveImage::IsAcceptedFormat(const QImage& bitmap) { return IsAcceptedPixelFormat(PixelFormatOfImage(bitmap)); }

QString TLoadSaveImage::PixelFormatName(const QImage& bitmap) { return lumivex::PixelFormatName(PixelFormatOfImage(bitmap)); }

void TLoadSaveImage::SetImageDesc(TImageControl* image, const QString& name, uint8_t origin, uint8_t pixelFormat) {
    // Only a slot's picture has a description; a tool window's has none to keep.
    if (image && image->Document()) image->Document()->SetFile(name, origin, pixelFormat);
}

TFileRequest TLoadSaveImage::Request(const QString& title, const QStringList& filters, int filterIndex,
                                     const QString& fileName) const {
    TFileRequest req;
    req.Title = title;
    req.Filters = filters;
    req.FilterIndex = filterIndex;
    req.InitialDir = LastDir;  // both dialogs start in the folder of the last load
    req.FileName = fileName;
    req.Preview = true;
    return req;
}

int TLoadSaveImage::FilterOfFile(const TImageControl* image) {
    return image && image->Desc() ? FilterOfOrigin(image->Desc()->Origin) : 0;
}

int TLoadSaveImage::FilterOfName(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return kFilterJpeg;
    if (ext == QLatin1String("bmp")) return kFilterBmp;
    if (ext == QLatin1String("png")) return kFilterPng;
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return kSaveTiff;
    if (ext == QLatin1String("ppm")) return kSavePpm;
    if (ext == QLatin1String("pgm")) return kSavePgm;
    return 0;
}

int TLoadSaveImage::FilterOfOrigin(uint8_t origin) {
    switch (origin) {
    case kOriginJpeg: return kFilterJpeg;
    case kOriginBmp: return kFilterBmp;
    case kOriginPng: return kFilterPng;
    case kOriginTiff: return kFilterTiff;
    case kOriginPnm: return kFilterPnm;
    case kOriginGif: return kFilterGif;
    case kOriginWebp: return kFilterWebp;
    default: return 0;
    }
}

bool TLoadSaveImage::AskOpenFile(int startFilter, QString& fileName, int& filterIndex) {
    TFileRequest req =
        Request(tr("Загрузка изображения"), OpenFilters(), startFilter ? startFilter : kFilterAllImages, LastOpenName);
    if (!dialogs_ || !dialogs_->AskOpenFile(req)) return false;
    fileName = req.FileName;
    filterIndex = req.FilterIndex;
    NoteOpened(fileName);
    return true;
}

void TLoadSaveImage::NoteOpened(const QString& fileName) {
    LastOpenName = QFileInfo(fileName).fileName();
    LastDir = QFileInfo(fileName).absolutePath();
}

std::optional<TLoadedImage> TLoadSaveImage::ReadFile(const QString& fileName, int filterIndex, IProgress* progress) {
    if (fileName.isEmpty()) return std::nullopt;
    // The filter entry picks the reader, not the file's extension.
    switch (filterIndex) {
    case kFilterJpeg: {
        // The JPEG entry's picture object chooses its reader by extension: a known
        // non-JPEG graphic is silently not loaded, an unknown extension is an error.
        const QString ext = QFileInfo(fileName).suffix().toLower();
        static const QStringList jpeg{"jpg", "jpeg", "jpe", "jfif"};
        static const QStringList otherGraphics{"bmp", "dib", "ico", "emf", "wmf"};
        if (otherGraphics.contains(ext)) {
            ReadWholeFile(fileName);  // an unreadable file is still an error
            return std::nullopt;
        }
        // PNG has a reader now, so a .png under this entry is read as PNG.
        if (ext == QLatin1String("png")) return ReadImageFile(fileName, TImageKind::Png, progress);
        if (!jpeg.contains(ext)) throw TFileError(tr("Неизвестное расширение файла изображения (.%1)").arg(ext));
        return ReadImageFile(fileName, TImageKind::Jpeg, progress);
    }
    case kFilterBmp: return ReadImageFile(fileName, TImageKind::Bmp, progress);
    case kFilterPng: return ReadImageFile(fileName, TImageKind::Png, progress);
    case kFilterTiff: return ReadImageFile(fileName, TImageKind::Tiff, progress);
    case kFilterPnm: return ReadImageFile(fileName, TImageKind::Pnm, progress);
    case kFilterGif: return ReadImageFile(fileName, TImageKind::Gif, progress);
    case kFilterWebp: return ReadImageFile(fileName, TImageKind::Webp, progress);
    case kFilterAllImages: return ReadImageFile(fileName, TImageKind::Any, progress);
    default: return std::nullopt;
    }
}

void TLoadSaveImage::ShowLoaded(const QString& fileName, const TLoadedImage& loaded, const QImage& picture,
                                TImageControl* image) {
    image->SetPicture(picture);
    SetImageDesc(image, fileName, loaded.Origin, loaded.SrcPixelFormat);
    Status(tr(kStatusLoaded));
}

void TLoadSaveImage::ShowRefusal(const TRefusedPicture& refusal) { Status(refusal.Message()); }

bool TLoadSaveImage::LoadImage(TImageControl* image, TImgTabBGR* table) {
    QString fileName;
    int filter = 0;
    if (!AskOpenFile(FilterOfFile(image), fileName, filter)) return false;
    return LoadWithFilter(fileName, filter, image, table);
}

bool TLoadSaveImage::LoadImageFile(const QString& fileName, TImageControl* image, TImgTabBGR* table) {
    NoteOpened(fileName);
    return LoadWithFilter(fileName, kFilterAllImages, image, table);
}

bool TLoadSaveImage::LoadTable(int startFilter, TLoadedImage& loaded, QString& fileName) {
    int filter = 0;
    if (!AskOpenFile(startFilter, fileName, filter)) return false;
    THourglass hourglass(OwnerForm);
    try {
        std::optional<TLoadedImage> read = ReadFile(fileName, filter, ProgressBar);
        if (!read) return false;
        loaded = std::move(*read);
    } catch (const TRefusedPicture& refusal) {
        ShowRefusal(refusal);
        return false;
    }
    Status(tr(kStatusLoaded));
    return true;
}

bool TLoadSaveImage::LoadWithFilter(const QString& fileName, int filterIndex, TImageControl* image, TImgTabBGR* table) {
    if (fileName.isEmpty() || !image) return false;
    THourglass hourglass(OwnerForm);
    std::optional<TLoadedImage> loaded;
    try {
        loaded = ReadFile(fileName, filterIndex, ProgressBar);
    } catch (const TRefusedPicture& refusal) {
        ShowRefusal(refusal);
        return false;
    }
    if (!loaded) return false;
    QImage picture;
    ImgTabToImage(loaded->Table, picture, ProgressBar, reporter_);
    ShowLoaded(fileName, *loaded, picture, image);
    if (table) *table = std::move(loaded->Table);
    return true;
}

bool TLoadSaveImage::LoadFile(const QString& fileName, TImageControl* image) {
    return LoadWithFilter(fileName, kFilterAllImages, image);
}
bool TLoadSaveImage::LoadJPEG(const QString& fileName, TImageControl* image) {
    return LoadWithFilter(fileName, kFilterJpeg, image);
}
bool TLoadSaveImage::LoadBMP(const QString& fileName, TImageControl* image) {
    return LoadWithFilter(fileName, kFilterBmp, image);
}
bool TLoadSaveImage::LoadPNG(const QString& fileName, TImageControl* image) {
    return LoadWithFilter(fileName, kFilterPng, image);
}

bool TLoadSaveImage::SaveImage(TImageControl* image, const TImgTabBGR* table) {
    // A lossless BMP unless the picture came from a file of another kind; a grey PNM
    // is offered as PGM, a colour one as PPM; GIF and WebP are not written.
    int start = FilterOfFile(image);
    if (start == kFilterTiff) start = kSaveTiff;
    else if (start == kFilterPnm) start = image->Desc()->SrcPixelFormat <= pf16bit ? kSavePgm : kSavePpm;
    else if (start > kFilterPng) start = 0;
    // The slot's own name: its file's, or the unnamed result's, never that of another
    // picture saved before (which a hurried Enter would overwrite).
    const QString offered = image && image->Desc() ? QFileInfo(image->Desc()->FileName).fileName() : LastSaveName;
    TFileRequest req = Request(tr("Сохранение изображения"), SaveFilters(), start ? start : kFilterBmp, offered);
    if (!dialogs_ || !dialogs_->AskSaveFile(req)) return false;
    THourglass hourglass(OwnerForm);
    QString name = req.FileName;
    // A typed extension of a known kind is what the user asked for, whatever entry
    // the filter list shows; without one, the entry's extension is added.
    int filter = FilterOfName(name);
    if (filter == 0) {
        filter = req.FilterIndex;
        switch (filter) {
        case kFilterJpeg: name += QStringLiteral(".jpg"); break;
        case kFilterBmp: name += QStringLiteral(".bmp"); break;
        case kFilterPng: name += QStringLiteral(".png"); break;
        case kSaveTiff: name += QStringLiteral(".tif"); break;
        case kSavePpm: name += QStringLiteral(".ppm"); break;
        case kSavePgm: name += QStringLiteral(".pgm"); break;
        default: return false;
        }
    }
    LastSaveName = QFileInfo(name).fileName();
    if (QFileInfo::exists(name) && !(reporter_ && reporter_->Question(tr(kAskReplace)))) return false;
    switch (filter) {
    case kFilterJpeg: return SaveJPEG(name, image, table);
    case kFilterPng: return SavePNG(name, image, table);
    case kSaveTiff: return SaveAs(name, TImageKind::Tiff, image, table);
    case kSavePpm: return SaveAs(name, TImageKind::Ppm, image, table);
    case kSavePgm: return SaveAs(name, TImageKind::Pgm, image, table);
    default: return SaveBMP(name, image, table);
    }
}

namespace {

// The table a save writes: the slot's own, or for a picture without one (the blank
// rectangle of an empty slot) the picture's.
const TImgTabBGR& TableToSave(const TImageControl* image, const TImgTabBGR* table, TImgTabBGR& scratch) {
    if (table && !table->empty()) return *table;
    ImageToImgTab(image->Picture(), scratch, nullptr, nullptr);
    return scratch;
}

}  // namespace

bool TLoadSaveImage::SavePNG(const QString& fileName, TImageControl* image, const TImgTabBGR* table) {
    if (fileName.isEmpty() || !image) return false;
    TImgTabBGR scratch;
    WriteImageFile(TableToSave(image, table, scratch), fileName, TImageKind::Png);
    SetImageDesc(image, fileName, kOriginPng, pf24bit);
    Status(tr(kStatusSaved));
    return true;
}

bool TLoadSaveImage::SaveAs(const QString& fileName, TImageKind kind, TImageControl* image, const TImgTabBGR* table) {
    if (fileName.isEmpty() || !image) return false;
    TImgTabBGR scratch;
    WriteImageFile(TableToSave(image, table, scratch), fileName, kind);
    SetImageDesc(image, fileName, kind == TImageKind::Tiff ? kOriginTiff : kOriginPnm,
                 kind == TImageKind::Pgm ? pf8bit : pf24bit);
    Status(tr(kStatusSaved));
    return true;
}

bool TLoadSaveImage::SaveJPEG(const QString& fileName, TImageControl* image, const TImgTabBGR* table) {
    if (fileName.isEmpty() || !image) return false;
    const int quality = std::min<int>(JpegQuality, 100);
    TImgTabBGR scratch;
    WriteImageFile(TableToSave(image, table, scratch), fileName, TImageKind::Jpeg, quality, JpegProgressive,
                   ProgressBar);
    SetImageDesc(image, fileName, kOriginJpeg, pf24bit);
    Status(tr(kStatusSaved));
    return true;
}

bool TLoadSaveImage::SaveBMP(const QString& fileName, TImageControl* image, const TImgTabBGR* table) {
    if (fileName.isEmpty() || !image) return false;
    try {
        TImgTabBGR scratch;
        WriteImageFile(TableToSave(image, table, scratch), fileName, TImageKind::Bmp);
    } catch (const TFileError&) {
        Status(tr(kStatusSaveFailed));
        return false;
    }
    Status(tr(kStatusSaved));
    SetImageDesc(image, fileName, kOriginBmp, pf24bit);
    return true;
}

bool TLoadSaveImage::CopyToClipboard(TImageControl* image) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (!image || image->Picture().isNull() || !clip) {
        Status(tr(kStatusCopyFailed));
        return false;
    }
    clip->setImage(image->Picture());
    Status(tr(kStatusCopied));
    return true;
}

bool TLoadSaveImage::PasteFromClipboard(TImageControl* image) {
    QClipboard* clip = QGuiApplication::clipboard();
    const QMimeData* mime = clip ? clip->mimeData() : nullptr;
    const QImage pasted = mime && mime->hasImage() ? clip->image() : QImage();
    if (pasted.isNull()) {
        Status(tr(kStatusNoBitmap));
        return false;
    }
    if (!IsAcceptedFormat(pasted)) {
        Status(RefusedFormatStatus(PixelFormatOfImage(pasted), true));
        return false;
    }
    const uint8_t format = PixelFormatOfImage(pasted);
    const QImage bitmap = pasted.convertToFormat(QImage::Format_BGR888);
    if (bitmap.format() != QImage::Format_BGR888 || bitmap.isNull()) {
        Status(tr(kStatusNot24));
        return false;
    }
    if (!image) return false;
    image->SetPicture(bitmap);
    SetImageDesc(image, QStringLiteral("Clipboard"), kOriginClipboard, format);
    Status(tr(kStatusPasted));
    return true;
}

}  // namespace lumivex
