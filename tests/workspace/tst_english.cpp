// The main window, its rotation panel and the About box in English, and the language
// menu that keeps the user's choice for the next start.
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <optional>

#include "AboutMain.h"
#include "DFilterMain.h"
#include "GistogramMain.h"
#include "EngineImgLoadSave01.h"
#include "Language.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MainWindowTest.h"
#include "Translation.h"
#include "Version.h"

using namespace lumivex;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::MainWindowChild;
using lumivex::test::Parts;
using lumivex::test::TMainWindowTest;
using lumivex::test::TScopedLanguage;

namespace {
// A 24-bit BMP with a Latin file name; the title check after the load expects just its name,
// "rgb24.bmp", not the folder.
const QString kPhoto = QStringLiteral(LUMIVEX_TESTDATA "/bmpsuite/g/rgb24.bmp");
// The built translations, given to the window in the language-menu test before an item is chosen.
const QString kTranslations = QStringLiteral(LUMIVEX_BUILD_DATA_DIR "/translations");
// The translation context of the main window's own texts; the filter's, the curve's and the
// starter's texts are looked up under their own contexts below.
const char* const kContext = "lumivex::TFormLumivex";
// The Russian literals in the sources are UTF-8, so they are read with fromUtf8; Latin-1 would
// turn their Cyrillic into other letters.
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// Fails with the texts found, one a line.
#define VERIFY_NONE(texts)                                          \
    do {                                                            \
        const QStringList found_ = (texts);                         \
        QVERIFY2(found_.isEmpty(), qPrintable(found_.join(u'\n'))); \
    } while (false)

// Each test builds its own windows through OpenWindows, and cleanup drops them; the settings path
// set in initTestCase holds for every test.
class TestEnglish : public TMainWindowTest {
    Q_OBJECT

    QTemporaryDir settings_;

    // The Russian left in the main window itself; the program's other windows are its
    // children too and are walked by their own tests.
    QStringList MainWindowRussian() {
        // The walk from the main window reaches its dialogs too, since they are its children.
        QStringList found = CyrillicTexts(W());
        // removeAll takes every copy of a dialog's text, so a text the window shares with a dialog
        // is not reported here either.
        for (const QDialog* d : W()->findChildren<QDialog*>())
            for (const QString& text : CyrillicTexts(d)) found.removeAll(text);
        return found;
    }
    // Panel 1 carries the selection's start, panel 2 its finish and the texts that commands leave.
    QString Status(int panel) { return W()->StatusPanel(panel)->text(); }
    // The zoom readout is a label of its own, not one of the numbered panels.
    QString ZoomPanel() { return W()->findChild<QLabel*>(QStringLiteral("StatusZoom"))->text(); }
    // The rotation panel's buttons are found by object name among the main window's children.
    void Click(const char* button) { MainWindowChild<QToolButton>(W(), button)->click(); }

private slots:
    void initTestCase() {
        // The user's real settings stay untouched.
        QVERIFY(settings_.isValid());
        // Every QSettings in INI format at user scope now lives in the temporary folder, so the
        // language choices written below and the empty-keys check read the same place; this runs
        // before any window is made.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }
    // Drops the windows, so the next test's OpenWindows starts with none left over.
    void cleanup() { app_.reset(); }

    void mainWindowSpeaksEnglish() {
        // Held to the end of the test, so the windows opened next come up in English.
        TScopedLanguage english(QStringLiteral("en"));
        OpenWindows();
        const QString base = U(kCaptionBase);
        QCOMPARE(W()->windowTitle(), base + " (FOR EDUCATIONAL USE)");
        VERIFY_NONE(MainWindowRussian());

        // The rotation panel, a picture loaded from a file with a Latin name and a
        // selection on it: the captions, the undo texts and the status readouts.
        Action("MMPRotate")->trigger();
        QVERIFY(Parts(W()).PanelRotate->isVisible());
        // The open dialog's answer is scripted: this file under the BMP entry, taken by the next
        // load command.
        dlg_.Queue(kPhoto, TLoadSaveImage::kFilterBmp);
        Action("MMLoadToSrc")->trigger();
        // The read runs off the UI thread, so the checks wait until the load has ended.
        QVERIFY(test::LoadEnded(W()));
        QVERIFY(!Ws().SrcImgTab.empty());
        QCOMPARE(W()->windowTitle(), base + " Main image file : rgb24.bmp");
        QCOMPARE(Action("MMUndo")->text(), QStringLiteral("Undo: Load"));
        VERIFY_NONE(MainWindowRussian());
        // Pressed at (3, 4), moved through (11, 8), released at (20, 12); only the start panel's
        // beginning is compared, since more may follow it.
        Drag(QPoint(3, 4), QPoint(20, 12));
        QVERIFY(Status(1).startsWith(QStringLiteral(" Start XY : (3, 4)")));
        QCOMPARE(Status(2), QStringLiteral(" Finish  XY : (20, 12)"));
        VERIFY_NONE(MainWindowRussian());

        // The turned picture is a finish image with no file yet, hence "NoName" in the title.
        Click("TBRRot90Plus");
        QCOMPARE(Action("MMUndo")->text(), QStringLiteral("Undo: Rotation"));
        QCOMPARE(W()->windowTitle(), base + " Finish image file : NoName");
        Action("MMUndo")->trigger();
        QCOMPARE(Action("MMRedo")->text(), QStringLiteral("Redo: Rotation"));
        Action("MMRedo")->trigger();
        // Load and rotation make two kept steps; the limit after "of" is not fixed here, so only
        // the start is compared.
        QVERIFY(Action("MMUndoLimit")->text().startsWith(QStringLiteral("Steps kept: 2 of ")));
        // One zoom-in step from the opening scale reads 200%.
        Action("MMZoomIn")->trigger();
        QCOMPARE(ZoomPanel(), QStringLiteral(" Zoom 200% "));
        VERIFY_NONE(MainWindowRussian());
        // The crop uses the selection the drag made and is kept as its own undo step.
        Action("MMCropping")->trigger();  // the selection made above
        QCOMPARE(Action("MMUndo")->text(), QStringLiteral("Undo: Crop"));

        // Status texts that commands leave, each walked while it shows; without a
        // selection, the crop and the filter say what to do first.
        const struct {
            const char* command;
            // A command with a fixed text is compared exactly; every command's text is then
            // checked to be not blank.
            QString status;  // empty: some text, worded elsewhere
        } commands[] = {
            {"MMShowHint", QStringLiteral(" Pop-up hints off")},
            {"MMShowHint", QStringLiteral(" Pop-up hints on")},
            {"MMCropping", QString()},
            {"MMDFilter", QString()},
        };
        for (const auto& c : commands) {
            Action(c.command)->trigger();
            if (!c.status.isEmpty()) QCOMPARE(Status(2), c.status);
            QVERIFY2(!Status(2).trimmed().isEmpty(), c.command);
            VERIFY_NONE(MainWindowRussian());
        }
        // An empty name loads nothing and leaves the hint to drop a file.
        W()->OpenStartFile(QString());
        QCOMPARE(Status(2), QStringLiteral(" Drag one file onto the image"));

        // The messages: an angle out of range, and the question on leaving an unsaved
        // finish image (answered by staying).
        Parts(W()).EdiAngle->setText(QStringLiteral("100"));
        Click("TBRRunAngle");
        QCOMPARE(rep_.Last(),
                 QStringLiteral(" The rotation angle in degrees must \r\n lie within (-89,9 .. 89,9)\r\n"
                                " The rotation is cancelled ... "));
        // The question is answered by the scripted dialogs; exactly one question must have been
        // asked.
        W()->close();
        QCOMPARE(dlg_.Questions,
                 QStringList{QStringLiteral(" The finish image is not saved.\r\n Save it before exiting?")});
        // Every message of the run is checked, not just the last.
        for (const QString& text : rep_.Texts()) QVERIFY2(!HasCyrillic(text), qPrintable(text));
    }

    void aboutBoxSpeaksEnglish() {
        TScopedLanguage english(QStringLiteral("en"));
        // The About box is made alone, without OpenWindows.
        TFormAbout about;
        VERIFY_NONE(CyrillicTexts(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral(" About"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("LbVersion"))->text(),
                 QStringLiteral("Version " LUMIVEX_VERSION));
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("LbLicense"))->text().contains(QLatin1String(LUMIVEX_LICENSE)));
        // Every text fits the fixed box, its lines wrapped.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        for (const QLabel* label : about.findChildren<QLabel*>())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
    }

    // Each row names a text, the context it is translated under, and its Russian source.
    void ownMessagesHaveTheirEnglish_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        const struct {
            const char* name;
            const char* context;
            const char* source;
        } texts[] = {
            {"kStatusLoading", kContext, kStatusLoading},
            {"kStatusHintsOn", kContext, kStatusHintsOn},
            {"kStatusHintsOff", kContext, kStatusHintsOff},
            {"kAngleRangeWarning", kContext, kAngleRangeWarning},
            {"kAskSaveFinishOnExit", kContext, kAskSaveFinishOnExit},
            {"kStatusDropOneFile", kContext, kStatusDropOneFile},
            {"kMsgLanguageAtNextStart", kContext, kMsgLanguageAtNextStart},
            {"kUndoLoad", kContext, kUndoLoad},
            {"kUndoPaste", kContext, kUndoPaste},
            {"kUndoImport", kContext, kUndoImport},
            {"kUndoCopy", kContext, kUndoCopy},
            {"kUndoClear", kContext, kUndoClear},
            {"kUndoMirror", kContext, kUndoMirror},
            {"kUndoTurn", kContext, kUndoTurn},
            {"kUndoCrop", kContext, kUndoCrop},
            {"kUndoFilter", "lumivex::TFormDFilter", kUndoFilter},
            {"kUndoCurve", "lumivex::TFormGistogram", kUndoCurve},
            {"kMsgStarterBaseCopy", "StartUp", kMsgStarterBaseCopy},
        };
        for (const auto& t : texts)
            QTest::newRow(t.name) << QString::fromLatin1(t.context) << QString::fromUtf8(t.source);
    }
    void ownMessagesHaveTheirEnglish() {
        QFETCH(QString, context);
        QFETCH(QString, source);
        TScopedLanguage english(QStringLiteral("en"));
        // translate gives back the source unchanged when no English entry exists, so an
        // untranslated text fails the first check.
        const QString shown = QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData());
        QVERIFY2(shown != source, qPrintable(source));
        // An English entry that still holds Cyrillic fails too.
        QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
    }

    // The choice is kept for the next start and said in the language it chooses;
    // a choice of the language already shown says nothing.
    void languageMenuKeepsTheChoice_data() {
        // The language shown at start, the menu item triggered, the value then kept, and the note
        // expected, if any.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("note");
        // Leaving Russian for English: the note is worded in English, the language chosen.
        const QString english = QStringLiteral("The new language takes effect the next time the program starts.");
        QTest::newRow("ru, English") << "ru" << "MMLanguageEn" << "en" << english;
        QTest::newRow("ru, Russian") << "ru" << "MMLanguageRu" << "ru" << QString();
        // Leaving English for Russian: the note is the Russian source text.
        QTest::newRow("en, Russian") << "en" << "MMLanguageRu" << "ru" << U(kMsgLanguageAtNextStart);
        QTest::newRow("en, English") << "en" << "MMLanguageEn" << "en" << QString();
    }
    void languageMenuKeepsTheChoice() {
        QFETCH(QString, shown);
        QFETCH(QString, item);
        QFETCH(QString, saved);
        QFETCH(QString, note);
        // Clears the kept choice, so every row starts from "system", as the check below expects.
        SaveLanguage(QString());
        std::optional<TScopedLanguage> language;
        // A row showing the source language runs on the untranslated texts, with no scoped
        // language.
        if (shown != QLatin1String(kSourceLanguage)) language.emplace(shown);
        OpenWindows();
        W()->SetTranslationsDir(kTranslations);
        QVERIFY(Action("MMLanguageSystem")->isChecked());
        Action(item.toLatin1().constData())->trigger();
        QCOMPARE(SavedLanguage(), saved);
        // A note is reported exactly once, and as information; a row without a note reports
        // nothing.
        QCOMPARE(rep_.Texts(), note.isEmpty() ? QStringList() : QStringList{note});
        QCOMPARE(rep_.Entries.empty() ? QString() : rep_.Entries.front().Kind, note.isEmpty() ? QString() : "information");
        // The next windows show the kept choice.
        OpenWindows();
        for (const char* name : {"MMLanguageSystem", "MMLanguageRu", "MMLanguageEn"})
            QCOMPARE(Action(name)->isChecked(), item == QLatin1String(name));
        // Back to the system's: nothing kept.
        Action("MMLanguageSystem")->trigger();
        QCOMPARE(SavedLanguage(), QString());
        // Choosing the system's language removes the key itself, so the settings hold no keys at
        // all.
        QVERIFY(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lumivex"), QStringLiteral("lumivex"))
                    .allKeys()
                    .isEmpty());
    }

    void languageMenuEndsTheViewMenu_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("system");
        // An empty language means no scoped language, so the menu shows its Russian texts.
        QTest::newRow("Russian") << QString() << U("Как в системе / System");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("System");
    }
    // In either language the menu can be found, and each language read, by one who
    // reads only that language.
    void languageMenuEndsTheViewMenu() {
        QFETCH(QString, language);
        QFETCH(QString, system);
        std::optional<TScopedLanguage> english;
        if (!language.isEmpty()) english.emplace(language);
        OpenWindows();
        QMenu* view = W()->menuBar()->findChild<QMenu*>(QStringLiteral("MMView"));
        QVERIFY(view);
        // The language menu is the submenu of the view menu's last action.
        QMenu* menu = view->actions().last()->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("MMLanguage"));
        // The title is in both languages whatever the window speaks, so a reader of either can
        // find it.
        QCOMPARE(menu->title(), U("Язык / Language"));
        QStringList items;
        for (QAction* a : menu->actions()) {
            // Checkable in one exclusive group, so only one item is checked at a time.
            QVERIFY(a->isCheckable() && a->actionGroup() && a->actionGroup()->isExclusive());
            items << a->text();
        }
        // System first, then each language named in its own tongue, whatever language is shown.
        QCOMPARE(items, (QStringList{system, U("Русский"), QStringLiteral("English")}));
    }
};

// QTEST_MAIN makes the application and runs the private slots, initTestCase first and cleanup
// after each test.
QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
