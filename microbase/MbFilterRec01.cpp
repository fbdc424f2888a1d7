/*
 * Converts filter records between TFilterRec values and the 447-byte little-endian data part of a
 * base file, and checks text against the Windows-1251 code page. EncodeFilterRec and
 * DecodeFilterRec walk the fields at fixed offsets: strings go through PutString and GetString,
 * and kernel entries, scale and type go through PutLE32 and GetLE32. Text is first cut to 80
 * UTF-16 units, then split by Characters so that a surrogate pair is judged as one character.
 * EncodableIn1251, CharsOutside1251 and UnstorableTextRefusal let a caller refuse a record before
 * encoding turns characters into question marks. The remaining functions build the empty template,
 * the recomputed scale and random kernels.
 */
#include "MbFilterRec01.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <chrono>
#include <cstring>

#include "KernelMatrix.h"
#include "MbLittleEndian.h"

namespace lumivex {

// Marked for translation only: these hold the Russian source texts, which FilterRecordText
// translates when they are shown.
const char* const kFilterTypeNames[kFilterTypeCount] = {
    QT_TRANSLATE_NOOP("FilterRecord", "Неопределенный"), QT_TRANSLATE_NOOP("FilterRecord", "Сглаживающий"),
    QT_TRANSLATE_NOOP("FilterRecord", "Обостряющий"), QT_TRANSLATE_NOOP("FilterRecord", "Специальный")};
const char* const kEmptyTemplateName = QT_TRANSLATE_NOOP("FilterRecord", "Пустой шаблон фильтра");
const char* const kImportedName = QT_TRANSLATE_NOOP("FilterRecord", "Импортированный фильтр");
const char* const kRandomNamePrefix = QT_TRANSLATE_NOOP("FilterRecord", "Случайный М");
const char* const kMsgUnstorableText = QT_TRANSLATE_NOOP(
    "FilterRecord", "Запись не сохранена: в кодировке базы (Windows-1251) нет таких символов.");
const char* const kMsgChangeTheText = QT_TRANSLATE_NOOP("FilterRecord", "Замените или удалите их и повторите команду.");

// Looks the source text up in the "FilterRecord" context; a text the loaded translations lack
// comes back unchanged.
QString FilterRecordText(const char* text) { return QCoreApplication::translate(kFilterRecordContext, text); }

namespace {

constexpr const char* kCodePage = "windows-1251";

// The text character by character, a surrogate pair as one.
QStringList Characters(const QString& text) {
    // Example: "a" followed by one emoji (a high and a low surrogate) gives two entries, "a" and
    // the two-unit emoji; a lone surrogate becomes an entry of its own.
    QStringList chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        chars << text.mid(i, pair ? 2 : 1);
        if (pair) ++i;
    }
    return chars;
}

// Characters the code page lacks become question marks, one byte each.
QByteArray To1251(const QString& text) {
    // Every character, a surrogate pair included, maps to exactly one byte, so "a", an emoji, "b"
    // becomes "a?b" and 3 bytes.
    QString mapped;
    mapped.reserve(text.size());
    for (const QString& one : Characters(text)) mapped += EncodableIn1251(one) ? one : QStringLiteral("?");
    return QStringEncoder(kCodePage).encode(mapped);
}

void PutString(uint8_t* p, const QString& text) {
    // The cut counts UTF-16 units, so a surrogate pair uses two of the 80 but becomes one '?'
    // byte; a pair split by the cut leaves a lone surrogate, which is also written as '?'.
    QByteArray bytes = To1251(CutFilterText(text));
    bytes.truncate(kFilterStrLen);
    p[0] = uint8_t(bytes.size());
    // The whole 80-byte body is zeroed before the copy, so a short string is followed by zeros
    // rather than old bytes.
    std::memset(p + 1, 0, kFilterStrLen);
    std::memcpy(p + 1, bytes.constData(), size_t(bytes.size()));
}

QString GetString(const uint8_t* p) {
    // The length byte is not trusted: the field never holds more than 80 bytes.
    const int len = std::min<int>(p[0], kFilterStrLen);
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(reinterpret_cast<const char*>(p + 1), len));
}

}  // namespace

QString CutFilterText(const QString& text) { return text.left(kFilterStrLen); }

bool EncodableIn1251(const QString& text) {
    // The encoder puts a substitute for what the code page lacks: a round trip tells.
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text);
    // An encoder error already rules the text out; otherwise the decoded bytes must give back
    // exactly the same text.
    if (encoder.hasError()) return false;
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes) == text;
}

QStringList CharsOutside1251(const QString& text) {
    QStringList lacking;
    for (const QString& one : Characters(text))
        if (!lacking.contains(one) && !EncodableIn1251(one)) lacking << one;
    return lacking;
}

QString UnstorableTextRefusal(const TFilterRec& rec) {
    const std::pair<const char*, const QString*> fields[] = {
        {QT_TRANSLATE_NOOP("FilterRecord", "В наименовании фильтра"), &rec.FilterName},
        {QT_TRANSLATE_NOOP("FilterRecord", "В первой строке комментария"), &rec.Comment[0]},
        {QT_TRANSLATE_NOOP("FilterRecord", "Во второй строке комментария"), &rec.Comment[1]},
    };
    QStringList lines;
    for (const auto& [where, text] : fields) {
        // Only the part a field keeps is checked: a character past the 80th is dropped on storing
        // anyway, so it never causes a refusal.
        const QStringList lacking = CharsOutside1251(CutFilterText(*text));
        if (!lacking.isEmpty())
            lines << FilterRecordText(where) + QStringLiteral(" : ") + lacking.join(QLatin1Char(' '));
    }
    // An empty result means every field can be stored; callers test isEmpty rather than a separate
    // flag.
    if (lines.isEmpty()) return {};
    return FilterRecordText(kMsgUnstorableText) + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n") + FilterRecordText(kMsgChangeTheText);
}

TFilterRecBytes EncodeFilterRec(const TFilterRec& rec) {
    // The writes below cover all 447 bytes with no gaps: 81 for the name, 196 for the kernel, 4
    // for the scale, 4 for the type, and 81 for each comment line.
    TFilterRecBytes b{};
    PutString(b.data() + kOffName, rec.FilterName);
    for (int r = 0; r < kKernelSize; ++r)
        for (int c = 0; c < kKernelSize; ++c)
            PutLE32(b.data() + kOffKernel + (kKernelSize * r + c) * 4, rec.Kernel[size_t(r)][size_t(c)]);
    PutLE32(b.data() + kOffScale, rec.Scale);
    PutLE32(b.data() + kOffType, rec.FilterType);
    PutString(b.data() + kOffComment1, rec.Comment[0]);
    PutString(b.data() + kOffComment2, rec.Comment[1]);
    return b;
}

// Reads kFilterRecSize bytes from data; a null pointer gives a default record with empty strings
// and zero kernel, scale and type.
TFilterRec DecodeFilterRec(const uint8_t* data) {
    TFilterRec rec;
    if (!data) return rec;
    rec.FilterName = GetString(data + kOffName);
    for (int r = 0; r < kKernelSize; ++r)
        for (int c = 0; c < kKernelSize; ++c)
            rec.Kernel[size_t(r)][size_t(c)] = GetLE32(data + kOffKernel + (kKernelSize * r + c) * 4);
    rec.Scale = GetLE32(data + kOffScale);
    rec.FilterType = GetLE32(data + kOffType);
    rec.Comment[0] = GetString(data + kOffComment1);
    rec.Comment[1] = GetString(data + kOffComment2);
    return rec;
}

void MakeEmptyRec(TFilterRec& rec, int typeRequest) {
    // fromUtf8 of the source text, so the template name is stored untranslated.
    rec.FilterName = QString::fromUtf8(kEmptyTemplateName);
    MakeIdentityKernel(rec.Kernel, rec.Scale, 1);
    rec.FilterType = typeRequest;
    rec.Comment = {};
}

std::optional<int32_t> RecomputedScale(const TKernelMatrix& kernel) {
    const std::optional<int32_t> sum = KernelSum(kernel);
    if (!sum) return std::nullopt;
    // Example: a sum of 16 gives 16; a sum of 0 or -4 gives 1, so the result is never zero or
    // negative.
    return *sum <= 0 ? 1 : *sum;
}

void RandomKernel(TKernelMatrix& kernel, int t, std::mt19937& gen) {
    // draw(n) is uniform over 0..n-1. The draws come in a fixed order: the centre, then cells row
    // by row, with a sign draw after each value for type 2. A generator with a given seed
    // therefore always gives the same kernel.
    const auto draw = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    kernel[kKernelCentre][kKernelCentre] = 6 + draw(6);
    for (int r = 0; r < kKernelSize; ++r) {
        // Cells of the centre row and column are skipped and keep their values; only the centre
        // itself was set above.
        if (r == kKernelCentre) continue;
        for (int c = 0; c < kKernelSize; ++c) {
            if (c == kKernelCentre) continue;
            // Example with the centre at row and column 3: cell (1, 2) has d = 2 + 1 = 3, so v
            // comes from 0..3; a corner has d = 6 and always gets 0.
            const int d = std::abs(r - kKernelCentre) + std::abs(c - kKernelCentre);
            const int v = draw(6 - d + 1);
            int32_t& e = kernel[size_t(r)][size_t(c)];
            switch (t) {
                case 0: e = v; break;
                case 1: e = -v; break;
                case 2: e = draw(2) > 0 ? v : -v; break;
                default: e = 0; break;
            }
        }
    }
}

void RandomKernel(TKernelMatrix& kernel, int t) {
    // Seeded from the clock's tick count cut to 32 bits; two calls that read the same count
    // produce the same kernel.
    std::mt19937 gen(uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    RandomKernel(kernel, t, gen);
}

}  // namespace lumivex
