// PNG in the main window's dialogs: its own entry, the "all images" entry picking the
// reader by content, lossless saving, and a damaged file ending in a message.
#include <QFile>
#include <QTemporaryDir>

#include "EngineImgLoadSave01.h"
#include "ImageDesc.h"
#include "MainWindowTest.h"
#include "PngTestWriter.h"

using namespace lumivex;
using lumivex::test::Parts;
using lumivex::test::SampleRow;
using lumivex::test::TMainWindowTest;
using lumivex::test::TTestPng;

namespace {
// The root of the test pictures, BMP suite and JPEG samples alike.
const QString kData = QStringLiteral(LUMIVEX_TESTDATA);
using TLS = TLoadSaveImage;

}  // namespace

// init opens fresh windows for each test; cleanup checks that every scripted dialog answer was
// taken before it drops them.
class TestPngFiles : public TMainWindowTest {
    Q_OBJECT

    QTemporaryDir tmp_;

    // A disabled command would do nothing and the checks after it would see stale tables, so it
    // fails by name here.
    void Trigger(const char* name) {
        QVERIFY2(Action(name)->isEnabled(), name);
        Action(name)->trigger();
        // Waits until any load has ended, so the checks that follow see the result taken.
        QVERIFY(test::LoadEnded(W()));
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile f(tmp_.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(name));
        // fileName gives the full path in the temporary folder, which is what the dialogs are
        // answered with.
        return f.fileName();
    }
    // A 3 x 2 picture with an alpha channel, first pixel fully see-through.
    QString RgbaFile(const QString& name) {
        // Bit depth 8 and PNG colour type 6 give four samples a pixel, red, green, blue and alpha,
        // so twelve a row of three pixels.
        return Write(name, lumivex::test::WriteTestPng(TTestPng{
                               3, 2, 8, 6,
                               {SampleRow({10, 20, 30, 0, 40, 50, 60, 255, 70, 80, 90, 9}),
                                SampleRow({1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255})},
                               {},
                               {}}));
    }
    static TImgTabBGR RgbaTable() {
        // The alpha is dropped and each pixel turned to blue, green, red: (10, 20, 30, alpha 0)
        // becomes 30, 20, 10, its colour kept though it is fully see-through.
        return {{30, 20, 10, 60, 50, 40, 90, 80, 70}, {3, 2, 1, 6, 5, 4, 9, 8, 7}};
    }

private slots:
    void init() {
        // Cleared before the windows open, so Requests.last() is always a request from this test.
        dlg_.Requests.clear();
        OpenWindows();
    }
    void cleanup() {
        // An answer still queued means a dialog the test expected never opened.
        QCOMPARE(dlg_.Pending(), 0);
        app_.reset();
    }

    void dialogsOfferPngAfterTheTwoFormats() {
        // A cancelled dialog loads nothing, yet lets the filter list it was shown be read.
        dlg_.QueueCancel();
        Trigger("MMLoadToSrc");
        const QStringList open = dlg_.Requests.last().Request.Filters;
        // Entry numbers count from 1, hence the minus one when indexing the list.
        QCOMPARE(open.size(), 8);
        QVERIFY(open[TLS::kFilterJpeg - 1].startsWith("JPEG"));
        QVERIFY(open[TLS::kFilterBmp - 1].startsWith("BMP"));
        QVERIFY(open[TLS::kFilterPng - 1].contains("*.png"));
        for (const char* pattern : {"*.jpg", "*.jpeg", "*.bmp", "*.png", "*.tif", "*.tiff", "*.pbm", "*.pgm", "*.ppm",
                                    "*.pnm", "*.gif", "*.webp"})
            QVERIFY2(open[TLS::kFilterAllImages - 1].contains(QLatin1String(pattern)), pattern);
        dlg_.QueueCancel();
        Trigger("MMSaveFromSrc");
        // The save dialog offers the same first three entries in the same order.
        QCOMPARE(dlg_.Requests.last().Request.Filters.mid(0, 3), open.mid(0, 3));
    }

    void pngLoadsThroughEveryFittingEntry_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG entry") << int(TLS::kFilterPng) << "a.png";
        QTest::newRow("all images") << int(TLS::kFilterAllImages) << "a.png";
        // By content: a PNG misnamed .jpg still loads under the all-images entry.
        QTest::newRow("all images, misnamed") << int(TLS::kFilterAllImages) << "b.jpg";
        // Even under the JPEG entry this PNG loads, its pixels and format the same as under the
        // PNG entry.
        QTest::newRow("JPEG entry, .png name") << int(TLS::kFilterJpeg) << "a.png";
    }
    void pngLoadsThroughEveryFittingEntry() {
        QFETCH(int, filter);
        QFETCH(QString, name);
        const QString path = RgbaFile(name);
        dlg_.Queue(path, filter);
        Trigger("MMLoadToSrc");
        QCOMPARE(Ws().SrcImgTab, RgbaTable());
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, path);
        // The file had alpha, so the source format is 32-bit though the table keeps three
        // channels.
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->SrcPixelFormat), int(pf32bit));
        QVERIFY2(rep_.Entries.empty(), qPrintable(rep_.Last()));
    }

    void allImagesEntryReadsBmpAndJpegByContent() {
        dlg_.Queue(kData + "/bmpsuite/g/rgb24.bmp", TLS::kFilterAllImages);
        Trigger("MMLoadToSrc");
        // The row count of each table and the origin recorded show which reader took the file.
        QCOMPARE(int(Ws().SrcImgTab.size()), 64);
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->Origin), int(kOriginBmp));
        dlg_.Queue(kData + "/jpeg/testorig.jpg", TLS::kFilterAllImages);
        Trigger("MMLoadToSrc");
        QCOMPARE(int(Ws().SrcImgTab.size()), 149);
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->Origin), int(kOriginJpeg));
    }

    void savedPngReadsBackExactly() {
        dlg_.Queue(kData + "/jpeg/testorig.jpg", TLS::kFilterJpeg);
        Trigger("MMLoadToSrc");
        const TImgTabBGR photo = Ws().SrcImgTab;
        // The extension is added as for the other formats.
        dlg_.Queue(tmp_.filePath("saved"), TLS::kFilterPng);
        Trigger("MMSaveFromSrc");
        QVERIFY(QFile::exists(tmp_.filePath("saved.png")));
        // Empties the slot, so the comparison below can only pass on what was read back from the
        // file.
        Trigger("MMMinSrc");
        QVERIFY(Ws().SrcImgTab.empty());
        dlg_.Queue(tmp_.filePath("saved.png"), TLS::kFilterPng);
        Trigger("MMLoadToSrc");
        QVERIFY(Ws().SrcImgTab == photo);
        // The saved PNG has no alpha, so it reads back as 24-bit.
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->SrcPixelFormat), int(pf24bit));
    }

    void damagedPngIsAMessageAndKeepsThePicture() {
        dlg_.Queue(kData + "/bmpsuite/g/rgb24.bmp", TLS::kFilterBmp);
        Trigger("MMLoadToSrc");
        const TImgTabBGR before = Ws().SrcImgTab;
        QFile good(RgbaFile("good.png"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        // The first 50 bytes of a valid PNG: the header is there, the pixel data is not.
        const QString cut = Write("cut.png", good.readAll().left(50));
        const QString text = Write("text.png", "not a picture");
        for (const QString& path : {cut, text}) {
            rep_.Clear();
            dlg_.Queue(path, TLS::kFilterPng);
            Trigger("MMLoadToSrc");
            QCOMPARE(int(rep_.Entries.size()), 1);
            QCOMPARE(rep_.Entries[0].Kind, QStringLiteral("error"));
            // Under the PNG entry both files end in one error box that names PNG, and the picture
            // already loaded stays.
            QVERIFY2(rep_.Last().contains(QString::fromUtf8("PNG")), qPrintable(rep_.Last()));
            QVERIFY(Ws().SrcImgTab == before);
        }
        // Not a picture of any known kind under the all-images entry.
        rep_.Clear();
        // Under the all-images entry the text file still ends in one message, its wording not
        // checked.
        dlg_.Queue(text, TLS::kFilterAllImages);
        Trigger("MMLoadToSrc");
        QCOMPARE(int(rep_.Entries.size()), 1);
        QVERIFY(Ws().SrcImgTab == before);
    }
};

// One test per private slot, with init and cleanup run around each.
QTEST_MAIN(TestPngFiles)
#include "tst_pngfiles.moc"
