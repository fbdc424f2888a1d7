// The text export and import dialogs and the two workspace commands that show them.
#include <QtTest>

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "Bitmaps.h"
#include "EngineExportDlg01.h"
#include "EngineImgService01.h"
#include "EngineImportDlg01.h"
#include "ImageControl.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"
#include "TextImage.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;

namespace {

// Drives the text export and import dialogs over one workspace whose reporter and file dialogs are
// recording and scripted objects. Each case queues the file name the next file dialog will answer,
// works the dialog, then checks the written bytes, the main table or the reports. init resets the
// image slots, reports, queued answers and table before every case, so no case sees another's
// state. Dialogs are clicked directly while shown, or through a zero-delay timer set before the
// workspace commands run them. FileBytes returns a marker text for an unreadable file, so a failed
// comparison shows that instead of empty bytes.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// A failed QVERIFY here returns only from this helper, so the calling case goes on and fails at
// its own checks.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Clicks a button of the modal dialog once its event loop runs.
void ClickWhenShown(QPushButton* button) {
    // The button is the timer's context, so the click is dropped if the button goes first. The
    // zero delay fires only once control reaches an event loop, which here is the modal dialog's
    // own.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

}  // namespace

class TestTextDialogs : public QObject {
    Q_OBJECT

private:
    // One workspace serves every case, which is why init empties its slots rather than relying on
    // construction.
    TWorkspace ws_;
    TRecordingReporter rep_;
    // Answers each file dialog from its queue and records every request, including whether it was
    // a save.
    TScriptedDialogs files_;
    // One folder for all cases: files stay between cases and data rows unless a case removes them.
    QTemporaryDir dir_;

    // Builds a path inside the shared temporary folder.
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

private slots:
    void init() {
        // A workspace holds its image slots for its whole life: each case empties them.
        ws_.Main.Restore({});
        // The finish slot and the result callback are reset too, so a callback set in one case
        // cannot fire in the next.
        ws_.Finish.Restore({});
        ws_.ShowResult = nullptr;
        rep_.Clear();
        // A fresh object drops both the queued answers and the recorded requests.
        files_ = TScriptedDialogs{};
        // The pointers are set again after the objects are replaced, so the workspace never points
        // at stale ones.
        ws_.Reporter = &rep_;
        ws_.Dialogs = &files_;
        // One row of six values, two pixels' worth, which exports as "1;2;3;4;5;6;\r\n".
        ws_.SrcImgTab = {{1, 2, 3, 4, 5, 6}};
    }

    void partsAndTexts_data() {
        QTest::addColumn<bool>("exporting");
        QTest::newRow("export") << true;
        QTest::newRow("import") << false;
    }
    void partsAndTexts() {
        QFETCH(bool, exporting);
        std::unique_ptr<TTextImageDialog> dlg;
        // Both dialogs share the TTextImageDialog base, so one body checks both kinds through the
        // same members.
        if (exporting) dlg = std::make_unique<TExportTxtDialog>(ws_);
        else dlg = std::make_unique<TImportTxtDialog>(ws_);
        QCOMPARE(dlg->windowTitle(),
                 QString::fromUtf8(exporting ? "Экспорт изображения в txt - файл" : "Импорт из текстового файла"));
        for (const char* name : {"Label1", "Label2", "Bevel1", "RadioGroup1", "EditSep", "OKBtn", "CancelBtn",
                                 "ProgressBar1"})
            QVERIFY2(dlg->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QVERIFY(dlg->Label1->wordWrap());
        QCOMPARE(dlg->Label2->text(), QString::fromUtf8(exporting ? "ЭКСПОРТ" : "ИМПОРТ"));
        QVERIFY(dlg->Label2->font().bold());
        // The heading colour tells the two dialogs apart: dark blue for export, dark red for
        // import.
        QCOMPARE(dlg->Label2->palette().color(QPalette::WindowText),
                 exporting ? QColor(0, 0, 0x80) : QColor(0x80, 0, 0));
        QCOMPARE(dlg->RadioGroup1->title(), QString::fromUtf8("Выбор разелителя между B,G,R"));
        const auto items = dlg->RadioGroup1->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->text(), QString::fromUtf8("Знак табуляции"));
        QCOMPARE(items[1]->text(), QString::fromUtf8("Точка с запятой"));
        QCOMPARE(items[2]->text(), QString::fromUtf8("Другой знак"));
        // Item 1 is the default, so the separator starts as ";" while EditSep already holds ","
        // for item 2.
        QVERIFY(items[1]->isChecked());
        QCOMPARE(dlg->ItemIndex(), 1);
        QCOMPARE(dlg->EditSep->text(), QStringLiteral(","));
        QCOMPARE(dlg->OKBtn->text(), QStringLiteral("OK"));
        QVERIFY(dlg->OKBtn->isDefault());
        QCOMPARE(dlg->CancelBtn->text(), QStringLiteral("Cancel"));
        QCOMPARE(dlg->Separator(), QStringLiteral(";"));
    }

    void separatorChoiceSurvivesBetweenShowings() {
        TExportTxtDialog dlg(ws_);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // On the round indicator: the button is wider than its text.
        auto clickItem = [&dlg](int i) {
            // Items are found by name, RadioGroup1Item0 to RadioGroup1Item2, rather than by child
            // order.
            auto* item = dlg.RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(i));
            // x = 6 puts the click on the indicator, since a click beyond the text would miss the
            // button's label area.
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
        };
        clickItem(0);
        QCOMPARE(dlg.Separator(), QStringLiteral("\t"));
        clickItem(2);
        dlg.EditSep->clear();
        // Typing " |x" gives the separator "|": leading spaces are skipped and only the first
        // character is used.
        QTest::keyClicks(dlg.EditSep, QStringLiteral(" |x"));
        QCOMPARE(dlg.Separator(), QStringLiteral("|"));
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
        // Cancel only hides the dialog, so showing the same object again keeps the choice and the
        // text.
        QVERIFY(!dlg.isVisible());
        dlg.show();
        QCOMPARE(dlg.ItemIndex(), 2);
        QCOMPARE(dlg.Separator(), QStringLiteral("|"));
        dlg.EditSep->setText(QStringLiteral("   "));
        // Text of spaces only gives an empty separator.
        QCOMPARE(dlg.Separator(), QString());
        dlg.SetItemIndex(-1);
        QCOMPARE(dlg.ItemIndex(), -1);
        // With no item chosen the separator falls back to ";".
        QCOMPARE(dlg.Separator(), QStringLiteral(";"));
    }

    void exportNamesAndWrites_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // ".txt" is appended unless the name already ends in it, in any case. "pic.bmp" keeps its
        // own extension and gains ".txt".
        QTest::newRow("extension added") << "pic" << "pic.txt";
        QTest::newRow("lower case kept") << "pic.txt" << "pic.txt";
        QTest::newRow("upper case kept") << "pic.TXT" << "pic.TXT";
        QTest::newRow("other extension") << "pic.bmp" << "pic.bmp.txt";
    }
    void exportNamesAndWrites() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QVERIFY(dir_.isValid());
        TExportTxtDialog dlg(ws_);
        dlg.show();
        // The scripted dialog answers the next save request with this name.
        files_.Queue(dir_.filePath(chosen), 1);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        // Each value is followed by the separator, and each row ends with CR LF.
        QCOMPARE(FileBytes(dir_.filePath(written)), QByteArray("1;2;3;4;5;6;\r\n"));
        // Removing the file keeps a later row that writes the same name from passing on a stale
        // file.
        QVERIFY(QFile::remove(dir_.filePath(written)));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(files_.Requests.size(), 1);
        QVERIFY(files_.Requests[0].Save);
        QCOMPARE(files_.Requests[0].Request.Filters, QStringList{QStringLiteral("Image text format files (*.txt)")});
        // A successful export reports nothing.
        QVERIFY(rep_.Entries.empty());
    }

    void exportWithTabsAndNothingToWrite() {
        TExportTxtDialog dlg(ws_);
        dlg.show();
        dlg.SetItemIndex(0);
        files_.Queue(Path("tabs"), 1);
        // Calling the slot directly takes the same path as a mouse click on OK.
        dlg.OKBtnClick();
        QCOMPARE(FileBytes(Path("tabs.txt")), QByteArray("1\t2\t3\t4\t5\t6\t\r\n"));

        // Cancelling the file dialog closes the export dialog too, writing nothing.
        dlg.show();
        // The next file dialog is cancelled.
        files_.QueueCancel();
        dlg.OKBtnClick();
        QVERIFY(!dlg.isVisible());

        // An empty main image writes no file.
        ws_.SrcImgTab.clear();
        dlg.show();
        files_.Queue(Path("empty"), 1);
        dlg.OKBtnClick();
        // With an empty table no file is written and nothing is reported.
        QVERIFY(!QFile::exists(Path("empty.txt")));
        QVERIFY(rep_.Entries.empty());
    }

    void exportFailureKeepsTheDialogOpen() {
        TExportTxtDialog dlg(ws_);
        dlg.show();
        // The missing folders make the write fail.
        files_.Queue(Path("no/such/folder/pic"), 1);
        dlg.OKBtnClick();
        // A failed write leaves the dialog open for another try, after exactly one error report
        // that names the file.
        QVERIFY(dlg.isVisible());
        QCOMPARE(rep_.Entries.size(), size_t(1));
        QCOMPARE(rep_.Entries[0].Kind, QStringLiteral("error"));
        QVERIFY(rep_.Last().contains(QStringLiteral("pic.txt")));
        // Closes the dialog that the failure left open.
        dlg.CancelBtnClick();
    }

    void importReadsIntoTheMainTable() {
        WriteFile(Path("in.txt"), "9;8;7;6;5;4;\r\n3;2;1;0;1;2;\r\n");
        TImportTxtDialog dlg(ws_);
        dlg.show();
        files_.Queue(Path("in.txt"), 1);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        // Each line becomes one table row, values in file order.
        QCOMPARE(ws_.SrcImgTab, (TImgTabBGR{{9, 8, 7, 6, 5, 4}, {3, 2, 1, 0, 1, 2}}));
        // Import asks through an open dialog, not a save dialog.
        QVERIFY(!files_.Requests[0].Save);
        QVERIFY(!dlg.isVisible());

        // Read with the other separator, the same file gives empty rows: no picture,
        // so the import is refused with the reason and the table stays.
        dlg.show();
        dlg.SetItemIndex(2);
        // The file's lines hold ';', so with ',' as separator no numbers are read.
        dlg.EditSep->setText(QStringLiteral(","));
        files_.Queue(Path("in.txt"), 1);
        dlg.OKBtnClick();
        QCOMPARE(ws_.SrcImgTab, (TImgTabBGR{{9, 8, 7, 6, 5, 4}, {3, 2, 1, 0, 1, 2}}));
        QVERIFY(dlg.isVisible());
        QCOMPARE(rep_.Entries.size(), size_t(1));
        QVERIFY2(rep_.Last().contains(QString::fromUtf8("В первой строке файла 0 чисел")), qPrintable(rep_.Last()));
        // A refused import leaves the dialog's imported flag unset.
        QVERIFY(!dlg.Imported());
    }

    void importRefusalsLeaveTheTable_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no such file
        // Empty content means no file is written, so the name is missing.
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("extra separator") << QByteArray("1;2;;\r\n");
    }
    void importRefusalsLeaveTheTable() {
        QFETCH(QByteArray, content);
        const QString path = Path("refused.txt");
        // Removes what an earlier row left behind, so the missing-file row really has no file.
        QFile::remove(path);
        if (!content.isEmpty()) WriteFile(path, content);
        const TImgTabBGR before = ws_.SrcImgTab;
        TImportTxtDialog dlg(ws_);
        dlg.show();
        files_.Queue(path, 1);
        dlg.OKBtnClick();
        QCOMPARE(ws_.SrcImgTab, before);
        QVERIFY(dlg.isVisible());
        QCOMPARE(rep_.Entries.size(), size_t(1));
        QCOMPARE(rep_.Entries[0].Kind, QStringLiteral("error"));
        QVERIFY(!rep_.Last().isEmpty());
        // A refusal never advances the progress bar.
        QCOMPARE(dlg.ProgressBar1->value(), 0);
    }

    void importCommandRedrawsTheMainPicture() {
        TImageControl imageMain;
        // What the main window does with a table handed to it.
        QList<int> shownSlots;
        // Records each slot handed back and redraws imageMain from the main table, as the main
        // window does.
        ws_.ShowResult = [&](int slot) {
            shownSlots << slot;
            ImgTabToImage(ws_.SrcImgTab, imageMain.Picture(), nullptr, nullptr);
            imageMain.Changed();
        };
        TImportTxtDialog dlg(ws_);

        // A file written with tabs comes back whole.
        const TImgTabBGR wide = {{10, 20, 30, 40, 50, 60, 70, 80, 90}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
        // Written directly with a tab separator and then read back with item 0, so both ends use
        // tabs.
        ImgTabToTxtFile(wide, QStringLiteral("\t"), Path("tabs.txt"), nullptr);
        dlg.SetItemIndex(0);
        files_.Queue(Path("tabs.txt"), 1);
        // ImportTxtToSrc runs the dialog modally, so the click has to be queued before the call.
        ClickWhenShown(dlg.OKBtn);
        ImportTxtToSrc(ws_, dlg);
        QCOMPARE(ws_.SrcImgTab, wide);
        QCOMPARE(imageMain.Picture().size(), QSize(3, 2));
        // Pixel (2, 1) is row 1's values 7, 8, 9 taken as B, G, R, giving QColor(9, 8, 7).
        QCOMPARE(imageMain.Picture().pixelColor(2, 1), QColor(9, 8, 7));

        // Cancelled: the picture is drawn again from the unchanged table.
        imageMain.SetPicture(QImage(7, 7, QImage::Format_BGR888));
        ClickWhenShown(dlg.CancelBtn);
        ImportTxtToSrc(ws_, dlg);
        QCOMPARE(imageMain.Picture().size(), QSize(3, 2));
        // The command hands kSlotMain back after OK and after Cancel alike.
        QCOMPARE(shownSlots, (QList<int>{kSlotMain, kSlotMain}));
        // The one queued name was used by the OK run; the cancelled run opened no file dialog.
        QCOMPARE(files_.Pending(), 0);
    }

    void exportCommandShowsTheDialog() {
        TExportTxtDialog dlg(ws_);
        files_.Queue(Path("cmd"), 1);
        ClickWhenShown(dlg.OKBtn);
        // The export command shows the dialog modally and writes on OK with the default ";"
        // separator.
        ExportTxtFromSrc(dlg);
        QCOMPARE(FileBytes(Path("cmd.txt")), QByteArray("1;2;3;4;5;6;\r\n"));
    }
};

QTEST_MAIN(TestTextDialogs)
#include "tst_textdialogs.moc"
