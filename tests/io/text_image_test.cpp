// The text image format: writing, reading back, and the lines it refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Recorders.h"
#include "TextImage.h"

using namespace lumivex;
using lumivex::test::TRecordingProgress;

namespace {

// Every byte value appears, in rows of different lengths.
TImgTabBGR AllValues() {
    TImgTabBGR t;
    for (int r = 0; r < 4; ++r) {
        std::vector<uint8_t> row;
        for (int i = 0; i < 64; ++i) row.push_back(uint8_t(r * 64 + i));
        t.push_back(row);
    }
    t.push_back({0, 255, 10});
    return t;
}

QByteArray Bytes(const char* s) { return QByteArray(s); }

TImgTabBGR Read(const QByteArray& bytes, const QString& sep) {
    TImgTabBGR tab = {{42}};
    TxtBytesToImgTab(tab, sep, bytes, nullptr);
    return tab;
}

QString Sep(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

}  // namespace

TEST(ImgTabToTxtFile, WritesDecimalBytesEachFollowedByTheSeparator) {
    const TImgTabBGR twoPixels = {{1, 2, 3, 4, 5, 6}};
    struct Case {
        const char* sep;
        TImgTabBGR tab;
        QByteArray expected;
    } cases[] = {
        {";", twoPixels, "1;2;3;4;5;6;\r\n"},
        {"\t", twoPixels, "1\t2\t3\t4\t5\t6\t\r\n"},
        {",", {{0, 255, 100}, {9, 10, 99}}, "0,255,100,\r\n9,10,99,\r\n"},
        {"", twoPixels, "123456\r\n"},
        // A separator beyond ASCII stands in the file as its Windows-1251 byte.
        {"ж", {{7, 8, 9}}, "7\xE6" "8\xE6" "9\xE6\r\n"},
        {";", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sep);
        EXPECT_EQ(ImgTabToTxtBytes(c.tab, Sep(c.sep), nullptr), c.expected);
    }
}

TEST(ImgTabToTxtFile, ReadsBackWithEachSeparator) {
    const TImgTabBGR tab = AllValues();
    TImgTabBGR lastLost = tab;
    for (auto& row : lastLost) row.pop_back();
    struct Case {
        const char* sep;
        TImgTabBGR expected;
    } cases[] = {
        {";", tab},
        {",", tab},
        {"x", tab},
        {"ж", tab},
        // The trimming of a line takes the final blank separator with it, and
        // the last value of every row goes: the picture is a column narrower.
        {"\t", lastLost},
        {" ", lastLost},
        // Numbers run together and no field is ever found.
        {"", TImgTabBGR(tab.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sep);
        EXPECT_EQ(Read(ImgTabToTxtBytes(tab, Sep(c.sep), nullptr), Sep(c.sep)), c.expected);
    }
}

TEST(TxtFileToImgTab, FieldsLinesAndBlanks) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* sep;
        TImgTabBGR expected;
    } cases[] = {
        {"text after the last separator is dropped", "1;2;3;4;5;6", ";", {{1, 2, 3, 4, 5}}},
        {"bad fields are skipped", "1;x;300;2;3;", ";", {{1, 2, 3}}},
        {"more refused fields", "-1;+5;007;;256;0;", ";", {{5, 7, 0}}},
        {"blank line gives an empty row", "1;2;3;\r\n\r\n4;5;6;\r\n", ";", {{1, 2, 3}, {}, {4, 5, 6}}},
        {"lone CR and LF end lines too", "1;2;3;\r4;5;6;\n7;8;9;", ";", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"LF then CR is two line ends", "1;\n\r2;", ";", {{1}, {}, {2}}},
        {"blanks and control characters around a line", " \t 1;2;3; \x01\r\n", ";", {{1, 2, 3}}},
        {"only a line end", "\r\n", ";", {{}}},
        {"rows of any length", "1;2;\r\n3;4;5;6;7;\r\n", ";", {{1, 2}, {3, 4, 5, 6, 7}}},
        {"a file written with tabs read with ';'", "1\t2\t3\t\r\n4\t5\t6\t\r\n", ";", {{}, {}}},
        {"a separator the file cannot hold", "1;2;3;\r\n", "中", {{}}},
        {"Windows-1251 separator", "1\xE6" "2\xE6\r\n", "ж", {{1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.bytes, Sep(c.sep)), c.expected);
    }
}

TEST(TxtFileToImgTab, RefusalsLeaveTheTableAsItWas) {
    const TImgTabBGR before = {{42}};
    // An empty file: nothing happens at all.
    TImgTabBGR tab = before;
    TRecordingProgress bar;
    TxtBytesToImgTab(tab, ";", QByteArray(), &bar);
    EXPECT_EQ(tab, before);
    EXPECT_TRUE(bar.Calls.empty());

    // A line ending in a separator after one-digit values overflows the line's
    // value buffer (half its length).
    for (const char* bytes : {"1;2;;", "9;8;7;\r\n1;2;;\r\n"}) {
        SCOPED_TRACE(bytes);
        tab = before;
        try {
            TxtBytesToImgTab(tab, ";", Bytes(bytes), nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const TFileError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TxtFileToImgTab : ")));
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8("Импорт отменен")));
        }
        EXPECT_EQ(tab, before);
    }
    // With one more character in the line the buffer holds, and the row is read.
    EXPECT_EQ(Read("1;2;x;", ";"), (TImgTabBGR{{1, 2}}));
    EXPECT_EQ(Read("1;2; ;", ";"), (TImgTabBGR{{1, 2}}));

    // 65,535 lines are read; one more is refused.
    QByteArray many;
    for (size_t i = 0; i < kMaxTextImageLines; ++i) many += "7;\r\n";
    tab = before;
    TxtBytesToImgTab(tab, ";", many, nullptr);
    ASSERT_EQ(tab.size(), kMaxTextImageLines);
    EXPECT_EQ(tab.back(), std::vector<uint8_t>{7});
    many += "7;";
    tab = before;
    EXPECT_THROW(TxtBytesToImgTab(tab, ";", many, nullptr), TFileError);
    EXPECT_EQ(tab, before);
}

TEST(ImgTabToTxtFile, TablesItCannotWrite) {
    struct Case {
        const char* name;
        TImgTabBGR tab;
        const char* sep;
    } cases[] = {
        {"empty row", {{1, 2, 3}, {}, {4, 5, 6}}, ";"},
        {"too many rows", TImgTabBGR(kMaxTextImageRows + 1, std::vector<uint8_t>{1}), ";"},
        {"row too long", {std::vector<uint8_t>(kMaxTextImageRowBytes + 1, 1)}, ";"},
        {"separator outside the code page", {{1, 2, 3}}, "中"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        try {
            ImgTabToTxtFile(c.tab, Sep(c.sep), path, nullptr);
            ADD_FAILURE() << "written";
        } catch (const TFileError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ImgTabToTxtFile : "))) << e.Message().toStdString();
        }
        EXPECT_EQ(FileBytes(path), QByteArray("old"));
    }
    // The limits themselves are written.
    EXPECT_EQ(ImgTabToTxtBytes({std::vector<uint8_t>(kMaxTextImageRowBytes, 0)}, ";", nullptr).size(),
              qsizetype(2 * kMaxTextImageRowBytes + 2));
}

TEST(TxtFileToImgTab, FilesOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pic.txt"));
    const TImgTabBGR tab = AllValues();

    // Written whole, replacing what was there, and read back byte for byte.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'z'));
    old.close();
    ImgTabToTxtFile(tab, ";", path, nullptr);
    EXPECT_EQ(FileBytes(path), ImgTabToTxtBytes(tab, ";", nullptr));
    TImgTabBGR back;
    TxtFileToImgTab(back, ";", path, nullptr);
    EXPECT_EQ(back, tab);

    // An empty table writes no file.
    const QString none = dir.filePath(QStringLiteral("none.txt"));
    ImgTabToTxtFile({}, ";", none, nullptr);
    EXPECT_FALSE(QFile::exists(none));

    // What cannot be read or written is an error with a text, not a crash.
    const TImgTabBGR before = {{42}};
    for (const QString& bad : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        TImgTabBGR t = before;
        try {
            TxtFileToImgTab(t, ";", bad, nullptr);
            ADD_FAILURE() << "read " << bad.toStdString();
        } catch (const TFileError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
        EXPECT_EQ(t, before);
    }
    for (const QString& bad : {dir.filePath(QStringLiteral("no/such/folder/pic.txt")), dir.path()})
        EXPECT_THROW(ImgTabToTxtFile(tab, ";", bad, nullptr), TFileError) << bad.toStdString();
}

// The positions a run shows once its range is set: one step a row, then back to rest.
std::vector<int> PositionsAfterRange(const TRecordingProgress& bar) {
    std::vector<int> positions;
    for (const auto& [kind, value] : bar.Calls) {
        if (kind == 'x') positions.clear();
        else if (kind == 'p') positions.push_back(value);
    }
    return positions;
}

TEST(TextImage, Progress) {
    TRecordingProgress bar;
    ImgTabToTxtBytes({{1}, {2}, {3}}, ";", &bar);
    EXPECT_EQ(bar.Max, 2);
    EXPECT_EQ(PositionsAfterRange(bar), (std::vector<int>{0, 1, 2, 0}));

    TRecordingProgress readBar;
    TImgTabBGR tab;
    TxtBytesToImgTab(tab, ";", "1;\r\n2;\r\n", &readBar);
    EXPECT_EQ(readBar.Max, 2);
    EXPECT_EQ(PositionsAfterRange(readBar), (std::vector<int>{0, 1, 0}));
}

TEST(ChooseSeparator, FromTheRadioGroupAndTheEdit) {
    struct Case {
        int item;
        const char* edit;
        const char* expected;
    } cases[] = {
        {0, ",", "\t"}, {1, ",", ";"},   {2, ",", ","},     {2, "  |  ", "|"}, {2, "ab", "a"},
        {2, "\t q", "q"}, {2, "   ", ""}, {2, "", ""},       {2, "ж", "ж"},     {-1, ",", ";"},
        {3, ",", ";"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseSeparator(c.item, Sep(c.edit)), Sep(c.expected)) << c.item << " '" << c.edit << "'";
}
