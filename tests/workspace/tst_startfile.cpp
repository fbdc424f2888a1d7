// A file named on the command line, and the folders of the user's files that start-up
// prepares.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "AboutMain.h"
#include "DataFolders.h"
#include "MainWindowTest.h"
#include "Translation.h"
#include "Version.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

const QString kData = QStringLiteral(LUMIVEX_TESTDATA);
const QString kStarter = QString::fromUtf8(kStarterBaseFile);
const QString kStarterEn = QString::fromLatin1(kStarterBaseFileEn);

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestStartFile : public TMainWindowTest {
    Q_OBJECT
private slots:
    void init() { OpenWindows(); }
    void cleanup() { app_.reset(); }

    void goodFileLoadsIntoTheMainImage() {
        app_->OpenStartFile(kData + "/jpeg/testorig.jpg");
        QVERIFY(LoadEnded(W()));
        QVERIFY2(rep_.Entries.empty(), qPrintable(rep_.Last()));
        QCOMPARE(int(Ws().SrcImgTab.size()), 149);
        QCOMPARE(int(Ws().SrcImgTab[0].size()), 227 * 3);
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), kSlotMain);
        QCOMPARE(W()->windowTitle(), QString::fromUtf8("  Lumivex Ver 3.3.1.1. Файл основного изображения : testorig.jpg"));
        QVERIFY(Ws().TrgImgTab.empty());
        // Like a load from the menu, it can be taken back.
        QVERIFY(Action("MMUndo")->isEnabled());
    }

    void badFileShowsOneMessageAndStartsEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named jpg") << "note.jpg" << QByteArray("not a picture\n");
        QTest::newRow("cut bmp") << "cut.bmp" << ReadFile(kData + "/bmpsuite/g/rgb24.bmp").left(300);
        QTest::newRow("missing file") << "" << QByteArray();
    }
    void badFileShowsOneMessageAndStartsEmpty() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("absent.png"));
        if (!name.isEmpty()) {
            path = dir.filePath(name);
            WriteFile(path, bytes);
        }
        const QImage blank = Parts(W()).ImageMain->Picture();
        app_->OpenStartFile(path);
        QVERIFY(LoadEnded(W()));
        QCOMPARE(int(rep_.Entries.size()), 1);
        QCOMPARE(rep_.Entries[0].Kind, QStringLiteral("error"));
        QVERIFY(Ws().SrcImgTab.empty());
        QCOMPARE(Parts(W()).ImageMain->Picture(), blank);
        QCOMPARE(Parts(W()).ImageMain->Desc()->FileName, QStringLiteral("NoName"));
        // The program goes on: the menu's load works.
        dlg_.Queue(kData + "/jpeg/testorig.jpg", 1);
        Action("MMLoadToSrc")->trigger();
        QVERIFY(LoadEnded(W()));
        QCOMPARE(int(Ws().SrcImgTab.size()), 149);
    }

    void aboutBoxNamesVersionAndLicence() {
        const auto* version = app_->FormAbout->findChild<QLabel*>("LbVersion");
        const auto* licence = app_->FormAbout->findChild<QLabel*>("LbLicense");
        QVERIFY(version && licence);
        QCOMPARE(version->text(), QString::fromUtf8("Версия 3.3.1.1"));
        QVERIFY(licence->text().contains(QStringLiteral("GPL-3.0-or-later")));
        app_->FormAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(app_->FormAbout));
        // The Russian texts, the longer ones, fit the fixed box with their lines wrapped.
        for (const QLabel* label : app_->FormAbout->findChildren<QLabel*>())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
        // docs/about-box.png is made here: LUMIVEX_SCREENSHOT_DIR=folder.
        if (const QString dir = qEnvironmentVariable("LUMIVEX_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(app_->FormAbout->grab().save(dir + "/about-box.png"));
        app_->FormAbout->hide();
    }
};

// PrepareDataFolders over program folders laid out as an installed program, a build
// tree and a copied folder; the user's data folder is a temporary XDG_DATA_HOME.
class TestDataFolders : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    TRecordingReporter rep_;
    QString Path(const QString& rel) const { return root_.filePath(rel); }
    QString UserDir() const { return Path("home/lumivex"); }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        qputenv("XDG_DATA_HOME", Path("home").toUtf8());
        QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
        // An installed program: bin/ beside share/lumivex/ with the starter bases.
        QDir().mkpath(Path("usr/bin"));
        WriteFile(Path("usr/share/lumivex/Filters/") + kStarter, "starter records");
        WriteFile(Path("usr/share/lumivex/Filters/") + kStarterEn, "English starter records");
        // An installed program whose shared files have the Russian base only.
        QDir().mkpath(Path("ru-only/bin"));
        WriteFile(Path("ru-only/share/lumivex/Filters/") + kStarter, "Russian only");
        // A build tree: the program's folder, and the starter bases where the build puts them.
        QDir().mkpath(Path("build/workspace"));
        WriteFile(Path("build/workspace/") + QString::fromUtf8(kBuildDataRelative) + "/Filters/" + kStarter,
                  "built records");
        WriteFile(Path("build/workspace/") + QString::fromUtf8(kBuildDataRelative) + "/Filters/" + kStarterEn,
                  "built English records");
        // A copied folder: the program alone.
        QDir().mkpath(Path("copy"));
    }
    void init() { rep_.Clear(); }

    // The first start in each language: the starter base of that language (the Russian
    // one where the English is missing), and no other.
    void dataFolderByLayout_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("starter");
        QTest::newRow("installed") << "usr/bin" << "home/lumivex" << "ru" << kStarter << QByteArray("starter records");
        QTest::newRow("build tree") << "build/workspace" << "build/workspace" << "ru" << kStarter
                                    << QByteArray("built records");
        QTest::newRow("copied folder") << "copy" << "copy" << "ru" << kStarter << QByteArray();
        QTest::newRow("installed, English") << "usr/bin" << "home/lumivex" << "en" << kStarterEn
                                            << QByteArray("English starter records");
        QTest::newRow("build tree, English") << "build/workspace" << "build/workspace" << "en" << kStarterEn
                                             << QByteArray("built English records");
        QTest::newRow("copied folder, English") << "copy" << "copy" << "en" << kStarterEn << QByteArray();
        QTest::newRow("English base missing") << "ru-only/bin" << "home/lumivex" << "en" << kStarter
                                              << QByteArray("Russian only");
    }
    void dataFolderByLayout() {
        QFETCH(QString, program);
        QFETCH(QString, data);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QByteArray, starter);
        QDir(Path(data) + "/Filters").removeRecursively();
        TScopedLanguage shown(language);
        QCOMPARE(DataDir(Path(program)), Path(data));
        QCOMPARE(PrepareDataFolders(Path(program), &rep_), Path(data));
        QVERIFY2(rep_.Entries.empty(), qPrintable(rep_.Last()));
        const QString copied = Path(data) + "/Filters/" + name;
        QCOMPARE(ReadFile(copied), starter);
        QCOMPARE(QFileInfo::exists(copied), !starter.isEmpty());
        QCOMPARE(QDir(Path(data) + "/Filters").entryList(QDir::Files),
                 starter.isEmpty() ? QStringList() : QStringList{name});
        if (data != program) QVERIFY(!QFileInfo::exists(Path(program) + "/Filters"));
    }

    // Only the first start brings the starter base: a user who deleted it keeps it deleted,
    // and a base the user changed is never overwritten.
    void starterOnlyOnTheFirstStart() {
        const QString filters = UserDir() + "/Filters/";
        QDir(UserDir()).removeRecursively();
        PrepareDataFolders(Path("usr/bin"), &rep_);
        QVERIFY(QFileInfo::exists(filters + kStarter));
        WriteFile(filters + "FilterBase.fdb", QByteArray());  // what the database window makes
        WriteFile(filters + kStarter, "changed by the user");
        PrepareDataFolders(Path("usr/bin"), &rep_);
        QCOMPARE(ReadFile(filters + kStarter), QByteArray("changed by the user"));
        QFile::remove(filters + kStarter);
        PrepareDataFolders(Path("usr/bin"), &rep_);
        QVERIFY(!QFileInfo::exists(filters + kStarter));
        QVERIFY(rep_.Entries.empty());
    }

    // A language chosen after the first start brings no second starter base.
    void laterLanguageBringsNoSecondBase() {
        const QString filters = UserDir() + "/Filters/";
        QDir(UserDir()).removeRecursively();
        {
            TScopedLanguage shown(QStringLiteral("en"));
            PrepareDataFolders(Path("usr/bin"), &rep_);
        }
        WriteFile(filters + "FilterBase.fdb", QByteArray());
        PrepareDataFolders(Path("usr/bin"), &rep_);
        QCOMPARE(QDir(filters).entryList(QDir::Files), (QStringList{kStarterEn, "FilterBase.fdb"}));
        QVERIFY(rep_.Entries.empty());
    }

    // The windows take their folders from the workspace's data folder.
    void windowsMakeTheirFoldersInTheDataFolder() {
        TScriptedDialogs dialogs;
        TLumivexWindows windows(&rep_, &dialogs);
        QCOMPARE(windows.Workspace.DataDir, QCoreApplication::applicationDirPath());
        QVERIFY(QFileInfo(windows.Workspace.DataDir + "/Filters/FilterBase.fdb").isFile());
        QVERIFY(QFileInfo(windows.Workspace.DataDir + "/Functions").isDir());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        TestStartFile t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestDataFolders t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_startfile.moc"
