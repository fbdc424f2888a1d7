// BMP and JPEG readers on the public test suites and on damaged byte fixtures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <jpeglib.h>
#include <sys/resource.h>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "BmpFixtures.h"
#include "ImageBitmaps.h"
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

// A grayscale JPEG, quality 100, of a ramp rising by Step a column.
QByteArray GrayJpeg(int w, int h, int step) {
    QImage gray(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) gray.setPixel(x, y, qRgb(x * step, x * step, x * step));
    QByteArray g;
    QBuffer buf(&g);
    buf.open(QIODevice::WriteOnly);
    if (!gray.save(&buf, "JPG", 100)) return {};
    return g;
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
    const QByteArray g = GrayJpeg(16, 8, 16);
    ASSERT_FALSE(g.isEmpty());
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

// A picture that cannot be given its memory: a message, and the bar back at rest.
TEST(Jpeg, FailedAllocationLeavesTheProgressAtRest) {
    // Progressive: the scans are read, and the bar moves, before the picture is made.
    QByteArray bytes = EncodeJpeg(DecodeJpeg(Bytes("jpeg/testorig.jpg")), 90, true);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GT(sof, 0);
    // 9000 x 12000: within the size limits; room for the decoder's coefficients (648 MB), not
    // for the 324 MB of pixels as well.
    qToBigEndian<quint16>(12000, bytes.data() + sof + 5);
    qToBigEndian<quint16>(9000, bytes.data() + sof + 7);
    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const rlim_t inUse = rlim_t(statm.readAll().split(' ').first().toULongLong()) * rlim_t(getpagesize());
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = inUse + (rlim_t(800) << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    test::TRecordingProgress rec;
    QString message;
    bool outOfMemory = false;
    try {
        DecodeJpeg(bytes, &rec);
    } catch (const TFileError& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    setrlimit(RLIMIT_AS, &old);
    EXPECT_TRUE(outOfMemory || message.contains(QString::fromUtf8("памяти"))) << message.toStdString();
    ASSERT_FALSE(rec.Calls.empty());
    EXPECT_EQ(rec.Calls.back(), std::make_pair('p', 0));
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

// ---- Decoding straight into tables, encoding straight from them ----

namespace {

TImgTabBGR ThroughBitmap(const QImage& img) {
    TImgTabBGR tab;
    BitMapToImgTab(img, tab, nullptr, nullptr);
    return tab;
}

using test::TopDown;

TImgTabBGR Pattern(int w, int h) {
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (int y = 0; y < h; ++y)
        for (int b = 0; b < 3 * w; ++b) t[size_t(y)][size_t(b)] = uint8_t((b * 7 + y * 13 + (b * y) / 5) & 0xFF);
    return t;
}

}  // namespace

TEST(TableCodecs, BmpDecodesIntoTheTableTheBitmapWouldGive) {
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const char* dir : {"g", "q"})
        for (const QString& name : QDir(kData + "/bmpsuite/" + dir).entryList({"*.bmp"}, QDir::Files))
            files.emplace_back(std::string(dir) + "/" + name.toStdString(), Bytes(QString("bmpsuite/%1/%2").arg(dir, name)));
    for (int w : {1, 2, 3, 5, 127}) {
        const QByteArray bottomUp = SmallBmp24(w, 4);
        files.emplace_back("made bottom-up width " + std::to_string(w), bottomUp);
        files.emplace_back("made top-down width " + std::to_string(w), TopDown(bottomUp));
    }
    int compared = 0;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        QImage img;
        try {
            img = DecodeBmp(bytes);
        } catch (const TFileError&) {
            EXPECT_THROW(DecodeBmpToTable(bytes), TFileError);
            continue;
        }
        EXPECT_EQ(DecodeBmpToTable(bytes), ThroughBitmap(img));
        ++compared;
    }
    EXPECT_GE(compared, 40);
    // Both storages of one picture give one table, though their rows lie in
    // opposite orders in the files.
    ASSERT_NE(TopDown(SmallBmp24(5, 4)), SmallBmp24(5, 4));
    EXPECT_EQ(DecodeBmpToTable(TopDown(SmallBmp24(5, 4))), DecodeBmpToTable(SmallBmp24(5, 4)));
    // Cut short, the rows are missing: an error, as for the bitmap.
    const QByteArray good = SmallBmp24(5, 4);
    EXPECT_THROW(DecodeBmpToTable(good.left(good.size() - 1)), TFileError);
}

TEST(TableCodecs, JpegDecodesIntoTheTableTheBitmapWouldGive) {
    const QByteArray g = GrayJpeg(17, 9, 15);
    const std::pair<const char*, QByteArray> cases[] = {
        {"colour", Bytes("jpeg/testorig.jpg")},
        {"colour, integer DCT", Bytes("jpeg/testimgint.jpg")},
        {"arithmetic coding", Bytes("jpeg/testimgari.jpg")},
        {"progressive", EncodeJpeg(DecodeJpeg(Bytes("jpeg/testorig.jpg")), 90, true)},
        {"grayscale, odd width", g},
        {"CMYK, odd width", CmykJpeg(13, 5, {255, 30, 0, 200})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.isEmpty());
        const TImgTabBGR tab = DecodeJpegToTable(bytes);
        ASSERT_FALSE(tab.empty());
        EXPECT_EQ(tab, ThroughBitmap(DecodeJpeg(bytes)));
    }
    const QByteArray good = Bytes("jpeg/testorig.jpg");
    EXPECT_THROW(DecodeJpegToTable(good.left(good.size() / 2)), TFileError);
    EXPECT_THROW(DecodeJpegToTable(QByteArray("plain text")), TFileError);
}

TEST(TableCodecs, WritersGiveTheBytesOfTheDrawnBitmap) {
    struct Case {
        std::string name;
        TImgTabBGR tab;
    };
    std::vector<Case> cases;
    for (int w : {1, 2, 3, 4, 5, 127}) cases.push_back({"width " + std::to_string(w), Pattern(w, 5)});
    // More than one megabyte: the rows go out in several chunks.
    cases.push_back({"700 x 700", Pattern(700, 700)});
    {
        TImgTabBGR t = Pattern(5, 4);
        t[1].clear();  // drawn white
        t[2].insert(t[2].end(), {1, 2, 3, 4, 5, 6, 7});  // the bytes beyond the first row's length are not drawn
        t[3].push_back(9);
        cases.push_back({"empty and longer rows", t});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TableFitsBitmap(c.tab));
        QImage bitmap;
        ImgTabToImage(c.tab, bitmap, nullptr, nullptr);
        QByteArray bmp, jpeg;
        QBuffer bmpOut(&bmp), jpegOut(&jpeg);
        ASSERT_TRUE(bmpOut.open(QIODevice::WriteOnly) && jpegOut.open(QIODevice::WriteOnly));
        EXPECT_TRUE(WriteBmpOfTable(c.tab, bmpOut));
        EXPECT_TRUE(WriteJpegOfTable(c.tab, 100, false, jpegOut));
        EXPECT_EQ(bmp, EncodeBmp(bitmap));
        EXPECT_EQ(jpeg, EncodeJpeg(bitmap, 100, false));
    }
}

TEST(TableCodecs, ADeviceThatRefusesTheBytesIsReported) {
    // Small enough for the JPEG writer's buffer, and larger than it.
    for (int side : {4, 400}) {
        SCOPED_TRACE(side);
        const TImgTabBGR tab = Pattern(side, side);
        QByteArray sink;
        QBuffer readOnly(&sink);
        ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
        EXPECT_FALSE(WriteBmpOfTable(tab, readOnly));
        EXPECT_FALSE(WriteJpegOfTable(tab, 100, false, readOnly));
    }
}

TEST(TableCodecs, WriteFileThroughKeepsTheOldFileUnlessTheWriterSucceeds) {
    const QString path = QDir::temp().filePath("lumivex_write_through_test.bin");
    WriteWholeFile(path, "old");
    EXPECT_THROW(WriteFileThrough(path, [](QIODevice& out) { return out.write("new") == 3 && false; }), TFileError);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("old"));
    EXPECT_THROW(WriteFileThrough(path, [](QIODevice&) -> bool { throw TFileError(QStringLiteral("encoder")); }), TFileError);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("old"));
    WriteFileThrough(path, [](QIODevice& out) { return out.write("new") == 3; });
    EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
    QFile::remove(path);
}

// Peak signal-to-noise ratio over the three channels, in dB.
double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_BGR888), y = b.convertToFormat(QImage::Format_BGR888);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        const uchar* p = x.constScanLine(r);
        const uchar* q = y.constScanLine(r);
        for (int i = 0; i < x.width() * 3; ++i) sum += double(p[i] - q[i]) * double(p[i] - q[i]);
    }
    const double mse = sum / (double(x.width()) * x.height() * 3);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

TEST(Jpeg, Quality100KeepsFullColourResolution) {
    const QImage src = QImage(kData + "/bmpsuite/g/rgb24.bmp").convertToFormat(QImage::Format_BGR888);
    ASSERT_FALSE(src.isNull());
    const QByteArray out = EncodeJpeg(src, 100, false);
    // One baseline frame, every component sampled 1x1 (4:4:4).
    EXPECT_GE(out.indexOf(QByteArray("\xFF\xC0", 2)), 0);
    EXPECT_LT(out.indexOf(QByteArray("\xFF\xC2", 2)), 0);
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(out.constData()), (unsigned long)out.size());
    ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
    ASSERT_EQ(cinfo.num_components, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cinfo.comp_info[i].h_samp_factor, 1);
        EXPECT_EQ(cinfo.comp_info[i].v_samp_factor, 1);
    }
    jpeg_destroy_decompress(&cinfo);
    // Subsampled 2x2 this picture comes back at about 33 dB; at 4:4:4 above 45.
    const QImage back = DecodeJpeg(out);
    ASSERT_EQ(back.size(), src.size());
    EXPECT_GT(Psnr(back, src), 45.0);
}

TEST(Jpeg, LibraryMessagesReachTheUserInRussian) {
    const QByteArray good = Bytes("jpeg/testorig.jpg");
    QByteArray damaged = good;
    // Garbage in the middle of the entropy-coded data.
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 64; ++i) damaged[i] = char(0xFF);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* russian;
    } cases[] = {
        {"cut in half", good.left(good.size() / 2), "файл обрезан"},
        {"12-bit samples", Bytes("jpeg/monkey12.jpg"), "неподдерживаемая точность"},
        {"damaged data", damaged, "повреждены"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeJpeg(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const TFileError& e) {
            const QString m = e.Message();
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.russian))) << m.toStdString();
            // The library's own English text follows in parentheses.
            const qsizetype open = m.indexOf(QLatin1Char('('));
            ASSERT_GT(open, 0) << m.toStdString();
            EXPECT_TRUE(m.endsWith(QLatin1Char(')'))) << m.toStdString();
            // No English before it but the format's name.
            const QString russianPart = m.left(open).remove(QStringLiteral("JPEG"));
            for (QChar ch : russianPart)
                EXPECT_FALSE(ch.isLetter() && ch.unicode() < 0x400) << "Latin letter in: " << m.toStdString();
        }
    }
}
