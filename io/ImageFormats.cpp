#include "ImageFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivex {

QString PixelFormatName(uint8_t ordinal) {
    static const char* const names[] = {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit",
                                        "pf16bit", "pf24bit", "pf32bit", "pfCustom"};
    return QString::fromLatin1(ordinal <= pfCustom ? names[ordinal] : names[pfCustom]);
}

QString RefusedFormatStatus(uint8_t ordinal, bool fromClipboard) {
    return QString::fromUtf8(" ОШИБКА! Недопустимый формат ( ") + PixelFormatName(ordinal) +
           QString::fromUtf8(fromClipboard ? " ) пикселя в Clipboard" : " ) пикселя в файле");
}

bool IsAcceptedPixelFormat(uint8_t ordinal) { return ordinal <= pf32bit && ordinal != pf1bit; }

uint8_t PixelFormatOfImage(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: return pf8bit;
    case QImage::Format_RGB555: return pf15bit;
    case QImage::Format_RGB16: return pf16bit;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return pf24bit;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return pf32bit;
    default: return pfCustom;
    }
}

void OpenFileForReading(QFile& file, const QString& path) {
    if (!QFileInfo(path).isFile()) throw TFileError(QString::fromUtf8("Файл не найден: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw TFileError(QString::fromUtf8("Не могу открыть файл %1: %2").arg(path, file.errorString()));
    // Nothing this program reads is anywhere near this big; refuse before reading it all.
    if (file.size() > (qint64(1) << 31)) throw TFileError(QString::fromUtf8("Файл слишком велик: %1").arg(path));
}

namespace {

QByteArray ReadOpenFile(QFile& file, const QString& path) {
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TFileError(QString::fromUtf8("Ошибка чтения файла %1: %2").arg(path, file.errorString()));
    return bytes;
}

}  // namespace

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    OpenFileForReading(file, path);
    return ReadOpenFile(file, path);
}

void WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        throw TFileError(QString::fromUtf8("Не могу записать файл %1: %2").arg(path, file.errorString()));
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    WriteFileThrough(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

}  // namespace lumivex
