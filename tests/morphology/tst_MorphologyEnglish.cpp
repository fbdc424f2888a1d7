// The segmentation window in English: every page, with a pixel explained on each and
// while the work runs, shows no Russian letter; the message constants and the routines'
// refusals it passes on are English too.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QThreadPool>
#include <QtTest>
#include <memory>

#include "ControlByName.h"
#include "ImageControl.h"
#include "MorphologyMain.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "StructElementGrid.h"
#include "TestTables.h"
#include "Translation.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Child;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;

namespace {

// The photo is read from the test data as a BGR table.
TImgTabBGR Photo() { return test::PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// The recorder is set as the workspace's reporter so that every message the window sends can be
// counted and read.
struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormMorphology> Form;
    explicit TFixture(const TImgTabBGR& main) {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormMorphology>(Ws);
        Form->show();
    }
    ~TFixture() {
        Form->hide();
        // This waits until every job of the global thread pool is done, so that no background work
        // is still running when the form, recorder and workspace members are destroyed.
        QThreadPool::globalInstance()->waitForDone();
    }
    template <class T>
    T* C(const char* name) { return Child<T>(*Form, name); }
    // The wait ends when the form is no longer busy, and returns false if that has not happened
    // within 60 seconds.
    bool Settle() { return QTest::qWaitFor([this] { return !Form->Busy(); }, 60000); }
    // The Cyrillic texts found in the form's widgets are joined by newlines, so an empty result
    // means none was found.
    QString Russian() const { return CyrillicTexts(Form.get()).join(QLatin1Char('\n')); }
    // A click in the centre of the fragment's view fills the inspector for that pixel.
    void ClickMiddle() {
        auto* img = C<TImageControl>("ImgFragment");
        QTest::mouseClick(img, Qt::LeftButton, {}, img->rect().center());
    }
};

}  // namespace

class TestMorphologyEnglish : public QObject {
    Q_OBJECT
private slots:
    void everyPageWithAPixelExplained();
    void refusalsSpeakEnglish();
    void messageConstants_data();
    void messageConstants();
};

void TestMorphologyEnglish::everyPageWithAPixelExplained() {
    TScopedLanguage english(QStringLiteral("en"));
    TFixture f(Photo());
    QVERIFY(f.Form->Prepare());
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("Morphology and edges"));
    auto* pages = f.C<QTabWidget>("PageControl1");
    QCOMPARE(pages->tabText(kPageMorph), QStringLiteral("Morphology"));
    // Each operation of the list, with a two-step one explained.
    auto* ops = f.C<QComboBox>("CBoxMorphOp");
    // Each operation is chosen in turn and a pixel is clicked. The inspector must then be
    // non-empty, and a failure names the operation.
    for (int i = 0; i < ops->count(); ++i) {
        ops->setCurrentIndex(i);
        f.ClickMiddle();
        QVERIFY2(!f.C<QTextEdit>("TxtInspector")->toPlainText().isEmpty(), qPrintable(ops->currentText()));
        QCOMPARE(f.Russian(), QString());
    }
    // This checks the inspector's text left by the last operation of the loop.
    QVERIFY(f.C<QTextEdit>("TxtInspector")->toPlainText().contains(QLatin1String("Erosion of the main image")));
    f.C<QComboBox>("CBoxSEShape")->setCurrentIndex(2);
    QCOMPARE(f.C<QComboBox>("CBoxSEShape")->currentText(), QStringLiteral("Disk"));
    QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
    // The busy label is read right after the click and before Settle, so it is the text shown
    // while the work runs.
    QCOMPARE(f.C<QLabel>("StTxtBusy")->text(), QStringLiteral("Computing the result…"));
    QCOMPARE(f.Russian(), QString());
    QVERIFY(f.Settle());
    for (int page : {kPageThreshold, kPageEdges, kPageCanny}) {
        pages->setCurrentIndex(page);
        // On the threshold page, Otsu is pressed first so that this page too has work to settle.
        if (page == kPageThreshold) QTest::mouseClick(f.C<QPushButton>("BtnOtsu"), Qt::LeftButton);
        QVERIFY(f.Settle());
        f.ClickMiddle();
        QVERIFY2(!f.C<QTextEdit>("TxtInspector")->toPlainText().isEmpty(), qPrintable(pages->tabText(page)));
        QCOMPARE(f.Russian(), QString());
    }
    // Canny's stages each, and a slider moved while its work runs.
    auto* stages = f.C<QComboBox>("CBoxCannyStage");
    for (int i = 0; i < stages->count(); ++i) {
        stages->setCurrentIndex(i);
        QCOMPARE(f.Russian(), QString());
    }
    // Moving the slider starts the work. The label is again read before Settle.
    f.C<QSlider>("TrackBarHigh")->setValue(300);
    QCOMPARE(f.C<QLabel>("StTxtBusy")->text(), QStringLiteral("Computing the detector's stages…"));
    QCOMPARE(f.Russian(), QString());
    QVERIFY(f.Settle());
    f.ClickMiddle();
    QVERIFY(f.C<QTextEdit>("TxtInspector")->toPlainText().contains(QLatin1String("Class: ")));
    QCOMPARE(f.Russian(), QString());
    test::Shoot(f.Form.get(), "morphology-window-en.png");
    // No message may have been reported, and on failure all recorded texts are shown, joined by
    // '|'.
    QVERIFY2(f.Rep.Entries.empty(), qPrintable(f.Rep.Texts().join('|')));
}

void TestMorphologyEnglish::refusalsSpeakEnglish() {
    TScopedLanguage english(QStringLiteral("en"));
    {
        // The form is hidden before Open, so Open must refuse the empty main image itself, with
        // exactly this one message.
        TFixture f({});
        f.Form->hide();
        f.Form->Open();
        QCOMPARE(f.Rep.Texts(), QStringList{QStringLiteral(" The main image is empty: there is nothing to process.")});
    }
    {
        TFixture f(Photo());
        QVERIFY(f.Form->Prepare());
        auto* grid = f.C<TStructElementGrid>("SGridSE");
        // Each click toggles a cell, and after all nine the grid has no cell at 1, which the label
        // reports.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, c)).center());
        QCOMPARE(f.C<QLabel>("StTxtSE")->text(),
                 QStringLiteral(" The structuring element has no cell at 1: switch on at least one cell."));
        QCOMPARE(f.Russian(), QString());
    }
    {  // the histogram's own refusal, passed on
        // A picture of one grey level has no Otsu threshold. Exactly one refusal must be reported,
        // and it must be non-empty and hold no Cyrillic letter.
        TFixture f(test::GreyTable(8, 8, [](int, int) { return 9; }));
        QVERIFY(f.Form->Prepare());
        f.C<QTabWidget>("PageControl1")->setCurrentIndex(kPageThreshold);
        QTest::mouseClick(f.C<QPushButton>("BtnOtsu"), Qt::LeftButton);
        QCOMPARE(f.Rep.Entries.size(), size_t(1));
        QVERIFY2(!HasCyrillic(f.Rep.Last()) && !f.Rep.Last().isEmpty(), qPrintable(f.Rep.Last()));
    }
}

void TestMorphologyEnglish::messageConstants_data() {
    QTest::addColumn<QByteArray>("source");
    // Each message constant becomes its own data row, named by its source text.
    for (const char* s : {kMsgMorphNoMainImage, kMsgSeNoOnes, kMsgApplyBusy, kMsgCannyBusy, kUndoMorphology,
                          kUndoThreshold, kUndoEdges, kUndoCanny})
        QTest::newRow(s) << QByteArray(s);
}

void TestMorphologyEnglish::messageConstants() {
    QFETCH(QByteArray, source);
    TScopedLanguage english(QStringLiteral("en"));
    const QString shown = TFormMorphology::tr(source.constData());
    QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
    // The shown text must differ from the source text, so the constant must have a translation and
    // not be passed through unchanged.
    QVERIFY(shown != QString::fromUtf8(source));
}

QTEST_MAIN(TestMorphologyEnglish)
#include "tst_MorphologyEnglish.moc"
