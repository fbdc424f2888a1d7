#pragma once
// The filter record of a base file's data part (447 bytes, little-endian, no gaps):
// name, kernel, scale, type, two comment lines. Strings are a length byte and 80
// bytes of Windows-1251; a length byte above 80 reads as 80. The record is encoded
// and decoded field by field, never cast from the bytes.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include "Tables.h"

namespace lumivex {

constexpr int kFilterStrLen = 80;
constexpr int kFilterStrSize = 1 + kFilterStrLen;      // 81
constexpr int kFilterRecSize = 447;                    // the data part
constexpr int kBaseRecSize = kFilterRecSize + 6;       // 453 on disk

// Field offsets inside the data part.
constexpr int kOffName = 0;
constexpr int kOffKernel = 81;
constexpr int kOffScale = 277;
constexpr int kOffType = 281;
constexpr int kOffComment1 = 285;
constexpr int kOffComment2 = 366;

// The texts below are Russian source texts of the translation context "FilterRecord";
// FilterRecordText shows one in the program's language. A record keeps the type's
// code, never its name.
inline constexpr char kFilterRecordContext[] = "FilterRecord";
QString FilterRecordText(const char* text);

// Filter type codes, and the items that name them.
constexpr int kFilterTypeCount = 4;
extern const char* const kFilterTypeNames[kFilterTypeCount];

// The names the window gives a new record; the command line writes them untranslated.
extern const char* const kEmptyTemplateName;  // "Пустой шаблон фильтра"
extern const char* const kImportedName;       // "Импортированный фильтр"
extern const char* const kRandomNamePrefix;   // "Случайный М"
extern const char* const kMsgUnstorableText;
extern const char* const kMsgChangeTheText;

struct TFilterRec {
    QString FilterName;
    TKernelMatrix Kernel{};
    int32_t Scale = 0;
    int32_t FilterType = 0;
    std::array<QString, 2> Comment;

    friend bool operator==(const TFilterRec&, const TFilterRec&) = default;
};

using TFilterRecBytes = std::array<uint8_t, kFilterRecSize>;

// Strings are cut to 80 characters; a character without a Windows-1251 form is
// written as '?'.
TFilterRecBytes EncodeFilterRec(const TFilterRec& rec);
TFilterRec DecodeFilterRec(const uint8_t* data);

// The first 80 characters, as a record field keeps them.
QString CutFilterText(const QString& text);
// Whether every character of the text has a Windows-1251 form.
bool EncodableIn1251(const QString& text);
// The characters of the text without a Windows-1251 form, each once, in order.
QStringList CharsOutside1251(const QString& text);
// Empty when every text of the record (as far as a field keeps it) can be stored;
// else the refusal that names each field and the characters it cannot keep.
QString UnstorableTextRefusal(const TFilterRec& rec);

// The empty template for a type request: centre 1, scale 1, the request as the type.
void MakeEmptyRec(TFilterRec& rec, int typeRequest);

// The scale the scale tool gives a kernel: its sum, or 1 when that is 0 or less;
// empty when the sum leaves 32 bits.
std::optional<int32_t> RecomputedScale(const TKernelMatrix& kernel);

// Random off-axis entries for type t, from uniform draws: centre 6..11; every cell
// off row 3 and column 3 at distance d from the centre gets v from 0..6-d: v for
// type 0, -v for type 1, v or -v at random for type 2, 0 for any other type. The
// other entries of row 3 and column 3 keep their values.
void RandomKernel(TKernelMatrix& kernel, int t, std::mt19937& gen);
// The same with a generator seeded from the clock.
void RandomKernel(TKernelMatrix& kernel, int t);

}  // namespace lumivex
