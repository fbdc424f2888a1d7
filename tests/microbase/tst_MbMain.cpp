// The database window driven through its real widgets: first start, the selector in
// both modes, sorted and not, the record commands, the field editors and their
// warnings, the tools, and the exchange with the filter window.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "DataFolders.h"
#include "DFilterMain.h"
#include "DFilterPopular.h"
#include "KernelMatrix.h"
#include "LumivexApp.h"
#include "MbFileTools01.h"
#include "MbFilterRec01.h"
#include "MbFilterStore01.h"
#include "MbMain.h"
#include "MbServiceDb01.h"
#include "MbTestFiles.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"
#include "ControlByName.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;

namespace {

// Turns UTF-8 literals into QStrings; the Russian texts the window shows are written this way.
QString U(const char* text) { return QString::fromUtf8(text); }
// Byte size of one stored record, header included: Count divides the file size by it, and mid(R)
// skips record 0.
constexpr int R = kBaseRecSize;

// Only the centre of the kernel is set, to scale, so the kernel sum equals the stored scale: scale
// 7 gives a centre of 7 and a sum of 7.
TFilterRec Named(const char* name, int type = 1, int scale = 1) {
    TFilterRec r;
    r.FilterName = U(name);
    r.Kernel[3][3] = scale;
    r.Scale = scale;
    r.FilterType = type;
    return r;
}

// Types any text, Cyrillic included, key by key.
void TypeText(QWidget* widget, const QString& text) {
    // Each character goes out with an unknown key code and the character as its text, so
    // characters with no key of their own (Cyrillic, CJK) arrive as typed input.
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A Status and Index of -1 mean that the base could not be opened or record n could not be read.
struct TStored {
    int Status = -1;
    int Index = -1;
    TFilterRec Rec;
};

// Form is declared last, so it is destroyed first, while Rep and Dlg, which it reaches through Ws,
// are still alive.
struct TFixture {
    QTemporaryDir Dir;
    TWorkspace Ws;
    TRecordingReporter Rep;
    TScriptedDialogs Dlg;
    std::unique_ptr<TFormMicroBase> Form;

    // Base: the default base's bytes before the window is created (none: first start).
    explicit TFixture(const QByteArray* base = nullptr) {
        // With Reporter and Dialogs set, messages are recorded and file dialogs answer from a
        // script, and nothing modal is shown.
        Ws.DataDir = Dir.path();
        Ws.Reporter = &Rep;
        Ws.Dialogs = &Dlg;
        // With no base given, nothing is created in the data folder, so the window goes through
        // its first-start path.
        if (base) {
            QDir(Dir.path()).mkdir(QStringLiteral("Filters"));
            test::WriteAll(BasePath(), *base);
        }
        // The window is built here, so the base is read before the test body runs. Warnings from
        // loading are already recorded by then, even without Show.
        Form = std::make_unique<TFormMicroBase>(Ws);
    }
    bool Show() {
        Form->show();
        Form->activateWindow();
        // Returns false if the window never becomes active. Simulated keys and clicks need an
        // active window.
        return QTest::qWaitForWindowActive(Form.get());
    }
    QString BasePath() const { return Dir.path() + QStringLiteral("/Filters/FilterBase.fdb"); }
    template <class T>
    T* W(const char* name) const {
        return test::Child<T>(*Form, name);
    }
    QListWidget* List() const { return W<QListWidget>("LBoxSelector"); }
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < List()->count(); ++i) items << List()->item(i)->text();
        return items;
    }
    QString Selected() const {
        const QListWidgetItem* item = List()->currentItem();
        // Empty when there is no current item, and also when the current item exists but is not
        // selected, as after clearSelection.
        return item && item->isSelected() ? item->text() : QString();
    }
    void Click(const char* name) { QTest::mouseClick(W<QToolButton>(name), Qt::LeftButton); }
    void SelectItem(const QString& text) {
        // Exactly one item must carry the text, or the click target would be ambiguous.
        const QList<QListWidgetItem*> found = List()->findItems(text, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(text));
        // The click goes to the item's centre in the viewport, so the list's own selection
        // handling and the window's reaction to it run.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(found[0]).center());
        QCOMPARE(Selected(), text);
    }
    // Chooses an item of a combo box with the keyboard, as a user does.
    void Choose(const char* combo, int index) {
        auto* box = W<QComboBox>(combo);
        // Each arrow key moves one item through the combo's own key handling. index must lie
        // within the combo's range, or the loop does not end.
        box->setFocus();
        while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
    }
    void TypeName(const QString& name) {
        auto* edit = W<QLineEdit>("EditFilterName");
        edit->selectAll();
        // Select-all followed by Backspace clears the edit through key events, so the editing
        // signals fire as they do for a user.
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeText(edit, name);
    }
    // The change marker is the yellow Window colour of stxtChangeID; the tests treat it as "the
    // editors hold changes not yet stored".
    bool Marked() const { return W<QLabel>("stxtChangeID")->palette().color(QPalette::Window) == QColor(Qt::yellow); }
    QString Field(const char* name) const { return W<QLineEdit>(name)->text(); }
    QString Cell(int r, int c) const { return W<QTableWidget>("SGridEd")->item(r, c)->text(); }
    // Integer division drops a partial trailing record: a file of 3*R+10 bytes counts as 3.
    int Count() const { return int(QFileInfo(BasePath()).size() / R); }
    // Record N as a second reader of the file finds it.
    TStored Stored(int n) const {
        // A separate store opens the file on every call, so what comes back is what is on disk,
        // whatever the window's own store holds.
        TMicroBase store(kFilterRecSize);
        TStored s;
        if (!store.OpenBase(BasePath())) return s;
        const std::optional<TFilterRec> rec = ReadFilterRec(store, n);
        if (!rec) return s;
        // Status and index are taken after ReadFilterRec, so they belong to record n's header.
        s.Status = store.RecStatus();
        s.Index = store.RecIndex();
        s.Rec = *rec;
        return s;
    }
    // Types into grid cell (r, c) and leaves it with Enter.
    void TypeInCell(int r, int c, const QString& text) {
        auto* grid = W<QTableWidget>("SGridEd");
        // The click selects the cell and Return opens its editor, which then holds the focus and
        // is fetched from QApplication.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, c)).center());
        QTest::keyClick(grid, Qt::Key_Return);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        TypeText(editor, text);
        // The second Return commits the text, which starts the window's check of the cell.
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

QByteArray BaseOf(const std::vector<std::pair<uint8_t, TFilterRec>>& records) {
    QByteArray all;
    // Each record's header index is its position i; status and contents come from the pair.
    for (size_t i = 0; i < records.size(); ++i) all += test::RecordBytes(records[i].first, int(i), records[i].second);
    return all;
}

// Name of the empty template the editors show when the list holds no record.
const QString kTemplate = U("Пустой шаблон фильтра");

}  // namespace

class TestMbMain : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesTheFolderAndAnEmptyBase();
    void theStarterBaseOpensWhileTheDefaultBaseIsUnused_data();
    void theStarterBaseOpensWhileTheDefaultBaseIsUnused();
    void withoutABaseTheCaptionAsksForOne();
    void recordCommands_data();
    void recordCommands();
    void updateAndDeleteNeedASelection();
    void typeRequestAndOddStatuses();
    void cyrillicNamesSortAsAReaderExpects();
    void commandsWriteTheListedPosition();
    void scaleBox_data();
    void scaleBox();
    void gridEditsMarkTheRecordAndSetTheScale();
    void recordWithScaleBelowOneIsShownWithAWarning();
    void randomKernel_data();
    void randomKernel();
    void templateAndScaleTools();
    void namesAndCommentsAreCutWhenStored();
    void textsTheBaseCannotHoldAreRefusedByName();
    void modeButtonsWithoutAnOpenBaseChangeNothing();
    void importFromAndExportToTheFilterWindow();
    void openNewAndSaveAs();
    void standardKeysRunTheFileCommands();
    void theProgramOpensTheDatabaseFromTheFilterWindow();
    void aFailedWriteEndsTheCommandAndTheProgramGoesOn();
};

void TestMbMain::firstStartCreatesTheFolderAndAnEmptyBase() {
    TFixture f;
    QVERIFY(f.Show());
    QVERIFY(QFileInfo(f.BasePath()).isFile());
    // On first start the base file exists but holds zero bytes, that is, zero records.
    QCOMPARE(QFileInfo(f.BasePath()).size(), 0);
    QCOMPARE(f.Form->BaseNames().DefaultBaseName, f.BasePath());
    QCOMPARE(f.Form->BaseNames().CurrentBaseName, f.BasePath());
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : FilterBase.fdb"));
    QCOMPARE(f.W<QLabel>("LbOpenID")->text(), U("База (Open)"));
    QCOMPARE(f.W<QLabel>("STextOpenID")->palette().color(QPalette::Window), QColor(Qt::green));
    QCOMPARE(f.W<QLabel>("STextStat")->text(), U("Выборка рабочих записей"));
    // An empty base shows the template.
    QCOMPARE(f.Items(), QStringList());
    QCOMPARE(f.Field("EdNumRec"), QStringLiteral("0"));
    QCOMPARE(f.Field("EditFilterName"), kTemplate);
    QCOMPARE(f.Field("EditScale"), QStringLiteral("1"));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) QCOMPARE(f.Cell(r, c), r == 3 && c == 3 ? QStringLiteral("1") : QString());
    QVERIFY(f.W<QToolButton>("sbtnStatMain")->isChecked());
    QVERIFY(f.W<QToolButton>("sbtnRecRestore")->isHidden());
    QVERIFY(!f.W<QWidget>("PanelCtrlRec")->isHidden());
    QVERIFY(f.W<QCheckBox>("CheckBoxSorted")->isChecked());
    QVERIFY(f.Rep.Entries.empty());
}

// The program copies its starter base beside the default base on its first start: the
// window shows those filters until the default base has been written to.
void TestMbMain::theStarterBaseOpensWhileTheDefaultBaseIsUnused_data() {
    // Rows combine an unused or used default base with the starter bases copied beside it.
    QTest::addColumn<bool>("defaultUsed");  // the default base holds a record
    QTest::addColumn<QStringList>("starters");
    QTest::addColumn<QString>("opened");
    const QString ru = U(kStarterBaseFile), en = QString::fromLatin1(kStarterBaseFileEn);
    QTest::newRow("first start") << false << QStringList{ru} << ru;
    // With both starters present, the Russian one opens, since no language is set in this test.
    QTest::newRow("both starters: the language's own") << false << QStringList{en, ru} << ru;
    QTest::newRow("only the other language's") << false << QStringList{en} << en;
    // A default base that already holds a record wins over the starter.
    QTest::newRow("default base in use") << true << QStringList{ru} << U("FilterBase.fdb");
    QTest::newRow("no starter") << false << QStringList{} << U("FilterBase.fdb");
}

void TestMbMain::theStarterBaseOpensWhileTheDefaultBaseIsUnused() {
    QFETCH(bool, defaultUsed);
    QFETCH(QStringList, starters);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    TWorkspace ws;
    TRecordingReporter rep;
    ws.DataDir = dir.path();
    ws.Reporter = &rep;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Filters")));
    const QString filters = dir.filePath(QStringLiteral("Filters"));
    // One record is appended through the store, so the default base counts as written to.
    if (defaultUsed) {
        TMicroBase store(kFilterRecSize, &rep);
        QVERIFY(CreateEmptyBase(filters + U("/FilterBase.fdb"), &rep));
        QVERIFY(store.OpenBase(filters + U("/FilterBase.fdb")));
        AppendFilterRec(store, Named("Свой"));
        store.CloseBase();
    }
    for (const QString& name : starters)
        QVERIFY(QFile::copy(QStringLiteral(LUMIVEX_BUILD_DATA_DIR "/Filters/") + name, filters + QLatin1Char('/') + name));
    TFormMicroBase form(ws);
    QCOMPARE(form.windowTitle(), U("  Текущая база : ") + opened);
    QCOMPARE(QFileInfo(form.BaseNames().CurrentBaseName).fileName(), opened);
    // The default base stays the one the file commands fall back on.
    QCOMPARE(form.BaseNames().DefaultBaseName, filters + U("/FilterBase.fdb"));
    QCOMPARE(form.findChild<QListWidget*>(QStringLiteral("LBoxSelector"))->count(),
             opened.startsWith(U("FilterBase")) ? (defaultUsed ? 1 : 0) : 19);
    QVERIFY(rep.Entries.empty());
}

void TestMbMain::withoutABaseTheCaptionAsksForOne() {
    QTemporaryDir dir;
    TWorkspace ws;
    TRecordingReporter rep;
    ws.DataDir = dir.path();
    ws.Reporter = &rep;
    // A plain file named Filters blocks creating the folder, so no default base can exist.
    test::WriteAll(dir.filePath(QStringLiteral("Filters")), "a file, not a folder");
    TFormMicroBase form(ws);
    QCOMPARE(form.windowTitle(), U("  НЕОБХОДИМО ОТКРЫТЬ БАЗУ ДАННЫХ!"));
    QCOMPARE(rep.Texts(), QStringList{U("MicroBase : НЕ могу СОЗДАТЬ ДИРЕКТОРИЮ для файлов *.fdb : \r\n") +
                                      dir.filePath(QStringLiteral("Filters"))});
    QVERIFY(!form.BaseIsOpen());
    // When the folder cannot be made, no default base name is kept at all.
    QVERIFY(form.BaseNames().DefaultBaseName.isEmpty());
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LbOpenID"))->text(), U("База (Open/Close)"));
}

void TestMbMain::recordCommands_data() {
    QTest::addColumn<bool>("sorted");
    QTest::newRow("sorted") << true;
    QTest::newRow("file order") << false;
}

// Add three, update one, delete one, restore it in restore mode, back to working mode.
void TestMbMain::recordCommands() {
    QFETCH(bool, sorted);
    TFixture f;
    QVERIFY(f.Show());
    if (!sorted) {
        // Unticking the box switches the list to file order before any record exists.
        QTest::mouseClick(f.W<QCheckBox>("CheckBoxSorted"), Qt::LeftButton);
        QVERIFY(!f.W<QCheckBox>("CheckBoxSorted")->isChecked());
    }
    // Е and Ё are close in the Russian alphabet, which makes the sorted order a real test: Елка,
    // Ёлка, Жук.
    for (const char* name : {"Жук", "Елка", "Ёлка"}) {
        f.TypeName(U(name));
        QVERIFY(f.Marked());
        f.Click("TB2RecAdd");
        QVERIFY(!f.Marked());
    }
    QCOMPARE(f.Count(), 3);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(f.Stored(n).Status, 1);
        QCOMPARE(f.Stored(n).Index, n);
    }
    QCOMPARE(f.Stored(1).Rec.FilterName, U("Елка"));
    const QStringList inFileOrder{U("Жук"), U("Елка"), U("Ёлка")};
    const QStringList inNameOrder{U("Елка"), U("Ёлка"), U("Жук")};
    // Sorted, the names follow the alphabet; otherwise they follow the file positions 0, 1, 2.
    QCOMPARE(f.Items(), sorted ? inNameOrder : inFileOrder);
    // Add selects the last item: the new record only in file order.
    QCOMPARE(f.Selected(), sorted ? U("Жук") : U("Ёлка"));
    QCOMPARE(f.Field("EdNumRec"), QStringLiteral("3"));

    // Update renames in place; the other records stay as they were.
    const QByteArray before = test::ReadAll(f.BasePath());
    f.SelectItem(U("Жук"));
    QCOMPARE(f.W<QLabel>("STextRecIndx")->text(), QStringLiteral("0"));
    f.TypeName(U("Аист"));
    f.Click("TB2RecRefresh");
    QVERIFY(!f.Marked());
    QCOMPARE(f.Stored(0).Rec.FilterName, U("Аист"));
    QCOMPARE(test::ReadAll(f.BasePath()).mid(R), before.mid(R));
    // Update renames the item where it stands and does not re-sort: in sorted mode Аист takes
    // Жук's last place.
    QCOMPARE(f.Items(), sorted ? (QStringList{U("Елка"), U("Ёлка"), U("Аист")})
                               : (QStringList{U("Аист"), U("Елка"), U("Ёлка")}));

    // Delete marks the record deleted and lists the working ones again.
    f.SelectItem(U("Ёлка"));
    f.Click("TB2RecDelete");
    // Delete only sets status 0 and keeps the name, so restore can bring the record back whole.
    QCOMPARE(f.Stored(2).Status, 0);
    QCOMPARE(f.Stored(2).Rec.FilterName, U("Ёлка"));
    QCOMPARE(f.Items(), (QStringList{U("Аист"), U("Елка")}));
    QCOMPARE(f.Field("EdNumRec"), QStringLiteral("2"));

    // Restore mode lists the deleted record; restoring it empties the list.
    f.Click("sbtnStatRestore");
    QCOMPARE(f.W<QLabel>("STextStat")->text(), U("Выборка удаленных записей"));
    QVERIFY(f.W<QWidget>("PanelCtrlRec")->isHidden());
    // In restore mode the record toolbar is disabled and the record panel hidden, so only
    // restoring can change the base.
    QVERIFY(!f.W<QWidget>("ToolBarAccessREC")->isEnabled());
    QVERIFY(!f.W<QToolButton>("sbtnRecRestore")->isHidden());
    QCOMPARE(f.Items(), QStringList{U("Ёлка")});
    QCOMPARE(f.Field("EditFilterName"), U("Ёлка"));
    f.Click("sbtnRecRestore");
    QCOMPARE(f.Stored(2).Status, 1);
    // Restoring sets status 1 again and leaves the header index at 2.
    QCOMPARE(f.Stored(2).Index, 2);
    QCOMPARE(f.Items(), QStringList());
    QCOMPARE(f.Field("EditFilterName"), kTemplate);

    f.Click("sbtnStatMain");
    QCOMPARE(f.W<QLabel>("STextStat")->text(), U("Выборка рабочих записей"));
    QVERIFY(!f.W<QWidget>("PanelCtrlRec")->isHidden());
    QVERIFY(f.W<QWidget>("ToolBarAccessREC")->isEnabled());
    QVERIFY(f.W<QToolButton>("sbtnRecRestore")->isHidden());
    // Switching modes lists the records again, so the sort now puts Аист first.
    QCOMPARE(f.Items(), (QStringList{U("Аист"), U("Елка"), U("Ёлка")}));
    QCOMPARE(f.Count(), 3);
    QVERIFY(f.Rep.Entries.empty());
}

void TestMbMain::updateAndDeleteNeedASelection() {
    TFixture f;
    QVERIFY(f.Show());
    const QString warning = U("Вначале выберите некоторую запись селектором записей ...");
    f.Click("TB2RecRefresh");
    f.Click("TB2RecDelete");
    // Each command warns and writes nothing; the base stays at zero records.
    QCOMPARE(f.Rep.Texts(), (QStringList{warning, warning}));
    QCOMPARE(f.Count(), 0);
    // A list whose item is not selected.
    f.Click("TB2RecAdd");
    f.List()->clearSelection();
    f.Rep.Clear();
    f.Click("TB2RecDelete");
    QCOMPARE(f.Rep.Texts(), QStringList{warning});
    QCOMPARE(f.Stored(0).Status, 1);
    // Deleting the only working record shows the template.
    f.SelectItem(kTemplate);
    f.TypeName(U("Только"));
    f.Click("TB2RecDelete");
    QCOMPARE(f.Items(), QStringList());
    QCOMPARE(f.Field("EditFilterName"), kTemplate);
    // Delete stores the editors' contents together with status 0, so the name typed before
    // deleting is kept.
    QCOMPARE(f.Stored(0).Rec.FilterName, U("Только"));  // stored as shown
    QCOMPARE(f.Stored(0).Status, 0);
}

void TestMbMain::typeRequestAndOddStatuses() {
    // Status 2 is neither working (1) nor deleted (0): "odd status" appears in neither list below.
    const QByteArray base = BaseOf({{1, Named("zero", 0)},
                                    {1, Named("smooth", 1)},
                                    {1, Named("sharp a", 2)},
                                    {2, Named("odd status", 2)},
                                    {0, Named("sharp deleted", 2)},
                                    {1, Named("sharp b", 2)},
                                    {1, Named("special", 3)}});
    TFixture f(&base);
    QVERIFY(f.Show());
    // Request 0 lists records of every type, sorted; "zero" has type 0 but sorts last.
    QCOMPARE(f.Items(), (QStringList{"sharp a", "sharp b", "smooth", "special", "zero"}));
    f.Choose("CbBoxRqFilterType", 2);
    QCOMPARE(f.W<QComboBox>("CbBoxRqFilterType")->currentText(), U("Обостряющие"));
    // Request 2 keeps only type 2, and EdNumRec counts the listed records, not the file's.
    QCOMPARE(f.Items(), (QStringList{"sharp a", "sharp b"}));
    QCOMPARE(f.Field("EdNumRec"), QStringLiteral("2"));
    f.Choose("CbBoxRqFilterType", 1);
    QCOMPARE(f.Items(), QStringList{"smooth"});
    f.Choose("CbBoxRqFilterType", 2);
    f.Click("sbtnStatRestore");
    QCOMPARE(f.Items(), QStringList{"sharp deleted"});
    f.Choose("CbBoxRqFilterType", 0);
    // In restore mode, request 0 also lists every type: only "sharp deleted" has status 0.
    QCOMPARE(f.Items(), QStringList{"sharp deleted"});
    // The template of an empty request takes the request's type.
    f.Choose("CbBoxRqFilterType", 3);
    QCOMPARE(f.Items(), QStringList());
    QCOMPARE(f.Field("EditFilterName"), kTemplate);
    // The empty template takes the requested type into both the record and the type box.
    QCOMPARE(f.Form->EditRec().FilterType, 3);
    QCOMPARE(f.W<QComboBox>("CBoxFilterType")->currentIndex(), 3);
    // Opening a base in restore mode lists working records of every type; the record
    // tools stay as the mode buttons left them until working mode is chosen.
    f.Form->OpenBaseFile(f.BasePath());
    QVERIFY(f.W<QToolButton>("sbtnStatMain")->isChecked());
    QCOMPARE(f.Items(), (QStringList{"sharp a", "sharp b", "smooth", "special", "zero"}));
    QVERIFY(!f.W<QWidget>("ToolBarAccessREC")->isEnabled());
    QVERIFY(!f.W<QToolButton>("sbtnRecRestore")->isHidden());
    f.Click("sbtnStatMain");
    QVERIFY(f.W<QWidget>("ToolBarAccessREC")->isEnabled());
    // A click on the working button applies the type request again, so request 3 lists only
    // "special".
    QCOMPARE(f.Items(), QStringList{"special"});  // the type request "Специальные" holds again
    QVERIFY(f.Rep.Entries.empty());
}

void TestMbMain::cyrillicNamesSortAsAReaderExpects() {
    const QByteArray base = BaseOf({{1, Named("Жук")}, {1, Named("ёж")}, {1, Named("Елка")}, {1, Named("Ёлка")},
                                    {1, Named("арка")}, {1, Named("Яма")}, {1, Named("Бор")}});
    TFixture f(&base);
    QVERIFY(f.Show());
    // Case is ignored and Ё sorts as Е: "ёж" precedes "Елка" because ж comes before л.
    QCOMPARE(f.Items(), (QStringList{U("арка"), U("Бор"), U("ёж"), U("Елка"), U("Ёлка"), U("Жук"), U("Яма")}));
    QCOMPARE(f.Selected(), U("арка"));
    // The first item, "арка", was read from file position 4, and that is the index shown.
    QCOMPARE(f.W<QLabel>("STextRecIndx")->text(), QStringLiteral("4"));
    QTest::mouseClick(f.W<QCheckBox>("CheckBoxSorted"), Qt::LeftButton);
    // Unticked, the list follows the file order exactly.
    QCOMPARE(f.Items(), (QStringList{U("Жук"), U("ёж"), U("Елка"), U("Ёлка"), U("арка"), U("Яма"), U("Бор")}));
}

// A record whose header claims another position: the commands address the position
// the record was read from, never the one its header names.
void TestMbMain::commandsWriteTheListedPosition() {
    QByteArray base = BaseOf({{1, Named("first")}, {1, Named("second")}, {1, Named("third")}});
    // Record 1 keeps its contents, but its header now says index 0.
    base.replace(R, R, test::RecordBytes(1, 0, Named("second")));  // claims Index 0
    TFixture f(&base);
    QVERIFY(f.Show());
    f.SelectItem(QStringLiteral("second"));
    // The label shows the header's index (0), not the position the record came from.
    QCOMPARE(f.W<QLabel>("STextRecIndx")->text(), QStringLiteral("0"));
    f.TypeName(QStringLiteral("renamed"));
    f.Click("TB2RecRefresh");
    QCOMPARE(f.Stored(0).Rec.FilterName, QStringLiteral("first"));
    QCOMPARE(f.Stored(1).Rec.FilterName, QStringLiteral("renamed"));
    // Update writes position 1 and puts the true index, 1, into the header.
    QCOMPARE(f.Stored(1).Index, 1);
    f.SelectItem(QStringLiteral("renamed"));
    f.Click("TB2RecDelete");
    QCOMPARE(f.Stored(0).Status, 1);
    // Delete also goes to position 1, so record 0 keeps status 1.
    QCOMPARE(f.Stored(1).Status, 0);
}

void TestMbMain::scaleBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("warning");
    const QString belowOne = U("Масштаб фильтра становится меньше единицы.\r\nПрежнее значение будет восстановлено.");
    const auto notNumber = [](const QString& t) {
        return U(" Введенный Вами текст : ") + t + QStringLiteral("\r\n") + U(" Не является натуральным числом.") +
               QStringLiteral("\r\n") + U(" Прежнее значение будет восстановлено.");
    };
    // Every row starts from a stored scale of 7; refused input leaves 7 in the record and in the
    // edit.
    QTest::newRow("accepted") << "25" << 25 << QString();
    // An empty edit counts as a scale of 0, so it is refused with the below-one message rather
    // than the not-a-number one.
    QTest::newRow("empty") << "" << 7 << belowOne;
    QTest::newRow("zero") << "0" << 7 << belowOne;
    // A lone minus sign is not a natural number; it is refused before any range check.
    QTest::newRow("minus") << "-" << 7 << notNumber("-");
    QTest::newRow("letters") << "x" << 7 << notNumber("x");
}

void TestMbMain::scaleBox() {
    QFETCH(QString, typed);
    QFETCH(int, scale);
    QFETCH(QString, warning);
    const QByteArray base = BaseOf({{1, Named("seven", 1, 7)}});
    TFixture f(&base);
    QVERIFY(f.Show());
    auto* edit = f.W<QLineEdit>("EditScale");
    QCOMPARE(edit->text(), QStringLiteral("7"));
    QVERIFY(!f.Marked());
    edit->setFocus();
    edit->selectAll();
    // The selection makes the typed text replace "7"; for the empty row, Backspace clears the edit
    // instead.
    if (typed.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    else TypeText(edit, typed);
    QCOMPARE(f.Form->EditRec().Scale, scale);
    QCOMPARE(edit->text(), QString::number(scale));
    QCOMPARE(f.Rep.Texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    // Only an accepted scale marks the record changed; a refusal restores the old value unmarked.
    QCOMPARE(f.Marked(), warning.isEmpty());
}

void TestMbMain::gridEditsMarkTheRecordAndSetTheScale() {
    const QByteArray base = BaseOf({{1, Named("one", 1, 1)}});
    TFixture f(&base);
    QVERIFY(f.Show());
    QVERIFY(!f.Marked());
    // Moving between cells without typing marks the record.
    auto* grid = f.W<QTableWidget>("SGridEd");
    // Moving the current cell marks the record even though no value changed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QVERIFY(f.Marked());
    // A centre of 0 would make the sum 0: refused, the 1 comes back.
    f.TypeInCell(3, 3, QStringLiteral("0"));
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgScaleBelowOne)});
    QCOMPARE(f.Cell(3, 3), QStringLiteral("1"));
    QCOMPARE(f.Form->EditRec().Kernel[3][3], 1);
    // An accepted entry makes the sum the scale, shown without a scale check.
    f.Rep.Clear();
    // The sum becomes 1 + 4 = 5, and that becomes the scale directly.
    f.TypeInCell(2, 3, QStringLiteral("4"));
    QCOMPARE(f.Form->EditRec().Kernel[2][3], 4);
    QCOMPARE(f.Form->EditRec().Scale, 5);
    QCOMPARE(f.Field("EditScale"), QStringLiteral("5"));
    QVERIFY(f.Rep.Entries.empty());
    // Stored with update; loading clears the marker.
    f.Click("TB2RecRefresh");
    QVERIFY(!f.Marked());
    QCOMPARE(f.Stored(0).Rec.Kernel[2][3], 4);
    QCOMPARE(f.Stored(0).Rec.Scale, 5);
}

void TestMbMain::recordWithScaleBelowOneIsShownWithAWarning() {
    TFilterRec odd = Named("odd", 1, 3);
    // A stored scale of 0 differs from the kernel sum of 3; the record is shown as stored, with
    // the warning given while loading.
    odd.Scale = 0;
    const QByteArray base = BaseOf({{1, odd}});
    TFixture f(&base);
    QCOMPARE(f.Rep.Texts(), QStringList{U(kMsgScaleBelowOne)});
    QCOMPARE(f.Form->EditRec().Scale, 0);
    QCOMPARE(f.Field("EditScale"), QStringLiteral("0"));
}

void TestMbMain::randomKernel_data() {
    QTest::addColumn<int>("type");
    // One row for each of the four types, named by its Russian type name.
    for (int t = 0; t < 4; ++t) QTest::newRow(qPrintable(U(kFilterTypeNames[t]))) << t;
}

void TestMbMain::randomKernel() {
    QFETCH(int, type);
    TFixture f;
    QVERIFY(f.Show());
    f.Choose("CBoxFilterType", type);
    QCOMPARE(f.Form->EditRec().FilterType, type);
    // The axes keep their values: give them some first.
    f.TypeInCell(0, 3, QStringLiteral("2"));
    f.TypeInCell(3, 6, QStringLiteral("-1"));
    // Twenty runs per type sample the random ranges; the tool resets the type to 0, so the type is
    // chosen again before each run.
    for (int run = 0; run < 20; ++run) {
        f.Choose("CBoxFilterType", type);
        f.Click("TB3Random");
        const TFilterRec& rec = f.Form->EditRec();
        // The centre always falls between 6 and 11.
        QVERIFY(rec.Kernel[3][3] >= 6 && rec.Kernel[3][3] <= 11);
        QCOMPARE(rec.Kernel[0][3], 2);
        QCOMPARE(rec.Kernel[3][6], -1);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                if (r == 3 || c == 3) continue;
                const int v = rec.Kernel[r][c];
                // The bound shrinks with the distance from the centre: (2,2) allows up to 4, and a
                // corner such as (0,0) allows 6-3-3 = 0, so corners are always 0.
                QVERIFY(std::abs(v) <= 6 - std::abs(r - 3) - std::abs(c - 3));
                // Type 0 gives no negative cell, type 1 no positive cell, and type 3 only zeros
                // off the axes; type 2 may have either sign.
                if (type == 0) QVERIFY(v >= 0);
                if (type == 1) QVERIFY(v <= 0);
                if (type == 3) QCOMPARE(v, 0);
            }
        const int sum = *KernelSum(rec.Kernel);
        // The scale is the kernel sum when that is positive, else 1.
        QCOMPARE(rec.Scale, sum > 0 ? sum : 1);
        // The name ends in the scale, so a sum of 14 gives "Случайный М14".
        QCOMPARE(rec.FilterName, U("Случайный М") + QString::number(rec.Scale));
        QCOMPARE(f.Field("EditFilterName"), rec.FilterName);
        QCOMPARE(rec.FilterType, 0);
        QCOMPARE(f.W<QComboBox>("CBoxFilterType")->currentIndex(), 0);
        QCOMPARE(f.Cell(3, 3), QString::number(rec.Kernel[3][3]));
        QVERIFY(f.Marked());
    }
    QVERIFY(f.Rep.Entries.empty());
}

void TestMbMain::templateAndScaleTools() {
    // Centre -5 makes the kernel sum -5, so the scale tool sets the scale to 1, not to the sum.
    TFilterRec rec = Named("minus five", 2, 3);
    rec.Kernel[3][3] = -5;
    const QByteArray base = BaseOf({{1, rec}});
    TFixture f(&base);
    QVERIFY(f.Show());
    f.Click("TB3Scale");
    QCOMPARE(f.Form->EditRec().Scale, 1);
    QCOMPARE(f.Field("EditScale"), QStringLiteral("1"));
    QVERIFY(f.Marked());
    // Request 1 finds no record, and request 0 brings back "minus five", so the tools then act on
    // the template of type 1.
    f.Choose("CbBoxRqFilterType", 1);  // lists nothing of type 1: the template
    f.Choose("CbBoxRqFilterType", 0);
    QCOMPARE(f.Items(), QStringList{"minus five"});
    f.Choose("CbBoxRqFilterType", 1);
    // The clean tool sets the template with the type the request names, and marks the record as
    // changed.
    f.Click("TB3Clean");
    QCOMPARE(f.Field("EditFilterName"), kTemplate);
    QCOMPARE(f.Form->EditRec().FilterType, 1);
    QCOMPARE(f.W<QComboBox>("CBoxFilterType")->currentText(), U("Сглаживающий"));
    QVERIFY(f.Marked());
}

void TestMbMain::namesAndCommentsAreCutWhenStored() {
    TFixture f;
    QVERIFY(f.Show());
    // 100 copies of Ж are cut to 80 in the record as soon as they are set, before anything is
    // stored.
    const QString longName(100, QChar(0x0416));
    f.W<QLineEdit>("EditFilterName")->setText(longName);
    QCOMPARE(f.Form->EditRec().FilterName.size(), 80);
    // A comment keeps two lines; the third line is dropped when stored, and the memo is shown
    // again without it.
    f.W<QPlainTextEdit>("Memo1")->setPlainText(U("первая\nвторая\nтретья"));
    f.Click("TB2RecAdd");
    QCOMPARE(f.Stored(0).Rec.FilterName, QString(80, QChar(0x0416)));
    QCOMPARE(f.Stored(0).Rec.Comment[0], U("первая"));
    QCOMPARE(f.Stored(0).Rec.Comment[1], U("вторая"));
    QCOMPARE(f.W<QPlainTextEdit>("Memo1")->toPlainText(), U("первая\nвторая"));
    // Update shows the whole typed name in the list until the next filling.
    f.W<QLineEdit>("EditFilterName")->setText(longName);
    f.Click("TB2RecRefresh");
    QCOMPARE(f.Items(), QStringList{longName});
}

// A character Windows-1251 lacks is never stored as "?": every storing command is
// refused with the characters named, and nothing is written until the text changes.
void TestMbMain::textsTheBaseCannotHoldAreRefusedByName() {
    const QByteArray base = BaseOf({{1, Named("old")}});
    TFixture f(&base);
    QVERIFY(f.Show());
    const QByteArray before = test::ReadAll(f.BasePath());
    // ✓ and 日本 are not in Windows-1251, while € is, so only the name and the second comment line
    // are refused.
    f.TypeName(U("Тест ✓ 日本 ✓"));
    f.W<QPlainTextEdit>("Memo1")->setPlainText(U("Евро € есть\nнет 😀"));
    // Each character missing from the encoding is named once, in order of first appearance: the
    // second ✓ adds nothing.
    const QString refusal = U("Запись не сохранена: в кодировке базы (Windows-1251) нет таких символов.\r\n"
                              "В наименовании фильтра : ✓ 日 本\r\n"
                              "Во второй строке комментария : 😀\r\n"
                              "Замените или удалите их и повторите команду.");
    // Add, update and delete are each refused the same way; the file, the marker and the list stay
    // untouched.
    for (const char* command : {"TB2RecAdd", "TB2RecRefresh", "TB2RecDelete"}) {
        f.Rep.Clear();
        f.Click(command);
        QCOMPARE(f.Rep.Texts(), QStringList{refusal});
        QCOMPARE(test::ReadAll(f.BasePath()), before);
        QVERIFY(f.Marked());
        QCOMPARE(f.Items(), QStringList{"old"});
    }
    // Changed, the same text is stored whole.
    f.TypeName(U("Тест"));
    f.W<QPlainTextEdit>("Memo1")->setPlainText(U("Евро € есть\nнет"));
    f.Rep.Clear();
    f.Click("TB2RecAdd");
    QVERIFY(f.Rep.Entries.empty());
    // The € line is stored unchanged once the refused characters are gone, and the new record
    // takes position 1.
    QCOMPARE(f.Count(), 2);
    QCOMPARE(f.Stored(1).Rec.FilterName, U("Тест"));
    QCOMPARE(f.Stored(1).Rec.Comment[0], U("Евро € есть"));
}

// The mode buttons show what the list shows: without an open base a click changes
// neither the list nor the buttons.
void TestMbMain::modeButtonsWithoutAnOpenBaseChangeNothing() {
    const QByteArray base = BaseOf({{1, Named("a")}, {0, Named("gone")}});
    TFixture f(&base);
    QVERIFY(f.Show());
    // A folder named like a base cannot be opened, which closes the current base.
    QDir(f.Dir.path()).mkpath(QStringLiteral("Filters/folder.fdb"));
    f.Form->OpenBaseFile(f.Dir.path() + QStringLiteral("/Filters/folder.fdb"));
    QVERIFY(!f.Form->BaseIsOpen());
    f.Click("sbtnStatRestore");
    QVERIFY(f.W<QToolButton>("sbtnStatMain")->isChecked());
    QVERIFY(!f.W<QToolButton>("sbtnStatRestore")->isChecked());
    QCOMPARE(f.W<QLabel>("STextStat")->text(), U("Выборка рабочих записей"));
    QVERIFY(f.W<QToolButton>("sbtnRecRestore")->isHidden());
    // The list still holds the earlier base's working record.
    QCOMPARE(f.Items(), QStringList{"a"});
    // Open again, the working records are listed and restore mode lists the deleted one.
    f.Form->OpenBaseFile(f.BasePath());
    QVERIFY(!f.W<QWidget>("PanelCtrlRec")->isHidden());
    f.Click("sbtnStatRestore");
    QVERIFY(f.W<QToolButton>("sbtnStatRestore")->isChecked());
    QCOMPARE(f.Items(), QStringList{"gone"});
    QVERIFY(f.W<QWidget>("PanelCtrlRec")->isHidden());
}

// The filter window takes the exported kernel with its sum as the scale; the import
// takes the filter window's current filter.
void TestMbMain::importFromAndExportToTheFilterWindow() {
    TFilterRec stored = Named("sharp", 2, 1);
    stored.Kernel = PopFilterH2;
    // PopFilterH2 sums to 16; storing 5 shows that export sends the sum, not the stored scale.
    stored.Scale = 5;  // not the kernel sum (16)
    const QByteArray base = BaseOf({{1, stored}});
    TFixture f(&base);
    TFormDFilter filter(f.Ws);
    // The filter window's database button calls this callback, and exec shows the base window
    // modally until it closes.
    filter.SetFilterBaseWindow([&f] { f.Form->exec(); });
    filter.show();
    QVERIFY(QTest::qWaitForWindowActive(&filter));

    // Import: the filter window's kernel (the start kernel of 100) into the record.
    QTimer::singleShot(0, f.Form.get(), [&f] {
        f.Click("sbtnImport");
        QCOMPARE(f.Field("EditFilterName"), U("Импортированный фильтр"));
        // The filter window's start kernel holds 100 at the centre, which gives a scale of 100.
        QCOMPARE(f.Form->EditRec().Kernel[3][3], 100);
        QCOMPARE(f.Form->EditRec().Scale, 100);
        QVERIFY(f.Marked());
        f.W<QLineEdit>("EditFilterName")->setText(QStringLiteral("from the filter window"));
        f.Click("TB2RecAdd");
        f.SelectItem(QStringLiteral("sharp"));
        // Export hands over the selected record and closes the window, which ends exec.
        f.Click("sbtnExport");
    });
    QTest::mouseClick(filter.findChild<QToolButton*>(QStringLiteral("TB1RunDB")), Qt::LeftButton);
    QVERIFY(!f.Form->isVisible());
    QCOMPARE(f.Stored(1).Rec.FilterName, QStringLiteral("from the filter window"));
    QCOMPARE(f.Stored(1).Rec.Kernel[3][3], 100);
    QCOMPARE(f.Ws.KernelCurr, PopFilterH2);
    // The scale taken over is the kernel sum, 16, not the stored 5.
    QCOMPARE(f.Ws.ScaleCurr, 16);
    QCOMPARE(f.Ws.FilterTypeCurr, 2);
    QVERIFY(!f.Ws.KernelFromBase);
    QCOMPARE(filter.findChild<QLineEdit*>(QStringLiteral("EdFScale"))->text(), QStringLiteral("16"));

    // Closing without export leaves the filter window's kernel alone.
    QTimer::singleShot(0, f.Form.get(), [&f] { f.Form->close(); });
    QTest::mouseClick(filter.findChild<QToolButton*>(QStringLiteral("TB1RunDB")), Qt::LeftButton);
    QCOMPARE(f.Ws.KernelCurr, PopFilterH2);
    QVERIFY(!f.Ws.KernelFromBase);
}

void TestMbMain::openNewAndSaveAs() {
    const QByteArray base = BaseOf({{1, Named("a")}, {0, Named("b")}, {1, Named("c")}});
    TFixture f(&base);
    QVERIFY(f.Show());
    const QString filters = f.Dir.path() + QStringLiteral("/Filters");
    // Save as: the copy of the working records, then opened on Yes.
    f.Dlg.Queue(filters + QStringLiteral("/copy"), 1);
    // Yes to "open the saved base?" makes the copy the current base.
    f.Rep.QuestionAnswers = {true};
    f.Click("TB1SaveDB");
    QCOMPARE(f.Rep.Texts(), QStringList{U("Открыть сохраненную базу с именем :\r\ncopy.fdb ?")});
    // Only working records are copied: two of the three, since "b" is deleted.
    QCOMPARE(QFileInfo(filters + QStringLiteral("/copy.fdb")).size(), 2 * R);
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : copy.fdb"));
    QCOMPARE(f.Form->BaseNames().CurrentBaseName, filters + QStringLiteral("/copy.fdb"));
    QCOMPARE(f.Items(), (QStringList{"a", "c"}));
    // The save dialog starts in the Filters folder.
    QCOMPARE(f.Dlg.Requests.back().Request.InitialDir, filters);
    // New base, answered No: created, not opened.
    f.Rep.Clear();
    f.Dlg.Queue(filters + QStringLiteral("/fresh"), 1);
    f.Rep.QuestionAnswers = {false};
    // The menu action runs the same command as the toolbar button.
    f.W<QAction>("MMNewDB")->trigger();
    QVERIFY(QFileInfo::exists(filters + QStringLiteral("/fresh.fdb")));
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : copy.fdb"));
    // Open: the fresh base; a missing name opens the default base instead.
    f.Dlg.Queue(filters + QStringLiteral("/fresh.fdb"), 1);
    f.Click("TB1OpenDB");
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : fresh.fdb"));
    QCOMPARE(f.Items(), QStringList());
    // A name that does not exist opens the default base instead of closing.
    f.Dlg.Queue(filters + QStringLiteral("/missing.fdb"), 1);
    f.W<QAction>("MMOpenDB")->trigger();
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : FilterBase.fdb"));
    QCOMPARE(f.Form->BaseNames().CurrentBaseName, f.BasePath());
    QCOMPARE(f.Items(), (QStringList{"a", "c"}));
    // A file that is no base (a folder) shows the closed state.
    QDir(filters).mkdir(QStringLiteral("folder.fdb"));
    f.Dlg.Queue(filters + QStringLiteral("/folder.fdb"), 1);
    f.Click("TB1OpenDB");
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : (Closed)"));
    QCOMPARE(f.W<QLabel>("LbOpenID")->text(), U("База (Close)"));
    QVERIFY(f.W<QWidget>("PanelCtrlRec")->isHidden());
    QVERIFY(f.W<QWidget>("TB1SaveDB")->isHidden());
    // The closed state hides the record panel and the save button, but the list stays as it was.
    QCOMPARE(f.Items(), (QStringList{"a", "c"}));  // the list stays as it was
}

void TestMbMain::standardKeysRunTheFileCommands() {
    const QByteArray base = BaseOf({{1, Named("a")}});
    TFixture f(&base);
    QVERIFY(f.Show());
    // Each key asks its own dialog; cancelled, nothing changes.
    const struct {
        QKeySequence Key;
        bool Save;
    } keys[] = {{QKeySequence::Open, false}, {QKeySequence::New, true}, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true}};
    for (const auto& k : keys) {
        const qsizetype before = f.Dlg.Requests.size();
        // Each dialog is answered with cancel, so no command changes the open base.
        f.Dlg.QueueCancel();
        QTest::keySequence(f.Form.get(), k.Key);
        QCOMPARE(f.Dlg.Requests.size(), before + 1);
        QCOMPARE(f.Dlg.Requests.back().Save, k.Save);
    }
    QCOMPARE(f.Form->windowTitle(), U("  Текущая база : FilterBase.fdb"));
    QTest::keySequence(f.Form.get(), QKeySequence(QKeySequence::Close));
    // QTRY_VERIFY waits until the window has hidden, so the close may finish later.
    QTRY_VERIFY(!f.Form->isVisible());
    // Alt with a letter opens the menu, and each of its items has a letter of its own.
    QAction* files = f.W<QMenuBar>("MainMenu1")->actions().first();
    // The first menu and each of its non-separator items need a mnemonic letter, and no letter may
    // repeat within the menu.
    QVERIFY(!QKeySequence::mnemonic(files->text()).isEmpty());
    QSet<QString> letters;
    for (QAction* a : files->menu()->actions()) {
        if (a->isSeparator()) continue;
        const QString m = QKeySequence::mnemonic(a->text()).toString();
        QVERIFY2(!m.isEmpty() && !letters.contains(m), qPrintable(a->text()));
        letters.insert(m);
    }
}

// The windows as start-up creates them: the filter window's database button and menu
// item show the database window modally, and an export arrives with its kernel sum.
void TestMbMain::theProgramOpensTheDatabaseFromTheFilterWindow() {
    TRecordingReporter rep;
    TScriptedDialogs dlg;
    // TLumivexWindows builds and connects the windows as the program's start-up does, with the
    // recorders in place of real messages and dialogs.
    TLumivexWindows app(&rep, &dlg);
    TFormDFilter* filter = app.FormDFilter;
    TFormMicroBase* base = app.FormMicroBase;
    // Start-up has already opened a base, so the database button and menu item are enabled.
    QVERIFY(base->BaseIsOpen());
    auto* runDB = filter->findChild<QToolButton*>(QStringLiteral("TB1RunDB"));
    auto* goToDB = filter->findChild<QAction*>(QStringLiteral("MMGoToDB"));
    QVERIFY(runDB->isEnabled());
    QVERIFY(goToDB->isEnabled());
    filter->show();
    QVERIFY(QTest::qWaitForWindowActive(filter));
    bool shown = false;
    // The check runs inside the modal loop that the menu item starts, then closes the window
    // through its menu to end it.
    QTimer::singleShot(0, base, [&] {
        shown = base->isVisible() && QApplication::activeModalWidget() == base;
        base->findChild<QAction*>(QStringLiteral("MMClose"))->trigger();
    });
    goToDB->trigger();
    QVERIFY(shown);
    QVERIFY(!base->isVisible());
    // ScaleCurr is still the start value of 100: closing hands nothing over.
    QCOMPARE(app.Workspace.ScaleCurr, 100);  // closing took nothing over
    QTimer::singleShot(0, base, [&] {
        // The random tool gives a kernel whose sum the export must send as the scale.
        QTest::mouseClick(base->findChild<QToolButton*>(QStringLiteral("TB3Random")), Qt::LeftButton);
        QTest::mouseClick(base->findChild<QToolButton*>(QStringLiteral("sbtnExport")), Qt::LeftButton);
    });
    QTest::mouseClick(runDB, Qt::LeftButton);
    QCOMPARE(app.Workspace.KernelCurr, base->EditRec().Kernel);
    // The comparison is made in 64 bits, so the scale must equal the wide kernel sum exactly.
    QCOMPARE(int64_t(app.Workspace.ScaleCurr), WideKernelSum(base->EditRec().Kernel));
    QVERIFY(!app.Workspace.KernelFromBase);
    QCOMPARE(filter->findChild<QLineEdit*>(QStringLiteral("EdFScale"))->text(), QString::number(app.Workspace.ScaleCurr));
}

// A real write failure: the file may not grow past its size (as on a full disk). The
// append ends with the general error handler's message, which says why in Russian,
// nothing is written, and the next command works.
void TestMbMain::aFailedWriteEndsTheCommandAndTheProgramGoesOn() {
    const QByteArray base = BaseOf({{1, Named("first")}, {1, Named("second")}});
    TFixture f(&base);
    QVERIFY(f.Show());
    f.TypeName(QStringLiteral("third"));
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // The file-size limit raises SIGXFSZ, which would end the process; ignoring it makes the write
    // fail with an error instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = old;
    // A limit equal to the current size keeps the two records readable but lets no byte be
    // appended.
    full.rlim_cur = rlim_t(base.size());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    f.Click("TB2RecAdd");
    // The limit and the signal handler are restored straight after the click, so the writes that
    // follow, and the test runner, are not limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    QCOMPARE(f.Rep.Entries.size(), size_t(1));
    QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("error"));
    // The message names the file and then gives the reason from the system error, in Russian.
    QCOMPARE(f.Rep.Last(), U("Ошибка записи в базу фильтров : \r\n") + f.BasePath() +
                               U("\r\nФайл стал больше, чем разрешено."));
    // No partial record is left behind: the file matches the two-record base byte for byte.
    QCOMPARE(test::ReadAll(f.BasePath()), base);
    QVERIFY(f.Marked());  // nothing was stored
    QVERIFY(f.Form->BaseIsOpen());
    // The same add succeeds now that the limit is gone: the base stayed open and the edits stayed
    // in place.
    f.Click("TB2RecAdd");
    QCOMPARE(f.Count(), 3);
    QCOMPARE(f.Stored(2).Rec.FilterName, QStringLiteral("third"));
    QCOMPARE(test::ReadAll(f.BasePath()).left(base.size()), base);
}

QTEST_MAIN(TestMbMain)
#include "tst_MbMain.moc"
