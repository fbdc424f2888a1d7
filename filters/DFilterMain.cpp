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
#include <new>

#include "DFilterPictures.h"
#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "ImageControl.h"
#include "KernelMatrix.h"
#include "Reporter.h"
#include "SGridEdit01.h"
#include "Workspace.h"

namespace lumivex {

const char* const kMsgSelectFragmentFirst = " ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ НЕБОЛЬШОЙ ФРАГМЕНТ ИЗОБРАЖЕНИЯ";
const char* const kMsgFilterHelp =
    "Все ответы Вы найдете в следующих книгах :\r\n\r\n"
    "1. Гонсалес Р., Вудс Р. Цифровая обработка изображений. - "
    "М. : Техносфера, 2005.\r\n\r\n"
    "2. Прэтт У. Цифровая обработка изображений : в 2 кн. / пер. с англ. - "
    "М. : Мир, 1982.";
const char* const kMsgFilterOutOfMemory = "FilterForTabColor : Не хватает памяти для фильтрации изображения.";

namespace {

const char* const kModeSliders = "Управление регуляторами";
const char* const kModeManual = "Ручное редактирование фильтра";
const char* const kMsgRestoredLine = " Прежнее значение будет восстановлено.";

QString Tr(const char* text) { return QString::fromUtf8(text); }

template <class Table>
void Empty(Table& table) {
    table.clear();
    table.shrink_to_fit();
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* hint, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(Tr(hint));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    return button;
}

QSlider* MakeSlider(QWidget* parent, const char* name, const char* hint) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setToolTip(Tr(hint));
    slider->setRange(-10, 10);
    slider->setValue(0);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    return slider;
}

QAction* MakeAction(QMenu* menu, const char* name, const char* text) {
    QAction* action = menu->addAction(Tr(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The hourglass for the whole screen while the image is filtered; back to normal
// however the run ends.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

TFormDFilter::TFormDFilter(TWorkspace& ws, QWidget* parent) : QDialog(parent), Ws(ws) {
    setObjectName(QStringLiteral("FormDFilter"));
    setWindowTitle(Tr(" Заказной цифровой фильтр"));
    BuildMenu();
    BuildLayout();
    resize(963, 482);
    FormCreate();
}

TFormDFilter::~TFormDFilter() { delete progress_; }

IReporter* TFormDFilter::Rep() const { return Ws.Reporter; }

void TFormDFilter::BuildMenu() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* files = MainMenu->addMenu(Tr("Файлы"));
    MMExit = MakeAction(files, "MMExit", "Выход");

    QMenu* filters = MainMenu->addMenu(Tr("Фильтры"));
    QMenu* sharp = filters->addMenu(Tr("Обостряющий"));
    MMPopFilterH1 = MakeAction(sharp, "MMPopFilterH1", "Широкий");
    MMPopFilterH2 = MakeAction(sharp, "MMPopFilterH2", "Нормальный");
    MMPopFilterH3 = MakeAction(sharp, "MMPopFilterH3", "Узкий");
    QMenu* smooth = filters->addMenu(Tr("Сглаживающий"));
    MMPopFilterL1 = MakeAction(smooth, "MMPopFilterL1", "Широкий");
    MMPopFilterL2 = MakeAction(smooth, "MMPopFilterL2", "Нормальный");
    MMPopFilterL3 = MakeAction(smooth, "MMPopFilterL3", "Узкий");
    filters->addSeparator();
    MMGoToDB = MakeAction(filters, "MMGoToDB", "База фильтров");

    QMenu* operations = MainMenu->addMenu(Tr("Операции"));
    MMRunFrag = MakeAction(operations, "MMRunFrag", "Применить фильтр к фрагменту");
    MMRunDest = MakeAction(operations, "MMRunDest", "Применить фильтр к изображению");

    MMHelp = MainMenu->addAction(Tr("Помощь"));
    MMHelp->setObjectName(QStringLiteral("MMHelp"));

    connect(MMExit, &QAction::triggered, this, &TFormDFilter::MMExitClick);
    connect(MMPopFilterH1, &QAction::triggered, this, &TFormDFilter::MMPopFilterH1Click);
    connect(MMPopFilterH2, &QAction::triggered, this, &TFormDFilter::MMPopFilterH2Click);
    connect(MMPopFilterH3, &QAction::triggered, this, &TFormDFilter::MMPopFilterH3Click);
    connect(MMPopFilterL1, &QAction::triggered, this, &TFormDFilter::MMPopFilterL1Click);
    connect(MMPopFilterL2, &QAction::triggered, this, &TFormDFilter::MMPopFilterL2Click);
    connect(MMPopFilterL3, &QAction::triggered, this, &TFormDFilter::MMPopFilterL3Click);
    connect(MMGoToDB, &QAction::triggered, this, &TFormDFilter::MMGoToDBClick);
    connect(MMRunFrag, &QAction::triggered, this, &TFormDFilter::MMRunFragClick);
    connect(MMRunDest, &QAction::triggered, this, &TFormDFilter::MMRunDestClick);
    connect(MMHelp, &QAction::triggered, this, &TFormDFilter::MMHelpClick);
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
    panel->setFixedWidth(236);
    leftColumn->addWidget(panel, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->setSpacing(5);

    auto* caption = new QLabel(Tr("Обработка изображения фильтром "), panel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    panelLayout->addWidget(caption);

    ToolBar1 = new QToolBar(panel);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    TB1RunDB = MakeToolButton(ToolBar1, "TB1RunDB", "Вызвать базу данных цифровых фильтров", pictures::FilterBase());
    TB1FPlus = MakeToolButton(ToolBar1, "TB1FPlus", "Загрузить популярный обостряющий фильтр", pictures::SharpenPreset());
    TB1FMinus = MakeToolButton(ToolBar1, "TB1FMinus", "Загрузить популярный сглаживающий фильтр", pictures::SmoothPreset());
    TB1RunFrag = MakeToolButton(ToolBar1, "TB1RunFrag", "Применить фильтр к скопированному фрагменту",
                                pictures::RunOnFragment());
    TB1RunDest = MakeToolButton(ToolBar1, "TB1RunDest", "Фильтровать ИСХОДНОЕ изображение. Результат в ФИНИШНОМ.",
                                pictures::RunOnImage());
    ToolBar1->addWidget(TB1RunDB);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1FPlus);
    ToolBar1->addWidget(TB1FMinus);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1RunFrag);
    ToolBar1->addWidget(TB1RunDest);
    panelLayout->addWidget(ToolBar1, 0, Qt::AlignHCenter);

    auto* gridCaption = new QLabel(Tr("Текущий цифровой фильтр"), panel);
    gridCaption->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(gridCaption);
    SGridFilter = new QTableWidget(panel);
    SGridFilter->setObjectName(QStringLiteral("SGridFilter"));
    panelLayout->addWidget(SGridFilter, 0, Qt::AlignHCenter);

    auto* scaleRow = new QHBoxLayout;
    auto* scaleCaption = new QLabel(Tr("Масштаб"), panel);
    EdFScale = new QLineEdit(panel);
    EdFScale->setObjectName(QStringLiteral("EdFScale"));
    EdFScale->setFixedWidth(90);
    scaleRow->addStretch(1);
    scaleRow->addWidget(scaleCaption);
    scaleRow->addWidget(EdFScale);
    scaleRow->addStretch(1);
    panelLayout->addLayout(scaleRow);

    auto* modeRow = new QHBoxLayout;
    SpBttAuto = MakeToolButton(panel, "SpBttAuto", "Управление цифровым фильтром с помощью регуляторов",
                               pictures::SliderMode());
    SpBttNotAuto = MakeToolButton(panel, "SpBttNotAuto", "Прямое управление цифровым фильтром ", pictures::ManualMode());
    for (QToolButton* b : {SpBttAuto, SpBttNotAuto}) {
        b->setCheckable(true);
        b->setAutoRaise(false);
    }
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(SpBttAuto);
    modes->addButton(SpBttNotAuto);
    SpBttAuto->setChecked(true);
    modeRow->addStretch(1);
    modeRow->addWidget(SpBttAuto);
    modeRow->addWidget(SpBttNotAuto);
    modeRow->addStretch(1);
    panelLayout->addLayout(modeRow);

    TrackBarLight = MakeSlider(panel, "TrackBarLight", "Изменить масштаб фильтра (управление яркостью)");
    TrackBarContrast = MakeSlider(panel, "TrackBarContrast",
                                  "Изменить фокус фильтра (управление деталировкой - контрастностью)");
    const std::pair<QSlider*, QPixmap> sliders[] = {{TrackBarLight, pictures::Brightness()},
                                                     {TrackBarContrast, pictures::Focus()}};
    for (const auto& [slider, pixmap] : sliders) {
        auto* row = new QHBoxLayout;
        auto* picture = new QLabel(panel);
        picture->setPixmap(pixmap);
        picture->setToolTip(slider->toolTip());
        row->addWidget(picture);
        row->addWidget(slider, 1);
        panelLayout->addLayout(row);
    }
    panelLayout->addStretch(1);

    StTxtMessage = new QLabel(this);
    StTxtMessage->setObjectName(QStringLiteral("StTxtMessage"));
    StTxtMessage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StTxtMessage->setAlignment(Qt::AlignCenter);
    StTxtMessage->setFixedWidth(236);
    leftColumn->addWidget(StTxtMessage);

    // Right: the fragment and the filtered fragment side by side.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    const auto makeBox = [&](const char* boxName, const char* imageName, TImageControl*& image) {
        auto* box = new QScrollArea(splitter);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setWidgetResizable(false);
        box->setBackgroundRole(QPalette::Dark);
        image = new TImageControl;
        image->setObjectName(QString::fromLatin1(imageName));
        box->setWidget(image);
        splitter->addWidget(box);
    };
    makeBox("ScrollBoxSource", "ImgTestSource", ImgTestSource);
    makeBox("ScrollBoxTarget", "ImgTestTarget", ImgTestTarget);
    splitter->setChildrenCollapsible(false);
    body->addWidget(splitter, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);
    ProgressBar1->setValue(0);
    root->addWidget(ProgressBar1);
    progress_ = new TProgressBarSink(ProgressBar1);

    // Hints are on: every control above carries its tool tip.
    connect(TB1RunDB, &QToolButton::clicked, this, &TFormDFilter::TB1RunDBClick);
    connect(TB1FPlus, &QToolButton::clicked, this, &TFormDFilter::TB1FPlusClick);
    connect(TB1FMinus, &QToolButton::clicked, this, &TFormDFilter::TB1FMinusClick);
    connect(TB1RunFrag, &QToolButton::clicked, this, &TFormDFilter::TB1RunFragClick);
    connect(TB1RunDest, &QToolButton::clicked, this, &TFormDFilter::TB1RunDestClick);
    connect(SpBttAuto, &QToolButton::clicked, this, &TFormDFilter::SpBttAutoClick);
    connect(SpBttNotAuto, &QToolButton::clicked, this, &TFormDFilter::SpBttNotAutoClick);
    connect(TrackBarLight, &QSlider::valueChanged, this, &TFormDFilter::TrackBarLightChange);
    connect(TrackBarContrast, &QSlider::valueChanged, this, &TFormDFilter::TrackBarContrastChange);
    connect(EdFScale, &QLineEdit::textChanged, this, &TFormDFilter::EdFScaleChange);
}

void TFormDFilter::FormCreate() {
    MakeIdentityKernel(Ws.KernelCurr, Ws.ScaleCurr, 100);
    TKernelEditTarget target;
    target.Kernel = &Ws.KernelCurr;
    target.Scale = &Ws.ScaleCurr;
    target.ScaleEdit = EdFScale;
    target.AfterScaleChange = [this] {
        BaseCentre = Ws.KernelCurr[kKernelCentre][kKernelCentre];
        BaseSum = Ws.ScaleCurr;
    };
    GridEditor = new TKernelGridEditor(SGridFilter, std::move(target), [this] { return Rep(); }, this);
    GridEditor->CB = TSGEdCB{};
    SetupKernelGrid(SGridFilter, kKernelSize);
    ShowKernelInGrid(SGridFilter, Ws.KernelCurr);
    GridEditor->Attach();
    SetEditSilently(EdFScale, Ws.ScaleCurr);
    // The database window arrives with a later part of the program.
    TB1RunDB->setEnabled(false);
    MMGoToDB->setEnabled(false);
    ApplyMode();
}

void TFormDFilter::ApplyMode() {
    const bool sliders = SpBttAuto->isChecked();
    SGridFilter->setEnabled(!sliders);
    EdFScale->setEnabled(!sliders);
    TrackBarLight->setEnabled(sliders);
    TrackBarContrast->setEnabled(sliders);
    TB1RunDest->setEnabled(sliders);
    MMRunDest->setEnabled(sliders);
    StTxtMessage->setText(Tr(sliders ? kModeSliders : kModeManual));
}

void TFormDFilter::ShowScale() { EdFScale->setText(QString::number(Ws.ScaleCurr)); }

bool TFormDFilter::LoadKernel(const TKernelMatrix& kernel) {
    const TKernelMatrix k = kernel;  // the database hands over KernelCurr itself
    if (!KernelInRange(k)) {
        Warn(Rep(), Tr(kMsgKernelTooLarge));
        return false;
    }
    // A cell left open would otherwise be committed over the new kernel.
    GridEditor->DiscardEdit();
    SGridFilter->setEnabled(false);
    Ws.KernelCurr = k;
    ShowKernelInGrid(SGridFilter, Ws.KernelCurr);
    TrackBarLight->setEnabled(false);
    TrackBarContrast->setEnabled(false);
    EdFScale->setEnabled(false);
    {
        const QSignalBlocker light(TrackBarLight), contrast(TrackBarContrast);
        TrackBarLight->setValue(0);
        TrackBarContrast->setValue(0);
    }
    BaseCentre = Ws.KernelCurr[kKernelCentre][kKernelCentre];
    BaseSum = KernelSum(Ws.KernelCurr).value_or(0);  // cannot overflow: every coefficient is in range
    Ws.ScaleCurr = BaseSum;
    ShowScale();
    ApplyMode();
    return true;
}

void TFormDFilter::ApplyBrightness() {
    const std::optional<int32_t> sum = KernelSum(Ws.KernelCurr);
    if (!sum) return;
    // 64-bit products: a large kernel sum times 45 would leave 32 bits.
    const int64_t b = int64_t(*sum) * 45 / 100;
    if (b <= 0) return;
    const int64_t t = b * TrackBarLight->value() / 10;
    Ws.ScaleCurr = int32_t(*sum - t);
    ShowScale();
}

void TFormDFilter::ApplyFocus() {
    if (BaseSum <= 0) return;
    int32_t& centre = Ws.KernelCurr[kKernelCentre][kKernelCentre];
    const int32_t remembered = centre;
    const int64_t t = int64_t(BaseSum - 1) * TrackBarContrast->value() / 10;
    const int64_t wanted = int64_t(BaseCentre) - t;
    std::optional<int32_t> sum;
    if (CoefInRange(wanted)) {
        centre = int32_t(wanted);
        sum = KernelSum(Ws.KernelCurr);
    }
    if (!sum || *sum <= 0) {
        Ws.ScaleCurr = BaseSum;
        centre = remembered;
    } else {
        Ws.ScaleCurr = *sum;
    }
    ShowScale();
    if (QTableWidgetItem* item = SGridFilter->item(kKernelCentre, kKernelCentre)) item->setText(QString::number(centre));
    const QSignalBlocker light(TrackBarLight);
    TrackBarLight->setValue(0);
}

void TFormDFilter::EdFScaleChange() {
    const QString text = EdFScale->text();
    int32_t value = 0;
    if (!TextToInt(text, value)) {
        Warn(Rep(), Tr(kYourTextPrefix) + text + QStringLiteral("\r\n") + Tr(kMsgNotNatural) + QStringLiteral("\r\n") +
                        Tr(kMsgRestoredLine));
        SetEditSilently(EdFScale, Ws.ScaleCurr);
        return;
    }
    if (value <= 0) {
        Warn(Rep(), Tr(kMsgScaleBelowOne));
        SetEditSilently(EdFScale, Ws.ScaleCurr);
        return;
    }
    Ws.ScaleCurr = value;
}

void TFormDFilter::CommitOpenCell() {
    if (GridEditor->EditorOpen()) GridEditor->SGEdExit();
}

bool TFormDFilter::ReadyToRun(const TImgTabBGR& table, const char* tooSmall) {
    CommitOpenCell();
    if (Ws.ScaleCurr <= 0) {
        Warn(Rep(), Tr(kMsgRunScaleBelowOne));
        return false;
    }
    if (!KernelInRange(Ws.KernelCurr)) {
        Warn(Rep(), Tr(kMsgKernelTooLarge));
        return false;
    }
    if (!TableFitsFilter(table)) {
        Warn(Rep(), Tr(tooSmall));
        return false;
    }
    return true;
}

bool TFormDFilter::RunOnFragment() {
    if (!ReadyToRun(FragSrcTab, kMsgFragmentTooSmall)) return false;
    try {
        if (!FilterTabBGR(Ws.KernelCurr, Ws.ScaleCurr, FragSrcTab, FragTrgTab, FragSrcColor, FragTrgColor, progress_,
                          Rep()))
            return false;
        ImgTabToImage(FragTrgTab, ImgTestTarget->Picture(), progress_, Rep());
        ImgTestTarget->Changed();
    } catch (const std::bad_alloc&) {
        Empty(FragSrcColor);
        Empty(FragTrgColor);
        Warn(Rep(), Tr(kMsgFilterOutOfMemory));
        return false;
    }
    return true;
}

bool TFormDFilter::RunOnImage() {
    if (!ReadyToRun(Ws.SrcImgTab, kMsgImageTooSmall)) return false;
    bool filtered = false;
    {
        const TWaitCursor wait;
        try {
            filtered = FilterTabBGR(Ws.KernelCurr, Ws.ScaleCurr, Ws.SrcImgTab, Ws.TrgImgTab, FragSrcColor, FragTrgColor,
                                    progress_, Rep()) &&
                       !Ws.TrgImgTab.empty();
            if (Ws.TrgImageRef) {
                ImgTabToImage(Ws.TrgImgTab, Ws.TrgImageRef->Picture(), progress_, Rep());
                Ws.TrgImageRef->Changed();
            }
            if (Ws.ImgPagesRef && Ws.ImgPagesRef->count() > kFinishPageIndex)
                Ws.ImgPagesRef->setCurrentIndex(kFinishPageIndex);
        } catch (const std::bad_alloc&) {
            Empty(FragSrcColor);
            Empty(FragTrgColor);
            filtered = false;
            if (Rep()) Rep()->Error(Tr(kMsgFilterOutOfMemory));
        }
    }
    close();
    return filtered;
}

void TFormDFilter::OpenFilterBase() {
    if (!showFilterBase_) return;
    Ws.KernelFromBase = false;
    showFilterBase_();
    if (Ws.KernelFromBase) {
        LoadKernel(Ws.KernelCurr);
        Ws.KernelFromBase = false;
    }
}

void TFormDFilter::SetFilterBaseWindow(std::function<void()> showModal) {
    showFilterBase_ = std::move(showModal);
    TB1RunDB->setEnabled(bool(showFilterBase_));
    MMGoToDB->setEnabled(bool(showFilterBase_));
}

void TFormDFilter::FormClose() {
    GridEditor->DiscardEdit();
    ShrinkGraphic(&ImgTestSource->Picture());
    ImgTestSource->Changed();
    ShrinkGraphic(&ImgTestTarget->Picture());
    ImgTestTarget->Changed();
    Empty(FragSrcTab);
    Empty(FragSrcColor);
    Empty(FragTrgTab);
    Empty(FragTrgColor);
}

void TFormDFilter::done(int result) {
    // Every way of closing (the menu, the close box, Escape, the run on the image)
    // passes here.
    FormClose();
    QDialog::done(result);
}

void TFormDFilter::SpBttAutoClick() { ApplyMode(); }
void TFormDFilter::SpBttNotAutoClick() { ApplyMode(); }
void TFormDFilter::TrackBarLightChange() { ApplyBrightness(); }
void TFormDFilter::TrackBarContrastChange() { ApplyFocus(); }
void TFormDFilter::TB1RunDBClick() { OpenFilterBase(); }
void TFormDFilter::MMGoToDBClick() { OpenFilterBase(); }
void TFormDFilter::TB1RunFragClick() { RunOnFragment(); }
void TFormDFilter::MMRunFragClick() { RunOnFragment(); }

void TFormDFilter::TB1RunDestClick() {
    // Only a finished run marks the finish image as new.
    if (RunOnImage()) Ws.DFilterApplied = true;
}

void TFormDFilter::MMRunDestClick() { RunOnImage(); }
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
    if (Rep()) Rep()->Information(Tr(kMsgFilterHelp));
}

void TFormDFilter::SGEdClick() { GridEditor->SGEdClick(); }
void TFormDFilter::SGEdKeyDown(int key) { GridEditor->SGEdKeyDown(key); }
void TFormDFilter::SGEdExit() { GridEditor->SGEdExit(); }

bool OpenFilterWindow(TFormDFilter& form, TPoint selStart, TPoint selFinish, IProgress* workspaceBar) {
    if (EqualPoints(selStart, selFinish)) return false;
    TWorkspace& ws = form.Ws;
    TRect rect;
    PointsToRect(selStart, selFinish, rect);
    SelectedToImgTab(ws.SrcImgTab, rect, form.FragSrcTab, ws.Reporter);
    ImgTabToImage(form.FragSrcTab, form.ImgTestSource->Picture(), workspaceBar, ws.Reporter);
    form.ImgTestSource->Changed();
    ws.DFilterApplied = false;
    form.exec();
    return true;
}

}  // namespace lumivex
