/*
 * A modal dialog that resizes the workspace's main image to a width and height typed in pixels or
 * per cent, optionally tied to the source's proportions. Each edit goes through RequestedSize for
 * validation and ShowSize for the verdict. ShowFragments then resizes one small region with every
 * method and shows the source pixels under it, and ShowOverviewMark outlines that region on a
 * reduced overview. Clicking the overview moves the region's centre. Slow jobs (building the
 * overview, the actual resize) run one at a time through StartWork, and WorkDone takes their
 * outcome. A successful resize goes to the workspace with an undo caption and closes the dialog.
 * The expected order is Open, then Prepare, then exec, and hiding the dialog drops any running
 * job.
 */
#include "ImageSizeMain.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>

#include "Bitmaps.h"
#include "ColourComponents.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "ErrorHandler.h"
#include "FittedPicture.h"
#include "ImageControl.h"
#include "PictureFormats.h"
#include "WidgetServices.h"
#include "Workspace.h"

namespace lumivex {

const char* const kCaptionImageSize = QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Размер изображения");
const char* const kMsgImageSizeNoMainImage =
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", " Основное изображение пусто: менять размер нечему.");
const char* const kMsgSizeNotPixels =
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Ширина и высота задаются целым числом пикселей.");
const char* const kMsgSizeNotPercent =
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Ширина и высота в процентах задаются числом.");
const char* const kMsgSizeAsked = QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Задано: %1 × %2 пикселей.");
const char* const kMsgSizeTooLarge = QT_TRANSLATE_NOOP(
    "lumivex::TFormImageSize",
    "Изображение %1 × %2 слишком велико: программа открывает и сохраняет изображения не больше %3 млн точек "
    "и не выше %4 точек.");
const char* const kMsgResizeBusy = QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Размер изменяется…");
const char* const kMsgOverviewBusy = QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Изображение готовится…");
const char* const kUndoResize = QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Размер изображения");

namespace {

// The names of the methods as the list and the fragments' captions show them, in the
// order of kResizeMethods.
constexpr std::array<const char*, kResizeMethods.size()> kMethodTexts = {
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Ближайший сосед"),
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Билинейная"),
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Бикубическая"),
};
// Both text arrays are indexed like kResizeMethods. The method combo's rows, LbFragment[i] and
// ImageFragment[i] all rely on that same order.
constexpr std::array<const char*, kResizeMethods.size()> kMethodNotes = {
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Каждая точка повторяет ближайшую исходную: ступени и блоки."),
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize", "Среднее четырех соседей по расстоянию: гладко, но размыто."),
    QT_TRANSLATE_NOOP("lumivex::TFormImageSize",
                      "Шестнадцать соседей с весами ядра Кейса: резче, у границ светлый и темный ореол."),
};

// An empty table gives a null QImage without calling the converter.
QImage PictureOf(const TImgTabBGR& table) {
    QImage picture;
    if (!table.empty()) ImgTabToImage(table, picture, nullptr, nullptr);
    return picture;
}

TImageControl* NewPicture(const char* name, QWidget* parent) {
    auto* control = new TImageControl(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// A square of its own for a fragment, whatever size the fragment has.
QWidget* PanelFor(TImageControl* control, QWidget* parent) {
    auto* frame = new QWidget(parent);
    // The frame has a fixed size, so the method panels do not move as fragments change. The dark
    // grey shows around a fragment smaller than the panel.
    frame->setFixedSize(kFragmentPanel, kFragmentPanel);
    frame->setAutoFillBackground(true);
    SetWidgetColor(frame, QPalette::Window, QColor(Qt::darkGray));
    control->setParent(frame);
    return frame;
}

}  // namespace

// Finds the result-side columns and rows to preview around source pixel centre. The span is
// half-open, and its length is the smaller of side and the result's size. Example: w = 100, W =
// 250, centre.X = 50, side = 32 gives over = 101 * 250 div 200 = 126, so Left = 110 and Right =
// 142. For centre.X = 99, over = 248 and low is clamped to 250 - 32 = 218, so the span ends at the
// picture's edge.
TRect FragmentRegion(int w, int h, int W, int H, TPoint centre, int side) {
    const auto axis = [side](int from, int to, int at, int32_t& low, int32_t& high) {
        const int length = std::min(to, side);
        const long long over = (2LL * at + 1) * to / (2LL * from);  // the result's pixel over the centre
        low = int32_t(std::clamp<long long>(over - length / 2, 0, to - length));
        high = low + length;
    };
    TRect r;
    // The centre is first held inside the source, so a stale click point cannot lie outside a
    // smaller picture.
    axis(w, W, std::clamp(centre.X, 0, w - 1), r.Left, r.Right);
    axis(h, H, std::clamp(centre.Y, 0, h - 1), r.Top, r.Bottom);
    return r;
}

// Unlike FragmentRegion's result, the returned Right and Bottom are inclusive. The first index is
// floor(low * from / to) and the last is ceil(high * from / to) - 1. Example: w = 100, W = 250 and
// the span 110..142 give 44 and ceil(56.8) - 1 = 56.
TRect SourceRegionUnder(int w, int h, int W, int H, const TRect& region) {
    const auto axis = [](int from, int to, int low, int high, int32_t& first, int32_t& last) {
        first = int32_t(int64_t(low) * from / to);
        // The last index is held to at least first and at most the source's last pixel, so the
        // range always has at least one pixel.
        last = int32_t(std::clamp<int64_t>((int64_t(high) * from + to - 1) / to - 1, first, from - 1));
    };
    TRect r;
    axis(w, W, region.Left, region.Right, r.Left, r.Right);
    axis(h, H, region.Top, region.Bottom, r.Top, r.Bottom);
    return r;
}

// The widgets must exist before ConnectHandlers wires them and before UpdateControls reads them.
TFormImageSize::TFormImageSize(TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("FormImageSize"));
    setWindowTitle(tr(kCaptionImageSize));
    BuildLayout();
    ConnectHandlers();
    UpdateControls();
}

TFormImageSize::~TFormImageSize() = default;

IReporter* TFormImageSize::CommandReporter() const { return ws_.Reporter; }

void TFormImageSize::BuildLayout() {
    auto* top = new QHBoxLayout;
    top->addWidget(BuildSizePanel());
    top->addWidget(BuildOverviewPanel());
    top->addStretch(1);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PanelContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(BuildMethodsPanel());
    column->addStretch(1);
    // Within a smaller window (a small or scaled screen) the content scrolls; the state
    // of the work and the buttons stay in sight.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    StTxtBusy = new QLabel(this);
    StTxtBusy->setObjectName(QStringLiteral("StTxtBusy"));
    // The label is kept as wide as the longer busy text, so the progress bar does not shift when
    // the text changes or clears.
    int busyWidth = 0;
    for (const char* state : {kMsgResizeBusy, kMsgOverviewBusy})
        busyWidth = std::max(busyWidth, StTxtBusy->fontMetrics().horizontalAdvance(tr(state)));
    StTxtBusy->setMinimumWidth(busyWidth + 4);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // A range of 0..1 is the resting state. UpdateControls switches it to 0..0, which Qt shows as
    // a running indicator, while work is busy.
    ProgressBar1->setRange(0, 1);
    BtnApply = new QPushButton(tr("Применить"), this);
    BtnApply->setObjectName(QStringLiteral("BtnApply"));
    BtnClose = new QPushButton(tr("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StTxtBusy);
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(BtnApply);
    bottom->addWidget(BtnClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(scroll, 1);
    all->addLayout(bottom);
    resize(820, 700);
}

QWidget* TFormImageSize::BuildSizePanel() {
    auto* group = new QGroupBox(tr("Новый размер"), this);
    group->setObjectName(QStringLiteral("GrpSize"));
    LbSourceSize = new QLabel(group);
    LbSourceSize->setObjectName(QStringLiteral("LbSourceSize"));
    SpBttPixels = new QRadioButton(tr("в &пикселях"), group);
    SpBttPixels->setObjectName(QStringLiteral("SpBttPixels"));
    SpBttPixels->setChecked(true);
    SpBttPercent = new QRadioButton(tr("в п&роцентах"), group);
    SpBttPercent->setObjectName(QStringLiteral("SpBttPercent"));
    // The group keeps the two unit buttons exclusive. Their clicks are handled in SpBttUnitClick.
    auto* units = new QButtonGroup(group);
    units->addButton(SpBttPixels);
    units->addButton(SpBttPercent);
    EdWidth = new QLineEdit(group);
    EdWidth->setObjectName(QStringLiteral("EdWidth"));
    EdHeight = new QLineEdit(group);
    EdHeight->setObjectName(QStringLiteral("EdHeight"));
    for (QLineEdit* e : {EdWidth, EdHeight}) e->setMaximumWidth(110);
    ChkKeepAspect = new QCheckBox(tr("&Сохранять пропорции"), group);
    ChkKeepAspect->setObjectName(QStringLiteral("ChkKeepAspect"));
    ChkKeepAspect->setChecked(true);
    CBoxMethod = new QComboBox(group);
    CBoxMethod->setObjectName(QStringLiteral("CBoxMethod"));
    for (size_t i = 0; i < kMethodTexts.size(); ++i) {
        CBoxMethod->addItem(tr(kMethodTexts[i]));
        CBoxMethod->setItemData(int(i), tr(kMethodNotes[i]), Qt::ToolTipRole);
        // Combo row i stands for kResizeMethods[i]; Method() reads it back by that index.
        if (kResizeMethods[i].Method == kDefaultResizeMethod) CBoxMethod->setCurrentIndex(int(i));
    }
    StTxtNewSize = new QLabel(group);
    StTxtNewSize->setObjectName(QStringLiteral("StTxtNewSize"));
    StTxtNewSize->setWordWrap(true);
    StTxtNewSize->setMinimumWidth(240);
    // Room for a refusal of three lines: the boxes stay where they are while typing.
    StTxtNewSize->setMinimumHeight(4 * StTxtNewSize->fontMetrics().lineSpacing());
    StTxtNewSize->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(SpBttPixels);
    unitRow->addWidget(SpBttPercent);
    auto* form = new QFormLayout;
    form->addRow(tr("Ширина:"), EdWidth);
    form->addRow(tr("Высота:"), EdHeight);
    form->addRow(tr("Способ:"), CBoxMethod);
    auto* box = new QVBoxLayout(group);
    box->addWidget(LbSourceSize);
    box->addLayout(unitRow);
    box->addLayout(form);
    box->addWidget(ChkKeepAspect);
    box->addWidget(StTxtNewSize);
    box->addStretch(1);
    return group;
}

QWidget* TFormImageSize::BuildOverviewPanel() {
    auto* group = new QGroupBox(tr("Фрагмент"), this);
    group->setObjectName(QStringLiteral("GrpFragment"));
    ImageOverview = NewPicture("ImageOverview", nullptr);
    ImageOverview->setCursor(Qt::CrossCursor);
    ImageOverview->setToolTip(tr("Щелкните, чтобы выбрать фрагмент"));
    // The filter sends mouse presses on the overview to eventFilter, which turns a left click into
    // a new fragment centre.
    ImageOverview->installEventFilter(this);
    auto* holder = new QWidget(group);
    holder->setFixedSize(kOverviewBox);
    ImageOverview->setParent(holder);
    auto* hint = new QLabel(tr("Щелкните по изображению, чтобы выбрать фрагмент."), group);
    hint->setWordWrap(true);
    hint->setMaximumWidth(kOverviewBox.width());
    CBoxFragmentZoom = new QComboBox(group);
    CBoxFragmentZoom->setObjectName(QStringLiteral("CBoxFragmentZoom"));
    for (const int z : kFragmentZooms) {
        // The zoom factor is stored as item data, and ShowFragments reads it back with
        // currentData.
        CBoxFragmentZoom->addItem(QStringLiteral("%1×").arg(z), z);
        if (z == kDefaultFragmentZoom) CBoxFragmentZoom->setCurrentIndex(CBoxFragmentZoom->count() - 1);
    }
    StTxtFragment = new QLabel(group);
    StTxtFragment->setObjectName(QStringLiteral("StTxtFragment"));
    StTxtFragment->setWordWrap(true);
    StTxtFragment->setMaximumWidth(kOverviewBox.width());
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(tr("Увеличение:"), group));
    zoomRow->addWidget(CBoxFragmentZoom);
    zoomRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(holder);
    left->addWidget(hint);
    left->addLayout(zoomRow);
    left->addWidget(StTxtFragment);
    left->addStretch(1);
    ImageFragmentSource = NewPicture("ImageFragmentSource", nullptr);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Исходные точки"), group));
    right->addWidget(PanelFor(ImageFragmentSource, group));
    right->addStretch(1);
    auto* box = new QHBoxLayout(group);
    box->addLayout(left);
    box->addLayout(right);
    return group;
}

QWidget* TFormImageSize::BuildMethodsPanel() {
    auto* group = new QGroupBox(tr("Фрагмент нового размера при каждом способе"), this);
    group->setObjectName(QStringLiteral("GrpMethods"));
    auto* row = new QHBoxLayout(group);
    for (size_t i = 0; i < kResizeMethods.size(); ++i) {
        const QString name = QStringLiteral("ImageFragment") + QString::fromLatin1(kResizeMethods[i].Name);
        // Object names are built from each method's Name, so every fragment control can be found
        // by name.
        ImageFragment[i] = NewPicture(name.toLatin1().constData(), nullptr);
        ImageFragment[i]->setToolTip(tr(kMethodNotes[i]));
        LbFragment[i] = new QLabel(tr(kMethodTexts[i]), group);
        LbFragment[i]->setObjectName(QStringLiteral("LbFragment") + QString::fromLatin1(kResizeMethods[i].Name));
        auto* column = new QVBoxLayout;
        column->addWidget(LbFragment[i]);
        column->addWidget(PanelFor(ImageFragment[i], group));
        row->addLayout(column);
    }
    row->addStretch(1);
    return group;
}

void TFormImageSize::ConnectHandlers() {
    auto on = [this](auto* sender, auto signal, void (TFormImageSize::*handler)()) {
        ConnectHandler(this, sender, signal, handler);
    };
    on(EdWidth, &QLineEdit::textEdited, &TFormImageSize::EdWidthEdit);
    on(EdHeight, &QLineEdit::textEdited, &TFormImageSize::EdHeightEdit);
    on(SpBttPixels, &QRadioButton::clicked, &TFormImageSize::SpBttUnitClick);
    on(SpBttPercent, &QRadioButton::clicked, &TFormImageSize::SpBttUnitClick);
    on(ChkKeepAspect, &QCheckBox::clicked, &TFormImageSize::ChkKeepAspectClick);
    on(CBoxMethod, &QComboBox::currentIndexChanged, &TFormImageSize::CBoxMethodChange);
    on(CBoxFragmentZoom, &QComboBox::currentIndexChanged, &TFormImageSize::CBoxFragmentZoomChange);
    // With auto-default off on every button, pressing Enter in a size box does not trigger Apply
    // or Close.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    on(BtnApply, &QPushButton::clicked, &TFormImageSize::BtnApplyClick);
    // Close goes straight to reject, so any running job is dropped by hideEvent.
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TSizeUnit TFormImageSize::Unit() const {
    return SpBttPercent->isChecked() ? TSizeUnit::Percent : TSizeUnit::Pixels;
}

TResizeMethod TFormImageSize::Method() const {
    // An index of -1, or one past the list, is clamped to a valid method.
    return kResizeMethods[size_t(std::clamp(CBoxMethod->currentIndex(), 0, int(kResizeMethods.size()) - 1))].Method;
}

void TFormImageSize::UpdateControls() {
    const bool picture = srcW_ > 0;
    // Only a running resize locks the settings. While the overview is being built the user can
    // still type.
    const bool resizing = busyState_ == kMsgResizeBusy;
    // The settings of a result on its way stay those it was asked with.
    for (QWidget* w : std::initializer_list<QWidget*>{SpBttPixels, SpBttPercent, EdWidth, EdHeight, ChkKeepAspect,
                                                      CBoxMethod, BtnApply})
        w->setEnabled(picture && !resizing);
    // The method to be applied is the one whose fragment is captioned in bold.
    for (size_t i = 0; i < LbFragment.size(); ++i) {
        QFont font = LbFragment[i]->font();
        font.setBold(kResizeMethods[i].Method == Method());
        LbFragment[i]->setFont(font);
    }
    // A null busy state clears the text.
    StTxtBusy->setText(busyState_ ? tr(busyState_) : QString());
    if (Busy())
        ProgressBar1->setRange(0, 0);  // a worker may not touch the bar: it only shows that work goes on
    else if (ProgressBar1->maximum() == 0)
        ProgressBar1->setRange(0, 1);
}

// Returns the size in pixels, or nothing, with the reason written into refusal when a pointer is
// given. Callers that only need a yes or no pass no pointer. The checks run in this order: no
// picture, unreadable box, side outside the resize limits, then a result too large to open again.
std::optional<QSize> TFormImageSize::RequestedSize(QString* refusal) const {
    const auto say = [refusal](const QString& text) {
        if (refusal) *refusal = text;
        return std::nullopt;
    };
    if (srcW_ <= 0) return say(tr(kMsgImageSizeNoMainImage));
    // The unit the boxes are written in: while the unit is being switched, the old one.
    const TSizeUnit unit = shownUnit_;
    const auto w = TypedSide(EdWidth->text(), unit, srcW_);
    const auto h = TypedSide(EdHeight->text(), unit, srcH_);
    // The width box is checked before the height box, so the width's refusal is shown first.
    for (const auto& [side, box] : {std::pair{w, EdWidth}, std::pair{h, EdHeight}})
        if (!side)
            return say(TypedTextRefusal(box->text(), tr(unit == TSizeUnit::Pixels ? kMsgSizeNotPixels : kMsgSizeNotPercent)));
    if (!ResizeSizeValid(*w, *h))
        return say(QCoreApplication::translate("ColourLesson", kMsgResizeBadSize)
                       .arg(kMinResizeSide)
                       .arg(kMaxResizeWidth)
                       .arg(kMinResizeSide)
                       .arg(kMaxResizeHeight) +
                   QStringLiteral("\r\n") + tr(kMsgSizeAsked).arg(*w).arg(*h));
    // A result the program could not read back once saved is refused before it is made.
    if (*w * *h > kMaxImagePixels || *h > kMaxImageSide)
        return say(tr(kMsgSizeTooLarge).arg(*w).arg(*h).arg(kMaxImagePixels / 1'000'000).arg(kMaxImageSide));
    return QSize(int(*w), int(*h));
}

void TFormImageSize::ShowSize() {
    QString refusal;
    const auto size = RequestedSize(&refusal);
    if (size) {
        // The last valid size is kept so that a unit switch can rewrite the boxes even while their
        // text is invalid.
        lastSize_ = *size;
        StTxtNewSize->setText(tr("Получится %1 × %2 пикселей (%3% × %4%).")
                                  .arg(size->width())
                                  .arg(size->height())
                                  .arg(SideText(size->width(), TSizeUnit::Percent, srcW_),
                                       SideText(size->height(), TSizeUnit::Percent, srcH_)));
        SetWidgetColor(StTxtNewSize, QPalette::WindowText, palette().color(QPalette::WindowText));
    } else {
        StTxtNewSize->setText(refusal);
        SetWidgetColor(StTxtNewSize, QPalette::WindowText, QColor(Qt::darkRed));
    }
    // The fragments are refreshed whether the size was accepted or not; a refused size clears
    // them.
    ShowFragments();
}

void TFormImageSize::ShowFragments() {
    const auto size = RequestedSize();
    const int zoom = CBoxFragmentZoom->currentData().toInt();
    if (!size || zoom <= 0) {
        for (TImageControl* c : ImageFragment) c->SetPicture(QImage());
        ImageFragmentSource->SetPicture(QImage());
        StTxtFragment->clear();
        // Resetting the source region also redraws the overview, so a stale outline does not
        // outlive the fragments.
        sourceRegion_ = TRect{};
        ShowOverviewMark();
        return;
    }
    const int W = size->width(), H = size->height();
    // The span per axis is kFragmentPanel / zoom result pixels, so after magnifying by zoom it
    // fills at most one panel.
    const TRect region = FragmentRegion(srcW_, srcH_, W, H, centre_, kFragmentPanel / zoom);
    std::array<TImgTabBGR, kResizeMethods.size()> parts;
    // If the method resizes fail, the previously shown fragments stay.
    if (!ResizeRegionEachMethod(ws_.SrcImgTab, W, H, region, parts, CommandReporter())) return;
    for (size_t i = 0; i < parts.size(); ++i) {
        ImageFragment[i]->SetPicture(PictureOf(parts[i]));
        ImageFragment[i]->SetZoomFactor(zoom);
    }
    // The source pixels under the same part of the picture, at the scale that covers
    // the same area (repeated, not smoothed).
    sourceRegion_ = SourceRegionUnder(srcW_, srcH_, W, H, region);
    TImgTabBGR source;
    SelectedToImgTab(ws_.SrcImgTab, sourceRegion_, source, CommandReporter());
    const QImage sourcePicture = PictureOf(source);
    const double scaleX = double(W) / srcW_, scaleY = double(H) / srcH_;
    // The source crop is scaled by the resize factor times zoom, so it covers the same panel area
    // as the result fragments. It is held to 1..kFragmentPanel on each side.
    const QSize shown(std::clamp(int(sourcePicture.width() * scaleX * zoom + 0.5), 1, kFragmentPanel),
                      std::clamp(int(sourcePicture.height() * scaleY * zoom + 0.5), 1, kFragmentPanel));
    // Smoothing is used only when the crop shrinks. When it grows, pixels are repeated so
    // individual source points stay visible.
    ImageFragmentSource->SetPicture(sourcePicture.isNull() ? QImage()
                                                           : sourcePicture.scaled(shown, Qt::IgnoreAspectRatio,
                                                                                  sourcePicture.width() > shown.width()
                                                                                      ? Qt::SmoothTransformation
                                                                                      : Qt::FastTransformation));
    // Both ranges are printed inclusive: the source region already is, and the result span's
    // exclusive end is reduced by one.
    StTxtFragment->setText(tr("Исходные точки x %1…%2, y %3…%4; новые x %5…%6, y %7…%8.")
                               .arg(sourceRegion_.Left)
                               .arg(sourceRegion_.Right)
                               .arg(sourceRegion_.Top)
                               .arg(sourceRegion_.Bottom)
                               .arg(region.Left)
                               .arg(region.Right - 1)
                               .arg(region.Top)
                               .arg(region.Bottom - 1));
    ShowOverviewMark();
}

void TFormImageSize::ShowOverviewMark() {
    if (overview_.isNull()) return ImageOverview->SetPicture(QImage());
    // Drawing goes on an RGB32 copy, which a QPainter can always paint on, and overview_ stays
    // unmarked for the next redraw.
    QImage marked = overview_.convertToFormat(QImage::Format_RGB32);
    // Requiring srcW_ > 0 also keeps the scale factors from dividing by zero.
    if (sourceRegion_.Right >= sourceRegion_.Left && srcW_ > 0) {
        const double sx = double(overview_.width()) / srcW_, sy = double(overview_.height()) / srcH_;
        // Each side is at least three pixels long, so a region that shrinks to under one overview
        // pixel is still seen.
        const QRect box(QPoint(int(sourceRegion_.Left * sx), int(sourceRegion_.Top * sy)),
                        QPoint(std::max(int(sourceRegion_.Left * sx) + 2, int((sourceRegion_.Right + 1) * sx) - 1),
                               std::max(int(sourceRegion_.Top * sy) + 2, int((sourceRegion_.Bottom + 1) * sy) - 1)));
        QPainter p(&marked);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(box);
        // A solid white pass under a dashed black one keeps the outline visible on both light and
        // dark pictures.
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(box);
    }
    ImageOverview->SetPicture(marked);
}

bool TFormImageSize::Prepare() {
    // Any job for the previous image is dropped before its sizes are replaced, so it cannot
    // deliver into the new state.
    DropWork();
    overview_ = QImage();
    const TImgTabBGR& src = ws_.SrcImgTab;
    // A source without whole pixels zeroes the size. That locks the inputs and makes RequestedSize
    // refuse.
    if (!IsWholeRectangle(src)) {
        srcW_ = srcH_ = 0;
        LbSourceSize->setText(tr(kMsgImageSizeNoMainImage));
        ShowSize();
        UpdateControls();
        return false;
    }
    srcW_ = TableWidth(src);
    srcH_ = TableHeight(src);
    centre_ = TPoint{srcW_ / 2, srcH_ / 2};
    LbSourceSize->setText(tr("Сейчас: %1 × %2 пикселей").arg(srcW_).arg(srcH_));
    // Per cent means the same for a new picture; pixels start from its own size.
    if (Unit() == TSizeUnit::Pixels || TypedSide(EdWidth->text(), TSizeUnit::Percent, srcW_) == std::nullopt) {
        SpBttPixels->setChecked(true);
        EdWidth->setText(QString::number(srcW_));
        EdHeight->setText(QString::number(srcH_));
    }
    // shownUnit_ follows the buttons again, since the code above may have switched them to pixels.
    shownUnit_ = Unit();
    ShowSize();
    // The overview is built as background work. Until it arrives, ShowOverviewMark shows nothing.
    StartOverview();
    return true;
}

void TFormImageSize::Open() {
    // Without a main image the dialog is not shown at all; only a warning goes out.
    if (ws_.SrcImgTab.empty() || ws_.SrcImgTab[0].empty()) {
        Warn(CommandReporter(), tr(kMsgImageSizeNoMainImage));
        return;
    }
    // Prepare runs under the command guard, so an exception is reported before the modal loop
    // starts.
    RunCommandGuarded([this] { Prepare(); }, CommandReporter(), nullptr);
    exec();
}

void TFormImageSize::StartWork(const char* state, std::function<void(TImageSizeWork&, IReporter&)> body) {
    // The new state replaces any earlier one. WorkDone later reads it to tell a resize from an
    // overview build.
    busyState_ = state;
    task_.Start(
        [body = std::move(body)] {
            TImageSizeWork work;
            // The job body gets a collecting reporter, not the dialog's own. Its messages travel
            // in the work record and are said in WorkDone.
            TDeferredReporter rep;
            try {
                body(work, rep);
            } catch (...) {
                // Any exception resets the record, so no partial overview or result is used, and
                // it keeps only the failure text.
                work = TImageSizeWork{};
                work.Failure = FailureText(std::current_exception());
            }
            work.Messages = std::move(rep.Messages);
            return work;
        },
        [this](QFuture<TImageSizeWork> future) {
            // The finished future goes through the command guard, so an exception in WorkDone is
            // reported instead of escaping the callback.
            RunCommandGuarded([&] { WorkDone(std::move(future)); }, CommandReporter(), nullptr);
        });
    UpdateControls();
}

void TFormImageSize::DropWork() {
    task_.Drop();
    busyState_ = nullptr;
    UpdateControls();
}

void TFormImageSize::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

void TFormImageSize::hideEvent(QHideEvent* event) {
    // Dropping the job on hide means a late result cannot reach a closed dialog.
    DropWork();
    QDialog::hideEvent(event);
}

void TFormImageSize::WorkDone(QFuture<TImageSizeWork> future) {
    // The kind of job is read before the state is cleared, because clearing it is what lets
    // UpdateControls unlock the inputs.
    const bool resized = busyState_ == kMsgResizeBusy;
    busyState_ = nullptr;
    UpdateControls();
    TImageSizeWork work = future.takeResult();
    if (IReporter* rep = CommandReporter()) {
        SayDeferred(work.Messages, rep);
        if (!work.Failure.isEmpty()) rep->Error(work.Failure);
    }
    // The overview is taken only from a job that built one without failing.
    if (work.Failure.isEmpty() && work.Prepared) {
        overview_ = std::move(work.Overview);
        ShowOverviewMark();
    }
    if (work.Failure.isEmpty() && work.HasResult) {
        ws_.Apply(tr(kUndoResize), std::move(work.Result));
        // A successful resize ends the dialog with acceptance right after the workspace takes the
        // result.
        accept();
        return;
    }
    // A refused resize that overtook the small picture of the main image: it is made now.
    if (resized && overview_.isNull() && srcW_ > 0) StartOverview();
}

void TFormImageSize::StartOverview() {
    // The init-capture copies the source table, so later changes to the workspace do not reach the
    // job.
    StartWork(kMsgOverviewBusy, [src = ws_.SrcImgTab](TImageSizeWork& work, IReporter& rep) {
        QImage picture;
        ImgTabToImage(src, picture, nullptr, &rep);
        // The overview is fitted into kOverviewBox: reduced smoothly, or enlarged by a whole
        // factor.
        work.Overview = FittedPicture(picture, kOverviewBox);
        work.Prepared = true;
    });
}

bool TFormImageSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImageOverview && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            RunCommandGuarded([&] { ImageOverviewClick(at); }, CommandReporter(), nullptr);
            // Returning true consumes the left press so the overview control does not also handle
            // it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormImageSize::EdWidthEdit() {
    // textEdited fires only on typing, not on setText, so filling the other box below does not
    // call its handler back.
    if (ChkKeepAspect->isChecked()) {
        const TSizeUnit unit = Unit();
        // In per cent both sides take the same share; in pixels the other side follows.
        if (unit == TSizeUnit::Percent)
            EdHeight->setText(EdWidth->text());
        else if (const auto w = TypedSide(EdWidth->text(), unit, srcW_); w && *w >= kMinResizeSide)
            EdHeight->setText(QString::number(KeptSide(*w, srcW_, srcH_)));
    }
    ShowSize();
}

void TFormImageSize::EdHeightEdit() {
    if (ChkKeepAspect->isChecked()) {
        const TSizeUnit unit = Unit();
        if (unit == TSizeUnit::Percent)
            EdWidth->setText(EdHeight->text());
        else if (const auto h = TypedSide(EdHeight->text(), unit, srcH_); h && *h >= kMinResizeSide)
            EdWidth->setText(QString::number(KeptSide(*h, srcH_, srcW_)));
    }
    ShowSize();
}

void TFormImageSize::SpBttUnitClick() {
    const TSizeUnit unit = Unit();
    // clicked also fires on an already checked button, and that case changes nothing.
    if (unit == shownUnit_ || srcW_ <= 0) return;
    // The boxes say the same size in the other unit: the one they asked for last.
    const QSize size = RequestedSize().value_or(lastSize_.isValid() ? lastSize_ : QSize(srcW_, srcH_));
    shownUnit_ = unit;
    EdWidth->setText(SideText(size.width(), unit, srcW_));
    EdHeight->setText(SideText(size.height(), unit, srcH_));
    ShowSize();
}

void TFormImageSize::ChkKeepAspectClick() {
    // Ticking the box fits the height to the current width; unticking it changes nothing.
    if (ChkKeepAspect->isChecked()) EdWidthEdit();
}

void TFormImageSize::CBoxMethodChange() { UpdateControls(); }

void TFormImageSize::CBoxFragmentZoomChange() { ShowFragments(); }

void TFormImageSize::ImageOverviewClick(QPoint at) {
    const QImage& picture = ImageOverview->Picture();
    if (picture.isNull() || srcW_ <= 0) return;
    // The widget point is mapped to an overview pixel, and a point outside the picture is ignored.
    const TPoint p = ImageOverview->PixelAt(at);
    if (p.X < 0 || p.Y < 0 || p.X >= picture.width() || p.Y >= picture.height()) return;
    // Scales from the overview to source pixels. Example: an overview 200 wide over a 1000-wide
    // source maps X = 37 to 37 * 1000 / 200 = 185. The 64-bit product cannot overflow.
    centre_ = TPoint{int32_t(int64_t(p.X) * srcW_ / picture.width()), int32_t(int64_t(p.Y) * srcH_ / picture.height())};
    ShowFragments();
}

void TFormImageSize::BtnApplyClick() {
    QString refusal;
    // The size is checked again at the click, and a refusal is reported rather than starting a
    // job.
    const auto size = RequestedSize(&refusal);
    if (!size) {
        Warn(CommandReporter(), refusal);
        return;
    }
    // The size and method are taken at the click. UpdateControls then locks the inputs until the
    // job ends.
    StartWork(kMsgResizeBusy, [src = ws_.SrcImgTab, size = *size, method = Method()](TImageSizeWork& work,
                                                                                     IReporter& rep) {
        work.HasResult = ResizeTab(src, work.Result, size.width(), size.height(), method, nullptr, &rep);
    });
}

}  // namespace lumivex
