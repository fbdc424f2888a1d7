// The limits the readers put on what a header may ask for, each held from both
// sides: a header just inside is taken, one just outside is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <vector>

#include "Bitmaps.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"
#include "JpegTestWriter.h"
#include "PngTestWriter.h"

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

// What a header may ask for: the picture's pixels (120,000,000), its sides (65,535)
// and, narrower, its width (the bitmap conversions' 10,922). Each is held from both
// sides; inside every cap a reader goes on to the pixel data, which these headers
// lack, and refuses the file for that.
enum class TCap { None, Pixels, Width };

struct TCapCase {
    int32_t Width, Height;
    TCap Refused;
};

const TCapCase kCapCases[] = {
    {10922, 10986, TCap::None},    // 119,989,092 pixels at the widest
    {10922, 10987, TCap::Pixels},  // 120,000,014
    {10922, 1, TCap::None},
    {10923, 1, TCap::Width},
    {65535, 1, TCap::Width},
    {65536, 1, TCap::Pixels},      // past the longest side, whatever the width
    {1, 65535, TCap::None},
    {1, 65536, TCap::Pixels},
    {10000, 12000, TCap::None},    // 120,000,000 pixels
    {10000, 12001, TCap::Pixels},
};

const QString kTooWide = QString::fromUtf8(
    "BitMapToImgTab : Не могу записать BitMap в BGR-массив.\r\nШирина изображения %1 пикселей больше допустимой: "
    "не более 10922 пикселей.");

// Why: the refusal of the whole reader (or "<accepted>").
void ExpectCap(const TCapCase& c, const QString& why) {
    switch (c.Refused) {
    case TCap::None:
        EXPECT_FALSE(why.contains(kTooLarge) || why.startsWith(QStringLiteral("BitMapToImgTab"))) << why.toStdString();
        EXPECT_NE(why, QStringLiteral("<accepted>"));  // the pixel data is not there
        break;
    case TCap::Pixels: EXPECT_TRUE(why.contains(kTooLarge)) << why.toStdString(); break;
    case TCap::Width: EXPECT_EQ(why, kTooWide.arg(c.Width)); break;
    }
}

// The header alone says all a cap needs: Read reads it and answers its size.
template <typename Info>
void ExpectHeaderCap(const TCapCase& c, const std::function<Info()>& read) {
    const QString why = RefusalOf([&] {
        const Info i = read();
        EXPECT_EQ(i.Width, c.Width);
        EXPECT_EQ(i.Height, c.Height);
    });
    if (c.Refused == TCap::None) EXPECT_EQ(why, QStringLiteral("<accepted>"));
    else ExpectCap(c, why);
}

TEST(ReaderCaps, BmpPixelsSidesAndWidth) {
    for (const TCapCase& c : kCapCases) {
        for (const int32_t height : {c.Height, -c.Height}) {  // bottom-up and top-down
            SCOPED_TRACE(testing::Message() << c.Width << " x " << height);
            const QByteArray header = BmpHeader(c.Width, height);
            ExpectHeaderCap<TBmpInfo>(c, [&] { return ReadBmpInfo(header); });
            ExpectCap(c, RefusalOf([&] { DecodeBmp(header); }));
        }
    }
}

TEST(ReaderCaps, PngPixelsSidesAndWidth) {
    for (const TCapCase& c : kCapCases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        // A sound header and one row of pixels: far too few for any of these sizes.
        const QByteArray png = test::WriteTestPng(test::TTestPng{uint32_t(c.Width), uint32_t(c.Height), 8, 0, {QByteArray(16, 'x')}});
        ExpectHeaderCap<TPngInfo>(c, [&] { return ReadPngInfo(png); });
        if (c.Refused != TCap::None || int64_t(c.Width) * c.Height < 20'000'000)  // the toolkit may try the big ones
            ExpectCap(c, RefusalOf([&] { DecodePng(png); }));
    }
}

TEST(ReaderCaps, JpegPixelsSidesAndWidth) {
    QFile f(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    const int sof = int(good.indexOf(QByteArray("\xFF\xC0", 2)));
    ASSERT_GT(sof, 0);
    for (const TCapCase& c : kCapCases) {
        if (c.Width > 65500 || c.Height > 65500) continue;  // beyond what a JPEG header can say
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        QByteArray lying = good;
        qToBigEndian<uint16_t>(uint16_t(c.Height), lying.data() + sof + 5);
        qToBigEndian<uint16_t>(uint16_t(c.Width), lying.data() + sof + 7);
        // The scan data is for a far smaller picture: inside the caps the file is
        // refused as damaged once decoding starts.
        ExpectCap(c, RefusalOf([&] { DecodeJpeg(lying); }));
    }
    // The codec's own widest side, 65,500, asked for as a height.
    QByteArray tall = good;
    qToBigEndian<uint16_t>(65500, tall.data() + sof + 5);
    qToBigEndian<uint16_t>(1, tall.data() + sof + 7);
    ExpectCap({1, 65500, TCap::None}, RefusalOf([&] { DecodeJpeg(tall); }));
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

namespace {

// A little-endian TIFF header of 8-bit grey at that size, one strip promised past
// the end of the file.
QByteArray TiffHeader(uint32_t width, uint32_t height) {
    const uint16_t n = 9;
    QByteArray b(8 + 2 + 12 * n + 4, '\0');
    uchar* p = reinterpret_cast<uchar*>(b.data());
    p[0] = p[1] = 'I';
    qToLittleEndian<uint16_t>(42, p + 2);
    qToLittleEndian<uint32_t>(8, p + 4);
    qToLittleEndian<uint16_t>(n, p + 8);
    const uint32_t entries[n][3] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},       {259, 3, 1},
                                    {262, 3, 1},     {273, 4, 4096},   {277, 3, 1},       {278, 4, height},
                                    {279, 4, uint32_t(std::min<uint64_t>(uint64_t(width) * height, 0xFFFFFFFFu))}};
    for (int i = 0; i < n; ++i) {
        uchar* e = p + 10 + 12 * i;
        qToLittleEndian<uint16_t>(uint16_t(entries[i][0]), e);
        qToLittleEndian<uint16_t>(uint16_t(entries[i][1]), e + 2);
        qToLittleEndian<uint32_t>(1, e + 4);
        if (entries[i][1] == 3) qToLittleEndian<uint16_t>(uint16_t(entries[i][2]), e + 8);
        else qToLittleEndian<uint32_t>(entries[i][2], e + 8);
    }
    return b;
}

// A lossless WebP header (VP8L) of that size with no image data; sides up to 16,384.
QByteArray WebpHeader(uint32_t width, uint32_t height) {
    QByteArray b("RIFF\0\0\0\0WEBPVP8L\0\0\0\0", 20);
    const uint32_t bits = (width - 1) | ((height - 1) << 14);
    b.append(char(0x2F));
    for (int i = 0; i < 4; ++i) b.append(char((bits >> (8 * i)) & 0xFF));
    b.append(QByteArray(8, '\0'));
    qToLittleEndian<uint32_t>(uint32_t(b.size() - 8), b.data() + 4);
    qToLittleEndian<uint32_t>(uint32_t(b.size() - 20), b.data() + 16);
    return b;
}

}  // namespace

TEST(ReaderCaps, TiffPixelsSidesAndWidth) {
    for (const TCapCase& c : kCapCases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        const QByteArray tiff = TiffHeader(uint32_t(c.Width), uint32_t(c.Height));
        ExpectHeaderCap<TPictureInfo>(c, [&] { return ReadTiffInfo(tiff); });
        // The strip lies past the end: refused at the first strip, whatever the size.
        ExpectCap(c, RefusalOf([&] { DecodeTiffToTable(tiff); }));
    }
    const QByteArray huge = TiffHeader(65536, 65536);
    EXPECT_EQ(RefusalOf([&] { ReadTiffInfo(huge); }), PictureTooBig(65536, 65536));
}

TEST(ReaderCaps, PnmPixelsSidesAndWidth) {
    for (const TCapCase& c : kCapCases) {
        for (const char* kind : {"P6", "P5", "P4", "P3", "P1"}) {
            SCOPED_TRACE(testing::Message() << kind << " " << c.Width << " x " << c.Height);
            const QByteArray pnm =
                QStringLiteral("%1 %2 %3 255\n").arg(QLatin1String(kind)).arg(c.Width).arg(c.Height).toLatin1() + "1 2";
            ExpectHeaderCap<TPictureInfo>(c, [&] { return ReadPnmInfo(pnm); });
            // Too short for any of these sizes: refused before the table is made.
            ExpectCap(c, RefusalOf([&] { DecodePnmToTable(pnm); }));
        }
    }
}

TEST(ReaderCaps, GifPixelsSidesAndWidth) {
    for (const TCapCase& c : kCapCases) {
        if (c.Width > 65535 || c.Height > 65535) continue;  // beyond what a GIF header can say
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        QByteArray gif("GIF89a");
        char size[4];
        qToLittleEndian<uint16_t>(uint16_t(c.Width), size);
        qToLittleEndian<uint16_t>(uint16_t(c.Height), size + 2);
        gif.append(size, 4).append(QByteArray(3, '\0')).append(';');
        ExpectHeaderCap<TPictureInfo>(c, [&] { return ReadGifInfo(gif); });
        ExpectCap(c, RefusalOf([&] { DecodeGifToTable(gif); }));  // no frame follows
    }
}

TEST(ReaderCaps, WebpPixelsSidesAndWidth) {
    for (const TCapCase& c : kCapCases) {
        if (c.Width > 16384 || c.Height > 16384) continue;  // beyond what a lossless header can say
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        const QByteArray webp = WebpHeader(uint32_t(c.Width), uint32_t(c.Height));
        ExpectHeaderCap<TPictureInfo>(c, [&] { return ReadWebpInfo(webp); });
        if (c.Refused != TCap::None || int64_t(c.Width) * c.Height < 20'000'000)  // the codec sizes its output first
            ExpectCap(c, RefusalOf([&] { DecodeWebpToTable(webp); }));
    }
}
