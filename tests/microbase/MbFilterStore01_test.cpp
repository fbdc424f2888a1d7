// Filter records written, appended, read back and listed through a store.
#include <gtest/gtest.h>

#include <QBuffer>

#include "MbFilterStore01.h"
#include "MbServiceDb01.h"
#include "MbTestFiles.h"

namespace lumivex {
namespace {

using test::RecordBytes;
using test::SampleRec;

// Runs the filter record helpers against a store opened over an in-memory QBuffer. The cases check
// the raw bytes after appends and writes, the records and statuses read back, and listing by
// status and type. The fixture keeps a plain pointer to the buffer so it can read the data after
// the store takes ownership. A separate case checks the sorting of listed records by name.
QString U(const char* text) { return QString::fromUtf8(text); }

struct TBufferStore : ::testing::Test {
    QBuffer* device = nullptr;
    TMicroBase store{kFilterRecSize};
    void Open(const QByteArray& bytes) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        device = buffer.get();
        ASSERT_TRUE(store.OpenBaseDevice(std::move(buffer), QStringLiteral("mem.fdb")));
    }
};

TEST_F(TBufferStore, AppendWriteAndReadARecord) {
    // The 100 leftover bytes are less than a record, so the store counts one record.
    Open(RecordBytes(1, 0, SampleRec(0)) + QByteArray(100, 'x'));  // leftover bytes after record 0
    // The append returns the new count, 2, and writes status 1 and index 1 over the leftover
    // bytes.
    EXPECT_EQ(AppendFilterRec(store, SampleRec(5)), 2);
    // The leftover bytes are overwritten, not kept after the new record.
    EXPECT_EQ(device->data().size(), 2 * kBaseRecSize);
    EXPECT_EQ(device->data().mid(kBaseRecSize), RecordBytes(1, 1, SampleRec(5)));

    // kRecDeleted writes a header with status 0 and keeps index 0.
    EXPECT_TRUE(WriteFilterRec(store, 0, kRecDeleted, SampleRec(7)));
    EXPECT_EQ(device->data().left(kBaseRecSize), RecordBytes(0, 0, SampleRec(7)));
    // Position 2 equals the count and is refused, and the file does not grow.
    EXPECT_FALSE(WriteFilterRec(store, 2, kRecWorking, SampleRec(8)));  // never past the end
    EXPECT_EQ(device->data().size(), 2 * kBaseRecSize);

    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        const std::optional<TFilterRec> rec = ReadFilterRec(store, n);
        ASSERT_TRUE(rec);
        EXPECT_TRUE(*rec == SampleRec(n == 0 ? 7 : 5));
        // The status comes from the header of the record just read.
        EXPECT_EQ(store.RecStatus(), n == 0 ? kRecDeleted : kRecWorking);
    }
    EXPECT_FALSE(ReadFilterRec(store, 2));
    EXPECT_FALSE(ReadFilterRec(store, -1));
    // A failed read leaves the buffer with the record last read.
    EXPECT_EQ(store.RecIndex(), 1);
}

TEST_F(TBufferStore, ClosedStoreAppendsAndListsNothing) {
    TMicroBase closed(kFilterRecSize);
    // A closed store appends nothing and reports a count of 0.
    EXPECT_EQ(AppendFilterRec(closed, SampleRec(1)), 0);
    EXPECT_FALSE(WriteFilterRec(closed, 0, kRecWorking, SampleRec(1)));
    EXPECT_TRUE(ListFilterRecs(closed, kAnyStatus, 0).empty());
}

// Statuses 1, 0, 2, 1, 0, 1 and types n % 4 (SampleRec): 0, 1, 2, 3, 0, 1.
TEST_F(TBufferStore, ListsByStatusAndType) {
    QByteArray bytes;
    const uint8_t statuses[] = {1, 0, 2, 1, 0, 1};
    // The stored indexes 40 + n never match the positions, so the listing must report file
    // positions.
    for (int n = 0; n < 6; ++n) bytes += RecordBytes(statuses[n], 40 + n, SampleRec(n));  // indexes lie
    Open(bytes);
    // Type 0 lists every type and kAnyStatus every status; a raw status 2 matches only the record
    // that has it.
    struct Case {
        int status, type;
        std::vector<int32_t> positions;
    } cases[] = {
        {kRecWorking, 0, {0, 3, 5}}, {kRecDeleted, 0, {1, 4}}, {kAnyStatus, 0, {0, 1, 2, 3, 4, 5}},
        {kRecWorking, 1, {5}},       {kRecDeleted, 1, {1}},    {kAnyStatus, 2, {2}},
        {kRecWorking, 2, {}},        {2, 0, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", type " << c.type);
        std::vector<int32_t> positions;
        for (const TListedRec& e : ListFilterRecs(store, c.status, c.type)) {
            positions.push_back(e.Position);
            // The status is taken from the header of each record.
            EXPECT_EQ(e.Status, statuses[e.Position]);
            EXPECT_TRUE(e.Rec == SampleRec(e.Position));
        }
        EXPECT_EQ(positions, c.positions);
    }
}

TEST(FilterStoreSort, RussianOrderCaseAsideEqualNamesInFileOrder) {
    std::vector<TListedRec> entries;
    int32_t n = 0;
    // Names in file order, with the positions 0 to 5 as ids.
    for (const char* name : {"жук", "Ёлка", "Елка", "аист", "Жук", "Ящик"}) {
        TListedRec e;
        e.Position = n++;
        e.Rec.FilterName = U(name);
        entries.push_back(e);
    }
    // Sorts in Russian order with case ignored, Е before Ё, and equal names such as жук and Жук
    // keeping their file order.
    SortByName(entries);
    std::vector<int32_t> order;
    for (const TListedRec& e : entries) order.push_back(e.Position);
    // аист, Елка, Ёлка, жук, Жук, Ящик
    EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 1, 0, 4, 5}));
}

}  // namespace
}  // namespace lumivex
