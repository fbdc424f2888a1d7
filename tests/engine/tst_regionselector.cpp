// The rubber-band selector driven with real mouse events on a picture control.
#include <QtTest>

#include <stdexcept>

#include "EngineImgSelector01.h"
#include "ImageControl.h"

using namespace lumivex;

namespace {

struct Fired {
    char Kind;  // 's' start, 'm' move, 'f' finish
    TPoint Start, Finish;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
};

// Every channel differs from its inverse (255 - v != v), so any inverted pixel shows.
QImage Pattern(int w = 40, int h = 30, int seed = 0) {
    QImage img(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor((x * 6 + seed) & 255, (y * 8) & 255, ((x + y) * 3) & 255));
    return img;
}

QColor Inverse(QColor c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); }

// Pixels that differ between the two pictures.
QList<QPoint> Changed(const QImage& before, const QImage& after) {
    QList<QPoint> out;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixelColor(x, y) != after.pixelColor(x, y)) out << QPoint(x, y);
    return out;
}

// The inverting pen leaves every pixel either as it was or exactly inverted.
bool OnlyInverted(const QImage& before, const QImage& after) {
    for (QPoint p : Changed(before, after))
        if (Inverse(before.pixelColor(p)) != after.pixelColor(p)) return false;
    return true;
}

bool OnBorder(QPoint p, QRect r) {
    return r.contains(p) && (p.x() == r.left() || p.x() == r.right() || p.y() == r.top() || p.y() == r.bottom());
}

}  // namespace

class TestRegionSelector : public QObject {
    Q_OBJECT

private:
    TImageControl* image_ = nullptr;
    TRegionSelector* sel_ = nullptr;
    QList<Fired> events_;
    QImage original_;

    // What the main window does: hidden off, rectangle, handlers, outline off.
    void SetUpLikeTheWorkspace() {
        sel_->SetHidden(0);
        sel_->Shape = kShapeRectangle;
        auto record = [this](char kind) {
            return [this, kind](TRegionSelector&, TShiftState shift, const TPoint& s, const TPoint& f) {
                events_.append({kind, s, f, shift.Buttons, shift.Modifiers});
            };
        };
        sel_->OnSelStart = record('s');
        sel_->OnSelMove = record('m');
        sel_->OnSelFinish = record('f');
        sel_->RedrawOutline(false);
    }

    void Drag(QPoint from, std::initializer_list<QPoint> moves, QPoint releaseAt = QPoint(-1, -1)) {
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, from);
        for (QPoint p : moves) QTest::mouseMove(image_, p);
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, releaseAt.x() < 0 ? from : releaseAt);
    }

    QImage Picture() const { return image_->Picture().copy(); }

private slots:
    void init() {
        image_ = new TImageControl;
        image_->SetPicture(Pattern());
        original_ = image_->Picture().copy();
        image_->show();
        sel_ = new TRegionSelector(image_);
        events_.clear();
    }
    void cleanup() {
        delete sel_;
        sel_ = nullptr;
        delete image_;
        image_ = nullptr;
    }

    void creationState() {
        QCOMPARE(sel_->Shape, kShapeRectangle);
        QCOMPARE(sel_->Hidden(), uint8_t(0));
        QVERIFY(sel_->OutlineShown());
        QVERIFY(!sel_->HasSelection());
        QVERIFY(!sel_->Dragging());
        QCOMPARE(sel_->StartPoint(), TPoint{});
        QCOMPARE(sel_->FinishPoint(), TPoint{});
        SetUpLikeTheWorkspace();
        QVERIFY(!sel_->OutlineShown());
        QCOMPARE(image_->Picture(), original_);
    }

    void dragReportsPointsAndDrawsTheBand() {
        SetUpLikeTheWorkspace();
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(sel_->Dragging());
        QVERIFY(!sel_->Moved());
        QCOMPARE(image_->Picture(), original_);
        QTest::mouseMove(image_, QPoint(7, 14));
        QTest::mouseMove(image_, QPoint(3, 20));
        QVERIFY(sel_->Moved());

        // The solid band runs through both corners and covers the whole border.
        const QRect box(QPoint(3, 10), QPoint(10, 20));
        const QList<QPoint> band = Changed(original_, image_->Picture());
        int border = 0;
        for (int y = 0; y < original_.height(); ++y)
            for (int x = 0; x < original_.width(); ++x) border += OnBorder(QPoint(x, y), box);
        QCOMPARE(band.size(), border);
        QVERIFY(OnlyInverted(original_, image_->Picture()));
        for (QPoint p : band) QVERIFY2(OnBorder(p, box), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));

        // The button-up position is not used: the finish is the last move.
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
        QVERIFY(!sel_->Dragging());
        QVERIFY(sel_->HasSelection());
        QVERIFY(sel_->OutlineShown());
        QCOMPARE(sel_->SelRect(), (TRect{3, 10, 10, 20}));
        QCOMPARE(sel_->FinishPoint(), (TPoint{3, 20}));

        QCOMPARE(events_.size(), 4);
        const char kinds[] = {'s', 'm', 'm', 'f'};
        const TPoint finishes[] = {{10, 10}, {7, 14}, {3, 20}, {3, 20}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(events_[i].Kind, kinds[i]);
            QCOMPARE(events_[i].Start, (TPoint{10, 10}));
            QCOMPARE(events_[i].Finish, finishes[i]);
        }
        QCOMPARE(events_[0].Buttons, Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(events_[1].Buttons, Qt::MouseButtons(Qt::LeftButton));

        // The dotted outline: part of the border only, nothing elsewhere.
        const QList<QPoint> dots = Changed(original_, image_->Picture());
        QVERIFY(!dots.isEmpty());
        QVERIFY(dots.size() < border);
        for (QPoint p : dots) QVERIFY(OnBorder(p, box));
    }

    void outlineIsErasedExactlyOnce() {
        SetUpLikeTheWorkspace();
        Drag({10, 10}, {{25, 5}, {33, 22}});
        const QImage withOutline = Picture();
        QVERIFY(withOutline != original_);
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
        QVERIFY(!sel_->OutlineShown());
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
        sel_->RedrawOutline(true);
        QCOMPARE(image_->Picture(), withOutline);
        sel_->RedrawOutline(true);
        QCOMPARE(image_->Picture(), withOutline);
        // A new press takes the old outline off before anything else.
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(image_->Picture(), original_);
        QVERIFY(!sel_->HasSelection());
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }

    void everyShapeRestoresThePicture_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        const QPoint corners[][2] = {{{5, 5}, {30, 22}}, {{30, 22}, {5, 5}}, {{30, 4}, {3, 25}}, {{2, 27}, {37, 1}},
                                     {{6, 6}, {6, 20}}, {{4, 9}, {35, 9}}, {{-10, -10}, {25, 45}}};
        for (int shape = 0; shape <= 3; ++shape)
            for (const auto& c : corners)
                QTest::addRow("shape %d from %d,%d to %d,%d", shape, c[0].x(), c[0].y(), c[1].x(), c[1].y())
                    << shape << c[0] << c[1];
    }
    void everyShapeRestoresThePicture() {
        QFETCH(int, shape);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        SetUpLikeTheWorkspace();
        sel_->Shape = uint8_t(shape);
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(image_, (from + to) / 2 + QPoint(1, 1));
        QTest::mouseMove(image_, to);
        QVERIFY(image_->Picture() != original_);
        QVERIFY(OnlyInverted(original_, image_->Picture()));
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(sel_->SelShape(), uint8_t(shape));
        QVERIFY(image_->Picture() != original_);
        QVERIFY(OnlyInverted(original_, image_->Picture()));
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
    }

    void clickWithoutMovement() {
        SetUpLikeTheWorkspace();
        Drag({12, 8}, {});
        QCOMPARE(events_.size(), 2);
        QCOMPARE(events_[0].Kind, 's');
        QCOMPARE(events_[1].Kind, 'f');
        QCOMPARE(events_[1].Start, (TPoint{12, 8}));
        QCOMPARE(events_[1].Finish, (TPoint{12, 8}));
        QVERIFY(sel_->HasSelection());
        QVERIFY(!sel_->OutlineShown());
        QCOMPARE(image_->Picture(), original_);
        // A move to the same point is no movement either.
        events_.clear();
        Drag({12, 8}, {{12, 8}});
        QCOMPARE(events_.size(), 2);
        QVERIFY(!sel_->Moved());
    }

    void dragBackToTheStartStillCountsAsMoved() {
        SetUpLikeTheWorkspace();
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseMove(image_, QPoint(20, 18));
        QTest::mouseMove(image_, QPoint(10, 10));
        QVERIFY(sel_->Moved());
        QCOMPARE(image_->Picture(), original_);
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(events_.size(), 4);
        QCOMPARE(events_[2].Kind, 'm');
        QCOMPARE(events_[2].Finish, (TPoint{10, 10}));
        QVERIFY(sel_->HasSelection());
        QVERIFY(sel_->OutlineShown());
        QCOMPARE(sel_->SelRect(), (TRect{10, 10, 10, 10}));
        QCOMPARE(image_->Picture(), original_);
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
    }

    void onlyAPlainLeftButtonStartsADrag_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
        QTest::newRow("left+shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("left+ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("left+alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("left+ctrl+shift") << Qt::LeftButton << (Qt::ControlModifier | Qt::ShiftModifier);
    }
    void onlyAPlainLeftButtonStartsADrag() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        SetUpLikeTheWorkspace();
        Drag({10, 10}, {{20, 20}});
        const QImage withOutline = Picture();
        events_.clear();
        QTest::mousePress(image_, button, keys, QPoint(5, 5));
        QTest::mouseMove(image_, QPoint(25, 25));
        QTest::mouseRelease(image_, button, keys, QPoint(25, 25));
        QVERIFY(events_.isEmpty());
        QVERIFY(!sel_->Dragging());
        QCOMPARE(sel_->SelRect(), (TRect{10, 10, 20, 20}));
        QCOMPARE(image_->Picture(), withOutline);
    }

    void hiddenSelectionDrawsNoOutline() {
        // The outline a plain drag leaves, for comparison.
        SetUpLikeTheWorkspace();
        Drag({4, 6}, {{30, 25}});
        const QImage withOutline = Picture();
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);

        sel_->SetHidden(1);
        Drag({4, 6}, {{15, 15}, {30, 25}});
        QCOMPARE(image_->Picture(), original_);
        QVERIFY(sel_->HasSelection());
        sel_->RedrawOutline(true);  // hidden: ignored
        QCOMPARE(image_->Picture(), original_);
        sel_->SetHidden(0);
        QCOMPARE(image_->Picture(), withOutline);
        sel_->SetHidden(1);
        QCOMPARE(image_->Picture(), original_);
        sel_->SetHidden(1);
        QCOMPARE(image_->Picture(), original_);
    }

    void pointsOutsideThePictureAreNotClipped() {
        SetUpLikeTheWorkspace();
        Drag({5, 5}, {{-7, 50}});
        QCOMPARE(events_.last().Kind, 'f');
        QCOMPARE(events_.last().Finish, (TPoint{-7, 50}));
        QCOMPARE(sel_->SelRect(), (TRect{-7, 5, 5, 50}));
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
    }

    void aFailingHandlerIsDroppedForGood() {
        SetUpLikeTheWorkspace();
        int calls = 0;
        sel_->OnSelMove = [&calls](TRegionSelector&, TShiftState, const TPoint&, const TPoint&) {
            ++calls;
            throw std::runtime_error("handler failed");
        };
        Drag({10, 10}, {{20, 12}, {22, 14}});
        Drag({3, 3}, {{8, 9}});
        QCOMPARE(calls, 1);
        QVERIFY(!sel_->OnSelMove);
        // The other handlers went on, and the drawing stayed consistent.
        QCOMPARE(events_.size(), 4);
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
    }

    void releaseGivesTheMouseBack() {
        // An earlier filter stands for the picture's own mouse handling.
        struct Counter : QObject {
            int Presses = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                Presses += e->type() == QEvent::MouseButtonPress;
                return false;
            }
        } own;
        delete sel_;
        image_->installEventFilter(&own);
        sel_ = new TRegionSelector(image_);
        SetUpLikeTheWorkspace();
        Drag({10, 10}, {{20, 20}});
        QCOMPARE(own.Presses, 0);
        QCOMPARE(events_.size(), 3);
        sel_->RedrawOutline(false);
        sel_->Release();
        Drag({1, 1}, {{30, 20}});
        QCOMPARE(own.Presses, 1);
        QCOMPARE(events_.size(), 3);
        QCOMPARE(image_->Picture(), original_);
        image_->removeEventFilter(&own);
    }

    void aNewPictureCarriesNoOldOutline() {
        SetUpLikeTheWorkspace();
        Drag({5, 5}, {{30, 20}});
        QVERIFY(sel_->OutlineShown());
        // The picture is replaced (a load, an import): the old outline went with it.
        const QImage fresh = Pattern(40, 30, 77);
        image_->SetPicture(fresh);
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), fresh);
        QVERIFY(!sel_->OutlineShown());

        Drag({5, 5}, {{30, 20}});
        const QImage next = Pattern(40, 30, 150);
        image_->Picture() = next;  // replaced without telling anyone
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QCOMPARE(image_->Picture(), next);
        QTest::mouseMove(image_, QPoint(12, 12));
        image_->SetPicture(fresh);  // replaced in the middle of a drag
        QTest::mouseMove(image_, QPoint(20, 25));
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, QPoint(20, 25));
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), fresh);
    }

    void aLostButtonUpLeavesNoBand() {
        // The release of a drag never arrives (the mouse grab went elsewhere);
        // the next press must not leave the old band on the picture.
        SetUpLikeTheWorkspace();
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseMove(image_, QPoint(25, 20));
        QVERIFY(image_->Picture() != original_);
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(image_->Picture(), original_);
        QTest::mouseMove(image_, QPoint(15, 12));
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, QPoint(15, 12));
        QCOMPARE(sel_->SelRect(), (TRect{5, 5, 15, 12}));
        sel_->RedrawOutline(false);
        QCOMPARE(image_->Picture(), original_);
    }

    void zoomedControlWorksInPicturePixels() {
        SetUpLikeTheWorkspace();
        image_->SetZoomFactor(4);
        QCOMPARE(image_->size(), QSize(160, 120));
        // Any screen point of a magnified pixel names that pixel.
        QTest::mousePress(image_, Qt::LeftButton, Qt::NoModifier, QPoint(4 * 10 + 3, 4 * 5));
        QTest::mouseMove(image_, QPoint(4 * 3, 4 * 20 + 2));
        // While dragged, the band is named to the control for reduced views.
        QVERIFY(image_->ShapeMark());
        QCOMPARE(image_->ShapeMark()->P1, (TPoint{10, 5}));
        QCOMPARE(image_->ShapeMark()->P2, (TPoint{3, 20}));
        QVERIFY(!image_->ShapeMark()->Dotted);
        QTest::mouseRelease(image_, Qt::LeftButton, Qt::NoModifier, QPoint(4 * 3, 4 * 20 + 2));
        QCOMPARE(events_.back().Start, (TPoint{10, 5}));
        QCOMPARE(events_.back().Finish, (TPoint{3, 20}));
        QCOMPARE(sel_->SelRect().Left, 3);
        QCOMPARE(sel_->SelRect().Top, 5);
        QCOMPARE(sel_->SelRect().Right, 10);
        QCOMPARE(sel_->SelRect().Bottom, 20);
        // The outline is drawn into the picture in picture pixels, on the selection's border.
        const QList<QPoint> marked = Changed(original_, image_->Picture());
        QVERIFY(!marked.isEmpty());
        for (QPoint p : marked)
            QVERIFY2(OnBorder(p, QRect(QPoint(3, 5), QPoint(10, 20))), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // The named outline follows it: hidden, shown, erased, and gone with the picture.
        QVERIFY(image_->ShapeMark() && image_->ShapeMark()->Dotted);
        sel_->SetHidden(1);
        QVERIFY(!image_->ShapeMark());
        sel_->SetHidden(0);
        QVERIFY(image_->ShapeMark());
        sel_->RedrawOutline(false);
        QVERIFY(!image_->ShapeMark());
        QCOMPARE(image_->Picture(), original_);
        sel_->RedrawOutline(true);
        QVERIFY(image_->ShapeMark());
        image_->SetPicture(Pattern(40, 30, 7));
        QVERIFY(!image_->ShapeMark());
    }

    void noImageMeansInert() {
        TRegionSelector none(nullptr);
        none.RedrawOutline(true);
        none.SetHidden(1);
        none.Release();
        QVERIFY(!none.HasSelection());
    }
};

QTEST_MAIN(TestRegionSelector)
#include "tst_regionselector.moc"
