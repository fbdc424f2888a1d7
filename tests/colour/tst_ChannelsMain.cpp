// The channels window: every component it shows and puts into the finish image is
// lumivex-cli's, the readout under the pointer is the pixel's components, the split
// runs in the background, and a component put into the finish image is one undo step.
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "ChannelsMain.h"
#include "CliRunner.h"
#include "ColourComponents.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "MainWindowTest.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "Workspace.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

TImgTabBGR Photo() { return PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// Every kind of pixel the components tell apart: the photo's, with the primaries, the
// secondaries, greys, black and white in its first row.
TImgTabBGR Colours() {
    TImgTabBGR t = Photo();
    const uint8_t bgr[][3] = {{0, 0, 255},   {0, 255, 0},     {255, 0, 0},   {0, 255, 255}, {255, 255, 0},
                              {255, 0, 255}, {0, 0, 0},       {255, 255, 255}, {77, 77, 77}, {1, 2, 3},
                              {200, 10, 10}, {10, 200, 10}};
    for (size_t i = 0; i < std::size(bgr); ++i)
        for (int c = 0; c < 3; ++c) t[0][3 * i + size_t(c)] = bgr[i][c];
    return t;
}

template <class T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

bool Settle(TFormChannels* form) { return QTest::qWaitFor([form] { return !form->Busy(); }, 60000); }

// A grey picture of one byte a pixel as a table (B = G = R).
TImgTabBGR GreyTableOf(const QImage& picture) {
    return GreyTable(picture.width(), picture.height(),
                     [&](int x, int y) { return int(picture.constScanLine(y)[x]); });
}

// The pointer moved over a point of a picture control, wherever the control is scrolled.
void MoveOver(QWidget* control, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}

QString ThumbName(const char* component) { return QStringLiteral("ImageThumb") + QLatin1String(component); }

struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormChannels> Form;
    explicit TFixture(const TImgTabBGR& main) {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormChannels>(Ws);
        Form->resize(1240, 760);
        Form->show();
        if (!Form->Prepare() || !Settle(Form.get())) qFatal("the components were never ready");
    }
    template <class T>
    T* C(const char* name) { return Child<T>(Form.get(), name); }
    template <class T>
    T* C(const QString& name) { return Child<T>(Form.get(), name.toLatin1().constData()); }
    // The values the readout shows, in the order of kColourComponents.
    std::array<int, kColourComponents.size()> Readout() {
        std::array<int, kColourComponents.size()> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            const QString text =
                C<QLabel>(QStringLiteral("StTxtValue") + QLatin1String(kColourComponents[i].Name))->text();
            bool ok = false;
            values[i] = text.toInt(&ok);
            if (!ok) values[i] = -1;
        }
        return values;
    }
};

std::array<int, kColourComponents.size()> Expected(const TImgTabBGR& t, int x, int y) {
    const uint8_t* p = t[size_t(y)].data() + 3 * x;
    const auto v = AllComponentsOf(p[0], p[1], p[2]);
    std::array<int, kColourComponents.size()> out{};
    std::copy(v.begin(), v.end(), out.begin());
    return out;
}

}  // namespace

class TestChannelsMain : public TMainWindowTest {
    Q_OBJECT
private slots:
    void componentIsTheCliChannel_data() {
        QTest::addColumn<QString>("name");
        for (const TComponentName& c : kColourComponents) QTest::newRow(c.Name) << QString::fromLatin1(c.Name);
    }
    // A click on a small picture shows that component large; put into the finish
    // image, it is the command line's picture byte for byte.
    void componentIsTheCliChannel() {
        QFETCH(QString, name);
        const TImgTabBGR main = Colours();
        TFixture f(main);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        Cli({QStringLiteral("channel"), name, SavedBmp(dir, "in.bmp", main), out});
        const TImgTabBGR cli = PictureTable(out);
        QTest::mouseClick(f.C<TImageControl>(ThumbName(name.toLatin1().constData())), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QString::fromLatin1(ComponentName(f.Form->Selected())), name);
        QCOMPARE(GreyTableOf(f.C<TImageControl>("ImageLarge")->Picture()), cli);
        QVERIFY(f.C<QPushButton>("BtnToFinish")->isEnabled());
        QTest::mouseClick(f.C<QPushButton>("BtnToFinish"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        QCOMPARE(f.Ws.TrgImgTab, cli);
        QVERIFY2(f.Rep.Entries.empty(), qPrintable(f.Rep.Texts().join('|')));
        // The small picture is the same component, reduced.
        const QImage thumb = f.C<TImageControl>(ThumbName(name.toLatin1().constData()))->Picture();
        QVERIFY(thumb.width() <= kChannelThumbBox.width() && thumb.height() <= kChannelThumbBox.height());
        QVERIFY(thumb.width() == kChannelThumbBox.width() || thumb.height() == kChannelThumbBox.height());
    }

    // Over the large picture at any zoom and over the small ones, the readout names the
    // pixel under the pointer and gives its components.
    void readoutIsThePixelUnderThePointer() {
        const TImgTabBGR main = Colours();
        const int w = TableWidth(main), h = TableHeight(main);
        TFixture f(main);
        auto* large = f.C<TImageControl>("ImageLarge");
        auto* point = f.C<QLabel>("StTxtPoint");
        const TPoint pixels[] = {{0, 0}, {1, 0}, {6, 0}, {8, 0}, {11, 0}, {w - 1, h - 1}, {w / 2, h / 3}, {17, 101}};
        for (const double zoom : {large->ZoomFactor(), 1.0, 4.0}) {
            large->SetZoomFactor(zoom);
            for (const TPoint& p : pixels) {
                MoveOver(large, QPoint(int((p.X + 0.5) * zoom), int((p.Y + 0.5) * zoom)));
                const QString where = QStringLiteral("zoom %1 at %2,%3").arg(zoom).arg(p.X).arg(p.Y);
                QCOMPARE(point->text(), QStringLiteral("x = %1, y = %2").arg(p.X).arg(p.Y));
                QVERIFY2(f.Readout() == Expected(main, p.X, p.Y), qPrintable(where));
            }
        }
        // A small picture stands for the whole image: its pixel (tx, ty) is the image's
        // (tx * w / tw, ty * h / th).
        for (const char* name : {"H", "CB", "R"}) {
            auto* thumb = f.C<TImageControl>(ThumbName(name));
            const int tw = thumb->Picture().width(), th = thumb->Picture().height();
            for (const QPoint t : {QPoint(0, 0), QPoint(tw - 1, th - 1), QPoint(tw / 2, 7)}) {
                MoveOver(thumb, t);
                const int x = t.x() * w / tw, y = t.y() * h / th;
                QCOMPARE(point->text(), QStringLiteral("x = %1, y = %2").arg(x).arg(y));
                QVERIFY(f.Readout() == Expected(main, x, y));
            }
        }
        // Off the picture the readout is cleared.
        large->SetZoomFactor(1);
        MoveOver(large, QPoint(w + 3, 2));
        QVERIFY(point->text().isEmpty());
        QCOMPARE(f.Readout()[0], -1);
    }

    // The zoom of the large picture: buttons, their ends, and the fit.
    void largePictureZooms() {
        TFixture f(Photo());
        auto* large = f.C<TImageControl>("ImageLarge");
        const double fitted = large->ZoomFactor();
        QCOMPARE(fitted, FitZoom(QSize(227, 149), f.C<QScrollArea>("ScrollLarge")->viewport()->size()));
        QTest::mouseClick(f.C<QToolButton>("TBZoomIn"), Qt::LeftButton);
        QCOMPARE(large->ZoomFactor(), ZoomStep(fitted, +1));
        QCOMPARE(f.C<QLabel>("LbZoom")->text(), ZoomText(large->ZoomFactor()));
        // The zoom the user chose stays as another component is shown.
        QTest::mouseClick(f.C<TImageControl>("ImageThumbS"), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(large->ZoomFactor(), ZoomStep(fitted, +1));
        for (int i = 0; i < 20; ++i) QTest::mouseClick(f.C<QToolButton>("TBZoomIn"), Qt::LeftButton);
        QCOMPARE(large->ZoomFactor(), kZoomMax);
        QVERIFY(!f.C<QToolButton>("TBZoomIn")->isEnabled());
        QTest::mouseClick(f.C<QToolButton>("TBZoomFit"), Qt::LeftButton);
        QCOMPARE(large->ZoomFactor(), fitted);
        // Ctrl and the wheel: a step a notch, half notches adding up; the plain wheel scrolls.
        auto* viewport = f.C<QScrollArea>("ScrollLarge")->viewport();
        const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
            const QPointF at(20, 20);
            QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &e);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(large->ZoomFactor(), ZoomStep(fitted, +1));
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(large->ZoomFactor(), ZoomStep(fitted, +1));
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(large->ZoomFactor(), ZoomStep(ZoomStep(fitted, +1), -1));
        wheel(-120, Qt::NoModifier);
        QCOMPARE(large->ZoomFactor(), ZoomStep(ZoomStep(fitted, +1), -1));
    }

    // Splitting a large picture runs in the background: the window answers at once,
    // says what it waits for and offers nothing that needs the components.
    void splitRunsInTheBackground() {
        TWorkspace ws;
        TRecordingReporter rep;
        ws.Reporter = &rep;
        ws.SrcImgTab = Ramp(2000, 1500);
        TFormChannels form(ws);
        form.show();
        QVERIFY(form.Prepare());
        QVERIFY(form.Busy());
        QCOMPARE(Child<QLabel>(&form, "StTxtBusy")->text(), QString::fromUtf8(kMsgChannelsBusy));
        QCOMPARE(Child<QProgressBar>(&form, "ProgressBar1")->maximum(), 0);
        for (const char* name : {"BtnToFinish", "TBZoomIn", "TBZoomFit"})
            QVERIFY2(!Child<QWidget>(&form, name)->isEnabled(), name);
        QVERIFY(Child<TImageControl>(&form, "ImageLarge")->Picture().isNull());
        QVERIFY(Settle(&form));
        QVERIFY(Child<QLabel>(&form, "StTxtBusy")->text().isEmpty());
        QCOMPARE(Child<TImageControl>(&form, "ImageLarge")->Picture().size(), QSize(2000, 1500));
        QVERIFY(Child<QWidget>(&form, "BtnToFinish")->isEnabled());
        // Hidden while splitting: the task ends for nobody and nothing is drawn.
        ws.SrcImgTab = Ramp(1999, 1500);
        QVERIFY(form.Prepare());
        form.hide();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!form.Busy());
        QVERIFY(Child<TImageControl>(&form, "ImageLarge")->Picture().isNull());
        QVERIFY(rep.Entries.empty());
    }

    // Through the main window: the component is one undo step under its own name.
    void componentIsAnUndoStep() {
        OpenWindows();
        const TImgTabBGR main = Photo();
        SetMain(main);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormChannels*>(QApplication::activeModalWidget());
            if (!form) return;
            QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 60000);
            QTest::mouseClick(Child<TImageControl>(form, "ImageThumbH"), Qt::LeftButton, {}, QPoint(4, 4));
            QTest::mouseClick(Child<QPushButton>(form, "BtnToFinish"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 60000);
            ran = true;
            Child<QPushButton>(form, "BtnClose")->click();
        });
        Action("MMChannels")->trigger();
        QVERIFY(ran);
        TImgTabBGR expected;
        QVERIFY(ComponentToTab(main, expected, TColourComponent::H));
        QCOMPARE(Ws().TrgImgTab, expected);
        QCOMPARE(Shown(Parts(W()).TargetImage), expected);
        QVERIFY(Action("MMUndo")->text().contains(QString::fromUtf8("Компонента H")));
        Action("MMUndo")->trigger();
        QVERIFY(Ws().TrgImgTab.empty());
        QVERIFY(!Action("MMUndo")->isEnabled());
        QVERIFY(rep_.Entries.empty());
        QCOMPARE(Action("MMChannels")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_7));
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
        Action("MMChannels")->trigger();
        QVERIFY(!shown);
        QCOMPARE(rep_.Last(), QString::fromUtf8(kMsgChannelsNoMainImage));
        QVERIFY(!Action("MMUndo")->isEnabled());
    }

    // The README's picture; only with LUMIVEX_SCREENSHOT_DIR set.
    void screenshot() {
        if (qgetenv("LUMIVEX_SCREENSHOT_DIR").isEmpty()) QSKIP("no screenshot folder");
        TFixture f(Photo());
        f.Form->resize(1240, 760);
        QTest::mouseClick(f.C<TImageControl>("ImageThumbH"), Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
        auto* large = f.C<TImageControl>("ImageLarge");
        MoveOver(large, QPoint(int(120.5 * large->ZoomFactor()), int(60.5 * large->ZoomFactor())));
        Shoot(f.Form.get(), "channels-window.png");
    }
};

QTEST_MAIN(TestChannelsMain)
#include "tst_ChannelsMain.moc"
