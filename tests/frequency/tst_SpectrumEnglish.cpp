// The spectrum window in English: after the transform, under the pointer, while a
// filter is applied and with or without a kernel, no Russian letter in any text; the
// frequency routines' messages and the message constants shown in English.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>
#include <cmath>
#include <memory>

#include "DFilterPopular.h"
#include "FrequencyService.h"
#include "ImageControl.h"
#include "KernelMatrix.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "SpectrumMain.h"
#include "TestTables.h"
#include "Translation.h"
#include "Workspace.h"

using namespace lumivex;
using lumivex::test::Shoot;
using lumivex::test::CyrillicTexts;
using lumivex::test::GreyTable;
using lumivex::test::HasCyrillic;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScopedLanguage;

namespace {

// Grey table 64 wide and 32 high whose value is 128 + 100·cos(2πx/8): a period of 8 pixels across
// x, so the spectrum's peaks sit at ku = ±8, kv = 0.
TImgTabBGR Stripes() {
    return GreyTable(64, 32, [](int x, int) { return int(128 + 100 * std::cos(2 * M_PI * x / 8)); });
}

// True once the window reports no background work; false if it is still busy after a minute.
bool Settle(TFormSpectrum* form) { return QTest::qWaitFor([form] { return !form->Busy(); }, 60000); }

struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    // Declared after Ws and Rep so it is destroyed before the workspace and reporter it was given.
    std::unique_ptr<TFormSpectrum> Form;
    // The workspace is filled before the window is built, and the window is shown but not
    // prepared: each test calls Prepare itself. With a kernel, the scale is the sum of the L1
    // kernel's entries.
    explicit TFixture(const TImgTabBGR& main, bool kernel) {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        if (kernel) {
            Ws.KernelCurr = *PopFilterByName("L1");
            Ws.ScaleCurr = int32_t(WideKernelSum(Ws.KernelCurr));
        }
        Form = std::make_unique<TFormSpectrum>(Ws);
        Form->resize(1000, 760);
        Form->show();
    }
    template <class T>
    T* C(const char* name) {
        // A missing child aborts the whole run through qFatal, so a renamed widget fails loudly
        // instead of dereferencing null.
        T* c = Form->findChild<T*>(QString::fromLatin1(name));
        if (!c) qFatal("no %s", name);
        return c;
    }
    // Joins every Cyrillic text found in the window, one per line; an empty result means none was
    // found.
    QString Russian() const { return CyrillicTexts(Form.get()).join(QLatin1Char('\n')); }
};

}  // namespace

class TestSpectrumEnglish : public QObject {
    Q_OBJECT
private slots:
    void afterTheTransformAndEachTask();
    void withoutAKernelOrAPicture();
    void routinesSpeakEnglish();
    void messageConstants_data();
    void messageConstants();
};

void TestSpectrumEnglish::afterTheTransformAndEachTask() {
    TScopedLanguage english(QStringLiteral("en"));
    TFixture f(Stripes(), true);
    QVERIFY(f.Form->Prepare());
    // Read straight after Prepare and before Settle, so this is the busy text while the transform
    // still runs.
    QCOMPARE(f.C<QLabel>("StTxtBusy")->text(), QStringLiteral("Computing the spectrum…"));
    QCOMPARE(f.Russian(), QString());
    QVERIFY(Settle(f.Form.get()));
    QCOMPARE(f.Form->windowTitle(), QStringLiteral("Spectrum"));
    QVERIFY(f.C<QLabel>("StTxtTheoremState")->text().startsWith(QLatin1String(" Kernel: sum ")));
    auto* img = f.C<TImageControl>("ImgSpectrum");
    const double z = img->ZoomFactor();
    // Aims at the middle of picture pixel (40, 16) at the current zoom. Column 40 is 32 + 8 of the
    // centred picture, which is ku = 8, and the period is 64 / 8 = 8 pixels.
    QTest::mouseMove(img, QPoint(int(40.5 * z), int(16.5 * z)));
    QVERIFY2(f.C<QLabel>("StTxtFrequency")->text().startsWith(QLatin1String("ku = 8, kv = 0, period 8,00 px, |F| = ")),
             qPrintable(f.C<QLabel>("StTxtFrequency")->text()));
    QCOMPARE(f.Russian(), QString());
    // The other shapes and the high pass, as their lists show them.
    f.C<QComboBox>("CBoxPass")->setCurrentIndex(1);
    // Index 2 of the shape list is the one shown as Butterworth.
    f.C<QComboBox>("CBoxShape")->setCurrentIndex(2);
    QCOMPARE(f.C<QComboBox>("CBoxShape")->currentText(), QStringLiteral("Butterworth"));
    Shoot(f.Form.get(), "spectrum-window-en.png");
    QTest::mouseClick(f.C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
    QCOMPARE(f.C<QLabel>("StTxtBusy")->text(), QStringLiteral("Applying the frequency filter…"));
    QCOMPARE(f.Russian(), QString());
    QVERIFY(Settle(f.Form.get()));
    QCOMPARE(f.Russian(), QString());
    // No entries means neither the transform nor the filter reported a warning.
    QVERIFY(f.Rep.Entries.empty());
    f.Form->hide();
    // Waits for every pooled task, so none is still running when the fixture and its workspace go
    // out of scope.
    QThreadPool::globalInstance()->waitForDone();
}

void TestSpectrumEnglish::withoutAKernelOrAPicture() {
    TScopedLanguage english(QStringLiteral("en"));
    {
        TFixture f(Stripes(), false);
        QVERIFY(f.Form->Prepare());
        QVERIFY(Settle(f.Form.get()));
        QCOMPARE(f.C<QLabel>("StTxtTheoremState")->text(),
                 QStringLiteral(" No kernel filter is set: choose one in the “Filters” window. The finish image is "
                                "empty or of another size: apply the kernel filter."));
        QCOMPARE(f.Russian(), QString());
    }
    {
        TFixture f({}, false);
        // With an empty main image Prepare returns false and states its reason at once, so there
        // is nothing to Settle.
        QVERIFY(!f.Form->Prepare());
        QCOMPARE(f.C<QLabel>("StTxtTheoremState")->text(),
                 QStringLiteral(" The main image is empty: there is nothing to build a spectrum from."));
        QCOMPARE(f.Russian(), QString());
    }
    {  // a typed cut-off of zero: the window's own reason
        TFixture f(Stripes(), false);
        QVERIFY(f.Form->Prepare());
        QVERIFY(Settle(f.Form.get()));
        auto* edit = f.C<QLineEdit>("EdD0");
        edit->clear();
        QTest::keyClicks(edit, "0");
        QTest::keyClick(edit, Qt::Key_Return);
        const QString note = f.C<QLabel>("StTxtD0Note")->text();
        // The reason sits between CRLF line breaks inside the note, along with the other lines of
        // that note.
        QVERIFY2(note.contains(QLatin1String("\r\n The cut-off frequency must be above zero.\r\n")), qPrintable(note));
    }
}

void TestSpectrumEnglish::routinesSpeakEnglish() {
    TScopedLanguage english(QStringLiteral("en"));
    TRecordingReporter rep;
    TImgTabBGR out;
    TFrequencyFilter filter;
    // An empty table is refused first. The second call keeps valid stripes but sets D0 to 0, and
    // the two warnings are checked in that order, each prefixed with the routine's name.
    QVERIFY(!FrequencyFilterTab({}, out, filter, nullptr, &rep));
    filter.D0 = 0;
    QVERIFY(!FrequencyFilterTab(Stripes(), out, filter, nullptr, &rep));
    QCOMPARE(rep.Texts(),
             (QStringList{QStringLiteral("FrequencyFilterTab : The image is empty or its rows differ in length."),
                          QStringLiteral("FrequencyFilterTab : The cut-off frequency must be above zero and the "
                                         "order from 1 to 10.")}));
}

void TestSpectrumEnglish::messageConstants_data() {
    QTest::addColumn<QByteArray>("source");
    // Each constant becomes a row named after its own source text.
    for (const char* s : {kMsgNoMainImage, kMsgD0NotPositive, kTheoremCaption, kUndoSpectrum, kMsgSpectrumBusy,
                          kMsgFilterBusy, kMsgKernelBusy, kMsgTheoremBusy, kMsgFinishBusy})
        QTest::newRow(s) << QByteArray(s);
}

void TestSpectrumEnglish::messageConstants() {
    QFETCH(QByteArray, source);
    TScopedLanguage english(QStringLiteral("en"));
    const QString shown = TFormSpectrum::tr(source.constData());
    QVERIFY2(!HasCyrillic(shown), qPrintable(shown));
    // The translation must differ from the source, so a constant with no English translation fails
    // here even though its text has no Cyrillic.
    QVERIFY(shown != QString::fromUtf8(source));
}

QTEST_MAIN(TestSpectrumEnglish)
#include "tst_SpectrumEnglish.moc"
