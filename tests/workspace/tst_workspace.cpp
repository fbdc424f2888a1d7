// The main window driven through its menu commands with scripted file dialogs.
#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "AboutMain.h"
#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "GistogramMain.h"
#include "ImageBitmaps.h"
#include "ImageDesc.h"
#include "ImageFormats.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MainWindowParts.h"
#include "MbMain.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

using namespace lumivex;
using lumivex::test::Parts;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;

namespace {
// Test-data root comes from the LUMIVEX_TESTDATA build macro, and Suite() joins a path relative to
// its bmpsuite folder; every load test in this file reads its pictures from there.
const QString kData = QStringLiteral(LUMIVEX_TESTDATA);
QString Suite(const QString& rel) { return kData + "/bmpsuite/" + rel; }
// Status texts compared verbatim, leading space included, so any change to the program's wording
// must be copied here character for character.
const char* const kLoaded = " Загрузка изображения успешно завершена";
const char* const kSaved = " Сохранеие изображения успешно завершено";
}  // namespace

// Each test slot gets a fresh window set built in init() and destroyed in cleanup(), while the
// reporter, the scripted dialogs and the temporary folder live as long as the test object and are
// reset or reused between slots.
class TestWorkspace : public QObject {
    Q_OBJECT

    std::unique_ptr<TLumivexWindows> app_;
    // Records every message and question the program raises; tests read Entries, Last() and set
    // QuestionAnswers before the command that asks.
    TRecordingReporter rep_;
    // Answers file dialogs from a queue filled before each command and logs each request, so a
    // test can check which filter index, folder and filters a dialog was opened with.
    TScriptedDialogs dlg_;
    // One folder for the whole run: files written by Write() stay there across slots, and reusing
    // a name overwrites the earlier contents because the file is opened WriteOnly.
    QTemporaryDir tmp_;

    TFormLumivex* W() { return app_->FormLumivex; }
    TWorkspace& Ws() { return app_->Workspace; }
    QString Status() { return W()->StatusPanel(2)->text(); }
    // Finds the menu action by objectName, requires that it exists and is enabled, runs it
    // synchronously, then requires test::LoadEnded(W()) before returning, so callers can check
    // state right after.
    void Trigger(const char* name) {
        auto* action = W()->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
        QVERIFY(test::LoadEnded(W()));
    }
    // Writes bytes to a file in the shared temporary folder and returns its full path, ready to be
    // queued as a dialog answer.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = tmp_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QByteArray Read(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The answer must be queued before Trigger, because the open dialog is asked for inside the
    // triggered command; the filter is the dialog entry the scripted user picks.
    void LoadMain(const QString& path, int filter) {
        dlg_.Queue(path, filter);
        Trigger("MMLoadToSrc");
    }

private slots:
    // dlg_ outlives app_, so its request log is cleared here; otherwise Requests.last() could show
    // a request from an earlier slot.
    void init() {
        rep_.Clear();
        dlg_.Requests.clear();
        app_ = std::make_unique<TLumivexWindows>(&rep_, &dlg_);
        W()->show();
    }
    void cleanup() {
        QCOMPARE(dlg_.Pending(), 0);  // every scripted answer was asked for
        // Destroys the windows before the next init() builds new ones, so no state carries between
        // slots.
        app_.reset();
    }

    // At start the finish page (index 1) is current and both tables are empty; the caption only
    // names a file once the main page is chosen.
    void startUp() {
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. (ДЛЯ УЧЕБНОГО ПРОЦЕССА)"));
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        QVERIFY(Ws().SrcImgTab.empty());
        QVERIFY(Ws().TrgImgTab.empty());
        QVERIFY(!Ws().ProgramDir.isEmpty());
        // Both pictures start as blank rectangles of the workspace background.
        QVERIFY(!Parts(W()).ImageMain->Picture().isNull());
        QCOMPARE(Parts(W()).ImageMain->Picture().pixelColor(3, 3), W()->BackgroundColor());
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, QStringLiteral("NoName"));
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->Origin), 255);
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->SrcPixelFormat), 8);
        // The other windows exist, hidden, with their captions.
        QCOMPARE(app_->FormAbout->windowTitle(), QString::fromUtf8(" О программе"));
        QCOMPARE(app_->FormGistogram->windowTitle(), QString::fromUtf8("  Гистограммы"));
        // The database window has opened its default base beside the program.
        QCOMPARE(app_->FormMicroBase->windowTitle(), QString::fromUtf8("  Текущая база : FilterBase.fdb"));
        QVERIFY(!app_->FormAbout->isVisible() && !app_->FormGistogram->isVisible() && !app_->FormMicroBase->isVisible());
        // Switching pages by the tab changes the caption.
        QTest::mouseClick(Parts(W()).PageControl1->tabBar(), Qt::LeftButton, {}, Parts(W()).PageControl1->tabBar()->tabRect(0).center());
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 0);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл основного изображения : NoName"));
        QVERIFY(W()->findChild<QAction*>("MMGistogram")->isEnabled());
    }

    // Each row pairs a bmpsuite file of one bit depth with the SrcPixelFormat code the descriptor
    // is expected to record; all the files hold the same 127 by 64 picture.
    void loadBmpOfEachDepth_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("format");
        QTest::newRow("4-bit") << "g/pal4.bmp" << 2;
        QTest::newRow("4-bit RLE") << "g/pal4rle.bmp" << 2;
        QTest::newRow("8-bit") << "g/pal8.bmp" << 3;
        QTest::newRow("8-bit OS/2") << "g/pal8os2.bmp" << 3;
        QTest::newRow("15-bit") << "g/rgb16.bmp" << 4;
        QTest::newRow("16-bit") << "g/rgb16-565.bmp" << 5;
        QTest::newRow("24-bit") << "g/rgb24.bmp" << 6;
        QTest::newRow("32-bit") << "g/rgb32.bmp" << 7;
    }
    void loadBmpOfEachDepth() {
        QFETCH(QString, file);
        QFETCH(int, format);
        LoadMain(Suite(file), TLoadSaveImage::kFilterBmp);
        QCOMPARE(Status(), QString::fromUtf8(kLoaded));
        // 64 rows, each 127 pixels of 3 bytes, so 381 bytes per row whatever the file's depth.
        QCOMPARE(int(Ws().SrcImgTab.size()), 64);
        QCOMPARE(int(Ws().SrcImgTab[0].size()), 127 * 3);
        const TImageDesc* d = Parts(W()).ImageMain->Desc();
        QCOMPARE(int(d->Origin), 2);
        QCOMPARE(int(d->SrcPixelFormat), format);
        QCOMPARE(Parts(W()).ImageMain->Picture().format(), QImage::Format_BGR888);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 0);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл основного изображения : ") +
                                         QFileInfo(file).fileName());
        // The table holds the picture's bytes, top row first.
        const QImage& pic = Parts(W()).ImageMain->Picture();
        // Bytes in a row are in B, G, R order, so byte 2 of row 0 is the red of pixel (0,0), and
        // byte 378 of row 63 is the blue of pixel (126,63), the bottom-right pixel.
        QCOMPARE(Ws().SrcImgTab[0][2], uchar(qRed(pic.pixel(0, 0))));
        QCOMPARE(Ws().SrcImgTab[63][126 * 3], uchar(qBlue(pic.pixel(126, 63))));
    }

    // After a good load, two files with refused pixel formats must leave the table, the picture
    // and the file name untouched and add no reporter entry, since the refusal is shown only in
    // the status panel.
    void refusedFormatsKeepTheSlot() {
        LoadMain(Suite("g/rgb24.bmp"), TLoadSaveImage::kFilterBmp);
        const TImgTabBGR before = Ws().SrcImgTab;
        const QImage picture = Parts(W()).ImageMain->Picture();
        LoadMain(Suite("g/pal1.bmp"), TLoadSaveImage::kFilterBmp);
        QCOMPARE(Status(), QString::fromUtf8(" ОШИБКА! Недопустимый формат ( pf1bit ) пикселя в файле"));
        LoadMain(Suite("q/rgba64.bmp"), TLoadSaveImage::kFilterBmp);
        QCOMPARE(Status(), QString::fromUtf8(" ОШИБКА! Недопустимый формат ( pfCustom ) пикселя в файле"));
        QVERIFY(Ws().SrcImgTab == before);
        QCOMPARE(Parts(W()).ImageMain->Picture(), picture);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, Suite("g/rgb24.bmp"));
        QVERIFY(rep_.Entries.empty());
        // A BMP chosen under the JPEG entry is silently not loaded.
        LoadMain(Suite("g/pal8.bmp"), TLoadSaveImage::kFilterJpeg);
        // With a BMP chosen under the JPEG entry nothing loads, and the status keeps the text of
        // the load operation itself.
        QCOMPARE(Status(), QString::fromUtf8("Операция по загрузке файла"));
        QVERIFY(Ws().SrcImgTab == before);
        QVERIFY(rep_.Entries.empty());
    }

    // Loading into the finish slot switches the caption to the finish file; the later main-slot
    // load must leave the finish table at its 149 rows.
    void loadJpegIntoBothSlots() {
        dlg_.Queue(kData + "/jpeg/testorig.jpg", TLoadSaveImage::kFilterJpeg);
        Trigger("MMLoadToDest");
        QCOMPARE(Status(), QString::fromUtf8(kLoaded));
        QCOMPARE(int(Ws().TrgImgTab.size()), 149);
        QCOMPARE(int(Ws().TrgImgTab[0].size()), 227 * 3);
        QCOMPARE(int(Parts(W()).TargetImage->Desc()->Origin), 1);
        QCOMPARE(int(Parts(W()).TargetImage->Desc()->SrcPixelFormat), 6);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл финишного изображения : testorig.jpg"));
        QCOMPARE(Parts(W()).ProgressBar1->value(), 0);  // progress ends at rest
        LoadMain(kData + "/jpeg/testimgari.jpg", TLoadSaveImage::kFilterJpeg);
        QCOMPARE(int(Ws().SrcImgTab.size()), 149);
        QVERIFY(Ws().TrgImgTab.size() == 149);
    }

    // The filter column passes the raw entry indices used with JPEG (1) and BMP (2) files
    // elsewhere in this file; each row writes its bytes to a file of the given name before the
    // load.
    void badFilesGiveAnErrorAndChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("filter");
        QFile jpg(kData + "/jpeg/testorig.jpg");
        jpg.open(QIODevice::ReadOnly);
        const QByteArray jpeg = jpg.readAll();
        QFile bmpFile(Suite("g/rgb24.bmp"));
        bmpFile.open(QIODevice::ReadOnly);
        const QByteArray bmp = bmpFile.readAll();
        QByteArray noise(5000, 0);
        // Each byte is the index times a fixed unsigned constant, wrapping modulo 2^32, shifted
        // right by 13 and cut to a char; for example i = 0 gives 0. The noise is the same on every
        // run, so failures repeat.
        for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
        QTest::newRow("truncated bmp") << "cut.bmp" << bmp.left(bmp.size() / 2) << 2;
        QTest::newRow("truncated jpeg") << "cut.jpg" << jpeg.left(jpeg.size() / 2) << 1;
        QTest::newRow("jpeg under bmp entry") << "photo.jpg" << jpeg << 2;
        QTest::newRow("text named jpg") << "note.jpg" << QByteArray("just some text\n") << 1;
        QTest::newRow("zero bytes bmp") << "empty.bmp" << QByteArray() << 2;
        QTest::newRow("zero bytes jpg") << "empty.jpg" << QByteArray() << 1;
        QTest::newRow("random bytes bmp") << "noise.bmp" << noise << 2;
        QTest::newRow("random bytes jpg") << "noise.jpg" << noise << 1;
        QTest::newRow("12-bit jpeg") << "deep.jpg" << QByteArray() << 1;  // filled below from the suite
        QTest::newRow("unknown extension") << "picture.xyz" << jpeg << 1;
    }
    void badFilesGiveAnErrorAndChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, filter);
        // The 12-bit JPEG row is read from the test data here because the data function only
        // carries an empty placeholder for it.
        if (name == "deep.jpg") bytes = Read(kData + "/jpeg/monkey12.jpg");
        LoadMain(Suite("g/rgb24.bmp"), TLoadSaveImage::kFilterBmp);
        const TImgTabBGR before = Ws().SrcImgTab;
        const QImage picture = Parts(W()).ImageMain->Picture();
        // Cleared after the baseline load, so the single entry counted below belongs to the bad
        // file.
        rep_.Clear();
        LoadMain(Write(name, bytes), filter);
        QCOMPARE(int(rep_.Entries.size()), 1);
        QCOMPARE(rep_.Entries[0].Kind, QStringLiteral("error"));
        // The student reads Russian; the library's own words at most in parentheses.
        const QString shown = rep_.Entries[0].Text;
        // Takes the text before the first parenthesis; with none, indexOf gives -1 and left(-1)
        // returns the whole string, so the whole text must then contain Cyrillic.
        const QString ownWords = shown.left(shown.indexOf(QLatin1Char('(')));
        // Code points from 0x400 to 0x4FF are the Cyrillic block; at least one must appear in the
        // program's own words.
        QVERIFY2(std::any_of(ownWords.begin(), ownWords.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() < 0x500; }),
                 qPrintable(shown));
        if (name == "cut.jpg") QVERIFY2(shown.contains(QString::fromUtf8("файл обрезан")), qPrintable(shown));
        QVERIFY(Ws().SrcImgTab == before);
        QCOMPARE(Parts(W()).ImageMain->Picture(), picture);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, Suite("g/rgb24.bmp"));
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->SrcPixelFormat), 6);
        // A failed load must not leave the busy cursor set.
        QVERIFY(!QApplication::overrideCursor());
        // The program goes on: the next load works.
        LoadMain(kData + "/jpeg/testorig.jpg", 1);
        QCOMPARE(int(Ws().SrcImgTab.size()), 149);
    }

    // typed is the name entered in the save dialog, filter the entry chosen, written the name
    // expected on disk, and bmp whether the file must be a BMP; an extension of an unknown kind
    // gets the entry's extension appended, as in photo.txt.bmp.
    void saveNamesAndFormats_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("bmp");
        // A typed extension of a known kind decides the format, whatever the entry.
        QTest::newRow("jpeg, no extension") << "photo" << 1 << "photo.jpg" << false;
        QTest::newRow("jpeg, .JPEG") << "photo.JPEG" << 1 << "photo.JPEG" << false;
        QTest::newRow("jpeg entry, .bmp typed") << "photo.bmp" << 1 << "photo.bmp" << true;
        QTest::newRow("png entry, .BMP typed") << "photo.BMP" << 3 << "photo.BMP" << true;
        QTest::newRow("bmp entry, .Jpg typed") << "photo.Jpg" << 2 << "photo.Jpg" << false;
        QTest::newRow("bmp, .Bmp") << "photo.Bmp" << 2 << "photo.Bmp" << true;
        QTest::newRow("bmp, no extension") << "photo" << 2 << "photo.bmp" << true;
        QTest::newRow("bmp, unknown extension") << "photo.txt" << 2 << "photo.txt.bmp" << true;
    }
    void saveNamesAndFormats() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(bool, bmp);
        // A fresh folder per row, so a count of exactly one file shows no second file was written
        // beside the expected one.
        QTemporaryDir dir;
        LoadMain(Suite("g/pal8.bmp"), 2);
        dlg_.Queue(dir.filePath(typed), filter);
        Trigger("MMSaveFromSrc");
        const QString path = dir.filePath(written);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(Status(), QString::fromUtf8(kSaved));
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, path);
        // After saving, the descriptor takes the saved file as its source, so the loaded 8-bit
        // format code is replaced by the code for 24-bit.
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->SrcPixelFormat), 6);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл основного изображения : ") + written);
        const QByteArray bytes = Read(path);
        // BMP output must decode back to exactly the table; JPEG is lossy, so only its signature
        // and 127 by 64 size are checked.
        if (bmp) {
            // The BMP file holds exactly the table.
            TImgTabBGR reread;
            BitMapToImgTab(DecodeBmp(bytes), reread, nullptr, nullptr);
            QVERIFY(reread == Ws().SrcImgTab);
            QCOMPARE(int(Parts(W()).ImageMain->Desc()->Origin), 2);
        } else {
            QVERIFY(LooksLikeJpeg(bytes));
            QCOMPARE(DecodeJpeg(bytes).size(), QSize(127, 64));
            QCOMPARE(int(Parts(W()).ImageMain->Desc()->Origin), 1);
        }
    }

    // The dialogs start on the kind of the picture's own file; without one, saving
    // offers the lossless BMP and opening offers every kind.
    void dialogsStartOnThePicturesOwnFormat() {
        // Queues a cancel so the dialog closes without a file, runs the command, and returns the
        // filter index the dialog was opened with, taken from the last logged request.
        const auto startedOn = [&](const char* command) {
            dlg_.QueueCancel();
            Trigger(command);
            return dlg_.Requests.last().Request.FilterIndex;
        };
        QCOMPARE(startedOn("MMLoadToSrc"), 4);
        QCOMPARE(startedOn("MMSaveFromSrc"), 2);
        LoadMain(kData + "/jpeg/testorig.jpg", 4);
        // Once the main picture comes from a JPEG, its save and load dialogs start on entry 1,
        // while the still-empty finish slot opens on 4.
        QCOMPARE(startedOn("MMSaveFromSrc"), 1);
        QCOMPARE(startedOn("MMLoadToSrc"), 1);
        QCOMPARE(startedOn("MMLoadToDest"), 4);
        LoadMain(Suite("g/rgb24.bmp"), 4);
        QCOMPARE(startedOn("MMSaveFromSrc"), 2);
        // A result of an operation has no file of its own.
        Trigger("MMCopySrcToDest");
        QCOMPARE(startedOn("MMSaveFromDest"), 2);
        const QString png = tmp_.filePath("p.png");
        dlg_.Queue(png, 2);
        // p.png is typed under entry 2, so the typed extension decides the format, and the next
        // save dialog starts on 3.
        Trigger("MMSaveFromSrc");
        // A typed .png under the BMP entry wrote a PNG, which the picture now comes from.
        QCOMPARE(startedOn("MMSaveFromSrc"), 3);
        QVERIFY(Read(png).startsWith("\x89PNG"));
    }

    void saveOverAnExistingFileAsksFirst() {
        LoadMain(Suite("g/rgb24.bmp"), 2);
        const QString path = Write("keep.bmp", "precious");
        // The reporter answers the overwrite question with No, so the file keeps its bytes and the
        // descriptor its old name; the next round answers Yes.
        rep_.QuestionAnswers = {false};
        dlg_.Queue(path, 2);
        Trigger("MMSaveFromSrc");
        QCOMPARE(rep_.Last(), QString::fromUtf8("Указанный Файл уже существует.Заменить его на новый?"));
        QCOMPARE(Read(path), QByteArray("precious"));
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, Suite("g/rgb24.bmp"));
        rep_.QuestionAnswers = {true};
        dlg_.Queue(path, 2);
        Trigger("MMSaveFromSrc");
        QVERIFY(Read(path).startsWith("BM"));
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, path);
    }

    void dialogsStartInTheFolderOfTheLastLoad() {
        LoadMain(Suite("g/rgb24.bmp"), 2);
        // The last request is LoadMain's open dialog, which must offer the open filter list.
        QCOMPARE(dlg_.Requests.last().Request.Filters, TLoadSaveImage::OpenFilters());
        dlg_.Queue(tmp_.filePath("a.bmp"), 2);
        Trigger("MMSaveFromDest");
        QCOMPARE(dlg_.Requests.last().Request.InitialDir, QFileInfo(Suite("g/rgb24.bmp")).absolutePath());
        // Saving elsewhere does not move it.
        dlg_.QueueCancel();
        Trigger("MMLoadToDest");
        QCOMPARE(dlg_.Requests.last().Request.InitialDir, QFileInfo(Suite("g/rgb24.bmp")).absolutePath());
        // The load dialog is also expected to ask for a preview.
        QVERIFY(dlg_.Requests.last().Request.Preview);
    }

    void cancelChangesNothing() {
        LoadMain(Suite("g/rgb24.bmp"), 2);
        // Cleared first so a cancelled save can be shown to leave the status empty, whereas a
        // cancelled load sets the load-operation text.
        W()->StatusPanel(2)->clear();
        const TImgTabBGR before = Ws().SrcImgTab;
        dlg_.QueueCancel();
        Trigger("MMSaveFromSrc");
        QCOMPARE(Status(), QString());
        dlg_.QueueCancel();
        Trigger("MMLoadToSrc");
        QVERIFY(Ws().SrcImgTab == before);
        QCOMPARE(Status(), QString::fromUtf8("Операция по загрузке файла"));
        QVERIFY(rep_.Entries.empty());
    }

    void clipboardCopyAndPaste() {
        LoadMain(kData + "/jpeg/testorig.jpg", 1);
        const TImgTabBGR original = Ws().SrcImgTab;
        // Copies, clears the slot, then pastes, so the restored table can only have come from the
        // clipboard.
        Trigger("MMClipCopySRC");
        QCOMPARE(Status(), QString::fromUtf8(" Копирование в Clipboard выполнено."));
        Trigger("MMMinSrc");
        QVERIFY(Ws().SrcImgTab.empty());
        Trigger("MMClipPasteSRC");
        QCOMPARE(Status(), QString::fromUtf8(" Выполнена вставка изображения из Clipboard"));
        QVERIFY(Ws().SrcImgTab == original);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, QStringLiteral("Clipboard"));
        QCOMPARE(int(Parts(W()).ImageMain->Desc()->Origin), 128);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл основного изображения : Clipboard"));

        // Plain text on the clipboard is refused with a status message and the table stays as it
        // was.
        QGuiApplication::clipboard()->setText(QStringLiteral("no picture here"));
        Trigger("MMClipPasteSRC");
        QCOMPARE(Status(), QString::fromUtf8(" Вставка ОТМЕНЕНА! Формат изображения в Clipboard НЕ BitMap"));
        QVERIFY(Ws().SrcImgTab == original);

        // An 8 by 8 one-bit image filled with index 1 gives a bitmap of refused pixel format.
        QImage mono(8, 8, QImage::Format_Mono);
        mono.fill(1);
        QGuiApplication::clipboard()->setImage(mono);
        Trigger("MMClipPasteSRC");
        // A 1-bit bitmap is refused, and the main image keeps its picture.
        QCOMPARE(Status(), QString::fromUtf8(" ОШИБКА! Недопустимый формат ( pf1bit ) пикселя в Clipboard"));
        QVERIFY(Ws().SrcImgTab == original);
    }

    void copyBetweenSlotsAndClear() {
        LoadMain(Suite("g/rgb24.bmp"), 2);
        // A copy to the finish slot takes the table and picture but not the file name, gets origin
        // 0 and switches to page 1.
        Trigger("MMCopySrcToDest");
        QVERIFY(Ws().TrgImgTab == Ws().SrcImgTab);
        QCOMPARE(Parts(W()).TargetImage->Picture(), Parts(W()).ImageMain->Picture());
        QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, QStringLiteral("NoName"));
        QCOMPARE(int(Parts(W()).TargetImage->Desc()->Origin), 0);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 1);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл финишного изображения : NoName"));

        Trigger("MMMinSrc");
        QVERIFY(Ws().SrcImgTab.empty());
        // A cleared slot shows a 2 by 2 picture in the background colour.
        QCOMPARE(Parts(W()).ImageMain->Picture().size(), QSize(2, 2));
        QCOMPARE(Parts(W()).ImageMain->Picture().pixelColor(1, 1), W()->BackgroundColor());
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, QStringLiteral("NoName"));
        // Copying from the cleared slot changes nothing in the target table.
        const TImgTabBGR finish = Ws().TrgImgTab;
        Trigger("MMCopySrcToDest");
        QVERIFY(Ws().TrgImgTab == finish);
        // Copying back switches to page 0 and makes the main table equal the finish one.
        Trigger("MMCopyDestToSrc");
        QVERIFY(Ws().SrcImgTab == finish);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 0);
        Trigger("MMMinDest");
        QVERIFY(Ws().TrgImgTab.empty());
        QCOMPARE(Parts(W()).TargetImage->Picture().size(), QSize(2, 2));
    }

    void textExportAndImportThroughTheMenu() {
        LoadMain(Suite("g/pal8.bmp"), 2);
        const TImgTabBGR original = Ws().SrcImgTab;
        // Schedules a zero-delay timer before the command; it fires inside the modal dialog's
        // event loop, checks that the active modal widget has the expected objectName and clicks
        // its OKBtn.
        const auto pressOk = [this](const char* dialog) {
            QTimer::singleShot(0, this, [dialog] {
                QWidget* modal = QApplication::activeModalWidget();
                QVERIFY(modal && modal->objectName() == QLatin1String(dialog));
                QTest::mouseClick(modal->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
            });
        };
        // The export dialog is given "image" without extension, and the file appears as image.txt.
        dlg_.Queue(tmp_.filePath("image"), 1);
        pressOk("ExportTxtDialog");
        Trigger("MMExportFromSrc");
        QVERIFY(QFile::exists(tmp_.filePath("image.txt")));
        Trigger("MMMinSrc");
        dlg_.Queue(tmp_.filePath("image.txt"), 1);
        pressOk("ImportTxtDialog");
        Trigger("MMImportToSrc");
        QVERIFY(Ws().SrcImgTab == original);
        QVERIFY(rep_.Entries.empty());
        TImgTabBGR shown;
        // Converts the shown picture back to a table, so the picture and the table are both
        // checked against the exported original.
        BitMapToImgTab(Parts(W()).ImageMain->Picture(), shown, nullptr, nullptr);
        QVERIFY(shown == original);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, QStringLiteral("NoName"));
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), 0);
    }

    // A text file whose rows make no picture is refused as a damaged picture file is:
    // the main image, its name and the undo list stay as they were. The dialog stays
    // open after the refusal for another file or Cancel.
    void refusedTextImportKeepsTheMainImage_data() {
        // In the first row the second line's first field is a word, leaving 5 numbers; "1;2;"
        // gives 2, fewer than one pixel's 3; "a;b;c;" gives 0. The why text is the fragment the
        // error must contain.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("a word in a row") << QByteArray("1;2;3;4;5;6;\r\nzz;2;3;4;5;6;\r\n") << "строке 2 файла 5 чисел";
        QTest::newRow("no whole pixel") << QByteArray("1;2;\r\n3;4;\r\n") << "первой строке файла 2 чисел";
        QTest::newRow("every field a word") << QByteArray("a;b;c;\r\n") << "первой строке файла 0 чисел";
    }
    void refusedTextImportKeepsTheMainImage() {
        QFETCH(QByteArray, text);
        QFETCH(QString, why);
        LoadMain(Suite("g/pal8.bmp"), 2);
        const TImgTabBGR before = Ws().SrcImgTab;
        const QImage picture = Parts(W()).ImageMain->Picture();
        const QString name = Parts(W()).ImageMain->Desc()->FileName;
        // The undo action's text is captured so the test can show that the refused import added no
        // undo step.
        const QString undo = W()->findChild<QAction*>("MMUndo")->text();
        dlg_.Queue(Write("refused.txt", text), 1);
        bool stayedOpen = false;
        // Runs inside the modal loop started by the import command below, while stayedOpen is
        // still in scope; it presses OK on the refused file, records whether the dialog is still
        // the active modal widget, then presses Cancel to end the loop.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal && modal->objectName() == QLatin1String("ImportTxtDialog"));
            QTest::mouseClick(modal->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
            stayedOpen = QApplication::activeModalWidget() == modal;
            QTest::mouseClick(modal->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
        });
        Trigger("MMImportToSrc");
        QVERIFY(stayedOpen);
        // Entries.size() is a size_t, and QCOMPARE needs both sides of the same type.
        QCOMPARE(rep_.Entries.size(), size_t(1));
        QCOMPARE(rep_.Entries[0].Kind, QStringLiteral("error"));
        QVERIFY2(rep_.Last().contains(why) && rep_.Last().contains(QString::fromUtf8("Импорт отменен")),
                 qPrintable(rep_.Last()));
        QVERIFY(Ws().SrcImgTab == before);
        QCOMPARE(Parts(W()).ImageMain->Picture(), picture);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, name);
        QCOMPARE(W()->findChild<QAction*>("MMUndo")->text(), undo);
    }

    // The timer fires inside the about box's modal loop; it records whether that box is the active
    // modal widget and closes it, so the command returns.
    void aboutBoxShowsModally() {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen = modal == app_->FormAbout;
            if (modal) modal->close();
        });
        Trigger("MMAbout");
        QVERIFY(seen);
        QVERIFY(app_->FormAbout->findChild<QLabel*>("LbMaker"));
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot, with init() and cleanup() around
// each one and once per data row.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
