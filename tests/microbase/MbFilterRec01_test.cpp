// The filter record's bytes, the empty template, the scale tool and the random kernel.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "KernelMatrix.h"
#include "MbFilterRec01.h"
#include "MbTestFiles.h"

namespace lumivex {
namespace {

// Checks one filter record's encoding into its fixed byte layout and back, the Windows-1251 text
// rules, the empty template, the scale computed from a kernel, and the random kernel generator.
// Le32 reads a little-endian 32-bit value out of an encoded record, so the layout test can check
// the kernel, scale and type fields at their byte offsets.
QString U(const char* t) { return QString::fromUtf8(t); }

int32_t Le32(const TFilterRecBytes& b, int off) {
    // The lowest byte comes first. Casting the assembled value to int32_t keeps its sign, so bytes
    // FE FF FF FF read as -2.
    return int32_t(uint32_t(b[size_t(off)]) | uint32_t(b[size_t(off + 1)]) << 8 | uint32_t(b[size_t(off + 2)]) << 16 |
                   uint32_t(b[size_t(off + 3)]) << 24);
}

TEST(FilterRec, FieldsLieWhereTheFileSaysLittleEndianAndInWindows1251) {
    TFilterRec rec;
    rec.FilterName = U("Ёлка");
    rec.Kernel[0][0] = -2;
    rec.Kernel[3][3] = 0x01020304;
    rec.Kernel[6][6] = 7;
    rec.Scale = 258;
    rec.FilterType = 3;
    rec.Comment = {U("ab"), U("Жук")};
    const TFilterRecBytes b = EncodeFilterRec(rec);
    // The name is a length byte followed by its Windows-1251 bytes from offset 1.
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(b[1], 0xA8);  // Ё
    EXPECT_EQ(b[2], 0xEB);  // л
    EXPECT_EQ(b[3], 0xEA);  // к
    EXPECT_EQ(b[4], 0xE0);  // а
    // The kernel starts at 81, after 1 length byte and 80 name bytes. Its 49 values run row by
    // row, so [3][3] is value 24 and [6][6] is value 48.
    EXPECT_EQ(Le32(b, 81), -2);
    EXPECT_EQ(b[81 + 24 * 4], 0x04);  // [3][3], lowest byte first
    EXPECT_EQ(b[81 + 24 * 4 + 3], 0x01);
    EXPECT_EQ(Le32(b, 81 + 48 * 4), 7);
    // Scale sits at 277 = 81 + 49 × 4, and type at 281.
    EXPECT_EQ(Le32(b, 277), 258);
    EXPECT_EQ(Le32(b, 281), 3);
    // The first comment's length is at 285 with its text from 286. The second comment starts at
    // 366 = 285 + 81.
    EXPECT_EQ(b[285], 2);
    EXPECT_EQ(b[286], 'a');
    EXPECT_EQ(b[366], 3);
    EXPECT_EQ(b[367], 0xC6);  // Ж
    // Decoding the bytes gives back the same record.
    EXPECT_TRUE(DecodeFilterRec(b.data()) == rec);
}

TEST(FilterRec, StringsAreCutTo80AndUnknownCharactersBecomeQuestionMarks) {
    TFilterRec rec;
    rec.FilterName = QString(100, QChar(0x0416));  // Ж x 100
    rec.Comment[0] = U("a日b");
    const TFilterRecBytes b = EncodeFilterRec(rec);
    // A 100-character name is stored as its first 80.
    EXPECT_EQ(b[0], 80);
    const TFilterRec back = DecodeFilterRec(b.data());
    EXPECT_EQ(back.FilterName, QString(80, QChar(0x0416)));
    // A character with no Windows-1251 byte is read back as '?'.
    EXPECT_EQ(back.Comment[0], U("a?b"));
    EXPECT_TRUE(EncodableIn1251(U("Ёлка, Жук № 5")));
    EXPECT_FALSE(EncodableIn1251(U("日本")));
    // The euro sign is in the code page; the emoji is not.
    EXPECT_FALSE(EncodableIn1251(U("a€\U0001F600")));
    EXPECT_EQ(CutFilterText(QString(100, 'x')).size(), 80);
}

// What cannot be stored is named character by character, a pair of surrogates as one,
// each once, and only within the 80 characters a field keeps.
TEST(FilterRec, CharactersOutsideTheCodePage) {
    const struct {
        const char* text;
        QStringList lacking;
    } cases[] = {
        {"Тест ✓ 日本 ✓", {U("✓"), U("日"), U("本")}},
        {"a\U0001F600b€", {U("\U0001F600")}},
        {"Ёлка, Жук № 5 €", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CharsOutside1251(U(c.text)), c.lacking);
    }
    TFilterRec rec;
    // 日 is character 81, beyond the 80 kept, so nothing unstorable is stored and there is no
    // refusal.
    rec.FilterName = QString(80, 'x') + U("日");  // cut before it: stored whole
    EXPECT_EQ(UnstorableTextRefusal(rec), QString());
    rec.Comment[1] = U("✓");
    // The refusal names the field and its unstorable characters.
    EXPECT_EQ(UnstorableTextRefusal(rec), U("Запись не сохранена: в кодировке базы (Windows-1251) нет таких символов.\r\n"
                                            "Во второй строке комментария : ✓\r\n"
                                            "Замените или удалите их и повторите команду."));
}

TEST(FilterRec, EmptyTemplateTakesTheTypeRequest) {
    for (int request : {0, 1, 2, 3}) {
        SCOPED_TRACE(request);
        // Starting from a filled sample forces every field to be overwritten.
        TFilterRec rec = test::SampleRec(5);
        MakeEmptyRec(rec, request);
        EXPECT_EQ(rec.FilterName, U("Пустой шаблон фильтра"));
        // The template kernel has 1 at the centre and 0 everywhere else.
        TKernelMatrix centre{};
        centre[3][3] = 1;
        EXPECT_EQ(rec.Kernel, centre);
        EXPECT_EQ(rec.Scale, 1);
        EXPECT_EQ(rec.FilterType, request);
        EXPECT_TRUE(rec.Comment[0].isEmpty() && rec.Comment[1].isEmpty());
    }
}

TEST(FilterRec, RecomputedScaleIsTheSumOrOne) {
    TKernelMatrix k{};
    k[0][0] = 9;
    k[1][1] = 5;
    // 9 + 5 = 14.
    EXPECT_EQ(RecomputedScale(k), 14);
    k[1][1] = -14;
    EXPECT_EQ(RecomputedScale(k), 1);  // sum -5
    k[1][1] = -9;
    EXPECT_EQ(RecomputedScale(k), 1);  // sum 0
    k[0][0] = INT32_MAX;
    k[1][1] = 1;
    // INT32_MAX + 1 overflows, so no scale is given.
    EXPECT_EQ(RecomputedScale(k), std::nullopt);
}

// Many draws from fixed seeds: every entry stays in its range, the axes keep their
// values, and the draws reach every value they may take.
TEST(FilterRec, RandomKernelFollowsTheRulesOfEachType) {
    // Types 3 and 7 both stand for the types above 2, which leave only zeros off the axes.
    for (int t : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(t);
        // A fixed seed per type makes each run repeatable.
        std::mt19937 gen(uint32_t(100 + t));
        std::set<int> centres;
        std::map<int, std::set<int>> seenByDistance;
        for (int run = 0; run < 400; ++run) {
            TKernelMatrix k;
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) k[size_t(r)][size_t(c)] = 1000 + 10 * r + c;
            RandomKernel(k, t, gen);
            centres.insert(k[3][3]);
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) {
                    const int v = k[size_t(r)][size_t(c)];
                    if (r == 3 && c == 3) continue;
                    if (r == 3 || c == 3) {
                        ASSERT_EQ(v, 1000 + 10 * r + c) << r << "," << c;
                        continue;
                    }
                    // d is the distance in steps from the centre and bounds the value. E.g. (1,
                    // 2): 2 + 1 = 3, so |v| ≤ 3.
                    const int d = std::abs(r - 3) + std::abs(c - 3);
                    ASSERT_LE(std::abs(v), 6 - d);
                    // Lowest and highest value the type allows at this place.
                    const int lo = t == 0 || t > 2 ? 0 : -(6 - d);
                    const int hi = t == 1 || t > 2 ? 0 : 6 - d;
                    ASSERT_GE(v, lo);
                    ASSERT_LE(v, hi);
                    seenByDistance[d].insert(v);
                }
        }
        // The centre is always drawn from 6 to 11.
        EXPECT_EQ(centres, (std::set<int>{6, 7, 8, 9, 10, 11}));
        // Corners have d = 6, so their bound is 0.
        EXPECT_EQ(seenByDistance[6], std::set<int>{0});  // corners
        // Next to the axes every allowed value comes up.
        const std::map<int, std::set<int>> nextToAxes = {{0, {0, 1, 2, 3, 4}},
                                                        {1, {0, -1, -2, -3, -4}},
                                                        {2, {-4, -3, -2, -1, 0, 1, 2, 3, 4}},
                                                        {3, {0}},
                                                        {7, {0}}};
        // d = 2 off the axes are the four diagonal neighbours of the centre, whose bound is 4.
        EXPECT_EQ(seenByDistance[2], nextToAxes.at(t));
    }
}

TEST(FilterRec, ClockSeededKernelsDiffer) {
    std::set<TKernelMatrix> kernels;
    for (int i = 0; i < 5; ++i) {
        TKernelMatrix k{};
        // The overload without a generator is used here; of five draws, at least two must differ.
        RandomKernel(k, 0);
        kernels.insert(k);
    }
    EXPECT_GT(kernels.size(), 1u);
}

}  // namespace
}  // namespace lumivex
