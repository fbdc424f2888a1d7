// BMP and JPEG readers on the public test suites and on damaged byte fixtures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <jpeglib.h>

#include "ImageFormats.h"
#include "JpegTestWriter.h"
#include "Recorders.h"

using namespace lumivex;

namespace {

const QString kData = QStringLiteral(LUMIVEX_TESTDATA);

QByteArray Bytes(const QString& rel) {
    QFile f(kData + "/" + rel);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
    return f.readAll();
}

// How many pixels differ in RGB from the reference, and by how much at most.
std::pair<int, int> Compare(const QImage& got, const QImage& want) {
    int count = 0, worst = 0;
    const QImage w = want.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = w.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (d) ++count;
            worst = std::max(worst, d);
        }
    return {count, worst};
}

double MeanDifference(const QImage& got, const QImage& want) {
    const QImage w = want.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = w.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return sum / (3.0 * got.width() * got.height());
}

QByteArray SmallBmp24(int w, int h) {
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor(x * 20 % 256, y * 30 % 256, (x + y) * 10 % 256));
    return EncodeBmp(img);
}

// The defaults write the Adobe marker for CMYK.
QByteArray CmykJpeg(int w, int h, std::array<uchar, 4> inkInverted) {
    return test::WriteTestJpeg(
        w, h, 4, JCS_CMYK,
        [&](int, JSAMPLE* row) {
            for (int x = 0; x < w; ++x) std::copy(inkInverted.begin(), inkInverted.end(), row + 4 * x);
        },
        [](jpeg_compress_struct& cinfo) { jpeg_set_quality(&cinfo, 100, TRUE); });
}

}  // namespace

// Good files: every accepted one decodes to exactly the reference picture;
// 1-bit files are recognised as such (the loader refuses them).
TEST(BmpSuite, GoodFilesMatchTheirReferencePictures) {
    const QStringList files = QDir(kData + "/bmpsuite/g").entryList({"*.bmp"}, QDir::Files);
    ASSERT_GT(files.size(), 20);
    int compared = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = Bytes("bmpsuite/g/" + name);
        const TBmpInfo info = ReadBmpInfo(bytes);
        if (!IsAcceptedPixelFormat(info.PixelFormat)) {
            EXPECT_EQ(info.PixelFormat, pf1bit);
            continue;
        }
        const QImage img = DecodeBmp(bytes);
        ASSERT_EQ(img.format(), QImage::Format_BGR888);
        QString ref = kData + "/bmpsuite/html/" + QString(name).replace(".bmp", ".png");
        if (!QFile::exists(ref)) {
            // Files without their own reference show the same picture as a sibling.
            const QString base = name.startsWith("pal8")          ? "pal8.png"
                                 : name.startsWith("pal4")        ? "pal4.png"
                                 : name.startsWith("rgb16-565")   ? "rgb16-565.png"
                                 : name.startsWith("rgb16")       ? "rgb16.png"
                                                                  : "rgb24.png";
            ref = kData + "/bmpsuite/html/" + base;
        }
        const QImage want(ref);
        if (want.isNull() || want.size() != img.size()) continue;  // e.g. the non-square reference is scaled
        const auto [count, worst] = Compare(img, want);
        EXPECT_EQ(count, 0) << "worst channel difference " << worst;
        ++compared;
    }
    EXPECT_GE(compared, 18);
}

TEST(BmpSuite, SourceFormatsComeFromTheHeader) {
    const struct {
        const char* file;
        uint8_t format;
    } cases[] = {
        {"g/pal1.bmp", pf1bit},   {"g/pal4.bmp", pf4bit},    {"g/pal4rle.bmp", pf4bit},  {"g/pal8.bmp", pf8bit},
        {"g/pal8os2.bmp", pf8bit}, {"g/rgb16.bmp", pf15bit}, {"g/rgb16-565.bmp", pf16bit}, {"g/rgb24.bmp", pf24bit},
        {"g/rgb32.bmp", pf32bit}, {"q/pal2.bmp", pfCustom},  {"q/rgba64.bmp", pfCustom}, {"q/rgb24png.bmp", pfCustom},
        {"b/badbitcount.bmp", pfCustom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ReadBmpInfo(Bytes(QString("bmpsuite/") + c.file)).PixelFormat, c.format);
    }
    EXPECT_EQ(PixelFormatName(pf15bit), "pf15bit");
    EXPECT_EQ(PixelFormatName(200), "pfCustom");
}

// Questionable files: shown or refused with a message, never a crash.
TEST(BmpSuite, QuestionableFilesAreShownOrRefused) {
    const QStringList names = QDir(kData + "/bmpsuite/q").entryList({"*.bmp"}, QDir::Files);
    int shown = 0, refused = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        try {
            const QImage img = DecodeBmp(Bytes("bmpsuite/q/" + name));
            EXPECT_EQ(img.size(), QSize(127, 64));
            ++shown;
        } catch (const TFileError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            ++refused;
        }
    }
    // The suite's folder has dozens of such files; an empty or missing one proves nothing.
    EXPECT_GE(names.size(), 30);
    EXPECT_GT(shown, 0);
    EXPECT_GT(refused, 0);
}

// Bad files and a file of another kind: every one is refused with a message.
TEST(BmpSuite, BadFilesAreRefused) {
    QStringList files;
    for (const QString& n : QDir(kData + "/bmpsuite/b").entryList({"*.bmp"}, QDir::Files)) files << "bmpsuite/b/" + n;
    files << "bmpsuite/x/ba-bm.bmp";
    ASSERT_GT(files.size(), 20);  // the suite's folder of bad files is there
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_THROW(DecodeBmp(Bytes(f)), TFileError);
    }
}

TEST(Bmp, TruncatedAndLyingFiles) {
    const QByteArray good = SmallBmp24(5, 4);
    EXPECT_EQ(DecodeBmp(good).size(), QSize(5, 4));
    // Every truncation is an error, never a partial picture.
    for (int cut : {0, 1, 2, 13, 20, 53, 54, 60, int(good.size()) - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(DecodeBmp(good.left(cut)), TFileError);
    }
    // A header that claims an absurd size is refused before any allocation.
    QByteArray huge = good;
    qToLittleEndian<int32_t>(60000, huge.data() + 18);
    qToLittleEndian<int32_t>(60000, huge.data() + 22);
    try {
        DecodeBmp(huge);
        FAIL() << "absurd size accepted";
    } catch (const TFileError& e) {
        EXPECT_TRUE(e.Message().contains("60000")) << e.Message().toStdString();
    }
    QByteArray wide = good;
    qToLittleEndian<int32_t>(5000, wide.data() + 18);  // plausible size, but the data is not there
    EXPECT_THROW(DecodeBmp(wide), TFileError);
    QByteArray random(400, '\0');
    for (int i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) & 0xFF);
    EXPECT_THROW(DecodeBmp(random), TFileError);
    EXPECT_THROW(DecodeBmp(QByteArray("BM")), TFileError);
}

TEST(Bmp, WriterRoundTripsOddWidths) {
    for (int w : {1, 2, 3, 4, 5, 127}) {
        SCOPED_TRACE(w);
        QImage img(w, 3, QImage::Format_BGR888);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor((x * 37) & 255, y * 80, (x * y) & 255));
        const QByteArray bytes = EncodeBmp(img);
        EXPECT_EQ(bytes.size(), 54 + ((w * 3 + 3) / 4 * 4) * 3);
        TBmpInfo info;
        EXPECT_EQ(DecodeBmp(bytes, &info), img);
        EXPECT_EQ(info.PixelFormat, pf24bit);
        // Other readers must agree about the file.
        EXPECT_EQ(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_BGR888), img);
    }
}

TEST(Jpeg, DecodesTheReferenceFiles) {
    const QImage img = DecodeJpeg(Bytes("jpeg/testorig.jpg"));
    ASSERT_EQ(img.size(), QSize(227, 149));
    ASSERT_EQ(img.format(), QImage::Format_BGR888);
    // The picture these files were compressed from: close, with channels in place.
    const QImage ppm(kData + "/jpeg/testorig.ppm");
    ASSERT_FALSE(ppm.isNull());
    EXPECT_LT(MeanDifference(img, ppm), 2.0);
    EXPECT_EQ(DecodeJpeg(Bytes("jpeg/testimgint.jpg")).size(), QSize(227, 149));
    const QImage ari = DecodeJpeg(Bytes("jpeg/testimgari.jpg"));  // arithmetic coding
    EXPECT_LT(MeanDifference(ari, ppm), 2.0);
}

TEST(Jpeg, GrayscaleAndCmykBecomeTwentyFourBit) {
    QImage gray(16, 8, QImage::Format_Grayscale8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) gray.setPixel(x, y, qRgb(x * 16, x * 16, x * 16));
    QByteArray g;
    {
        QBuffer buf(&g);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gray.save(&buf, "JPG", 100));
    }
    const QImage fromGray = DecodeJpeg(g);
    ASSERT_EQ(fromGray.format(), QImage::Format_BGR888);
    EXPECT_NEAR(qRed(fromGray.pixel(15, 4)), 240, 3);
    EXPECT_EQ(qRed(fromGray.pixel(15, 4)), qBlue(fromGray.pixel(15, 4)));

    // Adobe-style CMYK (stored inverted, as Adobe applications write it) of pure red.
    const QByteArray c = CmykJpeg(16, 8, {255, 0, 0, 255});
    const QImage fromCmyk = DecodeJpeg(c);
    ASSERT_EQ(fromCmyk.format(), QImage::Format_BGR888);
    EXPECT_GT(qRed(fromCmyk.pixel(8, 4)), 245);
    EXPECT_LT(qGreen(fromCmyk.pixel(8, 4)), 10);
    EXPECT_LT(qBlue(fromCmyk.pixel(8, 4)), 10);
}

TEST(Jpeg, DamagedFilesAreErrors) {
    const QByteArray good = Bytes("jpeg/testorig.jpg");
    EXPECT_THROW(DecodeJpeg(good.left(good.size() / 2)), TFileError);  // truncated: no grey half
    EXPECT_THROW(DecodeJpeg(good.left(200)), TFileError);
    EXPECT_THROW(DecodeJpeg(QByteArray()), TFileError);
    EXPECT_THROW(DecodeJpeg(QByteArray("plain text, not a picture\n")), TFileError);
    EXPECT_THROW(DecodeJpeg(Bytes("jpeg/monkey12.jpg")), TFileError);  // 12-bit samples
    QByteArray lying = good;
    // Claim 60000 x 60000 in the frame header; refused before decoding.
    const int sof = int(lying.indexOf(QByteArray("\xFF\xC0", 2)));
    ASSERT_GT(sof, 0);
    qToBigEndian<uint16_t>(60000, lying.data() + sof + 5);
    qToBigEndian<uint16_t>(60000, lying.data() + sof + 7);
    EXPECT_THROW(DecodeJpeg(lying), TFileError);
}

TEST(Jpeg, EncoderWritesBaselineQuality100AndReportsProgress) {
    const QImage src = DecodeJpeg(Bytes("jpeg/testorig.jpg"));
    test::TRecordingProgress rec;
    const QByteArray out = EncodeJpeg(src, 100, false, &rec);
    ASSERT_TRUE(LooksLikeJpeg(out));
    EXPECT_GE(out.indexOf(QByteArray("\xFF\xC0", 2)), 0);  // baseline frame
    EXPECT_LT(out.indexOf(QByteArray("\xFF\xC2", 2)), 0);  // not progressive
    // 0..100 set first, every percentage rising to 100, then back to rest.
    const auto& calls = rec.Calls;
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], std::make_pair('n', 0));
    EXPECT_EQ(calls[1], std::make_pair('x', 100));
    EXPECT_EQ(calls.back(), std::make_pair('p', 0));
    EXPECT_EQ(calls[calls.size() - 2], std::make_pair('p', 100));
    for (size_t i = 3; i + 1 < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].first, 'p');
        EXPECT_GT(calls[i].second, calls[i - 1].second);
    }
    // Quality 100 keeps the picture within a level on average.
    EXPECT_LT(MeanDifference(DecodeJpeg(out), src), 1.0);
}
