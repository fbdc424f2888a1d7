/*
 * A dialog where a student adds noise of a chosen model to the workspace's main picture, previews
 * restoration filters on an enlarged fragment, and runs the chosen filter over the whole picture
 * in a background task to compare MSE and PSNR with the clean one. clean_ holds a copy of the main
 * picture and noisy_ the noise result that is also handed to the workspace. restored_ holds the
 * last whole-picture result, together with the source and filter that made it. Changes to filter
 * settings restart a 250 ms single-shot timer, and a result counts only while RestoredIsCurrent
 * finds its source and filter unchanged. Open runs Prepare before exec.
 */
#include "RestorationMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "ErrorHandler.h"
#include "FilterInspector.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "RestorationPanes.h"
#include "Workspace.h"

namespace lumivex {

// Marked for translation under the dialog's context and passed through tr where they are used.
const char* const kMsgRestorationNoMainImage =
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", " Основное изображение пусто: шум добавлять не к чему.");
const char* const kUndoNoise = QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Шум");
const char* const kUndoRestoration = QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Фильтр восстановления");

namespace {

// Also sets the busy label's minimum width, so the label keeps its room when empty.
const char* const kRestoreBusy = QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Фильтр применяется ко всему изображению…");

// In the order of TNoiseModel.
const char* const kModelNames[] = {
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Гауссов"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Равномерный"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Рэлея"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Экспоненциальный"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Гамма (Эрланга)"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Импульсный (соль и перец)"),
};
// In the order of TRestorationKind.
const char* const kFilterNames[] = {
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Медиана"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Минимум"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Максимум"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Середина размаха"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Усечённое среднее (D)"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Среднее арифметическое"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Среднее геометрическое"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Среднее гармоническое"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Контргармоническое среднее (Q)"),
    QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "Адаптивная медиана (SMAX)"),
};

// Only the first row is checked for pixels.
bool HasPixels(const TImgTabBGR& t) { return !t.empty() && !t[0].empty(); }

// A decimal with either separator, as a student types it.
bool ReadDecimal(const QString& text, double& value) {
    // Tries '.' first and then ',' as the decimal separator, so "0.05" and "0,05" both read.
    // Infinities are refused after the conversion.
    long double v = 0;
    const QString t = text.trimmed();
    if (t.isEmpty() || !(ParseReal(t, QLatin1Char('.'), v) || ParseReal(t, QLatin1Char(','), v))) return false;
    value = double(v);
    return std::isfinite(value);
}

// Ten significant digits, so defaults such as 0.05 appear as typed.
QString ParamText(double v) { return QString::number(v, 'g', 10); }

// Rows Y0..Y1 and columns X0..X1 (exclusive) of a table.
TImgTabBGR Crop(const TImgTabBGR& t, const QRect& r) {
    // QRect's right and bottom are inclusive. For QRect(2, 1, 3, 2) the rows are 1 and 2, each cut
    // from byte 6 up to byte 15, which is pixels 2 to 4.
    TImgTabBGR out;
    out.reserve(size_t(r.height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        out.emplace_back(t[size_t(y)].begin() + 3 * r.left(), t[size_t(y)].begin() + 3 * (r.right() + 1));
    return out;
}

void ShowTable(TImageControl* control, const TImgTabBGR& table) {
    QImage picture;
    // An empty table is shown as a null image, which blanks the control.
    if (HasPixels(table)) ImgTabToImage(table, picture, nullptr, nullptr);
    control->SetPicture(picture);
}

QLabel* NewLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

TFormRestoration::TFormRestoration(TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("FormRestoration"));
    setWindowTitle(tr("Шум и восстановление"));
    // Delays the whole-picture run until the filter settings have rested 250 ms; each RestoreSoon
    // restarts it.
    restoreTimer_ = new QTimer(this);
    restoreTimer_->setSingleShot(true);
    restoreTimer_->setInterval(250);
    BuildLayout();
    ConnectHandlers();
    // Opens on the impulse model, with its names, defaults and range text in the noise boxes.
    CBoxNoiseModel->setCurrentIndex(int(TNoiseModel::Impulse));
    CBoxNoiseModelChange();
    resize(1180, 760);
    UpdateControls();
}

TFormRestoration::~TFormRestoration() = default;

IReporter* TFormRestoration::CommandReporter() const { return ws_.Reporter; }

void TFormRestoration::BuildLayout() {
    auto* left = new QVBoxLayout;
    left->addWidget(BuildNoiseGroup());
    left->addWidget(BuildFilterGroup());
    left->addWidget(BuildNumbersGroup());
    left->addStretch(1);
    auto* leftPanel = new QWidget(this);
    leftPanel->setLayout(left);
    // The controls keep a fixed width, and the picture side takes the stretch.
    leftPanel->setFixedWidth(340);
    left->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PanelContent"));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(leftPanel);
    row->addWidget(BuildPictures(), 1);
    // The whole content scrolls when the window is smaller than its content.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    StTxtBusy = NewLabel("StTxtBusy", this);
    StTxtBusy->setMinimumWidth(StTxtBusy->fontMetrics().horizontalAdvance(tr(kRestoreBusy)) + 4);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // A range of 0..1 shows an idle bar; UpdateControls switches it to 0..0, which Qt draws as a
    // busy indicator.
    ProgressBar1->setRange(0, 1);
    BtnClose = new QPushButton(tr("Закрыть"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StTxtBusy);
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(BtnClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(scroll, 1);
    all->addLayout(bottom);
}

QWidget* TFormRestoration::BuildNoiseGroup() {
    auto* box = new QGroupBox(tr("Шум"), this);
    box->setObjectName(QStringLiteral("GrpNoise"));
    auto* grid = new QGridLayout(box);
    CBoxNoiseModel = new QComboBox(box);
    CBoxNoiseModel->setObjectName(QStringLiteral("CBoxNoiseModel"));
    for (const char* name : kModelNames) CBoxNoiseModel->addItem(tr(name));
    grid->addWidget(new QLabel(tr("Модель"), box), 0, 0);
    grid->addWidget(CBoxNoiseModel, 0, 1, 1, 2);
    LbNoiseP1 = NewLabel("LbNoiseP1", box);
    LbNoiseP2 = NewLabel("LbNoiseP2", box);
    EdNoiseP1 = new QLineEdit(box);
    EdNoiseP1->setObjectName(QStringLiteral("EdNoiseP1"));
    EdNoiseP2 = new QLineEdit(box);
    EdNoiseP2->setObjectName(QStringLiteral("EdNoiseP2"));
    grid->addWidget(LbNoiseP1, 1, 0);
    grid->addWidget(EdNoiseP1, 1, 1, 1, 2);
    grid->addWidget(LbNoiseP2, 2, 0);
    grid->addWidget(EdNoiseP2, 2, 1, 1, 2);
    StTxtNoiseRange = NewLabel("StTxtNoiseRange", box);
    StTxtNoiseRange->setWordWrap(true);
    // Three lines are reserved, so the group keeps its height whichever model's text is shown.
    StTxtNoiseRange->setMinimumHeight(3 * StTxtNoiseRange->fontMetrics().lineSpacing());
    grid->addWidget(StTxtNoiseRange, 3, 0, 1, 3);
    // Seed 1 to begin with: the same noise each time the window is opened, until a new seed is
    // asked for.
    EdSeed = new QLineEdit(QStringLiteral("1"), box);
    EdSeed->setObjectName(QStringLiteral("EdSeed"));
    EdSeed->setToolTip(tr("Одно и то же зерно всегда даёт один и тот же шум (как lumivex-cli noise)"));
    BtnNewSeed = new QPushButton(tr("Новое зерно"), box);
    BtnNewSeed->setObjectName(QStringLiteral("BtnNewSeed"));
    grid->addWidget(new QLabel(tr("Зерно"), box), 4, 0);
    grid->addWidget(EdSeed, 4, 1);
    grid->addWidget(BtnNewSeed, 4, 2);
    BtnAddNoise = new QPushButton(tr("Добавить шум к основному изображению"), box);
    BtnAddNoise->setObjectName(QStringLiteral("BtnAddNoise"));
    BtnAddNoise->setToolTip(tr("Зашумлённое изображение — в финишном, основное остаётся эталоном"));
    grid->addWidget(BtnAddNoise, 5, 0, 1, 3);
    StTxtNoiseNote = NewLabel("StTxtNoiseNote", box);
    StTxtNoiseNote->setWordWrap(true);
    // The refusal note is shown in red and stays hidden until ReadNoise refuses something.
    SetWidgetColor(StTxtNoiseNote, QPalette::WindowText, QColor(170, 0, 0));
    StTxtNoiseNote->hide();
    grid->addWidget(StTxtNoiseNote, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* TFormRestoration::BuildFilterGroup() {
    auto* box = new QGroupBox(tr("Фильтр"), this);
    box->setObjectName(QStringLiteral("GrpFilter"));
    auto* grid = new QGridLayout(box);
    CBoxFilter = new QComboBox(box);
    CBoxFilter->setObjectName(QStringLiteral("CBoxFilter"));
    for (const char* name : kFilterNames) CBoxFilter->addItem(tr(name));
    grid->addWidget(CBoxFilter, 0, 0, 1, 2);
    const auto spin = [&](const char* name, int lo, int hi, int step, int value) {
        auto* s = new QSpinBox(box);
        s->setObjectName(QLatin1String(name));
        s->setRange(lo, hi);
        s->setSingleStep(step);
        s->setValue(value);
        return s;
    };
    // Steps of 2 keep sizes odd and D even when the arrows are used; EdFilterChange corrects
    // values that are typed.
    EdWindowSize = spin("EdWindowSize", kMinWindowSize, kMaxWindowSize, 2, kDefaultWindowSize);
    // Starts with the limit of the largest window; UpdateControls narrows it to Size² − 1.
    EdAlphaD = spin("EdAlphaD", 0, kMaxWindowSize * kMaxWindowSize - 1, 2, kDefaultAlphaTrimD);
    EdSMax = spin("EdSMax", kMinWindowSize, kMaxWindowSize, 2, kDefaultAdaptiveMax);
    EdQ = new QDoubleSpinBox(box);
    EdQ->setObjectName(QStringLiteral("EdQ"));
    EdQ->setRange(kMinContraharmonicQ, kMaxContraharmonicQ);
    EdQ->setDecimals(2);
    EdQ->setSingleStep(0.5);
    EdQ->setValue(kDefaultContraharmonicQ);
    EdQ->setToolTip(tr("Q > 0 убирает перец, Q < 0 — соль"));
    // Caption and box pairs laid out one per row. UpdateControls enables only the boxes the chosen
    // filter uses.
    const std::pair<QString, QWidget*> rows[] = {
        {tr("Окно (нечётное, %1..%2)").arg(kMinWindowSize).arg(kMaxWindowSize), EdWindowSize},
        {tr("D — отбросить значений (чётное)"), EdAlphaD},
        {tr("Q — порядок (%1..%2)").arg(kMinContraharmonicQ).arg(kMaxContraharmonicQ), EdQ},
        {tr("SMAX — наибольшее окно"), EdSMax},
    };
    int r = 1;
    for (const auto& [caption, w] : rows) {
        grid->addWidget(new QLabel(caption, box), r, 0);
        grid->addWidget(w, r++, 1);
    }
    BtnApplyFilter = new QPushButton(tr("Применить ко всему изображению"), box);
    BtnApplyFilter->setObjectName(QStringLiteral("BtnApplyFilter"));
    grid->addWidget(BtnApplyFilter, r++, 0, 1, 2);
    StTxtFilterSource = NewLabel("StTxtFilterSource", box);
    StTxtFilterSource->setWordWrap(true);
    StTxtFilterSource->setMinimumHeight(3 * StTxtFilterSource->fontMetrics().lineSpacing());
    grid->addWidget(StTxtFilterSource, r, 0, 1, 2);
    return box;
}

QWidget* TFormRestoration::BuildNumbersGroup() {
    auto* box = new QGroupBox(tr("Сравнение с эталоном (чистым изображением)"), this);
    box->setObjectName(QStringLiteral("GrpNumbers"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("MSE"), box), 0, 1);
    grid->addWidget(new QLabel(tr("PSNR, дБ"), box), 0, 2);
    grid->addWidget(new QLabel(tr("Зашумлённое"), box), 1, 0);
    StTxtNoisyMse = NewLabel("StTxtNoisyMse", box);
    StTxtNoisyPsnr = NewLabel("StTxtNoisyPsnr", box);
    grid->addWidget(StTxtNoisyMse, 1, 1);
    grid->addWidget(StTxtNoisyPsnr, 1, 2);
    grid->addWidget(new QLabel(tr("Восстановленное"), box), 2, 0);
    StTxtRestoredMse = NewLabel("StTxtRestoredMse", box);
    StTxtRestoredPsnr = NewLabel("StTxtRestoredPsnr", box);
    grid->addWidget(StTxtRestoredMse, 2, 1);
    grid->addWidget(StTxtRestoredPsnr, 2, 2);
    StTxtRestoredName = NewLabel("StTxtRestoredName", box);
    StTxtRestoredName->setWordWrap(true);
    grid->addWidget(StTxtRestoredName, 3, 0, 1, 3);
    StTxtVerdict = NewLabel("StTxtVerdict", box);
    StTxtVerdict->setWordWrap(true);
    QFont bold = StTxtVerdict->font();
    bold.setBold(true);
    StTxtVerdict->setFont(bold);
    // Two sentences, each of which may wrap: room for them before the first result.
    StTxtVerdict->setMinimumHeight(4 * QFontMetrics(bold).lineSpacing());
    grid->addWidget(StTxtVerdict, 4, 0, 1, 3);
    return box;
}

QWidget* TFormRestoration::BuildPictures() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    auto* overviewColumn = new QVBoxLayout;
    // Clicks on the overview reach eventFilter, which moves the fragment there.
    overviewColumn->addWidget(new QLabel(tr("Щелчок выбирает фрагмент"), panel));
    ImgOverview = new TImageControl(panel);
    ImgOverview->setObjectName(QStringLiteral("ImgOverview"));
    ImgOverview->setCursor(Qt::CrossCursor);
    overviewColumn->addWidget(ImgOverview, 0, Qt::AlignLeft | Qt::AlignTop);
    overviewColumn->addStretch(1);
    top->addLayout(overviewColumn);
    auto* histogramColumn = new QVBoxLayout;
    StTxtHistogram = NewLabel("StTxtHistogram", panel);
    StTxtHistogram->setWordWrap(true);
    ImgNoiseHistogram = new TNoiseHistogram(panel);
    histogramColumn->addWidget(StTxtHistogram);
    histogramColumn->addWidget(ImgNoiseHistogram, 1);
    top->addLayout(histogramColumn, 1);
    column->addLayout(top);

    auto* frags = new QHBoxLayout;
    // Builds one captioned fragment view at the restoration zoom and stores it through the
    // reference.
    const auto frag = [&](const char* name, const QString& caption, TFragmentView*& image) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(caption, panel));
        image = new TFragmentView(panel);
        image->setObjectName(QLatin1String(name));
        image->SetZoom(kRestorationFragmentZoom);
        image->setCursor(Qt::PointingHandCursor);
        c->addWidget(image, 0, Qt::AlignLeft | Qt::AlignTop);
        c->addStretch(1);
        frags->addLayout(c);
    };
    frag("ImgFragClean", tr("Эталон"), ImgFragClean);
    frag("ImgFragNoisy", tr("Фильтруемое"), ImgFragNoisy);
    frag("ImgFragRestored", tr("После фильтра"), ImgFragRestored);
    frags->addStretch(1);
    column->addLayout(frags);
    Inspector = new TRestorationInspector(panel);
    column->addWidget(Inspector, 1);
    return panel;
}

void TFormRestoration::ConnectHandlers() {
    ConnectHandler(this, CBoxNoiseModel, &QComboBox::currentIndexChanged, &TFormRestoration::CBoxNoiseModelChange);
    ConnectHandler(this, BtnNewSeed, &QPushButton::clicked, &TFormRestoration::BtnNewSeedClick);
    ConnectHandler(this, BtnAddNoise, &QPushButton::clicked, &TFormRestoration::BtnAddNoiseClick);
    ConnectHandler(this, CBoxFilter, &QComboBox::currentIndexChanged, &TFormRestoration::CBoxFilterChange);
    for (QSpinBox* s : {EdWindowSize, EdAlphaD, EdSMax})
        ConnectHandler(this, s, &QSpinBox::valueChanged, &TFormRestoration::EdFilterChange);
    ConnectHandler(this, EdQ, &QDoubleSpinBox::valueChanged, &TFormRestoration::EdFilterChange);
    ConnectHandler(this, BtnApplyFilter, &QPushButton::clicked, &TFormRestoration::BtnApplyFilterClick);
    // A click in any of the three views inspects the same picture pixel; row and column are
    // relative to the fragment.
    for (TFragmentView* image : {ImgFragClean, ImgFragNoisy, ImgFragRestored})
        ConnectGuarded(image, &TZoomImage::PixelClicked, this, [this] { return CommandReporter(); }, nullptr,
                       [this](int row, int col) { Inspect(row, col); });
    // Presses on the overview are taken in eventFilter.
    ImgOverview->installEventFilter(this);
    // Enter in a box never clicks a button behind the user's back.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Guarded the same way as the other handlers, so a failure in StartRestore goes to the
    // reporter.
    connect(restoreTimer_, &QTimer::timeout, this,
            [this] { RunCommandGuarded([this] { StartRestore(); }, CommandReporter(), nullptr); });
}

// A run still waiting on the timer counts as busy, so the busy text and bar show from the first
// change.
bool TFormRestoration::Busy() const { return task_.Running() || restoreTimer_->isActive(); }

// Each call pushes the run back: changes 100 ms apart start one run, 250 ms after the last.
void TFormRestoration::RestoreSoon() {
    restoreTimer_->start();
    UpdateControls();
}

void TFormRestoration::UpdateControls() {
    const bool picture = bool(clean_);
    const TRestorationParam param = RestorationParamOf(filter_.Kind);
    // The window size box is off for the filter that uses SMAX, which takes its window limit from
    // EdSMax.
    EdWindowSize->setEnabled(param != TRestorationParam::SMax);
    EdAlphaD->setEnabled(param == TRestorationParam::D);
    EdQ->setEnabled(param == TRestorationParam::Q);
    EdSMax->setEnabled(param == TRestorationParam::SMax);
    {
        // D leaves at least one value of the window.
        const QSignalBlocker block(EdAlphaD);
        // Blocked because lowering the maximum can lower D's value, and that change must not
        // reenter EdFilterChange. Size 3 gives a limit of 8, so D = 10 becomes 8.
        EdAlphaD->setMaximum(filter_.Size * filter_.Size - 1);
    }
    // Clamped so an index of −1 from an empty combo still picks a model.
    const TNoiseModelInfo& info = NoiseModelInfo(TNoiseModel(std::clamp(CBoxNoiseModel->currentIndex(), 0, kNoiseModelCount - 1)));
    EdNoiseP2->setEnabled(info.ParamCount == 2);
    LbNoiseP2->setEnabled(info.ParamCount == 2);
    BtnAddNoise->setEnabled(picture);
    BtnApplyFilter->setEnabled(picture);
    StTxtFilterSource->setText(!picture       ? QString()
                               : HasNoise() ? tr("Фильтруется зашумлённое изображение, которое сделало это окно "
                                                 "(оно в финишном изображении); результат заменит его там.")
                                            : tr("Шум ещё не добавлен: фильтруется основное изображение, "
                                                 "сравнивать не с чем."));
    StTxtBusy->setText(Busy() ? tr(kRestoreBusy) : QString());
    // 0..0 is Qt's busy indicator while a run is running or waiting.
    ProgressBar1->setRange(0, Busy() ? 0 : 1);
}

bool TFormRestoration::Prepare() {
    // Any waiting or running run and any pending apply are dropped before the workspace is read
    // again.
    restoreTimer_->stop();
    task_.Drop();
    applyPending_ = false;
    // Without a main picture everything is cleared, and false tells the caller there is nothing to
    // show.
    if (!HasPixels(ws_.SrcImgTab)) {
        clean_.reset();
        ResetNoise();
        UpdateControls();
        return false;
    }
    // The noise of an earlier showing stays while the images are what this window left:
    // the clean picture in the main image, the noise or a filter result of it in the finish.
    const bool same = clean_ && *clean_ == ws_.SrcImgTab && noisy_ &&
                      (ws_.TrgImgTab == *noisy_ || (restored_ && ws_.TrgImgTab == *restored_));
    if (!same) {
        // A shared constant copy, which the background run can hold while the window moves on.
        clean_ = std::make_shared<const TImgTabBGR>(ws_.SrcImgTab);
        ResetNoise();
        const int w = TableWidth(*clean_), h = TableHeight(*clean_);
        // At most kRestorationFragmentSide on each side, smaller for smaller pictures, then
        // centred through MoveFragment.
        fragment_ = QRect(0, 0, std::min(w, kRestorationFragmentSide), std::min(h, kRestorationFragmentSide));
        MoveFragment(w / 2, h / 2);
    }
    ShowOverview();
    ShowFragment();
    ShowNoiseNumbers();
    ShowRestoredNumbers();
    ShowHistogram();
    // A run dropped when the window was last hidden is started again.
    if (!RestoredIsCurrent()) StartRestore();
    UpdateControls();
    return true;
}

void TFormRestoration::Open() {
    // An empty main picture gives a warning, and the dialog is not shown.
    if (!HasPixels(ws_.SrcImgTab)) {
        Warn(CommandReporter(), tr(kMsgRestorationNoMainImage));
        return;
    }
    // Prepare runs guarded, so a failure is reported, and the modal dialog opens either way.
    RunCommandGuarded([this] { Prepare(); }, CommandReporter(), nullptr);
    exec();
}

void TFormRestoration::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

void TFormRestoration::ResetNoise() {
    noisy_.reset();
    restored_.reset();
    restoredSource_.reset();
    // A bestPsnr_ of −1 and an empty bestName_ mark that no filter has yet been scored against
    // this noise.
    bestPsnr_ = -1;
    bestName_.clear();
    // Inspection of a pixel is cleared too, which ShowWindowMark then reads as no window to mark.
    Inspector->Clear();
    ShowWindowMark();
}

void TFormRestoration::hideEvent(QHideEvent* event) {
    // A hidden window stops its run. Prepare starts it again at the next showing if the result is
    // not current.
    restoreTimer_->stop();
    task_.Drop();
    applyPending_ = false;
    UpdateControls();
    QDialog::hideEvent(event);
}

void TFormRestoration::MoveFragment(int x, int y) {
    if (!clean_) return;
    const int w = TableWidth(*clean_), h = TableHeight(*clean_);
    const int fw = fragment_.width(), fh = fragment_.height();
    // The fragment is centred on the click but kept inside the picture. With w = 100, fw = 40 and
    // x = 90, the left edge is 70, clamped to 60.
    fragment_.moveTo(std::clamp(x - fw / 2, 0, w - fw), std::clamp(y - fh / 2, 0, h - fh));
    ShowFragmentMark();
    ShowWindowMark();
    ShowFragment();
}

void TFormRestoration::ShowOverview() {
    overview_ = QImage();
    if (!clean_) return ImgOverview->SetPicture(QImage());
    // The overview shows the picture being filtered.
    if (HasPixels(*Source())) ImgTabToImage(*Source(), overview_, nullptr, nullptr);
    ImgOverview->SetPicture(overview_);
    // Scaled to fit 240 by 180.
    ImgOverview->SetZoomFactor(FitZoom(overview_.size(), QSize(240, 180)));
    ShowFragmentMark();
}

void TFormRestoration::ShowFragmentMark() {
    if (overview_.isNull()) return;
    // A reduced view draws the mark at screen scale itself; at full size or larger it is
    // drawn into the picture shown, over a copy of the overview.
    const TImageControl::TShapeMark mark{{fragment_.left(), fragment_.top()},
                                         {fragment_.right() + 1, fragment_.bottom() + 1}, 1, false};
    if (ImgOverview->ZoomFactor() < 1) {
        ImgOverview->SetShapeMark(mark);
        return;
    }
    // Drawn on a copy, so overview_ stays unmarked for the next move.
    QImage marked = overview_.convertToFormat(QImage::Format_RGB32);
    QPainter p(&marked);
    p.setPen(QPen(Qt::white, 1));
    // Qt strokes a rectangle one pen width larger than the QRect, so shrinking it by 1 keeps the
    // outline on the fragment's own pixels. White under a black dashed line shows on any
    // background.
    p.drawRect(fragment_.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(fragment_.adjusted(0, 0, -1, -1));
    p.end();
    ImgOverview->SetPicture(marked);
}

void TFormRestoration::ShowFragment() {
    if (!clean_) {
        for (TFragmentView* i : {ImgFragClean, ImgFragNoisy, ImgFragRestored}) i->SetPicture(QImage());
        return;
    }
    const std::shared_ptr<const TImgTabBGR> src = Source();
    ShowTable(ImgFragClean, Crop(*clean_, fragment_));
    ShowTable(ImgFragNoisy, Crop(*src, fragment_));
    // The fragment with room for the largest window around it: inside the fragment the
    // filter then sees what it sees in the whole picture, and the preview is its result.
    const int pad = kMaxWindowSize / 2;
    // Intersected with the picture, so a fragment at a border gets padding only where there are
    // pixels.
    const QRect padded = fragment_.adjusted(-pad, -pad, pad, pad) & QRect(0, 0, TableWidth(*src), TableHeight(*src));
    TImgTabBGR filtered;
    if (RestorationFilterTab(Crop(*src, padded), filtered, filter_))
        ShowTable(ImgFragRestored, Crop(filtered, fragment_.translated(-padded.topLeft())));
    else
        ImgFragRestored->SetPicture(QImage());
}

void TFormRestoration::ShowNoiseNumbers() {
    if (!noisy_) {
        StTxtNoisyMse->setText(QStringLiteral("—"));
        StTxtNoisyPsnr->setText(QStringLiteral("—"));
        return;
    }
    StTxtNoisyMse->setText(MseText(noisyNumbers_.Mse));
    StTxtNoisyPsnr->setText(PsnrText(noisyNumbers_.Mse));
}

void TFormRestoration::ShowRestoredNumbers() {
    // Numbers are shown only for a result made from the current noisy_ and compared with clean_. A
    // result for an earlier noise, or one made before any noise, shows dashes.
    const bool shown = noisy_ && restored_ && restoredCompared_ && restoredSource_ == noisy_;
    StTxtRestoredMse->setText(shown ? MseText(restoredNumbers_.Mse) : QStringLiteral("—"));
    StTxtRestoredPsnr->setText(shown ? PsnrText(restoredNumbers_.Mse) : QStringLiteral("—"));
    StTxtRestoredName->setText(restored_ ? tr("Фильтр: %1").arg(RestorationFilterTitle(restoredFilter_)) : QString());
    if (!shown) {
        StTxtVerdict->setText(noisy_ ? QString() : tr("Добавьте шум: основное изображение станет эталоном."));
        return;
    }
    const double noisy = Psnr(noisyNumbers_.Mse), restored = Psnr(restoredNumbers_.Mse);
    QString verdict;
    // An infinite PSNR for the result and a finite one for the noisy picture counts as complete
    // removal. If the noisy picture's PSNR is infinite, or the result's is no higher, the filter
    // did not help. Worked: 20.50 noisy against 27.30 restored gives "helped" by 6.80 dB.
    if (std::isinf(restored) && !std::isinf(noisy))
        verdict = tr("Фильтр убрал шум полностью.");
    else if (std::isinf(noisy) || restored <= noisy)
        verdict = tr("Фильтр не помог: PSNR ниже на %1 дБ.").arg(QString::number(noisy - restored, 'f', 2));
    else
        verdict = tr("Фильтр помог: PSNR выше на %1 дБ.").arg(QString::number(restored - noisy, 'f', 2));
    // The best of the filters scored since the noise was added, which may be another filter than
    // the one just shown.
    if (!bestName_.isEmpty())
        verdict += QLatin1Char('\n') +
                   tr("Лучший из опробованных: %1 (PSNR %2).").arg(bestName_, QString::number(bestPsnr_, 'f', 2));
    StTxtVerdict->setText(verdict);
}

void TFormRestoration::ShowHistogram() {
    if (!noisy_) {
        ImgNoiseHistogram->Clear();
        StTxtHistogram->setText(tr("Гистограмма шума (зашумлённое − чистое) появится, когда шум будет добавлен."));
        return;
    }
    // Bars come from the actual differences and the line from the model; the impulse model needs
    // the clean picture to weigh its values.
    ImgNoiseHistogram->SetData(NoiseDifferenceCounts(*clean_, *noisy_), NoiseDifferenceModel(noise_, *clean_));
    StTxtHistogram->setText(
        noise_.Model == TNoiseModel::Impulse
            ? tr("Разность «зашумлённое − чистое» (столбики) и модель (линия): перец сдвигает значение c на −c, "
                 "соль на 255 − c; столбик у нуля обрезан.")
            : tr("Разность «зашумлённое − чистое» (столбики) и плотность модели (линия). Значения, упёршиеся "
                 "в 0 или 255, дают разность меньше модели."));
}

void TFormRestoration::CBoxNoiseModelChange() {
    // Clamped so an index of −1 from an empty combo still names a model.
    const TNoiseModelInfo& info = kNoiseModels[size_t(std::clamp(CBoxNoiseModel->currentIndex(), 0, kNoiseModelCount - 1))];
    LbNoiseP1->setText(QLatin1String(info.ParamNames[0]));
    // One-parameter models leave the second label and box empty.
    LbNoiseP2->setText(info.ParamCount == 2 ? QLatin1String(info.ParamNames[1]) : QString());
    EdNoiseP1->setText(ParamText(info.Defaults[0]));
    EdNoiseP2->setText(info.ParamCount == 2 ? ParamText(info.Defaults[1]) : QString());
    QString range;
    switch (info.Model) {
    case TNoiseModel::Gauss: range = tr("MEAN — среднее, SIGMA ≥ 0 — отклонение."); break;
    case TNoiseModel::Uniform: range = tr("Значения от A до B, A ≤ B."); break;
    case TNoiseModel::Rayleigh: range = tr("A — сдвиг, B ≥ 0 — масштаб."); break;
    case TNoiseModel::Exponential: range = tr("A > 0: среднее значение шума 1/A."); break;
    case TNoiseModel::Gamma:
        range = tr("A > 0, B — целое от %1 до %2: сумма B экспоненциальных.").arg(kMinGammaDraws).arg(kMaxGammaDraws);
        break;
    case TNoiseModel::Impulse: range = tr("PA — доля перца (0), PB — доля соли (255); PA, PB ≥ 0, PA + PB ≤ 1."); break;
    }
    // The limit is printed without decimals.
    StTxtNoiseRange->setText(range + QLatin1Char(' ') + tr("Каждое значение не больше %1 по модулю.").arg(kNoiseParamLimit, 0, 'f', 0));
    // A refusal from the previous model no longer applies.
    StTxtNoiseNote->hide();
    UpdateControls();
}

void TFormRestoration::BtnNewSeedClick() {
    // Any 64-bit value; it takes effect at the next click on the noise button.
    EdSeed->setText(QString::number(QRandomGenerator::global()->generate64()));
    StTxtNoiseNote->hide();
}

bool TFormRestoration::ReadNoise(TNoiseSettings& s) {
    s.Model = TNoiseModel(std::clamp(CBoxNoiseModel->currentIndex(), 0, kNoiseModelCount - 1));
    const TNoiseModelInfo& info = NoiseModelInfo(s.Model);
    QString refusal;
    bool seedOk = false;
    // Base 10 over the whole unsigned 64-bit range; a sign, a fraction or a word makes seedOk
    // false.
    s.Seed = EdSeed->text().trimmed().toULongLong(&seedOk, 10);
    // Checks run in order: P1, P2, seed, then ranges. Only the first refusal is shown.
    if (!ReadDecimal(EdNoiseP1->text(), s.P1))
        refusal = TypedTextRefusal(EdNoiseP1->text(), QCoreApplication::translate("TypedText", kNotARealNumber));
    else if (info.ParamCount == 2 && !ReadDecimal(EdNoiseP2->text(), s.P2))
        refusal = TypedTextRefusal(EdNoiseP2->text(), QCoreApplication::translate("TypedText", kNotARealNumber));
    else if (info.ParamCount < 2)
        s.P2 = 0;
    if (refusal.isEmpty() && !seedOk)
        refusal = TypedTextRefusal(EdSeed->text(), tr("Зерно — целое число от 0 до 18446744073709551615."));
    // The range text is added so the student sees the limits beside the refusal.
    if (refusal.isEmpty() && !NoiseSettingsValid(s)) refusal = tr("Параметры вне допустимых пределов.") + QLatin1Char(' ') + StTxtNoiseRange->text();
    if (refusal.isEmpty()) {
        StTxtNoiseNote->hide();
        return true;
    }
    // Beside the boxes, which keep what was typed: the student corrects it there.
    StTxtNoiseNote->setText(refusal);
    StTxtNoiseNote->show();
    return false;
}

void TFormRestoration::BtnAddNoiseClick() {
    if (!clean_) return;
    TNoiseSettings s;
    if (!ReadNoise(s)) return;
    TImgTabBGR noisy;
    {
        // A wait cursor while the noise is made synchronously.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool made = AddNoiseTab(*clean_, noisy, s);
        QApplication::restoreOverrideCursor();
        if (!made) return;
    }
    TCompareResult numbers;
    // A true result from CompareTables means no comparison was made, as StartRestore reads it too,
    // and the noise is then not applied.
    if (CompareTables(*clean_, noisy, numbers)) return;
    noise_ = s;
    noisyNumbers_ = numbers;
    // Copied before noisy is moved to the workspace. noisy_ is set only after ResetNoise, which
    // would otherwise clear it.
    auto kept = std::make_shared<const TImgTabBGR>(noisy);
    ws_.Apply(tr(kUndoNoise), std::move(noisy));
    ResetNoise();
    noisy_ = std::move(kept);
    ShowOverview();
    ShowFragment();
    ShowNoiseNumbers();
    ShowRestoredNumbers();
    ShowHistogram();
    // Starts at once, without the timer, so the new noise is filtered straight away.
    StartRestore();
}

void TFormRestoration::CBoxFilterChange() {
    // Clamped so an index of −1 still names a filter kind.
    filter_.Kind = TRestorationKind(std::clamp(CBoxFilter->currentIndex(), 0, kRestorationKindCount - 1));
    EdFilterChange();
}

void TFormRestoration::EdFilterChange() {
    // The boxes step by two; a typed even size or D is taken to its odd or even neighbour.
    const auto odd = [](QSpinBox* s) {
        if (s->value() % 2 == 0) {
            const QSignalBlocker block(s);
            // Blocked so the correction does not call this handler again: a typed 4 becomes 5.
            s->setValue(s->value() + 1);
        }
    };
    odd(EdWindowSize);
    odd(EdSMax);
    filter_.Size = EdWindowSize->value();
    filter_.SMax = EdSMax->value();
    filter_.Q = EdQ->value();
    UpdateControls();  // D's limit follows the size
    // D's limit, Size² − 1, is even for any odd size, so lowering an odd D by one stays within it:
    // 7 becomes 6.
    if (EdAlphaD->value() % 2 != 0) {
        const QSignalBlocker block(EdAlphaD);
        EdAlphaD->setValue(EdAlphaD->value() - 1);
    }
    filter_.D = EdAlphaD->value();
    ShowFragment();
    // The inspected pixel is explained again under the new settings, but only if one is being
    // shown.
    if (Inspector->Shown().Size > 0) Inspector->Explain(Source(), lastInspected_.x(), lastInspected_.y(), filter_);
    ShowWindowMark();
    RestoreSoon();
}

void TFormRestoration::Inspect(int row, int col) {
    if (!clean_) return;
    // Fragment coordinates are turned into picture coordinates.
    lastInspected_ = QPoint(fragment_.left() + col, fragment_.top() + row);
    Inspector->Explain(Source(), lastInspected_.x(), lastInspected_.y(), filter_);
    ShowWindowMark();
}

void TFormRestoration::ShowWindowMark() {
    // The window is marked in the three views only while the inspected pixel lies inside the
    // fragment; a size of 0 hides the mark.
    const int side = Inspector->Shown().Size;
    const QPoint at = lastInspected_ - fragment_.topLeft();
    const bool inside = side > 0 && QRect(QPoint(0, 0), fragment_.size()).contains(at);
    for (TFragmentView* view : {ImgFragClean, ImgFragNoisy, ImgFragRestored}) view->SetWindowMark(at, inside ? side : 0);
}

bool TFormRestoration::RestoredIsCurrent() const {
    // Compares pointers: a new noisy table makes an older result stale even if its pixels are the
    // same.
    return restored_ && restoredSource_ == Source() && restoredFilter_ == filter_;
}

void TFormRestoration::StartRestore() {
    restoreTimer_->stop();
    if (!clean_) return;
    const std::shared_ptr<const TImgTabBGR> src = Source();
    // Before any noise there is nothing to compare against, and the run only filters.
    const std::shared_ptr<const TImgTabBGR> reference = noisy_ ? clean_ : nullptr;
    // The task gets copies of the pointers and the filter, so settings changed during the run do
    // not reach it.
    const TRestorationFilter f = filter_;
    task_.Start(
        [src, reference, f] {
            TRestorationWork work;
            try {
                work.Done = RestorationFilterTab(*src, work.Restored, f);
                if (work.Done && reference) work.Compared = !CompareTables(*reference, work.Restored, work.Numbers);
            } catch (...) {
                work = TRestorationWork{};
                work.Failure = FailureText(std::current_exception());
            }
            return work;
        },
        [this, src, f](QFuture<TRestorationWork> future) {
            RunCommandGuarded(
                [&] {
                    TRestorationWork work = future.takeResult();
                    // Runs first, so the busy bar stops even when the run failed or did nothing.
                    UpdateControls();
                    if (!work.Failure.isEmpty()) {
                        // A failure also cancels a requested apply.
                        applyPending_ = false;
                        if (CommandReporter()) CommandReporter()->Error(work.Failure);
                        return;
                    }
                    if (!work.Done) return;
                    restored_ = std::make_shared<const TImgTabBGR>(std::move(work.Restored));
                    restoredSource_ = src;
                    restoredFilter_ = f;
                    restoredCompared_ = work.Compared;
                    restoredNumbers_ = work.Numbers;
                    // The best score is kept across runs until ResetNoise clears it.
                    if (work.Compared && Psnr(work.Numbers.Mse) > bestPsnr_) {
                        bestPsnr_ = Psnr(work.Numbers.Mse);
                        bestName_ = RestorationFilterTitle(f);
                    }
                    ShowRestoredNumbers();
                    // An apply asked for while this run was busy is carried out now, once
                    // ApplyRestored finds the result still current.
                    if (applyPending_) ApplyRestored();
                },
                CommandReporter(), nullptr);
        });
    UpdateControls();
}

void TFormRestoration::ApplyRestored() {
    applyPending_ = false;
    if (!RestoredIsCurrent()) return;
    ws_.Apply(tr(kUndoRestoration), *restored_);
}

void TFormRestoration::BtnApplyFilterClick() {
    if (!clean_) return;
    // A current result is applied at once.
    if (RestoredIsCurrent()) return ApplyRestored();
    // The whole picture is still being filtered (or was for other settings): applied
    // once the result for these settings is in.
    applyPending_ = true;
    // A run starts now when none is running, or when one is only waiting on the timer. A run in
    // progress finishes first.
    if (!task_.Running() || restoreTimer_->isActive()) StartRestore();
}

bool TFormRestoration::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgOverview && event->type() == QEvent::MouseButtonPress && clean_) {
        // The press position is turned into a picture pixel by the overview's own zoom.
        const TPoint p = ImgOverview->PixelAt(static_cast<QMouseEvent*>(event)->position());
        RunCommandGuarded([&] { MoveFragment(p.X, p.Y); }, CommandReporter(), nullptr);
        // The press is consumed here and goes no further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lumivex
