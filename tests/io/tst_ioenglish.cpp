// The readers' windows in English: the error box of a damaged file, the question
// about unsaved work, the text export and import dialogs, and the loader's dialog
// titles, filters and status texts. The same boxes under Russian show today's texts.
#include <QtTest>

#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <optional>

#include "EngineExportDlg01.h"
#include "EngineImgLoadSave01.h"
#include "EngineImportDlg01.h"
#include "ErrorHandler.h"
#include "ImageControl.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"
#include "Translation.h"
#include "WidgetServices.h"

using namespace lumivex;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;
using lumivex::test::TScriptedDialogs;

namespace {

// The data directory comes from the LUMIVEX_TESTDATA build definition.
const QString kSuite = QStringLiteral(LUMIVEX_TESTDATA) + "/bmpsuite";

// Returns empty on any open failure, and callers check for emptiness before using the bytes.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What a real message box showed before the test answered it.
struct TSeenBox {
    QString Title, Text;
    QStringList Buttons;
};

// Waits for the next modal message box, keeps what it shows and clicks the button
// with the given text (or the box's escape button when there is none such).
void AnswerNextBox(std::optional<TSeenBox>& seen, const QString& click = QString(), int tries = 100) {
    // Posts a zero-delay timer, so the check runs once the caller's blocking call has entered the
    // box's event loop. If no modal message box is up yet, it posts itself again, up to tries
    // times. After that, seen stays empty and the caller's has_value check fails.
    QTimer::singleShot(0, qApp, [&seen, click, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0) AnswerNextBox(seen, click, tries - 1);
            return;
        }
        TSeenBox s{box->windowTitle(), box->text(), {}};
        // The escape button, else the first button, is the default target. It is replaced by any
        // button whose text equals click, and every button's text is recorded first.
        QAbstractButton* target = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        for (QAbstractButton* b : box->buttons()) {
            s.Buttons << b->text();
            if (b->text() == click) target = b;
        }
        // Writing through the reference works because the caller's blocking call, and with it the
        // optional, outlives the box.
        seen = s;
        target->click();
    });
}

}  // namespace

class TestIoEnglish : public QObject {
    Q_OBJECT

private:
    // Holds the files written by the tests for the whole run.
    QTemporaryDir dir_;

private slots:
    void damagedFileShowsItsBox_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << "en"
                                 << "The BMP file is damaged: the file is cut short: it holds less image data than "
                                    "its header says.";
        // The Russian row sets no scoped language, so it runs under the default one.
        QTest::newRow("Russian") << "ru"
                                 << QString::fromUtf8("Файл BMP повреждён: файл обрезан: данных изображения меньше, "
                                                      "чем указано в заголовке.");
    }
    // A truncated picture loaded as the window loads a dropped file: the general error
    // handler shows the reader's message in a real error box, and nothing is lost.
    void damagedFileShowsItsBox() {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        std::optional<TScopedLanguage> scope;
        // Only the English row switches language; the optional undoes the switch when it leaves
        // scope.
        if (language == QLatin1String("en")) scope.emplace(language);
        const QByteArray whole = Bytes(kSuite + "/g/rgb24.bmp");
        QVERIFY(!whole.isEmpty());
        const QString path = dir_.filePath(QStringLiteral("cut.bmp"));
        // Dropping the last 100 bytes keeps the header but leaves less image data than the header
        // promises.
        QVERIFY(WriteBytes(path, whole.left(whole.size() - 100)));

        QWidget owner;
        auto* image = new TImageControl(&owner);
        QImage before(2, 2, QImage::Format_BGR888);
        before.fill(Qt::red);
        // A known picture and status text make visible whether the failed load changed anything.
        image->SetPicture(before);
        auto* status = new QLabel(QStringLiteral("previous status"), &owner);
        TMessageBoxReporter reporter(&owner);
        // No scripted dialogs: LoadImageFile takes the path directly, and the reporter shows real
        // message boxes over the window.
        TLoadSaveImage loader(nullptr, status, nullptr, &reporter);
        owner.show();

        std::optional<TSeenBox> seen;
        // Armed before the call, since the error box blocks inside it.
        AnswerNextBox(seen);
        // The guard catches the reader's error, reports it through the box and returns false.
        QVERIFY(!RunCommandGuarded([&] { loader.LoadImageFile(path, image); }, &reporter, nullptr));
        QVERIFY(seen.has_value());
        QCOMPARE(seen->Text, expected);
        if (language == QLatin1String("en")) {
            QVERIFY2(!HasCyrillic(seen->Title), qPrintable(seen->Title));
            for (const QString& b : seen->Buttons) QVERIFY2(!HasCyrillic(b), qPrintable(b));
        }
        // The failed load must leave the previous picture and status text untouched.
        QCOMPARE(image->Picture(), before);
        QCOMPARE(status->text(), QStringLiteral("previous status"));
    }

    void unsavedWorkQuestionButtons_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("buttons");  // save, discard, cancel
        QTest::newRow("English") << "en" << QStringList{"Save", "Don't save", "Cancel"};
        QTest::newRow("Russian") << "ru"
                                 << QStringList{QString::fromUtf8("Сохранить"), QString::fromUtf8("Не сохранять"),
                                                QString::fromUtf8("Отмена")};
    }
    void unsavedWorkQuestionButtons() {
        QFETCH(QString, language);
        QFETCH(QStringList, buttons);
        std::optional<TScopedLanguage> scope;
        if (language == QLatin1String("en")) scope.emplace(language);
        QWidget owner;
        TQtFileDialogs dialogs(&owner);
        const TSaveAnswer answers[] = {TSaveAnswer::Save, TSaveAnswer::Discard, TSaveAnswer::Cancel};
        // Each pass clicks a different button by its text and checks which answer it maps to.
        for (int i = 0; i < 3; ++i) {
            std::optional<TSeenBox> seen;
            AnswerNextBox(seen, buttons[i]);
            QCOMPARE(int(dialogs.AskSaveChanges(QStringLiteral("Keep the picture?"))), int(answers[i]));
            QVERIFY(seen.has_value());
            // Compared as sets, so the button order on screen does not matter.
            QCOMPARE(QSet<QString>(seen->Buttons.begin(), seen->Buttons.end()),
                     QSet<QString>(buttons.begin(), buttons.end()));
        }
    }

    void textDialogsInEnglish_data() {
        QTest::addColumn<bool>("exporting");
        QTest::newRow("export") << true;
        QTest::newRow("import") << false;
    }
    // Every text of the dialog, and the refusal of a step, in English; the texts fit.
    void textDialogsInEnglish() {
        QFETCH(bool, exporting);
        TScopedLanguage english(QStringLiteral("en"));
        TWorkspace ws;
        TRecordingReporter rep;
        TScriptedDialogs files;
        ws.Reporter = &rep;
        ws.Dialogs = &files;
        // A one-row source table gives the export something to write.
        ws.SrcImgTab = {{1, 2, 3}};
        std::unique_ptr<TTextImageDialog> dlg;
        if (exporting) dlg = std::make_unique<TExportTxtDialog>(ws);
        else dlg = std::make_unique<TImportTxtDialog>(ws);
        QCOMPARE(dlg->windowTitle(), QString::fromLatin1(exporting ? "Export the image to a txt file"
                                                                    : "Import from a text file"));
        QCOMPARE(dlg->Label2->text(), QString::fromLatin1(exporting ? "EXPORT" : "IMPORT"));
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        // CyrillicTexts lists any Russian text left in the dialog's widgets; the join shows them
        // on failure.
        QVERIFY2(CyrillicTexts(dlg.get()).isEmpty(), qPrintable(CyrillicTexts(dlg.get()).join('\n')));
        for (auto* item : dlg->RadioGroup1->findChildren<QRadioButton*>())
            QVERIFY2(item->width() >= item->sizeHint().width(), qPrintable(item->text()));
        QVERIFY(dlg->RadioGroup1->width() >= dlg->RadioGroup1->minimumSizeHint().width());

        // A step that fails says why in English, and the dialog stays for another try.
        if (exporting) {
            // Sets a separator the export refuses, and queues a file name for the save dialog.
            dlg->SetItemIndex(2);
            dlg->EditSep->setText(QString::fromUtf8("字"));
            files.Queue(dir_.filePath(QStringLiteral("out")), 1);
        } else {
            // The import gets a file whose first line it cannot read.
            QVERIFY(WriteBytes(dir_.filePath(QStringLiteral("in.txt")), "1;;\r\n"));
            files.Queue(dir_.filePath(QStringLiteral("in.txt")), 1);
        }
        dlg->OKBtnClick();
        QVERIFY(dlg->isVisible());
        // Exactly one report is expected, in English and prefixed with the failing function's
        // name.
        QCOMPARE(rep.Entries.size(), size_t(1));
        QVERIFY2(!HasCyrillic(rep.Last()), qPrintable(rep.Last()));
        QVERIFY(rep.Last().startsWith(exporting ? "ImgTabToTxtFile : The separator" : "TxtFileToImgTab : Line 1"));
        QVERIFY(CyrillicTexts(dlg.get()).isEmpty());
        dlg->CancelBtnClick();
    }

    // The loader's dialogs and every status text it leaves, for a picture with a Latin name.
    void loaderTextsInEnglish() {
        TScopedLanguage english(QStringLiteral("en"));
        QWidget owner;
        auto* image = new TImageControl(&owner);
        auto* status = new QLabel(&owner);
        TRecordingReporter rep;
        TScriptedDialogs files;
        TLoadSaveImage loader(nullptr, status, &files, &rep);
        const QString picture = dir_.filePath(QStringLiteral("picture.bmp"));
        QVERIFY(WriteBytes(picture, Bytes(kSuite + "/g/rgb24.bmp")));

        files.Queue(picture, TLoadSaveImage::kFilterAllImages);
        QVERIFY(loader.LoadImage(image));
        QCOMPARE(files.Requests[0].Request.Title, QStringLiteral("Load image"));
        // Filter indices start at 1 and the list at 0, hence the - 1.
        QCOMPARE(files.Requests[0].Request.Filters.at(TLoadSaveImage::kFilterAllImages - 1),
                 QStringLiteral("All images (*.jpg *.jpeg *.bmp *.png *.tif *.tiff *.pbm *.pgm *.ppm *.pnm *.gif *.webp)"));
        QCOMPARE(status->text(), QStringLiteral(" Image loaded successfully"));

        // Saving over the file just loaded raises the replace question, answered yes from the
        // recorder.
        rep.QuestionAnswers = {true};
        files.Queue(picture, TLoadSaveImage::kFilterBmp);
        QVERIFY(loader.SaveImage(image));
        QCOMPARE(files.Requests[1].Request.Title, QStringLiteral("Save image"));
        QCOMPARE(rep.Last(), QStringLiteral("This file already exists. Replace it with the new one?"));
        QCOMPARE(status->text(), QStringLiteral(" Image saved successfully"));

        QStringList shown;
        // Each step below must leave its own status text. The steps are a refused BMP, a copy, a
        // paste, a paste of plain text, a paste of a 1-bit image, and a copy with no control.
        QVERIFY(!loader.LoadBMP(kSuite + "/g/pal1.bmp", image));
        shown << status->text();
        QVERIFY(loader.CopyToClipboard(image));
        shown << status->text();
        QVERIFY(loader.PasteFromClipboard(image));
        shown << status->text();
        QGuiApplication::clipboard()->setText(QStringLiteral("words"));
        QVERIFY(!loader.PasteFromClipboard(image));
        shown << status->text();
        QImage mono(4, 4, QImage::Format_Mono);
        mono.fill(0);
        QGuiApplication::clipboard()->setImage(mono);
        QVERIFY(!loader.PasteFromClipboard(image));
        shown << status->text();
        QVERIFY(!loader.CopyToClipboard(nullptr));
        shown << status->text();
        QCOMPARE(shown.size(), 6);
        // Every status text must be non-empty, English and start with a space.
        for (const QString& text : shown) {
            QVERIFY2(!text.isEmpty() && !HasCyrillic(text), qPrintable(text));
            QVERIFY2(text.startsWith(QLatin1Char(' ')), qPrintable(text));
        }
        // removeDuplicates returns how many entries it removed, so 0 means all six texts are
        // distinct.
        QCOMPARE(shown.removeDuplicates(), 0);
        QVERIFY(CyrillicTexts(&owner).isEmpty());
    }
};

QTEST_MAIN(TestIoEnglish)
#include "tst_ioenglish.moc"
