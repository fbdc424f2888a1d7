/*
 * Converts between byte tables and a single-byte text form of decimal numbers, one line per row.
 * The writer checks the separator and limits, builds the whole file in memory and passes it to
 * WriteWholeFile. The reader splits bytes into lines, trims each, cuts it into separator-ended
 * fields, and builds a new table that replaces the caller's only after every line has parsed. Both
 * get the separator's bytes from SeparatorBytes and reset an optional progress bar through
 * TBarRest.
 */
#include "TextImage.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <array>

#include "EngineImgService01.h"

namespace lumivex {

const char* const kTextImageFilter = "Image text format files (*.txt)";

namespace {

// Sets the bar back to rest however the routine ends.
struct TBarRest {
    IProgress* Bar;
    // The destructor also runs when a TFileError leaves the routine, so a throw midway still
    // resets a non-null bar to 0.
    ~TBarRest() {
        if (Bar) Bar->SetPosition(0);
    }
};

// The separator as it stands in the single-byte file; false when the file's
// code page has no such character.
bool SeparatorBytes(const QString& sep, QByteArray& out) {
    out.clear();
    // ASCII separators map byte for byte. Anything else is encoded in Windows-1251 and refused if
    // that codec is missing or cannot represent it. An empty separator counts as ASCII and gives
    // empty bytes.
    bool ascii = true;
    for (QChar c : sep) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        out = sep.toLatin1();
        return true;
    }
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid()) return false;
    QByteArray bytes = encoder.encode(sep);
    if (encoder.hasError()) return false;
    out = bytes;
    return true;
}

QString ShownSeparator(const QString& sep) {
    return sep == QLatin1String("\t") ? QCoreApplication::translate("TextImage", "знак табуляции")
                                      : QStringLiteral("«%1»").arg(sep);
}

// Blanks and control characters, as the trimming of a text line counts them.
inline bool IsBlank(char c) { return uchar(c) <= 0x20; }

// A field of one to three plain digits reads at once; anything else goes through
// the program's own byte reader, which decides what else counts as a number.
bool FieldToByte(const char* begin, const char* end, uint8_t& value) {
    const ptrdiff_t n = end - begin;
    // Example: 007 reads as 7, and 256 fails here without reaching TextToByte; 1000 or +5 go on to
    // TextToByte.
    if (n >= 1 && n <= 3) {
        int v = 0;
        bool digits = true;
        for (const char* p = begin; p < end; ++p) {
            if (*p < '0' || *p > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (*p - '0');
        }
        if (digits) {
            if (v > 255) return false;
            value = uint8_t(v);
            return true;
        }
    }
    if (n == 0) return false;
    return TextToByte(QString::fromLatin1(begin, n), value);
}

}  // namespace

QString ChooseSeparator(int item, const QString& editText) {
    switch (item) {
    case 0:
        return QStringLiteral("\t");
    case 1:
        return QStringLiteral(";");
    case 2: {
        const QString s = TrimBlanks(editText);
        if (s.isEmpty()) return QString();
        // One character, even when it takes two UTF-16 units.
        const qsizetype len = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
        // A text starting with a character outside the BMP gets len 2, so its surrogate pair stays
        // whole; a lone high surrogate keeps len 1.
        return s.left(len);
    }
    default:
        return QStringLiteral(";");
    }
}

QByteArray ImgTabToTxtBytes(const TImgTabBGR& tab, const QString& sep, IProgress* bar) {
    if (tab.empty()) return {};
    QByteArray sepBytes;
    if (!SeparatorBytes(sep, sepBytes))
        throw TFileError(
            QCoreApplication::translate("TextImage",
                                        "ImgTabToTxtFile : Разделитель %1 нельзя записать в текстовый файл. "
                                        "Выберите другой разделитель.")
                .arg(ShownSeparator(sep)));
    if (tab.size() > kMaxTextImageRows)
        throw TFileError(
            QCoreApplication::translate("TextImage",
                                        "ImgTabToTxtFile : В изображении %1 строк, а в текстовый файл можно "
                                        "записать не больше %2. Файл не записан.")
                .arg(tab.size())
                .arg(kMaxTextImageRows));
    TBarRest rest{bar};
    if (bar) {
        bar->SetPosition(0);
        bar->SetMax(int(tab.size()) - 1);
    }
    // Built once per process: the decimal text of every byte value, so the loop only appends.
    static const auto kDecimal = [] {
        std::array<QByteArray, 256> t;
        for (int v = 0; v < 256; ++v) t[size_t(v)] = QByteArray::number(v);
        return t;
    }();
    size_t total = 0;
    // The worst case per byte is three digits plus the separator, plus CR LF per row: a 6-byte row
    // with ';' reserves 6 × 4 + 2 = 26. The reservation is capped at 1 GiB, and beyond that the
    // array grows on demand.
    for (const auto& row : tab) total += row.size() * (3 + size_t(sepBytes.size())) + 2;
    QByteArray out;
    out.reserve(qsizetype(std::min<size_t>(total, size_t(1) << 30)));
    for (size_t r = 0; r < tab.size(); ++r) {
        const auto& row = tab[r];
        // Rows are checked as they are reached. A throw discards the partly built array, so
        // ImgTabToTxtFile writes nothing.
        if (row.empty())
            throw TFileError(QCoreApplication::translate("TextImage",
                                                         "ImgTabToTxtFile : Строка %1 изображения пуста, такую таблицу "
                                                         "нельзя записать. Файл не записан.")
                                 .arg(r + 1));
        if (row.size() > kMaxTextImageRowBytes)
            throw TFileError(QCoreApplication::translate("TextImage",
                                                         "ImgTabToTxtFile : Строка %1 изображения длиннее %2 байт. "
                                                         "Файл не записан.")
                                 .arg(r + 1)
                                 .arg(kMaxTextImageRowBytes));
        for (uint8_t b : row) {
            out.append(kDecimal[b]);
            out.append(sepBytes);
        }
        out.append("\r\n", 2);
        if (bar) bar->SetPosition(int(r));
    }
    return out;
}

void ImgTabToTxtFile(const TImgTabBGR& tab, const QString& sep, const QString& fileName, IProgress* bar) {
    if (tab.empty()) return;
    WriteWholeFile(fileName, ImgTabToTxtBytes(tab, sep, bar));
}

void TxtBytesToImgTab(TImgTabBGR& tab, const QString& sep, const QByteArray& bytes, IProgress* bar) {
    // The lines: CR LF, a lone CR or a lone LF ends one; a final line needs no end.
    struct Line {
        qsizetype Begin, End;
    };
    std::vector<Line> lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // Example: a CR b CR LF c LF d gives the four lines a, b, c and d. LF followed by CR counts as
    // two ends with an empty line between them, and a trailing end adds no line.
    for (qsizetype i = 0; i < size;) {
        qsizetype j = i;
        while (j < size && data[j] != '\r' && data[j] != '\n') ++j;
        lines.push_back({i, j});
        if (lines.size() > kMaxTextImageLines)
            throw TFileError(QCoreApplication::translate("TextImage",
                                                         "TxtFileToImgTab : В файле больше %1 строк, такое изображение "
                                                         "прочитать нельзя. Импорт отменен.")
                                 .arg(kMaxTextImageLines));
        if (j < size && data[j] == '\r') ++j;
        if (j < size && data[j] == '\n') ++j;
        i = j;
    }
    if (lines.empty()) return;

    QByteArray sepBytes;
    // A separator the single-byte file cannot hold is never found in it.
    const bool sepUsable = SeparatorBytes(sep, sepBytes) && !sepBytes.isEmpty();

    TBarRest rest{bar};
    if (bar) {
        bar->SetPosition(0);
        bar->SetMax(int(lines.size()));
    }
    // out gets one row per line, with empty lines as empty rows, and it replaces tab only at the
    // end.
    TImgTabBGR out(lines.size());
    std::vector<uint8_t> values;
    for (size_t j = 0; j < lines.size(); ++j) {
        const char* b = data + lines[j].Begin;
        const char* e = data + lines[j].End;
        while (b < e && IsBlank(*b)) ++b;
        const char* lineEnd = e;
        while (e > b && IsBlank(e[-1])) --e;
        // A blank separator (tab, space) after the last value is part of the data:
        // the trimming gives it back, or every row written with it loses a value.
        if (sepUsable && e > b) {
            const qsizetype at = QByteArrayView(e, lineEnd - e).indexOf(QByteArrayView(sepBytes));
            if (at >= 0) e += at + sepBytes.size();
        }
        // Each value takes at least two characters: a digit and the separator.
        const size_t capacity = size_t(e - b) / 2;
        values.clear();
        const char* p = b;
        // With an unusable separator this loop never runs, so every line yields an empty row.
        while (sepUsable && p < e) {
            const QByteArrayView rest(p, e - p);
            const qsizetype at = rest.indexOf(QByteArrayView(sepBytes));
            if (at < 0) break;
            // Only a line ending in a separator after one-digit values gets here
            // with a full buffer; refused rather than guessed at.
            if (values.size() >= capacity)
                throw TFileError(QCoreApplication::translate("TextImage",
                                                             "TxtFileToImgTab : Строка %1 файла кончается лишним "
                                                             "разделителем после однозначных чисел; такую строку "
                                                             "прочитать нельзя. Импорт отменен.")
                                     .arg(j + 1));
            uint8_t v = 0;
            // A field that is not 0..255, an empty one included, is skipped without error. The row
            // then comes out shorter, which TextTableRefusal can report.
            if (FieldToByte(p, p + at, v)) values.push_back(v);
            p += at + sepBytes.size();
        }
        out[j].assign(values.begin(), values.end());
        if (bar) bar->SetPosition(int(j));
    }
    tab = std::move(out);
}

void TxtFileToImgTab(TImgTabBGR& tab, const QString& sep, const QString& fileName, IProgress* bar) {
    TxtBytesToImgTab(tab, sep, ReadWholeFile(fileName), bar);
}

QString TextTableRefusal(const TImgTabBGR& tab) {
    if (tab.empty() || TableFitsBitmap(tab)) return {};
    const size_t first = tab[0].size();
    if (first < 3)
        return QCoreApplication::translate("TextImage",
                                           "TxtFileToImgTab : В первой строке файла %1 чисел 0..255, а пиксель — "
                                           "это три числа B, G, R. Импорт отменен.")
            .arg(first);
    // rowBytes is the first row rounded down to whole pixels: 10 numbers give 9. A later non-empty
    // row of 8 is refused while one of 9 passes, and empty rows are not checked.
    const size_t rowBytes = first / 3 * 3;
    for (size_t r = 1; r < tab.size(); ++r)
        if (!tab[r].empty() && tab[r].size() < rowBytes)
            return QCoreApplication::translate("TextImage",
                                               "TxtFileToImgTab : В строке %1 файла %2 чисел 0..255, а в первой "
                                               "строке %3: строки изображения должны быть одной длины (поле, "
                                               "которое не число 0..255, пропускается). Импорт отменен.")
                .arg(r + 1)
                .arg(tab[r].size())
                .arg(first);
    // This is reached when every row is long enough but TableFitsBitmap still refuses; the width
    // shown is first / 3, so 10 numbers count as 3 pixels.
    return QCoreApplication::translate("TextImage",
                                       "TxtFileToImgTab : Изображение из файла (%1 × %2 пикселей) больше, чем "
                                       "программа может показать. Импорт отменен.")
        .arg(first / 3)
        .arg(tab.size());
}

}  // namespace lumivex
