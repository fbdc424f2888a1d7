/*
 * Splits the main image into its colour components and shows them in a modal dialog: a small grey
 * picture of each component in its group, one of them large and zoomable, and a readout of every
 * component at the pixel under the pointer. Open checks for a main image and calls Prepare, which
 * clears the pictures and hands a copy of the source table to StartWork; the background body fills
 * a TChannelsWork, and WorkDone either shows its pictures or applies a chosen component to the
 * workspace. busyState_ is non-null exactly while a task runs, and width_/height_ stay 0 until
 * pictures arrive. Most handlers do nothing while width_ is 0, and UpdateControls is called after
 * each change of that state.
 */
#include "ChannelsMain.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ErrorHandler.h"
#include "FittedPicture.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "Workspace.h"

namespace lumivex {

// Each text is only marked for translation under the context "lumivex::TFormChannels"; the
// window's tr() translates it where it is used, so the context must stay the class's qualified
// name.
const char* const kCaptionChannels = QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Каналы и цветовые модели");
const char* const kMsgChannelsNoMainImage = QT_TRANSLATE_NOOP(
    "lumivex::TFormChannels", " Основное изображение пусто: раскладывать на компоненты нечего.");
const char* const kMsgChannelsBusy = QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Компоненты вычисляются…");
// Both busy texts are measured in BuildLayout, so the status label is as wide as the wider of
// them.
const char* const kMsgChannelToFinishBusy =
    QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Компонента помещается в финишное изображение…");
// WorkDone fills %1 with the component's Letter, e.g. "Cb" for index 5.
const char* const kUndoChannel = QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Компонента %1");

namespace {

// What the window says of each component, in the order of kColourComponents: the
// letter as the user reads it, the caption of its small picture and what it holds.
struct TComponentText {
    // Shown beside its readout value and put into the undo step's text.
    const char* Letter;
    // Caption under the small picture, title of the large group while selected, and tooltip of the
    // readout value.
    const char* Caption;
    // Shown under the large picture; BuildLarge measures every one of these to fix that label's
    // height.
    const char* About;
};
// Indexed like kColourComponents, ImageThumb, StTxtValue and full_: entry i of each describes the
// same component.
constexpr std::array<TComponentText, kColourComponents.size()> kComponentTexts = {{
    {"R", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "R — красный"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Красный канал: сколько красного в каждой точке, от 0 до 255.")},
    {"G", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "G — зеленый"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Зеленый канал: сколько зеленого в каждой точке, от 0 до 255.")},
    {"B", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "B — синий"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Синий канал: сколько синего в каждой точке, от 0 до 255.")},
    {"Y", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Y — яркость"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Яркость Y = √((R² + G² + B²) / 3): та, с которой работают гистограммы, спектр и "
                       "другие уроки. Все три канала в ней равноправны.")},
    {"L", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "L — яркость по весам"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Яркость телевидения (luma): L = 0,299 R + 0,587 G + 0,114 B. Веса следуют глазу: "
                       "зеленое кажется ярче красного, а синее темнее всех.")},
    {"Cb", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Cb — разность синего"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Цветоразность синего: Cb = 128 + 0,5 B − 0,169 R − 0,331 G. Серое — 128; синие места "
                       "светлее, желтые темнее.")},
    {"Cr", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Cr — разность красного"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Цветоразность красного: Cr = 128 + 0,5 R − 0,419 G − 0,081 B. Серое — 128; красные "
                       "места светлее, зелено-голубые темнее.")},
    {"V", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "V — значение"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Значение V = max(R, G, B): сила самого яркого канала. Чистый красный так же светел, "
                       "как белый.")},
    {"S", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "S — насыщенность"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Насыщенность S = 255 · (V − min(R, G, B)) / V: 0 у серых, 255 у чистых цветов.")},
    {"H", QT_TRANSLATE_NOOP("lumivex::TFormChannels", "H — цветовой тон"),
     QT_TRANSLATE_NOOP("lumivex::TFormChannels",
                       "Цветовой тон H: угол на цветовом круге, 360° в 256 шагах: красный 0, желтый 43, "
                       "зеленый 85, голубой 128, синий 171, пурпурный 213. У серых тона нет: 0. Красный "
                       "встречается на обоих концах шкалы.")},
}};

// The groups of small pictures, each a list of indices into kColourComponents.
struct TGroup {
    const char* Title;
    const char* Name;
    std::vector<size_t> Members;
};
// Each of the ten indices appears in exactly one group, since ImageThumb, PanelThumb and
// StTxtValue are filled only by these loops and later code walks every entry; member order is
// display order, so HSV shows H, S, V (indices 9, 8, 7).
const TGroup kGroups[] = {
    {QT_TRANSLATE_NOOP("lumivex::TFormChannels", "RGB: каналы"), "GrpRGB", {0, 1, 2}},
    {QT_TRANSLATE_NOOP("lumivex::TFormChannels", "HSV: тон, насыщенность, значение"), "GrpHSV", {9, 8, 7}},
    {QT_TRANSLATE_NOOP("lumivex::TFormChannels", "Яркость и цветность: Y, L, Cb, Cr"), "GrpLuma", {3, 4, 5, 6}},
};

// A grey table (B = G = R) as a picture of one byte a pixel.
QImage GreyPicture(const TImgTabBGR& table) {
    // A null QImage means the pixels could not be allocated; the bad_alloc is caught by the task
    // wrapper in StartWork and reported as a failure.
    QImage picture(TableWidth(table), TableHeight(table), QImage::Format_Grayscale8);
    if (picture.isNull()) throw std::bad_alloc();
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* from = table[size_t(y)].data();
        uint8_t* to = picture.scanLine(y);
        // Takes the first byte of each three-byte pixel, which equals the other two in a grey
        // table; pixel x = 2 reads byte 6.
        for (int x = 0; x < picture.width(); ++x) to[x] = from[3 * x];
    }
    return picture;
}

// Mouse tracking makes moves without a pressed button reach eventFilter, which drives the readout.
TImageControl* NewPicture(const QString& name, QWidget* parent) {
    auto* control = new TImageControl(parent);
    control->setObjectName(name);
    control->setMouseTracking(true);
    return control;
}

}  // namespace

// Widgets are built before sizing, connecting and UpdateControls, all of which touch them.
TFormChannels::TFormChannels(TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("FormChannels"));
    setWindowTitle(tr(kCaptionChannels));
    BuildLayout();
    FitScreen();
    ConnectHandlers();
    UpdateControls();
}

TFormChannels::~TFormChannels() = default;

// May be null; WorkDone checks before reporting.
IReporter* TFormChannels::CommandReporter() const { return ws_.Reporter; }

void TFormChannels::BuildLayout() {
    auto* top = new QHBoxLayout;
    top->addWidget(BuildThumbs());
    auto* right = new QVBoxLayout;
    right->addWidget(BuildLarge(), 1);
    right->addWidget(BuildReadout());
    top->addLayout(right, 1);

    StTxtBusy = new QLabel(this);
    StTxtBusy->setObjectName(QStringLiteral("StTxtBusy"));
    // The label keeps one width whichever busy text it shows, so the progress bar beside it does
    // not shift.
    int busyWidth = 0;
    for (const char* state : {kMsgChannelsBusy, kMsgChannelToFinishBusy})
        busyWidth = std::max(busyWidth, StTxtBusy->fontMetrics().horizontalAdvance(tr(state)));
    StTxtBusy->setMinimumWidth(busyWidth + 4);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // With no value set this is an empty bar; UpdateControls switches to 0..0 (a moving indicator)
    // while busy and back afterwards.
    ProgressBar1->setRange(0, 1);
    BtnClose = new QPushButton(tr("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StTxtBusy);
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(BtnClose);

    // Within a smaller window (a small or scaled screen) the content scrolls; the state
    // of the work and "Закрыть" stay in sight.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PanelContent"));
    content->setLayout(top);
    top->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* all = new QVBoxLayout(this);
    all->addWidget(scroll, 1);
    all->addLayout(bottom);
}

// Builds the column of groups; it fills ImageThumb, PanelThumb and ImageThumbOriginal, which later
// code relies on.
QWidget* TFormChannels::BuildThumbs() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("PanelThumbs"));
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    // A small picture in a frame that marks the one shown large, its caption below.
    const auto cell = [this](const QString& name, const QString& caption, QWidget* parent, QFrame*& frame) {
        auto* cellWidget = new QWidget(parent);
        frame = new QFrame(cellWidget);
        frame->setObjectName(QStringLiteral("Panel") + name);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(2);
        auto* image = NewPicture(name, nullptr);
        image->installEventFilter(this);
        image->setCursor(Qt::PointingHandCursor);
        auto* holder = new QWidget(frame);
        holder->setFixedSize(kChannelThumbBox);
        image->setParent(holder);
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->setContentsMargins(2, 2, 2, 2);
        inFrame->addWidget(holder);
        auto* label = new QLabel(caption, cellWidget);
        label->setAlignment(Qt::AlignCenter);
        auto* v = new QVBoxLayout(cellWidget);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(frame, 0, Qt::AlignCenter);
        v->addWidget(label);
        return std::pair{image, cellWidget};
    };
    for (const TGroup& g : kGroups) {
        auto* group = new QGroupBox(tr(g.Title), column);
        group->setObjectName(QString::fromLatin1(g.Name));
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(4, 4, 4, 4);
        // Only the first group gets the picture of the image itself; its frame takes the window
        // colour, and as it is not in PanelThumb, UpdateControls never highlights it.
        if (&g == &kGroups[0]) {
            QFrame* frame = nullptr;
            QWidget* widget = nullptr;
            std::tie(ImageThumbOriginal, widget) =
                cell(QStringLiteral("ImageThumbOriginal"), tr("Изображение"), group, frame);
            ImageThumbOriginal->setCursor(Qt::CrossCursor);
            SetWidgetColor(frame, QPalette::WindowText, palette().color(QPalette::Window));
            row->addWidget(widget);
        }
        for (const size_t i : g.Members) {
            QWidget* widget = nullptr;
            // PanelThumb[i] is filled through the frame reference, so UpdateControls can colour
            // the frame of the selected component.
            std::tie(ImageThumb[i], widget) = cell(QStringLiteral("ImageThumb") + QLatin1String(kColourComponents[i].Name),
                                                   tr(kComponentTexts[i].Caption), group, PanelThumb[i]);
            ImageThumb[i]->setToolTip(tr("Щелкните, чтобы показать крупно"));
            row->addWidget(widget);
        }
        row->addStretch(1);
        box->addWidget(group);
    }
    box->addStretch(1);
    return column;
}

// The dialog filters the large picture's mouse events for the readout and the scroll viewport's
// wheel events for Ctrl+wheel zoom.
QGroupBox* TFormChannels::BuildLarge() {
    GrpLarge = new QGroupBox(this);
    GrpLarge->setObjectName(QStringLiteral("GrpLarge"));
    ImageLarge = NewPicture(QStringLiteral("ImageLarge"), nullptr);
    ImageLarge->installEventFilter(this);
    ScrollLarge = new QScrollArea(GrpLarge);
    ScrollLarge->setObjectName(QStringLiteral("ScrollLarge"));
    ScrollLarge->setWidget(ImageLarge);
    ScrollLarge->setMinimumSize(300, 220);
    ScrollLarge->viewport()->installEventFilter(this);
    TBZoomOut = new QToolButton(GrpLarge);
    TBZoomOut->setObjectName(QStringLiteral("TBZoomOut"));
    TBZoomOut->setText(QStringLiteral("−"));
    TBZoomOut->setToolTip(tr("Уменьшить"));
    TBZoomIn = new QToolButton(GrpLarge);
    TBZoomIn->setObjectName(QStringLiteral("TBZoomIn"));
    TBZoomIn->setText(QStringLiteral("+"));
    TBZoomIn->setToolTip(tr("Увеличить"));
    TBZoomFit = new QToolButton(GrpLarge);
    TBZoomFit->setObjectName(QStringLiteral("TBZoomFit"));
    TBZoomFit->setText(tr("Вписать"));
    TBZoomFit->setToolTip(tr("Все изображение в окне"));
    LbZoom = new QLabel(GrpLarge);
    LbZoom->setObjectName(QStringLiteral("LbZoom"));
    // Wide enough for a text such as "1600%", so the buttons beside it do not move as the zoom
    // changes.
    LbZoom->setMinimumWidth(LbZoom->fontMetrics().horizontalAdvance(QStringLiteral("1600%")) + 4);
    LbZoom->setAlignment(Qt::AlignCenter);
    BtnToFinish = new QPushButton(tr("Поместить в финишное изображение"), GrpLarge);
    BtnToFinish->setObjectName(QStringLiteral("BtnToFinish"));
    StTxtAbout = new QLabel(GrpLarge);
    StTxtAbout->setObjectName(QStringLiteral("StTxtAbout"));
    StTxtAbout->setWordWrap(true);
    // As tall as the longest text at the view's least width: the view keeps its size
    // whichever component is shown.
    StTxtAbout->setMinimumWidth(ScrollLarge->minimumWidth());
    // Each explanation is set in turn only to measure its wrapped height; the label is cleared
    // afterwards and UpdateControls sets the real text.
    int aboutHeight = 0;
    for (const TComponentText& t : kComponentTexts) {
        StTxtAbout->setText(tr(t.About));
        aboutHeight = std::max(aboutHeight, StTxtAbout->heightForWidth(StTxtAbout->minimumWidth()));
    }
    StTxtAbout->setMinimumHeight(aboutHeight);
    StTxtAbout->clear();
    auto* row = new QHBoxLayout;
    row->addWidget(TBZoomOut);
    row->addWidget(LbZoom);
    row->addWidget(TBZoomIn);
    row->addWidget(TBZoomFit);
    row->addStretch(1);
    row->addWidget(BtnToFinish);
    auto* box = new QVBoxLayout(GrpLarge);
    box->addWidget(ScrollLarge, 1);
    box->addLayout(row);
    box->addWidget(StTxtAbout);
    return GrpLarge;
}

// One grid row per group, a letter and its value in each column pair: in the luma row Y takes
// columns 0–1, L 2–3, Cb 4–5 and Cr 6–7.
QGroupBox* TFormChannels::BuildReadout() {
    auto* group = new QGroupBox(tr("Точка под указателем"), this);
    group->setObjectName(QStringLiteral("GrpPoint"));
    StTxtPoint = new QLabel(group);
    StTxtPoint->setObjectName(QStringLiteral("StTxtPoint"));
    // Sized for five-digit coordinates, so the readout does not widen as the pointer moves.
    StTxtPoint->setMinimumWidth(StTxtPoint->fontMetrics().horizontalAdvance(tr("x = %1, y = %2").arg(99999).arg(99999)));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    int row = 0;
    for (const TGroup& g : kGroups) {
        int column = 0;
        for (const size_t i : g.Members) {
            auto* name = new QLabel(QLatin1String(kComponentTexts[i].Letter), group);
            name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StTxtValue[i] = new QLabel(group);
            StTxtValue[i]->setObjectName(QStringLiteral("StTxtValue") + QLatin1String(kColourComponents[i].Name));
            StTxtValue[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            StTxtValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StTxtValue[i]->setMinimumWidth(StTxtValue[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
            StTxtValue[i]->setToolTip(tr(kComponentTexts[i].Caption));
            grid->addWidget(name, row, 2 * column);
            grid->addWidget(StTxtValue[i], row, 2 * column + 1);
            ++column;
        }
        ++row;
    }
    auto* box = new QHBoxLayout(group);
    box->addWidget(StTxtPoint);
    box->addLayout(grid);
    box->addStretch(1);
    return group;
}

// Opens at kChannelsWindowSize but within the screen's available area less 16 x 48; with 1366 x
// 728 available the window opens at 1240 x 680.
void TFormChannels::FitScreen() {
    QSize size = kChannelsWindowSize;
    // screen() may be null, in which case the preset size is used unchanged.
    if (const QScreen* where = screen()) size = size.boundedTo(where->availableGeometry().size() - QSize(16, 48));
    resize(size);
}

void TFormChannels::ConnectHandlers() {
    auto on = [this](auto* sender, auto signal, void (TFormChannels::*handler)()) {
        ConnectHandler(this, sender, signal, handler);
    };
    on(TBZoomIn, &QToolButton::clicked, &TFormChannels::TBZoomInClick);
    on(TBZoomOut, &QToolButton::clicked, &TFormChannels::TBZoomOutClick);
    on(TBZoomFit, &QToolButton::clicked, &TFormChannels::TBZoomFitClick);
    // Without auto-default, Enter does not press the focused button, e.g. start putting a
    // component into the finish image.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    on(BtnToFinish, &QPushButton::clicked, &TFormChannels::BtnToFinishClick);
    // Accepting ends exec() in Open; the hiding that follows calls hideEvent, which drops any
    // running work.
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Controls act only once pictures exist and the selected one is not null; the zoom buttons also
// stop at kZoomMin and kZoomMax.
void TFormChannels::UpdateControls() {
    const bool ready = width_ > 0 && !full_[selected_].isNull();
    BtnToFinish->setEnabled(ready && !Busy());
    TBZoomIn->setEnabled(ready && ImageLarge->ZoomFactor() < kZoomMax);
    TBZoomOut->setEnabled(ready && ImageLarge->ZoomFactor() > kZoomMin);
    TBZoomFit->setEnabled(ready);
    // The frame of the component shown large in the highlight colour, the others unseen.
    for (size_t i = 0; i < PanelThumb.size(); ++i)
        SetWidgetColor(PanelThumb[i], QPalette::WindowText,
                       palette().color(i == selected_ ? QPalette::Highlight : QPalette::Window));
    GrpLarge->setTitle(tr(kComponentTexts[selected_].Caption));
    StTxtAbout->setText(tr(kComponentTexts[selected_].About));
    StTxtBusy->setText(busyState_ ? tr(busyState_) : QString());
    if (Busy())
        ProgressBar1->setRange(0, 0);  // a worker may not touch the bar: it only shows that work goes on
    else if (ProgressBar1->maximum() == 0)
        ProgressBar1->setRange(0, 1);
    LbZoom->setText(ready ? ZoomText(ImageLarge->ZoomFactor()) : QString());
}

void TFormChannels::ClearPictures() {
    ImageThumbOriginal->SetPicture(QImage());
    for (TImageControl* c : ImageThumb) c->SetPicture(QImage());
    ImageLarge->SetPicture(QImage());
    full_ = {};
    width_ = height_ = 0;
    // With width_ already 0 this clears the readout.
    ShowPixel(-1, -1);
}

// DropWork comes first, so the busy state is reset and the old pictures cleared before the new
// task starts.
bool TFormChannels::Prepare() {
    DropWork();
    ClearPictures();
    // An image with no rows or an empty first row counts as none.
    if (ws_.SrcImgTab.empty() || ws_.SrcImgTab[0].empty()) {
        StTxtPoint->setText(tr(kMsgChannelsNoMainImage));
        UpdateControls();
        return false;
    }
    // The task splits its own copy: whatever happens to the main image meanwhile, the
    // pictures belong to the one it was given.
    fitted_ = true;
    StartWork(kMsgChannelsBusy, [src = ws_.SrcImgTab](TChannelsWork& work, IReporter& rep) {
        TImgTabBGR component;
        for (size_t i = 0; i < kColourComponents.size(); ++i) {
            // When a component cannot be made, the body stops with Prepared false, so WorkDone
            // passes on the messages but shows no pictures.
            if (!ComponentToTab(src, component, kColourComponents[i].Component, nullptr, &rep)) return;
            work.Full[i] = GreyPicture(component);
            work.Thumb[i] = FittedPicture(work.Full[i], kChannelThumbBox);
        }
        QImage picture;
        ImgTabToImage(src, picture, nullptr, &rep);
        work.OriginalThumb = FittedPicture(picture, kChannelThumbBox);
        work.Prepared = true;
    });
    return true;
}

// Warns and returns without showing the window when there is no main image; otherwise exec()
// blocks until the dialog closes.
void TFormChannels::Open() {
    if (ws_.SrcImgTab.empty() || ws_.SrcImgTab[0].empty()) {
        Warn(CommandReporter(), tr(kMsgChannelsNoMainImage));
        return;
    }
    RunCommandGuarded([this] { Prepare(); }, CommandReporter(), nullptr);
    exec();
}

// busyState_ is set before the task starts, so Busy() is true and UpdateControls shows the busy
// state at once.
void TFormChannels::StartWork(const char* state, std::function<void(TChannelsWork&, IReporter&)> body) {
    busyState_ = state;
    task_.Start(
        [body = std::move(body)] {
            TChannelsWork work;
            TDeferredReporter rep;
            try {
                body(work, rep);
            } catch (...) {
                // Whatever the body had filled is discarded: only Failure and the messages reach
                // WorkDone, with Prepared and HasResult false.
                work = TChannelsWork{};
                work.Failure = FailureText(std::current_exception());
            }
            // Messages are kept on success and on failure alike.
            work.Messages = std::move(rep.Messages);
            return work;
        },
        [this](QFuture<TChannelsWork> future) {
            // WorkDone runs under RunCommandGuarded with the window's reporter.
            RunCommandGuarded([&] { WorkDone(std::move(future)); }, CommandReporter(), nullptr);
        });
    UpdateControls();
}

void TFormChannels::DropWork() {
    task_.Drop();
    busyState_ = nullptr;
    UpdateControls();
}

void TFormChannels::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

void TFormChannels::hideEvent(QHideEvent* event) {
    // Nothing computed for this showing is wanted by the next one.
    DropWork();
    QDialog::hideEvent(event);
}

// The busy state is cleared and the controls refreshed first, so they are enabled again whatever
// the result; messages are said before any failure.
void TFormChannels::WorkDone(QFuture<TChannelsWork> future) {
    busyState_ = nullptr;
    UpdateControls();
    TChannelsWork work = future.takeResult();
    if (IReporter* rep = CommandReporter()) {
        SayDeferred(work.Messages, rep);
        if (!work.Failure.isEmpty()) rep->Error(work.Failure);
    }
    // After a failure neither pictures nor a result are used, whether or not a reporter was there
    // to say so.
    if (!work.Failure.isEmpty()) return;
    if (work.Prepared) ShowPrepared(work);
    if (work.HasResult) {
        // The component goes into the workspace as one undo step named e.g. "Компонента Cb".
        ws_.Apply(tr(kUndoChannel).arg(QLatin1String(kComponentTexts[work.Index].Letter)), std::move(work.Result));
    }
    UpdateControls();
}

// The size comes from the first component, as every component of one table has the same size;
// selected_ is kept, so the same component is shown large again.
void TFormChannels::ShowPrepared(TChannelsWork& work) {
    full_ = std::move(work.Full);
    width_ = full_[0].width();
    height_ = full_[0].height();
    for (size_t i = 0; i < ImageThumb.size(); ++i) ImageThumb[i]->SetPicture(work.Thumb[i]);
    ImageThumbOriginal->SetPicture(work.OriginalThumb);
    SelectComponent(selected_);
}

// Sets the large picture even when null (nothing prepared yet); zoom is touched only for a real
// picture.
void TFormChannels::SelectComponent(size_t index) {
    selected_ = index;
    ImageLarge->SetPicture(full_[index]);
    if (!full_[index].isNull()) {
        // Before the first showing the viewport has no size yet: fit at least the least one.
        const QSize view = ScrollLarge->viewport()->size().expandedTo(ScrollLarge->minimumSize() - QSize(24, 24));
        const double keep = ImageLarge->ZoomFactor();
        // A zoom the user chose stays as the components change; a fresh picture is fitted.
        ImageLarge->SetZoomFactor(fitted_ ? FitZoom(full_[index].size(), view) : keep);
    }
    UpdateControls();
}

// The values are read from the current main image, so the bounds are also checked against it as
// well as against the pictures' size; a row needs 3x + 3 bytes, e.g. 33 for x = 10.
void TFormChannels::ShowPixel(int x, int y) {
    const bool on = width_ > 0 && x >= 0 && y >= 0 && x < width_ && y < height_ &&
                    size_t(y) < ws_.SrcImgTab.size() && ws_.SrcImgTab[size_t(y)].size() >= size_t(3 * x + 3);
    if (!on) {
        StTxtPoint->clear();
        for (QLabel* l : StTxtValue) l->clear();
        return;
    }
    const uint8_t* p = ws_.SrcImgTab[size_t(y)].data() + 3 * size_t(x);
    const auto values = AllComponentsOf(p[0], p[1], p[2]);
    StTxtPoint->setText(tr("x = %1, y = %2").arg(x).arg(y));
    // values is indexed like kColourComponents, so each number lands in its own label.
    for (size_t i = 0; i < values.size(); ++i) StTxtValue[i]->setText(QString::number(values[i]));
}

// Pixels of the large picture are returned as the control reports them; a thumbnail's pixel is
// scaled to the full image.
TPoint TFormChannels::SourcePixelAt(const TImageControl* control, QPoint at) const {
    const TPoint p = control->PixelAt(at);
    if (control == ImageLarge) return p;
    // A small picture stands for the whole image: its pixel covers a part of it.
    const QImage& picture = control->Picture();
    if (picture.isNull() || p.X < 0 || p.Y < 0 || p.X >= picture.width() || p.Y >= picture.height())
        return TPoint{-1, -1};
    // With a 1360-pixel-wide image and a 136-pixel thumbnail, thumbnail x = 50 gives 50 · 1360 /
    // 136 = 500; the product is taken in 64 bits so it cannot overflow.
    return TPoint{int32_t(int64_t(p.X) * width_ / picture.width()), int32_t(int64_t(p.Y) * height_ / picture.height())};
}

// Mouse moves are passed on after updating the readout; a left click on a component's thumbnail
// and Ctrl+wheel over the large view are consumed, and a plain wheel still scrolls.
bool TFormChannels::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<TImageControl*>(watched);
    if (control && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        RunCommandGuarded([&] { ImageMouseMove(control, at); }, CommandReporter(), nullptr);
    } else if (control && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only component thumbnails select: the large picture and the image's own thumbnail are
        // not in ImageThumb, so their clicks fall through.
        const auto it = std::find(ImageThumb.begin(), ImageThumb.end(), control);
        if (it != ImageThumb.end()) {
            const size_t index = size_t(it - ImageThumb.begin());
            RunCommandGuarded([&] { ImageThumbClick(index); }, CommandReporter(), nullptr);
            return true;
        }
    } else if (ScrollLarge && watched == ScrollLarge->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Falls back to the horizontal delta when the vertical one is 0.
            const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            const QPoint at = wheel->position().toPoint();
            RunCommandGuarded([&] { ZoomByWheel(delta, at); }, CommandReporter(), nullptr);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Before pictures exist there is no size to map the pointer onto.
void TFormChannels::ImageMouseMove(const TImageControl* control, QPoint at) {
    if (width_ == 0) return;
    const TPoint p = SourcePixelAt(control, at);
    ShowPixel(p.X, p.Y);
}

void TFormChannels::ImageThumbClick(size_t index) {
    if (width_ == 0) return;
    SelectComponent(index);
}

// The new bar values are computed from the old factor and the point before the zoom changes;
// fitted_ is cleared so later component changes keep this zoom.
void TFormChannels::SetLargeZoom(double factor, QPoint viewportPos) {
    const double old = ImageLarge->ZoomFactor();
    QScrollBar* h = ScrollLarge->horizontalScrollBar();
    QScrollBar* v = ScrollLarge->verticalScrollBar();
    const int x = ScrollKeepingPoint(h->value(), viewportPos.x(), old, factor);
    const int y = ScrollKeepingPoint(v->value(), viewportPos.y(), old, factor);
    ImageLarge->SetZoomFactor(factor);
    // The scroll area settles its bars only when it lays itself out later (twice: bars
    // that appear shrink the viewport); the new position needs them now.
    for (int pass = 0; pass < 2; ++pass) {
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(ScrollLarge, &layout);
    }
    h->setValue(x);
    v->setValue(y);
    fitted_ = false;
    UpdateControls();
}

// Deltas build up in wheelZoomRest_ until a full notch of 120: three deltas of 40 give one step,
// and 250 gives two steps with 10 kept for later.
void TFormChannels::ZoomByWheel(int delta, QPoint viewportPos) {
    if (width_ == 0) return;
    constexpr int kNotch = 120;
    wheelZoomRest_ += delta;
    double f = ImageLarge->ZoomFactor();
    for (; wheelZoomRest_ >= kNotch; wheelZoomRest_ -= kNotch) f = ZoomStep(f, +1);
    for (; wheelZoomRest_ <= -kNotch; wheelZoomRest_ += kNotch) f = ZoomStep(f, -1);
    // When the factor does not change, the view and bars are left alone.
    if (f != ImageLarge->ZoomFactor()) SetLargeZoom(f, viewportPos);
}

// Zooms about the middle of the view.
void TFormChannels::TBZoomInClick() {
    SetLargeZoom(ZoomStep(ImageLarge->ZoomFactor(), +1), ScrollLarge->viewport()->rect().center());
}

void TFormChannels::TBZoomOutClick() {
    SetLargeZoom(ZoomStep(ImageLarge->ZoomFactor(), -1), ScrollLarge->viewport()->rect().center());
}

// Setting fitted_ before reselecting makes SelectComponent fit the picture again.
void TFormChannels::TBZoomFitClick() {
    fitted_ = true;
    SelectComponent(selected_);
}

// The source and the selected index are copied at the click, so the result is the component chosen
// then, applied to the workspace in WorkDone.
void TFormChannels::BtnToFinishClick() {
    if (width_ == 0) return;
    StartWork(kMsgChannelToFinishBusy, [src = ws_.SrcImgTab, index = selected_](TChannelsWork& work, IReporter& rep) {
        work.Index = index;
        work.HasResult = ComponentToTab(src, work.Result, kColourComponents[index].Component, nullptr, &rep);
    });
}

}  // namespace lumivex
