// The channels window and the image size dialog in English: ready, under the pointer,
// while busy and refusing a size, no Russian letter in any text; their message
// constants and the menu entries in English.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QtTest>
#include <memory>

#include "ChannelsMain.h"
#include "ImageControl.h"
#include "ImageSizeMain.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "Translation.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::CyrillicTexts;
using lumivex::test::HasCyrillic;
using lumivex::test::PictureTable;
using lumivex::test::Ramp;
using lumivex::test::Shoot;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;

namespace {

// The photo the other colour tests also load; at 100 % the size dialog below reports it as 227 ×
// 149 pixels.
TImgTabBGR Photo() { return PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// Aborts the whole test binary with qFatal when no child has that object name, so a renamed widget
// stops the run at once instead of failing later on a null pointer.
template <class T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

// Joins every Cyrillic text that CyrillicTexts finds under the widget, one per line; an empty
// string means nothing Russian is shown, and a non-empty one doubles as the failure message.
QString Russian(const QWidget* w) { return CyrillicTexts(w).join(QLatin1Char('\n')); }

}  // namespace

// Each slot sets English through TScopedLanguage for its own scope and checks the window in
// several states, since a text is only on screen in the state that shows it.
class TestColourEnglish : public QObject {
    Q_OBJECT
private slots:
    // Walks the channels window through busy, ready, each component with the pointer over it,
    // putting into the finish image, and an empty main image.
    void channelsWindow() {
        TScopedLanguage english(QStringLiteral("en"));
        TWorkspace ws;
        TRecordingReporter rep;
        ws.Reporter = &rep;
        ws.SrcImgTab = Photo();
        TFormChannels form(ws);
        form.resize(1240, 760);
        form.show();
        // Prepare returns while the split is still running, so the busy label and the Cyrillic
        // check below see the busy state, not the ready one.
        QVERIFY(form.Prepare());
        QCOMPARE(Child<QLabel>(&form, "StTxtBusy")->text(), QStringLiteral("Computing the components…"));
        QCOMPARE(Russian(&form), QString());
        QVERIFY(QTest::qWaitFor([&] { return !form.Busy(); }, 60000));
        QCOMPARE(form.windowTitle(), QStringLiteral("Channels and colour models"));
        // Each component shown large, with the pointer over it.
        for (const TComponentName& c : kColourComponents) {
            // The thumbnail's object name is "ImageThumb" followed by the component's name; a
            // click at (3, 3) selects that component.
            QTest::mouseClick(Child<TImageControl>(&form, (QByteArray("ImageThumb") + c.Name).constData()),
                              Qt::LeftButton, {}, QPoint(3, 3));
            // Moving the pointer over the large picture fills the point and value labels, so their
            // texts are part of the check.
            QTest::mouseMove(Child<TImageControl>(&form, "ImageLarge"), QPoint(10, 10));
            QVERIFY2(Russian(&form).isEmpty(), qPrintable(Russian(&form)));
        }
        // Only the prefix is compared, because the coordinates depend on the zoom the window
        // chose.
        QCOMPARE(Child<QLabel>(&form, "StTxtPoint")->text().left(4), QStringLiteral("x = "));
        Shoot(&form, "channels-window-en.png");
        QTest::mouseClick(Child<QPushButton>(&form, "BtnToFinish"), Qt::LeftButton);
        // Read right after the click and before waiting, while the component is still being put
        // into the finish image.
        QCOMPARE(Child<QLabel>(&form, "StTxtBusy")->text(), QStringLiteral("Putting the component into the finish image…"));
        QCOMPARE(Russian(&form), QString());
        QVERIFY(QTest::qWaitFor([&] { return !form.Busy(); }, 60000));
        QVERIFY(rep.Entries.empty());
        // Without a picture.
        ws.SrcImgTab.clear();
        // With an empty source table Prepare refuses, and the refusal is written into the point
        // label rather than reported.
        QVERIFY(!form.Prepare());
        QCOMPARE(Child<QLabel>(&form, "StTxtPoint")->text(),
                 QStringLiteral(" The main image is empty: there is nothing to split into components."));
        QCOMPARE(Russian(&form), QString());
    }

    void imageSizeDialog() {
        TScopedLanguage english(QStringLiteral("en"));
        TWorkspace ws;
        TRecordingReporter rep;
        ws.Reporter = &rep;
        ws.SrcImgTab = Photo();
        TFormImageSize form(ws);
        form.show();
        QVERIFY(form.Prepare());
        QVERIFY(QTest::qWaitFor([&] { return !form.Busy(); }, 60000));
        QCOMPARE(form.windowTitle(), QStringLiteral("Image size"));
        QCOMPARE(Russian(&form), QString());
        // Only the start is compared; the rest of the label may go on after the size.
        QVERIFY(Child<QLabel>(&form, "StTxtNewSize")->text().startsWith(QStringLiteral("The result: 227 × 149 pixels")));
        QTest::mouseClick(Child<QRadioButton>(&form, "SpBttPercent"), Qt::LeftButton, {}, QPoint(4, 4));
        auto* width = Child<QLineEdit>(&form, "EdWidth");
        // Letters, zero, an oversized value and a good one each bring up a different text below
        // the boxes, and each must be English.
        for (const char* typed : {"abc", "0", "99999", "300"}) {
            width->selectAll();
            QTest::keyClicks(width, typed);
            QVERIFY2(Russian(&form).isEmpty(), qPrintable(Russian(&form)));
        }
        QCOMPARE(Child<QComboBox>(&form, "CBoxMethod")->itemText(2), QStringLiteral("Bicubic"));
        Shoot(&form, "resize-window-en.png");
        width->selectAll();
        QTest::keyClicks(width, "abc");
        QTest::mouseClick(Child<QPushButton>(&form, "BtnApply"), Qt::LeftButton);
        // Apply with letters in per cent gives exactly one report, the typed text followed by the
        // reason on a second line.
        QCOMPARE(rep.Texts(), QStringList{QStringLiteral(" The text you typed : abc\r\nWidth and height in per cent are numbers.")});
        QCOMPARE(Russian(&form), QString());
        // 400 % of 1500 × 1000 is 6000 × 4000, a resize large enough to still be running when the
        // busy label is read.
        ws.SrcImgTab = Ramp(1500, 1000);
        QVERIFY(form.Prepare());
        width->selectAll();
        QTest::keyClicks(width, "400");
        QTest::mouseClick(Child<QPushButton>(&form, "BtnApply"), Qt::LeftButton);
        QCOMPARE(Child<QLabel>(&form, "StTxtBusy")->text(), QStringLiteral("Resizing…"));
        QCOMPARE(Russian(&form), QString());
        form.hide();
        // Waits for the background resize before the form and workspace go out of scope at the end
        // of the slot.
        QThreadPool::globalInstance()->waitForDone();
    }

    // Each row pairs a translation context with a source string: the channels texts under
    // lumivex::TFormChannels, the size texts under lumivex::TFormImageSize, and the resize limits
    // under ColourLesson.
    void messageConstants_data() {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        for (const char* s : {kCaptionChannels, kMsgChannelsNoMainImage, kMsgChannelsBusy, kMsgChannelToFinishBusy,
                              kUndoChannel})
            QTest::newRow(s) << QByteArray("lumivex::TFormChannels") << QByteArray(s);
        for (const char* s : {kCaptionImageSize, kMsgImageSizeNoMainImage, kMsgSizeNotPixels, kMsgSizeNotPercent,
                              kMsgSizeAsked, kMsgSizeTooLarge, kMsgResizeBusy, kMsgOverviewBusy, kUndoResize})
            QTest::newRow(s) << QByteArray("lumivex::TFormImageSize") << QByteArray(s);
        QTest::newRow("resize limits") << QByteArray("ColourLesson") << QByteArray(kMsgResizeBadSize);
    }
    void messageConstants() {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        TScopedLanguage english(QStringLiteral("en"));
        const QString shown = QCoreApplication::translate(context.constData(), source.constData());
        QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
        // QCoreApplication::translate returns the source text when no translation is found, so
        // this check proves an English entry exists, which the Cyrillic check alone would not.
        QVERIFY(shown != QString::fromUtf8(source));
    }
};

QTEST_MAIN(TestColourEnglish)
#include "tst_ColourEnglish.moc"
