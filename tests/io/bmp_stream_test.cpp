// The BMP reader that streams a file into a table in chunks, against the reader of
// whole byte buffers (itself checked against the bitmap decoder and the suite's
// reference pictures): same tables, same refusals, whatever the chunk size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <string>
#include <vector>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "BmpFixtures.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"
#include "Threads.h"

using namespace lumivex;

namespace {

const QString kSuite = QStringLiteral(LUMIVEX_TESTDATA) + "/bmpsuite";
const QString kIoData = QStringLiteral(LUMIVEX_IO_TEST_DATA);

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A table, or the message of the refusal.
struct TOutcome {
    TImgTabBGR Table;
    QString Refusal;
    friend bool operator==(const TOutcome&, const TOutcome&) = default;
};

template <typename F>
TOutcome Outcome(F read) {
    try {
        return {read(), {}};
    } catch (const TFileError& e) {
        return {{}, e.Message()};
    }
}

TOutcome Streamed(const QByteArray& bytes, qint64 chunk) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    return Outcome([&] { return ReadBmpToTable(buf, chunk); });
}

// A picture whose bytes change from pixel to pixel and row to row, so a row put in
// the wrong place or shifted by its padding shows.
QByteArray Bmp24(int w, int h) {
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor((x * 37 + y) % 256, (y * 53 + x) % 256, (x * y + 7) % 256));
    return EncodeBmp(img);
}

using test::TopDown;

// Claims the whole file's size but delivers only its first Delivered bytes: a file
// cut by another program while it is being read.
class TShrinkingDevice final : public QIODevice {
public:
    TShrinkingDevice(QByteArray bytes, qint64 delivered) : bytes_(std::move(bytes)), delivered_(delivered) {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::max<qint64>(0, std::min(max, delivered_ - pos()));
        std::memcpy(data, bytes_.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 delivered_;
};

// N threads, and slices of a row or two so that even tiny pictures are split; the
// settings before come back at the end of the scope.
class TThreadsScope {
public:
    explicit TThreadsScope(int n) : count_(ThreadCount()), slice_(SliceBytes()) {
        SetThreadCount(n);
        SetSliceBytes(1);
    }
    ~TThreadsScope() {
        SetThreadCount(count_);
        SetSliceBytes(slice_);
    }

private:
    int count_;
    size_t slice_;
};

}  // namespace

TEST(BmpStream, EverySuiteFileGivesTheWholeBufferReadersTableOrRefusalAtAnyChunkSize) {
    std::vector<std::pair<std::string, QString>> files;
    for (const char* dir : {"g", "q", "b", "x"})
        for (const QString& name : QDir(kSuite + "/" + dir).entryList({"*.bmp"}, QDir::Files))
            files.emplace_back(std::string(dir) + "/" + name.toStdString(), kSuite + "/" + dir + "/" + name);
    for (const QString& name : QDir(kIoData + "/imagemagick-rle").entryList({"*.bmp"}, QDir::Files))
        files.emplace_back("imagemagick-rle/" + name.toStdString(), kIoData + "/imagemagick-rle/" + name);
    ASSERT_GE(files.size(), 60u);
    int tables = 0, refusals = 0;
    for (const auto& [name, path] : files) {
        SCOPED_TRACE(name);
        const QByteArray bytes = FileBytes(path);
        const TOutcome whole = Outcome([&] { return DecodeBmpToTable(bytes); });
        whole.Refusal.isEmpty() ? ++tables : ++refusals;
        // One row a chunk, a few rows, the default: every refusal is the same text.
        for (qint64 chunk : {qint64(1), qint64(100), qint64(4099), kBmpChunkBytes}) {
            SCOPED_TRACE(chunk);
            EXPECT_EQ(Streamed(bytes, chunk), whole);
        }
        // From the file itself, as lumivex-cli reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(Outcome([&] { return ReadBmpToTable(file); }), whole);
    }
    EXPECT_GE(tables, 40);
    EXPECT_GE(refusals, 15);
}

TEST(BmpStream, PaddingStorageOrderAndChunkEndsKeepEveryRowInPlace) {
    // Widths with 0..3 padding bytes a row; chunk sizes that hold no whole row, one
    // row and a byte more, a few rows with the last chunk short.
    struct TCase {
        int W, H;
        qint64 Chunk;
    };
    const TCase cases[] = {{1, 1, 1}, {1, 9, 5}, {2, 7, 9}, {3, 13, 13}, {5, 11, 17}, {127, 10, 3 * 384 + 1}, {129, 33, 4096}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " chunk " << c.Chunk);
        const QByteArray bottomUp = Bmp24(c.W, c.H);
        const TImgTabBGR want = [&] {
            TImgTabBGR t;
            BitMapToImgTab(DecodeBmp(bottomUp), t, nullptr, nullptr);
            return t;
        }();
        ASSERT_EQ(TableHeight(want), c.H);
        EXPECT_EQ(Streamed(bottomUp, c.Chunk).Table, want);
        EXPECT_EQ(Streamed(TopDown(bottomUp), c.Chunk).Table, want);
    }
}

TEST(BmpStream, TheFileMayStartPartWayIntoTheDeviceAndItsHeaderIsReadWithoutMovingIt) {
    const QByteArray bmp = Bmp24(7, 5);
    QBuffer buf;
    buf.setData(QByteArray("leading bytes of something else") + bmp);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    const qint64 at = buf.size() - bmp.size();
    ASSERT_TRUE(buf.seek(at));
    const TBmpInfo info = ReadBmpInfo(buf);
    EXPECT_EQ(buf.pos(), at);
    EXPECT_EQ(info.Width, 7);
    EXPECT_EQ(info.Height, 5);
    EXPECT_EQ(info.PixelFormat, pf24bit);
    EXPECT_EQ(ReadBmpToTable(buf, 40), DecodeBmpToTable(bmp));
}

TEST(BmpStream, AFileCutAnywhereOrShrinkingWhileReadIsRefusedWithTheCutMessage) {
    const std::string cut = "Файл BMP повреждён: файл обрезан: данных изображения меньше, чем указано в заголовке.";
    const QByteArray good = Bmp24(13, 9);  // 40-byte rows
    for (qint64 keep : {qint64(54 + 1), qint64(54 + 40), qint64(54 + 41 * 4), qint64(good.size() - 1)}) {
        SCOPED_TRACE(keep);
        for (qint64 chunk : {qint64(1), qint64(80), kBmpChunkBytes})
            EXPECT_EQ(Streamed(good.left(keep), chunk).Refusal.toStdString(), cut);
    }
    // The header promises the rows and the size says they are there; the device stops
    // giving them part way, after the header part.
    const QByteArray tall = Bmp24(13, 90);
    for (qint64 keep : {qint64(2000), qint64(2040), qint64(tall.size() - 1)}) {
        SCOPED_TRACE(keep);
        TShrinkingDevice shrinking(tall, keep);
        EXPECT_EQ(Outcome([&] { return ReadBmpToTable(shrinking, 80); }).Refusal.toStdString(), cut);
    }
    TShrinkingDevice whole(tall, tall.size());
    EXPECT_EQ(ReadBmpToTable(whole, 80), DecodeBmpToTable(tall));
}

TEST(BmpStream, RowsReadAndWrittenOnAnyNumberOfThreadsGiveTheSameBytes) {
    // Every depth and layout the suite has, converted one thread-slice per row.
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const char* dir : {"g", "q"})
        for (const QString& name : QDir(kSuite + "/" + dir).entryList({"*.bmp"}, QDir::Files))
            files.emplace_back(std::string(dir) + "/" + name.toStdString(), FileBytes(kSuite + "/" + dir + "/" + name));
    std::vector<TOutcome> serial;
    {
        const TThreadsScope one(1);
        for (const auto& f : files) serial.push_back(Streamed(f.second, 4099));
    }
    // Pictures written: one pixel, odd sizes, a row longer than the slices and fewer rows than threads.
    std::vector<std::pair<TImgTabBGR, QByteArray>> written;
    for (auto [w, h] : {std::pair{1, 1}, {7, 7}, {13, 530}, {4001, 3}}) {
        const QByteArray bmp = Bmp24(w, h);
        written.emplace_back(DecodeBmpToTable(bmp), bmp);
    }
    for (int n : {1, 2, 3, 8}) {
        SCOPED_TRACE(testing::Message() << n << " threads");
        const TThreadsScope threads(n);
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i].first);
            EXPECT_EQ(Streamed(files[i].second, 4099), serial[i]);
        }
        for (const auto& [tab, bmp] : written) {
            SCOPED_TRACE(TableWidth(tab));
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(WriteBmpOfTable(tab, out));
            EXPECT_EQ(out.data(), bmp);
        }
    }
}
