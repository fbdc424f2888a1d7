// The restoration window driven through its widgets: noise and filters give
// lumivex-cli's bytes, the numbers are lumivex-cli compare's, the inspector explains
// the window under the pixel clicked, bad values are refused beside their boxes.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "CliRunner.h"
#include "FilterInspector.h"
#include "ImageControl.h"
#include "Recorders.h"
#include "RestorationMain.h"
#include "RestorationPanes.h"
#include "Screenshot.h"
#include "TestTables.h"
#include "Workspace.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

// The test photo, read from the test data directory.
TImgTabBGR Photo() { return PictureTable(QStringLiteral(LUMIVEX_TESTDATA "/jpeg/testorig.ppm")); }

// Waits up to 60 seconds for the form to stop being busy; false on timeout.
bool Settle(TFormRestoration* form) { return QTest::qWaitFor([form] { return !form->Busy(); }, 60000); }

// Each fixture owns a workspace whose reports go to Rep, a shown form prepared on the given main
// picture, and waits until any start-up work ends; qFatal ends the whole test run if either step
// fails.
struct TFixture {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormRestoration> Form;
    explicit TFixture(const TImgTabBGR& main) {
        // Set before the form is built, so every message the form reports lands in Rep.Entries,
        // which tests then expect to be empty.
        Ws.Reporter = &Rep;
        Ws.SrcImgTab = main;
        Form = std::make_unique<TFormRestoration>(Ws);
        Form->resize(1200, 800);
        Form->show();
        if (!Form->Prepare()) qFatal("no main image");
        if (!Settle(Form.get())) qFatal("never settled");
    }
    template <class T>
    T* C(const char* name) {
        T* c = Form->findChild<T*>(QString::fromLatin1(name));
        if (!c) qFatal("no %s", name);
        return c;
    }
    // The label's text as shown, compared as a string with the command-line output.
    QString Text(const char* label) { return C<QLabel>(label)->text(); }
    // The model index is passed straight to the combo box, so its items follow TNoiseModel's
    // order; all three fields are set before the click.
    void Noise(int model, const QString& p1, const QString& p2, const QString& seed) {
        C<QComboBox>("CBoxNoiseModel")->setCurrentIndex(model);
        C<QLineEdit>("EdNoiseP1")->setText(p1);
        C<QLineEdit>("EdNoiseP2")->setText(p2);
        C<QLineEdit>("EdSeed")->setText(seed);
        QTest::mouseClick(C<QPushButton>("BtnAddNoise"), Qt::LeftButton);
    }
    // param means D for alpha trim, Q in tenths for contraharmonic (15 gives 1.5), and smax for
    // the adaptive median; other kinds ignore it; nothing is applied here.
    void Filter(int kind, int size, int param) {
        C<QComboBox>("CBoxFilter")->setCurrentIndex(kind);
        C<QSpinBox>("EdWindowSize")->setValue(size);
        if (kind == int(TRestorationKind::AlphaTrim)) C<QSpinBox>("EdAlphaD")->setValue(param);
        if (kind == int(TRestorationKind::Contraharmonic)) C<QDoubleSpinBox>("EdQ")->setValue(param / 10.0);
        if (kind == int(TRestorationKind::AdaptiveMedian)) C<QSpinBox>("EdSMax")->setValue(param);
    }
    // Applying runs in the background; qFatal if it does not finish within the settle timeout.
    void ApplyFilter() {
        QTest::mouseClick(C<QPushButton>("BtnApplyFilter"), Qt::LeftButton);
        if (!Settle(Form.get())) qFatal("never settled");
    }
    // Clicks the middle of a fragment pixel of one of the three views.
    void ClickFragment(const char* view, int col, int row) {
        auto* image = C<TZoomImage>(view);
        // z screen pixels per picture pixel, so the click lands mid-pixel: zoom 4, column 10 gives
        // x = 42.
        const int z = image->Zoom();
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(col * z + z / 2, row * z + z / 2));
    }
};

// The value of a "NAME\tVALUE" line of lumivex-cli compare.
QString CompareValue(const QStringList& lines, const char* name) {
    // The first line starting with the name and a tab; section 1 is the text between the first and
    // second tab.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String(name) + QLatin1Char('\t'))) return line.section(QLatin1Char('\t'), 1);
    // qFatal ends the run, so the empty return is never used.
    qFatal("no %s line", name);
    return {};
}

}  // namespace

class TestRestorationMain : public QObject {
    Q_OBJECT
private slots:
    // noiseArgs and filterArgs are command-line arguments; noiseArgs[0] names the model for the
    // command line only, items 1..3 go to the widgets.
    void noiseThenFilterGivesTheCliBytesAndNumbers_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("noiseArgs");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("param");
        QTest::addColumn<QStringList>("filterArgs");
        const auto m = [](TNoiseModel x) { return int(x); };
        const auto k = [](TRestorationKind x) { return int(x); };
        using M = TNoiseModel;
        using K = TRestorationKind;
        QTest::newRow("salt and pepper, median 3")
            << m(M::Impulse) << QStringList{"impulse", "0.05", "0.05", "7"} << k(K::Median) << 3 << 0
            << QStringList{"rank", "median", "3"};
        QTest::newRow("gauss, median 5") << m(M::Gauss) << QStringList{"gauss", "0", "20", "3"} << k(K::Median) << 5 << 0
                                         << QStringList{"rank", "median", "5"};
        // Size 3 with param 7 means smax 7; the seed is the largest unsigned 64-bit number, which
        // the seed box must still take.
        QTest::newRow("salt and pepper, adaptive 7")
            << m(M::Impulse) << QStringList{"impulse", "0.2", "0.1", "18446744073709551615"} << k(K::AdaptiveMedian) << 3
            << 7 << QStringList{"adaptive-median", "7"};
        // PB of 0 makes pepper only; param 15 becomes Q 1.5 in the spin box.
        QTest::newRow("pepper, contraharmonic 1.5")
            << m(M::Impulse) << QStringList{"impulse", "0.1", "0", "5"} << k(K::Contraharmonic) << 3 << 15
            << QStringList{"mean", "contraharmonic", "3", "1.5"};
        // A fractional upper bound checks the noise fields parse decimals the same way as the
        // command line.
        QTest::newRow("uniform, alpha-trimmed 5 D 6")
            << m(M::Uniform) << QStringList{"uniform", "-30", "25.5", "11"} << k(K::AlphaTrim) << 5 << 6
            << QStringList{"rank", "alphatrim", "5", "6"};
        QTest::newRow("gamma, geometric 3") << m(M::Gamma) << QStringList{"gamma", "0.2", "3", "2"} << k(K::Geometric)
                                            << 3 << 0 << QStringList{"mean", "geometric", "3"};
    }
    void noiseThenFilterGivesTheCliBytesAndNumbers() {
        QFETCH(int, model);
        QFETCH(QStringList, noiseArgs);
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(int, param);
        QFETCH(QStringList, filterArgs);
        QTemporaryDir dir;
        const TImgTabBGR photo = Photo();
        TFixture f(photo);
        // Only p1, p2 and seed go to the widgets; the model comes from the combo index.
        f.Noise(model, noiseArgs[1], noiseArgs[2], noiseArgs[3]);
        QVERIFY2(f.Rep.Entries.empty(), qPrintable(f.Rep.Texts().join('|')));
        QVERIFY(f.Form->HasNoise());
        // Noise is written to the finish image only.
        QVERIFY(f.Ws.SrcImgTab == photo);  // the clean picture stays where it was

        const QString clean = SavedBmp(dir, "clean.bmp", photo);
        const QString noisy = dir.filePath(QStringLiteral("noisy.bmp"));
        // The command line adds the same noise to a BMP of the same photo; equal tables show the
        // seeded noise is byte for byte the same.
        Cli(QStringList{"noise"} + noiseArgs + QStringList{clean, noisy});
        QVERIFY(f.Ws.TrgImgTab == PictureTable(noisy));
        const QStringList noisyNumbers = Cli({"compare", clean, noisy});
        // Compared as text, so the labels must format MSE and PSNR exactly as the compare command
        // prints them.
        QCOMPARE(f.Text("StTxtNoisyMse"), CompareValue(noisyNumbers, "MSE"));
        QCOMPARE(f.Text("StTxtNoisyPsnr"), CompareValue(noisyNumbers, "PSNR"));

        f.Filter(kind, size, param);
        f.ApplyFilter();
        QVERIFY2(f.Rep.Entries.empty(), qPrintable(f.Rep.Texts().join('|')));
        const QString restored = dir.filePath(QStringLiteral("restored.bmp"));
        // The command line filters the noisy BMP, the same input the form should have used.
        Cli(filterArgs + QStringList{noisy, restored});
        QVERIFY(f.Ws.TrgImgTab == PictureTable(restored));
        const QStringList restoredNumbers = Cli({"compare", clean, restored});
        QCOMPARE(f.Text("StTxtRestoredMse"), CompareValue(restoredNumbers, "MSE"));
        QCOMPARE(f.Text("StTxtRestoredPsnr"), CompareValue(restoredNumbers, "PSNR"));

        // A second filter still reads the noisy picture, not the result now shown.
        f.Filter(int(TRestorationKind::Arithmetic), 3, 0);
        // Arithmetic 3 is applied after the first filter's result is on show.
        f.ApplyFilter();
        const QString mean = dir.filePath(QStringLiteral("mean.bmp"));
        // The command line reads noisy.bmp, not restored.bmp, so a match shows the form reread the
        // noisy picture.
        Cli({"mean", "arithmetic", "3", noisy, mean});
        QVERIFY(f.Ws.TrgImgTab == PictureTable(mean));
    }

    // The median against salt and pepper: the verdict says it helped, and the fragment's
    // preview is the whole result's fragment.
    void medianWinsOverSaltAndPepper() {
        TFixture f(Photo());
        f.Noise(int(TNoiseModel::Impulse), "0.05", "0.05", "7");
        f.Filter(int(TRestorationKind::Median), 3, 0);
        f.ApplyFilter();
        // The verdict's opening words are checked in the Russian wording the interface shows here.
        QVERIFY(f.Text("StTxtVerdict").startsWith(QString::fromUtf8("Фильтр помог")));
        // The restored PSNR must beat the noisy one by more than 5 dB.
        QVERIFY(f.Text("StTxtRestoredPsnr").toDouble() > f.Text("StTxtNoisyPsnr").toDouble() + 5);
        const QRect frag = f.Form->Fragment();
        const QImage preview = f.C<TZoomImage>("ImgFragRestored")->Picture();
        QCOMPARE(preview.size(), frag.size());
        for (int y = 0; y < frag.height(); ++y)
            for (int x = 0; x < frag.width(); ++x) {
                // Tables are BGR, so qRgb takes p[2], p[1], p[0] as red, green, blue.
                const uint8_t* p = &f.Ws.TrgImgTab[size_t(frag.top() + y)][size_t(3 * (frag.left() + x))];
                // Every preview pixel must match the result's pixel at the same place in the
                // fragment.
                QCOMPARE(preview.pixel(x, y), qRgb(p[2], p[1], p[0]));
            }
        Shoot(f.Form.get(), "restoration-window.png");
    }

    // A click on a salt pixel of the noisy fragment: the window shown is the noisy
    // picture's window under it, sorted, and the result is the filtered picture's pixel.
    void inspectorExplainsTheWindowUnderThePixel_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::newRow("median 3") << int(TRestorationKind::Median) << 3;
        QTest::newRow("alpha-trimmed 5") << int(TRestorationKind::AlphaTrim) << 5;
        QTest::newRow("adaptive median") << int(TRestorationKind::AdaptiveMedian) << 3;
    }
    void inspectorExplainsTheWindowUnderThePixel() {
        QFETCH(int, kind);
        QFETCH(int, size);
        TFixture f(Photo());
        f.Noise(int(TNoiseModel::Impulse), "0.05", "0.05", "7");
        // Alpha trim gets D = 2, the adaptive median smax 7; the median ignores the value.
        f.Filter(kind, size, kind == int(TRestorationKind::AdaptiveMedian) ? 7 : 2);
        f.ApplyFilter();
        const QRect frag = f.Form->Fragment();
        // The noisy picture the finish image held before the filter, made again here.
        TImgTabBGR made;
        // The same model, parameters and seed as the form used, so this rebuilds the noisy picture
        // exactly.
        QVERIFY(AddNoiseTab(f.Ws.SrcImgTab, made, {TNoiseModel::Impulse, 0.05, 0.05, 7}));
        int sx = -1, sy = -1;
        // Away from the fragment's edges, where its window is seen whole.
        for (int y = frag.top() + 8; y <= frag.bottom() - 8 && sx < 0; ++y)
            for (int x = frag.left() + 8; x <= frag.right() - 8; ++x)
                if (made[size_t(y)][size_t(3 * x)] == 255 && made[size_t(y)][size_t(3 * x + 2)] == 255) {
                    sx = x, sy = y;
                    break;
                }
        QVERIFY2(sx >= 0, "no salt pixel in the fragment");
        // The click takes fragment coordinates, so the picture position is shifted by the
        // fragment's corner.
        f.ClickFragment("ImgFragNoisy", sx - frag.left(), sy - frag.top());
        auto* inspector = f.C<TRestorationInspector>("RestorationInspector");
        const TPixelWindow& e = inspector->Shown();
        // The inspector starts on channel 2, the last byte of each BGR pixel.
        QCOMPARE(inspector->Channel(), 2);
        QCOMPARE(int(e.Pixel), 255);
        // The expected window is built the way the filters read it: clamped at the edges, row by
        // row from the top, channel 2.
        const int r = e.Size / 2, h = int(made.size()), w = int(made[0].size() / 3);
        std::vector<uint8_t> expected;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                expected.push_back(made[size_t(std::clamp(sy + dy, 0, h - 1))][size_t(3 * std::clamp(sx + dx, 0, w - 1) + 2)]);
        QCOMPARE(e.Window, expected);
        QCOMPARE(int(e.Result), int(f.Ws.TrgImgTab[size_t(sy)][size_t(3 * sx + 2)]));
        // Each filter here removes that salt value.
        QVERIFY(e.Result != 255);
        // The window is outlined on the fragments, around the pixel clicked.
        const QPoint inFragment(sx - frag.left(), sy - frag.top());
        // Each view marks a size×size square centred on the pixel: size 5 puts its corner 2 up and
        // 2 left.
        for (const char* view : {"ImgFragClean", "ImgFragNoisy", "ImgFragRestored"})
            QCOMPARE(f.C<TFragmentView>(view)->WindowMark(),
                     QRect(inFragment - QPoint(e.Size / 2, e.Size / 2), QSize(e.Size, e.Size)));
        const QString text = f.C<QTextEdit>("TxtWindow")->toPlainText();
        // The result line in Russian, with the new value and the old 255.
        QVERIFY(text.contains(QString::fromUtf8("Результат: %1 (было 255)").arg(e.Result)));
        if (kind == int(TRestorationKind::AdaptiveMedian)) {
            QVERIFY(!e.Stages.empty());
            // The adaptive median lists its stages, starting with the 3×3 window.
            QVERIFY(text.contains(QString::fromUtf8("3×3: zmin")));
        }
        // Another channel explains that channel's window.
        f.C<QComboBox>("CBoxChannel")->setCurrentIndex(1);
        QCOMPARE(int(inspector->Shown().Pixel), int(made[size_t(sy)][size_t(3 * sx + 1)]));
        if (kind == int(TRestorationKind::Median)) {
            f.C<QComboBox>("CBoxChannel")->setCurrentIndex(2);
            // Screenshot of the inspector's parent widget, taken after channel 2 is chosen again.
            Shoot(f.C<QWidget>("RestorationInspector")->parentWidget(), "restoration-inspector.png");
        }
    }

    // With no noise added, the filter reads the main image, and with no noisy picture there is
    // nothing to compare.
    void withoutNoiseTheMainImageIsFilteredAndNothingCompared() {
        const TImgTabBGR photo = Photo();
        TFixture f(photo);
        // A dash is shown where no number can be given.
        QCOMPARE(f.Text("StTxtNoisyMse"), QString::fromUtf8("—"));
        f.Filter(int(TRestorationKind::Max), 3, 0);
        f.ApplyFilter();
        TImgTabBGR expected;
        // The form's result must equal a direct max filter of the main picture.
        QVERIFY(RankFilterTab(photo, expected, TRankFilter::Max, 3));
        QVERIFY(f.Ws.TrgImgTab == expected);
        QCOMPARE(f.Text("StTxtRestoredMse"), QString::fromUtf8("—"));
        // The source label says the main image was filtered.
        QVERIFY(f.Text("StTxtFilterSource").contains(QString::fromUtf8("основное")));
    }

    // Bad values are said beside the boxes, the typed text stays, nothing is applied.
    void badNoiseValuesAreRefusedAndNothingIsLost_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QString>("seed");
        // Each row breaks one rule: unparsable text, negative sigma, A above B, a fractional or
        // too large gamma B, impulse probabilities summing past 1, a huge value, or a seed that is
        // negative or past 64 bits.
        QTest::newRow("not a number") << int(TNoiseModel::Gauss) << "abc" << "20" << "1";
        QTest::newRow("negative sigma") << int(TNoiseModel::Gauss) << "0" << "-1" << "1";
        QTest::newRow("uniform A > B") << int(TNoiseModel::Uniform) << "5" << "4" << "1";
        QTest::newRow("gamma B not whole") << int(TNoiseModel::Gamma) << "0.1" << "2.5" << "1";
        QTest::newRow("gamma B 17") << int(TNoiseModel::Gamma) << "0.1" << "17" << "1";
        QTest::newRow("impulse PA + PB > 1") << int(TNoiseModel::Impulse) << "0.6" << "0.5" << "1";
        QTest::newRow("too large") << int(TNoiseModel::Gauss) << "2e9" << "1" << "1";
        QTest::newRow("negative seed") << int(TNoiseModel::Gauss) << "0" << "20" << "-5";
        QTest::newRow("seed past 64 bits") << int(TNoiseModel::Gauss) << "0" << "20" << "18446744073709551616";
    }
    void badNoiseValuesAreRefusedAndNothingIsLost() {
        QFETCH(int, model);
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QString, seed);
        // A 20×10 main picture; the 5×5 finish picture set after start-up must survive the refused
        // noise.
        TFixture f(GreyTable(20, 10, [](int x, int y) { return 10 * x + y; }));
        const TImgTabBGR finish = GreyTable(5, 5, [](int, int) { return 7; });
        f.Ws.TrgImgTab = finish;
        f.Noise(model, p1, p2, seed);
        // The note must be visible within the form, and not just hold text.
        QVERIFY(f.C<QLabel>("StTxtNoiseNote")->isVisibleTo(f.Form.get()));
        QVERIFY(!f.Text("StTxtNoiseNote").isEmpty());
        QVERIFY(f.Ws.TrgImgTab == finish);
        QVERIFY(!f.Form->HasNoise());
        // The typed text is left in the boxes, not cleared or corrected.
        QCOMPARE(f.C<QLineEdit>("EdNoiseP1")->text(), p1);
        QCOMPARE(f.C<QLineEdit>("EdSeed")->text(), seed);
        QVERIFY(f.Rep.Entries.empty());
        // Corrected, it goes through and the note goes away.
        f.Noise(int(TNoiseModel::Gauss), QStringLiteral("0"), QStringLiteral("5,5"), QStringLiteral("1"));
        // A sigma written with a decimal comma is accepted, and the note hides again.
        QVERIFY(!f.C<QLabel>("StTxtNoiseNote")->isVisibleTo(f.Form.get()));
        QVERIFY(f.Form->HasNoise());
    }

    // With no main image, Open must report and not show the form.
    void openWithoutAMainImageWarnsAndDoesNotShow() {
        TWorkspace ws;
        TRecordingReporter rep;
        ws.Reporter = &rep;
        TFormRestoration form(ws);
        bool shown = false;
        // Fires once the event loop runs; if Open had shown the form modally, this records it and
        // closes the form so the test cannot hang.
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() == &form) shown = true, form.close();
        });
        form.Open();
        QVERIFY(!shown);
        // Exactly one report, carrying the no-main-image message.
        QCOMPARE(rep.Entries.size(), 1);
        QCOMPARE(rep.Entries[0].Text, QString::fromUtf8(kMsgRestorationNoMainImage));
    }

    // The noise of an earlier showing stays while the images are as the window left them.
    void reopeningKeepsTheNoiseOnlyForTheSamePictures() {
        TFixture f(Photo());
        f.Noise(int(TNoiseModel::Impulse), "0.05", "0.05", "7");
        const QString mse = f.Text("StTxtNoisyMse");
        // Hiding and preparing again is how the window is reopened.
        f.Form->hide();
        QVERIFY(f.Form->Prepare());
        QVERIFY(f.Form->HasNoise());
        QCOMPARE(f.Text("StTxtNoisyMse"), mse);
        // The finish image no longer holds the noisy picture, so the kept noise must be dropped on
        // the next Prepare.
        f.Ws.TrgImgTab = f.Ws.SrcImgTab;  // the finish image replaced meanwhile
        QVERIFY(f.Form->Prepare());
        QVERIFY(!f.Form->HasNoise());
        QCOMPARE(f.Text("StTxtNoisyMse"), QString::fromUtf8("—"));
    }

    // A click on the overview moves the fragment there, kept inside the picture.
    void overviewClickMovesTheFragment() {
        TFixture f(Photo());
        const int w = TableWidth(f.Ws.SrcImgTab), h = TableHeight(f.Ws.SrcImgTab);
        QCOMPARE(f.Form->Fragment().size(), QSize(kRestorationFragmentSide, kRestorationFragmentSide));
        auto* overview = f.C<TImageControl>("ImgOverview");
        // A click near the top-left corner puts the fragment at the origin; one at the
        // bottom-right keeps it inside, ending on the last pixel.
        QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(f.Form->Fragment().topLeft(), QPoint(0, 0));
        QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(overview->width() - 1, overview->height() - 1));
        QCOMPARE(f.Form->Fragment().bottomRight(), QPoint(w - 1, h - 1));
        // A picture smaller than the fragment is the fragment.
        TFixture small(GreyTable(5, 3, [](int x, int) { return x * 40; }));
        QCOMPARE(small.Form->Fragment(), QRect(0, 0, 5, 3));
        QCOMPARE(small.C<TZoomImage>("ImgFragRestored")->Picture().size(), QSize(5, 3));
    }

    // The histogram of the noise follows the model: Gaussian noise of sigma 10 spreads
    // about zero, the curve drawn over it.
    void noiseHistogramSpansTheNoise() {
        // Flat grey 128 keeps sigma-10 noise away from 0 and 255, so clipping does not shape its
        // histogram.
        TFixture f(GreyTable(120, 80, [](int, int) { return 128; }));
        f.Noise(int(TNoiseModel::Gauss), "0", "10", "4");
        auto* hist = f.C<TNoiseHistogram>("ImgNoiseHistogram");
        // The range must lie between 3 and 7 sigma on each side of zero.
        QVERIFY(hist->From() < -30 && hist->From() > -70);
        QVERIFY(hist->To() > 30 && hist->To() < 70);
        const QImage picture = hist->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) red += qRed(picture.pixel(x, y)) > 180 && qGreen(picture.pixel(x, y)) < 90;
        QVERIFY(red > 20);  // the model's curve
    }
};

// Runs every private slot above as a test function, each data slot feeding its own rows.
QTEST_MAIN(TestRestorationMain)
#include "tst_RestorationMain.moc"
