// The loader's dialogs and the other formats: a TIFF, PPM or PGM is saved by the typed
// extension or the chosen entry, the dialogs start on the kind of the picture's own
// file, and each open entry reads its kind.
#include <QtTest>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "EngineImgLoadSave01.h"
#include "ImageControl.h"
#include "ImageDocument.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;
using TLS = TLoadSaveImage;

namespace {

// Returns the first n bytes, or an empty array when the file cannot be opened, which makes the
// header comparison fail.
QByteArray Head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// Four rows of 5 pixels, matching the 5 x 4 size in the PNM headers of the data rows. Bytes are y
// * 40 + i * 11, wrapping at 256.
TImgTabBGR Colours() {
    TImgTabBGR t(4, std::vector<uint8_t>(5 * 3));
    for (size_t y = 0; y < t.size(); ++y)
        for (size_t i = 0; i < t[y].size(); ++i) t[y][i] = uint8_t(y * 40 + i * 11);
    return t;
}

}  // namespace

// Each test gets a fresh picture control, status label and loader from init. The temporary
// directory, document slot and dialog script live for the whole run.
class TestFormatDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QWidget owner_;
    TImageControl* image_ = nullptr;
    TImageDocument doc_;  // the slot the picture control shows
    QLabel* status_ = nullptr;
    TRecordingReporter rep_;
    TScriptedDialogs dlg_;
    std::unique_ptr<TLS> loader_;

private slots:
    void init() {
        image_ = new TImageControl(&owner_);
        // Clears the document left by the previous test before the control is attached to it.
        doc_.Restore({});
        image_->SetDocument(&doc_);
        status_ = new QLabel(&owner_);
        // Only the request log is cleared here; answers still queued are caught by the check in
        // cleanup.
        dlg_.Requests.clear();
        loader_ = std::make_unique<TLS>(nullptr, status_, &dlg_, &rep_);
    }
    void cleanup() {
        // Every queued dialog answer must have been consumed, so a test cannot pass while the
        // loader skipped a dialog it was scripted for.
        QCOMPARE(dlg_.Pending(), 0);
        // The loader is destroyed first, before the control and label it was handed.
        loader_.reset();
        delete image_;
        delete status_;
    }

    void savedByTypedExtensionOrEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("openEntry");  // where the open dialog starts afterwards
        // A typed .tif wins over the chosen BMP entry. II*\0 is the little-endian TIFF signature.
        QTest::newRow(".tif typed") << "a.tif" << int(TLS::kFilterBmp) << "a.tif" << QByteArray("II*\0", 4)
                                    << int(TLS::kFilterTiff);
        QTest::newRow(".TIFF typed") << "b.TIFF" << int(TLS::kFilterJpeg) << "b.TIFF" << QByteArray("II*\0", 4)
                                     << int(TLS::kFilterTiff);
        // With no extension typed, the chosen entry decides the kind and supplies the extension.
        QTest::newRow("TIFF entry") << "c" << int(TLS::kSaveTiff) << "c.tif" << QByteArray("II*\0", 4)
                                    << int(TLS::kFilterTiff);
        QTest::newRow(".ppm typed") << "d.ppm" << int(TLS::kFilterPng) << "d.ppm" << QByteArray("P6\n5 4\n255\n")
                                    << int(TLS::kFilterPnm);
        QTest::newRow("PPM entry") << "e" << int(TLS::kSavePpm) << "e.ppm" << QByteArray("P6\n5 4\n255\n")
                                   << int(TLS::kFilterPnm);
        // The upper-case extension is kept unchanged in the written name.
        QTest::newRow(".pgm typed") << "f.PGM" << int(TLS::kFilterBmp) << "f.PGM" << QByteArray("P5\n5 4\n255\n")
                                    << int(TLS::kFilterPnm);
        QTest::newRow("PGM entry") << "g" << int(TLS::kSavePgm) << "g.pgm" << QByteArray("P5\n5 4\n255\n")
                                   << int(TLS::kFilterPnm);
    }
    void savedByTypedExtensionOrEntry() {
        QFETCH(QString, typed);
        QFETCH(int, entry);
        QFETCH(QString, written);
        QFETCH(QByteArray, head);
        QFETCH(int, openEntry);
        const TImgTabBGR table = Colours();
        // The scripted save dialog answers with the typed name and the chosen entry.
        dlg_.Queue(tmp_.filePath(typed), entry);
        QVERIFY(loader_->SaveImage(image_, &table));
        const QString path = tmp_.filePath(written);
        QCOMPARE(Head(path, head.size()), head);
        // After saving, the picture's description names the written file.
        QCOMPARE(image_->Desc()->FileName, path);
        QCOMPARE(dlg_.Requests.last().Request.Filters, TLS::SaveFilters());
        // The file reads back through the entry of its kind.
        dlg_.Queue(path, openEntry);
        TImgTabBGR back;
        QVERIFY(loader_->LoadImage(image_, &back));
        // The open dialog must have been asked to start on the entry of the file just saved.
        QCOMPARE(dlg_.Requests.last().Request.FilterIndex, openEntry);
        // PGM keeps grey only, so the reloaded pixels are checked for equal channels instead of
        // against the original colours.
        if (head.startsWith("P5")) {
            for (const auto& row : back)
                for (size_t i = 0; i < row.size(); i += 3) QVERIFY(row[i] == row[i + 1] && row[i] == row[i + 2]);
        } else {
            QVERIFY(back == table);
        }
    }

    // After a load, both dialogs start on the entry of the file's kind; GIF and WebP,
    // which are not written, leave the save dialog on BMP.
    void dialogsStartOnTheFilesKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("saveEntry");  // of the file just written
        QTest::addColumn<int>("openStart");
        QTest::addColumn<int>("saveStart");
        QTest::newRow("tiff") << "s.tif" << int(TLS::kSaveTiff) << int(TLS::kFilterTiff) << int(TLS::kSaveTiff);
        QTest::newRow("ppm") << "s.ppm" << int(TLS::kSavePpm) << int(TLS::kFilterPnm) << int(TLS::kSavePpm);
        QTest::newRow("pgm") << "s.pgm" << int(TLS::kSavePgm) << int(TLS::kFilterPnm) << int(TLS::kSavePgm);
    }
    void dialogsStartOnTheFilesKind() {
        QFETCH(QString, name);
        QFETCH(int, saveEntry);
        QFETCH(int, openStart);
        QFETCH(int, saveStart);
        const TImgTabBGR table = Colours();
        const QString path = tmp_.filePath(name);
        dlg_.Queue(path, saveEntry);
        QVERIFY(loader_->SaveImage(image_, &table));
        // Loading through the all-images entry must still record the file's own kind for the next
        // dialogs.
        dlg_.Queue(path, TLS::kFilterAllImages);
        QVERIFY(loader_->LoadImage(image_));
        // A cancelled dialog makes Load and Save return false, so only the starting entry of the
        // request is left to check.
        dlg_.QueueCancel();
        QVERIFY(!loader_->LoadImage(image_));
        QCOMPARE(dlg_.Requests.last().Request.FilterIndex, openStart);
        dlg_.QueueCancel();
        QVERIFY(!loader_->SaveImage(image_, &table));
        QCOMPARE(dlg_.Requests.last().Request.FilterIndex, saveStart);
    }

    void gifAndWebpLeaveTheSaveDialogOnBmp() {
        for (const uint8_t origin : {uint8_t(kOriginGif), uint8_t(kOriginWebp)}) {
            // Marks the picture as coming from a GIF or WebP file without reading one.
            loader_->SetImageDesc(image_, tmp_.filePath("x"), origin, pf8bit);
            dlg_.QueueCancel();
            const TImgTabBGR table = Colours();
            QVERIFY(!loader_->SaveImage(image_, &table));
            QCOMPARE(dlg_.Requests.last().Request.FilterIndex, int(TLS::kFilterBmp));
            dlg_.QueueCancel();
            QVERIFY(!loader_->LoadImage(image_));
            // The open dialog still starts on the reader of the file's own kind.
            QCOMPARE(dlg_.Requests.last().Request.FilterIndex,
                     origin == kOriginGif ? int(TLS::kFilterGif) : int(TLS::kFilterWebp));
        }
    }
};

QTEST_MAIN(TestFormatDialogs)
#include "tst_formatdialogs.moc"
