// The engine's and the readers' texts in English: every message constant and every
// message a failing reader, writer or table routine gives has no Russian left in
// English, while the same texts under Russian stay the sources' own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <new>

#include "Bitmaps.h"
#include "EngineExportDlg01.h"
#include "EngineImgLoadSave01.h"
#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "EngineImportDlg01.h"
#include "EngineMainData01.h"
#include "FileError.h"
#include "ImageBitmaps.h"
#include "ImageFormats.h"
#include "Recorders.h"
#include "TextImage.h"
#include "TextImageDialog.h"
#include "Translation.h"

using namespace lumivex;
using lumivex::test::HasCyrillic;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;

namespace {

const QString kSuite = QStringLiteral(LUMIVEX_TESTDATA) + "/bmpsuite";
const QString kJpeg = QStringLiteral(LUMIVEX_TESTDATA) + "/jpeg";

// Translators need the application object.
void NeedApp() {
    // These are static because the QCoreApplication keeps a reference to argc and argv for as long
    // as it lives. A static application is built on the first call only, so every test can call
    // NeedApp.
    static int argc = 1;
    static char name[] = "io_english_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// What a failing step says; "<no failure>" when it did not fail.
QString Refusal(const std::function<void()>& step) {
    // Only TFileError is caught, so any other exception leaves the test and fails it.
    try {
        step();
    } catch (const TFileError& e) {
        return e.Message();
    }
    // This sentinel can never be a real message: the second test asserts that no case returns it.
    return QStringLiteral("<no failure>");
}

QString LastWarning(const std::function<void(IReporter*)>& step) {
    // The reporter keeps the warnings the step sends, so the step's warning text can be read
    // without a dialog.
    TRecordingReporter rep;
    step(&rep);
    return rep.Last();
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, and the callers check for that.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Context and Source together are the lookup key for QCoreApplication::translate. Context must
// match the context the constant is translated under, or the English lookup finds nothing.
struct TConstant {
    const char* Context;
    const char* Source;
    const char* Name;
};

// Source receives the constant's value, and #name turns the expression itself into text, so an
// entry such as kSeparatorItems[0] is named in a failure as it is written.
#define LUMIVEX_CONSTANT(context, name) TConstant{context, name, #name}

const TConstant kConstants[] = {
    LUMIVEX_CONSTANT("TableRoutines", kMsgBitMapToImgTab),
    LUMIVEX_CONSTANT("TableRoutines", kMsgImgTabToBitMap),
    LUMIVEX_CONSTANT("TableRoutines", kMsgTabBRGtoTabBGR),
    LUMIVEX_CONSTANT("TableRoutines", kMsgTabBRGtoTabColor),
    LUMIVEX_CONSTANT("TableRoutines", kMsgTabColorToTabBRG),
    LUMIVEX_CONSTANT("TableRoutines", kMsgSelectedToImgTab),
    LUMIVEX_CONSTANT("TableRoutines", kStatusNoSelection),
    LUMIVEX_CONSTANT("TableRoutines", kMsgMirrorToTrgArr),
    LUMIVEX_CONSTANT("TableRoutines", kMsgPrepare90TrgArr),
    LUMIVEX_CONSTANT("TableRoutines", kMsgRotate90PlusMinus),
    LUMIVEX_CONSTANT("TableRoutines", kMsgSetAndCrearTabBGR),
    LUMIVEX_CONSTANT("TableRoutines", kMsgRotateForTabBGR),
    LUMIVEX_CONSTANT("TypedText", kNotARealNumber),
    LUMIVEX_CONSTANT("TypedText", kYourTextPrefix),
    LUMIVEX_CONSTANT("TypedText", kMsgValueRestored),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusLoaded),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusSaved),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusNot24),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusSaveFailed),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusCopied),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusCopyFailed),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusPasted),
    LUMIVEX_CONSTANT("TLoadSaveImage", kStatusNoBitmap),
    LUMIVEX_CONSTANT("TLoadSaveImage", kAskReplace),
    LUMIVEX_CONSTANT("lumivex::TImportTxtDialog", kImportCaption),
    LUMIVEX_CONSTANT("lumivex::TExportTxtDialog", kExportCaption),
    LUMIVEX_CONSTANT("lumivex::TTextImageDialog", kSeparatorGroupCaption),
    LUMIVEX_CONSTANT("lumivex::TTextImageDialog", kSeparatorItems[0]),
    LUMIVEX_CONSTANT("lumivex::TTextImageDialog", kSeparatorItems[1]),
    LUMIVEX_CONSTANT("lumivex::TTextImageDialog", kSeparatorItems[2]),
};

#undef LUMIVEX_CONSTANT

// A little-endian TIFF of one 1 x 1 grey strip with these tags (SHORT values) changed.
QByteArray TinyTiff(uint16_t bits, uint16_t sampleFormat, uint16_t compression) {
    // Ten directory entries. The value given to tag 273 is the offset just past the directory: an
    // 8-byte header, a 2-byte entry count, ten 12-byte entries and a 4-byte next-directory offset,
    // 134 bytes in all, where the four 0x7f bytes appended below begin.
    const uint16_t entries[][2] = {{256, 1}, {257, 1},           {258, bits}, {259, compression},
                                   {262, 1}, {273, 8 + 2 + 10 * 12 + 4}, {277, 1}, {278, 1},
                                   {279, 4}, {339, sampleFormat}};
    // The byte-order mark "II" and the magic number, followed by offset 8 for the first directory,
    // which starts right after this header.
    QByteArray b("II*\0\x08\0\0\0", 8);
    // The entry count, 10, written little-endian.
    b.append(char(10)).append('\0');
    for (const auto& e : entries) {
        // Each entry is the tag, then type 3 (SHORT), then a count of 1, then the value in the low
        // two bytes of the 4-byte value field, all little-endian. Values above 255 such as 12345
        // keep their high byte.
        const char entry[12] = {char(e[0] & 255), char(e[0] >> 8), 3, 0, 1, 0, 0, 0, char(e[1] & 255), char(e[1] >> 8), 0, 0};
        b.append(entry, 12);
    }
    // A zero next-directory offset ends the list of directories, and the four 0x7f bytes that
    // follow are the strip data at offset 134.
    b.append(QByteArray(4, '\0')).append(QByteArray(4, '\x7f'));
    return b;
}

// Messages the engine and the readers make as they fail, each driven for real.
struct TDriven {
    const char* Name;
    // Make builds its message afresh on each call, so the caller can run it under the language it
    // picks.
    std::function<QString()> Make;
};

std::vector<TDriven> DrivenMessages(const QString& dir) {
    // Each lambda copies what it needs, such as dir and later code and path, because the list is
    // returned and the lambdas run after this function has ended.
    std::vector<TDriven> all = {
        {"no memory", [] { return FailureText(std::make_exception_ptr(std::bad_alloc())); }},
        {"unknown failure", [] { return FailureText(std::make_exception_ptr(42)); }},
        {"no reason", [] { return FileFailureReason(0); }},
        {"open failed",
         [] {
             // This path lies under a folder that does not exist, so the open fails and the QFile
             // holds the system's reason.
             QFile f(QStringLiteral("/nonexistent-lumivex/x.bmp"));
             f.open(QIODevice::ReadOnly);
             return FileFailureReason(f, 0);
         }},
        {"refused format in a file", [] { return RefusedFormatStatus(pf1bit, false); }},
        {"refused format in the clipboard", [] { return RefusedFormatStatus(pf4bit, true); }},
        {"too wide", [] { return Refusal([] { CheckBitmapWidth(kMaxBitmapWidth + 1); }); }},
        {"too big", [] { return PictureTooBig(70000, 70000); }},
        {"missing file", [dir] { return Refusal([&] { ReadWholeFile(dir + "/missing.bmp"); }); }},
        {"missing folder", [dir] { return Refusal([&] { WriteWholeFile(dir + "/missing/out.bmp", "BM"); }); }},
        {"not a BMP", [] { return Refusal([] { DecodeBmp("PK\x03\x04 not a picture"); }); }},
        {"no BMP to save", [] { return Refusal([] { EncodeBmp(QImage()); }); }},
        {"not a JPEG", [] { return Refusal([] { DecodeJpeg("BM not a jpeg"); }); }},
        {"cut JPEG",
         [] {
             // Keeping the first half of a real JPEG cuts it off in the middle of its data.
             const QByteArray whole = Bytes(kJpeg + "/testorig.jpg");
             return Refusal([&] { DecodeJpeg(whole.left(whole.size() / 2)); });
         }},
        {"12-bit JPEG", [] { return Refusal([] { DecodeJpeg(Bytes(kJpeg + "/monkey12.jpg")); }); }},
        {"no JPEG to save", [] { return Refusal([] { EncodeJpeg(QImage(), 90, false); }); }},
        {"damaged PNG", [] { return Refusal([] { DecodePng(QByteArray("\x89PNG\r\n\x1a\n", 8) + "garbage"); }); }},
        {"no PNG to save", [] { return Refusal([] { EncodePng(QImage()); }); }},
        {"damaged TIFF", [] { return Refusal([] { DecodeTiffToTable(QByteArray("II*\0garbage", 11)); }); }},
        {"float TIFF", [] { return Refusal([] { DecodeTiffToTable(TinyTiff(32, 3, 1)); }); }},
        {"signed TIFF", [] { return Refusal([] { DecodeTiffToTable(TinyTiff(8, 2, 1)); }); }},
        {"TIFF of another sample format", [] { return Refusal([] { DecodeTiffToTable(TinyTiff(8, 4, 1)); }); }},
        {"TIFF of unknown compression", [] { return Refusal([] { DecodeTiffToTable(TinyTiff(8, 1, 12345)); }); }},
        {"damaged PNM", [] { return Refusal([] { DecodePnmToTable("P5 x"); }); }},
        {"cut PNM", [] { return Refusal([] { DecodePnmToTable("P5 2 2 255\n\x01"); }); }},
        {"PNM above MAXVAL", [] { return Refusal([] { DecodePnmToTable("P2 1 1 3\n4"); }); }},
        {"damaged GIF", [] { return Refusal([] { DecodeGifToTable("GIF89a\x01"); }); }},
        {"GIF without a frame", [] { return Refusal([] { DecodeGifToTable(QByteArray("GIF89a\x01\0\x01\0\0\0\0;", 14)); }); }},
        {"damaged WebP", [] { return Refusal([] { DecodeWebpToTable(QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16)); }); }},
        {"separator beyond the code page",
         [] { return Refusal([] { ImgTabToTxtBytes({{1, 2, 3}}, QString::fromUtf8("字"), nullptr); }); }},
        {"too many rows to write",
         [] {
             // One row more than the text writer accepts.
             const TImgTabBGR tall(kMaxTextImageRows + 1, {1, 2, 3});
             return Refusal([&] { ImgTabToTxtBytes(tall, ";", nullptr); });
         }},
        {"empty row to write", [] { return Refusal([] { ImgTabToTxtBytes({{1, 2, 3}, {}}, ";", nullptr); }); }},
        {"row too long to write",
         [] {
             return Refusal([] { ImgTabToTxtBytes({std::vector<uint8_t>(kMaxTextImageRowBytes + 3)}, ";", nullptr); });
         }},
        {"too many lines to read",
         [] {
             TImgTabBGR tab;
             // One line more than the reader accepts. Each line holds a single value and a
             // separator.
             const QByteArray lines = QByteArray("1;\n").repeated(kMaxTextImageLines + 1);
             return Refusal([&] { TxtBytesToImgTab(tab, ";", lines, nullptr); });
         }},
        {"extra separator to read",
         [] {
             TImgTabBGR tab;
             // Two separators in a row leave an empty field after the first one.
             return Refusal([&] { TxtBytesToImgTab(tab, ";", "1;;", nullptr); });
         }},
        {"typed text not a number",
         [] {
             long double v = 0;
             return LastWarning([&](IReporter* rep) { TextToReal(QStringLiteral("abc"), v, rep); });
         }},
        {"table routine (EmptyAndWarn)",
         [] {
             TImgTabColor out;
             // The first row is empty, which sends the routine down its warning path.
             return LastWarning([&](IReporter* rep) { TabBRGtoTabColor({{}, {1, 2, 3}}, out, rep); });
         }},
        {"table routine (ImgTabToBitMap)",
         [] {
             QImage bitmap;
             // The rows have different lengths, 6 bytes and 1 byte.
             const TImgTabBGR ragged{{1, 2, 3, 4, 5, 6}, {1}};
             return LastWarning([&](IReporter* rep) { ImgTabToBitMap(bitmap, ragged, nullptr, rep); });
         }},
    };
    // One case for each errno value. All of them share the same trace name, so a failure here does
    // not say which code it was.
    for (int code : {ENOSPC, EDQUOT, EFBIG, ENOENT, ENOTDIR, EISDIR, EACCES, EPERM, EROFS, EIO, ENAMETOOLONG, EMFILE,
                     ENFILE, EBUSY, ETXTBSY, ENOMEM})
        all.push_back({"system error", [code] { return FileFailureReason(code); }});
    // Every bad or foreign file of the BMP suite, read whole and streamed.
    QStringList files;
    // Only the b and x folders of the suite are read. Each file found there becomes two cases.
    for (const char* folder : {"b", "x"})
        for (const QString& name : QDir(kSuite + "/" + folder).entryList({"*.bmp"}, QDir::Files))
            files << kSuite + "/" + folder + "/" + name;
    for (const QString& path : files) {
        all.push_back({"BMP suite file, whole", [path] { return Refusal([&] { DecodeBmp(ReadWholeFile(path)); }); }});
        all.push_back({"BMP suite file, streamed", [path] {
                           return Refusal([&] {
                               QFile file(path);
                               // The streamed case opens the file itself and reads it through the
                               // table reader, unlike the whole case, which decodes bytes already
                               // in memory.
                               OpenFileForReading(file, path);
                               ReadBmpToTable(file);
                           });
                       }});
    }
    return all;
}

}  // namespace

TEST(MessagesInEnglish, EveryConstantHasItsEnglishAndStaysRussianOtherwise) {
    // The application object has to exist before any translation lookup, since the translators
    // need it.
    NeedApp();
    // Each constant is checked first under the default language and then under English; the
    // English scope lives only for one pass of the loop, so the next constant starts in Russian
    // again.
    for (const TConstant& c : kConstants) {
        // SCOPED_TRACE shows the name the macro wrote out, so a failure says which constant it
        // was.
        SCOPED_TRACE(c.Name);
        const QString source = QString::fromUtf8(c.Source);
        // With no translator installed, translate gives back the key itself: the Russian source
        // text.
        EXPECT_EQ(QCoreApplication::translate(c.Context, c.Source), source);
        // The check in the default language has to come before this object: once it exists, the
        // same call gives English.
        TScopedLanguage english(QStringLiteral("en"));
        const QString shown = QCoreApplication::translate(c.Context, c.Source);
        EXPECT_FALSE(HasCyrillic(shown)) << shown.toStdString();
        // An English text equal to the source means the entry was never translated. Any source
        // with Cyrillic would already fail the check above, so this also catches sources that have
        // none.
        EXPECT_NE(shown, source);
        // A status text keeps the blank that sets it off from the panel's edge.
        EXPECT_EQ(shown.startsWith(QLatin1Char(' ')), source.startsWith(QLatin1Char(' '))) << shown.toStdString();
    }
}

TEST(MessagesInEnglish, EveryFailureOfTheReadersWritersAndRoutinesSpeaksEnglish) {
    NeedApp();
    // The temporary folder is new and empty, so "missing.bmp" and the "missing" subfolder inside
    // it surely do not exist.
    QTemporaryDir dir;
    const std::vector<TDriven> driven = DrivenMessages(dir.path());
    // The list built here has 38 fixed cases and 16 system error codes, 54 in all. Each BMP suite
    // file adds two more, so more than 60 cases means at least four suite files were found.
    ASSERT_GT(driven.size(), 60u);  // the BMP suite is there
    for (const TDriven& d : driven) {
        SCOPED_TRACE(d.Name);
        // Make is called twice, once in each language, so every case must give the same failure
        // each time it runs. This one runs under the default language.
        const QString russian = d.Make();
        // Each case really fails, with one of the program's own Russian texts.
        ASSERT_NE(russian, QStringLiteral("<no failure>"));
        // A failure that is not in Cyrillic here would not be one of the program's Russian texts,
        // and the English check below would prove nothing.
        EXPECT_TRUE(HasCyrillic(russian)) << russian.toStdString();
        TScopedLanguage english(QStringLiteral("en"));
        // The same step again, now under English, since the translation happens when the failure
        // is made.
        const QString shown = d.Make();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_FALSE(HasCyrillic(shown)) << shown.toStdString();
    }
}

TEST(MessagesInEnglish, PiecesAndArgumentsLandInTheirPlaces) {
    NeedApp();
    // English stays set for the whole test, so every text below is compared with its exact English
    // wording.
    TScopedLanguage english(QStringLiteral("en"));
    EXPECT_EQ(RefusedFormatStatus(pf1bit, false).toStdString(),
              " ERROR! Pixel format ( pf1bit ) in the file is not allowed");
    // The second row of the table is empty, and the message counts rows from 1, so it says "Row
    // 2".
    EXPECT_EQ(Refusal([] { ImgTabToTxtBytes({{1, 2, 3}, {}}, ";", nullptr); }).toStdString(),
              "ImgTabToTxtFile : Row 2 of the image is empty; such a table cannot be written. "
              "The file was not written.");
    const QByteArray whole = Bytes(kSuite + "/g/rgb24.bmp");
    ASSERT_FALSE(whole.isEmpty());
    // Dropping only the last byte of a good 24-bit BMP leaves the header whole and the pixel data
    // one byte short.
    EXPECT_EQ(Refusal([&] { DecodeBmp(whole.left(whole.size() - 1)); }).toStdString(),
              "The BMP file is damaged: the file is cut short: it holds less image data than its header says.");
    EXPECT_EQ(Refusal([] { DecodeTiffToTable(TinyTiff(32, 3, 1)); }).toStdString(),
              "A TIFF image of this kind cannot be read: 32-bit samples (floating point), greyscale, 1 sample(s) per "
              "pixel.");
    EXPECT_EQ(Refusal([] { DecodePnmToTable("P2 1 1 3\n4"); }).toStdString(),
              "The PBM/PGM/PPM file holds the value 4, above its largest value (MAXVAL) 3.");
    TRecordingReporter rep;
    long double v = 0;
    // Commas do not make "1,2,3" a number. The warning repeats the typed text as it was given and
    // puts its line break as \r\n.
    TextToReal(QStringLiteral("1,2,3"), v, &rep);
    EXPECT_EQ(rep.Last().toStdString(), " The text you typed : 1,2,3\r\n Is not a real number.");
}
