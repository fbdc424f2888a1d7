/*
 * Shows a modal window with the main image's brightness spectrum. There the user shapes a
 * frequency filter over the spectrum, applies it or the current kernel filter to the image, and
 * compares the kernel's predicted spectrum with the finish image's. Heavy work runs as background
 * tasks through StartWork. Each task works on copies of the workspace's tables and kernel,
 * collects its messages, and returns a TSpectrumWork that WorkDone shows. Preparing computes the
 * spectrum, and its arrival starts the theorem panel. An applied result goes into the workspace
 * and starts the theorem panel again for the new finish image. UpdateControls derives which
 * controls are enabled from the spectrum, the filter, the kernel and busyState_.
 */
#include "SpectrumMain.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "Bitmaps.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "ErrorHandler.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "KernelMatrix.h"
#include "Workspace.h"

namespace lumivex {

// These texts are marked for translation under the window's context and translated through tr
// where shown. The busy-state texts also serve as the states UpdateControls and WorkDone compare,
// by pointer.
const char* const kMsgNoMainImage =
    QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", " Основное изображение пусто: спектр строить не из чего.");
const char* const kMsgD0NotPositive =
    QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", " Частота среза должна быть больше нуля.");
const char* const kUndoSpectrum = QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", "Частотный фильтр");
const char* const kMsgSpectrumBusy = QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", "Спектр вычисляется…");
const char* const kMsgFilterBusy = QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", "Частотный фильтр применяется…");
const char* const kMsgKernelBusy = QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", "Фильтр ядра применяется…");
const char* const kMsgTheoremBusy =
    QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", "Отклик ядра и предсказанный спектр вычисляются…");
const char* const kMsgFinishBusy =
    QT_TRANSLATE_NOOP("lumivex::TFormSpectrum", "Спектр финишного изображения вычисляется…");
const char* const kTheoremCaption = QT_TRANSLATE_NOOP(
    "lumivex::TFormSpectrum",
    "Фильтр ядра умножает каждую частоту спектра на отклик ядра, поэтому предсказанный спектр "
    "(спектр основного изображения, умноженный на отклик) и спектр финишного изображения совпадают. "
    "Расходятся они там, где фильтр не линеен: рамку в 3 пикселя у краев фильтр не свертывает, а "
    "умножает на сумму ядра, деленную на масштаб; совместная коррекция сдвигает все три канала, "
    "когда сумма выходит за 0..255 (у обостряющих фильтров); дробная часть отбрасывается. Кроме того, "
    "преобразование считает изображение периодическим, и у краев ядро захватывает противоположный край.");

namespace {

// The slider's positions: D0 = far^(position / steps), 1 at the left end, the farthest
// frequency at the right, each step the same ratio.
constexpr int kD0SliderSteps = 1000;

// Example: with far = 100, position 500 gives 100^0.5 = 10 and position 1000 gives 100. Position 0
// gives 1 for any far.
double SliderToD0(int position, int far) {
    const double d0 = std::pow(double(far), double(position) / kD0SliderSteps);
    return std::nearbyint(d0 * 100) / 100;  // what the box shows is what the filter uses
}

// The inverse of SliderToD0, rounded and clamped: D0 = 10 with far = 100 gives 1000 * ln 10 / ln
// 100 = 500. A far of 1 or less would divide by a logarithm of zero or below, and a D0 at or below
// 1 lies left of the scale, so both give position 0.
int D0ToSlider(double d0, int far) {
    if (far <= 1 || d0 <= 1) return 0;
    return std::clamp(int(std::lround(kD0SliderSteps * std::log(d0) / std::log(double(far)))), 0, kD0SliderSteps);
}

// "1,5": numbers as the other windows show them.
QString Decimal(double value, int digits) { return QString::number(value, 'f', digits).replace('.', ','); }

// D0 as the edit shows it: with the separator that typing uses (TextToReal).
QString D0Text(double d0) {
    // Whole numbers show no decimals, others two: 30 shows as 30, and 12.5 as 12.50, before the
    // separator is swapped.
    QString text = QString::number(d0, 'f', d0 == std::floor(d0) ? 0 : 2);
    const QString sep = QLocale::system().decimalPoint();
    return sep.isEmpty() ? text : text.replace('.', sep);
}

void ShowTable(TImageControl* control, const TImgTabBGR& table, IReporter* rep) {
    // An empty table clears the control rather than being converted.
    if (table.empty()) {
        control->SetPicture(QImage());
        return;
    }
    QImage picture;
    ImgTabToImage(table, picture, nullptr, rep);
    control->SetPicture(picture);
}

QImage PictureOf(const TImgTabBGR& table, IReporter* rep) {
    QImage picture;
    // An empty table gives a null picture, which clears a control it is shown in.
    if (!table.empty()) ImgTabToImage(table, picture, nullptr, rep);
    return picture;
}

// The theorem panel for a spectrum, a kernel and the finish image, drawn at the
// panel's size: only those pixels are computed.
void TheoremPictures(const TSpectrum& spectrum, const TKernelMatrix& kernel, int32_t scale, const TImgTabBGR& finishTab,
                     TSpectrumWork& work, IReporter& rep) {
    // Runs inside a background task, so it reads only its arguments and writes only Work.
    TSpectrum response, predicted, finish;
    KernelResponse(kernel, scale, spectrum.W, spectrum.H, response);
    PredictedSpectrum(spectrum, response, predicted);
    // Example: a spectrum twice as long as the panel side gives fit = 0.5. A smaller spectrum
    // keeps fit = 1, so the pictures are never enlarged here.
    const double fit = std::min(1.0, double(kTheoremSide) / std::max(spectrum.W, spectrum.H));
    const int w = std::max(1, int(spectrum.W * fit)), h = std::max(1, int(spectrum.H * fit));
    TImgTabBGR table;
    ResponseToTable(response, table, w, h);
    work.Response = PictureOf(table, &rep);
    SpectrumToTable(predicted, table, w, h);
    work.Predicted = PictureOf(table, &rep);
    const bool sameSize = TableWidth(finishTab) == spectrum.W && TableHeight(finishTab) == spectrum.H;
    // The finish spectrum is computed only when the finish table has the main image's size;
    // otherwise && skips SpectrumOfTable. Finish then stays a null picture, and showing it clears
    // that column.
    work.FinishComparable = sameSize && SpectrumOfTable(finishTab, finish);
    if (work.FinishComparable) {
        SpectrumToTable(finish, table, w, h);
        work.Finish = PictureOf(table, &rep);
    }
    work.TheoremReady = true;
}

void ShowFittedPicture(TImageControl* control, const QImage& picture) {
    control->SetPicture(picture);
    // Every theorem picture is zoomed to fit its square panel, whatever size it was drawn at.
    control->SetZoomFactor(FitZoom(picture.size(), QSize(kTheoremSide, kTheoremSide)));
}

TImageControl* NewPicture(const char* name, QWidget* parent) {
    // Created without a parent; the builders later place each control in a frame or a scroll area.
    auto* control = new TImageControl(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

}  // namespace

TFormSpectrum::TFormSpectrum(TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("FormSpectrum"));
    setWindowTitle(tr("Спектр"));
    // Order matters: the widgets must exist before FitScreen and ConnectHandlers. D0's text is set
    // after connecting because setText does not emit editingFinished, so no handler runs for it.
    BuildLayout();
    FitScreen();
    ConnectHandlers();
    EdD0->setText(D0Text(filter_.D0));
    UpdateControls();
}

TFormSpectrum::~TFormSpectrum() = default;

IReporter* TFormSpectrum::CommandReporter() const { return ws_.Reporter; }

void TFormSpectrum::BuildLayout() {
    auto* top = new QHBoxLayout;
    top->addWidget(BuildSpectrumGroup(), 1);
    top->addWidget(BuildFilterGroup());
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    progress_ = TProgressBarSink(ProgressBar1);
    StTxtBusy = new QLabel(this);
    StTxtBusy->setObjectName(QStringLiteral("StTxtBusy"));
    // Room for the longest state, so that the bar does not squeeze it.
    int busyWidth = 0;
    // Measures every busy text in the current language and keeps the widest.
    for (const char* state : {kMsgSpectrumBusy, kMsgFilterBusy, kMsgKernelBusy, kMsgTheoremBusy, kMsgFinishBusy})
        busyWidth = std::max(busyWidth, StTxtBusy->fontMetrics().horizontalAdvance(tr(state)));
    StTxtBusy->setMinimumWidth(busyWidth + 4);
    BtnClose = new QPushButton(tr("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StTxtBusy);
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(BtnClose);
    // The pictures and the controls scroll inside a window smaller than they are (a small
    // or scaled screen); the state of the work and "Закрыть" stay in sight below them.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PanelContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top, 1);
    column->addWidget(BuildTheoremGroup());
    // The scroll area resizes its content with itself, so the content grows to fill a large window
    // and scrolls in a small one.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* all = new QVBoxLayout(this);
    all->addWidget(scroll, 1);
    all->addLayout(bottom);
}

void TFormSpectrum::FitScreen() {
    // The preferred size is shrunk to the screen's available area when the screen is smaller.
    QSize size = kSpectrumWindowSize;
    if (const QScreen* where = screen())
        size = size.boundedTo(where->availableGeometry().size() - QSize(16, 48));  // less the window frame
    resize(size);
}

QGroupBox* TFormSpectrum::BuildSpectrumGroup() {
    auto* group = new QGroupBox(tr("Спектр яркости основного изображения"), this);
    group->setObjectName(QStringLiteral("GrpSpectrum"));
    ImgSpectrum = NewPicture("ImgSpectrum", nullptr);
    // Mouse tracking delivers moves without a pressed button; the event filter turns them into the
    // frequency readout.
    ImgSpectrum->setMouseTracking(true);
    ImgSpectrum->installEventFilter(this);
    ScrollSpectrum = new QScrollArea(group);
    ScrollSpectrum->setObjectName(QStringLiteral("ScrollSpectrum"));
    ScrollSpectrum->setWidget(ImgSpectrum);
    ScrollSpectrum->setMinimumSize(420, 320);
    // Wheel events reach the scroll area's viewport rather than the picture, so the filter is
    // installed there too.
    ScrollSpectrum->viewport()->installEventFilter(this);
    TBZoomIn = new QToolButton(group);
    TBZoomIn->setObjectName(QStringLiteral("TBZoomIn"));
    TBZoomIn->setText(QStringLiteral("+"));
    TBZoomIn->setToolTip(tr("Увеличить"));
    TBZoomOut = new QToolButton(group);
    TBZoomOut->setObjectName(QStringLiteral("TBZoomOut"));
    TBZoomOut->setText(QStringLiteral("−"));
    TBZoomOut->setToolTip(tr("Уменьшить"));
    LbZoom = new QLabel(group);
    LbZoom->setObjectName(QStringLiteral("LbZoom"));
    // Sized for the widest zoom text, so the zoom buttons keep their places as the percentage
    // changes.
    LbZoom->setMinimumWidth(LbZoom->fontMetrics().horizontalAdvance(QStringLiteral("1600%")) + 4);
    LbZoom->setAlignment(Qt::AlignCenter);
    StTxtFrequency = new QLabel(group);
    StTxtFrequency->setObjectName(QStringLiteral("StTxtFrequency"));
    auto* row = new QHBoxLayout;
    row->addWidget(TBZoomOut);
    row->addWidget(LbZoom);
    row->addWidget(TBZoomIn);
    row->addSpacing(12);
    row->addWidget(StTxtFrequency, 1);
    auto* box = new QVBoxLayout(group);
    box->addWidget(ScrollSpectrum, 1);
    box->addLayout(row);
    return group;
}

QGroupBox* TFormSpectrum::BuildFilterGroup() {
    auto* group = new QGroupBox(tr("Частотный фильтр"), this);
    group->setObjectName(QStringLiteral("GrpFrequencyFilter"));
    // Created without a parent; it is placed into a fixed square frame further down.
    ImgTransfer = NewPicture("ImgTransfer", nullptr);
    CBoxPass = new QComboBox(group);
    CBoxPass->setObjectName(QStringLiteral("CBoxPass"));
    CBoxPass->addItems({tr("Низкие частоты"), tr("Высокие частоты")});
    CBoxShape = new QComboBox(group);
    CBoxShape->setObjectName(QStringLiteral("CBoxShape"));
    CBoxShape->addItems({tr("Идеальный"), tr("Гауссов"), tr("Баттерворта")});
    EdOrder = new QSpinBox(group);
    EdOrder->setObjectName(QStringLiteral("EdOrder"));
    EdOrder->setRange(kMinButterworthOrder, kMaxButterworthOrder);
    EdOrder->setValue(filter_.Order);
    TrackBarD0 = new QSlider(Qt::Horizontal, group);
    TrackBarD0->setObjectName(QStringLiteral("TrackBarD0"));
    EdD0 = new QLineEdit(group);
    EdD0->setObjectName(QStringLiteral("EdD0"));
    EdD0->setMaximumWidth(80);
    EdD0->setToolTip(tr("Введите число больше нуля и нажмите Enter"));
    // Enter confirms the typed value and goes no further (no default button runs).
    EdD0->installEventFilter(this);
    StTxtD0Note = new QLabel(group);
    StTxtD0Note->setObjectName(QStringLiteral("StTxtD0Note"));
    StTxtD0Note->setWordWrap(true);
    StTxtD0Note->setMaximumWidth(kTransferSide);
    // Hidden until EdD0Change refuses a typed value.
    StTxtD0Note->hide();
    TrackBarD0->setRange(0, kD0SliderSteps);
    TrackBarD0->setToolTip(tr("Логарифмическая шкала: от 1 до самой дальней частоты"));
    BtnApplyFilter = new QPushButton(tr("Применить к изображению"), group);
    BtnApplyFilter->setObjectName(QStringLiteral("BtnApplyFilter"));
    auto* d0 = new QHBoxLayout;
    d0->addWidget(TrackBarD0, 1);
    d0->addWidget(EdD0);
    auto* box = new QVBoxLayout(group);
    box->addWidget(new QLabel(tr("Передаточная функция H(D):"), group));
    auto* transferFrame = new QWidget(group);
    // The fixed square keeps the controls below in place when the preview's proportions change.
    transferFrame->setFixedSize(kTransferSide, kTransferSide);
    ImgTransfer->setParent(transferFrame);
    box->addWidget(transferFrame, 0, Qt::AlignHCenter);
    box->addWidget(new QLabel(tr("Пропускает:"), group));
    box->addWidget(CBoxPass);
    box->addWidget(new QLabel(tr("Вид:"), group));
    box->addWidget(CBoxShape);
    box->addWidget(new QLabel(tr("Порядок (Баттерворт):"), group));
    box->addWidget(EdOrder);
    box->addWidget(new QLabel(tr("Частота среза D0:"), group));
    box->addLayout(d0);
    box->addWidget(StTxtD0Note);
    box->addStretch(1);
    box->addWidget(BtnApplyFilter);
    return group;
}

QGroupBox* TFormSpectrum::BuildTheoremGroup() {
    auto* group = new QGroupBox(tr("Теорема о свертке: текущий фильтр ядра"), this);
    group->setObjectName(QStringLiteral("GrpTheorem"));
    ImgKernelResponse = NewPicture("ImgKernelResponse", nullptr);
    ImgPredicted = NewPicture("ImgPredicted", nullptr);
    ImgFinishSpectrum = NewPicture("ImgFinishSpectrum", nullptr);
    auto* pictures = new QHBoxLayout;
    const std::pair<TImageControl*, const char*> columns[] = {
        {ImgKernelResponse, QT_TR_NOOP("Отклик ядра |R|")},
        {ImgPredicted, QT_TR_NOOP("Предсказанный спектр |F|·|R|")},
        {ImgFinishSpectrum, QT_TR_NOOP("Спектр финишного изображения")}};
    for (const auto& [control, title] : columns) {
        // A square of its own for each picture, whatever size the picture has now.
        auto* frame = new QWidget(group);
        frame->setFixedSize(kTheoremSide, kTheoremSide);
        control->setParent(frame);
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(tr(title), group));
        column->addWidget(frame);
        column->addStretch(1);
        pictures->addLayout(column);
    }
    StTxtTheoremState = new QLabel(group);
    StTxtTheoremState->setObjectName(QStringLiteral("StTxtTheoremState"));
    StTxtTheoremState->setWordWrap(true);
    StTxtTheoremState->setMinimumWidth(440);
    // As tall as its longest state at its least width, whatever it says now: the panel
    // keeps its height and the controls above stay where the pointer left them.
    int stateHeight = 0;
    // The two kernel states are measured with the finish warning appended. The numbers -999999 and
    // 999999 stand for the widest sum and scale the text might hold.
    for (const QString& kernel : {tr(" Фильтр ядра не задан: выберите его в окне «Фильтры»."),
                                  tr(" Ядро: сумма %1, масштаб %2.").arg(-999999).arg(999999)}) {
        StTxtTheoremState->setText(kernel +
                                   tr(" Финишное изображение пусто или другого размера: примените фильтр ядра."));
        // heightForWidth gives the wrapped height at the label's least width, the tallest it can
        // get in this column.
        stateHeight = std::max(stateHeight, StTxtTheoremState->heightForWidth(StTxtTheoremState->minimumWidth()));
    }
    StTxtTheoremState->setMinimumHeight(stateHeight);
    // The measuring text is removed again; Prepare or ShowTheoremPictures sets the real one.
    StTxtTheoremState->clear();
    StTxtTheorem = new QLabel(tr(kTheoremCaption), group);
    StTxtTheorem->setObjectName(QStringLiteral("StTxtTheorem"));
    StTxtTheorem->setWordWrap(true);
    // The window's least size ignores how tall wrapped text grows: reserve the caption's
    // height at the column's least width, whatever the language makes of it.
    StTxtTheorem->setMinimumWidth(StTxtTheoremState->minimumWidth());
    StTxtTheorem->setMinimumHeight(StTxtTheorem->heightForWidth(StTxtTheorem->minimumWidth()));
    BtnRunKernel = new QPushButton(tr("Применить фильтр ядра к изображению"), group);
    BtnRunKernel->setObjectName(QStringLiteral("BtnRunKernel"));
    auto* text = new QVBoxLayout;
    text->addWidget(StTxtTheoremState);
    text->addWidget(StTxtTheorem);
    text->addWidget(BtnRunKernel, 0, Qt::AlignLeft);
    text->addStretch(1);
    pictures->addLayout(text, 1);
    group->setLayout(pictures);
    return group;
}

void TFormSpectrum::ConnectHandlers() {
    auto on = [this](auto* sender, auto signal, void (TFormSpectrum::*handler)()) {
        // Every handler goes through ConnectHandler; only BtnClose is connected straight to
        // accept.
        ConnectHandler(this, sender, signal, handler);
    };
    on(TBZoomIn, &QToolButton::clicked, &TFormSpectrum::TBZoomInClick);
    on(TBZoomOut, &QToolButton::clicked, &TFormSpectrum::TBZoomOutClick);
    on(CBoxPass, &QComboBox::currentIndexChanged, &TFormSpectrum::CBoxPassChange);
    on(CBoxShape, &QComboBox::currentIndexChanged, &TFormSpectrum::CBoxShapeChange);
    on(EdOrder, &QSpinBox::valueChanged, &TFormSpectrum::EdOrderChange);
    on(TrackBarD0, &QSlider::valueChanged, &TFormSpectrum::TrackBarD0Change);
    on(EdD0, &QLineEdit::editingFinished, &TFormSpectrum::EdD0Change);
    // Enter in a box never clicks a button of this window behind the user's back.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    on(BtnApplyFilter, &QPushButton::clicked, &TFormSpectrum::BtnApplyFilterClick);
    on(BtnRunKernel, &QPushButton::clicked, &TFormSpectrum::BtnRunKernelClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormSpectrum::UpdateControls() {
    // The spectrum, the filter, the kernel and busyState_ decide each control's state, so every
    // handler calls this after changing any of them.
    const bool picture = !spectrum_->Empty();
    // The slider reaches the farthest frequency of the picture, the corner of the grid.
    const int far = FarthestFrequency();
    {
        // Without the blocker, setValue would emit valueChanged. That would run TrackBarD0Change
        // and replace a typed D0 with the slider's rounded value.
        const QSignalBlocker block(TrackBarD0);
        TrackBarD0->setValue(D0ToSlider(filter_.D0, far));
    }
    // A result or a theorem on its way would be overtaken by a second start; and the
    // filter being applied keeps its settings, so the result matches what is shown.
    const bool busy = Busy();
    // busyState_ holds one of the message constants, so a pointer comparison tells which work is
    // running.
    const bool filtering = busyState_ == kMsgFilterBusy;
    CBoxPass->setEnabled(!filtering);
    CBoxShape->setEnabled(!filtering);
    // The order box is usable only for the Butterworth shape, the only one that reads it.
    EdOrder->setEnabled(!filtering && filter_.Shape == TFilterShape::Butterworth);
    for (QWidget* w : std::initializer_list<QWidget*>{TrackBarD0, EdD0}) w->setEnabled(picture && !filtering);
    // A kernel counts as set when its scale is at least 1 and not all of its coefficients are
    // zero.
    const bool kernel = ws_.ScaleCurr >= 1 && ws_.KernelCurr != TKernelMatrix{};
    // The theorem panel is drawn again after every result: a result may overtake it.
    const bool free = !busy || busyState_ == kMsgTheoremBusy || busyState_ == kMsgFinishBusy;
    BtnApplyFilter->setEnabled(picture && free);
    BtnRunKernel->setEnabled(picture && kernel && free);
    StTxtBusy->setText(busyState_ ? tr(busyState_) : QString());
    if (busy)
        ProgressBar1->setRange(0, 0);  // a worker may not touch the bar: it only shows that work goes on
    else if (ProgressBar1->maximum() == 0)
        ProgressBar1->setRange(0, 1);
    TBZoomIn->setEnabled(picture && ImgSpectrum->ZoomFactor() < kZoomMax);
    TBZoomOut->setEnabled(picture && ImgSpectrum->ZoomFactor() > kZoomMin);
}

void TFormSpectrum::ClearPictures() {
    for (TImageControl* c : {ImgSpectrum, ImgTransfer, ImgKernelResponse, ImgPredicted, ImgFinishSpectrum})
        c->SetPicture(QImage());
    // A new object rather than clearing the old one: a task still holding the earlier spectrum
    // keeps its own copy intact.
    spectrum_ = std::make_shared<TSpectrum>();
}

bool TFormSpectrum::Prepare() {
    StTxtFrequency->clear();
    // Dropped first, so a task from an earlier showing cannot deliver into this one.
    DropWork();
    // The pictures of an earlier showing belong to another main image.
    ClearPictures();
    // An image with no rows, or an empty first row, has no spectrum; the panel says so and no task
    // starts.
    if (ws_.SrcImgTab.empty() || ws_.SrcImgTab[0].empty()) {
        StTxtTheoremState->setText(tr(kMsgNoMainImage));
        UpdateControls();
        return false;
    }
    StTxtTheoremState->clear();
    // The task works on its own copies: whatever happens to the images meanwhile, its
    // pictures belong to the ones it was given, and a later start drops them unseen.
    // The spectrum is shown as soon as it is ready; the theorem panel follows.
    StartWork(kMsgSpectrumBusy, [src = ws_.SrcImgTab](TSpectrumWork& work, IReporter& rep) {
        // Prepared is set first. A table SpectrumOfTable refuses still comes back as prepared but
        // without a spectrum, and ShowPrepared then shows the message.
        work.Prepared = true;
        auto spectrum = std::make_shared<TSpectrum>();
        if (!SpectrumOfTable(src, *spectrum)) return;
        TImgTabBGR table;
        SpectrumToTable(*spectrum, table);
        work.SpectrumPicture = PictureOf(table, &rep);
        work.Spectrum = std::move(spectrum);
    });
    return true;
}

void TFormSpectrum::ShowPrepared(TSpectrumWork& work) {
    if (!work.Spectrum) {
        StTxtTheoremState->setText(tr(kMsgNoMainImage));
        return;
    }
    spectrum_ = std::move(work.Spectrum);
    ImgSpectrum->SetPicture(work.SpectrumPicture);
    // Before the first showing the viewport has no size yet: fit at least the least one.
    const QSize view = ScrollSpectrum->viewport()->size().expandedTo(ScrollSpectrum->minimumSize() - QSize(24, 24));
    // The whole spectrum is fitted into the view at first; the zoom buttons and Ctrl+wheel change
    // it afterwards.
    ImgSpectrum->SetZoomFactor(FitZoom(ImgSpectrum->Picture().size(), view));
    // D0 is capped at the corner distance plus one. Example: 512 x 512 gives hypot(256, 256) + 1,
    // about 363.04. W / 2 and H / 2 use integer division.
    filter_.D0 = std::min(filter_.D0, std::hypot(spectrum_->W / 2, spectrum_->H / 2) + 1);
    EdD0->setText(D0Text(filter_.D0));
    ShowZoom();
    ShowTransfer();
}

void TFormSpectrum::Open() {
    // Checked before the window opens, so an empty image gives a warning and no window at all.
    if (ws_.SrcImgTab.empty() || ws_.SrcImgTab[0].empty()) {
        Warn(CommandReporter(), tr(kMsgNoMainImage));
        return;
    }
    // Prepare starts the spectrum task before exec, so it is already running when the window
    // appears.
    RunCommandGuarded([this] { Prepare(); }, CommandReporter(), &progress_);
    exec();
}

void TFormSpectrum::StartWork(const char* state, std::function<void(TSpectrumWork&, IReporter&)> body) {
    // The state is set before the task starts, and UpdateControls shows it once Start has
    // returned.
    busyState_ = state;
    task_.Start(
        [body = std::move(body)] {
            TSpectrumWork work;
            TDeferredReporter rep;
            // Any exception from the body replaces the whole work with a Failure, so WorkDone
            // never shows half-made pictures. The collected messages are kept in both cases.
            try {
                body(work, rep);
            } catch (...) {
                work = TSpectrumWork{};
                work.Failure = FailureText(std::current_exception());
            }
            work.Messages = std::move(rep.Messages);
            return work;
        },
        [this](QFuture<TSpectrumWork> future) {
            // The completion runs WorkDone under the command guard, with the window's reporter and
            // progress sink.
            RunCommandGuarded([&] { WorkDone(std::move(future)); }, CommandReporter(), &progress_);
        });
    UpdateControls();
}

void TFormSpectrum::DropWork() {
    // Whatever the dropped task was doing, the window no longer counts as busy.
    task_.Drop();
    busyState_ = nullptr;
    UpdateControls();
}

void TFormSpectrum::hideEvent(QHideEvent* event) {
    // Nothing computed for this showing is wanted by the next one.
    DropWork();
    QDialog::hideEvent(event);
}

void TFormSpectrum::WorkDone(QFuture<TSpectrumWork> future) {
    // Busy is cleared first, so the controls reflect an idle window and a StartTheorem below can
    // set a new state.
    busyState_ = nullptr;
    UpdateControls();
    TSpectrumWork work = future.takeResult();
    SayDeferred(work.Messages, CommandReporter());
    // A failed task is reported as an error, and nothing of it is shown.
    if (!work.Failure.isEmpty()) {
        if (CommandReporter()) CommandReporter()->Error(work.Failure);
        return;
    }
    if (work.Prepared) ShowPrepared(work);
    if (work.TheoremReady) ShowTheoremPictures(work);
    // After the spectrum, or after a refused result that overtook the theorem panel.
    if (work.Prepared || (!work.HasResult && !work.TheoremReady && ImgKernelResponse->Picture().isNull()))
        StartTheorem(kMsgTheoremBusy);
    // ShowResult applies the result and then starts the theorem panel for the new finish image.
    if (work.HasResult) ShowResult(std::move(work.Result));
    UpdateControls();
}

void TFormSpectrum::StartTheorem(const char* state) {
    // Without a spectrum there is nothing to compare the kernel with.
    if (spectrum_->Empty()) return;
    // Captures the shared spectrum and copies of the finish table, kernel and scale as they are
    // now. Later edits in the workspace do not reach this task.
    StartWork(state, [spectrum = spectrum_, finish = ws_.TrgImgTab, kernel = ws_.KernelCurr,
                               scale = ws_.ScaleCurr](TSpectrumWork& work, IReporter& rep) {
        TheoremPictures(*spectrum, kernel, scale, finish, work, rep);
    });
}

void TFormSpectrum::ShowZoom() { LbZoom->setText(ZoomText(ImgSpectrum->ZoomFactor())); }

void TFormSpectrum::ShowTransfer() {
    // No spectrum means no circle mark. Example for the mark: W = 7 puts its centre at 3.5, the
    // middle of pixel column 3, and CentredIndex(3, 7) = 0 is the zero frequency there.
    if (spectrum_->Empty()) return ImgSpectrum->SetCircleMark(std::nullopt);
    // The cut-off over the spectrum: frequency (0, 0) is shown at column W/2, row H/2,
    // and a distance of one is one pixel either way.
    ImgSpectrum->SetCircleMark(TImageControl::TCircleMark{
        QPointF(spectrum_->W / 2 + 0.5, spectrum_->H / 2 + 0.5), filter_.D0});
    // A preview of the spectrum's proportions, no larger than the filter panel.
    const double fit = std::min(1.0, double(kTransferSide) / std::max(spectrum_->W, spectrum_->H));
    const int w = std::max(1, int(spectrum_->W * fit)), h = std::max(1, int(spectrum_->H * fit));
    TImgTabBGR table;
    // The full spectrum size is passed along with the preview size, so the preview's cut-off lies
    // where the mark shows it on the spectrum.
    TransferToTable(filter_, spectrum_->W, spectrum_->H, w, h, table);
    ShowTable(ImgTransfer, table, CommandReporter());
    ImgTransfer->SetZoomFactor(FitZoom(ImgTransfer->Picture().size(), QSize(kTransferSide, kTransferSide)));
}

void TFormSpectrum::ShowTheoremPictures(const TSpectrumWork& work) {
    ShowFittedPicture(ImgKernelResponse, work.Response);
    ShowFittedPicture(ImgPredicted, work.Predicted);
    ShowFittedPicture(ImgFinishSpectrum, work.Finish);
    QString state;
    // The kernel state is read from the workspace now, not from the copies the task used.
    if (ws_.ScaleCurr < 1 || ws_.KernelCurr == TKernelMatrix{})
        state = tr(" Фильтр ядра не задан: выберите его в окне «Фильтры».");
    else
        state = tr(" Ядро: сумма %1, масштаб %2.").arg(WideKernelSum(ws_.KernelCurr)).arg(ws_.ScaleCurr);
    if (!work.FinishComparable) state += tr(" Финишное изображение пусто или другого размера: примените фильтр ядра.");
    StTxtTheoremState->setText(state);
}

void TFormSpectrum::ShowResult(TImgTabBGR result) {
    // The result enters the workspace under this undo label. The finish image has changed, so the
    // theorem panel is computed again.
    ws_.Apply(tr(kUndoSpectrum), std::move(result));
    StartTheorem(kMsgFinishBusy);
}

bool TFormSpectrum::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdD0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter runs EdD0Change and selects the text for retyping. Returning true keeps both the
        // line edit and the dialog from acting on the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunCommandGuarded([this] { EdD0Change(); }, CommandReporter(), nullptr);
            EdD0->selectAll();
            return true;
        }
    }
    if (watched == ImgSpectrum && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Mouse moves are not consumed; the picture still receives them.
        RunCommandGuarded([&] { ImgSpectrumMouseMove(at); }, CommandReporter(), nullptr);
    } else if (watched == ScrollSpectrum->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Only Ctrl+wheel zooms, and it is consumed. A plain wheel passes on and scrolls the view.
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Falls back to the horizontal delta for wheels that only turn sideways.
            const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            const QPoint at = wheel->position().toPoint();
            RunCommandGuarded([&] { ZoomByWheel(delta, at); }, CommandReporter(), nullptr);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSpectrum::ImgSpectrumMouseMove(QPoint at) {
    if (spectrum_->Empty()) return;
    const TPoint p = ImgSpectrum->PixelAt(at);
    // A pointer outside the picture clears the readout.
    if (p.X < 0 || p.Y < 0 || p.X >= spectrum_->W || p.Y >= spectrum_->H) {
        StTxtFrequency->clear();
        return;
    }
    // The displayed pixel is turned back into the stored frequency. Example: W = 8: column 4 gives
    // u = 0 (ku = 0), and column 7 gives u = 3 (ku = 3).
    const int u = CentredIndex(p.X, spectrum_->W), v = CentredIndex(p.Y, spectrum_->H);
    const int ku = SignedFrequency(u, spectrum_->W), kv = SignedFrequency(v, spectrum_->H);
    // A wave of ku cycles across and kv down repeats every 1 / |(ku / W, kv / H)| pixels.
    const double cycles = std::hypot(double(ku) / spectrum_->W, double(kv) / spectrum_->H);
    // Example: ku = 4 of W = 8 with kv = 0 gives 0.5 cycles per pixel, a period of 2 pixels. The
    // zero frequency has no period and shows ∞.
    const QString period = cycles > 0 ? Decimal(1.0 / cycles, 2) : QStringLiteral("∞");
    StTxtFrequency->setText(
        tr("ku = %1, kv = %2, период %3 пикс., |F| = %4").arg(ku).arg(kv).arg(period, Decimal(spectrum_->At(u, v), 1)));
}

void TFormSpectrum::SetSpectrumZoom(double factor, QPoint viewportPos) {
    const double old = ImgSpectrum->ZoomFactor();
    QScrollBar* h = ScrollSpectrum->horizontalScrollBar();
    QScrollBar* v = ScrollSpectrum->verticalScrollBar();
    // The positions that keep the point under the pointer are computed from the old zoom, before
    // it changes.
    const int x = ScrollKeepingPoint(h->value(), viewportPos.x(), old, factor);
    const int y = ScrollKeepingPoint(v->value(), viewportPos.y(), old, factor);
    ImgSpectrum->SetZoomFactor(factor);
    // The scroll area settles its bars only when it lays itself out later (twice:
    // bars that appear shrink the viewport); the new position needs them now.
    for (int pass = 0; pass < 2; ++pass) {
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(ScrollSpectrum, &layout);
    }
    // The bars are set only after the forced layout, when their ranges match the new zoom.
    h->setValue(x);
    v->setValue(y);
    ShowZoom();
    UpdateControls();
}

void TFormSpectrum::ZoomByWheel(int delta, QPoint viewportPos) {
    if (spectrum_->Empty()) return;
    // One ladder step per notch; fine-grained wheels add up to a notch first.
    constexpr int kNotch = 120;
    // Example: a touchpad sending 40 per event makes one step after three events. A remainder is
    // kept for the next event.
    wheelZoomRest_ += delta;
    double f = ImgSpectrum->ZoomFactor();
    for (; wheelZoomRest_ >= kNotch; wheelZoomRest_ -= kNotch) f = ZoomStep(f, +1);
    for (; wheelZoomRest_ <= -kNotch; wheelZoomRest_ += kNotch) f = ZoomStep(f, -1);
    // Nothing is redrawn when the ladder is already at its end and the factor stays the same.
    if (f != ImgSpectrum->ZoomFactor()) SetSpectrumZoom(f, viewportPos);
}

void TFormSpectrum::TBZoomInClick() {
    // The buttons zoom about the middle of the visible part.
    SetSpectrumZoom(ZoomStep(ImgSpectrum->ZoomFactor(), +1), ScrollSpectrum->viewport()->rect().center());
}

void TFormSpectrum::TBZoomOutClick() {
    SetSpectrumZoom(ZoomStep(ImgSpectrum->ZoomFactor(), -1), ScrollSpectrum->viewport()->rect().center());
}

void TFormSpectrum::CBoxPassChange() {
    // Index 1 is the high-pass entry; anything else counts as low-pass.
    filter_.Pass = CBoxPass->currentIndex() == 1 ? TPassKind::High : TPassKind::Low;
    ShowTransfer();
    UpdateControls();
}

void TFormSpectrum::CBoxShapeChange() {
    const TFilterShape shapes[] = {TFilterShape::Ideal, TFilterShape::Gauss, TFilterShape::Butterworth};
    // The index is clamped, so -1 (no selection) falls back to Ideal.
    filter_.Shape = shapes[std::clamp(CBoxShape->currentIndex(), 0, 2)];
    ShowTransfer();
    UpdateControls();
}

void TFormSpectrum::EdOrderChange() {
    filter_.Order = EdOrder->value();
    ShowTransfer();
    UpdateControls();
}

void TFormSpectrum::TrackBarD0Change() {
    // Slider positions always give a D0 of at least 1, so an earlier refusal note is hidden.
    filter_.D0 = SliderToD0(TrackBarD0->value(), FarthestFrequency());
    EdD0->setText(D0Text(filter_.D0));
    StTxtD0Note->hide();
    ShowTransfer();
    UpdateControls();
}

void TFormSpectrum::EdD0Change() {
    const QString text = EdD0->text();
    // Text that already shows D0 does nothing. This makes the editingFinished that follows an
    // Enter-confirmed or restored value harmless.
    if (text == D0Text(filter_.D0)) return StTxtD0Note->hide();
    long double value = 0;
    const bool number = TextToReal(text, value, nullptr);
    // Both a non-number and a number out of range are refused, each with its own reason.
    if (!number || !D0InRange(double(value))) {
        // Said beside the box, not in a box of its own: the user may go on typing.
        const QString reason =
            number ? tr(kMsgD0NotPositive) : QCoreApplication::translate("TypedText", kNotARealNumber);
        StTxtD0Note->setText(TypedTextRefusal(text, reason + QStringLiteral("\r\n") +
                                                        QCoreApplication::translate("TypedText", kMsgValueRestored)));
        StTxtD0Note->show();
        // The last accepted D0 is shown again; setText emits no editingFinished, so this does not
        // loop.
        EdD0->setText(D0Text(filter_.D0));
        return;
    }
    StTxtD0Note->hide();
    // The typed value is used as parsed, and the slider follows it in UpdateControls.
    filter_.D0 = double(value);
    ShowTransfer();
    UpdateControls();
}

int TFormSpectrum::FarthestFrequency() const {
    // Example: 512 x 512 gives ceil(hypot(256, 256)) = 363. With no spectrum it is 1, which
    // D0ToSlider maps to position 0.
    return spectrum_->Empty() ? 1 : std::max(1, int(std::ceil(std::hypot(spectrum_->W / 2, spectrum_->H / 2))));
}

void TFormSpectrum::BtnApplyFilterClick() {
    StartWork(kMsgFilterBusy, [src = ws_.SrcImgTab, filter = filter_](TSpectrumWork& work, IReporter& rep) {
        // The task filters a copy of the main image with a copy of the filter. It gets no progress
        // sink, since a worker may not touch the bar.
        work.HasResult = FrequencyFilterTab(src, work.Result, filter, nullptr, &rep);
    });
}

void TFormSpectrum::BtnRunKernelClick() {
    // The image size is checked before any task starts; a refused image gets a warning and no
    // work.
    if (!TableFitsFilter(ws_.SrcImgTab)) {
        Warn(CommandReporter(), QCoreApplication::translate("FilterEngine", kMsgImageTooSmall));
        return;
    }
    StartWork(kMsgKernelBusy, [src = ws_.SrcImgTab, kernel = ws_.KernelCurr,
                               scale = ws_.ScaleCurr](TSpectrumWork& work, IReporter& rep) {
        TImgTabColor srcColor, dstColor;
        work.HasResult = FilterTabBGR(kernel, scale, src, work.Result, srcColor, dstColor, nullptr, &rep);
    });
}

}  // namespace lumivex
