// The .fcc files: the writer, the reader's line rules and counters, the load and
// save with their dialogs and boxes, and damaged files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "FileError.h"
#include "GistogramService01.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;

namespace {

// Converts a UTF-8 literal to QString, so the non-ASCII expected messages compare equal to what
// the code under test reports.
QString U(const char* s) { return QString::fromUtf8(s); }

// Builds the exact text of the warning box that LoadFunctionFile shows for a refused file, with
// the X-error count and the Y-error count inserted between CRLF line breaks; tests compare the
// reporter's last entry to it.
QString Refusal(int x, int y) {
    return U("ПРИ ЗАГРУЗКЕ ФАЙЛА ОБНАРУЖЕНЫ ОШИБКИ :\r\nОшибки входной яркости  - ") + QString::number(x) +
           U("\r\nОшибки выходной яркости - ") + QString::number(y) + U("\r\nЗАГРУЗКА ФАЙЛА ОТМЕНЕНА");
}

// ASSERT_TRUE in this void helper returns only from the helper, not from the test; the QFile
// closes when it goes out of scope, so the bytes are on disk before the caller loads them.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array rather than failing the test.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each point becomes "X<sep>Y\r\n" with a tab by default; no points give no bytes at all; a
// separator argument replaces the tab, and negative values are written unchanged.
TEST(FunctionFileBytes, StartUpFunction) {
    EXPECT_EQ(FunctionFileBytes({{0, 0}, {255, 255}}), QByteArray("0\t0\r\n255\t255\r\n"));
    EXPECT_EQ(FunctionFileBytes({}), QByteArray());
    EXPECT_EQ(FunctionFileBytes({{-3, 7}}, ';'), QByteArray("-3;7\r\n"));
}

// CRLF, a lone LF and a lone CR each end one line; a final line end adds no empty trailing line;
// "\n\r" counts as two ends and so yields an empty line between; empty input yields no lines.
TEST(SplitFunctionLines, EveryKindOfLineEnd) {
    EXPECT_EQ(SplitFunctionLines("a\r\nb\nc\rd"), (std::vector<QByteArray>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitFunctionLines("a\r\n"), (std::vector<QByteArray>{"a"}));
    EXPECT_EQ(SplitFunctionLines("\r\n\r\n"), (std::vector<QByteArray>{"", ""}));
    EXPECT_EQ(SplitFunctionLines("a\n\rb"), (std::vector<QByteArray>{"a", "", "b"}));
    EXPECT_TRUE(SplitFunctionLines("").empty());
}

// One row of the reader table: whether ReadBytes should succeed, both error counters after the
// read, and the points ValidPoints returns, in file order.
struct ReadCase {
    const char* Name;
    QByteArray Bytes;
    bool Ok;
    int XErrors, YErrors;
    TPointArray Points;
};

class Reader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reader, ReadsAsTheProgramReads) {
    const ReadCase& c = GetParam();
    TFunctionFileReader r;
    // A stale counter before the read must not survive, because every case expects its own count.
    r.XErrors = 99;  // every read starts afresh
    EXPECT_EQ(r.ReadBytes(c.Bytes), c.Ok);
    EXPECT_EQ(r.XErrors, c.XErrors);
    EXPECT_EQ(r.YErrors, c.YErrors);
    EXPECT_EQ(r.ValidPoints(), c.Points);
    // Lines always has one record per split line, whatever each line holds.
    EXPECT_EQ(r.Lines.size(), SplitFunctionLines(c.Bytes).size());
}

// The rows pin these rules: lines starting with a slash (after stripping) and blank lines are
// skipped; values clamp to 0..255 (300 gives 255, -5 gives 0, even int limits); a line without a
// tab is ignored without an error; spaces and control bytes around fields are stripped and a
// leading + is accepted; a second tab spoils Y; values beyond int, 1e3, 0x10 and lone signs are
// errors; points keep file order; an empty file fails with no errors, a lone line end succeeds; an
// unterminated last line is still read.
INSTANTIATE_TEST_SUITE_P(
    Files, Reader,
    ::testing::Values(
        ReadCase{"written", "0\t0\r\n255\t255\r\n", true, 0, 0, {{0, 0}, {255, 255}}},
        ReadCase{"commentsAndBlankLines", "// my function\r\n0\t0\r\n128\t200\r\n255\t255\r\n\r\n\r\n", true, 0, 0,
                 {{0, 0}, {128, 200}, {255, 255}}},
        ReadCase{"clamped", "300\t-5\r\n", true, 0, 0, {{255, 0}}},
        ReadCase{"errorsCounted", "0\t0\r\nabc\t7\r\n9\tx\r\n", false, 1, 1, {{0, 0}}},
        ReadCase{"spaceOrSemicolonIgnored", "0 0\r\n10;20\r\n", true, 0, 0, {}},
        ReadCase{"emptyFile", "", false, 0, 0, {}},
        ReadCase{"onlyALineEnd", "\r\n", true, 0, 0, {}},
        ReadCase{"strippedFields", "  \x01 12 \t +34 \x02\r\n", true, 0, 0, {{12, 34}}},
        ReadCase{"leadingTabStripped", "\t5\r\n", true, 0, 0, {}},
        ReadCase{"secondTabIsAYError", "1\t2\t3\r\n", false, 0, 1, {}},
        ReadCase{"bothFieldsBad", "a\tb\r\n", false, 1, 1, {}},
        ReadCase{"unsortedKept", "0\t0\n200\t1\r50\t2\n", true, 0, 0, {{0, 0}, {200, 1}, {50, 2}}},
        ReadCase{"absurdNumbers", "99999999999\t5\r\n5\t-99999999999\r\n2147483647\t-2147483648\r\n1e3\t0x10\r\n",
                 false, 2, 2, {{255, 0}}},
        ReadCase{"signsAlone", "-\t+\r\n", false, 1, 1, {}},
        ReadCase{"slashAfterStripping", "   /0\t0\r\n7\t7\r\n", true, 0, 0, {{7, 7}}},
        ReadCase{"nulInside", QByteArray("1\0005\t2\r\n3\t4", 10), false, 1, 0, {{3, 4}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Records are filled by data lines in order, not matched to file lines: of five file lines only
// "1\t2" and "q\t3" are data, so they fill records 0 and 1 and records 2 to 4 stay default; the
// bad X in "q" makes the read fail.
TEST(Reader, OneRecordPerLineFilledByDataLines) {
    TFunctionFileReader r;
    ASSERT_FALSE(r.ReadBytes("// c\r\n1\t2\r\n\r\nq\t3\r\n4 5\r\n"));
    ASSERT_EQ(r.Lines.size(), 5u);
    EXPECT_EQ(r.Lines[0], (TFuncFileLine{true, false, 1, 2}));
    EXPECT_EQ(r.Lines[1], (TFuncFileLine{false, true, 0, 3}));
    EXPECT_EQ(r.Lines[2], TFuncFileLine{});  // "4 5": no tab
    EXPECT_EQ(r.Lines[3], TFuncFileLine{});  // no data lines left
    EXPECT_EQ(r.Lines[4], TFuncFileLine{});
}

// A fixed seed keeps the 300 rounds of up to 2999 random bytes reproducible; a failed read of
// non-empty bytes must have counted at least one error, so the empty file is the only refusal
// without one.
TEST(Reader, RandomBytesNeverBreakIt) {
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QByteArray bytes(int(rng() % 3000), '\0');
        for (auto& b : bytes) b = char(rng());
        TFunctionFileReader r;
        const bool ok = r.ReadBytes(bytes);
        for (const TPoint& p : r.ValidPoints()) {
            EXPECT_GE(p.X, 0);
            EXPECT_LE(p.Y, 255);
        }
        if (!ok && !bytes.isEmpty()) {
            EXPECT_GT(r.XErrors + r.YErrors, 0);
        }
    }
}

// Each test gets a fresh temporary folder as the program folder, a reporter that records every box
// and its scripted answers, and dialogs that answer file requests from a queue.
class FunctionFiles : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    TRecordingReporter rep;
    TScriptedDialogs dialogs;
    QString Path(const char* name) const { return tmp.filePath(QString::fromUtf8(name)); }
    QString ProgramDir() const { return tmp.path(); }
    // Loads through the dialog into points that already hold something.
    TPointArray Load(const QString& path, TFunctionFileReader& reader) {
        // Starting from two known points lets a test tell a load that replaced them from one that
        // left them.
        TPointArray points{{1, 1}, {2, 2}};
        dialogs.Queue(path, 1);
        LoadFunctionFile(&dialogs, &rep, ProgramDir(), points, reader);
        return points;
    }
};

// The duplicate X of 17 is a vertical step; it survives writing and loading in its order, and a
// clean load shows no box.
TEST_F(FunctionFiles, RoundTrip) {
    const TPointArray points{{0, 0}, {17, 40}, {17, 90}, {200, 3}, {255, 255}};
    WriteFunctionFile(Path("f.fcc"), points);
    EXPECT_EQ(Read(Path("f.fcc")), QByteArray("0\t0\r\n17\t40\r\n17\t90\r\n200\t3\r\n255\t255\r\n"));
    TFunctionFileReader reader;
    EXPECT_EQ(Load(Path("f.fcc"), reader), points);
    EXPECT_TRUE(rep.Entries.empty());
}

// An empty point list must not create even an empty file.
TEST_F(FunctionFiles, NoPointsWritesNoFile) {
    WriteFunctionFile(Path("none.fcc"), {});
    EXPECT_FALSE(QFile::exists(Path("none.fcc")));
}

// One bad line refuses the whole file: the preloaded points stay and exactly one warning reports
// both counts.
TEST_F(FunctionFiles, DamagedFilesAreRefusedAndChangeNothing) {
    TFunctionFileReader reader;
    Write(Path("errors.fcc"), "0\t0\r\nabc\t7\r\n9\tx\r\n");
    EXPECT_EQ(Load(Path("errors.fcc"), reader), (TPointArray{{1, 1}, {2, 2}}));
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Entries[0].Kind, "warning");
    EXPECT_EQ(rep.Last(), Refusal(1, 1));

    // Random bytes with tabs in them.
    std::mt19937 rng(9);
    QByteArray noise(4096, '\0');
    for (auto& b : noise) b = char(rng());
    // A tab followed by a letter is put into the noise; the exact counts depend on the random
    // bytes, so the expected refusal uses the reader's own counters.
    noise[100] = '\t';
    noise[101] = 'z';
    Write(Path("noise.fcc"), noise);
    rep.Clear();
    EXPECT_EQ(Load(Path("noise.fcc"), reader), (TPointArray{{1, 1}, {2, 2}}));
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Last(), Refusal(reader.XErrors, reader.YErrors));
    EXPECT_GT(reader.XErrors + reader.YErrors, 0);

    // Absurd numbers.
    Write(Path("absurd.fcc"), "0\t0\r\n12345678901234567890\t3\r\n255\t255\r\n");
    rep.Clear();
    EXPECT_EQ(Load(Path("absurd.fcc"), reader), (TPointArray{{1, 1}, {2, 2}}));
    EXPECT_EQ(rep.Last(), Refusal(1, 0));

    // An empty file: the same box with 0 and 0.
    Write(Path("empty.fcc"), "");
    rep.Clear();
    // ReadBytes fails on empty bytes, so the load is refused even though no error was counted.
    EXPECT_EQ(Load(Path("empty.fcc"), reader), (TPointArray{{1, 1}, {2, 2}}));
    EXPECT_EQ(rep.Last(), Refusal(0, 0));
}

// A file over kMaxFunctionFileBytes throws TFileError whose message ends with the path, and
// neither the points nor the reader change, which shows the size is checked before ReadBytes runs.
TEST_F(FunctionFiles, AHugeFileIsRefusedBeforeItIsRead) {
    TFunctionFileReader reader;
    ASSERT_TRUE(reader.ReadBytes("5\t6\r\n"));
    QByteArray huge;
    while (huge.size() <= kMaxFunctionFileBytes) huge += "0\t0\r\n";
    Write(Path("huge.fcc"), huge);
    TPointArray points{{1, 1}, {2, 2}};
    dialogs.Queue(Path("huge.fcc"), 1);
    try {
        LoadFunctionFile(&dialogs, &rep, ProgramDir(), points, reader);
        FAIL() << "a huge file was read";
    } catch (const TFileError& e) {
        EXPECT_TRUE(e.Message().startsWith(U("Файл слишком велик для функции преобразования")));
        EXPECT_TRUE(e.Message().endsWith(Path("huge.fcc")));
    }
    EXPECT_EQ(points, (TPointArray{{1, 1}, {2, 2}}));
    // The reader's records and counters are those of the last read.
    EXPECT_EQ(reader.ValidPoints(), (TPointArray{{5, 6}}));
    // Just within the limit is a function file like any other.
    huge.truncate(int(kMaxFunctionFileBytes) - int(kMaxFunctionFileBytes % 5));
    Write(Path("big.fcc"), huge);
    // One point per 5-byte line.
    EXPECT_EQ(Load(Path("big.fcc"), reader).size(), size_t(huge.size() / 5));
}

TEST_F(FunctionFiles, AFileWithoutValidLinesChangesNothingSilently) {
    TFunctionFileReader reader;
    Write(Path("spaces.fcc"), "0 0\r\n255;255\r\n");
    // An empty result means LoadFunctionFile cleared the points it was given, yet showed no box.
    const TPointArray points = Load(Path("spaces.fcc"), reader);
    EXPECT_TRUE(points.empty());  // the window then keeps its function
    EXPECT_TRUE(rep.Entries.empty());
}

// Cancel leaves the points alone; the single request is an open, not a save, starts in the
// Functions folder under the program folder and offers one filter.
TEST_F(FunctionFiles, LoadDialogAndCancel) {
    TFunctionFileReader reader;
    TPointArray points{{1, 1}};
    dialogs.QueueCancel();
    LoadFunctionFile(&dialogs, &rep, ProgramDir(), points, reader);
    EXPECT_EQ(points, (TPointArray{{1, 1}}));
    ASSERT_EQ(dialogs.Requests.size(), 1);
    EXPECT_FALSE(dialogs.Requests[0].Save);
    EXPECT_EQ(dialogs.Requests[0].Request.InitialDir, ProgramDir() + U("/Functions"));
    EXPECT_EQ(dialogs.Requests[0].Request.Filters, QStringList{U("Функция преобразования (*.fcc)")});
}

TEST_F(FunctionFiles, SaveAppendsTheExtensionAndAsksBeforeReplacing) {
    const TPointArray start{{0, 0}, {255, 255}};
    dialogs.Queue(Path("plain"), 1);
    SaveFunctionFile(&dialogs, &rep, ProgramDir(), start);
    EXPECT_EQ(Read(Path("plain.fcc")), QByteArray("0\t0\r\n255\t255\r\n"));
    EXPECT_TRUE(dialogs.Requests[0].Save);
    EXPECT_EQ(dialogs.Requests[0].Request.InitialDir, ProgramDir() + U("/Functions"));

    dialogs.Queue(Path("upper.FCC"), 1);
    SaveFunctionFile(&dialogs, &rep, ProgramDir(), start);
    EXPECT_TRUE(QFile::exists(Path("upper.FCC")));
    EXPECT_FALSE(QFile::exists(Path("upper.FCC.fcc")));

    dialogs.Queue(Path("other.txt"), 1);
    SaveFunctionFile(&dialogs, &rep, ProgramDir(), start);
    EXPECT_TRUE(QFile::exists(Path("other.txt.fcc")));
    EXPECT_TRUE(rep.Entries.empty());

    // An existing file: replaced only after Yes.
    dialogs.Queue(Path("plain.fcc"), 1);
    // The scripted reply to the overwrite question is No, so the file keeps its first contents.
    rep.QuestionAnswers = {false};
    SaveFunctionFile(&dialogs, &rep, ProgramDir(), {{0, 255}, {255, 0}});
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Entries[0].Kind, "question");
    EXPECT_EQ(rep.Last(), U("Такой файл уже существует.\r\nПЕРЕЗАПИСАТЬ?"));
    EXPECT_EQ(Read(Path("plain.fcc")), QByteArray("0\t0\r\n255\t255\r\n"));
    // Plain "plain" is asked about too, since existence is checked on the name after .fcc is
    // appended; Yes then replaces the bytes.
    dialogs.Queue(Path("plain"), 1);
    rep.QuestionAnswers = {true};
    SaveFunctionFile(&dialogs, &rep, ProgramDir(), {{0, 255}, {255, 0}});
    EXPECT_EQ(Read(Path("plain.fcc")), QByteArray("0\t255\r\n255\t0\r\n"));

    dialogs.QueueCancel();
    SaveFunctionFile(&dialogs, &rep, ProgramDir(), start);
    // A cancelled save writes nothing and still consumes its queued answer.
    EXPECT_EQ(dialogs.Pending(), 0);
}

// An empty program folder gives a relative "./Functions"; creating the folder and finding it
// already there both succeed silently.
TEST_F(FunctionFiles, FunctionsFolder) {
    EXPECT_EQ(FunctionsDir(QString()), U("./Functions"));
    EXPECT_EQ(FunctionsDir(U("/opt/lumivex")), U("/opt/lumivex/Functions"));
    EXPECT_TRUE(EnsureFunctionsDir(ProgramDir(), &rep));
    EXPECT_TRUE(QFileInfo(Path("Functions")).isDir());
    EXPECT_TRUE(EnsureFunctionsDir(ProgramDir(), &rep));
    EXPECT_TRUE(rep.Entries.empty());
    // A program folder that is a file: the folder cannot be made.
    Write(Path("file"), "x");
    EXPECT_FALSE(EnsureFunctionsDir(Path("file"), &rep));
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Entries[0].Kind, "warning");
    EXPECT_EQ(rep.Last(), U("НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ : для файлов *.fcc : \r\n") + Path("file") + U("/Functions"));
}

// A file that cannot be read throws TFileError instead of showing a box, and the points stay as
// they were.
TEST_F(FunctionFiles, UnreadableFileIsAFileError) {
    TFunctionFileReader reader;
    TPointArray points{{1, 1}};
    dialogs.Queue(Path("missing.fcc"), 1);
    EXPECT_THROW(LoadFunctionFile(&dialogs, &rep, ProgramDir(), points, reader), TFileError);
    EXPECT_EQ(points, (TPointArray{{1, 1}}));
}
