// The spectrum window: the readout under the pointer, the filter controls and the
// transfer picture, the theorem panel, results handed to the main window as undo
// steps, and the transforms done in the background.
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "Bitmaps.h"
#include "CliRunner.h"
#include "DFilterPopular.h"
#include "EventCount.h"
#include "DFilterService01.h"
#include "FrequencyService.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "KernelMatrix.h"
#include "MainWindowTest.h"
#include "Screenshot.h"
#include "SpectrumMain.h"
#include "TestTables.h"
#include "Workspace.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

// Vertical stripes of period 8 across 64 x 32 pixels.
TImgTabBGR Stripes() {
    return GreyTable(64, 32, [](int x, int) { return int(128 + 100 * std::cos(2 * M_PI * x / 8)); });
}

TImgTabBGR Photo() { return PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

template <class T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

uint8_t Grey(const QImage& picture, int x, int y) { return uint8_t(qGray(picture.pixel(x, y))); }

// Waits for the window's background task (and any it starts when done); false after
// a minute, which no picture of these tests needs.
bool Settle(TFormSpectrum* form) { return QTest::qWaitFor([form] { return !form->Busy(); }, 60000); }

// Lets every started task finish and every signal they sent arrive, whether or not
// the window still waits for it.
void DrainWorkers() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TImgTabBGR SpectrumPicture(const TImgTabBGR& table) {
    TSpectrum s;
    if (!SpectrumOfTable(table, s)) return {};
    TImgTabBGR picture;
    SpectrumToTable(s, picture);
    return picture;
}

// The window over a workspace of its own, shown.
struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormSpectrum> Form;
    explicit TFixture(const TImgTabBGR& main) {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormSpectrum>(Ws);
        Form->resize(1000, 760);
        Form->show();
        Prepare();
    }
    void Prepare() {
        Form->Prepare();
        if (!Settle(Form.get())) qFatal("the spectrum was never ready");
    }
    template <class T>
    T* C(const char* name) { return Child<T>(Form.get(), name); }
    // Moves the pointer over the middle of a pixel of the centred spectrum.
    QString ReadoutAt(int col, int row) {
        auto* img = C<TImageControl>("ImgSpectrum");
        const double z = img->ZoomFactor();
        QTest::mouseMove(img, QPoint(int((col + 0.5) * z), int((row + 0.5) * z)));
        return C<QLabel>("StTxtFrequency")->text();
    }
};

// Types a cut-off into the box and confirms it with Enter.
void TypeD0(TFixture& f, const char* text) {
    auto* edit = f.C<QLineEdit>("EdD0");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class TestSpectrumMain : public TMainWindowTest {
    Q_OBJECT
private slots:
    void readoutNamesTheFrequencyUnderThePointer() {
        TFixture f(Stripes());
        const TSpectrum& s = f.Form->MainSpectrum();
        QCOMPARE(s.W, 64);
        // Column 32 + 8 of the centred picture is ku = 8: a period of 64 / 8 pixels.
        QString text = f.ReadoutAt(40, 16);
        QCOMPARE(text, QString::fromUtf8("ku = 8, kv = 0, период 8,00 пикс., |F| = %1")
                           .arg(QString::number(s.At(8, 0), 'f', 1).replace('.', ',')));
        QCOMPARE(f.ReadoutAt(24, 16).left(24), QString::fromUtf8("ku = -8, kv = 0, период "));
        QVERIFY(f.ReadoutAt(32, 16).contains(QString::fromUtf8("период ∞")));
        // The corner is the Nyquist frequency, counted positive like D counts it: (32, 16),
        // 1 / sqrt(0.5^2 + 0.5^2) pixels.
        QVERIFY(f.ReadoutAt(0, 0).startsWith(QString::fromUtf8("ku = 32, kv = 16, период 1,41 пикс.")));
        // Zooming keeps the readout on the same picture pixels.
        auto* img = f.C<TImageControl>("ImgSpectrum");
        const double before = img->ZoomFactor();
        QTest::mouseClick(f.C<QToolButton>("TBZoomIn"), Qt::LeftButton);
        QVERIFY(img->ZoomFactor() > before);
        QCOMPARE(f.C<QLabel>("LbZoom")->text(), ZoomText(img->ZoomFactor()));
        QVERIFY(f.ReadoutAt(40, 16).startsWith(QString::fromUtf8("ku = 8, kv = 0")));
        Shoot(f.Form.get(), "spectrum-stripes.png");
    }

    void cutOffCircleIsDrawnOverTheSpectrum() {
        TFixture f(Stripes());
        auto* img = f.C<TImageControl>("ImgSpectrum");
        const double z = img->ZoomFactor();
        // Column 40 of the centred 64-wide picture is ku = 8: a cut-off of 8 passes through it.
        const QPoint onRing(int((40 + 0.5) * z), int((16 + 0.5) * z));
        const QRgb stored = img->Picture().pixel(40, 16);
        TypeD0(f, "8");
        QVERIFY(img->CircleMark().has_value());
        QCOMPARE(img->CircleMark()->Centre, QPointF(32.5, 16.5));
        QCOMPARE(img->CircleMark()->Radius, 8.0);
        QVERIFY(img->grab().toImage().pixel(onRing) != stored);
        TypeD0(f, "12");
        QCOMPARE(img->CircleMark()->Radius, 12.0);
        QCOMPARE(img->grab().toImage().pixel(onRing), stored);  // the ring moved on
    }

    void filterControlsDrawTheTransferFunction() {
        TFixture f(GreyTable(100, 100, [](int x, int y) { return (x * y) % 256; }));
        auto* transfer = f.C<TImageControl>("ImgTransfer");
        auto* slider = f.C<QSlider>("TrackBarD0");
        auto* order = f.C<QSpinBox>("EdOrder");
        QVERIFY(!order->isEnabled());
        // A logarithmic slider from 1 to the corner (50, 50), 71 away: the middle is
        // sqrt(71) = 8.43 (two decimals, what the box shows).
        slider->setValue(slider->maximum());
        QCOMPARE(f.Form->Filter().D0, 71.0);
        slider->setValue((slider->minimum() + slider->maximum()) / 2);
        QCOMPARE(f.C<QLineEdit>("EdD0")->text(), QLocale::system().toString(8.43, 'f', 2));
        QCOMPARE(f.Form->Filter().D0, 8.43);
        TypeD0(f, "10");
        // Ideal low-pass on the 100 x 100 preview (one pixel a frequency): white up to
        // D0 from the centre, black beyond.
        QImage p = transfer->Picture();
        QCOMPARE(p.size(), QSize(100, 100));
        QCOMPARE(Grey(p, 50, 50), uint8_t(255));
        QCOMPARE(Grey(p, 60, 50), uint8_t(255));
        QCOMPARE(Grey(p, 61, 50), uint8_t(0));
        QCOMPARE(Grey(p, 58, 58), uint8_t(0));  // D = 11.3
        f.C<QComboBox>("CBoxPass")->setCurrentIndex(1);
        p = transfer->Picture();
        QCOMPARE(Grey(p, 50, 50), uint8_t(0));
        QCOMPARE(Grey(p, 61, 50), uint8_t(255));
        f.C<QComboBox>("CBoxShape")->setCurrentIndex(2);
        QVERIFY(order->isEnabled());
        order->setValue(5);
        QCOMPARE(f.Form->Filter().Order, 5);
        QCOMPARE(f.Form->Filter().Shape, TFilterShape::Butterworth);
        // High-pass Butterworth at D0 exactly: 1 - 1/2.
        QCOMPARE(Grey(transfer->Picture(), 60, 50), uint8_t(127));
        QVERIFY(f.Rep.Entries.empty());
    }

    // The typed cut-off is checked once the edit is finished: no box while typing, a
    // refusal said beside the box and the value kept; Enter confirms and applies nothing.
    void typedCutOffIsCheckedWhenFinished() {
        OpenWindows();
        SetMain(Stripes());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormSpectrum*>(QApplication::activeModalWidget());
            if (!form) return;
            QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 60000);
            auto* edit = Child<QLineEdit>(form, "EdD0");
            auto* note = Child<QLabel>(form, "StTxtD0Note");
            auto* slider = Child<QSlider>(form, "TrackBarD0");
            edit->setFocus();
            const auto type = [&](const char* text) {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, text);
            };
            type("12.5");
            QCOMPARE(form->Filter().D0, 30.0);  // nothing taken while typing
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(form->Filter().D0, 12.5);
            QVERIFY(note->isHidden());
            const int at = slider->value();
            QVERIFY(at > 0 && at < slider->maximum());
            const struct {
                const char* Typed;
                const char* Why;
            } refused[] = {{"", kMsgD0NotPositive}, {"abc", kNotARealNumber}, {"-", kNotARealNumber},
                           {"0", kMsgD0NotPositive}, {"-3", kMsgD0NotPositive}};
            for (const auto& r : refused) {
                type(r.Typed);
                QVERIFY2(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == form, r.Typed);
                QCOMPARE(edit->text(), QString::fromLatin1(r.Typed));  // typing goes on undisturbed
                QTest::keyClick(edit, Qt::Key_Return);
                QVERIFY2(!note->isHidden(), r.Typed);
                QCOMPARE(note->text(), QString::fromUtf8(kYourTextPrefix) + QString::fromLatin1(r.Typed) + "\r\n" +
                                           QString::fromUtf8(r.Why) + "\r\n" + QString::fromUtf8(kMsgValueRestored));
                QCOMPARE(edit->text(), QLocale::system().toString(12.5, 'f', 2));
                QCOMPARE(form->Filter().D0, 12.5);
                QCOMPARE(slider->value(), at);
            }
            // Leaving the box finishes the edit too.
            type("7");
            Child<QComboBox>(form, "CBoxShape")->setFocus();
            QTRY_COMPARE(form->Filter().D0, 7.0);
            QVERIFY(note->isHidden());
            ran = true;
            Child<QPushButton>(form, "BtnClose")->click();
        });
        Action("MMSpectrum")->trigger();
        QVERIFY(ran);
        // No Enter ever applied the filter: no undo step, no finish image.
        QVERIFY(!Action("MMUndo")->isEnabled());
        QVERIFY(Ws().TrgImgTab.empty());
        QVERIFY(rep_.Entries.empty());
    }

    void theoremPanelFollowsTheCurrentKernel() {
        TFixture f(Stripes());
        QVERIFY(!f.C<QPushButton>("BtnRunKernel")->isEnabled());
        QVERIFY(f.C<QLabel>("StTxtTheoremState")->text().contains(QString::fromUtf8("не задан")));
        f.Ws.KernelCurr = *PopFilterByName("L1");
        f.Ws.ScaleCurr = int32_t(WideKernelSum(f.Ws.KernelCurr));
        f.Prepare();
        QVERIFY(f.C<QPushButton>("BtnRunKernel")->isEnabled());
        // A smoothing kernel passes the zero frequency whole: the brightest response
        // at the centre of the picture.
        const QImage response = f.C<TImageControl>("ImgKernelResponse")->Picture();
        QCOMPARE(response.size(), QSize(64, 32));
        QCOMPARE(Grey(response, 32, 16), uint8_t(255));
        QVERIFY(f.C<TImageControl>("ImgFinishSpectrum")->Picture().isNull());
        QTest::mouseClick(f.C<QPushButton>("BtnRunKernel"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        TImgTabBGR expected;
        TImgTabColor a, b;
        QVERIFY(FilterTabBGR(f.Ws.KernelCurr, f.Ws.ScaleCurr, f.Ws.SrcImgTab, expected, a, b, nullptr, nullptr));
        QCOMPARE(f.Ws.TrgImgTab, expected);
        // The finish image's spectrum is drawn as the spectrum of that table.
        TSpectrum s;
        QVERIFY(SpectrumOfTable(expected, s));
        TImgTabBGR pic;
        SpectrumToTable(s, pic);
        QCOMPARE(Shown(f.C<TImageControl>("ImgFinishSpectrum")), pic);
    }

    void applyingIsAnUndoStepOfTheMainWindow() {
        OpenWindows();
        const TImgTabBGR main = Stripes();
        SetMain(main);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormSpectrum*>(QApplication::activeModalWidget());
            if (!form) return;
            // The window prepares itself once shown.
            QTRY_VERIFY(!form->MainSpectrum().Empty());
            Child<QComboBox>(form, "CBoxShape")->setCurrentIndex(1);
            auto* d0 = Child<QLineEdit>(form, "EdD0");
            d0->setText(QStringLiteral("4"));
            emit d0->editingFinished();
            QTest::mouseClick(Child<QPushButton>(form, "BtnApplyFilter"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 60000);
            ran = true;
            Child<QPushButton>(form, "BtnClose")->click();
        });
        Action("MMSpectrum")->trigger();
        QVERIFY(ran);
        TImgTabBGR expected;
        QVERIFY(FrequencyFilterTab(main, expected, {TPassKind::Low, TFilterShape::Gauss, 4.0, 2}));
        QCOMPARE(Ws().TrgImgTab, expected);
        QCOMPARE(Shown(Parts(W()).TargetImage), expected);
        // The same bytes as the command line gives.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        Cli({QStringLiteral("fft-filter"), QStringLiteral("low"), QStringLiteral("gauss"), QStringLiteral("4"),
             SavedBmp(dir, "in.bmp", main), out});
        QCOMPARE(Ws().TrgImgTab, PictureTable(out));
        QVERIFY(Action("MMUndo")->isEnabled());
        QVERIFY(Action("MMUndo")->text().contains(QString::fromUtf8("Частотный фильтр")));
        Action("MMUndo")->trigger();
        QVERIFY(Ws().TrgImgTab.empty());
        QVERIFY(!Action("MMUndo")->isEnabled());  // one step, whatever ran in the background
        QVERIFY(rep_.Entries.empty());
    }

    void windowIsUpBeforeTheSpectrumIsReady() {
        TWorkspace ws;
        TRecordingReporter rep;
        ws.Reporter = &rep;
        ws.SrcImgTab = Photo();
        ws.KernelCurr = *PopFilterByName("L1");
        ws.ScaleCurr = int32_t(WideKernelSum(ws.KernelCurr));
        TFormSpectrum form(ws);
        form.show();
        QVERIFY(form.Prepare());
        // Nothing is computed on this thread: the window answers and paints at once,
        // saying what it waits for, with the buttons that need the spectrum off.
        QVERIFY(form.Busy());
        QVERIFY(form.MainSpectrum().Empty());
        QCOMPARE(Child<QLabel>(&form, "StTxtBusy")->text(), QString::fromUtf8(kMsgSpectrumBusy));
        for (const char* name : {"BtnApplyFilter", "BtnRunKernel", "TBZoomIn", "TrackBarD0"})
            QVERIFY2(!Child<QWidget>(&form, name)->isEnabled(), name);
        QVERIFY(!form.grab().isNull());
        Shoot(&form, "spectrum-preparing.png");
        QVERIFY(Settle(&form));
        // Afterwards: what the synchronous routines give.
        TSpectrum expected;
        QVERIFY(SpectrumOfTable(ws.SrcImgTab, expected));
        QCOMPARE(form.MainSpectrum().W, expected.W);
        QCOMPARE(form.MainSpectrum().H, expected.H);
        QVERIFY(form.MainSpectrum().Magnitude == expected.Magnitude);
        QCOMPARE(Shown(Child<TImageControl>(&form, "ImgSpectrum")), SpectrumPicture(ws.SrcImgTab));
        QVERIFY(!Child<TImageControl>(&form, "ImgKernelResponse")->Picture().isNull());
        QVERIFY(Child<QLabel>(&form, "StTxtBusy")->text().isEmpty());
        for (const char* name : {"BtnApplyFilter", "BtnRunKernel", "TBZoomIn", "TrackBarD0"})
            QVERIFY2(Child<QWidget>(&form, name)->isEnabled(), name);
        QVERIFY(rep.Entries.empty());
    }

    // Whatever a task finishes after the window has moved on is dropped.
    void staleResultsAreNeverShown() {
        const TImgTabBGR big = Photo();
        const TImgTabBGR small = Stripes();
        {  // a new picture while the old one is transformed
            TFixture f(small);
            f.Ws.SrcImgTab = big;
            f.Form->Prepare();
            f.Ws.SrcImgTab = small;
            f.Form->Prepare();
            DrainWorkers();
            QVERIFY(Settle(f.Form.get()));  // the theorem panel follows the spectrum
            QCOMPARE(f.Form->MainSpectrum().W, 64);
            QCOMPARE(Shown(f.C<TImageControl>("ImgSpectrum")), SpectrumPicture(small));
        }
        {  // hidden while preparing: nothing is drawn into the hidden window
            TFixture f(small);
            f.Ws.SrcImgTab = big;
            f.Form->Prepare();
            f.Form->hide();
            DrainWorkers();
            QVERIFY(!f.Form->Busy());
            QVERIFY(f.Form->MainSpectrum().Empty());
            QVERIFY(f.C<TImageControl>("ImgSpectrum")->Picture().isNull());
        }
        {  // hidden while a filter is applied: no result reaches the finish image
            TFixture f(big);
            int handed = 0;
            f.Ws.ApplyResult = [&](const QString&, const TWorkspace::TCompute&) { ++handed; };
            QTest::mouseClick(f.C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
            QVERIFY(f.Form->Busy());
            QCOMPARE(f.C<QLabel>("StTxtBusy")->text(), QString::fromUtf8(kMsgFilterBusy));
            // The settings stay those of the result on its way.
            for (const char* name : {"BtnApplyFilter", "CBoxPass", "CBoxShape", "TrackBarD0", "EdD0"})
                QVERIFY2(!f.C<QWidget>(name)->isEnabled(), name);
            f.Form->hide();
            DrainWorkers();
            QCOMPARE(handed, 0);
            QVERIFY(f.Ws.TrgImgTab.empty());
            QVERIFY(f.Rep.Entries.empty());
        }
    }

    // What a routine says inside the worker reaches the user once it is done.
    void workerWarningsAreSaidOnTheUiThread() {
        TFixture f(Stripes());
        f.Ws.SrcImgTab[1].pop_back();  // rows of unequal length: the filter refuses
        QTest::mouseClick(f.C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
        QVERIFY(f.Rep.Entries.empty());
        QVERIFY(Settle(f.Form.get()));
        QCOMPARE(f.Rep.Entries.size(), size_t(1));
        QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("warning"));
        QVERIFY(f.Rep.Last().startsWith(QStringLiteral("FrequencyFilterTab")));
        QVERIFY(f.Ws.TrgImgTab.empty());
        for (const char* name : {"BtnApplyFilter", "CBoxPass", "CBoxShape", "TrackBarD0", "EdD0"})
            QVERIFY2(f.C<QWidget>(name)->isEnabled(), name);
    }

    void ctrlWheelZoomsAroundThePointer() {
        TFixture f(GreyTable(400, 300, [](int x, int y) { return (x ^ y) & 255; }));
        auto* img = f.C<TImageControl>("ImgSpectrum");
        auto* box = f.C<QScrollArea>("ScrollSpectrum");
        // Large enough at this zoom for both bars to reach the positions below.
        constexpr double kStart = 4.0;
        img->SetZoomFactor(kStart);
        QCoreApplication::processEvents();
        box->horizontalScrollBar()->setValue(100);
        box->verticalScrollBar()->setValue(80);
        auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
            const QPointF at(50, 40);
            QWheelEvent e(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(box->viewport(), &e);
        };
        // The picture point (150 / 4, 120 / 4) stays under the pointer.
        wheel(120, Qt::ControlModifier);
        QCOMPARE(img->ZoomFactor(), ZoomStep(kStart, +1));
        QCOMPARE(f.C<QLabel>("LbZoom")->text(), ZoomText(img->ZoomFactor()));
        const double z = img->ZoomFactor();
        QCOMPARE(box->horizontalScrollBar()->value(), int(std::lround(150 / kStart * z - 50)));
        QCOMPARE(box->verticalScrollBar()->value(), int(std::lround(120 / kStart * z - 40)));
        // Half notches add up; a plain wheel scrolls and leaves the zoom.
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(img->ZoomFactor(), z);
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(img->ZoomFactor(), kStart);
        QCOMPARE(box->horizontalScrollBar()->value(), 100);
        wheel(-120, Qt::NoModifier);
        QCOMPARE(img->ZoomFactor(), kStart);
    }

    void noMainImageIsRefused() {
        OpenWindows();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* m = QApplication::activeModalWidget()) {
                shown = true;
                m->close();
            }
        });
        Action("MMSpectrum")->trigger();
        QVERIFY(!shown);
        QCOMPARE(rep_.Last(), QString::fromUtf8(kMsgNoMainImage));
        QVERIFY(!Action("MMUndo")->isEnabled());
    }

    // Nothing is left posting events once a task is taken or dropped: a window that
    // loops through its own notifications keeps a core busy while the program runs.
    void idleOnceWorkIsTakenAndAfterClosing() {
        TEventCount callOuts(QEvent::FutureCallOut);
        const auto drain = [] {
            DrainWorkers();
            QTest::qWait(50);
        };
        TFixture f(Stripes());
        drain();
        QCOMPARE(callOuts.During(1000), 0);
        QTest::mouseClick(f.C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        drain();
        QVERIFY(!f.Ws.TrgImgTab.empty());
        QCOMPARE(callOuts.During(1000), 0);
        f.Form->hide();
        drain();
        QCOMPARE(callOuts.During(1000), 0);
        // Hidden while preparing: the task ends for nobody.
        f.Ws.SrcImgTab = Photo();
        f.Form->show();
        f.Form->Prepare();
        f.Form->hide();
        drain();
        QCOMPARE(callOuts.During(1000), 0);
        // Shown again, the window still takes its work.
        f.Form->show();
        f.Prepare();
        QCOMPARE(f.Form->MainSpectrum().W, TableWidth(f.Ws.SrcImgTab));
        drain();
        QCOMPARE(callOuts.During(1000), 0);
    }

    // A 1280 x 800 screen leaves about 1280 x 760 inside the frames; 1920 x 1080 at
    // scale 2 leaves 960 x 540. The window asks for no more, opens within the screen,
    // and keeps the state of its work and "Закрыть" in sight at any size.
    void fitsASmallScreen() {
        TFixture f(Photo());
        const QSize least = f.Form->minimumSizeHint().expandedTo(f.Form->minimumSize());
        QVERIFY2(least.width() <= 960 && least.height() <= 540,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        TFormSpectrum fresh(f.Ws);
        const QRect room = fresh.screen()->availableGeometry();
        QVERIFY(fresh.width() <= room.width() && fresh.height() <= room.height());
        for (const QSize size : {QSize(1280, 760), QSize(960, 540), least}) {
            f.Form->resize(size);
            f.Form->Prepare();
            QCoreApplication::processEvents();
            for (const char* name : {"StTxtBusy", "ProgressBar1", "BtnClose"}) {
                auto* w = f.C<QWidget>(name);
                const QRect at(w->mapTo(f.Form.get(), QPoint(0, 0)), w->size());
                QVERIFY2(f.Form->rect().contains(at), name);
            }
            // On a busy machine the spectrum may be shown already and the theorem's work
            // said instead; whatever runs is said.
            const QString said = f.C<QLabel>("StTxtBusy")->text();
            QVERIFY2(!f.Form->Busy() || !said.isEmpty(), "work runs unsaid");
            QVERIFY(Settle(f.Form.get()));
        }
    }

    // The theorem panel keeps its height whatever its state says.
    void theoremPanelKeepsItsHeight() {
        TFixture f(Stripes());
        f.Form->resize(1280, 760);
        f.Ws.KernelCurr = *PopFilterByName("L1");
        f.Ws.ScaleCurr = int32_t(WideKernelSum(f.Ws.KernelCurr));
        f.Prepare();
        QCoreApplication::processEvents();
        auto* spectrum = f.C<QWidget>("ScrollSpectrum");
        const int before = spectrum->height();
        QVERIFY(f.C<QLabel>("StTxtTheoremState")->text().contains(QString::fromUtf8("другого размера")));
        QTest::mouseClick(f.C<QPushButton>("BtnRunKernel"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        QVERIFY(!f.C<QLabel>("StTxtTheoremState")->text().contains(QString::fromUtf8("другого размера")));
        QCoreApplication::processEvents();
        QCOMPARE(spectrum->height(), before);
    }

    // The pictures of the README; only with LUMIVEX_SCREENSHOT_DIR set.
    void screenshots() {
        if (qgetenv("LUMIVEX_SCREENSHOT_DIR").isEmpty()) QSKIP("no screenshot folder");
        TFixture f(Photo());
        Shoot(f.Form.get(), "spectrum-photo.png");
        for (const char* name : {"L2", "H2"}) {
            f.Ws.KernelCurr = *PopFilterByName(name);
            f.Ws.ScaleCurr = int32_t(std::max<int64_t>(1, WideKernelSum(f.Ws.KernelCurr)));
            f.Prepare();
            QTest::mouseClick(f.C<QPushButton>("BtnRunKernel"), Qt::LeftButton);
            QVERIFY(Settle(f.Form.get()));
            Shoot(f.C<QWidget>("GrpTheorem"), name[0] == 'L' ? "spectrum-theorem-smoothing.png" : "spectrum-theorem-sharpening.png");
        }
        TypeD0(f, "20");
        QTest::mouseClick(f.C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        QImage result;
        ImgTabToImage(f.Ws.TrgImgTab, result, nullptr, nullptr);
        result.save(QString::fromLocal8Bit(qgetenv("LUMIVEX_SCREENSHOT_DIR")) + "/spectrum-ideal-lowpass.png");
        Shoot(f.Form.get(), "spectrum-window-lowpass.png");
    }
};

QTEST_MAIN(TestSpectrumMain)
#include "tst_SpectrumMain.moc"
