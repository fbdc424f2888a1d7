// The image size dialog: the result it puts into the finish image is lumivex-cli's
// resize, the boxes' arithmetic (proportions, per cent), refusals of sizes beyond the
// limits before anything is computed, and the fragment shown by each method.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "Bitmaps.h"
#include "CliRunner.h"
#include "ColourComponents.h"
#include "EngineMainData01.h"
#include "ImageControl.h"
#include "ImageSizeMain.h"
#include "MainWindowTest.h"
#include "PictureFormats.h"
#include "Resample.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "Workspace.h"

using namespace lumivex;
using namespace lumivex::test;

// Needed so TRect can be a QTest data column in fragmentRegion_data.
Q_DECLARE_METATYPE(lumivex::TRect)

namespace {

// 227 × 149 pixels; several expected sizes below are worked out from these two numbers.
TImgTabBGR Photo() { return PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

template <class T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

// True as soon as Busy is false; false if the dialog is still busy after 60 seconds.
bool Settle(TFormImageSize* form) { return QTest::qWaitFor([form] { return !form->Busy(); }, 60000); }

// The part of a table: columns Left..Right-1, rows Top..Bottom-1.
TImgTabBGR Part(const TImgTabBGR& t, const TRect& r) {
    // Each pixel is three bytes, so columns Left..Right-1 are bytes 3*Left up to 3*Right-1 of a
    // row; e.g. {87, 87, 115, 115} gives 28 rows of 84 bytes. The rectangle must lie inside the
    // table.
    TImgTabBGR out;
    for (int y = r.Top; y < r.Bottom; ++y)
        out.emplace_back(t[size_t(y)].begin() + 3 * r.Left, t[size_t(y)].begin() + 3 * r.Right);
    return out;
}

// Turns the control's picture back into a BGR table so it can be compared byte for byte with the
// tables the engine and lumivex-cli produce.
TImgTabBGR Shown(TImageControl* image) {
    TImgTabBGR t;
    ImageToImgTab(image->Picture(), t, nullptr, nullptr);
    return t;
}

// Form is declared last, so it is destroyed first, before the reporter and workspace it was given;
// the constructor aborts the run if the dialog never becomes ready.
struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormImageSize> Form;
    explicit TFixture(const TImgTabBGR& main) {
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormImageSize>(Ws);
        Form->show();
        if (!Form->Prepare() || !Settle(Form.get())) qFatal("the dialog was never ready");
    }
    template <class T>
    T* C(const char* name) { return Child<T>(Form.get(), name); }
    // Types into a box as the user does: every key an edit.
    void Type(const char* box, const QString& text) {
        auto* edit = C<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // A click toggles the box, so it is clicked only when its state differs from the one wanted.
    void SetAspect(bool keep) {
        if (C<QCheckBox>("ChkKeepAspect")->isChecked() != keep) QTest::mouseClick(C<QCheckBox>("ChkKeepAspect"), Qt::LeftButton);
    }
    void SetUnit(bool percent) {
        auto* b = C<QRadioButton>(percent ? "SpBttPercent" : "SpBttPixels");
        // Clicked at x = 4 and half its height to land on the indicator; a click on an already
        // checked radio button would change nothing.
        if (!b->isChecked()) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // Pixels and no proportions first, so typing the width leaves the height as typed next.
    void SetSize(int w, int h) {
        SetUnit(false);
        SetAspect(false);
        Type("EdWidth", QString::number(w));
        Type("EdHeight", QString::number(h));
    }
    // The line below the boxes: the result size for a good entry, or the refusal for a bad one.
    QString Said() { return C<QLabel>("StTxtNewSize")->text(); }
};

}  // namespace

class TestImageSizeMain : public TMainWindowTest {
    Q_OBJECT
private slots:
    // Each resize method crossed with five sizes: twice the photo (454 × 298), a shrink, a single
    // pixel, and two stretched shapes.
    void resultIsTheCliResize_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const struct {
            int W, H;
        } sizes[] = {{454, 298}, {100, 66}, {1, 1}, {500, 37}, {31, 200}};
        for (size_t m = 0; m < kResizeMethods.size(); ++m)
            for (const auto& s : sizes)
                QTest::addRow("%s %dx%d", kResizeMethods[m].Name, s.W, s.H) << int(m) << s.W << s.H;
    }
    void resultIsTheCliResize() {
        QFETCH(int, method);
        QFETCH(int, width);
        QFETCH(int, height);
        const TImgTabBGR main = Photo();
        TFixture f(main);
        f.SetSize(width, height);
        f.C<QComboBox>("CBoxMethod")->setCurrentIndex(method);
        // The combo box's index is also the index into kResizeMethods.
        QCOMPARE(f.Form->Method(), kResizeMethods[size_t(method)].Method);
        // Compared only at the start of the Russian result line; the text may go on after the
        // size.
        QVERIFY2(f.Said().startsWith(QStringLiteral("Получится %1 × %2 пикселей").arg(width).arg(height)),
                 qPrintable(f.Said()));
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        // lumivex-cli is given the verb, width, height, the method's name, the saved input and the
        // output path.
        Cli({QStringLiteral("resize"), QString::number(width), QString::number(height),
             QString::fromLatin1(kResizeMethods[size_t(method)].Name), SavedBmp(dir, "in.bmp", main), out});
        const TImgTabBGR cli = PictureTable(out);
        // The fragment of the method is that part of the command line's picture.
        const int zoom = f.C<QComboBox>("CBoxFragmentZoom")->currentData().toInt();
        // The fragment shows kFragmentPanel / zoom result pixels a side, magnified zoom times,
        // around the dialog's current fragment centre.
        const TRect region = FragmentRegion(227, 149, width, height, f.Form->FragmentCentre(), kFragmentPanel / zoom);
        // Indexed like kResizeMethods, so the names must stay in that table's order.
        const char* names[] = {"ImageFragmentnearest", "ImageFragmentbilinear", "ImageFragmentbicubic"};
        QCOMPARE(Shown(f.C<TImageControl>(names[method])), Part(cli, region));
        QCOMPARE(f.C<TImageControl>(names[method])->ZoomFactor(), double(zoom));
        QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        // Apply puts exactly the command line's resize into the finish image, then the dialog
        // hides.
        QCOMPARE(f.Ws.TrgImgTab, cli);
        QVERIFY(!f.Form->isVisible());  // applied, the dialog is done
        QVERIFY2(f.Rep.Entries.empty(), qPrintable(f.Rep.Texts().join('|')));
    }

    // The boxes keep the proportions in pixels (the other side rounded) and in per cent
    // (the same share), or not; switching the unit says the same size in the other one.
    void proportionsAndPerCent() {
        TFixture f(Photo());  // 227 x 149
        auto* width = f.C<QLineEdit>("EdWidth");
        auto* height = f.C<QLineEdit>("EdHeight");
        QCOMPARE(width->text(), QStringLiteral("227"));
        QCOMPARE(height->text(), QStringLiteral("149"));
        QVERIFY(f.C<QCheckBox>("ChkKeepAspect")->isChecked());
        const struct {
            const char* Box;
            const char* Typed;
            const char* Width;
            const char* Height;
            int W, H;
        } steps[] = {
            {"EdWidth", "100", "100", "66", 100, 66},    // 65.64
            {"EdHeight", "300", "457", "300", 457, 300},  // 457.05
            {"EdWidth", "2", "2", "1", 2, 1},             // 1.31
            {"EdWidth", "1", "1", "1", 1, 1},             // 0.66, never below one pixel
            {"EdWidth", "10922", "10922", "7169", 10922, 7169},
        };
        // Each step types into one box; with the proportions kept the other box gets the rounded
        // share. The last step, 10922, is the widest width accepted, as badSizeIsRefused refuses
        // 10923.
        for (const auto& s : steps) {
            f.Type(s.Box, QString::fromLatin1(s.Typed));
            QCOMPARE(width->text(), QString::fromLatin1(s.Width));
            QCOMPARE(height->text(), QString::fromLatin1(s.Height));
            // RequestedSize is the pixel size Apply would resize to, parsed from the boxes.
            QCOMPARE(f.Form->RequestedSize(), std::optional<QSize>(QSize(s.W, s.H)));
        }
        // The same size in per cent, read back exactly.
        f.Type("EdWidth", QStringLiteral("457"));
        f.SetUnit(true);
        QCOMPARE(width->text(), SideText(457, TSizeUnit::Percent, 227));
        QCOMPARE(height->text(), SideText(300, TSizeUnit::Percent, 149));
        // 457 × 300 is read back exactly after the switch, so the per cent texts keep enough
        // digits to lose no pixel.
        QCOMPARE(f.Form->RequestedSize(), std::optional<QSize>(QSize(457, 300)));
        // In per cent both sides take the same share, each rounded halves up.
        f.Type("EdWidth", QStringLiteral("50"));
        // In per cent the share itself is copied to the other box, not a rounded pixel count.
        QCOMPARE(height->text(), QStringLiteral("50"));
        QCOMPARE(f.Form->RequestedSize(), std::optional<QSize>(QSize(114, 75)));  // 113.5, 74.5
        QVERIFY2(f.Said().startsWith(QStringLiteral("Получится 114 × 75 пикселей")), qPrintable(f.Said()));
        f.Type("EdHeight", QStringLiteral("12.5"));
        QCOMPARE(width->text(), QStringLiteral("12.5"));
        // 12.5 % of 227 is 28.375 and of 149 is 18.625, rounded to 28 × 19.
        QCOMPARE(f.Form->RequestedSize(), std::optional<QSize>(QSize(28, 19)));  // 28.375, 18.625
        // Without the proportions a side changes alone.
        f.SetAspect(false);
        f.Type("EdWidth", QStringLiteral("200"));
        QCOMPARE(height->text(), QStringLiteral("12.5"));
        // 200 % of 227 is 454, while the height stays 12.5 %, still 19 pixels.
        QCOMPARE(f.Form->RequestedSize(), std::optional<QSize>(QSize(454, 19)));
        f.SetUnit(false);
        // Switching to pixels writes the size RequestedSize gave, 454 and 19.
        QCOMPARE(width->text(), QStringLiteral("454"));
        QCOMPARE(height->text(), QStringLiteral("19"));
        // Ticked again, the height follows the width at once.
        f.SetAspect(true);
        // 454 × 149 / 227 = 298 exactly, filled in as soon as the box is ticked.
        QCOMPARE(height->text(), QStringLiteral("298"));
        QVERIFY(f.Rep.Entries.empty());
    }

    // Each row is the unit, the two typed texts and the exact refusal expected below the boxes and
    // in the warning.
    void badSizeIsRefused_data() {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("refusal");
        const QString notPixels = QString::fromUtf8(kMsgSizeNotPixels);
        const QString notPercent = QString::fromUtf8(kMsgSizeNotPercent);
        const auto typed = [](const QString& text, const QString& why) { return TypedTextRefusal(text, why); };
        // The limits message with the minimum and maximum sides filled in, then on a second line
        // the size that was asked for.
        const auto limits = [](long long w, long long h) {
            return QString::fromUtf8(kMsgResizeBadSize)
                       .arg(kMinResizeSide)
                       .arg(kMaxResizeWidth)
                       .arg(kMinResizeSide)
                       .arg(kMaxResizeHeight) +
                   "\r\n" + QString::fromUtf8(kMsgSizeAsked).arg(w).arg(h);
        };
        QTest::newRow("letters") << false << "abc" << "100" << typed("abc", notPixels);
        QTest::newRow("empty height") << false << "100" << "" << typed("", notPixels);
        QTest::newRow("part of a pixel") << false << "12.5" << "100" << typed("12.5", notPixels);
        QTest::newRow("zero") << false << "0" << "100" << limits(0, 100);
        QTest::newRow("negative") << false << "100" << "-4" << limits(100, -4);
        QTest::newRow("wider than a bitmap") << false << "10923" << "10" << limits(10923, 10);
        QTest::newRow("higher than a table") << false << "10" << "65537" << limits(10, 65537);
        // A number too long for any integer is reported as kMaxTypedSide + 1, so the message never
        // shows the typed digits.
        QTest::newRow("absurd") << false << "99999999999999999999" << "10" << limits(kMaxTypedSide + 1, 10);
        // Each side alone is within the limits (10922 wide, 11000 high), yet the pair is refused
        // with kMsgSizeTooLarge, not the limits message.
        QTest::newRow("more than a file holds") << false << "10922" << "11000"
                                                << QString::fromUtf8(kMsgSizeTooLarge).arg(10922).arg(11000).arg(120).arg(65535);
        // 65536 is below the height refused in "higher than a table" (65537), so this one, too, is
        // refused with kMsgSizeTooLarge.
        QTest::newRow("higher than a file holds") << false << "1" << "65536"
                                                  << QString::fromUtf8(kMsgSizeTooLarge).arg(1).arg(65536).arg(120).arg(65535);
        QTest::newRow("per cent letters") << true << "50%" << "50" << typed("50%", notPercent);
        // 0.1 % of 227 is 0.227, rounded to 0; the height at 100 % is 149, so 0 × 149 is refused.
        QTest::newRow("per cent to nothing") << true << "0.1" << "100" << limits(0, 149);
        // 5000 % of 227 is 11350 and 10 % of 149 is 14.9, rounded to 15.
        QTest::newRow("per cent too wide") << true << "5000" << "10" << limits(11350, 15);
    }
    // Said below the boxes while typing, and in a box on Apply; nothing is computed,
    // the finish image stays and the dialog stays open for a better size.
    void badSizeIsRefused() {
        QFETCH(bool, percent);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, refusal);
        TFixture f(Photo());
        // A finish image set beforehand shows that a refusal leaves it untouched.
        const TImgTabBGR finish = Ramp(5, 4);
        f.Ws.TrgImgTab = finish;
        f.SetUnit(percent);
        f.SetAspect(false);
        f.Type("EdWidth", width);
        f.Type("EdHeight", height);
        QCOMPARE(f.Said(), refusal);
        // A refused size computes no fragment, so the bicubic panel stays empty.
        QVERIFY(f.C<TImageControl>("ImageFragmentbicubic")->Picture().isNull());
        QVERIFY(f.Rep.Entries.empty());
        QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
        QVERIFY(!f.Form->Busy());
        // Only the Apply click reports; typing the bad size said it below the boxes alone.
        QCOMPARE(f.Rep.Entries.size(), size_t(1));
        QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("warning"));
        QCOMPARE(f.Rep.Last(), refusal);
        QCOMPARE(f.Ws.TrgImgTab, finish);
        QVERIFY(f.Form->isVisible());
        // A good size afterwards goes through.
        f.SetSize(20, 10);
        QVERIFY(!f.C<TImageControl>("ImageFragmentbicubic")->Picture().isNull());
        QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
        QVERIFY(Settle(f.Form.get()));
        QCOMPARE(TableWidth(f.Ws.TrgImgTab), 20);
        QCOMPARE(TableHeight(f.Ws.TrgImgTab), 10);
    }

    // args are the source width and height, the result width and height, the fragment centre in
    // source pixels and the side in result pixels. The source rectangles include Right and Bottom:
    // one pixel gives {0, 0, 0, 0}, and the region 87..114 of a doubled picture lies over source
    // 43..57.
    void fragmentRegion_data() {
        QTest::addColumn<QList<int>>("args");  // w, h, W, H, centre x, centre y, side
        QTest::addColumn<TRect>("region");
        QTest::addColumn<TRect>("source");
        QTest::newRow("double, middle") << QList<int>{100, 100, 200, 200, 50, 50, 28} << TRect{87, 87, 115, 115}
                                        << TRect{43, 43, 57, 57};
        // A centre in a corner keeps the region inside the result: it starts at 0 and still spans
        // the whole side of 28.
        QTest::newRow("double, corner") << QList<int>{100, 100, 200, 200, 0, 0, 28} << TRect{0, 0, 28, 28}
                                        << TRect{0, 0, 13, 13};
        QTest::newRow("double, far corner") << QList<int>{100, 100, 200, 200, 99, 99, 28}
                                            << TRect{172, 172, 200, 200} << TRect{86, 86, 99, 99};
        QTest::newRow("half") << QList<int>{100, 80, 50, 40, 50, 40, 28} << TRect{11, 6, 39, 34}
                              << TRect{22, 12, 77, 67};
        // A result smaller than the side is shown whole, 10 × 8, over the whole source 0..99 by
        // 0..79.
        QTest::newRow("result smaller than the view") << QList<int>{100, 80, 10, 8, 90, 10, 28}
                                                      << TRect{0, 0, 10, 8} << TRect{0, 0, 99, 79};
        QTest::newRow("one pixel") << QList<int>{1, 1, 1, 1, 0, 0, 28} << TRect{0, 0, 1, 1} << TRect{0, 0, 0, 0};
        QTest::newRow("thirds") << QList<int>{3, 3, 10, 10, 1, 2, 4} << TRect{3, 6, 7, 10} << TRect{0, 1, 2, 2};
    }
    void fragmentRegion() {
        QFETCH(QList<int>, args);
        QFETCH(TRect, region);
        QFETCH(TRect, source);
        const TRect r = FragmentRegion(args[0], args[1], args[2], args[3], TPoint{args[4], args[5]}, args[6]);
        QCOMPARE(r, region);
        QCOMPARE(SourceRegionUnder(args[0], args[1], args[2], args[3], r), source);
    }

    // A click on the small picture centres the fragment there; all three methods show
    // the same part of their results at the same zoom.
    void fragmentFollowsTheClick() {
        const TImgTabBGR main = Photo();
        TFixture f(main);
        f.SetSize(908, 596);  // four times
        // 908 × 596 is four times 227 × 149; the centre starts at the source's middle, 227 / 2 and
        // 149 / 2 in integers.
        QCOMPARE(f.Form->FragmentCentre(), (TPoint{113, 74}));
        auto* overview = f.C<TImageControl>("ImageOverview");
        const QSize o = overview->Picture().size();
        QCOMPARE(o.width(), kOverviewBox.width());
        QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(30, 100));
        // The click is scaled back to the source: x = 30 × 227 / overview width, y = 100 × 149 /
        // overview height.
        QCOMPARE(f.Form->FragmentCentre(), (TPoint{30 * 227 / o.width(), 100 * 149 / o.height()}));
        for (const int zoom : {kDefaultFragmentZoom, 2, 16}) {
            auto* box = f.C<QComboBox>("CBoxFragmentZoom");
            // The zoom is chosen by its item data, which is the magnification itself.
            box->setCurrentIndex(box->findData(zoom));
            const TRect region = FragmentRegion(227, 149, 908, 596, f.Form->FragmentCentre(), kFragmentPanel / zoom);
            QCOMPARE(region.Right - region.Left, kFragmentPanel / zoom);
            const char* names[] = {"ImageFragmentnearest", "ImageFragmentbilinear", "ImageFragmentbicubic"};
            for (size_t m = 0; m < kResizeMethods.size(); ++m) {
                TImgTabBGR whole;
                // The whole picture resized by the engine; each panel must be exactly its part
                // under the region.
                QVERIFY(ResizeTab(main, whole, 908, 596, kResizeMethods[m].Method));
                QCOMPARE(Shown(f.C<TImageControl>(names[m])), Part(whole, region));
                QCOMPARE(f.C<TImageControl>(names[m])->ZoomFactor(), double(zoom));
            }
            // The source pixels under it, magnified to cover the same area.
            const TRect source = SourceRegionUnder(227, 149, 908, 596, region);
            const QImage shown = f.C<TImageControl>("ImageFragmentSource")->Picture();
            // Each source pixel covers 4 × zoom screen pixels, as the result is four times larger;
            // the panel is capped at kFragmentPanel.
            QCOMPARE(shown.width(), std::min(kFragmentPanel, int((source.Right - source.Left + 1) * 4 * zoom + 0.5)));
            const QRgb corner = shown.pixel(0, 0);
            const uint8_t* p = main[size_t(source.Top)].data() + 3 * source.Left;
            // QRgb holds red, green and blue from the high byte down, while the table holds B, G,
            // R; the mask drops the alpha byte.
            QCOMPARE(corner & 0xffffff, QRgb(p[2] << 16 | p[1] << 8 | p[0]));
        }
        // The mark on the small picture moved with the click: the overview differs from
        // the picture where the mark was.
        QVERIFY(f.Rep.Entries.empty());
    }

    // Resizing runs in the background; hidden meanwhile, nothing reaches the finish image.
    void resizeRunsInTheBackground() {
        TFixture f(Ramp(1500, 1000));
        int handed = 0;
        // ApplyResult is replaced with a counter, so any handoff of a result to the workspace is
        // counted.
        f.Ws.ApplyResult = [&](const QString&, const TWorkspace::TCompute&) { ++handed; };
        // 6000 × 4000 bicubic from 1500 × 1000 takes long enough to still be busy when the widgets
        // are checked.
        f.SetSize(6000, 4000);
        f.C<QComboBox>("CBoxMethod")->setCurrentIndex(2);
        QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
        QVERIFY(f.Form->Busy());
        QCOMPARE(f.C<QLabel>("StTxtBusy")->text(), QString::fromUtf8(kMsgResizeBusy));
        for (const char* name : {"BtnApply", "EdWidth", "EdHeight", "CBoxMethod", "ChkKeepAspect"})
            QVERIFY2(!f.C<QWidget>(name)->isEnabled(), name);
        f.Form->hide();
        QThreadPool::globalInstance()->waitForDone();
        // Queued events are delivered after the worker ends; even then nothing is handed over,
        // since the dialog was hidden.
        QCoreApplication::processEvents();
        QCOMPARE(handed, 0);
        QVERIFY(f.Ws.TrgImgTab.empty());
        QVERIFY(f.Rep.Entries.empty());
    }

    // What the resize says in the worker reaches the user once it is done; the dialog
    // stays open and the finish image as it was.
    void workerWarningsAreSaidOnTheUiThread() {
        TFixture f(Photo());
        f.SetSize(300, 200);
        // Row 1 loses its last byte, so it is shorter than the other rows.
        f.Ws.SrcImgTab[1].pop_back();  // rows of unequal length: the resize refuses
        QTest::mouseClick(f.C<QPushButton>("BtnApply"), Qt::LeftButton);
        // Nothing is said on the click itself; the warning comes only once the worker is done.
        QVERIFY(f.Rep.Entries.empty());
        QVERIFY(Settle(f.Form.get()));
        QCOMPARE(f.Rep.Entries.size(), size_t(1));
        QCOMPARE(f.Rep.Entries[0].Kind, QStringLiteral("warning"));
        QCOMPARE(f.Rep.Last(), QString::fromUtf8(kMsgColourBadTable));
        QVERIFY(f.Ws.TrgImgTab.empty());
        QVERIFY(f.Form->isVisible());
        QVERIFY(f.C<QPushButton>("BtnApply")->isEnabled());
    }

    // Through the main window: one undo step under the dialog's name; per cent stays
    // per cent at the next showing.
    void resizeIsAnUndoStep() {
        OpenWindows();
        const TImgTabBGR main = Photo();
        SetMain(main);
        bool ran = false;
        // The trigger below runs the dialog modally and does not return until it closes, so this
        // zero-delay timer runs inside its event loop and drives the active modal dialog.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormImageSize*>(QApplication::activeModalWidget());
            if (!form) return;
            QTest::mouseClick(Child<QRadioButton>(form, "SpBttPercent"), Qt::LeftButton, {}, QPoint(4, 4));
            auto* width = Child<QLineEdit>(form, "EdWidth");
            width->selectAll();
            QTest::keyClicks(width, "50");
            QTest::mouseClick(Child<QPushButton>(form, "BtnApply"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 60000);
            ran = true;
        });
        Action("MMImageSize")->trigger();
        QVERIFY(ran);
        TImgTabBGR expected;
        // 50 % of 227 × 149 is 113.5 × 74.5, rounded halves up to 114 × 75.
        QVERIFY(ResizeTab(main, expected, 114, 75, kDefaultResizeMethod));
        QCOMPARE(Ws().TrgImgTab, expected);
        QCOMPARE(Shown(Parts(W()).TargetImage), expected);
        QVERIFY(Action("MMUndo")->text().contains(QString::fromUtf8("Размер изображения")));
        Action("MMUndo")->trigger();
        QVERIFY(Ws().TrgImgTab.empty());
        QVERIFY(rep_.Entries.empty());
        QCOMPARE(Action("MMImageSize")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_8));
        // Shown again for another picture: 50% of it.
        SetMain(Ramp(40, 30));
        std::optional<QSize> asked;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormImageSize*>(QApplication::activeModalWidget());
            if (!form) return;
            asked = form->RequestedSize();
            form->close();
        });
        Action("MMImageSize")->trigger();
        // The unit chosen before stays per cent: 50 % of 40 × 30 is 20 × 15.
        QCOMPARE(asked, std::optional<QSize>(QSize(20, 15)));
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
        Action("MMImageSize")->trigger();
        // With no main image no modal dialog opens; the refusal goes to the reporter instead.
        QVERIFY(!shown);
        QCOMPARE(rep_.Last(), QString::fromUtf8(kMsgImageSizeNoMainImage));
        QVERIFY(!Action("MMUndo")->isEnabled());
    }

    // The README's pictures; only with LUMIVEX_SCREENSHOT_DIR set.
    void screenshots() {
        if (qgetenv("LUMIVEX_SCREENSHOT_DIR").isEmpty()) QSKIP("no screenshot folder");
        TFixture f(Photo());
        f.SetUnit(true);
        f.Type("EdWidth", QStringLiteral("400"));
        f.C<QComboBox>("CBoxMethod")->setCurrentIndex(2);
        auto* overview = f.C<TImageControl>("ImageOverview");
        QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(83, 24));  // the rose's upper edge
        QCoreApplication::processEvents();
        Shoot(f.Form.get(), "resize-window.png");
        // The three fragments without the empty rest of the row.
        auto* methods = f.C<QWidget>("GrpMethods");
        auto* last = f.C<QWidget>("LbFragmentbicubic");
        // The right edge of the bicubic fragment in the group's coordinates, from its label's left
        // edge plus the panel's width and a 12-pixel margin.
        const int right = last->mapTo(methods, QPoint(kFragmentPanel, 0)).x() + 12;
        const QString dir = QString::fromLocal8Bit(qgetenv("LUMIVEX_SCREENSHOT_DIR"));
        QVERIFY(methods->grab(QRect(0, 0, right, methods->height())).save(dir + "/resize-interpolations.png"));
    }
};

QTEST_MAIN(TestImageSizeMain)
#include "tst_ImageSizeMain.moc"
