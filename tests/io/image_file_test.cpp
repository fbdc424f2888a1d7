// The one reader: every file of the suites reads to the table, the source format and
// the message the codecs and the bitmap conversion gave before, whatever the file's
// name; a forced kind uses that codec; the writer writes what the encoders wrote.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ImageBitmaps.h"
#include "ImageFile.h"
#include "ImageFormats.h"

using namespace lumivex;

namespace {

const QString kData = QStringLiteral(LUMIVEX_TESTDATA);

// One reading's whole result; the defaulted equality compares the table, origin, format, message
// and refused flag together, so a test fails if any of them differs, and -1 in Origin or Format
// marks that no picture was read.
struct TRead {
    TImgTabBGR Table;
    int Origin = -1;
    int Format = -1;
    QString Message;
    bool Refused = false;
    friend bool operator==(const TRead&, const TRead&) = default;
};

// Lets gtest print a TRead when an expectation fails; only the table's width and height are shown,
// not its pixels.
std::ostream& operator<<(std::ostream& os, const TRead& r) {
    return os << "table " << TableWidth(r.Table) << "x" << TableHeight(r.Table) << " origin " << r.Origin << " format "
              << r.Format << (r.Refused ? " refused " : " ") << "message '" << r.Message.toStdString() << "'";
}

// The reading as the codecs and the bitmap conversion did it, kind by kind.
TRead ThroughTheBitmap(const QByteArray& bytes, const QString& path) {
    TRead r;
    // Keeps only the first warning or error it is given, so later reports never replace it;
    // information is dropped and every question is answered no.
    struct TFirst final : IReporter {
        QString Text;
        void Warning(const QString& t) override { Text = Text.isEmpty() ? t : Text; }
        void Error(const QString& t) override { Warning(t); }
        void Information(const QString&) override {}
        bool Question(const QString&) override { return false; }
    } rep;
    try {
        QImage bitmap;
        // The kind is chosen by the leading bytes in a fixed order: JPEG, PNG, "P6", "BM".
        // Anything else gets the not-a-picture message naming the path.
        if (LooksLikeJpeg(bytes)) {
            bitmap = DecodeJpeg(bytes);
            r.Origin = kOriginJpeg;
            r.Format = pf24bit;
        } else if (LooksLikePng(bytes)) {
            TPngInfo info;
            bitmap = DecodePng(bytes, &info);
            r.Origin = kOriginPng;
            r.Format = info.PixelFormat;
        } else if (bytes.startsWith("P6")) {
            // The suite's PPM has 8-bit samples: its raster is an RGB bitmap as it stands.
            const QList<QByteArray> header = bytes.left(64).simplified().split(' ');
            const int w = header.value(1).toInt(), h = header.value(2).toInt();
            EXPECT_EQ(header.value(3), "255");
            // The raster is taken as the last w*h*3 bytes of the file; for a 3x2 picture that is
            // 18 bytes, so it starts at size - 18.
            const qsizetype raster = bytes.size() - qsizetype(w) * h * 3;
            // The QImage only borrows the bytes; converting to BGR888 makes the image the bitmap
            // keeps, so it no longer points into the array.
            bitmap = QImage(reinterpret_cast<const uchar*>(bytes.constData() + raster), w, h, w * 3,
                            QImage::Format_RGB888)
                         .convertToFormat(QImage::Format_BGR888);
            r.Origin = kOriginPnm;
            r.Format = pf24bit;
        } else if (bytes.startsWith("BM")) {
            const TBmpInfo info = ReadBmpInfo(bytes);
            // A BMP whose pixel format is not accepted is refused before decoding: it gets a
            // message and the Refused flag, an empty table, and Origin and Format left at -1.
            if (!IsAcceptedPixelFormat(info.PixelFormat)) {
                r.Message = RefusedFormatStatus(info.PixelFormat, false);
                r.Refused = true;
                return r;
            }
            bitmap = DecodeBmp(bytes);
            r.Origin = kOriginBmp;
            r.Format = info.PixelFormat;
        } else {
            return TRead{{}, -1, -1, NotAPictureText(path)};
        }
        // Any text the conversion reports throws the table away and becomes the result's message.
        BitMapToImgTab(bitmap, r.Table, nullptr, &rep);
        if (!rep.Text.isEmpty()) return TRead{{}, -1, -1, rep.Text};
    } catch (const TFileError& e) {
        return TRead{{}, -1, -1, e.Message()};
    }
    return r;
}

// Maps the reader's outcomes onto TRead. The refused picture is caught first, so it alone sets
// Refused, matching the refused branch of the bitmap reading.
TRead ByReader(const QString& path, TImageKind kind = TImageKind::Any) {
    try {
        TLoadedImage loaded = ReadImageFile(path, kind);
        return TRead{std::move(loaded.Table), loaded.Origin, loaded.SrcPixelFormat, {}};
    } catch (const TRefusedPicture& e) {
        return TRead{{}, -1, -1, e.Message(), true};
    } catch (const TFileError& e) {
        return TRead{{}, -1, -1, e.Message()};
    }
}

// A file that cannot be opened reads as an empty array.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ImageFile, EverySuiteFileReadsAsThroughTheBitmapUnderAnyName) {
    QTemporaryDir tmp;
    int files = 0, tables = 0;
    // The PNG files come from the command-line tool's data directory, found relative to the I/O
    // test data.
    const QString pngDir = QStringLiteral(LUMIVEX_IO_TEST_DATA "/../../cli/data");
    for (const QString& dir : {kData + "/bmpsuite/g", kData + "/bmpsuite/q", kData + "/bmpsuite/b", kData + "/jpeg", pngDir}) {
        for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files)) {
            const QByteArray bytes = ReadAll(file.filePath());
            // Under a name of another kind: the name decides nothing.
            const QString misnamed = tmp.filePath(QStringLiteral("picture.jpg"));
            // QFile::copy does not overwrite an existing file, so the previous file's copy must go
            // first.
            QFile::remove(misnamed);
            ASSERT_TRUE(QFile::copy(file.filePath(), misnamed));
            // The reference reading gets the misnamed path too, so a not-a-picture message names
            // the same file on both sides.
            const TRead want = ThroughTheBitmap(bytes, misnamed);
            EXPECT_EQ(ByReader(misnamed), want) << file.filePath().toStdString();
            ++files;
            tables += !want.Table.empty();
        }
    }
    // The suites hold readable and refused files alike.
    EXPECT_GT(files, 90);
    // Checks that the directories were really found and held enough readable files.
    EXPECT_GT(tables, 50);
}

TEST(ImageFile, AForcedKindUsesThatCodecWhateverTheBytes) {
    const QString bmp = kData + "/bmpsuite/g/rgb24.bmp";
    const QString jpeg = kData + "/jpeg/testorig.jpg";
    // Forcing the kind that matches the bytes reads the file with that codec.
    EXPECT_EQ(ByReader(bmp, TImageKind::Bmp).Origin, kOriginBmp);
    EXPECT_EQ(ByReader(jpeg, TImageKind::Jpeg).Origin, kOriginJpeg);
    const struct {
        QString Path;
        TImageKind Kind;
        QString Message;
    } cases[] = {
        {jpeg, TImageKind::Bmp, QString::fromUtf8("Файл не является изображением BMP.")},
        {bmp, TImageKind::Jpeg, QString::fromUtf8("Файл не является изображением JPEG.")},
        {bmp, TImageKind::Png, QString::fromUtf8("Файл PNG повреждён или не является изображением PNG.")},
    };
    // Forcing a kind that does not match the bytes gives that codec's own refusal message.
    for (const auto& c : cases) EXPECT_EQ(ByReader(c.Path, c.Kind).Message, c.Message) << c.Path.toStdString();
}

TEST(ImageFile, NoPictureAndNoFileAreMessages) {
    QTemporaryDir tmp;
    const QString text = tmp.filePath(QStringLiteral("note.png"));
    // Text under a .png name: the content, not the name, decides, and the message names the file.
    WriteWholeFile(text, "just text");
    EXPECT_EQ(ByReader(text).Message, QString::fromUtf8("Файл %1 не является изображением JPEG, BMP, PNG, TIFF, PBM/PGM/PPM, GIF или WebP.").arg(text));
    const QString absent = tmp.filePath(QStringLiteral("absent.bmp"));
    EXPECT_EQ(ByReader(absent).Message, QString::fromUtf8("Файл не найден: %1").arg(absent));
}

// The kind for writing comes from the last suffix, in any case. pbm, webp, gif, no suffix,
// a.bmp.txt, and a suffix on a directory all map to Any.
TEST(ImageFile, KindOfANameForWriting) {
    const struct {
        const char* Name;
        TImageKind Kind;
    } cases[] = {{"a.bmp", TImageKind::Bmp},  {"a.BMP", TImageKind::Bmp},  {"a.jpg", TImageKind::Jpeg},
                 {"a.JpEg", TImageKind::Jpeg}, {"a.png", TImageKind::Png},  {"a.PNG", TImageKind::Png},
                 {"a.tif", TImageKind::Tiff},  {"a.TIFF", TImageKind::Tiff}, {"a.ppm", TImageKind::Ppm},
                 {"a.Pgm", TImageKind::Pgm},   {"a.pbm", TImageKind::Any},  {"a.webp", TImageKind::Any},
                 {"a.gif", TImageKind::Any},   {"a", TImageKind::Any},      {"a.bmp.txt", TImageKind::Any},
                 {"dir.png/a", TImageKind::Any}};
    for (const auto& c : cases) EXPECT_EQ(ImageKindOfName(QString::fromLatin1(c.Name)), c.Kind) << c.Name;
}

TEST(ImageFile, TheWriterWritesWhatTheEncodersMakeOfTheBitmap) {
    QTemporaryDir tmp;
    // The table read from the JPEG is drawn into a bitmap, and the encoders' output of that bitmap
    // is the expected file content.
    const TImgTabBGR table = ReadImageFile(kData + "/jpeg/testorig.jpg").Table;
    QImage bitmap;
    ImgTabToImage(table, bitmap, nullptr, nullptr);
    const struct {
        TImageKind Kind;
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {TImageKind::Bmp, "out.bmp", EncodeBmp(bitmap)},
        {TImageKind::Jpeg, "out.jpg", EncodeJpeg(bitmap, 100, false)},
        {TImageKind::Png, "out.png", EncodePng(bitmap)},
    };
    for (const auto& c : cases) {
        const QString path = tmp.filePath(QString::fromLatin1(c.Name));
        // The file the writer makes must equal the encoder's bytes exactly.
        WriteImageFile(table, path, c.Kind);
        EXPECT_EQ(ReadAll(path), c.Bytes) << c.Name;
    }
    // A table the bitmap cannot hold is refused, and nothing is written.
    const QString ragged = tmp.filePath(QStringLiteral("ragged.bmp"));
    TImgTabBGR bad = table;
    // Row 3 is cut to 6 bytes while the others are longer; the writer must throw and must not
    // leave the file behind.
    bad[3].resize(6);
    EXPECT_THROW(WriteImageFile(bad, ragged, TImageKind::Bmp), TFileError);
    EXPECT_FALSE(QFile::exists(ragged));
}

// TIFF and PPM written by the extension read back as the same table, under a name of
// another kind; a PGM holds a grey table's grey.
TEST(ImageFile, TiffPpmAndPgmWrittenByTheExtensionReadBackByContent) {
    QTemporaryDir tmp;
    // Nine rows of 13 pixels at three bytes each.
    TImgTabBGR colour(9, std::vector<uint8_t>(13 * 3));
    TImgTabBGR grey = colour;
    for (size_t y = 0; y < colour.size(); ++y)
        for (size_t i = 0; i < colour[y].size(); ++i) {
            // Values wrap modulo 256; for y=8, i=38 the sum is 232+266=498, stored as 242.
            colour[y][i] = uint8_t(y * 29 + i * 7);
            // i/3 gives the three bytes of a pixel one value; for y=1, bytes 3 to 5 are all
            // 29+7=36.
            grey[y][i] = uint8_t(y * 29 + (i / 3) * 7);
        }
    const struct {
        const char* Name;
        const TImgTabBGR& Table;
        uint8_t Origin, Format;
    } cases[] = {
        {"out.tif", colour, kOriginTiff, pf24bit},
        {"OUT.TIFF", colour, kOriginTiff, pf24bit},
        {"out.ppm", colour, kOriginPnm, pf24bit},
        {"out.PGM", grey, kOriginPnm, pf8bit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = tmp.filePath(QString::fromLatin1(c.Name));
        // The kind comes from the name, so OUT.TIFF and out.PGM still choose TIFF and PGM.
        WriteImageFile(c.Table, path, ImageKindOfName(path));
        // Copied under a .bmp name, the file must be read back by its content.
        const QString misnamed = tmp.filePath(QStringLiteral("misnamed.bmp"));
        QFile::remove(misnamed);
        ASSERT_TRUE(QFile::copy(path, misnamed));
        const TLoadedImage loaded = ReadImageFile(misnamed);
        // The PGM reads back as the grey table, with three equal bytes per pixel, while its source
        // format is pf8bit.
        EXPECT_EQ(loaded.Table, c.Table);
        EXPECT_EQ(loaded.Origin, c.Origin);
        EXPECT_EQ(loaded.SrcPixelFormat, c.Format);
    }
}

// The first bytes of each kind, whatever follows them.
TEST(ImageFile, KindOfContent) {
    // TIFF is accepted in both byte orders and with 43 as the version byte. P1 to P6 count only
    // when followed by whitespace; GIF only as 87a or 89a; RIFF only with WEBP at offset 8; "BM"
    // alone is enough.
    const struct {
        QByteArray Head;
        TImageKind Kind;
    } cases[] = {
        {QByteArray("II*\0", 4), TImageKind::Tiff},      {QByteArray("MM\0*", 4), TImageKind::Tiff},
        {QByteArray("II+\0", 4), TImageKind::Tiff},      {QByteArray("II*X", 4), TImageKind::Any},
        {"P1\n", TImageKind::Pnm},                        {"P6 ", TImageKind::Pnm},
        {"P7\n", TImageKind::Any},                        {"P6x", TImageKind::Any},
        {"GIF87a", TImageKind::Gif},                      {"GIF89a", TImageKind::Gif},
        {"GIF88a", TImageKind::Any},                      {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), TImageKind::Webp},
        {QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), TImageKind::Any},      {"BM", TImageKind::Bmp},
    };
    // The head is printed on failure, including its zero bytes.
    for (const auto& c : cases) EXPECT_EQ(ImageKindOfContent(c.Head), c.Kind) << c.Head.toStdString();
}
