/*
 * A modal dialog for building a convolution filter and trying it, first on a fragment chosen in
 * the main window and then on the whole source image. OpenFilterWindow copies the selected
 * rectangle of SrcImgTab into the dialog and runs it modally. The kernel and scale live in the
 * shared workspace (KernelCurr, ScaleCurr), so the grid editor, both sliders, the scale field, the
 * presets and the filter database all write to the same place. focusBase_ holds the centre
 * coefficient and sum that contrast changes start from. Each run first commits an open cell and
 * checks scale, kernel range and table size; the image run hands its result to the workspace and
 * closes the dialog, and every way of closing clears the fragment tables and pictures through
 * done.
 */
#include "DFilterMain.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Bitmaps.h"
#include "DFilterPictures.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "ErrorHandler.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "FilterInspector.h"
#include "ImageControl.h"
#include "KernelInsightPane.h"
#include "KernelMatrix.h"
#include "Reporter.h"
#include "SGridEdit01.h"
#include "Workspace.h"

namespace lumivex {

// Marked for translation under the dialog's context, so tr() finds the translated text at the
// point of use.
const char* const kMsgSelectFragmentFirst =
    QT_TRANSLATE_NOOP("lumivex::TFormDFilter", " ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ НЕБОЛЬШОЙ ФРАГМЕНТ ИЗОБРАЖЕНИЯ");
// Shown by MMHelpClick. The \r\n pairs leave blank lines between the entries.
const char* const kMsgFilterHelp =
    QT_TRANSLATE_NOOP("lumivex::TFormDFilter",
                      "Все ответы Вы найдете в следующих книгах :\r\n\r\n"
                      "1. Гонсалес Р., Вудс Р. Цифровая обработка изображений. - "
                      "М. : Техносфера, 2005.\r\n\r\n"
                      "2. Прэтт У. Цифровая обработка изображений : в 2 кн. / пер. с англ. - "
                      "М. : Мир, 1982.");

// The label RunOnImage passes to ws_.Apply together with the filtered table.
const char* const kUndoFilter = QT_TRANSLATE_NOOP("lumivex::TFormDFilter", "Фильтр");

namespace {

// UpdateControls shows one of these two under the control panel, following the checked mode
// button.
const char* const kModeSliders = QT_TRANSLATE_NOOP("lumivex::TFormDFilter", "Управление регуляторами");
const char* const kModeManual = QT_TRANSLATE_NOOP("lumivex::TFormDFilter", "Ручное редактирование фильтра");

template <class Table>
void Empty(Table& table) {
    // clear alone keeps the capacity of a large picture table. shrink_to_fit then asks the
    // container to give that memory back as well.
    table.clear();
    table.shrink_to_fit();
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    return button;
}

QSlider* MakeSlider(QWidget* parent, const char* name, const QString& hint) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setToolTip(hint);
    // The range comes from kSliderMin and kSliderMax, and 0 is the neutral position that
    // LoadKernel and the contrast handler return to. A page step of 1 makes each key press move
    // one notch.
    slider->setRange(kSliderMin, kSliderMax);
    slider->setValue(0);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    return slider;
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The hourglass for the whole screen while the image is filtered; back to normal
// however the run ends.
class TWaitCursor {
public:
    // Qt stacks override cursors, so each construction is matched by exactly one restore in the
    // destructor. That restore also runs while an exception unwinds.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is forbidden because a copy would restore the cursor a second time.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

// Order matters here. BuildLayout places MainMenu, so the menu comes first. FormCreate needs the
// grid, scale field and insight pane that the layout creates. The handlers are connected last, so
// the initial values set in FormCreate fire none of them.
TFormDFilter::TFormDFilter(TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("FormDFilter"));
    setWindowTitle(tr(" Заказной цифровой фильтр"));
    BuildMenu();
    BuildLayout();
    resize(963, 482);
    FormCreate();
    ConnectHandlers();
}

TFormDFilter::~TFormDFilter() = default;

// Runs on every show, not only the first.
void TFormDFilter::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

// CommandReporter and CommandProgress give the same reporter and progress sink as Rep and Bar.
IReporter* TFormDFilter::CommandReporter() const { return ws_.Reporter; }
IProgress* TFormDFilter::CommandProgress() { return &progress_; }
IReporter* TFormDFilter::Rep() const { return ws_.Reporter; }
IProgress* TFormDFilter::Bar() { return &progress_; }

void TFormDFilter::BuildMenu() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* files = MainMenu->addMenu(tr("&Файлы"));
    MMExit = MakeAction(files, "MMExit", tr("&Выход"));

    QMenu* filters = MainMenu->addMenu(tr("Ф&ильтры"));
    QMenu* sharp = filters->addMenu(tr("Обостряющий"));
    MMPopFilterH1 = MakeAction(sharp, "MMPopFilterH1", tr("Широкий"));
    MMPopFilterH2 = MakeAction(sharp, "MMPopFilterH2", tr("Нормальный"));
    MMPopFilterH3 = MakeAction(sharp, "MMPopFilterH3", tr("Узкий"));
    QMenu* smooth = filters->addMenu(tr("Сглаживающий"));
    MMPopFilterL1 = MakeAction(smooth, "MMPopFilterL1", tr("Широкий"));
    MMPopFilterL2 = MakeAction(smooth, "MMPopFilterL2", tr("Нормальный"));
    MMPopFilterL3 = MakeAction(smooth, "MMPopFilterL3", tr("Узкий"));
    filters->addSeparator();
    MMGoToDB = MakeAction(filters, "MMGoToDB", tr("База фильтров"));

    QMenu* operations = MainMenu->addMenu(tr("&Операции"));
    MMRunFrag = MakeAction(operations, "MMRunFrag", tr("Применить фильтр к фрагменту"));
    MMRunDest = MakeAction(operations, "MMRunDest", tr("Применить фильтр к изображению"));

    // Help sits directly on the menu bar and also answers to the platform's help key.
    MMHelp = MainMenu->addAction(tr("&Помощь"));
    MMHelp->setObjectName(QStringLiteral("MMHelp"));
    MMHelp->setShortcuts(QKeySequence::HelpContents);
}

void TFormDFilter::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    root->setSpacing(4);
    root->setMenuBar(MainMenu);

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    root->addLayout(body, 1);

    // Left: the control panel with the mode text under it.
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(4);
    body->addLayout(leftColumn);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelControl"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel and StTxtMessage share a fixed width, so the left column keeps a straight edge
    // while the fragment views take the rest.
    panel->setFixedWidth(236);
    leftColumn->addWidget(panel, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->setSpacing(5);

    auto* caption = new QLabel(tr("Обработка изображения фильтром "), panel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    panelLayout->addWidget(caption);
    panelLayout->addWidget(BuildToolBar(panel), 0, Qt::AlignHCenter);

    auto* gridCaption = new QLabel(tr("Текущий цифровой фильтр"), panel);
    gridCaption->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(gridCaption);
    SGridFilter = new QTableWidget(panel);
    SGridFilter->setObjectName(QStringLiteral("SGridFilter"));
    panelLayout->addWidget(SGridFilter, 0, Qt::AlignHCenter);
    panelLayout->addLayout(BuildScaleRow(panel));
    panelLayout->addLayout(BuildModeRow(panel));
    BuildSliders(panel, panelLayout);
    panelLayout->addStretch(1);

    StTxtMessage = new QLabel(this);
    StTxtMessage->setObjectName(QStringLiteral("StTxtMessage"));
    StTxtMessage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StTxtMessage->setAlignment(Qt::AlignCenter);
    StTxtMessage->setFixedWidth(236);
    leftColumn->addWidget(StTxtMessage);

    body->addWidget(BuildFragmentViews(), 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);
    ProgressBar1->setValue(0);
    root->addWidget(ProgressBar1);
    // Wraps the bar only after it exists. Bar() hands out this sink for every run.
    progress_ = TProgressBarSink(ProgressBar1);
}

QToolBar* TFormDFilter::BuildToolBar(QWidget* panel) {
    ToolBar1 = new QToolBar(panel);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    TB1RunDB = MakeToolButton(ToolBar1, "TB1RunDB", tr("Вызвать базу данных цифровых фильтров"), pictures::FilterBase());
    TB1FPlus = MakeToolButton(ToolBar1, "TB1FPlus", tr("Загрузить популярный обостряющий фильтр"), pictures::SharpenPreset());
    TB1FMinus = MakeToolButton(ToolBar1, "TB1FMinus", tr("Загрузить популярный сглаживающий фильтр"), pictures::SmoothPreset());
    TB1RunFrag = MakeToolButton(ToolBar1, "TB1RunFrag", tr("Применить фильтр к скопированному фрагменту"),
                                pictures::RunOnFragment());
    TB1RunDest = MakeToolButton(ToolBar1, "TB1RunDest", tr("Фильтровать ИСХОДНОЕ изображение. Результат в ФИНИШНОМ."),
                                pictures::RunOnImage());
    ToolBar1->addWidget(TB1RunDB);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1FPlus);
    ToolBar1->addWidget(TB1FMinus);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1RunFrag);
    ToolBar1->addWidget(TB1RunDest);
    return ToolBar1;
}

QBoxLayout* TFormDFilter::BuildScaleRow(QWidget* panel) {
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(tr("Масштаб"), panel);
    EdFScale = new QLineEdit(panel);
    EdFScale->setObjectName(QStringLiteral("EdFScale"));
    EdFScale->setFixedWidth(90);
    row->addStretch(1);
    row->addWidget(caption);
    row->addWidget(EdFScale);
    row->addStretch(1);
    return row;
}

QBoxLayout* TFormDFilter::BuildModeRow(QWidget* panel) {
    auto* row = new QHBoxLayout;
    SpBttAuto = MakeToolButton(panel, "SpBttAuto", tr("Управление цифровым фильтром с помощью регуляторов"),
                               pictures::SliderMode());
    SpBttNotAuto = MakeToolButton(panel, "SpBttNotAuto", tr("Прямое управление цифровым фильтром "), pictures::ManualMode());
    // The group is exclusive, so exactly one mode is checked. Since SpBttAuto starts checked, the
    // dialog opens in slider mode.
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    for (QToolButton* b : {SpBttAuto, SpBttNotAuto}) {
        b->setCheckable(true);
        b->setAutoRaise(false);
        modes->addButton(b);
    }
    SpBttAuto->setChecked(true);
    row->addStretch(1);
    row->addWidget(SpBttAuto);
    row->addWidget(SpBttNotAuto);
    row->addStretch(1);
    return row;
}

void TFormDFilter::BuildSliders(QWidget* panel, QBoxLayout* into) {
    TrackBarLight = MakeSlider(panel, "TrackBarLight", tr("Изменить масштаб фильтра (управление яркостью)"));
    TrackBarContrast = MakeSlider(panel, "TrackBarContrast",
                                  tr("Изменить фокус фильтра (управление деталировкой - контрастностью)"));
    const std::pair<QSlider*, QPixmap> sliders[] = {{TrackBarLight, pictures::Brightness()},
                                                     {TrackBarContrast, pictures::Focus()}};
    for (const auto& [slider, pixmap] : sliders) {
        auto* row = new QHBoxLayout;
        auto* picture = new QLabel(panel);
        picture->setPixmap(pixmap);
        // The picture repeats the slider's hint, so hovering either one explains the control.
        picture->setToolTip(slider->toolTip());
        row->addWidget(picture);
        row->addWidget(slider, 1);
        into->addLayout(row);
    }
}

QWidget* TFormDFilter::BuildFragmentViews() {
    // The fragment and the filtered fragment side by side.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    const auto makeBox = [&](const char* boxName, const char* imageName, TZoomImage*& image) {
        auto* box = new QScrollArea(splitter);
        box->setObjectName(QString::fromLatin1(boxName));
        // Not resizable: each TZoomImage keeps its own size and the scroll area scrolls over it.
        box->setWidgetResizable(false);
        box->setBackgroundRole(QPalette::Dark);
        image = new TZoomImage;
        image->setObjectName(QString::fromLatin1(imageName));
        box->setWidget(image);
        splitter->addWidget(box);
    };
    makeBox("ScrollBoxSource", "ImgTestSource", ImgTestSource);
    makeBox("ScrollBoxTarget", "ImgTestTarget", ImgTestTarget);
    // Beside them, what the kernel does to frequencies over the pixel inspector; the
    // inspector takes the height the folded pane gives back.
    auto* insight = new QWidget(splitter);
    insight->setObjectName(QStringLiteral("InsightColumn"));
    auto* column = new QVBoxLayout(insight);
    column->setContentsMargins(0, 0, 0, 0);
    // These lambdas read ws_.Reporter at each use rather than capturing it once.
    InsightPane = new TKernelInsightPane([this] { return Rep(); }, insight);
    Inspector = new TFilterInspector(ImgTestSource, ImgTestTarget, [this] { return Rep(); }, insight);
    column->addWidget(InsightPane);
    column->addWidget(Inspector, 1);
    splitter->addWidget(insight);
    // No pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

void TFormDFilter::ConnectHandlers() {
    ConnectHandler(this, MMExit, &QAction::triggered, &TFormDFilter::MMExitClick);
    ConnectHandler(this, MMPopFilterH1, &QAction::triggered, &TFormDFilter::MMPopFilterH1Click);
    ConnectHandler(this, MMPopFilterH2, &QAction::triggered, &TFormDFilter::MMPopFilterH2Click);
    ConnectHandler(this, MMPopFilterH3, &QAction::triggered, &TFormDFilter::MMPopFilterH3Click);
    ConnectHandler(this, MMPopFilterL1, &QAction::triggered, &TFormDFilter::MMPopFilterL1Click);
    ConnectHandler(this, MMPopFilterL2, &QAction::triggered, &TFormDFilter::MMPopFilterL2Click);
    ConnectHandler(this, MMPopFilterL3, &QAction::triggered, &TFormDFilter::MMPopFilterL3Click);
    ConnectHandler(this, MMGoToDB, &QAction::triggered, &TFormDFilter::MMGoToDBClick);
    ConnectHandler(this, MMRunFrag, &QAction::triggered, &TFormDFilter::MMRunFragClick);
    ConnectHandler(this, MMRunDest, &QAction::triggered, &TFormDFilter::MMRunDestClick);
    ConnectHandler(this, MMHelp, &QAction::triggered, &TFormDFilter::MMHelpClick);
    ConnectHandler(this, TB1RunDB, &QToolButton::clicked, &TFormDFilter::TB1RunDBClick);
    ConnectHandler(this, TB1FPlus, &QToolButton::clicked, &TFormDFilter::TB1FPlusClick);
    ConnectHandler(this, TB1FMinus, &QToolButton::clicked, &TFormDFilter::TB1FMinusClick);
    ConnectHandler(this, TB1RunFrag, &QToolButton::clicked, &TFormDFilter::TB1RunFragClick);
    ConnectHandler(this, TB1RunDest, &QToolButton::clicked, &TFormDFilter::TB1RunDestClick);
    ConnectHandler(this, SpBttAuto, &QToolButton::clicked, &TFormDFilter::SpBttAutoClick);
    ConnectHandler(this, SpBttNotAuto, &QToolButton::clicked, &TFormDFilter::SpBttNotAutoClick);
    ConnectHandler(this, TrackBarLight, &QSlider::valueChanged, &TFormDFilter::TrackBarLightChange);
    ConnectHandler(this, TrackBarContrast, &QSlider::valueChanged, &TFormDFilter::TrackBarContrastChange);
    ConnectHandler(this, EdFScale, &QLineEdit::textChanged, &TFormDFilter::EdFScaleChange);
}

void TFormDFilter::FormCreate() {
    // Every opening starts from MakeIdentityKernel's kernel and scale, written into the shared
    // workspace.
    MakeIdentityKernel(ws_.KernelCurr, ws_.ScaleCurr, 100);
    TKernelEditTarget target;
    target.Kernel = &ws_.KernelCurr;
    target.Scale = &ws_.ScaleCurr;
    target.ScaleEdit = EdFScale;
    // After a typed scale, the contrast slider's starting point becomes the current centre
    // coefficient and scale, so later contrast moves build on the edit.
    target.AfterScaleChange = [this] {
        focusBase_ = {ws_.KernelCurr[kKernelCentre][kKernelCentre], ws_.ScaleCurr};
        ShowInsight();
    };
    GridEditor = new TKernelGridEditor(SGridFilter, std::move(target), [this] { return Rep(); }, this);
    GridEditor->setObjectName(QStringLiteral("GridEditor"));
    SetupKernelGrid(SGridFilter, kKernelSize);
    ShowKernelInGrid(SGridFilter, ws_.KernelCurr);
    GridEditor->Attach();
    SetEditSilently(EdFScale, ws_.ScaleCurr);
    UpdateControls();
    ShowInsight();
}

void TFormDFilter::UpdateControls() {
    // Slider mode locks the grid and scale field and allows the whole-image run. Manual mode
    // allows only fragment runs.
    const bool sliders = SpBttAuto->isChecked();
    // The database controls are enabled only once SetFilterBaseWindow has supplied a window.
    const bool base = bool(showFilterBase_);
    SGridFilter->setEnabled(!sliders);
    EdFScale->setEnabled(!sliders);
    TrackBarLight->setEnabled(sliders);
    TrackBarContrast->setEnabled(sliders);
    TB1RunDest->setEnabled(sliders);
    MMRunDest->setEnabled(sliders);
    TB1RunDB->setEnabled(base);
    MMGoToDB->setEnabled(base);
    StTxtMessage->setText(tr(sliders ? kModeSliders : kModeManual));
}

void TFormDFilter::ShowScale() { EdFScale->setText(QString::number(ws_.ScaleCurr)); }

void TFormDFilter::ShowInsight() { InsightPane->SetFilter(ws_.KernelCurr, ws_.ScaleCurr); }

bool TFormDFilter::LoadKernel(const TKernelMatrix& kernel) {
    const TKernelMatrix k = kernel;  // the database hands over KernelCurr itself
    if (!KernelInRange(k)) {
        Warn(Rep(), KernelText(kMsgKernelTooLarge));
        return false;
    }
    // A cell left open would otherwise be committed over the new kernel.
    GridEditor->DiscardEdit();
    ws_.KernelCurr = k;
    ShowKernelInGrid(SGridFilter, ws_.KernelCurr);
    {
        // The blockers reset both sliders without their handlers recomputing the scale or centre
        // from the old kernel.
        const QSignalBlocker light(TrackBarLight), contrast(TrackBarContrast);
        TrackBarLight->setValue(0);
        TrackBarContrast->setValue(0);
    }
    // The sum cannot overflow: every coefficient is in range.
    focusBase_ = {ws_.KernelCurr[kKernelCentre][kKernelCentre], KernelSum(ws_.KernelCurr).value_or(0)};
    // The scale becomes the kernel sum, so a kernel summing to 16 gets scale 16. That leaves
    // brightness neutral, and it is the base the contrast slider works from.
    ws_.ScaleCurr = focusBase_.Sum;
    ShowScale();
    UpdateControls();
    ShowInsight();
    return true;
}

void TFormDFilter::TrackBarLightChange() {
    // When BrightnessScale gives nothing, the scale and the field stay as they were.
    if (const std::optional<int32_t> scale = BrightnessScale(ws_.KernelCurr, TrackBarLight->value())) {
        ws_.ScaleCurr = *scale;
        ShowScale();
        ShowInsight();
    }
}

void TFormDFilter::TrackBarContrastChange() {
    // Works from focusBase_, not the current centre, so moving the slider back to a notch gives
    // the same centre and scale as before.
    const std::optional<TFocusResult> focus = FocusKernel(ws_.KernelCurr, focusBase_, TrackBarContrast->value());
    if (!focus) return;
    ws_.KernelCurr[kKernelCentre][kKernelCentre] = focus->Centre;
    ws_.ScaleCurr = focus->Scale;
    ShowScale();
    // Only the centre cell changes, so just that cell of the grid is rewritten.
    if (QTableWidgetItem* item = SGridFilter->item(kKernelCentre, kKernelCentre))
        item->setText(QString::number(focus->Centre));
    // The new scale replaces whatever brightness had set, so the light slider returns to 0 without
    // its handler running.
    const QSignalBlocker light(TrackBarLight);
    TrackBarLight->setValue(0);
    ShowInsight();
}

void TFormDFilter::EdFScaleChange() {
    const std::optional<int32_t> value = ReadTypedScale(EdFScale->text(), Rep());
    if (!value) {
        // Unusable text is replaced with the last accepted scale, without firing this handler
        // again.
        SetEditSilently(EdFScale, ws_.ScaleCurr);
        return;
    }
    ws_.ScaleCurr = *value;
    ShowInsight();
}

void TFormDFilter::CommitOpenCell() {
    // A cell still being edited is committed first, so the run uses the typed value.
    if (GridEditor->EditorOpen()) GridEditor->SGEdExit();
}

// Checks run in this order: scale, then kernel range, then table size. The first failure warns and
// stops. tooSmall lets fragment and whole-image runs give different messages.
bool TFormDFilter::ReadyToRun(const TImgTabBGR& table, const char* tooSmall) {
    CommitOpenCell();
    if (ws_.ScaleCurr <= 0) {
        Warn(Rep(), FilterEngineText(kMsgRunScaleBelowOne));
        return false;
    }
    if (!KernelInRange(ws_.KernelCurr)) {
        Warn(Rep(), KernelText(kMsgKernelTooLarge));
        return false;
    }
    if (!TableFitsFilter(table)) {
        Warn(Rep(), FilterEngineText(tooSmall));
        return false;
    }
    return true;
}

void TFormDFilter::DropWorkTables() {
    // Only the colour work tables are released. Source and Result stay, so the fragment can be run
    // again.
    Empty(frag_.SourceColor);
    Empty(frag_.ResultColor);
}

bool TFormDFilter::RunOnFragment() {
    if (!ReadyToRun(frag_.Source, kMsgFragmentTooSmall)) return false;
    try {
        // The colour work tables in frag_ are reused by each run. On false, the target picture and
        // inspector are left as they were.
        if (!FilterTabBGR(ws_.KernelCurr, ws_.ScaleCurr, frag_.Source, frag_.Result, frag_.SourceColor,
                          frag_.ResultColor, Bar(), Rep()))
            return false;
        ImgTabToImage(frag_.Result, ImgTestTarget->Picture(), Bar(), Rep());
        ImgTestTarget->Changed();
        // The inspector receives the kernel and scale this result was made with.
        Inspector->SetRun(ws_.KernelCurr, ws_.ScaleCurr, frag_.Source);
    } catch (...) {
        // No memory for the run: give the work tables back, the general handler tells.
        DropWorkTables();
        throw;
    }
    return true;
}

bool TFormDFilter::RunOnImage() {
    if (!ReadyToRun(ws_.SrcImgTab, kMsgImageTooSmall)) return false;
    bool filtered = false;
    try {
        // Scoped inside the try, so the cursor is restored before close or a rethrow.
        const TWaitCursor wait;
        // The result goes into a local table and is moved into the workspace only when the run
        // succeeded and is non-empty.
        TImgTabBGR result;
        filtered = FilterTabBGR(ws_.KernelCurr, ws_.ScaleCurr, ws_.SrcImgTab, result, frag_.SourceColor,
                                frag_.ResultColor, Bar(), Rep()) &&
                   !result.empty();
        // A failed run leaves the finish image as it was.
        if (filtered) ws_.Apply(tr(kUndoFilter), std::move(result));
    } catch (...) {
        DropWorkTables();
        // Closing passes through done, which clears the remaining fragment tables and pictures.
        close();
        throw;
    }
    // The dialog closes after an image run whether or not it succeeded.
    close();
    return filtered;
}

void TFormDFilter::OpenFilterBase() {
    if (!showFilterBase_) return;
    // Cleared both before and after the modal window, so only a kernel chosen in this visit is
    // loaded.
    ws_.KernelFromBase = false;
    showFilterBase_();
    if (ws_.KernelFromBase) {
        // Passing KernelCurr itself is allowed, because LoadKernel copies its argument before
        // discarding the edit.
        LoadKernel(ws_.KernelCurr);
        ws_.KernelFromBase = false;
    }
}

void TFormDFilter::SetFilterBaseWindow(std::function<void()> showModal) {
    showFilterBase_ = std::move(showModal);
    // Refreshes the controls, so the database buttons become enabled once a window exists.
    UpdateControls();
}

void TFormDFilter::FormClose() {
    GridEditor->DiscardEdit();
    ShrinkGraphic(&ImgTestSource->Picture());
    ImgTestSource->Changed();
    // No result until the next run: a leftover picture would show when the window
    // opens again.
    ImgTestTarget->SetPicture(QImage());
    Empty(frag_.Source);
    Empty(frag_.Result);
    DropWorkTables();
    // The inspector forgets the last run along with the tables it explained.
    Inspector->Clear();
}

void TFormDFilter::done(int result) {
    // Every way of closing (the menu, the close box, Escape, the run on the image)
    // passes here.
    FormClose();
    QDialog::done(result);
}

void TFormDFilter::SpBttAutoClick() { UpdateControls(); }
void TFormDFilter::SpBttNotAutoClick() { UpdateControls(); }
void TFormDFilter::TB1RunDBClick() { OpenFilterBase(); }
void TFormDFilter::MMGoToDBClick() { OpenFilterBase(); }
void TFormDFilter::TB1RunFragClick() { RunOnFragment(); }
void TFormDFilter::MMRunFragClick() { RunOnFragment(); }

void TFormDFilter::TB1RunDestClick() {
    // Only a finished run marks the finish image as new.
    if (RunOnImage()) ws_.DFilterApplied = true;
}

void TFormDFilter::MMRunDestClick() { RunOnImage(); }
// The toolbar buttons load the first preset of each family, the same ones as the H1 and L1 menu
// items.
void TFormDFilter::TB1FPlusClick() { LoadKernel(PopFilterH1); }
void TFormDFilter::TB1FMinusClick() { LoadKernel(PopFilterL1); }
void TFormDFilter::MMPopFilterH1Click() { LoadKernel(PopFilterH1); }
void TFormDFilter::MMPopFilterH2Click() { LoadKernel(PopFilterH2); }
void TFormDFilter::MMPopFilterH3Click() { LoadKernel(PopFilterH3); }
void TFormDFilter::MMPopFilterL1Click() { LoadKernel(PopFilterL1); }
void TFormDFilter::MMPopFilterL2Click() { LoadKernel(PopFilterL2); }
void TFormDFilter::MMPopFilterL3Click() { LoadKernel(PopFilterL3); }
void TFormDFilter::MMExitClick() { close(); }

void TFormDFilter::MMHelpClick() {
    // Without a reporter, the help is not shown.
    if (Rep()) Rep()->Information(tr(kMsgFilterHelp));
}

void TFormDFilter::SetFragment(TImgTabBGR fragment, IProgress* bar) {
    // The dialog takes ownership of the fragment. The caller's bar is used because the dialog is
    // not yet shown at this point.
    frag_.Source = std::move(fragment);
    ImgTabToImage(frag_.Source, ImgTestSource->Picture(), bar, Rep());
    ImgTestSource->Changed();
    // The inspector restarts on the new fragment with whatever filter is current.
    Inspector->SetRun(ws_.KernelCurr, ws_.ScaleCurr, frag_.Source);
}

bool OpenFilterWindow(TFormDFilter& form, TPoint selStart, TPoint selFinish, IProgress* workspaceBar) {
    // Equal corners mean nothing was selected, so the dialog is not opened and false is returned.
    if (EqualPoints(selStart, selFinish)) return false;
    TWorkspace& ws = form.ws_;
    TRect rect;
    PointsToRect(selStart, selFinish, rect);
    TImgTabBGR fragment;
    SelectedToImgTab(ws.SrcImgTab, rect, fragment, ws.Reporter);
    form.SetFragment(std::move(fragment), workspaceBar);
    // Cleared before the dialog opens; only TB1RunDestClick sets it again, after a successful
    // image run.
    ws.DFilterApplied = false;
    // exec blocks until the dialog closes, and every way of closing goes through done and
    // FormClose.
    form.exec();
    return true;
}

}  // namespace lumivex
