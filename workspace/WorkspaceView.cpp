// The main window's view: wheel scrolling, the selection and its readouts, the
// crop, the View menu and the rotation panel.
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "EngineImgSelector01.h"
#include "EngineImgService02.h"
#include "ErrorHandler.h"
#include "ImageZoom.h"
#include "MainLumivex.h"

namespace lumivex {

// Handles how the two image pages are viewed and used: wheel scrolling and Ctrl+wheel zoom,
// dropped files, the View menu, the rotation panel, the region selector and the crop. eventFilter
// receives the events of both scroll areas and their parent panels and sends each one to a handler
// through RunGuarded. The selector's callbacks set SelStart, SelFinish and the rotation centre
// RRow and RCol. The mirror, turn, rotate and crop commands then read these values and write into
// the finish slot through ApplyTransform. Zoom changes go through SetSlotZoom, which keeps one
// picture point fixed in the viewport.
const char* const kStatusDropOneFile =
    QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " Перетащите на изображение один файл");
const char* const kStatusHintsOn = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " Всплывающие подсказки включены");
const char* const kStatusHintsOff = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " Всплывающие подсказки отключены");
// ReadAngle shows this warning when the typed angle lies outside ±kMaxAngle.
const char* const kAngleRangeWarning = QT_TRANSLATE_NOOP(
    "lumivex::TFormLumivex",
    " Допустимый угол поворота в градусах должен \r\n определяться в границах (-89,9 .. 89,9)\r\n"
    " Операция вращения отменяется ... ");

namespace {
// ReadAngle accepts angles from -89.9 to 89.9 inclusive; 90 is refused and gives 0, so no rotation
// happens.
constexpr long double kMaxAngle = 89.9L;
// The number of pixels a scroll bar moves for each wheel event when page scrolling is off.
constexpr int kWheelStep = 3;

// The one local file a drag carries; empty when it carries anything else.
QString DroppedFile(const QMimeData* data) {
    // A null payload or one without URLs yields an empty name, so the drag is refused.
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    // Two files, or a single URL that is not a local file, also yield an empty name.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return QString();
    return urls.front().toLocalFile();
}
}  // namespace

// A function-local static: created on the first call and shared by the whole program until it
// exits.
THintSwitch& THintSwitch::Instance() {
    static THintSwitch instance;
    return instance;
}

bool THintSwitch::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows tooltip and What's This events so no hint appears; every other event
    // passes on, and while hints are enabled all events do.
    if (!enabled_ && (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis)) return true;
    return QObject::eventFilter(watched, event);
}

void TFormLumivex::BuildViewMenu(QMenu* view) {
    // Each of these items starts checked, and its handler is the one that flips the mark.
    const auto checkable = [&](const char* name, const QString& text, void (TFormLumivex::*handler)()) {
        QAction* a = view->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setChecked(true);
        // The reaction toggles the mark itself, so the automatic toggle is undone first
        // (connections run in the order they were made).
        connect(a, &QAction::triggered, this, [a] { a->setChecked(!a->isChecked()); });
        // Connected after the lambda that toggles the mark back. For example, clicking a checked
        // item: Qt unchecks it, the lambda checks it again, and the handler unchecks it and acts
        // on the new state.
        ConnectHandler(this, a, &QAction::triggered, handler);
        return a;
    };
    MMWheelV = checkable("MMWheelV", tr("Вертикальная прокрутка"), &TFormLumivex::MMWheelVClick);
    MMRulerSmoothly = checkable("MMRulerSmoothly", tr("Плавная прокрутка"), &TFormLumivex::MMRulerSmoothlyClick);
    MMShowHint = checkable("MMShowHint", tr("Показывать подсказки"), &TFormLumivex::MMShowHintClick);
    view->addSeparator();
    AddCommand(view, "MMPRotate", tr("Панель операций вращения"), &TFormLumivex::MMPRotateClick);
    view->addSeparator();
    // Zoom commands are plain actions with their own shortcut lists; they act on the current page.
    const auto zoom = [&](const char* name, const QString& text, void (TFormLumivex::*handler)(),
                          QList<QKeySequence> keys) {
        QAction* a = AddCommand(view, name, text, handler);
        a->setShortcuts(keys);
        return a;
    };
    zoom("MMZoomFit", tr("Вписать в окно"), &TFormLumivex::MMZoomFitClick, {QKeySequence(Qt::CTRL | Qt::Key_9)});
    zoom("MMZoom100", tr("Масштаб 100%"), &TFormLumivex::MMZoom100Click, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    // Ctrl+= as well: on most keyboards "+" needs Shift.
    MMZoomIn = zoom("MMZoomIn", tr("Увеличить"), &TFormLumivex::MMZoomInClick,
                    QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // Zoom out uses only the platform's standard key bindings.
    MMZoomOut = zoom("MMZoomOut", tr("Уменьшить"), &TFormLumivex::MMZoomOutClick,
                     QKeySequence::keyBindings(QKeySequence::ZoomOut));
    view->addSeparator();
    // A checkable item with no handler: Wheel reads its state directly. It starts unchecked, so
    // each wheel event moves kWheelStep pixels.
    MMWheelPages = view->addAction(tr("Прокрутка страницами"));
    MMWheelPages->setObjectName(QStringLiteral("MMWheelPages"));
    MMWheelPages->setCheckable(true);
    MMWheelPages->setChecked(false);
}

// Fills PanelRotate, which must already exist, with a toolbar of mirror, quarter-turn and angle
// controls.
void TFormLumivex::BuildRotatePanel() {
    auto* layout = new QHBoxLayout(PanelRotate);
    layout->setContentsMargins(2, 2, 2, 2);
    ToolBarRotate = new QToolBar(PanelRotate);
    ToolBarRotate->setObjectName(QStringLiteral("ToolBarRotate"));
    layout->addWidget(ToolBarRotate);
    const auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, ToolBarRotate);
        l->setObjectName(QString::fromLatin1(name));
        ToolBarRotate->addWidget(l);
        return l;
    };
    // The glyph is UTF-8 text shown on the button; the hint is its tooltip.
    const auto button = [&](const char* name, const char* glyph, const QString& hint, void (TFormLumivex::*handler)()) {
        auto* b = new QToolButton(ToolBarRotate);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(glyph));
        b->setToolTip(hint);
        b->setMinimumSize(26, 24);
        ConnectHandler(this, b, &QToolButton::clicked, handler);
        ToolBarRotate->addWidget(b);
        return b;
    };
    label("LbTBRMirror", tr(" Отражение "));
    button("TBRMirrorTD", "⇅", tr("Отразить изображение по вертикали"), &TFormLumivex::TBRMirrorTDClick);
    button("TBRMirrorLR", "⇄", tr("Отразить изображение по горизонтали"), &TFormLumivex::TBRMirrorLRClick);
    label("LbTBRRot90", tr("  Повороты 90"));
    button("TBRRot90Minus", "↻", tr("Повернуть изображение по часовой стрелки на 90 градусов"),
           &TFormLumivex::TBRRot90MinusClick);
    button("TBRRot90Plus", "↺", tr("Повернуть изображение против часовой стрелки на 90 градусов"),
           &TFormLumivex::TBRRot90PlusClick);
    label("LbTBRAngle", tr(" Угол  "));
    // Starts at "0", which ReadAngle returns as 0, so running the rotation with the default text
    // does nothing.
    EdiAngle = new QLineEdit(QStringLiteral("0"), ToolBarRotate);
    EdiAngle->setObjectName(QStringLiteral("EdiAngle"));
    EdiAngle->setToolTip(
        tr("Поле ввода угла поворота в градусах относительно точки вращения с кординатами RRow, RCol"));
    EdiAngle->setFixedWidth(64);
    ToolBarRotate->addWidget(EdiAngle);
    // Enter in the box turns the image, as the button beside it does.
    ConnectHandler(this, EdiAngle, &QLineEdit::returnPressed, &TFormLumivex::TBRRunAngleClick);
    label("Label2", tr("  Центр  "));
    // OnSelStart writes the rotation centre here.
    sttxtRotationCentre = new QLabel(ToolBarRotate);
    sttxtRotationCentre->setObjectName(QStringLiteral("sttxtRotationCentre"));
    sttxtRotationCentre->setFrameShape(QFrame::Panel);
    sttxtRotationCentre->setFrameShadow(QFrame::Sunken);
    sttxtRotationCentre->setMinimumWidth(110);
    sttxtRotationCentre->setToolTip(
        tr("Координаты центра вращения. Устанавливаются кликом мышки на основном изображении."));
    ToolBarRotate->addWidget(sttxtRotationCentre);
    label("LbTBRFon", tr("Фон"));
    // TBRRunAngleClick fills the uncovered background with the colour chosen here.
    ColorBoxRotateFon = new TColorBox(ToolBarRotate);
    ColorBoxRotateFon->setObjectName(QStringLiteral("ColorBoxRotateFon"));
    ToolBarRotate->addWidget(ColorBoxRotateFon);
    button("TBRRunAngle", "▶", tr("Выполнить поворот изображения на указанный в градусах угол"),
           &TFormLumivex::TBRRunAngleClick);
    ToolBarRotate->addSeparator();
    button("TBRClose", "✕", tr("Закрыть панель вращения изображений"), &TFormLumivex::TBRCloseClick);
    // The stretch keeps the toolbar against the left edge of the panel.
    layout->addStretch(1);
}

// Drag events on either viewport are handled first. Next, Ctrl+wheel on a viewport zooms, a plain
// wheel scrolls, and a mouse move over a scroll area's parent gives that area focus. Wheel events
// that are handled return true, so the scroll area does not scroll them a second time.
bool TFormLumivex::eventFilter(QObject* watched, QEvent* event) {
    // Events come while the pages are being built.
    const int slot = ScrollBoxSrcImg && watched == ScrollBoxSrcImg->viewport()   ? kSlotMain
                     : ScrollBoxTrgImg && watched == ScrollBoxTrgImg->viewport() ? kSlotFinish
                                                                                 : -1;
    // A slot of -1 means the watched object is neither viewport, so drag handling is skipped.
    if (slot >= 0 && DragEvent(slot, event)) return true;
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A horizontal-only wheel or tilt has y equal to 0, so its x delta is used instead.
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        // Zoom needs both Ctrl and a viewport; Ctrl+wheel anywhere else falls through to the
        // checks below.
        if (slot >= 0 && (wheel->modifiers() & Qt::ControlModifier)) {
            const QPoint at = wheel->position().toPoint();
            RunGuarded([this, slot, delta, at] { ZoomByWheel(slot, delta, at); });
            return true;
        }
        if (watched == ScrollBoxSrcImg->viewport()) {
            RunGuarded([this, delta] { ScrollBoxSrcImgMouseWheel(delta); });
            return true;  // the 3 pixels are all the scrolling a wheel message gives
        }
        if (watched == ScrollBoxTrgImg->viewport()) {
            RunGuarded([this, delta] { ScrollBoxTrgImgMouseWheel(delta); });
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        // Moving the pointer over a panel focuses its scroll area so keys go there; the event is
        // not consumed.
        if (watched == ScrollBoxSrcImg->parentWidget()) RunGuarded([this] { PanelSrcImgMouseMove(); });
        else if (watched == ScrollBoxTrgImg->parentWidget()) RunGuarded([this] { PanelTrgImgMouseMove(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// Which bar moves is set by MMWheelV, and how far by MMWheelPages. A positive delta lowers the
// value, for example 50 becomes 47 with page scrolling off, which moves the view up or left.
void TFormLumivex::Wheel(QScrollArea* box, int delta) {
    if (delta == 0) return;
    QScrollBar* bar = MMWheelV->isChecked() ? box->verticalScrollBar() : box->horizontalScrollBar();
    const int step = MMWheelPages->isChecked() ? bar->pageStep() : kWheelStep;
    bar->setValue(bar->value() - step * (delta > 0 ? 1 : -1));
}

QScrollArea* TFormLumivex::SlotBox(int slot) const { return slot == kSlotMain ? ScrollBoxSrcImg : ScrollBoxTrgImg; }

// The main page's index equals kSlotMain; every other page counts as the finish slot.
int TFormLumivex::CurrentSlot() const { return PageControl1->currentIndex() == kSlotMain ? kSlotMain : kSlotFinish; }

// Both target scroll positions are computed from the old factor before SetZoomFactor changes the
// widget.
void TFormLumivex::SetSlotZoom(int slot, double factor, QPoint viewportPos) {
    TImageControl* image = SlotImage(slot);
    QScrollArea* box = SlotBox(slot);
    const double old = image->ZoomFactor();
    QScrollBar* h = box->horizontalScrollBar();
    QScrollBar* v = box->verticalScrollBar();
    const int x = ScrollKeepingPoint(h->value(), viewportPos.x(), old, factor);
    const int y = ScrollKeepingPoint(v->value(), viewportPos.y(), old, factor);
    image->SetZoomFactor(factor);
    // The scroll area settles its bars (their ranges, then whether they show, which
    // changes the viewport and the ranges again) only when it lays itself out later;
    // the new position needs them now.
    for (int pass = 0; pass < 2; ++pass) {
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box, &layout);
    }
    // After the layout passes the ranges fit the new size, so setValue is no longer clamped to the
    // old maximum.
    h->setValue(x);
    v->setValue(y);
    UpdateControls();
}

void TFormLumivex::MMZoomFitClick() {
    const int slot = CurrentSlot();
    QScrollArea* box = SlotBox(slot);
    // The viewport without scroll bars: the fitted picture needs none.
    const QSize room = box->maximumViewportSize();
    // A zero point anchors the top-left corner, so the fitted picture starts at the origin.
    SetSlotZoom(slot, FitZoom(SlotImage(slot)->Picture().size(), room), QPoint());
}

void TFormLumivex::MMZoom100Click() {
    const int slot = CurrentSlot();
    // Zoom buttons anchor on the viewport's centre, so the point in the middle stays in place.
    SetSlotZoom(slot, 1, SlotBox(slot)->viewport()->rect().center());
}

void TFormLumivex::MMZoomInClick() {
    const int slot = CurrentSlot();
    SetSlotZoom(slot, ZoomStep(SlotImage(slot)->ZoomFactor(), +1), SlotBox(slot)->viewport()->rect().center());
}

void TFormLumivex::MMZoomOutClick() {
    const int slot = CurrentSlot();
    SetSlotZoom(slot, ZoomStep(SlotImage(slot)->ZoomFactor(), -1), SlotBox(slot)->viewport()->rect().center());
}

// Returns true for drag enter, drag move and drop, which are consumed. Every other event returns
// false so that eventFilter carries on with it.
bool TFormLumivex::DragEvent(int slot, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only one file is taken; anything else is refused while still dragged.
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Ignoring the event makes the pointer show the drop is refused.
        if (DroppedFile(e->mimeData()).isEmpty()) e->ignore();
        else e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // The drop is accepted even without a file; ImageDragDrop then reports an empty name in
        // the status bar.
        e->acceptProposedAction();
        // The load runs after the drop has ended, so that the program the file came
        // from is not held while a message box waits for the user.
        const QString file = DroppedFile(e->mimeData());
        // The queued call runs after the drop event has returned, still under RunGuarded.
        QMetaObject::invokeMethod(
            this, [this, slot, file] { RunGuarded([this, slot, file] { ImageDragDrop(slot, file); }); },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}

void TFormLumivex::ImageDragDrop(int slot, const QString& file) {
    if (file.isEmpty()) {
        StatusPanel(2)->setText(tr(kStatusDropOneFile));
        return;
    }
    // A non-empty name makes LoadInto skip the open dialog.
    LoadInto(slot, file);
}

void TFormLumivex::ZoomByWheel(int slot, int delta, QPoint viewportPos) {
    // One ladder step per notch; fine-grained wheels add up to a notch first.
    constexpr int kNotch = 120;
    // Each slot keeps its own remainder across events, so a slot must be a valid index into the
    // two-entry array. Example: deltas of 40, 40 and 50 add up to 130, which gives one step in and
    // leaves 10.
    int& rest = wheelZoomRest_[slot];
    rest += delta;
    double f = SlotImage(slot)->ZoomFactor();
    for (; rest >= kNotch; rest -= kNotch) f = ZoomStep(f, +1);
    for (; rest <= -kNotch; rest += kNotch) f = ZoomStep(f, -1);
    // When no notch is complete the factor is unchanged, and no zoom or redraw happens.
    if (f != SlotImage(slot)->ZoomFactor()) SetSlotZoom(slot, f, viewportPos);
}

void TFormLumivex::ScrollBoxSrcImgMouseWheel(int delta) { Wheel(ScrollBoxSrcImg, delta); }
void TFormLumivex::ScrollBoxTrgImgMouseWheel(int delta) { Wheel(ScrollBoxTrgImg, delta); }

void TFormLumivex::PanelSrcImgMouseMove() {
    // Focus is set only when the box lacks it.
    if (!ScrollBoxSrcImg->hasFocus()) ScrollBoxSrcImg->setFocus();
}
void TFormLumivex::PanelTrgImgMouseMove() {
    if (!ScrollBoxTrgImg->hasFocus()) ScrollBoxTrgImg->setFocus();
}

// Only the mark flips; Wheel reads it on the next wheel event.
void TFormLumivex::MMWheelVClick() { MMWheelV->setChecked(!MMWheelV->isChecked()); }

// With tracking on, the view follows a dragged scroll bar; with it off, the value changes only
// when the handle is released. Both boxes get the same setting.
void TFormLumivex::MMRulerSmoothlyClick() {
    MMRulerSmoothly->setChecked(!MMRulerSmoothly->isChecked());
    const bool tracking = MMRulerSmoothly->isChecked();
    for (QScrollArea* box : {ScrollBoxSrcImg, ScrollBoxTrgImg}) {
        box->horizontalScrollBar()->setTracking(tracking);
        box->verticalScrollBar()->setTracking(tracking);
    }
}

void TFormLumivex::MMShowHintClick() {
    MMShowHint->setChecked(!MMShowHint->isChecked());
    const bool on = MMShowHint->isChecked();
    // The switch is global, so hints go on or off in every window at once.
    THintSwitch::Instance().SetEnabled(on);
    StatusPanel(2)->setText(tr(on ? kStatusHintsOn : kStatusHintsOff));
}

void TFormLumivex::MMPRotateClick() {
    // The rotation panel works on the main image, so its page is brought forward first;
    // switchingPage_ is true only while the page changes.
    switchingPage_ = true;
    PageControl1->setCurrentIndex(kSlotMain);
    switchingPage_ = false;
    PanelRotate->show();
}

void TFormLumivex::TBRCloseClick() { PanelRotate->hide(); }

// Redraws the whole picture from its table before bringing the page forward.
void TFormLumivex::ShowTransformResult(int slot) {
    TImageControl* image = SlotImage(slot);
    ImgTabToImage(SlotTable(slot), image->Picture(), &progress_, ws_.Reporter);
    image->Changed();
    ShowSlot(slot);
}

void TFormLumivex::TBRMirrorTDClick() {
    // Both mirrors and both quarter turns read ws_.SrcImgTab and write their result into the
    // finish slot as one undo step.
    ApplyTransform(tr(kUndoMirror), [this](TImgTabBGR& dst) {
        MirrorToTrgArr(ws_.SrcImgTab, 'V', dst, &progress_, ws_.Reporter);
    });
}

void TFormLumivex::TBRMirrorLRClick() {
    ApplyTransform(tr(kUndoMirror), [this](TImgTabBGR& dst) {
        MirrorToTrgArr(ws_.SrcImgTab, 'H', dst, &progress_, ws_.Reporter);
    });
}

// ClearStatus runs before the quarter turn.
void TFormLumivex::TBRRot90MinusClick() {
    ClearStatus();
    ApplyTransform(tr(kUndoTurn), [this](TImgTabBGR& dst) {
        Rotate90PlusMinus(ws_.SrcImgTab, '-', dst, &progress_, ws_.Reporter);
    });
}

void TFormLumivex::TBRRot90PlusClick() {
    ClearStatus();
    ApplyTransform(tr(kUndoTurn), [this](TImgTabBGR& dst) {
        Rotate90PlusMinus(ws_.SrcImgTab, '+', dst, &progress_, ws_.Reporter);
    });
}

// A parse failure is reported by TextToReal, and an out-of-range angle by the warning. Both return
// 0, the same value as a typed zero, so the caller cannot tell them apart and skips all three.
long double TFormLumivex::ReadAngle() {
    long double angle = 0;
    if (!TextToReal(EdiAngle->text(), angle, ws_.Reporter)) return 0;
    if (angle < -kMaxAngle || angle > kMaxAngle) {
        if (ws_.Reporter) ws_.Reporter->Warning(tr(kAngleRangeWarning));
        return 0;
    }
    return angle;
}

void TFormLumivex::TBRRunAngleClick() {
    const long double angle = ReadAngle();
    if (angle == 0) return;
    // The image turns about RRow and RCol, the selection start recorded while the panel was
    // visible, and uncovered pixels take the panel's colour.
    ApplyTransform(tr(kUndoTurn), [&](TImgTabBGR& dst) {
        RotateForTabBGR(ws_.SrcImgTab, RRow, RCol, angle, ResolveColorValue(ColorBoxRotateFon->Selected()), dst,
                        &progress_, ws_.Reporter);
    });
}

// Runs once; later calls return at once. Each callback passes its corners to a handler under
// RunGuarded.
void TFormLumivex::SetUpSelector() {
    if (selector_) return;
    selector_ = std::make_unique<TRegionSelector>(ImageMain);
    selector_->SetHidden(0);
    selector_->Shape = kShapeRectangle;
    selector_->OnSelStart = [this](TRegionSelector&, TShiftState, const TPoint& s, const TPoint& f) {
        RunGuarded([&] { OnSelStart(s, f); });
    };
    selector_->OnSelMove = [this](TRegionSelector&, TShiftState, const TPoint& s, const TPoint& f) {
        RunGuarded([&] { OnSelMove(s, f); });
    };
    selector_->OnSelFinish = [this](TRegionSelector&, TShiftState, const TPoint& s, const TPoint& f) {
        RunGuarded([&] { OnSelFinish(s, f); });
    };
    selector_->RedrawOutline(false);
}

void TFormLumivex::HideSelectionOutline() {
    if (selector_) selector_->RedrawOutline(false);
}

// Without a selection only a status message appears. Otherwise the outline is hidden, the selected
// rectangle is copied into the finish slot, and the selection is cleared.
void TFormLumivex::MMCroppingClick() {
    if (!HasSelection()) {
        StatusPanel(2)->setText(QCoreApplication::translate("TableRoutines", kStatusNoSelection));
        return;
    }
    HideSelectionOutline();
    TRect rect;
    PointsToRect(SelStart, SelFinish, rect);
    ApplyTransform(tr(kUndoCrop), [&](TImgTabBGR& dst) { SelectedToImgTab(ws_.SrcImgTab, rect, dst, ws_.Reporter); });
    SelStart = SelFinish;
    ClearStatus();
    ShowSlot(kSlotFinish);
}

// Only the coordinate part is translated; the RGB part stays as written. Example: x=3, y=7 on pure
// red ends in "  RGB(255,0,0)".
QString StartPointText(int x, int y, const QColor& c) {
    return QCoreApplication::translate("lumivex::TFormLumivex", " Старт XY : (%1, %2)").arg(x).arg(y) +
           QStringLiteral("  RGB(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

void TFormLumivex::OnSelStart(const TPoint& start, const TPoint&) {
    SelStart = start;
    const QImage& pic = ImageMain->Picture();
    // A start point outside the picture shows the background colour.
    const QColor c = pic.valid(start.X, start.Y) ? pic.pixelColor(start.X, start.Y) : BackgroundColor();
    SetWidgetColor(stxtPointColor, QPalette::Window, c);
    StatusPanel(1)->setText(StartPointText(start.X, start.Y, c));
    FitStartPanel();
    // The rotation centre follows the click only while the panel is visible; otherwise it resets
    // to 0, 0. Row comes from Y and column from X.
    if (PanelRotate->isVisible()) {
        RRow = start.Y;
        RCol = start.X;
    } else {
        RRow = 0;
        RCol = 0;
    }
    sttxtRotationCentre->setText(QStringLiteral(" R, C = %1, %2").arg(RRow).arg(RCol));
    StatusPanel(2)->clear();
}

void TFormLumivex::OnSelMove(const TPoint&, const TPoint& finish) {
    // Only the status text changes; SelFinish is set when the drag ends.
    StatusPanel(2)->setText(tr(" Финиш  XY : (%1, %2)").arg(finish.X).arg(finish.Y));
}

// The corners are normalised so SelStart is the top-left corner. For example, a drag from (10,20)
// to (4,30) gives (4,20) and (10,30).
void TFormLumivex::OnSelFinish(const TPoint&, const TPoint& finish) {
    SelFinish = finish;
    const TPoint a = SelStart, b = SelFinish;
    SelStart = TPoint{std::min(a.X, b.X), std::min(a.Y, b.Y)};
    SelFinish = TPoint{std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

}  // namespace lumivex
