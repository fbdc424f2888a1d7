// The zoom of the main window's two images, the work in picture pixels at every
// zoom, and files dropped onto the images.
#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QtTest>
#include <cmath>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ImageDesc.h"
#include "ImageZoom.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"
#include "MainWindowTest.h"
#include "TestTables.h"

using namespace lumivex;
using lumivex::test::Parts;
using lumivex::test::TRecordingReporter;
using lumivex::test::TScriptedDialogs;
using lumivex::test::Ramp;
using lumivex::test::TMainWindowTest;

namespace {
const QString kData = QStringLiteral(LUMIVEX_TESTDATA);
const QString kPhoto = kData + "/bmpsuite/g/rgb24.bmp";
QString U(const char* text) { return QString::fromUtf8(text); }

// The inclusive block of a table, copied pixel by pixel.
TImgTabBGR Block(const TImgTabBGR& t, QPoint a, QPoint b) {
    TImgTabBGR out;
    for (int y = a.y(); y <= b.y(); ++y)
        out.emplace_back(t[y].begin() + 3 * a.x(), t[y].begin() + 3 * (b.x() + 1));
    return out;
}
}  // namespace

class TestZoom : public TMainWindowTest {
    Q_OBJECT

    void ShowMain() {
        Parts(W()).PageControl1->setCurrentIndex(kSlotMain);
        QCoreApplication::processEvents();
    }
    QString ZoomPanel() { return W()->findChild<QLabel*>(QStringLiteral("StatusZoom"))->text().trimmed(); }
    // Sends a drop of the data onto the viewport of a slot's scroll box; answers
    // whether the drag was accepted on entering.
    bool Drop(int slot, QMimeData* data) {
        QWidget* port = (slot == kSlotMain ? Parts(W()).ScrollBoxSrcImg : Parts(W()).ScrollBoxTrgImg)->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &drop);
        // The load follows the drop.
        QCoreApplication::sendPostedEvents(W(), QEvent::MetaCall);
        if (!test::LoadEnded(W())) qFatal("the dropped file's load did not end");
        return enter.isAccepted();
    }
    static QMimeData* Files(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }

private slots:
    void init() {
        OpenWindows();
        W()->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == W());
    }
    void cleanup() {
        QCOMPARE(dlg_.Pending(), 0);
        app_.reset();
    }

    void keysZoomTheImageOnTheCurrentPage() {
        SetMain(Ramp(40, 30));
        ShowMain();
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), 1.0);
        QCOMPARE(ZoomPanel(), U("Масштаб 100%"));
        struct Step {
            QKeySequence key;
            double factor;
        };
        const Step steps[] = {
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), 2}, {QKeySequence(QKeySequence::ZoomIn), 3},
            {QKeySequence(QKeySequence::ZoomIn), 4},     {QKeySequence(QKeySequence::ZoomOut), 3},
            {QKeySequence(Qt::CTRL | Qt::Key_0), 1},     {QKeySequence(QKeySequence::ZoomOut), 2.0 / 3},
        };
        for (const Step& s : steps) {
            QTest::keySequence(W(), s.key);
            QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), s.factor);
            QCOMPARE(Parts(W()).ImageMain->size(), QSize(int(std::ceil(40 * s.factor)), int(std::ceil(30 * s.factor))));
        }
        QCOMPARE(ZoomPanel(), U("Масштаб 66,7%"));
        // Fit: the largest whole magnification that shows all of the small picture.
        QTest::keySequence(W(), QKeySequence(Qt::CTRL | Qt::Key_9));
        const QSize room = Parts(W()).ScrollBoxSrcImg->maximumViewportSize();
        const double fit = std::min(std::floor(room.width() / 40.0), std::floor(room.height() / 30.0));
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), fit);
        QVERIFY(Parts(W()).ImageMain->width() <= room.width() && Parts(W()).ImageMain->height() <= room.height());
        // The finish image keeps its own factor, and the panel shows the page's.
        QCOMPARE(Parts(W()).TargetImage->ZoomFactor(), 1.0);
        Parts(W()).PageControl1->setCurrentIndex(kSlotFinish);
        QCOMPARE(ZoomPanel(), U("Масштаб 100%"));
        QTest::keySequence(W(), QKeySequence(QKeySequence::ZoomIn));
        QCOMPARE(Parts(W()).TargetImage->ZoomFactor(), 2.0);
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), fit);
        // The ends of the ladder disable their command.
        for (int i = 0; i < 20; ++i) Action("MMZoomIn")->trigger();
        QCOMPARE(Parts(W()).TargetImage->ZoomFactor(), 16.0);
        QVERIFY(!Action("MMZoomIn")->isEnabled());
        QVERIFY(Action("MMZoomOut")->isEnabled());
    }

    void magnifiedPixelsAreSquaresWithTheOutline() {
        SetMain(Ramp(30, 20));
        ShowMain();
        for (int i = 0; i < 3; ++i) Action("MMZoomIn")->trigger();
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), 4.0);
        const QImage before = Parts(W()).ImageMain->Picture().copy();
        Drag(QPoint(4 * 3 + 1, 4 * 2 + 2), QPoint(4 * 12 + 3, 4 * 9));
        QVERIFY(Parts(W()).ImageMain->Picture() != before);  // the dotted outline is in the picture
        // What the control shows is the picture with every pixel a 4 by 4 square, the
        // outline included, without any blending.
        const QImage shown = Parts(W()).ImageMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage& pic = Parts(W()).ImageMain->Picture();
        QCOMPARE(shown.size(), pic.size() * 4);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != pic.pixel(x / 4, y / 4))
                    QFAIL(qPrintable(QStringLiteral("screen pixel %1, %2").arg(x).arg(y)));
    }

    void selectionCropAndCentreAtEveryZoom_data() {
        QTest::addColumn<int>("steps");  // zoom steps from 100%: in (+) or out (-); 0 is fit
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("from");  // control points of the drag
        QTest::addColumn<QPoint>("to");
        QTest::newRow("400%") << 3 << QSize(60, 50) << QPoint(4 * 30 + 2, 4 * 20 + 1) << QPoint(4 * 7 + 3, 4 * 41);
        QTest::newRow("1600%") << 9 << QSize(60, 50) << QPoint(16 * 3 + 15, 16 * 2) << QPoint(16 * 8 + 7, 16 * 6 + 9);
        QTest::newRow("50%") << -2 << QSize(300, 200) << QPoint(11, 7) << QPoint(120, 81);
        QTest::newRow("fit, below 1") << 0 << QSize(1500, 1200) << QPoint(13, 10) << QPoint(201, 150);
    }
    void selectionCropAndCentreAtEveryZoom() {
        QFETCH(int, steps);
        QFETCH(QSize, picture);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        SetMain(Ramp(picture.width(), picture.height()));
        Action("MMPRotate")->trigger();  // main page, rotation panel shown
        QCoreApplication::processEvents();
        if (steps == 0) Action("MMZoomFit")->trigger();
        for (int i = 0; i < std::abs(steps); ++i) Action(steps > 0 ? "MMZoomIn" : "MMZoomOut")->trigger();
        const double f = Parts(W()).ImageMain->ZoomFactor();
        if (steps == 0) QVERIFY(f < 1);
        // The picture pixel shown under a control point.
        const auto pixel = [f](QPoint p) { return QPoint(int(std::floor(p.x() / f)), int(std::floor(p.y() / f))); };
        const QPoint a = pixel(from), b = pixel(to);
        Drag(from, to);
        // The start readout, its colour and the rotation centre name the start pixel.
        const uint8_t* px = &Ws().SrcImgTab[a.y()][3 * a.x()];
        QCOMPARE(W()->StatusPanel(1)->text(), StartPointText(a.x(), a.y(), QColor(px[2], px[1], px[0])));
        QCOMPARE(Parts(W()).stxtPointColor->palette().color(QPalette::Window), QColor(px[2], px[1], px[0]));
        QCOMPARE(W()->RotationRow(), a.y());
        QCOMPARE(W()->RotationCol(), a.x());
        QCOMPARE(Parts(W()).sttxtRotationCentre->text(), QStringLiteral(" R, C = %1, %2").arg(a.y()).arg(a.x()));
        const QPoint lo(std::min(a.x(), b.x()), std::min(a.y(), b.y())), hi(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
        QCOMPARE(W()->SelectionStart(), (TPoint{lo.x(), lo.y()}));
        QCOMPARE(W()->SelectionFinish(), (TPoint{hi.x(), hi.y()}));
        // The dotted outline shows at every zoom along the selection's top edge: magnified,
        // its inverted pixels are squares; reduced views, which may drop a one-pixel line
        // of the picture, draw it in black and white over the picture.
        const QRect edge = ControlRectOf(QRect(lo, hi), f);
        const QImage shown = Parts(W()).ImageMain->grab().toImage();
        int marked = 0;
        for (int x = edge.left(); x <= edge.right(); ++x) {
            const QColor c = shown.pixelColor(x, edge.top());
            const uint8_t* under = &Ws().SrcImgTab[lo.y()][3 * int(std::floor(x / f))];
            marked += f >= 1 ? c == QColor(255 - under[2], 255 - under[1], 255 - under[0])
                             : c == Qt::black || c == Qt::white;
        }
        QVERIFY2(marked >= edge.width() / 4, qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(edge.width())));
        // The crop takes exactly those pixels.
        Action("MMCropping")->trigger();
        QVERIFY(!Parts(W()).ImageMain->ShapeMark());
        QVERIFY(Ws().TrgImgTab == Block(Ws().SrcImgTab, lo, hi));
        // A click alone sets the rotation centre: the drag's end point clicked.
        QTest::mouseClick(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(W()->RotationRow(), b.y());
        QCOMPARE(W()->RotationCol(), b.x());
        QVERIFY(rep_.Entries.empty());
    }

    void ctrlWheelZoomsAroundThePointer() {
        SetMain(Ramp(1500, 1200));
        ShowMain();
        QScrollArea* box = Parts(W()).ScrollBoxSrcImg;
        QScrollBar* h = box->horizontalScrollBar();
        QScrollBar* v = box->verticalScrollBar();
        h->setValue(100);
        v->setValue(80);
        // The picture point (150, 120) is under the pointer before and after.
        Wheel(box, 120, QPoint(50, 40), Qt::ControlModifier);
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), 2.0);
        QCOMPARE(h->value(), 250);
        QCOMPARE(v->value(), 200);
        // A fine wheel zooms once its steps add up to a notch.
        Wheel(box, -60, QPoint(50, 40), Qt::ControlModifier);
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), 2.0);
        Wheel(box, -60, QPoint(50, 40), Qt::ControlModifier);
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), 1.0);
        QCOMPARE(h->value(), 100);
        QCOMPARE(v->value(), 80);
        // The plain wheel keeps its 3 pixels at any zoom.
        Wheel(box, 120, QPoint(50, 40), Qt::ControlModifier);
        Wheel(box, -120, QPoint(50, 40), Qt::NoModifier);
        QCOMPARE(v->value(), 203);
        QCOMPARE(Parts(W()).ImageMain->ZoomFactor(), 2.0);
    }

    void wheelScrollsByPagesWhenChecked() {
        SetMain(Ramp(1500, 1200));
        ShowMain();
        QAction* pages = Action("MMWheelPages");
        QVERIFY(pages->isCheckable() && !pages->isChecked());
        QScrollBar* v = Parts(W()).ScrollBoxSrcImg->verticalScrollBar();
        v->setValue(10);
        pages->trigger();
        QVERIFY(pages->isChecked());
        Wheel(Parts(W()).ScrollBoxSrcImg, -120, QPoint(5, 5), Qt::NoModifier);
        QCOMPARE(v->value(), 10 + v->pageStep());
        QCOMPARE(v->pageStep(), Parts(W()).ScrollBoxSrcImg->viewport()->height());
        Wheel(Parts(W()).ScrollBoxSrcImg, 120, QPoint(5, 5), Qt::NoModifier);
        QCOMPARE(v->value(), 10);
        pages->trigger();
        Wheel(Parts(W()).ScrollBoxSrcImg, -120, QPoint(5, 5), Qt::NoModifier);
        QCOMPARE(v->value(), 13);
    }

    void droppedFileLoadsLikeTheMenu_data() {
        QTest::addColumn<int>("slot");
        QTest::newRow("main") << int(kSlotMain);
        QTest::newRow("finish") << int(kSlotFinish);
    }
    void droppedFileLoadsLikeTheMenu() {
        QFETCH(int, slot);
        // The menu's load of the same file into the other slot is the reference.
        const int other = 1 - slot;
        dlg_.Queue(kPhoto, TLoadSaveImage::kFilterBmp);
        Action(other == kSlotMain ? "MMLoadToSrc" : "MMLoadToDest")->trigger();
        QVERIFY(test::LoadEnded(W()));
        TImgTabBGR& table = slot == kSlotMain ? Ws().SrcImgTab : Ws().TrgImgTab;
        const TImgTabBGR& reference = other == kSlotMain ? Ws().SrcImgTab : Ws().TrgImgTab;
        QVERIFY(!reference.empty());
        Parts(W()).PageControl1->setCurrentIndex(slot);
        TImageControl* image = slot == kSlotMain ? Parts(W()).ImageMain : Parts(W()).TargetImage;
        Action("MMZoomIn")->trigger();  // a load goes back to 100%
        QCOMPARE(image->ZoomFactor(), 2.0);
        std::unique_ptr<QMimeData> data(Files({kPhoto}));
        QVERIFY(Drop(slot, data.get()));
        QVERIFY(table == reference);
        QCOMPARE(image->ZoomFactor(), 1.0);
        QCOMPARE(image->Desc()->FileName, kPhoto);
        QCOMPARE(W()->windowTitle(), U(slot == kSlotMain ? kCaptionMainFile : kCaptionFinishFile) + "rgb24.bmp");
        QCOMPARE(W()->StatusPanel(2)->text(), U(kStatusLoaded));
        QCOMPARE(Action("MMUndo")->text(), U("Отменить: ") + U(kUndoLoad));
        QVERIFY(rep_.Entries.empty());
        // The step is undone like any load.
        Action("MMUndo")->trigger();
        QVERIFY(table.empty());
    }

    void droppedPhotoFitsTheWindow() {
        // A 4000 x 3000 photograph, made from the JPEG test picture.
        QTemporaryDir dir;
        QImage photo(kData + "/jpeg/testorig.jpg");
        QVERIFY(!photo.isNull());
        photo = photo.scaled(4000, 3000, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                    .copy(0, 0, 4000, 3000)
                    .convertToFormat(QImage::Format_RGB888);
        const QString big = dir.filePath(QStringLiteral("photo.bmp"));
        QVERIFY(photo.save(big));
        W()->resize(871, 697);
        std::unique_ptr<QMimeData> data(Files({big}));
        QVERIFY(Drop(kSlotMain, data.get()));
        QCOMPARE(Ws().SrcImgTab.size(), size_t(3000));
        QCOMPARE(Parts(W()).PageControl1->currentIndex(), int(kSlotMain));
        Action("MMZoomFit")->trigger();
        // All of it in view: no scroll bar has anywhere to go.
        QScrollArea* box = Parts(W()).ScrollBoxSrcImg;
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        const double f = Parts(W()).ImageMain->ZoomFactor();
        QVERIFY(f < 1);
        QVERIFY(Parts(W()).ImageMain->width() >= box->viewport()->width() - 1 ||
                Parts(W()).ImageMain->height() >= box->viewport()->height() - 1);
        QCOMPARE(ZoomPanel(), U("Масштаб ") + ZoomText(f));
        // docs/zoom-fit.png and docs/zoom-400.png are made here: LUMIVEX_ZOOM_SCREENSHOTS=folder.
        const QString shots = qEnvironmentVariable("LUMIVEX_ZOOM_SCREENSHOTS");
        if (shots.isEmpty()) return;
        Drag(QPoint(300, 150), QPoint(520, 330));
        QCoreApplication::processEvents();
        QVERIFY(W()->grab().save(shots + "/zoom-fit.png"));
        std::unique_ptr<QMimeData> small(Files({kData + "/jpeg/testorig.jpg"}));
        QVERIFY(Drop(kSlotMain, small.get()));
        W()->resize(640, 480);
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) Action("MMZoomIn")->trigger();
        box->horizontalScrollBar()->setValue(4 * 60);
        box->verticalScrollBar()->setValue(4 * 30);
        Drag(QPoint(4 * 112 + 2, 4 * 62 + 2), QPoint(4 * 131 + 2, 4 * 79 + 2));
        QCoreApplication::processEvents();
        QVERIFY(W()->grab().save(shots + "/zoom-400.png"));
    }

    void dropsOfOtherFiles() {
        Ws().TrgImgTab = Ramp(5, 4);
        const TImgTabBGR before = Ws().TrgImgTab;
        // Two files, a text that is no file, a file that is not local: not taken while
        // dragged (so never dropped); a drop of no file only says what to drop.
        std::unique_ptr<QMimeData> two(Files({kPhoto, kPhoto}));
        std::unique_ptr<QMimeData> text(new QMimeData);
        text->setText(QStringLiteral("rgb24.bmp"));
        std::unique_ptr<QMimeData> web(new QMimeData);
        web->setUrls({QUrl(QStringLiteral("https://example.org/a.bmp"))});
        W()->StatusPanel(2)->clear();
        for (QMimeData* data : {two.get(), text.get(), web.get()}) QVERIFY(!Drop(kSlotFinish, data));
        QVERIFY(W()->StatusPanel(2)->text().isEmpty());
        // A drag taken as one file that drops something else only says what to drop.
        QWidget* port = Parts(W()).ScrollBoxTrgImg->viewport();
        std::unique_ptr<QMimeData> one(Files({kPhoto}));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, one.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, text.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &drop);
        QCoreApplication::sendPostedEvents(W(), QEvent::MetaCall);
        QCOMPARE(W()->StatusPanel(2)->text(), U(kStatusDropOneFile));
        QVERIFY(Ws().TrgImgTab == before);
        QVERIFY(rep_.Entries.empty());
        // A file of no image kind gets the loader's own message; nothing changes.
        QTemporaryDir dir;
        const QString notes = dir.filePath(QStringLiteral("notes.txt"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1;2;3;\r\n");
        f.close();
        std::unique_ptr<QMimeData> txt(Files({notes}));
        QVERIFY(Drop(kSlotFinish, txt.get()));
        QCOMPARE(rep_.Texts().size(), 1);
        QVERIFY2(rep_.Texts().front().contains(U("не является изображением JPEG, BMP, PNG, TIFF, PBM/PGM/PPM, GIF или WebP")),
                 qPrintable(rep_.Texts().front()));
        QVERIFY(Ws().TrgImgTab == before);
        // A damaged BMP: refused with its message, the image kept.
        rep_.Clear();
        const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
        QFile b(broken);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("BM\x10\x00", 4);
        b.close();
        std::unique_ptr<QMimeData> bad(Files({broken}));
        Drop(kSlotFinish, bad.get());
        QCOMPARE(rep_.Texts().size(), 1);
        QVERIFY(Ws().TrgImgTab == before);
        // The file's kind is told by its bytes: a JPEG, a BMP named in capitals, a PNG
        // with the pixels it was written with.
        rep_.Clear();
        std::unique_ptr<QMimeData> jpeg(Files({kData + "/jpeg/testorig.jpg"}));
        QVERIFY(Drop(kSlotFinish, jpeg.get()));
        QCOMPARE(Ws().TrgImgTab.size(), size_t(149));
        QCOMPARE(Ws().TrgImgTab[0].size(), size_t(3 * 227));
        const QString capitals = dir.filePath(QStringLiteral("PHOTO.BMP"));
        QVERIFY(QFile::copy(kPhoto, capitals));
        std::unique_ptr<QMimeData> upper(Files({capitals}));
        QVERIFY(Drop(kSlotFinish, upper.get()));
        QCOMPARE(Parts(W()).TargetImage->Desc()->FileName, capitals);
        QCOMPARE(Parts(W()).TargetImage->Desc()->Origin, uint8_t(kOriginBmp));
        const QString png = dir.filePath(QStringLiteral("ramp.png"));
        QImage rampPicture;
        ImgTabToBitMap(rampPicture, Ramp(9, 7), nullptr, nullptr);
        QVERIFY(rampPicture.save(png));
        std::unique_ptr<QMimeData> pngData(Files({png}));
        QVERIFY(Drop(kSlotFinish, pngData.get()));
        QVERIFY(Ws().TrgImgTab == Ramp(9, 7));
        QVERIFY(rep_.Entries.empty());
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
