// The comparison window in English: after a comparison, with a chosen file and when
// the pictures cannot be compared, no Russian letter in any text; the message
// constants shown in English.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "FormCompare.h"
#include "ImageCompare.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "ScriptedDialogs.h"
#include "Translation.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Shoot;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;
using lumivex::test::TScriptedDialogs;

namespace {

TImgTabBGR Photo() { return test::PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// Rows 10 to 39, bytes 30 to 149, which are pixels 10 to 49, are raised by 40 and clamped at 255.
TImgTabBGR Brighter(TImgTabBGR tab) {
    for (size_t r = 10; r < 40; ++r)
        for (size_t i = 30; i < 150; ++i) tab[r][i] = uint8_t(std::min(255, tab[r][i] + 40));
    return tab;
}

// Aborts with qFatal on a failed save, so no test continues with a file that was never written.
QString SavedBmp(const QTemporaryDir& dir, const char* name, const TImgTabBGR& table) {
    QImage image;
    ImgTabToImage(table, image, nullptr, nullptr);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "BMP")) qFatal("cannot write %s", name);
    return path;
}

QString Label(const QWidget& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

}  // namespace

class TestFormCompareEnglish : public QObject {
    Q_OBJECT
private slots:
    void afterEachComparison();
    void picturesThatCannotBeCompared();
    void messageConstants_data();
    void messageConstants();
};

void TestFormCompareEnglish::afterEachComparison() {
    // The language is switched for this test's scope, before the form is built, so every text it
    // creates is translated.
    TScopedLanguage english(QStringLiteral("en"));
    TWorkspace ws;
    TRecordingReporter rep;
    TScriptedDialogs dialogs;
    ws.Reporter = &rep;
    ws.Dialogs = &dialogs;
    ws.SrcImgTab = Photo();
    ws.TrgImgTab = Brighter(ws.SrcImgTab);
    TFormCompare form(ws);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Image comparison"));
    QVERIFY(!Label(form, "stTextDiffPixels").isEmpty());
    // CyrillicTexts lists the form's texts that contain Cyrillic letters; an empty list means
    // nothing was left untranslated.
    QCOMPARE(CyrillicTexts(&form), QStringList());
    Shoot(&form, "compare-window-en.png");
    // A file is asked for; cancelled, the window says none is chosen.
    dialogs.QueueCancel();
    form.findChild<QRadioButton*>("SpBttWithFile")->click();
    QCOMPARE(Label(form, "stTextCompare"), QStringLiteral("No file chosen."));
    QCOMPARE(CyrillicTexts(&form), QStringList());
    QTemporaryDir dir;
    // Brightened twice, the block is up to 80 higher than in the main picture, so the chosen file
    // differs and the figures are filled in.
    dialogs.Queue(SavedBmp(dir, "other.bmp", Brighter(Brighter(ws.SrcImgTab))), 4);
    form.findChild<QPushButton*>("SpBttChooseFile")->click();
    QCOMPARE(Label(form, "stTextCompareFile"), QStringLiteral("other.bmp"));
    QVERIFY(!Label(form, "stTextDiffPixels").isEmpty());
    QCOMPARE(CyrillicTexts(&form), QStringList());
    QVERIFY(rep.Entries.empty());
}

// Only the size mismatch adds a second line with both sizes; an empty picture gives the message
// alone.
void TestFormCompareEnglish::picturesThatCannotBeCompared() {
    TScopedLanguage english(QStringLiteral("en"));
    TWorkspace ws;
    const struct {
        TImgTabBGR main, finish;
        const char* note;
    } cases[] = {
        {Photo(), {}, "Image comparison : an image has no pixels."},
        {{{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}},
         "Image comparison : the images differ in size.\nMain image: 1 × 1, finish image: 1 × 2."},
    };
    for (const auto& c : cases) {
        ws.SrcImgTab = c.main;
        ws.TrgImgTab = c.finish;
        TFormCompare form(ws);
        QCOMPARE(Label(form, "stTextCompare"), QString::fromUtf8(c.note));
        QCOMPARE(CyrillicTexts(&form), QStringList());
    }
}

// Each source string is paired with the translation context it is looked up under: the window's
// own texts under its class name, the comparer's messages under "ImageCompare".
void TestFormCompareEnglish::messageConstants_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    for (const char* s : {kCaptionCompare, kUndoCompare, kCompareNoFile})
        QTest::newRow(s) << QByteArray("lumivex::TFormCompare") << QByteArray(s);
    for (const char* s : {kMsgCompareEmpty, kMsgCompareSizes})
        QTest::newRow(s) << QByteArray("ImageCompare") << QByteArray(s);
}

void TestFormCompareEnglish::messageConstants() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    TScopedLanguage english(QStringLiteral("en"));
    const QString shown = QCoreApplication::translate(context.constData(), source.constData());
    QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
    // QCoreApplication::translate returns the source unchanged when no translation exists, so a
    // differing result proves an English entry was found.
    QVERIFY(shown != QString::fromUtf8(source));
}

QTEST_MAIN(TestFormCompareEnglish)
#include "tst_FormCompareEnglish.moc"
