// The comparison window: a picture with itself, a known difference held to
// lumivex-cli's numbers and map, the map put into the finish image as an undo step
// through the main window, a chosen file, and pictures that cannot be compared.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QCheckBox>
#include <QTimer>
#include <QtTest>

#include "Bitmaps.h"
#include "CliRunner.h"
#include "EngineImgService01.h"
#include "FormCompare.h"
#include "ImageControl.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MainWindowParts.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "ScriptedDialogs.h"

using namespace lumivex;
using lumivex::test::Shoot;
using lumivex::test::Cli;
using lumivex::test::SavedBmp;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;

namespace {

// The message constants are UTF-8 text in Russian, so they go through this before being compared
// with label texts.
QString U(const char* s) { return QString::fromUtf8(s); }

TImgTabBGR Photo() {
    QImage image(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm"));
    TImgTabBGR tab;
    BitMapToImgTab(image.convertToFormat(QImage::Format_BGR888), tab, nullptr, nullptr);
    return tab;
}

// The photograph with a brightened block and a darkened stripe: what a student's own
// implementation that goes wrong in places might give.
TImgTabBGR Edited(TImgTabBGR tab) {
    // Rows 20 to 59, bytes 60 to 179, which are pixels 20 to 59, are raised by 40 and clamped at
    // 255.
    for (size_t r = 20; r < 60; ++r)
        for (size_t i = 60; i < 180; ++i) tab[r][i] = uint8_t(std::min(255, tab[r][i] + 40));
    // Bytes 300 to 311 are pixels 100 to 103; they are halved in every row, making a vertical
    // stripe.
    for (size_t r = 0; r < tab.size(); ++r)
        for (size_t i = 300; i < 312; ++i) tab[r][i] = uint8_t(tab[r][i] / 2);
    return tab;
}

// Reads the four result labels into lumivex-cli's "NAME\tvalue" lines, so the window's figures can
// be compared with the command's output line for line.
QStringList Numbers(const QWidget* form) {
    QStringList out;
    for (const auto& [name, label] : {std::pair{"PIXELS", "stTextDiffPixels"}, std::pair{"MAXDIFF", "stTextDiffMax"},
                                      std::pair{"MSE", "stTextMse"}, std::pair{"PSNR", "stTextPsnr"}})
        out << QString::fromLatin1(name) + QLatin1Char('\t') +
                   form->findChild<QLabel*>(QString::fromLatin1(label))->text();
    return out;
}

}  // namespace

class TestFormCompare : public QObject {
    Q_OBJECT
private slots:
    void aPictureWithItself();
    void knownDifferenceIntoTheFinishImage();
    void aChosenFile();
    void picturesThatCannotBeCompared();
    void aLargeMapFitsTheWindowOnRequest();
};

// The hand-over button stays enabled even though the map is all black; only a missing or
// mismatched picture disables it.
void TestFormCompare::aPictureWithItself() {
    TWorkspace ws;
    TRecordingReporter rep;
    ws.Reporter = &rep;
    ws.SrcImgTab = Photo();
    ws.TrgImgTab = ws.SrcImgTab;
    TFormCompare form(ws);
    QCOMPARE(Numbers(&form), (QStringList{"PIXELS\t0", "MAXDIFF\t0", "MSE\t0.000000", "PSNR\tinf"}));
    QVERIFY(form.findChild<QPushButton*>("SpBttDiffToFinish")->isEnabled());
    const QImage map = form.findChild<TImageControl*>("ImageDiff")->Picture();
    QCOMPARE(map.size(), QSize(TableWidth(ws.SrcImgTab), TableHeight(ws.SrcImgTab)));
    QImage black(map.size(), map.format());
    black.fill(Qt::black);
    QCOMPARE(map, black);
    // A successful comparison sends nothing to the reporter.
    QVERIFY(rep.Entries.empty());
}

void TestFormCompare::knownDifferenceIntoTheFinishImage() {
    TScriptedDialogs dialogs;
    TRecordingReporter rep;
    TLumivexWindows app(&rep, &dialogs);
    app.Workspace.SrcImgTab = Photo();
    app.Workspace.TrgImgTab = Edited(Photo());
    // Kept before the window opens, so the undo at the end can be checked against it.
    const TImgTabBGR finish = app.Workspace.TrgImgTab;
    QTemporaryDir dir;
    const QString diffFile = dir.filePath(QStringLiteral("diff.bmp"));
    // The same two pictures go through the command-line tool, whose figures and map file are the
    // reference for the window.
    const QStringList cli = Cli({QStringLiteral("compare"), SavedBmp(dir, "a.bmp", app.Workspace.SrcImgTab),
                                 SavedBmp(dir, "b.bmp", finish), diffFile});
    TImgTabBGR cliMap;
    BitMapToImgTab(QImage(diffFile).convertToFormat(QImage::Format_BGR888), cliMap, nullptr, nullptr);
    QStringList shown;
    double zoom = 0;
    QSize view;
    // The window opens modally, so trigger() below does not return until it closes; this timer
    // runs inside the window's own event loop, reads what it shows, then clicks the hand-over
    // button, and that click is what lets trigger() return.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFormCompare*>(QApplication::activeModalWidget());
        // Without the window, shown stays empty and the comparison with the command's output
        // fails.
        if (!form) return;
        shown = Numbers(form);
        zoom = form->findChild<TImageControl*>("ImageDiff")->ZoomFactor();
        view = form->findChild<QScrollArea*>("ScrollBoxDiff")->maximumViewportSize();
        Shoot(form, "compare-window.png");
        QTest::mouseClick(form->findChild<QPushButton*>("SpBttDiffToFinish"), Qt::LeftButton);
    });
    app.FormLumivex->findChild<QAction*>("MMCompare")->trigger();
    QCOMPARE(shown, cli);
    // The 227 x 149 map magnified to fill its view (the window fits the screen), in whole pixels.
    QVERIFY2(zoom >= 1 && zoom == std::floor(zoom), qPrintable(QString::number(zoom)));
    QVERIFY(227 * zoom <= view.width() && 149 * zoom <= view.height());
    QVERIFY(227 * (zoom + 1) > view.width() || 149 * (zoom + 1) > view.height());
    // Guards against an edit that changed nothing, which would make the hand-over check trivial.
    QVERIFY(shown[0] != QLatin1String("PIXELS\t0"));
    // The map is the finish image now, drawn, and one undo step brings the old one back.
    QCOMPARE(app.Workspace.TrgImgTab, cliMap);
    QImage drawn;
    ImgTabToImage(cliMap, drawn, nullptr, nullptr);
    QCOMPARE(test::Parts(app.FormLumivex).TargetImage->Picture(), drawn);
    // The main window switches to the finish page so the new image is shown.
    QCOMPARE(test::Parts(app.FormLumivex).PageControl1->currentIndex(), kSlotFinish);
    app.FormLumivex->findChild<QAction*>("MMUndo")->trigger();
    QCOMPARE(app.Workspace.TrgImgTab, finish);
    QVERIFY(rep.Entries.empty());

    // Closed without taking the map: nothing changes, no step.
    QTimer::singleShot(0, [&] {
        if (auto* form = qobject_cast<TFormCompare*>(QApplication::activeModalWidget()))
            QTest::mouseClick(form->findChild<QPushButton*>("SpBttClose"), Qt::LeftButton);
    });
    // The undo action's text is taken as the sign of the last step; an unchanged text means
    // closing pushed no new step.
    QAction* undo = app.FormLumivex->findChild<QAction*>("MMUndo");
    const QString undoBefore = undo->text();
    app.FormLumivex->findChild<QAction*>("MMCompare")->trigger();
    QCOMPARE(app.Workspace.TrgImgTab, finish);
    QCOMPARE(undo->text(), undoBefore);
}

void TestFormCompare::aChosenFile() {
    TWorkspace ws;
    TRecordingReporter rep;
    TScriptedDialogs dialogs;
    ws.Reporter = &rep;
    ws.Dialogs = &dialogs;
    ws.SrcImgTab = Photo();
    QTemporaryDir dir;
    const QString same = SavedBmp(dir, "same.bmp", ws.SrcImgTab);
    const QString other = SavedBmp(dir, "other.bmp", Edited(ws.SrcImgTab));
    // The finish image is left empty, so the window starts in its "nothing to compare" state.
    TFormCompare form(ws);
    // No finish image: nothing to compare, nothing to hand over.
    QCOMPARE(form.findChild<QLabel*>("stTextCompare")->text(), U(kMsgCompareEmpty));
    QVERIFY(!form.findChild<QPushButton*>("SpBttDiffToFinish")->isEnabled());
    // Choosing "a file" asks for one; cancelled, the window says none is chosen.
    dialogs.QueueCancel();
    form.findChild<QRadioButton*>("SpBttWithFile")->click();
    QCOMPARE(form.findChild<QLabel*>("stTextCompare")->text(), U(kCompareNoFile));
    QVERIFY(!form.findChild<QPushButton*>("SpBttDiffToFinish")->isEnabled());
    // Choosing the main picture's own file must give an infinite PSNR, as comparing a picture with
    // itself does.
    dialogs.Queue(same, 4);
    form.findChild<QPushButton*>("SpBttChooseFile")->click();
    QCOMPARE(Numbers(&form).last(), QStringLiteral("PSNR\tinf"));
    dialogs.Queue(other, 4);
    form.findChild<QPushButton*>("SpBttChooseFile")->click();
    // The window compares the main picture with the chosen file, so its figures must match the
    // command run on the two saved files.
    QCOMPARE(Numbers(&form), Cli({QStringLiteral("compare"), same, other}));
    // Only the file name is shown, not its directory.
    QCOMPARE(form.findChild<QLabel*>("stTextCompareFile")->text(), QStringLiteral("other.bmp"));
    QVERIFY(form.findChild<QPushButton*>("SpBttDiffToFinish")->isEnabled());
}

void TestFormCompare::picturesThatCannotBeCompared() {
    TWorkspace ws;
    TRecordingReporter rep;
    ws.Reporter = &rep;
    struct Case {
        const char* name;
        TImgTabBGR main, finish;
        const char* message;
        // Sizes are written as width × height: one pixel in one row against one pixel in two rows
        // gives 1 × 1 and 1 × 2.
        const char* sizes;  // the two sizes, where they differ
    } cases[] = {
        {"no finish image", Photo(), {}, kMsgCompareEmpty, ""},
        {"no main image", {}, Photo(), kMsgCompareEmpty, ""},
        {"a row more", {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}, kMsgCompareSizes, "\nОсновное изображение: 1 × 1, финишное: 1 × 2."},
        {"wider", {{1, 2, 3, 4, 5, 6}}, {{1, 2, 3}}, kMsgCompareSizes, "\nОсновное изображение: 2 × 1, финишное: 1 × 1."},
    };
    for (const Case& c : cases) {
        ws.SrcImgTab = c.main;
        ws.TrgImgTab = c.finish;
        TFormCompare form(ws);
        QVERIFY2(form.findChild<QLabel*>("stTextCompare")->text() == U(c.message) + U(c.sizes), c.name);
        // A refusal leaves each result label with a name and no value.
        QVERIFY2(Numbers(&form) == (QStringList{"PIXELS\t", "MAXDIFF\t", "MSE\t", "PSNR\t"}), c.name);
        QVERIFY2(!form.findChild<QPushButton*>("SpBttDiffToFinish")->isEnabled(), c.name);
        // No map is built when the comparison is refused, so there is nothing to hand over.
        QVERIFY2(form.DifferenceMap().empty(), c.name);
    }
    QVERIFY(rep.Entries.empty());
}

// A map larger than the view is shown point for point and scrolled; asked to fit, the
// whole map is in the view, and a small one keeps its whole magnification.
void TestFormCompare::aLargeMapFitsTheWindowOnRequest() {
    TWorkspace ws;
    TRecordingReporter rep;
    ws.Reporter = &rep;
    for (const QSize size : {QSize(2000, 1500), QSize(40, 30)}) {
        ws.SrcImgTab.assign(size_t(size.height()), std::vector<uint8_t>(size_t(size.width()) * 3, 10));
        ws.TrgImgTab = ws.SrcImgTab;
        ws.TrgImgTab[7][9] = 200;
        TFormCompare form(ws);
        // A 900 × 600 window is smaller than the 2000 × 1500 map and much larger than the 40 × 30
        // one.
        form.resize(900, 600);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* map = form.findChild<TImageControl*>("ImageDiff");
        auto* box = form.findChild<QScrollArea*>("ScrollBoxDiff");
        auto* fit = form.findChild<QCheckBox*>("ChkFitDiff");
        QVERIFY(fit && !fit->isChecked());
        const double unfitted = map->ZoomFactor();
        // Unfitted, the large map is drawn at zoom 1 and scrolled; the small one gets a
        // whole-number magnification.
        QCOMPARE(unfitted, size.width() > 1000 ? 1.0 : std::floor(unfitted));
        fit->click();
        // QTRY_ retries because the scroll area lays out the resized map only after events have
        // been processed.
        QTRY_VERIFY2(box->viewport()->rect().contains(QRect(QPoint(), map->size())),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(map->width()).arg(map->height()).arg(box->viewport()->width()).arg(box->viewport()->height())));
        // Fitting shrinks only the large map; the small one already fits and keeps its zoom.
        QCOMPARE(map->ZoomFactor() < 1.0, size.width() > 1000);
        if (size.width() < 1000) QCOMPARE(map->ZoomFactor(), unfitted);
        fit->click();
        // Unchecking brings back exactly the zoom shown before fitting.
        QCOMPARE(map->ZoomFactor(), unfitted);
    }
    QVERIFY(rep.Entries.empty());
}

// Creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(TestFormCompare)
#include "tst_FormCompare.moc"
