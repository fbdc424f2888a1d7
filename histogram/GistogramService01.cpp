/*
 * Reads and writes transformation-function files and runs their open and save dialogs. Loading
 * goes from LoadFunctionFile to ReadFile, which checks that the file exists, opens and fits the
 * size limit, throwing TFileError otherwise. ReadFile then calls ReadBytes, which splits lines and
 * parses the X and Y fields into the reader's records and counters. ValidPoints turns the valid
 * records into clamped points. Saving builds the text with FunctionFileBytes and writes it whole,
 * and both dialogs start in the Functions folder under the program folder.
 */
#include "GistogramService01.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "EngineImgService01.h"
#include "FileError.h"
#include "ImageFormats.h"

namespace lumivex {

const char* const kFunctionFileFilter = QT_TRANSLATE_NOOP("FunctionFile", "Функция преобразования (*.fcc)");
const char* const kFunctionsFolder = "Functions";
const char* const kMsgFunctionsDirFailed =
    QT_TRANSLATE_NOOP("FunctionFile", "НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ : для файлов *.fcc : \r\n");
const char* const kMsgFunctionFileExists =
    QT_TRANSLATE_NOOP("FunctionFile", "Такой файл уже существует.\r\nПЕРЕЗАПИСАТЬ?");
const char* const kMsgFunctionFileTooBig = QT_TRANSLATE_NOOP(
    "FunctionFile", "Файл слишком велик для функции преобразования (больше 1 Мбайт).\r\nЗАГРУЗКА ФАЙЛА ОТМЕНЕНА\r\n");

namespace {

const char* const kMsgLoadErrors = QT_TRANSLATE_NOOP("FunctionFile", "ПРИ ЗАГРУЗКЕ ФАЙЛА ОБНАРУЖЕНЫ ОШИБКИ :\r\n");
const char* const kMsgXErrors = QT_TRANSLATE_NOOP("FunctionFile", "Ошибки входной яркости  - ");
const char* const kMsgYErrors = QT_TRANSLATE_NOOP("FunctionFile", "Ошибки выходной яркости - ");
const char* const kMsgLoadCancelled = QT_TRANSLATE_NOOP("FunctionFile", "ЗАГРУЗКА ФАЙЛА ОТМЕНЕНА");

// An optional sign and decimal digits, within 32 bits. The number reader would stop at
// a NUL byte, which in a field is damage.
bool ParseField(const QString& field, int32_t& value) {
    return !field.contains(QChar(0)) && TextToInt(field, value);
}

// Empty lines are skipped, and so is a line whose first character after trimming is a slash.
bool IsDataLine(const QString& stripped) { return !stripped.isEmpty() && stripped[0] != QLatin1Char('/'); }

int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }

QString Translated(const char* text) { return QCoreApplication::translate("FunctionFile", text); }

}  // namespace

std::vector<QByteArray> SplitFunctionLines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(bytes.mid(start, i - start));
        // CR LF counts as one line end. So "a", CR, LF, "b" gives two lines, while "a", CR, CR,
        // "b" gives three, the middle one empty.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line end is kept. A file ending in a line end adds no empty last line.
    if (start < bytes.size()) lines.push_back(bytes.mid(start));
    return lines;
}

bool TFunctionFileReader::ReadBytes(const QByteArray& bytes, char separator) {
    XErrors = 0;
    YErrors = 0;
    const std::vector<QByteArray> text = SplitFunctionLines(bytes);
    // There is one record per physical line, all invalid at first. Skipped lines consume text
    // without records, so the records left at the end stay default and invalid.
    Lines.assign(text.size(), TFuncFileLine{});
    // An empty file is a failure with both counters at zero.
    if (text.empty()) return false;
    size_t next = 0;  // the next line of the file to look at
    for (TFuncFileLine& record : Lines) {
        // Single-byte text: each byte one character, so every byte above 127 is kept.
        QString line;
        while (next < text.size()) {
            QString candidate = TrimBlanks(QString::fromLatin1(text[next++]));
            if (IsDataLine(candidate)) {
                line = std::move(candidate);
                break;
            }
        }
        if (line.isEmpty()) break;  // the end of the file: the rest stay invalid
        const qsizetype tab = line.indexOf(QLatin1Char(separator));
        // A data line with no separator gives an invalid record but counts no error.
        if (tab < 0) continue;
        const QString xField = TrimBlanks(line.left(tab));
        const QString yField = TrimBlanks(line.mid(tab + 1));
        // An empty field is not an error. The record keeps 0 for it and stays valid, so a line
        // with only Y gives X = 0.
        if (!xField.isEmpty() && !ParseField(xField, record.X)) {
            record.Faulty = true;
            ++XErrors;
        }
        if (!yField.isEmpty() && !ParseField(yField, record.Y)) {
            record.Faulty = true;
            ++YErrors;
        }
        // One bad field makes the whole record invalid; each bad field is counted.
        record.Valid = !record.Faulty;
    }
    return XErrors == 0 && YErrors == 0;
}

bool TFunctionFileReader::ReadFile(const QString& path, char separator) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw TFileError(QCoreApplication::translate("FunctionFile", "Файл не найден: %1").arg(path));
    // Errno is cleared so that the code captured after a failure belongs to this open, for
    // FileFailureReason.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int code = errno;
        throw TFileError(QCoreApplication::translate("FunctionFile", "Не могу открыть файл %1: %2")
                             .arg(path, FileFailureReason(file, code)));
    }
    // This check comes before reading, so an oversized file is never loaded: 1,048,576 bytes pass,
    // one byte more does not.
    if (file.size() > kMaxFunctionFileBytes) throw TFileError(Translated(kMsgFunctionFileTooBig) + path);
    errno = 0;
    // Asking for one byte beyond the limit is what lets the check below catch a file that grew.
    const QByteArray bytes = file.read(kMaxFunctionFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        const int code = errno;
        throw TFileError(QCoreApplication::translate("FunctionFile", "Ошибка чтения файла %1: %2")
                             .arg(path, FileFailureReason(file, code)));
    }
    // A file that grows while it is read (a device, a pipe) is held to the same limit.
    if (bytes.size() > kMaxFunctionFileBytes) throw TFileError(Translated(kMsgFunctionFileTooBig) + path);
    return ReadBytes(bytes, separator);
}

TPointArray TFunctionFileReader::ValidPoints() const {
    TPointArray points;
    for (const TFuncFileLine& r : Lines)
        if (r.Valid) points.push_back({Clamp255(r.X), Clamp255(r.Y)});
    return points;
}

QString TFunctionFileReader::ErrorText() const {
    return Translated(kMsgLoadErrors) + Translated(kMsgXErrors) + QString::number(XErrors) + QStringLiteral("\r\n") +
           Translated(kMsgYErrors) + QString::number(YErrors) + QStringLiteral("\r\n") + Translated(kMsgLoadCancelled);
}

QByteArray FunctionFileBytes(const TPointArray& points, char separator) {
    QByteArray out;
    for (const TPoint& p : points) {
        out += QByteArray::number(p.X);
        out += separator;
        out += QByteArray::number(p.Y);
        // Every line, the last included, ends in CR LF, so SplitFunctionLines gives back exactly
        // one line per point.
        out += "\r\n";
    }
    return out;
}

void WriteFunctionFile(const QString& path, const TPointArray& points, char separator) {
    if (points.empty()) return;
    WriteWholeFile(path, FunctionFileBytes(points, separator));
}

QString FunctionsDir(const QString& programDir) {
    return (programDir.isEmpty() ? QStringLiteral(".") : programDir) + QLatin1Char('/') +
           QString::fromLatin1(kFunctionsFolder);
}

bool EnsureFunctionsDir(const QString& programDir, IReporter* rep) {
    const QString dir = FunctionsDir(programDir);
    if (QFileInfo(dir).isDir()) return true;
    // The second isDir check requires the folder to be there before true is returned.
    if (QDir().mkpath(dir) && QFileInfo(dir).isDir()) return true;
    Warn(rep, Translated(kMsgFunctionsDirFailed) + QDir::toNativeSeparators(dir));
    return false;
}

namespace {
TFileRequest FunctionRequest(const QString& programDir) {
    TFileRequest request;
    request.Filters = QStringList{Translated(kFunctionFileFilter)};
    request.FilterIndex = 1;
    request.InitialDir = FunctionsDir(programDir);
    return request;
}
}  // namespace

void SaveFunctionFile(IFileDialogs* dialogs, IReporter* rep, const QString& programDir, const TPointArray& points) {
    if (!dialogs) return;
    TFileRequest request = FunctionRequest(programDir);
    if (!dialogs->AskSaveFile(request) || request.FileName.isEmpty()) return;
    QString name = request.FileName;
    // The suffix is compared case-insensitively: "a.FCC" stays as it is, and "a.txt" becomes
    // "a.txt.fcc".
    if (QFileInfo(name).suffix().compare(QLatin1String("fcc"), Qt::CaseInsensitive) != 0) name += QStringLiteral(".fcc");
    // Without a reporter, an existing file is never replaced, because the question cannot be
    // asked.
    if (QFileInfo::exists(name) && !(rep && rep->Question(Translated(kMsgFunctionFileExists)))) return;
    WriteFunctionFile(name, points);
}

void LoadFunctionFile(IFileDialogs* dialogs, IReporter* rep, const QString& programDir, TPointArray& points,
                      TFunctionFileReader& reader) {
    if (!dialogs) return;
    TFileRequest request = FunctionRequest(programDir);
    if (!dialogs->AskOpenFile(request) || request.FileName.isEmpty()) return;
    // A TFileError from ReadFile is not caught here and passes to the caller, with Points
    // unchanged.
    if (reader.ReadFile(request.FileName)) {
        points = reader.ValidPoints();
    } else {
        Warn(rep, reader.ErrorText());
    }
}

}  // namespace lumivex
