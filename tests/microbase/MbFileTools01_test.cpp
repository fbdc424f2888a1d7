// The base folder, the default base, new bases, the same file however spelled, and
// the save-as copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "FileError.h"
#include "MbFileTools01.h"
#include "MbFilterRec01.h"
#include "MbServiceDb01.h"
#include "MbTestFiles.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

namespace lumivex {
namespace {

using test::ReadAll;
using test::RecordBytes;
using test::SampleBase;
using test::SampleRec;
using test::WriteAll;

// Exercises the file tools around filter bases: finding or creating the default base under a
// program folder, giving a base name its extension, telling whether two names reach one file,
// creating an empty base, and copying the open base's working records elsewhere. The save dialog
// and the reporter are scripted and recording objects. Each case queues the answer the next dialog
// gives, then reads back the question or error text and the bytes on disk. The save-as cases share
// a fixture that opens a store over Filters/FilterBase.fdb in a fresh temporary folder; U turns
// UTF-8 literals into QString.
QString U(const char* t) { return QString::fromUtf8(t); }
// Length of one whole record on disk, header included.
constexpr int R = kBaseRecSize;

TEST(BaseFiles, FirstStartCreatesTheFolderAndAnEmptyDefaultBase) {
    QTemporaryDir dir;
    test::TRecordingReporter rep;
    TBaseNames names;
    // Starting from an empty folder creates Filters and the base file, and sets both names to it.
    ASSERT_TRUE(FindDefaultBase(dir.path(), names, &rep));
    const QString expect = dir.path() + QStringLiteral("/Filters/FilterBase.fdb");
    EXPECT_EQ(names.DefaultBaseName, expect);
    EXPECT_EQ(names.CurrentBaseName, expect);
    // The new default base is an empty file, zero records.
    EXPECT_EQ(QFileInfo(expect).size(), 0);
    EXPECT_TRUE(rep.Entries.empty());
    // A default base that exists is never emptied.
    WriteAll(expect, SampleBase(2));
    TBaseNames again;
    // The second call meets a two-record base and keeps its bytes.
    ASSERT_TRUE(FindDefaultBase(dir.path(), again, &rep));
    EXPECT_EQ(ReadAll(expect), SampleBase(2));
}

TEST(BaseFiles, FolderOrBaseThatCannotBeCreatedLeavesBothNamesEmpty) {
    QTemporaryDir dir;
    test::TRecordingReporter rep;
    // "Filters" is a file: the folder cannot be made.
    WriteAll(dir.filePath(QStringLiteral("Filters")), "x");
    // Both names start non-empty, to show that a failure clears them.
    TBaseNames names{QStringLiteral("old"), QStringLiteral("old")};
    EXPECT_FALSE(FindDefaultBase(dir.path(), names, &rep));
    EXPECT_TRUE(names.DefaultBaseName.isEmpty() && names.CurrentBaseName.isEmpty());
    ASSERT_EQ(rep.Entries.size(), 1u);
    // The error text is followed by CR LF and the folder path.
    EXPECT_EQ(rep.Last(), U("MicroBase : НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ для файлов *.fdb : \r\n") +
                              dir.filePath(QStringLiteral("Filters")));
    // The folder exists, but the base's name is taken by a dangling link.
    QTemporaryDir dir2;
    QDir(dir2.path()).mkdir(QStringLiteral("Filters"));
    const QString base = dir2.filePath(QStringLiteral("Filters/FilterBase.fdb"));
    // A symbolic link to a missing target holds the name, so the file cannot be created there.
    ASSERT_TRUE(QFile::link(dir2.filePath(QStringLiteral("nowhere/x")), base));
    rep.Clear();
    EXPECT_FALSE(FindDefaultBase(dir2.path(), names, &rep));
    EXPECT_TRUE(names.DefaultBaseName.isEmpty() && names.CurrentBaseName.isEmpty());
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Last(), U("MicroBase : НЕ могу СОЗДАТЬ ФАЙЛ новой базы : \r\n") + base);
}

TEST(BaseFiles, FixBaseExt) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {{"Base1", "Base1.fdb"},         {"Base1.txt", "Base1.txt.fdb"}, {"mybase.FdB", "mybase.FdB"},
                 {"/a.b/base", "/a.b/base.fdb"}, {"/x/y.FDB", "/x/y.FDB"},        {"base.", "base..fdb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(FixBaseExt(QString::fromUtf8(c.In)), QString::fromUtf8(c.Out));
    }
}

TEST(BaseFiles, SameFileHoweverSpelled) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.fdb"));
    const QString b = dir.filePath(QStringLiteral("b.fdb"));
    WriteAll(a, "a");
    WriteAll(b, "b");
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(a, dir.filePath(QStringLiteral("sym.fdb"))));
    // A hard link through POSIX link(), which returns 0 on success: two paths, one file.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hard.fdb"))).constData()), 0);
    const QString cwd = QDir::currentPath();
    // Relative names resolve in the temporary folder. The checks below are EXPECT, not ASSERT, so
    // the restore at the end always runs.
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(SameFile(a, QStringLiteral("a.fdb")));
    EXPECT_TRUE(SameFile(a, dir.filePath(QStringLiteral("sub/../a.fdb"))));
    EXPECT_TRUE(SameFile(a, QStringLiteral("sym.fdb")));
    // The arguments work in either order.
    EXPECT_TRUE(SameFile(QStringLiteral("hard.fdb"), a));
    EXPECT_FALSE(SameFile(a, b));
    EXPECT_FALSE(SameFile(a, QStringLiteral("missing.fdb")));
    // An empty name never matches a file.
    EXPECT_FALSE(SameFile(a, QString()));
    QDir::setCurrent(cwd);
}

struct TSaveAsFixture : ::testing::Test {
    QTemporaryDir dir;
    QString current;
    TMicroBase store{kFilterRecSize};
    test::TScriptedDialogs dialogs;
    test::TRecordingReporter rep;
    void SetUp() override {
        QDir(dir.path()).mkdir(QStringLiteral("Filters"));
        // The name the store opens, which SaveBaseAs must refuse to overwrite.
        current = dir.filePath(QStringLiteral("Filters/FilterBase.fdb"));
    }
    void Open(const QByteArray& bytes) {
        WriteAll(current, bytes);
        ASSERT_TRUE(store.OpenBase(current));
    }
    // Passes the program folder, from which the dialog's Filters folder is derived, and the
    // current base name.
    QString Save() { return SaveBaseAs(&store, dialogs, dir.path(), current, &rep); }
};

TEST_F(TSaveAsFixture, CopyKeepsWorkingRecordsRenumbered) {
    // Five records with statuses 1, 0, 1, 0, 1.
    Open(SampleBase(5, {1, 0, 1, 0, 1}));
    const QString out = dir.filePath(QStringLiteral("Filters/copy"));
    dialogs.Queue(out, 1);
    // ".fdb" is added and the returned name is the file written.
    EXPECT_EQ(Save(), out + QStringLiteral(".fdb"));
    ASSERT_EQ(dialogs.Requests.size(), 1);
    EXPECT_TRUE(dialogs.Requests[0].Save);
    EXPECT_EQ(dialogs.Requests[0].Request.InitialDir, dir.filePath(QStringLiteral("Filters")));
    EXPECT_EQ(dialogs.Requests[0].Request.Filters, QStringList{QStringLiteral("Microbase files (*.fdb)")});
    const QByteArray copy = ReadAll(out + QStringLiteral(".fdb"));
    // 1359 bytes is three whole records of 453 bytes.
    ASSERT_EQ(copy.size(), 1359);
    // Only records 0, 2 and 4 are copied, as status 1 and renumbered 0, 1 and 2.
    EXPECT_EQ(copy, RecordBytes(1, 0, SampleRec(0)) + RecordBytes(1, 1, SampleRec(2)) + RecordBytes(1, 2, SampleRec(4)));
    // The source base is left byte for byte as it was.
    EXPECT_EQ(ReadAll(current), SampleBase(5, {1, 0, 1, 0, 1}));
    EXPECT_TRUE(rep.Entries.empty());
}

TEST_F(TSaveAsFixture, OnlyDeletedRecordsGiveAnEmptyCopyAndOddStatusesAreLeftOut) {
    // Statuses 0, 2, 0: deleted records and the odd status 2 are both left out, so the copy exists
    // but is empty.
    Open(SampleBase(3, {0, 2, 0}));
    const QString out = dir.filePath(QStringLiteral("Filters/empty.fdb"));
    dialogs.Queue(out, 1);
    EXPECT_EQ(Save(), out);
    EXPECT_TRUE(QFileInfo::exists(out));
    EXPECT_EQ(QFileInfo(out).size(), 0);
}

TEST_F(TSaveAsFixture, RefusalsAndQuestions) {
    Open(SampleBase(3));
    // The current base, however spelled: refused, nothing written, no question.
    for (const QString& name : {current, dir.filePath(QStringLiteral("Filters/../Filters/FilterBase")),
                                dir.filePath(QStringLiteral("link.fdb"))}) {
        SCOPED_TRACE(name.toStdString());
        // QFile::link returns false when the name exists, so the link is made on the first pass
        // and kept.
        QFile::link(current, dir.filePath(QStringLiteral("link.fdb")));
        rep.Clear();
        dialogs.Queue(name, 1);
        EXPECT_TRUE(Save().isEmpty());
        ASSERT_EQ(rep.Entries.size(), 1u);
        EXPECT_EQ(rep.Entries[0].Kind, "error");
        // Every spelling gives the same refusal, and no question is asked.
        EXPECT_EQ(rep.Last(), U("Сохранение в текущую базу данных ЗАПРЕЩЕНО\r\nВыберите другое имя для сохраняемой базы"));
        EXPECT_EQ(ReadAll(current), SampleBase(3));
    }
    // Another existing file: asked; No keeps it, Yes overwrites it.
    const QString other = dir.filePath(QStringLiteral("Filters/other.fdb"));
    WriteAll(other, "keep me");
    rep.Clear();
    // The next question is answered No.
    rep.QuestionAnswers = {false};
    dialogs.Queue(other, 1);
    EXPECT_TRUE(Save().isEmpty());
    // The question names only the file name, not its folder.
    EXPECT_EQ(rep.Last(), U("База с именем : other.fdb\r\n уже существует! ПЕРЕЗАПИСАТЬ?"));
    EXPECT_EQ(ReadAll(other), QByteArray("keep me"));
    rep.QuestionAnswers = {true};
    dialogs.Queue(other, 1);
    EXPECT_EQ(Save(), other);
    // After Yes the other file holds the three working records, which already had positions 0 to
    // 2.
    EXPECT_EQ(ReadAll(other), SampleBase(3));
    // Cancel: nothing.
    dialogs.QueueCancel();
    EXPECT_TRUE(Save().isEmpty());
    // No open base: no dialog at all.
    store.CloseBase();
    const int asked = dialogs.Requests.size();
    EXPECT_TRUE(Save().isEmpty());
    // With no open base no file dialog is requested at all.
    EXPECT_EQ(dialogs.Requests.size(), asked);
}

TEST_F(TSaveAsFixture, ACopyThatCannotBeWrittenFailsAndLeavesNothing) {
    Open(SampleBase(2));
    const QString out = dir.filePath(QStringLiteral("no-such-folder/copy.fdb"));
    dialogs.Queue(out, 1);
    // A copy that cannot be written throws TFileError rather than returning an empty name.
    try {
        Save();
        FAIL() << "no failure";
    } catch (const TFileError& e) {
        // The message starts with its text, CR LF and the target path.
        EXPECT_TRUE(e.Message().startsWith(U("Не могу записать копию базы : \r\n") + out)) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out));
    // No stray file is left at the top of the temporary folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(BaseFiles, NewBaseFile) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Filters"));
    const QString current = dir.filePath(QStringLiteral("Filters/FilterBase.fdb"));
    WriteAll(current, SampleBase(2));
    test::TScriptedDialogs dialogs;
    test::TRecordingReporter rep;
    // Queues one answer for the dialog and runs NewBaseFile with the program folder and the
    // current base.
    const auto make = [&](const QString& name) {
        dialogs.Queue(name, 1);
        return NewBaseFile(dialogs, dir.path(), current, &rep);
    };
    const QString my = dir.filePath(QStringLiteral("Filters/mybase"));
    // The extension is added and an empty file is created.
    EXPECT_EQ(make(my), my + QStringLiteral(".fdb"));
    EXPECT_EQ(QFileInfo(my + QStringLiteral(".fdb")).size(), 0);
    EXPECT_EQ(dialogs.Requests.back().Request.Filters, QStringList{QStringLiteral("Microbase files (*.FDb)")});
    // A mixed-case ".FdB" counts as the extension and is kept.
    EXPECT_EQ(make(dir.filePath(QStringLiteral("Filters/second.FdB"))), dir.filePath(QStringLiteral("Filters/second.FdB")));
    // The current base: refused at once, without the question.
    EXPECT_TRUE(make(dir.filePath(QStringLiteral("Filters/./FilterBase"))).isEmpty());
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Last(), U("Пересоздание текущей базы ЗАПРЕЩЕНО\r\nВыберите другое имя для новой базы"));
    EXPECT_EQ(ReadAll(current), SampleBase(2));
    // Another existing base: No keeps it, Yes makes it again, empty.
    const QString other = dir.filePath(QStringLiteral("Filters/other.fdb"));
    WriteAll(other, SampleBase(1));
    rep.Clear();
    // The two answers are used in order by the next two calls: first No, then Yes.
    rep.QuestionAnswers = {false, true};
    EXPECT_TRUE(make(other).isEmpty());
    EXPECT_EQ(rep.Last(), U("База с именем : other.fdb\r\n уже существует! ПЕРЕСОЗДАТЬ?"));
    EXPECT_EQ(ReadAll(other), SampleBase(1));
    EXPECT_EQ(make(other), other);
    // Yes makes the existing base again, empty.
    EXPECT_EQ(QFileInfo(other).size(), 0);
}

}  // namespace
}  // namespace lumivex
