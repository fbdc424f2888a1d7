// The record store over real files, hostile files, and a file that fails on its k-th
// read, write, seek or close.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "FileError.h"
#include "MbFileTools01.h"
#include "MbFilterRec01.h"
#include "MbFilterStore01.h"
#include "MbServiceDb01.h"
#include "MbTestFiles.h"
#include "Recorders.h"

namespace lumivex {
namespace {

using test::ReadAll;
using test::RecordBytes;
using test::SampleBase;
using test::SampleRec;
using test::WriteAll;

// Tests the record store over real files and devices. Each record is kBaseRecSize bytes, a header
// followed by the data part. Bytes past the last whole record are ignored until an append
// overwrites them. The fixture writes the given bytes to base.fdb and opens it. Put loads an
// encoded record into the store's buffer for the next AddRec or WriteRec, and Bytes rereads the
// file for exact comparison. Later cases feed random, truncated and large files, and a device that
// fails at a chosen call, checking the TFileError messages and that records not addressed stay
// intact.
constexpr int R = kBaseRecSize;

struct TStoreFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    TMicroBase store{kFilterRecSize};
    void Make(const QByteArray& bytes) {
        path = dir.filePath(QStringLiteral("base.fdb"));
        WriteAll(path, bytes);
        ASSERT_TRUE(store.OpenBase(path));
    }
    // The buffer filled here is what the next AddRec or WriteRec stores; ReadRec also fills it.
    void Put(const TFilterRec& rec) {
        const TFilterRecBytes b = EncodeFilterRec(rec);
        ASSERT_TRUE(store.PutRecData(b.data()));
    }
    QByteArray Bytes() const { return ReadAll(path); }
};

TEST_F(TStoreFixture, EmptyFileHasNoRecordsAndTakesTheFirstAppend) {
    Make({});
    EXPECT_EQ(store.RecCount(), 0);
    // An empty file has no record 0 to read.
    EXPECT_EQ(store.ReadRec(0), nullptr);
    Put(SampleRec(7));
    // AddRec returns the new count and writes status 1 with index 0.
    EXPECT_EQ(store.AddRec(), 1);
    EXPECT_EQ(Bytes(), RecordBytes(1, 0, SampleRec(7)));
}

TEST_F(TStoreFixture, AppendGoesOverLeftoverBytesAfterTheLastWholeRecord) {
    // Two records plus 94 stray bytes make 1000, so a record is 453 bytes and 906 ends the second
    // one.
    QByteArray bytes = SampleBase(2) + QByteArray(94, char(0xEE));
    ASSERT_EQ(bytes.size(), 1000);
    Make(bytes);
    EXPECT_EQ(store.RecCount(), 2);
    EXPECT_EQ(store.ReadRec(2), nullptr);
    Put(SampleRec(9));
    // The append lands at 906 over the stray bytes: 906 + 453 = 1359.
    EXPECT_EQ(store.AddRec(), 3);
    const QByteArray after = Bytes();
    ASSERT_EQ(after.size(), 1359);
    EXPECT_EQ(after.left(906), bytes.left(906));
    EXPECT_EQ(after.mid(906), RecordBytes(1, 2, SampleRec(9)));
}

TEST_F(TStoreFixture, OutOfRangeReadsAndWritesChangeNothing) {
    const QByteArray bytes = SampleBase(3);
    Make(bytes);
    // A loaded buffer does not make out-of-range writes possible.
    Put(SampleRec(5));
    EXPECT_EQ(store.ReadRec(-1), nullptr);
    EXPECT_EQ(store.ReadRec(3), nullptr);
    // WriteRec takes a status and a position; -1 and 3 (the count) are both refused.
    EXPECT_FALSE(store.WriteRec(1, -1));
    EXPECT_FALSE(store.WriteRec(1, 3));
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(TStoreFixture, ReadGivesTheDataPartAndTheHeader) {
    QByteArray bytes = SampleBase(3);
    // Status 2 and the marker 'X' are read like any other record.
    bytes += RecordBytes(2, 3, SampleRec(3), 'X');  // odd status and marker
    Make(bytes);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const uint8_t* data = store.ReadRec(n);
        ASSERT_NE(data, nullptr);
        // The pointer returned is the data part, 6 bytes into the record.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), kFilterRecSize), bytes.mid(n * R + 6, kFilterRecSize));
        EXPECT_EQ(store.RecStatus(), n == 3 ? 2 : 1);
        EXPECT_EQ(store.RecIndex(), n);
        TFilterRecBytes out{};
        ASSERT_TRUE(store.GetRecData(out.data()));
        // GetRecData copies the data part just read out of the buffer.
        const TFilterRec rec = DecodeFilterRec(out.data());
        EXPECT_EQ(rec.FilterName, SampleRec(n).FilterName);
        EXPECT_EQ(rec.Kernel, SampleRec(n).Kernel);
    }
}

TEST_F(TStoreFixture, DeleteThenRestoreKeepsPositionIndexAndEachWritesData) {
    const QByteArray bytes = SampleBase(7);
    Make(bytes);
    Put(SampleRec(40));
    // Status 0 at position 5, with the buffer's data and the index kept at 5.
    ASSERT_TRUE(store.WriteRec(0, 5));
    QByteArray expect = bytes;
    expect.replace(5 * R, R, RecordBytes(0, 5, SampleRec(40)));
    EXPECT_EQ(Bytes(), expect);
    Put(SampleRec(41));
    // Status 1 again restores the record with the new data.
    ASSERT_TRUE(store.WriteRec(1, 5));
    expect.replace(5 * R, R, RecordBytes(1, 5, SampleRec(41)));
    EXPECT_EQ(Bytes(), expect);
}

TEST_F(TStoreFixture, AWriteAddressesThePositionWhateverTheStoredIndex) {
    // Record 1 claims to be record 4: a write of record 1 must land on position 1.
    QByteArray bytes = SampleBase(5);
    // Position 1 holds a header claiming index 4.
    bytes.replace(R, R, RecordBytes(1, 4, SampleRec(1)));
    Make(bytes);
    ASSERT_NE(store.ReadRec(1), nullptr);
    // RecIndex reports the header's value, not the position.
    EXPECT_EQ(store.RecIndex(), 4);
    // The buffer still holds record 1's data, and the header is rewritten with index 1.
    ASSERT_TRUE(store.WriteRec(0, 1));
    QByteArray expect = bytes;
    expect.replace(R, R, RecordBytes(0, 1, SampleRec(1)));
    EXPECT_EQ(Bytes(), expect);
}

TEST_F(TStoreFixture, OpeningRulesAndTheClosedStore) {
    // A missing base is not created by opening it.
    EXPECT_FALSE(store.OpenBase(dir.filePath(QStringLiteral("missing.fdb"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.fdb"))));
    Put(SampleRec(1));
    // A closed store's AddRec returns 0.
    EXPECT_EQ(store.AddRec(), 0);  // closed: nothing written anywhere
    Make(SampleBase(2));
    const QString other = dir.filePath(QStringLiteral("other.fdb"));
    WriteAll(other, SampleBase(4));
    // Opening a second base is refused while one is open.
    EXPECT_FALSE(store.OpenBase(other));
    EXPECT_EQ(store.RecCount(), 2);  // the first base stays open
    store.CloseBase();
    EXPECT_FALSE(store.BaseOpen());
    EXPECT_EQ(store.ReadRec(0), nullptr);
    EXPECT_FALSE(store.WriteRec(1, 0));
    EXPECT_TRUE(store.OpenBase(other));
    EXPECT_EQ(store.RecCount(), 4);
}

TEST(MicroBaseStore, ErrorsAreShownOnlyWhenAsked) {
    test::TRecordingReporter rep;
    TMicroBase store(kFilterRecSize, &rep);
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("a-folder.fdb"));
    QDir().mkpath(sub);
    // With ShowErrors unset, a failure is not reported.
    EXPECT_FALSE(store.OpenBase(sub));  // a folder cannot be opened as a base
    EXPECT_TRUE(rep.Entries.empty());
    store.ShowErrors = true;
    EXPECT_FALSE(store.OpenBase(sub));
    ASSERT_EQ(rep.Entries.size(), 1u);
    EXPECT_EQ(rep.Entries[0].Kind, "error");
    // The system's reason, in the user's words.
    EXPECT_EQ(rep.Last(), QString::fromUtf8("Не могу открыть файл : \r\n") + sub + QString::fromUtf8("\r\nУказана папка, а не файл."))
        << rep.Last().toStdString();
}

// A file not even root may write (tests run as root, who writes nearly anywhere): one
// of the kernel's read-only attributes.
TEST(MicroBaseStore, AReadOnlyFileSaysWhyItCannotBeOpened) {
    const QString readOnly = QStringLiteral("/sys/kernel/uevent_seqnum");
    // Skipped where this kernel file does not exist.
    if (!QFileInfo(readOnly).isFile()) GTEST_SKIP() << "no " << readOnly.toStdString() << " here";
    test::TRecordingReporter rep;
    TMicroBase store(kFilterRecSize, &rep);
    store.ShowErrors = true;
    EXPECT_FALSE(store.OpenBase(readOnly));
    EXPECT_EQ(rep.Texts(), QStringList{QString::fromUtf8("Не могу открыть файл : \r\n") + readOnly +
                                       QString::fromUtf8("\r\nНет прав доступа к файлу или папке.")});
}

TEST(MicroBaseStore, BufferGuardsAndAQBufferDevice) {
    // A store with a zero-size buffer refuses to copy data in or out.
    TMicroBase none(0);
    uint8_t byte = 0;
    EXPECT_FALSE(none.GetRecData(&byte));
    EXPECT_FALSE(none.PutRecData(&byte));
    TMicroBase store(kFilterRecSize);
    // A null destination is refused.
    EXPECT_FALSE(store.GetRecData(nullptr));
    // Before any read, RecIndex is 0.
    EXPECT_EQ(store.RecIndex(), 0);
    QByteArray bytes = SampleBase(2);
    // The buffer writes into bytes and is left unopened for the store to open.
    auto buffer = std::make_unique<QBuffer>(&bytes);
    ASSERT_TRUE(store.OpenBaseDevice(std::move(buffer), QStringLiteral("memory")));
    EXPECT_EQ(store.RecCount(), 2);
    const TFilterRecBytes b = EncodeFilterRec(SampleRec(3));
    store.PutRecData(b.data());
    EXPECT_EQ(store.AddRec(), 3);
    store.CloseBase();
    // After closing, the array holds the appended record at position 2.
    EXPECT_EQ(bytes, SampleBase(2) + RecordBytes(1, 2, SampleRec(3)));
    QByteArray readOnly = SampleBase(1);
    auto ro = std::make_unique<QBuffer>(&readOnly);
    // A device already opened read-only is refused.
    ro->open(QIODevice::ReadOnly);
    EXPECT_FALSE(store.OpenBaseDevice(std::move(ro), QStringLiteral("read-only")));
}

// Hostile files: whatever the bytes, a walk reads every whole record without a crash
// and strings never exceed their 80 bytes.
TEST_F(TStoreFixture, HostileFilesAreReadWithinTheirFields) {
    std::mt19937 gen(1251);
    std::uniform_int_distribution<int> byte(0, 255);
    // 40 whole records and 17 stray bytes.
    QByteArray random(R * 40 + 17, 0);
    for (char& c : random) c = char(byte(gen));
    QByteArray longLengths = SampleBase(3);
    for (int n = 0; n < 3; ++n)
        for (int off : {kOffName, kOffComment1, kOffComment2}) longLengths[n * R + 6 + off] = char(255);
    // Three whole records and 200 bytes of a fourth.
    const QByteArray truncated = SampleBase(4).left(3 * R + 200);
    const QByteArray big(10 * 1024 * 1024, char(0xFF));
    const struct {
        const char* Name;
        QByteArray Bytes;
        int Records;
    } cases[] = {{"random", random, 40}, {"length bytes 255", longLengths, 3}, {"truncated", truncated, 3},
                 {"10 megabytes", big, 10 * 1024 * 1024 / R}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Closing first, since the store refuses to open while a base is open.
        store.CloseBase();
        Make(c.Bytes);
        EXPECT_EQ(store.RecCount(), c.Records);
        const std::vector<TListedRec> all = ListFilterRecs(store, kAnyStatus, 0);
        for (const TListedRec& e : all) {
            ASSERT_LE(e.Rec.FilterName.size(), kFilterStrLen);
            ASSERT_LE(e.Rec.Comment[0].size(), kFilterStrLen);
            ASSERT_LE(e.Rec.Comment[1].size(), kFilterStrLen);
        }
        EXPECT_EQ(int(all.size()), c.Records);
        EXPECT_EQ(Bytes(), c.Bytes);  // reading changes nothing
    }
    // Length bytes of 255 read as the full 80 bytes of the field.
    store.CloseBase();
    Make(longLengths);
    const std::optional<TFilterRec> rec = ReadFilterRec(store, 0);
    ASSERT_TRUE(rec);
    // A length byte of 255 is read as the field's full 80 bytes.
    EXPECT_EQ(rec->FilterName.size(), kFilterStrLen);
    EXPECT_TRUE(rec->FilterName.startsWith(SampleRec(0).FilterName));
    // The 10-megabyte base takes an append after its last whole record.
    store.CloseBase();
    Make(big);
    Put(SampleRec(2));
    const int32_t n0 = store.RecCount();
    // The append goes after record 23147's last byte, over the 169 leftover bytes.
    EXPECT_EQ(store.AddRec(), n0 + 1);
    const QByteArray after = Bytes();
    EXPECT_EQ(after.mid(n0 * R), RecordBytes(1, n0, SampleRec(2)));
    EXPECT_EQ(after.left(n0 * R), big.left(n0 * R));
}

// Injected failures: every command is run with a failure at its first, second, ...
// device call until it completes. A failure ends the command with its message; the
// records the command does not address are intact byte for byte, the store stays
// usable (except after a failed close, when it counts as closed).
struct TCommand {
    // Shows in the trace and selects the extra checks for "read" and "close".
    const char* Name;
    const char* Message;            // how the message starts
    int Target;                     // the record the command may change, -1 none
    // Issues the device calls one command needs, on a store opened over the failing file.
    std::function<void(TMicroBase&)> Run;
};

TEST(MicroBaseStore, AFailureAtEveryDeviceCallEndsTheCommandAndSparesOtherRecords) {
    const QByteArray original = SampleBase(5, {1, 0, 1, 1, 0});
    const TFilterRecBytes fresh = EncodeFilterRec(SampleRec(77));
    QTemporaryDir dir;
    const QString copyPath = dir.filePath(QStringLiteral("copy.fdb"));
    // "walk" reads until the first null, which is past the last record or at a failure.
    const std::vector<TCommand> commands = {
        {"read", "Ошибка", -1, [](TMicroBase& s) { ASSERT_NE(s.ReadRec(2), nullptr); }},
        {"walk", "Ошибка", -1, [](TMicroBase& s) { for (int n = 0; s.ReadRec(n); ++n) {} }},
        {"update", "Ошибка", 3, [&](TMicroBase& s) { s.PutRecData(fresh.data()); ASSERT_TRUE(s.WriteRec(1, 3)); }},
        {"delete", "Ошибка", 2, [](TMicroBase& s) { ASSERT_TRUE(s.ReadRec(2)); ASSERT_TRUE(s.WriteRec(0, 2)); }},
        {"append", "Ошибка", 5, [&](TMicroBase& s) { s.PutRecData(fresh.data()); ASSERT_EQ(s.AddRec(), 6); }},
        {"close", "Ошибка закрытия базы фильтров", -1, [](TMicroBase& s) { s.CloseBase(); }},
        {"save-as", "Ошибка", -1, [&](TMicroBase& s) { WriteWorkingCopy(s, copyPath); }},
    };
    for (const TCommand& c : commands) {
        SCOPED_TRACE(c.Name);
        int failures = 0;
        // Each k rebuilds the base from the original, so every attempt starts from the same bytes.
        for (int k = 1; k < 100; ++k) {
            SCOPED_TRACE(k);
            const QString path = dir.filePath(QStringLiteral("base.fdb"));
            WriteAll(path, original);
            // Removes any copy from the last attempt, so the half-written check sees only this
            // one.
            QFile::remove(copyPath);
            auto file = std::make_unique<test::TFailingFile>(path);
            // Unbuffered, so every read and write reaches the device and is counted.
            ASSERT_TRUE(file->open(QIODevice::ReadWrite | QIODevice::Unbuffered));
            test::TFailingFile* dev = file.get();
            TMicroBase store(kFilterRecSize);
            // The store owns the file; dev is kept to set and read the failure state.
            ASSERT_TRUE(store.OpenBaseDevice(std::move(file), path));
            dev->FailAt = k;
            // A snapshot of the buffer, to check that a failed read leaves it unchanged.
            const std::vector<uint8_t> bufBefore(store.RecBuf(), store.RecBuf() + store.RecSize);
            QString message;
            try {
                c.Run(store);
            } catch (const TFileError& e) {
                message = e.Message();
            }
            // Call k was never reached: the command completed, and no later k can fail either.
            if (!dev->Failed) {
                EXPECT_TRUE(message.isEmpty());
                break;  // the command ran to its end without reaching call k
            }
            ++failures;
            // A failing call must end the command with a message.
            ASSERT_FALSE(message.isEmpty()) << "a failure passed unnoticed";
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.Message))) << message.toStdString();
            EXPECT_TRUE(message.contains(path));
            if (std::string(c.Name) == "read") {
                EXPECT_TRUE(std::equal(bufBefore.begin(), bufBefore.end(), store.RecBuf()));
            }
            // Failures are turned off so the checks below and the later ReadRec work.
            dev->FailAt = 0;
            const QByteArray after = ReadAll(path);
            for (int n = 0; n < 5; ++n) {
                SCOPED_TRACE(n);
                // Only the target record may be partly written.
                if (n != c.Target) {
                    EXPECT_EQ(after.mid(n * R, R), original.mid(n * R, R));
                }
            }
            // An append may grow the file; every other command keeps its size.
            if (c.Target != 5) {
                EXPECT_EQ(after.size(), original.size());
            }
            EXPECT_FALSE(QFileInfo::exists(copyPath)) << "a half-written copy was left";
            // The program goes on: the base still answers, or counts as closed after a close.
            if (std::string(c.Name) == "close") {
                EXPECT_FALSE(store.BaseOpen());
            } else {
                ASSERT_TRUE(store.BaseOpen());
                EXPECT_NE(store.ReadRec(4), nullptr);
            }
        }
        // Each command must have met at least one failure.
        EXPECT_GT(failures, 0);
    }
}

}  // namespace
}  // namespace lumivex
