// The histogram window in English: every page, hint, list and table, the reports and
// notes it writes after each command, and the messages of its routines, without a
// Russian letter; the message constants shown in English.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "FileError.h"
#include "GistogramGenerators.h"
#include "GistogramMain.h"
#include "GistogramMainData01.h"
#include "GistogramService01.h"
#include "GistogramStatistics.h"
#include "ImageControl.h"
#include "PointEditorModel.h"
#include "Queue2L.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "ScriptedDialogs.h"
#include "Translation.h"
#include "VisualPointEditor01.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Shoot;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;
using lumivex::test::TScriptedDialogs;

namespace {

// The photograph: many levels, so that every method has a curve to give.
TImgTabBGR Photo() { return test::PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// Sixteen grey levels.
TImgTabBGR Greys() { return test::GreyTable(4, 4, [](int x, int y) { return 16 * (4 * y + x); }); }

// A first click, then the double-click event and the closing release at the same point, so the
// gesture is seen the way a window system delivers it.
void DoubleClick(QWidget* w, QPoint pos) {
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}

// Form is declared last, so it is destroyed first, before the dialogs, the reporter and the
// workspace, which hold what it points to, and before the temporary directory goes.
struct TFixture {
    QTemporaryDir Dir;
    TWorkspace Ws;
    TRecordingReporter Rep;
    TScriptedDialogs Dialogs;
    std::unique_ptr<TFormGistogram> Form;

    // The workspace is wired before make_unique, so the form has the reporter, dialogs, data
    // directory and main image from its construction on.
    explicit TFixture(const TImgTabBGR& main) {
        Ws.Reporter = &Rep;
        Ws.Dialogs = &Dialogs;
        // Function files and folders land in a directory that is removed with the fixture.
        Ws.DataDir = Dir.path();
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormGistogram>(Ws);
        Form->show();
    }
    template <class T>
    T* Get(const char* name) const {
        T* c = Form->findChild<T*>(QString::fromLatin1(name));
        if (!c) qFatal("no %s", name);
        return c;
    }
    void Click(const char* button) { QTest::mouseClick(Get<QAbstractButton>(button), Qt::LeftButton); }
    // The memo's first line is the command's title; an empty memo gives an empty string.
    QString MemoTitle() const { return Get<QPlainTextEdit>("MemoRep")->toPlainText().section(QLatin1Char('\n'), 0, 0); }
    // Every Cyrillic text found in the window, one per line, so an empty result means none, and a
    // failed compare prints what was found.
    QString Russian() const {
        const QStringList found = CyrillicTexts(Form.get());
        return found.join(QLatin1Char('\n'));
    }
};

// The source text of a translated constant must come back in English.
void CheckEnglish(const char* context, const char* source) {
    // Without a loaded translation for this context and source, translate returns the source
    // unchanged.
    const QString shown = QCoreApplication::translate(context, source);
    QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
    // An unchanged text means the constant has no English entry under this context; with the check
    // above, a translation that keeps a Cyrillic letter also fails.
    QVERIFY2(shown != QString::fromUtf8(source), source);
}

}  // namespace

// The messageConstants_data slot feeds messageConstants one row per constant.
class TestGistogramEnglish : public QObject {
    Q_OBJECT
private slots:
    void everyPageAndEveryCommand();
    void routinesSpeakEnglish();
    void messageConstants_data();
    void messageConstants();
    void russianComesBackAfterTheScope();
};

void TestGistogramEnglish::everyPageAndEveryCommand() {
    // English until the end of the test, when the scope object is destroyed.
    TScopedLanguage english(QStringLiteral("en"));
    TFixture f(Photo());
    // The window must be exposed so its pages, charts and headers are built and laid out before
    // their texts are read.
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    // Both pages, both generator tabs, every list, hint and table header, before anything happens.
    QCOMPARE(f.Russian(), QString());
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("  Histograms"));
    QCOMPARE(f.Get<QComboBox>("cbBoxFuncFormula")->itemText(0), QStringLiteral(" Not chosen"));
    QCOMPARE(f.Get<QTableWidget>("SGridStat")->verticalHeaderItem(6)->text(), QStringLiteral("Median"));

    // Each command must leave no Cyrillic text anywhere and make no report entry, since a report
    // here would mean a refusal or warning instead of the command's work.
    const auto after = [&](const char* what, const std::function<void()>& action) {
        action();
        QVERIFY2(f.Russian().isEmpty(), qPrintable(QString::fromLatin1(what) + QStringLiteral(": ") + f.Russian()));
        QVERIFY2(f.Rep.Entries.empty(), what);
    };
    after("main histogram", [&] { f.Click("SpBttGistSrc"); });
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("   Histograms : MAIN image"));
    after("light readout", [&] { QTest::mouseMove(f.Get<TImageControl>("ImageGistLight"), QPoint(100, 100)); });
    Shoot(f.Form.get(), "histogram-window-en.png");
    after("finish histogram", [&] { f.Click("SpBttGistTrg"); });
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("   Histograms : FINISH image"));

    // The functions page, where the forecast column is shown once the main image has been prepared
    // in the background, allowed up to 30 seconds.
    f.Get<QTabWidget>("PageControl1")->setCurrentIndex(1);
    // The forecast note, first while the main image is prepared, then under the forecast.
    QVERIFY(QTest::qWaitFor([&] { return f.Form->PredictedGistograms() != nullptr; }, 30000));
    QCOMPARE(f.Get<QLabel>("stTextForecast")->text(),
             QStringLiteral("Grey: the main image; colour: the result of the curve."));
    after("invert", [&] { f.Click("TB1Neg"); });
    QCOMPARE(f.MemoTitle(), QStringLiteral("Points inverted in Y"));
    // After the inversion only the two end points exist, so this point falls between them.
    after("add a point", [&] { DoubleClick(f.Get<TImageControl>("ImageConv"), QPoint(200, 256)); });
    QCOMPARE(f.MemoTitle(), QStringLiteral("A new point added"));
    // Keep, new and restore run in this order, so the restore brings back the inverted curve with
    // the added point.
    after("keep", [&] { f.Click("TB1Save"); });
    after("new", [&] { f.Click("TB1New"); });
    after("restore", [&] { f.Click("TB1Load"); });
    QCOMPARE(f.MemoTitle(), QStringLiteral("Kept curve restored"));
    after("generator", [&] {
        auto* box = f.Get<QComboBox>("cbBoxFuncFormula");
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand to run the generator.
        box->setCurrentIndex(1);
        emit box->activated(1);
    });
    Shoot(f.Form.get(), "histogram-smooth-en.png");
    // The generator's count of points, not the pixels of the statistics grid.
    const QList<QLabel*> labels = f.Form->findChildren<QLabel*>();
    // Searched among all labels, because the generator's label is not reached by an object name
    // here.
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](const QLabel* l) { return l->text() == QLatin1String("Number of points"); }));
    after("special generator", [&] {
        f.Get<QTabWidget>("PageControlFunc")->setCurrentIndex(1);
        auto* box = f.Get<QComboBox>("cbBoxFuncType");
        box->setCurrentIndex(2);
        emit box->activated(2);
    });
    Shoot(f.Form.get(), "histogram-curves-en.png");
    // A method brings the functions page forward, so the charts page with the method buttons is
    // selected again before each click.
    for (const char* method : {"SpBttEqualize", "SpBttOtsu", "SpBttStretch"}) {
        f.Get<QTabWidget>("PageControl1")->setCurrentIndex(0);
        after(method, [&] { f.Click(method); });
        // Matched by prefix, since the Otsu and stretch titles end with a computed value.
        QVERIFY2(f.MemoTitle().startsWith(QLatin1String("Equalisation")) ||
                     f.MemoTitle().startsWith(QLatin1String("Otsu threshold on brightness Y : ")) ||
                     f.MemoTitle().startsWith(QLatin1String("Contrast stretch, clipped at each end % : ")),
                 qPrintable(f.MemoTitle()));
    }
    // No main image: the forecast says so.
    f.Ws.SrcImgTab.clear();
    // Hiding and showing again makes the form read the emptied main image and reset its forecast
    // note.
    f.Form->hide();
    f.Form->show();
    QCOMPARE(f.Get<QLabel>("stTextForecast")->text(), QStringLiteral("The main image is empty: no forecast."));
    QCOMPARE(f.Russian(), QString());
}

void TestGistogramEnglish::routinesSpeakEnglish() {
    TScopedLanguage english(QStringLiteral("en"));
    {  // a method refused: the image has no pixels
        // An empty table has no pixels, so equalisation is refused with exactly one report.
        TFixture f({});
        f.Click("SpBttEqualize");
        QCOMPARE(f.Rep.Texts(), QStringList{QStringLiteral("Histogram statistics : the image has no pixels.")});
    }
    {  // a point in a neighbour's column, and a typed value that is no level
        TFixture f(Greys());
        f.Get<QTabWidget>("PageControl1")->setCurrentIndex(1);
        auto* editor = f.Form->findChild<TPointEditor*>(QStringLiteral("PointEditor"));
        QVERIFY(editor);
        // Set directly, so the only gesture under test is the double click below.
        editor->SetPoints({{0, 0}, {50, 60}, {255, 255}});
        // Column 101 gives X 50, the column of the point (50, 60), so the new point is refused.
        DoubleClick(f.Get<TImageControl>("ImageConv"), QPoint(101, 300));
        QCOMPARE(f.Rep.Texts(), QStringList{QStringLiteral(
                                    " A point must lie right of the previous one and left of the next one.")});
    }
    {  // a damaged function file, a missing one and a huge one
        TFixture f({});
        const QString damaged = f.Dir.filePath(QStringLiteral("damaged.fcc"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The second line's input value is no number, giving one input error and none for output;
        // any error cancels the whole load.
        file.write("0\t0\r\nx\t7\r\n");
        file.close();
        f.Dialogs.Queue(damaged, 1);
        f.Click("TB1LoadFromFile");
        QCOMPARE(f.Rep.Texts(), QStringList{QStringLiteral("ERRORS FOUND WHILE LOADING THE FILE :\r\n"
                                                           "Input brightness errors  - 1\r\n"
                                                           "Output brightness errors - 0\r\n"
                                                           "FILE LOADING CANCELLED")});
        // The open dialog was asked with the English filter text.
        QCOMPARE(f.Dialogs.Requests.last().Request.Filters, QStringList{QStringLiteral("Function file (*.fcc)")});
        // The reader is used directly to reach the exceptions that the window turns into reports.
        TFunctionFileReader reader;
        const QString missing = f.Dir.filePath(QStringLiteral("missing.fcc"));
        try {
            reader.ReadFile(missing);
            // Reached only when ReadFile returns without throwing.
            QFAIL("a missing file was read");
        } catch (const TFileError& e) {
            QCOMPARE(e.Message(), QStringLiteral("File not found: ") + missing);
        }
        QFile huge(f.Dir.filePath(QStringLiteral("huge.fcc")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte past the limit; the contents are zeros, so only the size can cause the refusal.
        QVERIFY(huge.resize(kMaxFunctionFileBytes + 1));
        huge.close();
        try {
            reader.ReadFile(huge.fileName());
            QFAIL("a huge file was read");
        } catch (const TFileError& e) {
            QVERIFY2(!HasCyrillic(e.Message()), qPrintable(e.Message()));
            // Only the start is compared; the rest of the message is not checked beyond having no
            // Cyrillic letter.
            QVERIFY(e.Message().startsWith(QLatin1String("The file is too large to be a function file")));
        }
    }
}

// Each row names the translation context its routine uses; a constant checked under the wrong
// context would find no translation.
void TestGistogramEnglish::messageConstants_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    const auto add = [](const char* context, const char* source) {
        // The source text itself is the row's name, so a failing row shows which constant it is.
        QTest::newRow(source) << QByteArray(context) << QByteArray(source);
    };
    for (const char* s : {kCaptionGistogram, kCaptionGistSrc, kCaptionGistTrg, kTitleNewFunction, kTitleSaved,
                          kTitleLoaded, kTitleInverted, kTitlePointAdded, kTitlePointDeleted, kTitlePointMoved,
                          kForecastNone, kForecastPreparing, kForecastShown, kTitleEqualize, kTitleMatch, kTitleOtsu,
                          kTitleStretch})
        add("lumivex::TFormGistogram", s);
    for (const char* s : kStatRowNames) add("lumivex::TFormGistogram", s);
    for (const char* s : {kFormulaItems[0], kSpecialTypeItems[0], kSpecialTypeItems[1], kSpecialTypeItems[2],
                          kMsgBadGenerator})
        add("GistogramGenerators", s);
    for (const char* s : {kMsgStatNoPixels, kMsgOtsuOneLevel, kMsgStretchNoRange}) add("GistogramStatistics", s);
    add("Gistogram", kMsgCalculateChanels);
    for (const char* s : {kMsgSkipPoint, kMsgNotLevel, kMsgEndPointX, kMsgPointColumn}) add("PointEditor", s);
    for (const char* s : {kMsgNewLE, kMsgFreeLENotElement, kMsgFreeLEFailed, kMsgFreeQueue, kMsgAddLE, kMsgDelLEBusy})
        add("TQueue2L", s);
    for (const char* s : {kFunctionFileFilter, kMsgFunctionsDirFailed, kMsgFunctionFileExists, kMsgFunctionFileTooBig})
        add("FunctionFile", s);
}

void TestGistogramEnglish::messageConstants() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    // The language is set inside each row, since the data function runs before any row and each
    // row's scope ends with it.
    TScopedLanguage english(QStringLiteral("en"));
    CheckEnglish(context.constData(), source.constData());
}

void TestGistogramEnglish::russianComesBackAfterTheScope() {
    { TScopedLanguage english(QStringLiteral("en")); }
    TFixture f(Greys());
    QCOMPARE(f.Form->windowTitle(), QString::fromUtf8(kCaptionGistogram));
    f.Click("SpBttEqualize");
    QCOMPARE(f.MemoTitle(), QString::fromUtf8(kTitleEqualize));
}

// Builds main to create the application and run every private slot in declaration order; the moc
// include supplies the meta-object for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestGistogramEnglish)
#include "tst_GistogramEnglish.moc"
