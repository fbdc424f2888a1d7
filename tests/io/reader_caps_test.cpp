// The limits the readers put on what a header may ask for, each held from both
// sides: a header just inside is taken, one just outside is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <functional>
#include <vector>

#include "ImageFormats.h"
#include "JpegTestWriter.h"

using namespace lumivex;

namespace {

const QString kTooLarge = QString::fromUtf8("слишком велико");

// A 24-bit BMP header of that size with no pixel data after it.
QByteArray BmpHeader(int32_t width, int32_t height) {
    QByteArray b(54, '\0');
    uchar* p = reinterpret_cast<uchar*>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(54, p + 2);
    qToLittleEndian<uint32_t>(54, p + 10);
    qToLittleEndian<uint32_t>(40, p + 14);
    qToLittleEndian<int32_t>(width, p + 18);
    qToLittleEndian<int32_t>(height, p + 22);
    qToLittleEndian<uint16_t>(1, p + 26);
    qToLittleEndian<uint16_t>(24, p + 28);
    return b;
}

QString RefusalOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const TFileError& e) {
        return e.Message();
    }
    return QStringLiteral("<accepted>");
}

// A 16 x 16 grey progressive JPEG of that many scans (64..127): the DC scan, then
// one scan per AC coefficient, the first ones sent in two passes.
QByteArray ProgressiveGrey(int scans) {
    std::vector<jpeg_scan_info> script;
    script.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
    const int twoPasses = scans - 64;
    for (int k = 1; k <= 63; ++k) {
        if (k <= twoPasses) {
            script.push_back({1, {0, 0, 0, 0}, k, k, 0, 1});
            script.push_back({1, {0, 0, 0, 0}, k, k, 1, 0});
        } else {
            script.push_back({1, {0, 0, 0, 0}, k, k, 0, 0});
        }
    }
    return test::WriteTestJpeg(
        16, 16, 1, JCS_GRAYSCALE,
        [](int y, JSAMPLE* row) {
            for (int x = 0; x < 16; ++x) row[x] = JSAMPLE((x * 37 + y * 91) & 255);
        },
        [&](jpeg_compress_struct& cinfo) {
            cinfo.scan_info = script.data();
            cinfo.num_scans = int(script.size());
        });
}

int CountScans(const QByteArray& jpeg) { return int(jpeg.count(QByteArray("\xFF\xDA", 2))); }

}  // namespace

TEST(ReaderCaps, BmpPixelsAndSides) {
    struct Case {
        int32_t width, height;
        bool taken;
    } cases[] = {
        {12000, 10000, true},  // 120,000,000 pixels
        {12000, 10001, false},
        {10001, 12000, false},
        {65535, 1831, true},   // 119,994,585 pixels on the longest side
        {65535, 1832, false},  // 120,060,120
        {65535, 1, true},
        {65536, 1, false},
        {1, 65535, true},
        {1, 65536, false},
        {1, -65535, true},  // top-down
        {1, -65536, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QByteArray header = BmpHeader(c.width, c.height);
        const QString info = RefusalOf([&] {
            const TBmpInfo i = ReadBmpInfo(header);
            EXPECT_EQ(i.Width, c.width);
            EXPECT_EQ(i.Height, std::abs(c.height));
        });
        // The whole reader stops at the same line; inside it the file is refused
        // only for the pixel data that is not there.
        const QString whole = RefusalOf([&] { DecodeBmp(header); });
        if (c.taken) {
            EXPECT_EQ(info, QStringLiteral("<accepted>"));
            EXPECT_FALSE(whole.contains(kTooLarge)) << whole.toStdString();
            EXPECT_NE(whole, QStringLiteral("<accepted>"));
        } else {
            EXPECT_TRUE(info.contains(kTooLarge)) << info.toStdString();
            EXPECT_TRUE(whole.contains(kTooLarge)) << whole.toStdString();
        }
    }
}

TEST(ReaderCaps, JpegPixels) {
    QFile f(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    const int sof = int(good.indexOf(QByteArray("\xFF\xC0", 2)));
    ASSERT_GT(sof, 0);
    struct Case {
        uint16_t width, height;
        bool taken;
    } cases[] = {
        {12000, 10000, true},
        {12000, 10001, false},
        {10001, 12000, false},
        {65500, 1832, true},  // the codec's own widest, 119,996,000 pixels
        {65500, 1833, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        QByteArray lying = good;
        qToBigEndian<uint16_t>(c.height, lying.data() + sof + 5);
        qToBigEndian<uint16_t>(c.width, lying.data() + sof + 7);
        // The scan data is for a far smaller picture: inside the cap the file is
        // refused as damaged once decoding starts.
        const QString why = RefusalOf([&] { DecodeJpeg(lying); });
        EXPECT_NE(why, QStringLiteral("<accepted>"));
        EXPECT_EQ(why.contains(kTooLarge), !c.taken) << why.toStdString();
    }
}

// A hundred scans are read, one more is refused.
TEST(ReaderCaps, JpegScans) {
    const QByteArray most = ProgressiveGrey(100);
    ASSERT_EQ(CountScans(most), 100);
    const QImage img = DecodeJpeg(most);
    ASSERT_EQ(img.size(), QSize(16, 16));
    EXPECT_NEAR(qRed(img.pixel(5, 3)), (5 * 37 + 3 * 91) & 255, 12);

    const QByteArray tooMany = ProgressiveGrey(101);
    ASSERT_EQ(CountScans(tooMany), 101);
    const QString why = RefusalOf([&] { DecodeJpeg(tooMany); });
    EXPECT_TRUE(why.contains(QString::fromUtf8("сканов"))) << why.toStdString();
}
