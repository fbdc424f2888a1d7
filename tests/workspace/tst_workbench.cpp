// The main window as a student works in it: keys, undo and redo, the exit question.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "AboutMain.h"
#include "EngineImgLoadSave01.h"
#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "ImageDesc.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MainWindowTest.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

using namespace lumivex;
using lumivex::test::Parts;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;
using lumivex::test::TMainWindowTest;

namespace {
// The build must define LUMIVEX_TESTDATA as a string literal naming the test data folder; kPhoto
// is the one image every load in these tests queues for its file dialog.
const QString kData = QStringLiteral(LUMIVEX_TESTDATA);
const QString kPhoto = kData + "/bmpsuite/g/rgb24.bmp";
// Decodes the literal's bytes as UTF-8, which the Russian undo and redo texts compared below need.
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// Each test function runs on a fresh window set made in init, so no image, undo history or queued
// dialog answer carries over from the test before.
class TestWorkbench : public TMainWindowTest {
    Q_OBJECT

    QTemporaryDir tmp_;

    // The enabled check comes first so that a greyed-out command fails the test under its own name
    // instead of silently doing nothing; waiting on LoadEnded afterwards lets the next check see
    // the finished result.
    void Trigger(const char* name) {
        QVERIFY2(Action(name)->isEnabled(), name);
        Action(name)->trigger();
        QVERIFY(test::LoadEnded(W()));
    }
    // Tool buttons are looked up by object name among the window's descendants; unlike Trigger,
    // nothing waits for a load to end.
    void Click(const char* name) {
        auto* b = W()->findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        b->click();
    }

private slots:
    // The recorder and the queued dialog answers are emptied before the windows are built, and the
    // main window must become active before keys are sent, because window shortcuts fire only in
    // the active window.
    void init() {
        rep_.Clear();
        dlg_.Requests.clear();
        dlg_.Questions.clear();
        app_ = std::make_unique<TLumivexWindows>(&rep_, &dlg_);
        W()->show();
        W()->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == W());
    }
    // Pending must be zero, so a queued file name or answer the program never asked for fails the
    // test; the clipboard is emptied so a copied image cannot reach a later paste.
    void cleanup() {
        QCOMPARE(dlg_.Pending(), 0);
        app_.reset();
        QApplication::clipboard()->clear();
    }

    // QKeySequence::mnemonic turns the ampersand letter of a title into Alt plus that letter, and
    // gives an empty sequence when there is none, so every bar title needs a letter and no two may
    // share one.
    void menusCarryDistinctMnemonics() {
        // Alt with a letter must open exactly one menu of the bar.
        QStringList letters;
        for (QAction* a : W()->menuBar()->actions()) {
            const QKeySequence m = QKeySequence::mnemonic(a->text());
            QVERIFY2(!m.isEmpty(), qPrintable(a->text()));
            QVERIFY2(!letters.contains(m.toString()), qPrintable(a->text()));
            letters << m.toString();
        }
        // The menu bar carries exactly five menus.
        QCOMPARE(letters.size(), 5);
        // Within each menu too.
        for (QMenu* menu : W()->menuBar()->findChildren<QMenu*>()) {
            QStringList inMenu;
            for (QAction* a : menu->actions()) {
                const QKeySequence m = QKeySequence::mnemonic(a->text());
                if (m.isEmpty()) continue;
                QVERIFY2(!inMenu.contains(m.toString()), qPrintable(menu->title() + " / " + a->text()));
                inMenu << m.toString();
            }
        }
    }

    // Each operation opens its window by its letter in the menu and by a key of its
    // own, and no key of the window does two things.
    void operationsHaveTheirLettersAndKeys() {
        // The operations menu is found by its object name and must hold exactly five commands.
        QMenu* ops = W()->findChild<QMenu*>(QStringLiteral("MMOperations"));
        QVERIFY(ops);
        QCOMPARE(ops->actions().size(), 5);
        QMap<QString, QString> owners;
        // Walks the parent chain; any action that has a QDialog above it belongs to another window
        // and is left out of the clash check.
        const auto inDialog = [](const QObject* o) {
            for (; o; o = o->parent())
                if (qobject_cast<const QDialog*>(o)) return true;
            return false;
        };
        // owners maps each key's text to the first action that claimed it, so a second action
        // with, say, Ctrl+3 fails with both object names in the message.
        for (QAction* a : W()->findChildren<QAction*>()) {
            if (inDialog(a)) continue;  // the other windows have keys of their own
            for (const QKeySequence& key : a->shortcuts()) {
                QVERIFY2(!owners.contains(key.toString()),
                         qPrintable(key.toString() + ": " + owners.value(key.toString()) + ", " + a->objectName()));
                owners[key.toString()] = a->objectName();
            }
        }
        for (QAction* a : ops->actions()) {
            QVERIFY2(!QKeySequence::mnemonic(a->text()).isEmpty(), qPrintable(a->text()));
            QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->text()));
        }
        // The key reaches the command: Ctrl+3 opens the comparison window.
        QString shown;
        // With a zero delay the lambda runs inside the modal window's own event loop once the key
        // has opened it, and closing the window lets keyClick return; if nothing modal opens,
        // shown stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            shown = modal->objectName();
            modal->close();
        });
        QTest::keyClick(W(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(shown, QStringLiteral("FormCompare"));
    }

    void standardKeysRunTheirCommands() {
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), kSlotFinish);
        // Open: the main image.
        dlg_.Queue(kPhoto, TLoadSaveImage::kFilterBmp);
        QTest::keySequence(W(), QKeySequence::Open);
        QVERIFY(test::LoadEnded(W()));
        QCOMPARE(dlg_.Requests.size(), 1);
        QVERIFY(!dlg_.Requests[0].Save);
        const TImgTabBGR photo = Ws().SrcImgTab;
        QCOMPARE(int(photo.size()), 64);
        // Save: the finish image, the result of the work.
        Click("TBRMirrorLR");
        // The mirror changes the finish image, and Save must write it and give the target image
        // the new file name.
        const QString saved = tmp_.filePath("mirrored.bmp");
        dlg_.Queue(saved, TLoadSaveImage::kFilterBmp);
        QTest::keySequence(W(), QKeySequence::Save);
        QVERIFY(dlg_.Requests.last().Save);
        QVERIFY(QFile::exists(saved));
        QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, saved);
        // Copy and paste: the main image through the clipboard.
        QTest::keySequence(W(), QKeySequence::Copy);
        // The clipboard image is converted to BGR888 before it is compared with the main picture,
        // so a difference in pixel format alone cannot fail the check.
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_BGR888), Parts(W()).ImageMain->Picture());
        // Emptying the main slot first proves that the paste refilled it from the clipboard.
        Trigger("MMMinSrc");
        QVERIFY(Ws().SrcImgTab.empty());
        QTest::keySequence(W(), QKeySequence::Paste);
        QVERIFY(Ws().SrcImgTab == photo);
        // Undo and redo: the paste goes and comes back.
        QTest::keySequence(W(), QKeySequence::Undo);
        QVERIFY(Ws().SrcImgTab.empty());
        QTest::keySequence(W(), QKeySequence::Redo);
        QVERIFY(Ws().SrcImgTab == photo);
        // Redo answers both conventions, wherever the platform's own key lies.
        for (const QKeySequence& redo : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
            // Each redo key is tried from the same undone, empty state, so either key alone must
            // bring the photo back.
            QTest::keySequence(W(), QKeySequence::Undo);
            QVERIFY(Ws().SrcImgTab.empty());
            QTest::keySequence(W(), redo);
            QVERIFY2(Ws().SrcImgTab == photo, qPrintable(redo.toString()));
        }
        // Help: the About box.
        bool aboutShown = false;
        // Same modal-window pattern: the About box must be the active modal widget while the help
        // key is being handled.
        QTimer::singleShot(0, this, [&] {
            aboutShown = QApplication::activeModalWidget() == app_->FormAbout;
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
        });
        QTest::keySequence(W(), QKeySequence::HelpContents);
        QVERIFY(aboutShown);
        // Quit: the finish image is saved, so the window closes without a question.
        W()->activateWindow();
        // After the About box closes, the main window must be active again for the quit shortcut
        // to reach it.
        QTRY_VERIFY(QApplication::activeWindow() == W());
        QVERIFY(!Action("MMExit")->shortcut().isEmpty());  // Quit, or Ctrl+Q where the platform names none
        // The spy shows that the quit action itself fired, rather than the window closing some
        // other way.
        QSignalSpy quit(Action("MMExit"), &QAction::triggered);
        QTest::keySequence(W(), Action("MMExit")->shortcut());
        QCOMPARE(quit.count(), 1);
        QVERIFY(dlg_.Questions.isEmpty());
        QVERIFY(!W()->isVisible());
    }

    // The click at x 40, y 25 on the picture sets the turning point, and Return in the angle box
    // must turn the image by -30 degrees; the expected table comes from the same engine call with
    // 25, 40 from that click and the background colour chosen in the colour box.
    void enterInTheAngleBoxTurnsTheImage() {
        dlg_.Queue(kPhoto, TLoadSaveImage::kFilterBmp);
        Trigger("MMLoadToSrc");
        Trigger("MMPRotate");
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
        Parts(W()).EdiAngle->setText(QStringLiteral("-30"));
        Parts(W()).EdiAngle->setFocus();
        QTest::keyClick(Parts(W()).EdiAngle, Qt::Key_Return);
        TImgTabBGR want;
        RotateForTabBGR(Ws().SrcImgTab, 25, 40, -30.0L, ResolveColorValue(Parts(W()).ColorBoxRotateFon->Selected()), want, nullptr,
                        nullptr);
        QVERIFY(!want.empty());
        QVERIFY(Ws().TrgImgTab == want);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), kSlotFinish);
    }

    void undoAndRedoThroughBothImages() {
        // A fresh window has nothing to undo or redo.
        QVERIFY(!Action("MMUndo")->isEnabled());
        QVERIFY(!Action("MMRedo")->isEnabled());
        // Each command, the slot it changes, and the name the undo item gives it.
        struct Step {
            const char* name;
            std::function<void()> run;
        };
        // Only the first step opens a file dialog, so a single queued name is enough.
        dlg_.Queue(kPhoto, TLoadSaveImage::kFilterBmp);
        // Each name is the text the Undo item must show after its step; both turns are listed as
        // Поворот.
        const std::vector<Step> steps = {
            {"Загрузка", [&] { Trigger("MMLoadToSrc"); }},
            {"Отражение", [&] { Click("TBRMirrorTD"); }},
            {"Поворот", [&] { Click("TBRRot90Plus"); }},
            {"Обрезка", [&] { Drag(QPoint(10, 5), QPoint(50, 30)); Trigger("MMCropping"); }},
            {"Копирование", [&] { Trigger("MMCopyDestToSrc"); }},
            {"Поворот", [&] { Click("TBRRot90Minus"); }},
            {"Очистка", [&] { Trigger("MMMinSrc"); }},
        };
        // The states of both slots before each step and after the last.
        std::vector<std::pair<TImgTabBGR, TImgTabBGR>> states;
        // states[i] holds both slots before step i, and the last entry holds them after the final
        // step, so seven steps give eight entries.
        for (const Step& s : steps) {
            states.emplace_back(Ws().SrcImgTab, Ws().TrgImgTab);
            s.run();
            QCOMPARE(Action("MMUndo")->text(), U("Отменить: ") + U(s.name));
        }
        states.emplace_back(Ws().SrcImgTab, Ws().TrgImgTab);
        // Every step changed something, so every undo must show a difference.
        for (size_t i = 0; i + 1 < states.size(); ++i) QVERIFY(states[i] != states[i + 1]);

        // Counts i down from 6 to 0: undoing step i must restore exactly states[i] in both slots
        // and offer that step to Redo.
        for (size_t i = steps.size(); i-- > 0;) {
            QCOMPARE(Action("MMUndo")->text(), U("Отменить: ") + U(steps[i].name));
            Trigger("MMUndo");
            QVERIFY2(Ws().SrcImgTab == states[i].first, steps[i].name);
            QVERIFY2(Ws().TrgImgTab == states[i].second, steps[i].name);
            // The pictures follow their tables.
            if (!Ws().SrcImgTab.empty()) QVERIFY2(Shown(Parts(W()).ImageMain) == Ws().SrcImgTab, steps[i].name);
            if (!Ws().TrgImgTab.empty()) QVERIFY2(Shown(Parts(W()).TargetImage) == Ws().TrgImgTab, steps[i].name);
            QCOMPARE(Action("MMRedo")->text(), U("Повторить: ") + U(steps[i].name));
        }
        QVERIFY(!Action("MMUndo")->isEnabled());
        QCOMPARE(Action("MMUndo")->text(), U("Отменить"));
        // With every step undone, including the load, the main image is unnamed again.
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, QStringLiteral("NoName"));
        // Redoing step i must reach states[i + 1], the state recorded after it.
        for (size_t i = 0; i < steps.size(); ++i) {
            Trigger("MMRedo");
            QVERIFY2(Ws().SrcImgTab == states[i + 1].first, steps[i].name);
            QVERIFY2(Ws().TrgImgTab == states[i + 1].second, steps[i].name);
        }
        QVERIFY(!Action("MMRedo")->isEnabled());
        // Undo back to the loaded photo brings back its name too.
        for (int i = 0; i < 6; ++i) Trigger("MMUndo");
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, kPhoto);
        // A new command ends the redo list.
        Click("TBRMirrorLR");
        QVERIFY(!Action("MMRedo")->isEnabled());
        QCOMPARE(Action("MMUndo")->text(), U("Отменить: Отражение"));
        // The bound is shown to the user.
        QVERIFY(Action("MMUndoLimit")->text().contains(QStringLiteral("20")));

        // docs/edit-menu-undo.png is made here: LUMIVEX_SCREENSHOT=path.png.
        if (const QByteArray shot = qgetenv("LUMIVEX_SCREENSHOT"); !shot.isEmpty()) {
            // This runs only when the variable is set; the popup menu is a separate window, so it
            // is grabbed on its own and painted onto the window image at its position mapped into
            // window coordinates, after a short wait so the menu is on screen.
            Click("TBRRot90Plus");
            W()->resize(640, 420);
            auto* edit = W()->findChild<QMenu*>(QStringLiteral("MMEdit"));
            const QRect title = W()->menuBar()->actionGeometry(edit->menuAction());
            edit->popup(W()->menuBar()->mapToGlobal(title.bottomLeft()));
            QTest::qWait(100);
            QImage window = W()->grab().toImage();
            QPainter painter(&window);
            painter.drawPixmap(W()->mapFromGlobal(edit->pos()), edit->grab());
            painter.end();
            edit->hide();
            QVERIFY(window.save(QString::fromLocal8Bit(shot)));
        }
    }

    void commandsThatChangeNothingLeaveNoStep() {
        // The cancelled load and the mirror of an empty main image must both leave the undo list
        // empty.
        dlg_.QueueCancel();
        Trigger("MMLoadToSrc");  // cancelled
        Click("TBRMirrorTD");    // of an empty main image
        QVERIFY(!Action("MMUndo")->isEnabled());
    }

    void exitQuestion_data() {
        QTest::addColumn<bool>("changeFinish");
        // Five rows: with nothing changed no question is asked; Cancel stays open; Discard closes;
        // Save closes only when its file dialog is answered.
        QTest::addColumn<int>("answer");  // TSaveAnswer, -1 for none expected
        QTest::addColumn<bool>("saveDialogAnswered");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing to save") << false << -1 << false << true;
        QTest::newRow("cancel stays") << true << int(TSaveAnswer::Cancel) << false << false;
        QTest::newRow("discard closes") << true << int(TSaveAnswer::Discard) << false << true;
        QTest::newRow("save writes and closes") << true << int(TSaveAnswer::Save) << true << true;
        QTest::newRow("save cancelled stays") << true << int(TSaveAnswer::Save) << false << false;
    }
    void exitQuestion() {
        QFETCH(bool, changeFinish);
        QFETCH(int, answer);
        QFETCH(bool, saveDialogAnswered);
        QFETCH(bool, closes);
        dlg_.Queue(kPhoto, TLoadSaveImage::kFilterBmp);
        Trigger("MMLoadToSrc");
        if (changeFinish) Click("TBRMirrorLR");
        // The row's int is cast back to TSaveAnswer; -1 queues no answer, since no question is
        // expected then.
        if (answer >= 0) dlg_.QueueSaveAnswer(TSaveAnswer(answer));
        const QString path = tmp_.filePath("finish.bmp");
        // Choosing Save opens a file dialog, which is answered with the path or cancelled, as the
        // row asks.
        if (answer == int(TSaveAnswer::Save)) {
            if (saveDialogAnswered) dlg_.Queue(path, TLoadSaveImage::kFilterBmp);
            else dlg_.QueueCancel();
        }
        // close returns false when the question or the save dialog stops the window from closing.
        QCOMPARE(W()->close(), closes);
        QCOMPARE(W()->isVisible(), !closes);
        // The exit question must be asked exactly once, and only when the finish image was
        // changed.
        QCOMPARE(dlg_.Questions, answer >= 0 ? QStringList{U(kAskSaveFinishOnExit)} : QStringList());
        QCOMPARE(QFile::exists(path), saveDialogAnswered);
        if (saveDialogAnswered) {
            TImgTabBGR back;
            QImage saved(path);
            // The written file is read back in BGR888 and turned into a table, which must equal
            // the finish slot.
            BitMapToImgTab(saved.convertToFormat(QImage::Format_BGR888), back, nullptr, nullptr);
            QVERIFY(back == Ws().TrgImgTab);
        }
        // tmp_ lives as long as the test object, so the file is removed here and each row's
        // existence check starts clean.
        QFile::remove(path);
    }
};

// QTEST_MAIN supplies main, creating the application and running every private slot.
QTEST_MAIN(TestWorkbench)
#include "tst_workbench.moc"
