// The filter database window in English: every text in each state of the window
// (records listed, deleted ones, an empty selection, the tools' default names, a base
// closed, no base at all), the messages the commands give, and the messages of the
// record store and the base files.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "ControlByName.h"
#include "DataFolders.h"
#include "FileError.h"
#include "KernelMatrix.h"
#include "MbFileTools01.h"
#include "MbFilterRec01.h"
#include "MbFilterStore01.h"
#include "MbMain.h"
#include "MbServiceDb01.h"
#include "MbTestFiles.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "ScriptedDialogs.h"
#include "Translation.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Shoot;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::TScopedLanguage;

namespace {

TFilterRec Named(const char* name, int type) {
    TFilterRec r;
    r.FilterName = QString::fromLatin1(name);
    r.Kernel[3][3] = 1;
    r.Scale = 1;
    r.FilterType = type;
    r.Comment = {QStringLiteral("first line"), QStringLiteral("second line")};
    return r;
}

// Latin names throughout: what the walk finds is the window's own text.
QByteArray LatinBase() {
    return test::RecordBytes(1, 0, Named("Box 3x3", 1)) + test::RecordBytes(1, 1, Named("Sharpen 3x3", 2)) +
           test::RecordBytes(0, 2, Named("Old edge", 3));
}

struct TFixture {
    QTemporaryDir Dir;
    TWorkspace Ws;
    test::TRecordingReporter Rep;
    test::TScriptedDialogs Dlg;
    std::unique_ptr<TFormMicroBase> Form;

    explicit TFixture(bool withBase = true) {
        Ws.DataDir = Dir.path();
        Ws.Reporter = &Rep;
        Ws.Dialogs = &Dlg;
        if (withBase) {
            QDir(Dir.path()).mkdir(QStringLiteral("Filters"));
            test::WriteAll(BasePath(), LatinBase());
        }
    }
    void Make() {
        Form = std::make_unique<TFormMicroBase>(Ws);
        Form->show();
    }
    QString BasePath() const { return Dir.path() + QStringLiteral("/Filters/FilterBase.fdb"); }
    QString InFilters(const char* name) const { return Dir.path() + QStringLiteral("/Filters/") + QLatin1String(name); }
    template <class T>
    T* W(const char* name) const {
        return test::Child<T>(*Form, name);
    }
    void Click(const char* name) { W<QToolButton>(name)->click(); }
    QString Name() const { return W<QLineEdit>("EditFilterName")->text(); }
    QStringList Russian() const { return CyrillicTexts(Form.get()); }
};

}  // namespace

class TestMbEnglish : public QObject {
    Q_OBJECT
private slots:
    void everyStateOfTheWindowIsEnglish();
    void withoutABaseTheWindowSaysSoInEnglish();
    void messagesOfTheCommandsAreEnglish();
    void messagesOfTheStoreAndTheFilesAreEnglish();
    void messageConstantsHaveTheirEnglish();
    void russianComesBackAfterEnglish();
    void englishStarterBaseReadsInEnglish();
};

void TestMbEnglish::everyStateOfTheWindowIsEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f;
    f.Make();
    f.Form->resize(760, 520);
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("  Current database : FilterBase.fdb"));
    QCOMPARE(f.W<QLabel>("STextStat")->text(), QStringLiteral("Working records selected"));
    QCOMPARE(f.W<QLabel>("LbOpenID")->text(), QStringLiteral("Database (Open)"));
    QCOMPARE(f.W<QListWidget>("LBoxSelector")->count(), 2);
    QCOMPARE(f.Russian(), QStringList{});
    // The type the record holds is shown by its English name.
    QCOMPARE(f.W<QComboBox>("CBoxFilterType")->currentText(), QStringLiteral("Smoothing"));
    Shoot(f.Form.get(), "database-window-en.png");

    f.Click("sbtnStatRestore");
    QCOMPARE(f.W<QLabel>("STextStat")->text(), QStringLiteral("Deleted records selected"));
    QCOMPARE(f.Name(), QStringLiteral("Old edge"));
    QCOMPARE(f.Russian(), QStringList{});
    f.Click("sbtnStatMain");

    // No record of the type asked for: the empty template, named in English.
    auto* request = f.W<QComboBox>("CbBoxRqFilterType");
    request->setCurrentIndex(3);
    emit request->activated(3);
    QCOMPARE(f.W<QListWidget>("LBoxSelector")->count(), 0);
    QCOMPARE(f.Name(), QStringLiteral("Empty filter template"));
    QCOMPARE(f.Russian(), QStringList{});

    // The tools' default names.
    f.Click("TB3Random");
    QVERIFY2(f.Name().startsWith(QStringLiteral("Random S")), qPrintable(f.Name()));
    QCOMPARE(f.Russian(), QStringList{});
    f.Ws.ScaleCurr = 1;
    f.Click("sbtnImport");
    QCOMPARE(f.Name(), QStringLiteral("Imported filter"));
    QCOMPARE(f.Russian(), QStringList{});
    f.Click("TB3Clean");
    QCOMPARE(f.Name(), QStringLiteral("Empty filter template"));

    // A base that cannot be opened leaves the window closed.
    f.Form->OpenBaseFile(f.InFilters("missing.fdb"));
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("  Current database : (Closed)"));
    QCOMPARE(f.W<QLabel>("LbOpenID")->text(), QStringLiteral("Database (Close)"));
    QCOMPARE(f.Russian(), QStringList{});
    QCOMPARE(f.Rep.Texts(), QStringList{});
}

void TestMbEnglish::withoutABaseTheWindowSaysSoInEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f(false);
    // A file where the base folder should be: neither folder nor base can be made.
    test::WriteAll(f.Dir.path() + QStringLiteral("/Filters"), QByteArray("x"));
    f.Make();
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("  YOU NEED TO OPEN A DATABASE!"));
    QCOMPARE(f.W<QLabel>("LbOpenID")->text(), QStringLiteral("Database (Open/Close)"));
    Shoot(f.Form.get(), "database-window-nobase-en.png");
    QCOMPARE(f.Russian(), QStringList{});
    QCOMPARE(f.Rep.Texts().size(), 1);
    QVERIFY(f.Rep.Last().startsWith(QStringLiteral("MicroBase : CANNOT CREATE the folder for *.fdb files : \r\n")));
    QVERIFY(!HasCyrillic(f.Rep.Last()));
}

void TestMbEnglish::messagesOfTheCommandsAreEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f;
    f.Make();
    // Delete with nothing selected: switch to a type with no records first.
    auto* request = f.W<QComboBox>("CbBoxRqFilterType");
    request->setCurrentIndex(3);
    emit request->activated(3);
    f.Click("TB2RecDelete");
    // A word and a 0 for the scale, a name the base cannot store, a kernel too large
    // for the scale tool.
    f.W<QLineEdit>("EditScale")->setText(QStringLiteral("abc"));
    f.W<QLineEdit>("EditScale")->setText(QStringLiteral("0"));
    f.W<QLineEdit>("EditFilterName")->setText(QStringLiteral("Box \u6F22"));
    f.Click("TB2RecAdd");
    // The filter window never hands over such a kernel, but a sum beyond 32 bits is
    // what the tool refuses.
    f.Ws.KernelCurr = {};
    f.Ws.KernelCurr[0][0] = f.Ws.KernelCurr[0][1] = 2000000000;
    f.Ws.ScaleCurr = 1;
    f.Click("sbtnImport");
    f.Click("TB3Scale");
    // Save-as into the open base, new base over an existing file (declined), save-as
    // over an existing file (declined), a new base (not opened).
    test::WriteAll(f.InFilters("other.fdb"), QByteArray());
    f.Dlg.Queue(f.BasePath(), 1);
    f.Click("TB1SaveDB");
    f.Dlg.Queue(f.InFilters("other.fdb"), 1);
    f.Click("TB1NewDB");
    f.Dlg.Queue(f.InFilters("other.fdb"), 1);
    f.Click("TB1SaveDB");
    f.Dlg.Queue(f.InFilters("fresh.fdb"), 1);
    f.Click("TB1NewDB");

    const QStringList expected{
        QStringLiteral("First choose a record in the record selector ..."),
        KernelText(kMsgScaleBelowOne),
        QStringLiteral("The record was not saved: the database encoding (Windows-1251) has no such characters.\r\n"
                       "In the filter name : \u6F22\r\nReplace or delete them and repeat the command."),
        KernelText(kMsgKernelTooLarge),
        QStringLiteral("Saving into the current database is NOT ALLOWED\r\nChoose another name for the database you save"),
        QStringLiteral("The database named : other.fdb\r\n already exists! RE-CREATE it?"),
        QStringLiteral("The database named : other.fdb\r\n already exists! OVERWRITE it?"),
        QStringLiteral("Open the new database named :\r\nfresh.fdb ?"),
    };
    QStringList texts = f.Rep.Texts();
    QCOMPARE(texts.size(), expected.size() + 1);
    // The refusal of the word quotes it with the engine's words around the scale's.
    const QString word = texts.takeAt(1);
    QVERIFY2(word.contains(QStringLiteral("abc\r\n Is not a natural number.\r\n")), qPrintable(word));
    QVERIFY2(!HasCyrillic(word), qPrintable(word));
    QCOMPARE(texts, expected);
    QCOMPARE(f.Russian(), QStringList{});
}

void TestMbEnglish::messagesOfTheStoreAndTheFilesAreEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.fdb"));
    test::WriteAll(path, LatinBase());
    // A read the device refuses ends the command with the store's message.
    auto file = std::make_unique<test::TFailingFile>(path);
    QVERIFY(file->open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    test::TFailingFile* device = file.get();
    TMicroBase store(kFilterRecSize);
    QVERIFY(store.OpenBaseDevice(std::move(file), path));
    device->FailAt = device->Calls + 2;
    QString message;
    try {
        ReadFilterRec(store, 1);
    } catch (const TFileError& e) {
        message = e.Message();
    }
    QVERIFY2(message.startsWith(QStringLiteral("Error reading the filter database : \r\n") + path), qPrintable(message));

    // A base that cannot be created is reported through the reporter.
    test::TRecordingReporter rep;
    QVERIFY(!CreateEmptyBase(dir.filePath(QStringLiteral("no/such/folder/x.fdb")), &rep));
    QVERIFY(rep.Last().startsWith(QStringLiteral("MicroBase : CANNOT CREATE the file of the new database : \r\n")));
}

void TestMbEnglish::messageConstantsHaveTheirEnglish() {
    const std::pair<const char*, QString (*)(const char*)> texts[] = {
        {kMsgCannotOpen, &MicroBaseText},
        {kMsgSaveIntoCurrent, &BaseFilesText},
        {kMsgCannotCreateBase, &BaseFilesText},
        {kFilterTypeNames[0], &FilterRecordText},
        {kFilterTypeNames[1], &FilterRecordText},
        {kFilterTypeNames[2], &FilterRecordText},
        {kFilterTypeNames[3], &FilterRecordText},
        {kEmptyTemplateName, &FilterRecordText},
        {kImportedName, &FilterRecordText},
        {kRandomNamePrefix, &FilterRecordText},
        {kMsgUnstorableText, &FilterRecordText},
        {kMsgChangeTheText, &FilterRecordText},
    };
    const TScopedLanguage english(QStringLiteral("en"));
    for (const auto& [source, show] : texts) {
        const QString shown = show(source);
        QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
        QVERIFY2(shown != QString::fromUtf8(source), source);
        QCOMPARE(shown.count(QStringLiteral("\r\n")), QString::fromUtf8(source).count(QStringLiteral("\r\n")));
    }
}

void TestMbEnglish::russianComesBackAfterEnglish() {
    { const TScopedLanguage english(QStringLiteral("en")); }
    TFixture f;
    f.Make();
    f.Form->resize(760, 520);
    Shoot(f.Form.get(), "database-window-ru.png");
    auto* request = f.W<QComboBox>("CbBoxRqFilterType");
    request->setCurrentIndex(3);
    emit request->activated(3);
    QCOMPARE(f.Name(), QString::fromUtf8(kEmptyTemplateName));
    QCOMPARE(f.W<QComboBox>("CBoxFilterType")->itemText(1), QString::fromUtf8("Сглаживающий"));
}

// The English starter base the build makes, opened as a teacher who chose English
// opens it: every record's name, comment and type in English.
void TestMbEnglish::englishStarterBaseReadsInEnglish() {
    const TScopedLanguage english(QStringLiteral("en"));
    TFixture f;
    const QString starter = f.InFilters(kStarterBaseFileEn);
    QVERIFY(QFile::copy(QStringLiteral(LUMIVEX_BUILD_DATA_DIR "/Filters/") + QLatin1String(kStarterBaseFileEn), starter));
    f.Make();
    f.Form->resize(760, 520);
    f.Form->OpenBaseFile(starter);
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("  Current database : Classic filters.fdb"));
    auto* list = f.W<QListWidget>("LBoxSelector");
    QCOMPARE(list->count(), 19);
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        QCOMPARE(f.Name(), list->item(row)->text());
        QVERIFY2(!f.W<QPlainTextEdit>("Memo1")->toPlainText().isEmpty(), qPrintable(f.Name()));
        QCOMPARE(f.Russian(), QStringList{});
    }
    list->setCurrentRow(2);
    Shoot(f.Form.get(), "database-window-starter-en.png");
    QCOMPARE(f.Rep.Texts(), QStringList{});
}

QTEST_MAIN(TestMbEnglish)
#include "tst_MbEnglish.moc"
