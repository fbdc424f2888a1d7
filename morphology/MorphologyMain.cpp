/*
 * Builds and runs the morphology and edges dialog. It has four pages (morphology, threshold, edge
 * operator, Canny) that work on a copy of the workspace's source table, a fragment view, that
 * fragment's result under the current page, and a reduced overview outlining where the fragment
 * lies. Prepare copies the source, derives its brightness plane and histogram, and centres the
 * fragment. After that, each control change ends in ShowPreview, which rebuilds the current page's
 * preview and then the inspector text. Apply runs the page's operation on the whole picture in a
 * background task, and WorkDone hands the result to the workspace under the undo name stored when
 * the task started.
 */
#include "MorphologyMain.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ErrorHandler.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "LevelHistogram.h"
#include "OutlinedImage.h"
#include "StructElementGrid.h"
#include "Workspace.h"

namespace lumivex {

// Stored untranslated under this class's context, so tr() inside the class translates them where
// they are shown.
const char* const kMsgMorphNoMainImage =
    QT_TRANSLATE_NOOP("lumivex::TFormMorphology", " Основное изображение пусто: обрабатывать нечего.");
const char* const kMsgSeNoOnes = QT_TRANSLATE_NOOP(
    "lumivex::TFormMorphology", " В структурирующем элементе нет ни одной единицы: включите хотя бы одну клетку.");
const char* const kMsgApplyBusy = QT_TRANSLATE_NOOP("lumivex::TFormMorphology", "Результат вычисляется…");
const char* const kMsgCannyBusy = QT_TRANSLATE_NOOP("lumivex::TFormMorphology", "Этапы детектора вычисляются…");
const char* const kUndoMorphology = QT_TRANSLATE_NOOP("lumivex::TFormMorphology", "Морфология");
const char* const kUndoThreshold = QT_TRANSLATE_NOOP("lumivex::TFormMorphology", "Порог");
const char* const kUndoEdges = QT_TRANSLATE_NOOP("lumivex::TFormMorphology", "Оператор границ");
const char* const kUndoCanny = QT_TRANSLATE_NOOP("lumivex::TFormMorphology", "Детектор Кэнни");

namespace {

constexpr QSize kWindowSize(1200, 760);
// Room for the reduced overview; Prepare scales the picture down to fit it and never scales it up.
constexpr QSize kOverviewRoom(200, 150);
// The minimum side of each scroll view; Prepare also uses it to pick the fragment's starting zoom.
constexpr int kViewSide = 280;
constexpr int kMaxPreviewZoom = 8;

// Copies rectangle r, which must lie within src. Each pixel is three bytes, so a rectangle with
// left 2 and width 4 takes bytes 6 to 17 of each row.
TImgTabBGR CropTable(const TImgTabBGR& src, const QRect& r) {
    TImgTabBGR out(size_t(r.height()));
    for (int y = 0; y < r.height(); ++y) {
        const auto& row = src[size_t(r.top() + y)];
        out[size_t(y)].assign(row.begin() + 3 * r.left(), row.begin() + 3 * (r.left() + r.width()));
    }
    return out;
}

// An empty table gives a null QImage, which clears a view when set.
QImage PictureOf(const TImgTabBGR& table) {
    QImage picture;
    if (!table.empty()) ImgTabToImage(table, picture, nullptr, nullptr);
    return picture;
}

QRect PictureRect(const TImgTabBGR& t) { return QRect(0, 0, TableWidth(t), TableHeight(t)); }

// Created without a parent; the scroll area or layout that receives it takes ownership.
TOutlinedImage* NewPicture(const char* name, QWidget* parent) {
    auto* control = new TOutlinedImage(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QScrollArea* NewScroll(const char* name, QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QLatin1String(name));
    scroll->setWidget(content);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setMinimumSize(kViewSide, kViewSide);
    return scroll;
}

// Keyboard tracking off: a typed value emits valueChanged only when editing finishes, not on each
// keystroke, so the preview is not rebuilt per digit.
QSpinBox* NewSpin(const char* name, int min, int max, int step, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    spin->setKeyboardTracking(false);
    return spin;
}

QComboBox* NewCombo(const char* name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addItems(items);
    return box;
}

QLabel* NewLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

// BuildLayout must come before ConnectHandlers, which connects the widgets it creates.
// UpdateControls runs last, while src_ is still empty, so Apply starts disabled.
TFormMorphology::TFormMorphology(TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("FormMorphology"));
    setWindowTitle(tr("Морфология и границы"));
    BuildLayout();
    resize(kWindowSize);
    FitWindowToScreen(this);
    ConnectHandlers();
    UpdateControls();
}

TFormMorphology::~TFormMorphology() = default;

IReporter* TFormMorphology::CommandReporter() const { return ws_.Reporter; }

void TFormMorphology::BuildLayout() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildMorphPage(), tr("Морфология"));
    PageControl1->addTab(BuildThresholdPage(), tr("Порог"));
    PageControl1->addTab(BuildEdgesPage(), tr("Границы"));
    PageControl1->addTab(BuildCannyPage(), tr("Кэнни"));
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* top = new QHBoxLayout;
    top->addWidget(PageControl1);
    top->addWidget(BuildViews(), 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // A range of 0..1 is the idle look; UpdateControls switches to 0..0, the indeterminate busy
    // indicator, while a task runs.
    ProgressBar1->setRange(0, 1);
    progress_ = TProgressBarSink(ProgressBar1);
    StTxtBusy = NewLabel("StTxtBusy", QString());
    // The busy label is sized to the wider of its two messages so that the bar and buttons do not
    // shift when the text changes.
    int busyWidth = 0;
    for (const char* state : {kMsgApplyBusy, kMsgCannyBusy})
        busyWidth = std::max(busyWidth, StTxtBusy->fontMetrics().horizontalAdvance(tr(state)));
    StTxtBusy->setMinimumWidth(busyWidth + 4);
    BtnApply = new QPushButton(tr("Применить ко всему изображению"), this);
    BtnApply->setObjectName(QStringLiteral("BtnApply"));
    BtnClose = new QPushButton(tr("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StTxtBusy);
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(BtnApply);
    bottom->addWidget(BtnClose);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(bottom);
}

QWidget* TFormMorphology::BuildMorphPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageMorph"));
    auto* column = new QVBoxLayout(page);

    auto* seGroup = new QGroupBox(tr("Структурирующий элемент"));
    seGroup->setObjectName(QStringLiteral("GrpSE"));
    auto* se = new QVBoxLayout(seGroup);
    CBoxSEShape = NewCombo("CBoxSEShape", {tr("Прямоугольник"), tr("Крест"), tr("Круг")});
    // Sides step by 2 from 1, so the arrows keep them odd; CBoxSEShapeChange bumps a typed even
    // value.
    EdSEWidth = NewSpin("EdSEWidth", 1, kSeMaxSide, 2, kSeDefaultSide);
    EdSEHeight = NewSpin("EdSEHeight", 1, kSeMaxSide, 2, kSeDefaultSide);
    EdSERadius = NewSpin("EdSERadius", 1, kSeMaxRadius, 1, kSeDefaultRadius);
    LbSEWidth = NewLabel("LbSEWidth", tr("ширина"));
    LbSEHeight = NewLabel("LbSEHeight", tr("высота"));
    LbSERadius = NewLabel("LbSERadius", tr("радиус"));
    // The shape on a row of its own: its sizes change with it and never squeeze it.
    auto* shapeRow = new QHBoxLayout;
    shapeRow->addWidget(CBoxSEShape);
    shapeRow->addStretch(1);
    se->addLayout(shapeRow);
    auto* presets = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{LbSEWidth, EdSEWidth, LbSEHeight, EdSEHeight, LbSERadius, EdSERadius})
        presets->addWidget(w);
    presets->addStretch(1);
    se->addLayout(presets);
    // The grid changes its size with the element; its room stays, so nothing around it moves.
    auto* room = new QWidget;
    room->setObjectName(QStringLiteral("PanelSEGrid"));
    room->setFixedSize(TStructElementGrid::RoomSize());
    auto* roomLayout = new QGridLayout(room);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    SGridSE = new TStructElementGrid;
    roomLayout->addWidget(SGridSE, 0, 0, Qt::AlignCenter);
    se->addWidget(room, 0, Qt::AlignHCenter);
    StTxtSE = NewLabel("StTxtSE", QString());
    StTxtSE->setWordWrap(true);
    se->addWidget(StTxtSE);
    column->addWidget(seGroup);

    auto* opRow = new QHBoxLayout;
    CBoxMorphOp = NewCombo("CBoxMorphOp", {tr("Эрозия"), tr("Дилатация"), tr("Размыкание"), tr("Замыкание"),
                                           tr("Морфологический градиент"), tr("Верх шляпы: исходное − размыкание"),
                                           tr("Низ шляпы: замыкание − исходное"), tr("Граница: исходное − эрозия")});
    opRow->addWidget(NewLabel("LbMorphOp", tr("Операция")));
    opRow->addWidget(CBoxMorphOp, 1);
    column->addLayout(opRow);
    column->addStretch(1);
    return page;
}

QWidget* TFormMorphology::BuildViews() {
    auto* views = new QWidget;
    views->setObjectName(QStringLiteral("PanelViews"));
    auto* grid = new QGridLayout(views);
    grid->setContentsMargins(0, 0, 0, 0);

    // The whole picture in a room of its own: the views beside it never squeeze it.
    ImgOverview = NewPicture("ImgOverview", nullptr);
    ImgOverview->setCursor(Qt::CrossCursor);
    auto* overviewRoom = new QFrame;
    overviewRoom->setObjectName(QStringLiteral("PanelOverview"));
    overviewRoom->setFrameShape(QFrame::StyledPanel);
    // The room is fixed at kOverviewRoom plus 2 pixels on each side for the frame's margins, so
    // the reduced picture always fits.
    overviewRoom->setFixedSize(kOverviewRoom + QSize(4, 4));
    auto* ob = new QGridLayout(overviewRoom);
    ob->setContentsMargins(2, 2, 2, 2);
    ob->addWidget(ImgOverview, 0, 0, Qt::AlignCenter);
    auto* overviewTitle = NewLabel("LbOverview", tr("Изображение: щелчок выбирает фрагмент"));
    overviewTitle->setWordWrap(true);
    overviewTitle->setFixedWidth(overviewRoom->width());

    auto* zoomRow = new QFormLayout;
    EdZoom = NewSpin("EdZoom", 1, kMaxPreviewZoom, 1, 2);
    // Listed as R, G, B; ChannelOfIndex turns the index into the table's byte.
    CBoxInspChannel = NewCombo("CBoxInspChannel", {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
    zoomRow->addRow(NewLabel("LbZoom", tr("Увеличение")), EdZoom);
    zoomRow->addRow(NewLabel("LbInspChannel", tr("Канал в сетке")), CBoxInspChannel);
    auto* overviewColumn = new QVBoxLayout;
    overviewColumn->addWidget(overviewTitle);
    overviewColumn->addWidget(overviewRoom);
    overviewColumn->addLayout(zoomRow);
    overviewColumn->addStretch(1);

    ImgFragment = NewPicture("ImgFragment", nullptr);
    ImgPreview = NewPicture("ImgPreview", nullptr);
    for (TOutlinedImage* c : {ImgFragment, ImgPreview}) c->setCursor(Qt::CrossCursor);
    ScrollFragment = NewScroll("ScrollFragment", ImgFragment);
    ScrollPreview = NewScroll("ScrollPreview", ImgPreview);
    auto* fragColumn = new QVBoxLayout;
    fragColumn->addWidget(NewLabel("LbFragment", tr("Фрагмент")));
    fragColumn->addWidget(ScrollFragment, 1);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(NewLabel("LbPreview", tr("Результат на фрагменте")));
    previewColumn->addWidget(ScrollPreview, 1);

    TxtInspector = new QTextEdit;
    TxtInspector->setObjectName(QStringLiteral("TxtInspector"));
    TxtInspector->setReadOnly(true);
    TxtInspector->setLineWrapMode(QTextEdit::NoWrap);
    // A fixed-width font keeps the neighbourhood grid's columns aligned.
    TxtInspector->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TxtInspector->setPlaceholderText(tr("Щелкните по пикселю фрагмента или результата: здесь будет показано, как он "
                                        "получен."));

    grid->addLayout(fragColumn, 0, 0);
    grid->addLayout(previewColumn, 0, 1);
    grid->addLayout(overviewColumn, 0, 2);
    grid->addWidget(TxtInspector, 1, 0, 1, 3);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);
    return views;
}

void TFormMorphology::ConnectHandlers() {
    // Shortcut that connects a signal to a member handler taking no arguments.
    const auto on = [this](auto* sender, auto signal, void (TFormMorphology::*handler)()) {
        ConnectHandler(this, sender, signal, handler);
    };
    on(PageControl1, &QTabWidget::currentChanged, &TFormMorphology::PageControl1Change);
    on(CBoxSEShape, &QComboBox::currentIndexChanged, &TFormMorphology::CBoxSEShapeChange);
    for (QSpinBox* s : {EdSEWidth, EdSEHeight, EdSERadius})
        on(s, &QSpinBox::valueChanged, &TFormMorphology::CBoxSEShapeChange);
    on(SGridSE, &TStructElementGrid::ElementEdited, &TFormMorphology::SGridSEEdited);
    on(CBoxMorphOp, &QComboBox::currentIndexChanged, &TFormMorphology::CBoxMorphOpChange);
    on(ImageHistY, &TLevelHistogram::LevelDragged, &TFormMorphology::ImageHistYDrag);
    on(EdThreshold, &QSpinBox::valueChanged, &TFormMorphology::EdThresholdChange);
    on(BtnOtsu, &QPushButton::clicked, &TFormMorphology::BtnOtsuClick);
    on(CBoxEdgeOp, &QComboBox::currentIndexChanged, &TFormMorphology::CBoxEdgeOpChange);
    on(ChkCannySmooth, &QCheckBox::toggled, &TFormMorphology::ChkCannySmoothClick);
    on(TrackBarLow, &QSlider::valueChanged, &TFormMorphology::TrackBarLowChange);
    on(TrackBarHigh, &QSlider::valueChanged, &TFormMorphology::TrackBarHighChange);
    on(EdLow, &QSpinBox::valueChanged, &TFormMorphology::EdLowChange);
    on(EdHigh, &QSpinBox::valueChanged, &TFormMorphology::EdHighChange);
    on(CBoxCannyStage, &QComboBox::currentIndexChanged, &TFormMorphology::CBoxCannyStageChange);
    on(CBoxInspChannel, &QComboBox::currentIndexChanged, &TFormMorphology::CBoxInspChannelChange);
    on(EdZoom, &QSpinBox::valueChanged, &TFormMorphology::EdZoomChange);
    // Auto-default is turned off so that Enter in a spin box does not press Apply or Close.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    on(BtnApply, &QPushButton::clicked, &TFormMorphology::BtnApplyClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Left clicks on the three pictures are handled in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{ImgOverview, ImgFragment, ImgPreview}) w->installEventFilter(this);
}

// Derives visibility and enabled states from the current state alone; it is called after every
// change to the page, the element or the tasks.
void TFormMorphology::UpdateControls() {
    const bool picture = !src_.empty();
    const int page = PageControl1->currentIndex();
    const bool rect = CBoxSEShape->currentIndex() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{LbSEWidth, EdSEWidth, LbSEHeight, EdSEHeight}) w->setVisible(rect);
    for (QWidget* w : std::initializer_list<QWidget*>{LbSERadius, EdSERadius}) w->setVisible(!rect);
    // Apply needs a picture and no apply already running. The morphology page also needs an
    // element with ones; the Canny page needs finished stages and no stage computation under way.
    bool ready = picture && !applyTask_.Running();
    if (page == kPageMorph) ready = ready && SGridSE->HasOnes();
    if (page == kPageCanny) ready = ready && cannyFull_ && !cannyTask_.Running();
    BtnApply->setEnabled(ready);
    BtnOtsu->setEnabled(picture);
    const char* state = applyTask_.Running() ? kMsgApplyBusy : cannyTask_.Running() ? kMsgCannyBusy : nullptr;
    StTxtBusy->setText(state ? tr(state) : QString());
    // A worker may not touch the bar: it only shows that work goes on.
    ProgressBar1->setRange(0, state ? 0 : 1);
}

// Tasks are dropped and every derived state is cleared before the new source is copied, so nothing
// from a previous picture stays behind. It returns false, with views empty, when the workspace
// table is not a picture.
bool TFormMorphology::Prepare() {
    applyTask_.Drop();
    cannyTask_.Drop();
    cannyBase_.reset();
    cannyFull_.reset();
    cannyGradientPending_ = false;
    inspect_.reset();
    TxtInspector->clear();
    src_.clear();
    y_ = TGreyPlane{};
    for (TImageControl* c : {ImgOverview, ImgFragment, ImgPreview}) c->SetPicture(QImage());
    if (!IsPictureTable(ws_.SrcImgTab)) {
        UpdateControls();
        return false;
    }
    src_ = ws_.SrcImgTab;
    BrightnessPlane(src_, y_);
    // A 256-bin histogram of the brightness plane, one count per level.
    std::array<uint64_t, 256> counts{};
    for (uint8_t v : y_.Pix) ++counts[v];
    ImageHistY->SetCounts(counts);
    // Reduced once: a large photograph drawn reduced at every repaint would hold up the window.
    const QImage whole = PictureOf(src_);
    // Capped at 1 so that a picture smaller than the room is shown at full size rather than
    // enlarged.
    overviewScale_ = std::min(1.0, FitZoom(whole.size(), kOverviewRoom));
    ImgOverview->SetPicture(overviewScale_ == 1.0 ? whole
                                                  : whole.scaled(ZoomedSize(whole.size(), overviewScale_),
                                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The fragment is at most kMorphFragmentSide on each side, and smaller for a smaller picture.
    const int w = std::min(kMorphFragmentSide, TableWidth(src_)), h = std::min(kMorphFragmentSide, TableHeight(src_));
    frag_ = QRect(0, 0, w, h);
    CentreFragment({TableWidth(src_) / 2, TableHeight(src_) / 2});
    // Pixels of the fragment stay squares at the largest whole factor that fits the views.
    SetZoom(std::clamp(kViewSide / std::max(w, h), 1, kMaxPreviewZoom));
    UpdateControls();
    return true;
}

void TFormMorphology::Open() {
    if (!IsPictureTable(ws_.SrcImgTab)) {
        Warn(CommandReporter(), tr(kMsgMorphNoMainImage));
        return;
    }
    // exec is reached only if Prepare ran without a reported failure.
    if (!RunCommandGuarded([this] { Prepare(); }, CommandReporter(), &progress_)) return;
    exec();
}

// Dropping both tasks here means a result finishing after the dialog is hidden is not applied.
void TFormMorphology::hideEvent(QHideEvent* event) {
    applyTask_.Drop();
    cannyTask_.Drop();
    cannyGradientPending_ = false;
    UpdateControls();
    QDialog::hideEvent(event);
}

// Clamps the fragment inside the picture. With a picture 300 wide and a fragment 100 wide, x = 20
// gives −30 and becomes 0, and x = 290 gives 240 and becomes 200. An inspected pixel left outside
// is forgotten before ShowPreview redraws the inspector.
void TFormMorphology::CentreFragment(TPoint at) {
    if (src_.empty()) return;
    const int w = frag_.width(), h = frag_.height();
    const int x = std::clamp(at.X - w / 2, 0, TableWidth(src_) - w);
    const int y = std::clamp(at.Y - h / 2, 0, TableHeight(src_) - h);
    frag_ = QRect(x, y, w, h);
    ImgFragment->SetPicture(PictureOf(CropTable(src_, frag_)));
    ShowOverview();
    if (inspect_ && !frag_.contains(inspect_->X, inspect_->Y)) inspect_.reset();
    ShowPreview();
}

void TFormMorphology::ShowOverview() {
    // Picture coordinates are scaled and truncated to the reduced overview's pixels.
    const auto reduced = [this](int v) { return int(v * overviewScale_); };
    ImgOverview->SetOutline(QRect(QPoint(reduced(frag_.left()), reduced(frag_.top())),
                                  QPoint(reduced(frag_.right()), reduced(frag_.bottom()))));
}

void TFormMorphology::SetZoom(int zoom) {
    // Blocking signals keeps setValue from re-entering EdZoomChange.
    const QSignalBlocker block(EdZoom);
    EdZoom->setValue(zoom);
    ImgFragment->SetZoomFactor(zoom);
    ImgPreview->SetZoomFactor(zoom);
}

void TFormMorphology::EdZoomChange() { SetZoom(EdZoom->value()); }

void TFormMorphology::PageControl1Change() {
    ShowPreview();
    UpdateControls();
}

void TFormMorphology::ShowPreviewTable(const TImgTabBGR& table) { ImgPreview->SetPicture(PictureOf(table)); }

void TFormMorphology::ShowPreview() {
    if (src_.empty()) return;
    switch (PageControl1->currentIndex()) {
    case kPageMorph: ShowMorphPreview(); break;
    case kPageThreshold: ShowThresholdPreview(); break;
    case kPageEdges: ShowEdgesPreview(); break;
    case kPageCanny: ShowCannyPreview(); break;
    default: break;
    }
    ShowInspector();
}

// ---- morphology -------------------------------------------------------------------

TMorphOp TFormMorphology::CurrentOp() const {
    // The combo index is used directly as an index into kMorphOps, so the combo items must stay in
    // kMorphOps order. The clamp turns −1 (no item chosen) into erode.
    return kMorphOps[std::clamp(CBoxMorphOp->currentIndex(), 0, int(std::size(kMorphOps)) - 1)].Op;
}

// Also handles the size spin boxes: each change rebuilds the element from the shape and sizes and
// replaces any hand edits in the grid.
void TFormMorphology::CBoxSEShapeChange() {
    TStructElement se;
    switch (CBoxSEShape->currentIndex()) {
    case 0: {
        // The boxes step by two; a typed even side goes up to the next odd one.
        for (QSpinBox* s : {EdSEWidth, EdSEHeight})
            if (s->value() % 2 == 0) {
                const QSignalBlocker block(s);
                s->setValue(s->value() + 1);
            }
        MakeRectElement(EdSEWidth->value(), EdSEHeight->value(), se);
        break;
    }
    case 1: MakeCrossElement(EdSERadius->value(), se); break;
    default: MakeDiskElement(EdSERadius->value(), se); break;
    }
    SGridSE->SetElement(se);
    SGridSEEdited();
}

void TFormMorphology::SGridSEEdited() {
    const TStructElement& se = SGridSE->Element();
    // Counts the cells switched on; zero means the element has no ones, and the label shows the
    // warning instead.
    const auto ones = std::count(se.Cells.begin(), se.Cells.end(), uint8_t(1));
    StTxtSE->setText(ones == 0 ? tr(kMsgSeNoOnes)
                               : tr("%1 × %2 клеток, в элементе %3; кружок — начало координат, щелчок по клетке "
                                    "включает или выключает ее.")
                                     .arg(se.W)
                                     .arg(se.H)
                                     .arg(ones));
    ShowPreview();
    UpdateControls();
}

void TFormMorphology::CBoxMorphOpChange() {
    ShowPreview();
    UpdateControls();
}

// Computes the operation on a margin around the fragment rather than on the whole picture, keeping
// padded_ and firstStep_ for the inspector.
void TFormMorphology::ShowMorphPreview() {
    const TStructElement& se = SGridSE->Element();
    if (!SGridSE->HasOnes()) {
        padded_.clear();
        firstStep_.clear();
        previewTab_.clear();
        ImgPreview->SetPicture(QImage());
        return;
    }
    // Open and close reach twice as far as the element: with that margin around it the
    // fragment's result is the whole image's, cut out.
    const int reach = 2 * std::max(se.W / 2, se.H / 2);
    padRect_ = frag_.adjusted(-reach, -reach, reach, reach).intersected(PictureRect(src_));
    padded_ = CropTable(src_, padRect_);
    const TMorphOp op = CurrentOp();
    // firstStep_ is filled only for operations with two passes; the inspector reads it for their
    // second step.
    firstStep_.clear();
    if (op == TMorphOp::Open || op == TMorphOp::TopHat) ErodeTab(padded_, se, firstStep_);
    if (op == TMorphOp::Close || op == TMorphOp::BlackHat) DilateTab(padded_, se, firstStep_);
    TImgTabBGR out;
    MorphTab(op, se, padded_, out);
    // The fragment's rectangle shifted into padded_'s coordinates, so the crop yields exactly the
    // fragment's result.
    previewTab_ = CropTable(out, frag_.translated(-padRect_.topLeft()));
    ShowPreviewTable(previewTab_);
}

// ---- apply -------------------------------------------------------------------------

void TFormMorphology::StartApply(const char* undo, std::function<void(TMorphWork&)> body) {
    // The undo name is kept for WorkDone. Only one apply runs at a time, because UpdateControls
    // disables the button while one is running.
    applyUndo_ = undo;
    applyTask_.Start(
        [body = std::move(body)] {
            TMorphWork work;
            try {
                body(work);
            } catch (...) {
                work = TMorphWork{};
                work.Failure = FailureText(std::current_exception());
            }
            return work;
        },
        [this](QFuture<TMorphWork> future) {
            // Completion handler: passes the finished future to WorkDone under the command guard,
            // flagged as an apply rather than a Canny result.
            RunCommandGuarded([&] { WorkDone(std::move(future), false); }, CommandReporter(), &progress_);
        });
    UpdateControls();
}

void TFormMorphology::BtnApplyClick() {
    if (src_.empty()) return;
    switch (PageControl1->currentIndex()) {
    case kPageMorph:
        if (!SGridSE->HasOnes()) return Warn(CommandReporter(), tr(kMsgSeNoOnes));
        // Init-captures copy the source, the element and the operation at click time, so the
        // worker never reads the window's state.
        StartApply(kUndoMorphology, [src = src_, se = SGridSE->Element(), op = CurrentOp()](TMorphWork& work) {
            work.HasResult = MorphTab(op, se, src, work.Result);
        });
        break;
    case kPageThreshold:
        StartApply(kUndoThreshold, [y = y_, t = EdThreshold->value()](TMorphWork& work) {
            TGreyPlane out;
            ThresholdPlane(y, t, out);
            PlaneToTable(out, work.Result);
            work.HasResult = true;
        });
        break;
    case kPageEdges:
        StartApply(kUndoEdges, [y = y_, op = CurrentEdgeOp()](TMorphWork& work) {
            TGreyPlane out;
            EdgePlane(y, op, out);
            PlaneToTable(out, work.Result);
            work.HasResult = true;
        });
        break;
    case kPageCanny:
        if (!cannyFull_) return;
        StartApply(kUndoCanny, [st = cannyFull_, stage = CurrentStage()](TMorphWork& work) {
            TGreyPlane out;
            CannyStagePlane(*st, stage, out);
            PlaneToTable(out, work.Result);
            work.HasResult = true;
        });
        break;
    default: break;
    }
}

// Handles both kinds of task: canny true stores the detector's stages, false applies a
// whole-picture result. A failure is only reported, and it also clears the pending gradient flag
// for Canny.
void TFormMorphology::WorkDone(QFuture<TMorphWork> future, bool canny) {
    TMorphWork work = future.takeResult();
    UpdateControls();
    if (!work.Failure.isEmpty()) {
        if (canny) cannyGradientPending_ = false;
        Warn(CommandReporter(), work.Failure);
        return;
    }
    if (canny) {
        cannyGradientPending_ = false;
        cannyBase_ = std::move(work.CannyBase);
        cannyFull_ = std::move(work.CannyFull);
        if (PageControl1->currentIndex() == kPageCanny) ShowPreview();
        UpdateControls();
        return;
    }
    // HasResult is false when MorphTab rejected its input, so nothing reaches the workspace.
    if (work.HasResult) ws_.Apply(tr(applyUndo_), std::move(work.Result));
    UpdateControls();
}

// ---- the pictures' mouse ------------------------------------------------------------

bool TFormMorphology::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (watched == ImgOverview) {
            const TPoint p = ImgOverview->PixelAt(at);
            // Maps the overview pixel's centre back to the picture: at scale 0.25, pixel 10 gives
            // 10.5 / 0.25 = 42.
            const TPoint full{int((p.X + 0.5) / overviewScale_), int((p.Y + 0.5) / overviewScale_)};
            RunCommandGuarded([&] { CentreFragment(full); }, CommandReporter(), nullptr);
            return true;
        }
        if (watched == ImgFragment || watched == ImgPreview) {
            const TPoint p = static_cast<TImageControl*>(watched)->PixelAt(at);
            // Both views show frag_ at the same zoom, so adding frag_'s corner gives picture
            // coordinates.
            RunCommandGuarded([&] { Inspect({p.X + frag_.left(), p.Y + frag_.top()}); }, CommandReporter(), nullptr);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormMorphology::Inspect(TPoint at) {
    // Clicks outside the fragment are ignored, which keeps inspect_ within previewTab_'s range.
    if (src_.empty() || !frag_.contains(at.X, at.Y)) return;
    inspect_ = at;
    ShowInspector();
}

void TFormMorphology::CBoxInspChannelChange() { ShowInspector(); }

}  // namespace lumivex
