#include "GistogramMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "EngineImgService01.h"
#include "ErrorHandler.h"
#include "GistogramDrawing.h"
#include "GistogramPictures.h"
#include "ImageControl.h"
#include "UpDown.h"
#include "VisualPointEditor01.h"
#include "WidgetServices.h"

namespace lumivex {

const char* const kUndoCurve = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Кривая");
const char* const kCaptionGistogram = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "  Гистограммы");
const char* const kCaptionGistSrc =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "   Гистограммы : ОСНОВНОЕ изображение");
const char* const kCaptionGistTrg =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "   Гистограммы : ФИНИШНОЕ изображение");
const char* const kTitleNewFunction = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Новая функция преобразования");
const char* const kTitleSaved = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Выполнено временное сохранение");
const char* const kTitleLoaded = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Загружено временное сохранение");
const char* const kTitleInverted = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Точки инвертированы по Y");
const char* const kTitlePointAdded = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Добавлена новая точка");
const char* const kTitlePointDeleted = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Одна из точек удалена");
const char* const kTitlePointMoved = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Выбранная точка сдвинута");
const char* const kForecastNone =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Основное изображение пусто: прогноза нет.");
const char* const kForecastPreparing =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Основное изображение готовится к прогнозу…");
const char* const kForecastShown =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Серым — основное изображение, цветом — результат функции.");
const char* const kTitleEqualize = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Эквализация гистограммы яркости Y");
const char* const kTitleMatch =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Приведение гистограммы яркости Y к финишному изображению");
const char* const kTitleOtsu = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Порог Оцу по яркости Y : ");
const char* const kTitleStretch =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Растяжение контраста, отсечено с каждого края % : ");
const char* const kStatRowNames[8] = {QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Число точек"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Минимум"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Максимум"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Среднее"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Дисперсия"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Ср. кв. откл."),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Медиана"),
                                      QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Мода")};

namespace {

constexpr int kChartWidth = kGistChartWidth;
constexpr int kChartHeight = kGistChartHeight;
constexpr int kScaleWidth = 16;
// The forecast charts' frames: a one-pixel border, then a strip of the chart's face.
constexpr int kForecastInset = 1 + 2;
constexpr int kForecastColumnWidth = kGistChartWidth + 2 * kForecastInset;
// The window's margins and the tab widget's frame and bar around a page.
const QSize kPageChrome(18, 60);
// What a window manager's title bar and borders take around the window.
const QSize kFrameAllowance(16, 48);

QLabel* SunkenText(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(70);
    return label;
}

// The items are the generators' texts, translated in their context.
QComboBox* PickList(QWidget* parent, const char* name, const char* const* items, int count, int selected) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);  // pick-only: an item is always selected
    for (int i = 0; i < count; ++i) box->addItem(QCoreApplication::translate("GistogramGenerators", items[i]));
    box->setCurrentIndex(selected);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    return box;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFixedWidth(48);
    return edit;
}

// A generator tab's grid: the kind's title and pick list across Span columns, the
// parameters' title under them; the parameters go from row 3, the rest stretches.
QGridLayout* GeneratorGrid(QWidget* tab, const char* kindTitle, QComboBox* kinds, const char* paramsTitle, int span) {
    auto* grid = new QGridLayout(tab);
    for (const char* title : {kindTitle, paramsTitle}) {
        auto* label = new QLabel(TFormGistogram::tr(title), tab);
        label->setWordWrap(true);
        grid->addWidget(label, title == kindTitle ? 0 : 2, 0, 1, span);
    }
    grid->addWidget(kinds, 1, 0, 1, span);
    grid->setRowStretch(5, 1);
    return grid;
}

// A read-only box with the arrow buttons that step the value it shows.
QHBoxLayout* SteppedEdit(QWidget* parent, const char* editName, const char* arrowsName, QLineEdit*& edit,
                         TUpDown*& arrows) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    edit = ReadOnlyEdit(parent, editName, QString());
    arrows = new TUpDown(parent, QString::fromLatin1(arrowsName));
    row->addWidget(edit);
    row->addWidget(arrows);
    return row;
}

QScrollArea* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

}  // namespace

QStringList PointsReport(const TPointArray& points) {
    QStringList lines;
    lines << QCoreApplication::translate("lumivex::TFormGistogram", " Число точек : ") + QString::number(points.size());
    lines << QCoreApplication::translate("lumivex::TFormGistogram", " Список точек в координатах яркости :");
    for (const TPoint& p : points)
        lines << QStringLiteral(" X = %1\t Y = %2").arg(p.X).arg(p.Y);
    return lines;
}

TFormGistogram::TFormGistogram(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormGistogram"));
    setWindowTitle(tr(kCaptionGistogram));
    setModal(true);
    BuildLayout();
    FormCreate();
    FitScreen();
    ConnectHandlers();
}

TFormGistogram::~TFormGistogram() {
    // The editor goes first: it still watches its image.
    delete pointEditor_;
}

void TFormGistogram::FitScreen() {
    // As wide as the pages want to be seen whole, as high as the nominal size, and no
    // larger than the screen (less its window frame); the pages scroll beyond that.
    QSize pages;
    for (int i = 0; i < PageControl1->count(); ++i) {
        auto* area = static_cast<QScrollArea*>(PageControl1->widget(i));
        // The charts' sizes were fixed after the layouts were built: let them see it.
        for (QLayout* l : area->widget()->findChildren<QLayout*>()) l->invalidate();
        pages = pages.expandedTo(area->widget()->sizeHint().expandedTo(area->widget()->minimumSizeHint()));
    }
    const QSize chrome = kPageChrome;
    QSize size(std::max(kGistWindowWidth, pages.width() + chrome.width()), kGistWindowHeight);
    if (const QScreen* where = screen()) size = size.boundedTo(where->availableGeometry().size() - kFrameAllowance);
    resize(size);
}

void TFormGistogram::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 2);
    root->setSpacing(2);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each page scrolls inside a window smaller than it: a small or scaled screen.
    PageControl1->addTab(Scrolled(BuildGistPage()), gistpictures::Histogram(), tr("&Гистограммы"));
    PageControl1->addTab(Scrolled(BuildConvPage()), gistpictures::Curve(), tr("Функции п&реобразования"));
    root->addWidget(PageControl1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    ProgressBar1->setValue(0);
    root->addWidget(ProgressBar1);
    progress_ = TProgressBarSink(ProgressBar1);
}

QWidget* TFormGistogram::BuildGistPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGist"));
    auto* layout = new QHBoxLayout(page);
    // Three charts and the statistics side by side fit 1280 pixels with little to spare.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const auto chartPanel = [&](int row, int col, const char* panelName, const char* chartName, const char* stripName,
                                const char* title, QFrame*& panel, TImageControl*& chart, TImageControl*& strip) {
        auto* caption = new QLabel(tr(title), page);
        caption->setObjectName(QString::fromLatin1(panelName) + QStringLiteral("Title"));
        // Wrapped within the chart's width rather than widening its column.
        caption->setWordWrap(true);
        caption->setMaximumWidth(kChartWidth + 2);
        grid->addWidget(caption, row * 2, col);
        panel = new QFrame(page);
        panel->setObjectName(QString::fromLatin1(panelName));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        chart = new TImageControl(panel);
        chart->setObjectName(QString::fromLatin1(chartName));
        strip = new TImageControl(panel);
        strip->setObjectName(QString::fromLatin1(stripName));
        grid->addWidget(panel, row * 2 + 1, col);
    };
    chartPanel(0, 0, "PanelRed", "ImageGistR", "ImageGRed", QT_TR_NOOP("Нормированная гистограмма канала Red"),
               PanelRed, ImageGistR, ImageGRed);
    chartPanel(0, 1, "PanelGreen", "ImageGistG", "ImageGGreen", QT_TR_NOOP("Нормированная гистограмма канала Green"),
               PanelGreen, ImageGistG, ImageGGreen);
    chartPanel(0, 2, "PanelBlue", "ImageGistB", "ImageGBlue", QT_TR_NOOP("Нормированная гистограмма канала Blue"),
               PanelBlue, ImageGistB, ImageGBlue);
    chartPanel(1, 0, "PanelLight", "ImageGistLight", "ImageGLight",
               QT_TR_NOOP("Нормированная гистограмма канала Light"), PanelLight, ImageGistLight, ImageGLight);
    chartPanel(1, 1, "PanelY", "ImageGistY", "ImageGY",
               QT_TR_NOOP("Гистограмма яркости Y (не Light),\nлиния — накопленная доля точек"), PanelY, ImageGistY,
               ImageGY);
    // Light and Y look alike and are not: the captions' hints say how they differ.
    for (const char* name : {"PanelLightTitle", "PanelYTitle"})
        page->findChild<QLabel*>(QString::fromLatin1(name))
            ->setToolTip(tr("Light — длина вектора из нормированных столбиков R, G и B на каждом уровне, "
                            "а не число точек какой-либо яркости.\n"
                            "Y — число точек каждой яркости Y, той, что меняет функция преобразования; "
                            "линия — доля точек с яркостью не выше уровня (от 0 до 1)."));
    grid->addWidget(BuildMethodsPanel(page), 2, 2, 2, 1);
    // What the Y chart holds under the pointer: the level's count and the share up to it.
    stTextYLevel = new QLabel(page);
    stTextYLevel->setObjectName(QStringLiteral("stTextYLevel"));
    stTextYLevel->setWordWrap(true);
    stTextYLevel->setMaximumWidth(kChartWidth + 2);
    grid->addWidget(stTextYLevel, 4, 1, Qt::AlignTop);
    grid->setRowStretch(4, 1);
    layout->addLayout(grid);
    layout->addWidget(BuildStatPanel(page), 1);
    return page;
}

QWidget* TFormGistogram::BuildStatPanel(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stat = new QFrame(column);
    stat->setObjectName(QStringLiteral("PanelStat"));
    stat->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* form = new QGridLayout(stat);
    form->setContentsMargins(4, 4, 4, 4);
    auto* head = new QLabel(tr("Основные статистические характеристики"), stat);
    head->setWordWrap(true);
    head->setAlignment(Qt::AlignCenter);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    form->addWidget(head, 0, 0, 1, 3);
    stTextNumAll = SunkenText(stat, "stTextNumAll", QStringLiteral("0"));
    stTextLLmp = SunkenText(stat, "stTextLLmp", QString());
    stTextLLmp->setFixedWidth(24);
    stTextLLmp->setAutoFillBackground(true);
    stTextLLevel = SunkenText(stat, "stTextLLevel", QString());
    stTextNumR = SunkenText(stat, "stTextNumR", QStringLiteral("0"));
    stTextNumG = SunkenText(stat, "stTextNumG", QStringLiteral("0"));
    stTextNumB = SunkenText(stat, "stTextNumB", QStringLiteral("0"));
    const auto row = [&](int r, const char* label, QWidget* value, QWidget* extra = nullptr) {
        auto* l = new QLabel(tr(label), stat);
        l->setWordWrap(true);
        form->addWidget(l, r, 0);
        if (extra) {
            form->addWidget(extra, r, 1);
            form->addWidget(value, r, 2);
        } else {
            form->addWidget(value, r, 1, 1, 2);
        }
    };
    row(1, QT_TR_NOOP("Общее число точек в изображении"), stTextNumAll);
    row(2, QT_TR_NOOP("Уровень яркости"), stTextLLevel, stTextLLmp);
    row(3, QT_TR_NOOP("Число  R - точек"), stTextNumR);
    row(4, QT_TR_NOOP("Число  G - точек"), stTextNumG);
    row(5, QT_TR_NOOP("Число  B - точек"), stTextNumB);
    SpBttGistSrc = new QPushButton(tr("Показать гистограмму\n&исходного изображения"), stat);
    SpBttGistSrc->setObjectName(QStringLiteral("SpBttGistSrc"));
    SpBttGistTrg = new QPushButton(tr("Показать гистограмму\n&финишного изображения"), stat);
    SpBttGistTrg->setObjectName(QStringLiteral("SpBttGistTrg"));
    SGridStat = new QTableWidget(8, 4, stat);
    SGridStat->setObjectName(QStringLiteral("SGridStat"));
    SGridStat->setHorizontalHeaderLabels({QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                          QStringLiteral("Y")});
    QStringList rows;
    for (const char* name : kStatRowNames) rows << tr(name);
    SGridStat->setVerticalHeaderLabels(rows);
    SGridStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGridStat->setSelectionMode(QAbstractItemView::NoSelection);
    SGridStat->setFocusPolicy(Qt::NoFocus);
    SGridStat->verticalHeader()->setDefaultSectionSize(SGridStat->fontMetrics().height() + 4);
    SGridStat->horizontalHeader()->setDefaultSectionSize(SGridStat->fontMetrics().horizontalAdvance(
                                                             QStringLiteral("00000.000000")) + 2);
    SGridStat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGridStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SGridStat->setItem(r, c, item);
        }
    const auto fit = [](QTableWidget* t) {
        int w = t->verticalHeader()->sizeHint().width() + 2 * t->frameWidth();
        for (int c = 0; c < t->columnCount(); ++c) w += t->horizontalHeader()->sectionSize(c);
        int h = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
        for (int r = 0; r < t->rowCount(); ++r) h += t->verticalHeader()->sectionSize(r);
        t->setFixedSize(w, h);
    };
    fit(SGridStat);
    auto* statHead = new QLabel(tr("Статистика уровней: R, G, B и яркость Y"), stat);
    statHead->setWordWrap(true);
    form->addWidget(statHead, 6, 0, 1, 3);
    form->addWidget(SGridStat, 7, 0, 1, 3);
    form->addWidget(SpBttGistSrc, 8, 0, 1, 3);
    form->addWidget(SpBttGistTrg, 9, 0, 1, 3);
    layout->addWidget(stat);

    layout->addStretch(1);
    return column;
}

QWidget* TFormGistogram::BuildMethodsPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelStatMethods"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setMaximumWidth(kChartWidth + 2);
    auto* layout = new QVBoxLayout(panel);
    auto* head = new QLabel(tr("Статистические методы преобразования гистограмм"), panel);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    head->setWordWrap(true);
    head->setAlignment(Qt::AlignCenter);
    layout->addWidget(head);
    auto* note = new QLabel(tr("Функция строится по гистограмме яркости Y = √((B²+G²+R²)/3) основного "
                               "изображения и открывается в редакторе с прогнозом результата."),
                            panel);
    note->setWordWrap(true);
    layout->addWidget(note);
    const auto button = [&](const char* name, const char* text, const char* hint) {
        auto* b = new QPushButton(tr(text), panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tr(hint));
        return b;
    };
    SpBttEqualize =
        button("SpBttEqualize", QT_TR_NOOP("Эквализация гистограммы"),
               QT_TR_NOOP("Яркость каждого уровня — доля точек не ярче его: гистограмма Y становится ровнее"));
    SpBttMatch = button("SpBttMatch", QT_TR_NOOP("Приведение к гистограмме\nфинишного изображения"),
                        QT_TR_NOOP("Гистограмма Y основного изображения принимает форму гистограммы Y финишного"));
    SpBttOtsu = button("SpBttOtsu", QT_TR_NOOP("Порог Оцу (бинаризация)"),
                       QT_TR_NOOP("Ступенька на пороге, лучше всего делящем точки на темные и светлые"));
    SpBttStretch =
        button("SpBttStretch", QT_TR_NOOP("Растяжение контраста"),
               QT_TR_NOOP("Отсечь заданную долю самых темных и самых светлых точек и растянуть остальное на 0..255"));
    EdStretch = new QSpinBox(panel);
    EdStretch->setObjectName(QStringLiteral("EdStretch"));
    EdStretch->setRange(0, kStretchMaxPercent);
    EdStretch->setValue(1);
    EdStretch->setSuffix(QStringLiteral(" %"));
    EdStretch->setToolTip(tr("Доля точек, отсекаемая с каждого края гистограммы"));
    layout->addWidget(SpBttEqualize);
    layout->addWidget(SpBttMatch);
    layout->addWidget(SpBttOtsu);
    auto* stretch = new QHBoxLayout;
    stretch->addWidget(SpBttStretch, 1);
    stretch->addWidget(EdStretch);
    layout->addLayout(stretch);
    layout->addStretch(1);
    return panel;
}

QWidget* TFormGistogram::BuildConvPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetConv"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    PanelConv = new QFrame(page);
    PanelConv->setObjectName(QStringLiteral("PanelConv"));
    PanelConv->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImageLTrg = new TImageControl(PanelConv);
    ImageLTrg->setObjectName(QStringLiteral("ImageLTrg"));
    ImageConv = new TImageControl(PanelConv);
    ImageConv->setObjectName(QStringLiteral("ImageConv"));
    ImageLSrc = new TImageControl(PanelConv);
    ImageLSrc->setObjectName(QStringLiteral("ImageLSrc"));
    left->addWidget(PanelConv);
    auto* hint = new QLabel(
        tr("Добавить точку ( Left - DbClick )   Удалить точку ( Right DbClick )   Переместить точку ( Left ) "), page);
    hint->setWordWrap(true);
    hint->setMaximumWidth(kPointEditorSide + kScaleWidth + 2);
    left->addWidget(hint);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(BuildForecastColumn(page));

    auto* right = new QVBoxLayout;
    auto* panel1 = new QWidget(page);
    panel1->setObjectName(QStringLiteral("Panel1"));
    BuildToolBar(panel1);
    // Every tool button in sight, none in an overflow menu.
    panel1->setMinimumWidth(ToolBar1->sizeHint().width());
    right->addWidget(panel1);
    const auto caption = [page](const char* text) {
        auto* l = new QLabel(tr(text), page);
        l->setWordWrap(true);
        return l;
    };
    right->addWidget(caption(QT_TR_NOOP("Кусочно-линейная функция преобразоваия")));
    MemoRep = new QPlainTextEdit(page);
    MemoRep->setObjectName(QStringLiteral("MemoRep"));
    MemoRep->setReadOnly(true);
    MemoRep->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRep->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(MemoRep, 1);
    right->addWidget(caption(QT_TR_NOOP("Генерация таблицы различными функциями")));
    PageControlFunc = new QTabWidget(page);
    PageControlFunc->setObjectName(QStringLiteral("PageControlFunc"));
    PageControlFunc->addTab(BuildSmoothTab(), tr("Гладкие"));
    PageControlFunc->addTab(BuildSpecialTab(), tr("Специальные"));
    right->addWidget(PageControlFunc);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TFormGistogram::BuildForecastColumn(QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("PanelForecast"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* head = new QLabel(tr("Гистограммы результата (прогноз)"), column);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    layout->addWidget(head);
    const auto chart = [&](const char* name, const char* title) {
        layout->addWidget(new QLabel(tr(title), column));
        auto* frame = new QFrame(column);
        frame->setObjectName(QString::fromLatin1(name) + QStringLiteral("Frame"));
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
        // A strip of the chart's face between the bars and the border: a full bar at
        // level 255 would otherwise pass for the border itself.
        frame->setAutoFillBackground(true);
        QPalette face = frame->palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        frame->setPalette(face);
        auto* image = new TImageControl(frame);
        image->setObjectName(QString::fromLatin1(name));
        image->move(kForecastInset, kForecastInset);
        image->SetPicture(QImage(kChartWidth, kForecastHeight, QImage::Format_RGB32));
        FixControlSize(image, kChartWidth, kForecastHeight);
        FixControlSize(frame, kForecastColumnWidth, kForecastHeight + 2 * kForecastInset);
        layout->addWidget(frame);
        return image;
    };
    ImageForecastR = chart("ImageForecastR", "Red");
    ImageForecastG = chart("ImageForecastG", "Green");
    ImageForecastB = chart("ImageForecastB", "Blue");
    ImageForecastLight = chart("ImageForecastLight", "Light");
    stTextForecast = new QLabel(column);
    stTextForecast->setObjectName(QStringLiteral("stTextForecast"));
    stTextForecast->setWordWrap(true);
    stTextForecast->setMaximumWidth(kForecastColumnWidth);
    layout->addWidget(stTextForecast);
    layout->addWidget(new QLabel(tr("Точки функции (X и Y можно ввести)"), column));
    SGridPoints = new QTableWidget(0, 2, column);
    SGridPoints->setObjectName(QStringLiteral("SGridPoints"));
    SGridPoints->setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y")});
    SGridPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SGridPoints->verticalHeader()->setDefaultSectionSize(SGridPoints->fontMetrics().height() + 4);
    SGridPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    SGridPoints->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    SGridPoints->setFixedWidth(kForecastColumnWidth);
    layout->addWidget(SGridPoints, 1);
    return column;
}

void TFormGistogram::BuildToolBar(QWidget* parent) {
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(parent);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    const auto button = [&](const char* name, const char* hint, const QIcon& glyph) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        if (hint) b->setToolTip(tr(hint));
        b->setIcon(glyph);
        b->setAutoRaise(true);
        return b;
    };
    TB1New = button("TB1New", QT_TR_NOOP("Новая функция преобразования"), gistpictures::NewFunction());
    TB1Neg =
        button("TB1Neg", QT_TR_NOOP("Преобразовать функцию в негативную или позитивную"), gistpictures::Negation());
    TB1Run = button("TB1Run",
                    QT_TR_NOOP("Применить функцию преобразования к исходному изображению с результатом в финишном"),
                    gistpictures::Apply());
    TB1Load = button("TB1Load", QT_TR_NOOP("Загрузить временно сохраненную функцию"), gistpictures::TemporaryLoad());
    TB1LoadFromFile = button("TB1LoadFromFile", nullptr, gistpictures::LoadFromFile());
    TB1Save = button("TB1Save", QT_TR_NOOP("Временно сохранить функцию"), gistpictures::TemporarySave());
    TB1SaveToFile = button("TB1SaveToFile", nullptr, gistpictures::SaveToFile());
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1New);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1Neg);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1Run);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1Load);
    ToolBar1->addWidget(TB1LoadFromFile);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(TB1Save);
    ToolBar1->addWidget(TB1SaveToFile);
    layout->addWidget(ToolBar1);
}

QWidget* TFormGistogram::BuildSmoothTab() {
    auto* tab = new QWidget;
    cbBoxFuncFormula = PickList(tab, "cbBoxFuncFormula", kFormulaItems, 6, 0);
    QGridLayout* grid = GeneratorGrid(tab, QT_TR_NOOP("Формула порождающей функции"), cbBoxFuncFormula,
                                      QT_TR_NOOP("Диапазон порождающей функции"), 6);
    grid->addWidget(new QLabel(tr("XB"), tab), 3, 0);
    EdXB = ReadOnlyEdit(tab, "EdXB", QStringLiteral("0"));
    grid->addWidget(EdXB, 3, 1);
    grid->addWidget(new QLabel(tr("XE"), tab), 3, 2);
    grid->addLayout(SteppedEdit(tab, "EdXE", "UpDownX", EdXE, UpDownX), 3, 3);
    grid->addWidget(new QLabel(tr("Число точек", "of the generated curve"), tab), 4, 0, 1, 3);
    cbBoxMaxXNumb = PickList(tab, "cbBoxMaxXNumb", kPointCountItems, 4, kPointCountStartItem);
    grid->addWidget(cbBoxMaxXNumb, 4, 3);
    grid->setColumnStretch(5, 1);
    return tab;
}

QWidget* TFormGistogram::BuildSpecialTab() {
    auto* tab = new QWidget;
    cbBoxFuncType = PickList(tab, "cbBoxFuncType", kSpecialTypeItems, 3, 0);
    QGridLayout* grid = GeneratorGrid(tab, QT_TR_NOOP("Тип специальной порождающей функции"), cbBoxFuncType,
                                      QT_TR_NOOP("Параметры участков специальной функции"), 4);
    grid->addWidget(new QLabel(tr("Ширина решотки"), tab), 3, 0);
    grid->addLayout(SteppedEdit(tab, "EdLGrate", "UpDnLGrate", EdLGrate, UpDnLGrate), 3, 1);
    grid->addWidget(new QLabel(tr("Число участков"), tab), 4, 0);
    cbBoxSectionNumb = PickList(tab, "cbBoxSectionNumb", kSectionItems, 4, 0);
    grid->addWidget(cbBoxSectionNumb, 4, 1);
    grid->setColumnStretch(3, 1);
    return tab;
}

void TFormGistogram::ConnectHandlers() {
    const auto on = [this](auto* sender, auto signal, void (TFormGistogram::*handler)()) {
        ConnectHandler(this, sender, signal, handler);
    };
    on(SpBttGistSrc, &QPushButton::clicked, &TFormGistogram::SpBttGistSrcClick);
    on(SpBttGistTrg, &QPushButton::clicked, &TFormGistogram::SpBttGistTrgClick);
    on(TB1New, &QToolButton::clicked, &TFormGistogram::TB1NewClick);
    on(TB1Neg, &QToolButton::clicked, &TFormGistogram::TB1NegClick);
    on(TB1Run, &QToolButton::clicked, &TFormGistogram::TB1RunClick);
    on(TB1Load, &QToolButton::clicked, &TFormGistogram::TB1LoadClick);
    on(TB1Save, &QToolButton::clicked, &TFormGistogram::TB1SaveClick);
    on(TB1LoadFromFile, &QToolButton::clicked, &TFormGistogram::TB1LoadFromFileClick);
    on(TB1SaveToFile, &QToolButton::clicked, &TFormGistogram::TB1SaveToFileClick);
    on(cbBoxFuncFormula, &QComboBox::activated, &TFormGistogram::cbBoxFuncFormulaClick);
    on(cbBoxMaxXNumb, &QComboBox::activated, &TFormGistogram::cbBoxMaxXNumbClick);
    on(cbBoxFuncType, &QComboBox::activated, &TFormGistogram::cbBoxFuncTypeClick);
    on(cbBoxSectionNumb, &QComboBox::activated, &TFormGistogram::cbBoxSectionNumbClick);
    on(UpDownX, &TUpDown::Clicked, &TFormGistogram::UpDownXClick);
    on(UpDnLGrate, &TUpDown::Clicked, &TFormGistogram::UpDnLGrateClick);
    on(SpBttEqualize, &QPushButton::clicked, &TFormGistogram::SpBttEqualizeClick);
    on(SpBttMatch, &QPushButton::clicked, &TFormGistogram::SpBttMatchClick);
    on(SpBttOtsu, &QPushButton::clicked, &TFormGistogram::SpBttOtsuClick);
    on(SpBttStretch, &QPushButton::clicked, &TFormGistogram::SpBttStretchClick);
    ImageGistLight->setMouseTracking(true);
    ImageGistY->setMouseTracking(true);
    ImageGistY->installEventFilter(this);
    ImageGistLight->installEventFilter(this);
    // The commit runs once the cell editor has closed: a warning box opened while the
    // view still commits would take the focus from an editor it is closing.
    connect(SGridPoints, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int row = item->row(), column = item->column();
        QMetaObject::invokeMethod(
            this, [this, row, column] { RunCommandGuarded([&] { SGridPointsEdited(row, column); }, Rep(), Bar()); },
            Qt::QueuedConnection);
    });
    SetShortcuts();
}

void TFormGistogram::SetShortcuts() {
    // The platform's standard keys for the function's file commands, a new function and
    // closing; the buttons may sit on the hidden tab, so the window holds the keys.
    const struct {
        const char* name;
        QKeySequence::StandardKey key;
        QToolButton* button;
    } keys[] = {
        {"ActLoadFromFile", QKeySequence::Open, TB1LoadFromFile},
        {"ActSaveToFile", QKeySequence::Save, TB1SaveToFile},
        {"ActNew", QKeySequence::New, TB1New},
    };
    for (const auto& k : keys) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.key);
        addAction(action);
        QToolButton* button = k.button;
        connect(action, &QAction::triggered, this, [this, button] {
            PageControl1->setCurrentIndex(1);
            button->click();
        });
    }
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("ActClose"));
    close->setShortcuts(QKeySequence::Close);
    addAction(close);
    connect(close, &QAction::triggered, this, &QDialog::close);
}

void TFormGistogram::FixControlSize(QWidget* control, int w, int h) {
    control->setMinimumSize(w, h);
    control->setMaximumSize(w, h);
    control->resize(w, h);
}

void TFormGistogram::ArrangeGistPanel(QFrame* panel, TImageControl* chart, TImageControl* strip, char letter) {
    chart->move(1, 1);
    chart->SetPicture(QImage(kChartWidth, kChartHeight, QImage::Format_BGR888));
    FixControlSize(chart, kChartWidth, kChartHeight);
    strip->move(1, 1 + kChartHeight);
    DrawHorzScale(letter, strip->Picture(), QSize(kChartWidth, kGistStripHeight));
    strip->Changed();
    FixControlSize(strip, kChartWidth, kGistStripHeight);
    FixControlSize(panel, kChartWidth + 2, kChartHeight + kGistStripHeight + 2);
}

void TFormGistogram::ArrangeConvPanel(QFrame* panel, TImageControl* vScale, TImageControl* editor,
                                      TImageControl* hScale) {
    const int side = kPointEditorSide;
    vScale->move(1, 1);
    DrawVertScale('L', vScale->Picture(), QSize(kScaleWidth, side));
    vScale->Changed();
    editor->move(1 + kScaleWidth, 1);
    editor->SetPicture(QImage(side, side, QImage::Format_RGB32));
    FixControlSize(editor, side, side);
    hScale->move(1 + kScaleWidth, 1 + side);
    DrawHorzScale('L', hScale->Picture(), QSize(side, kScaleWidth));
    hScale->Changed();
    FixControlSize(panel, side + kScaleWidth + 2, side + kScaleWidth + 2);
}

void TFormGistogram::InitUpDowns() {
    // Setting a position emits nothing: no generator runs.
    UpDownX->SetRange(kUpDownXMin, kUpDownXMax);
    UpDownX->SetPosition(kUpDownXStart);
    UpDownX->SetIncrement(kUpDownXIncrement);
    xEnd_ = XEndFromPosition(UpDownX->Position(), UpDownX->Max());
    EdXE->setText(QLocale::system().toString(double(xEnd_), 'g', 15));
    UpDnLGrate->SetIncrement(1);
    UpDnLGrate->SetRange(kLGrateMin, kLGrateMax);
    UpDnLGrate->SetPosition(0);
    EdLGrate->setText(QStringLiteral("0"));
}

void TFormGistogram::FormCreate() {
    ArrangeGistPanel(PanelRed, ImageGistR, ImageGRed, 'R');
    ArrangeGistPanel(PanelGreen, ImageGistG, ImageGGreen, 'G');
    ArrangeGistPanel(PanelBlue, ImageGistB, ImageGBlue, 'B');
    ArrangeGistPanel(PanelLight, ImageGistLight, ImageGLight, 'L');
    ArrangeGistPanel(PanelY, ImageGistY, ImageGY, 'L');
    ArrangeConvPanel(PanelConv, ImageLTrg, ImageConv, ImageLSrc);
    pointEditor_ = new TPointEditor(ImageConv, Rep());
    pointEditor_->setParent(this);
    pointEditor_->Runner = [this](const std::function<void()>& gesture) { RunCommandGuarded(gesture, Rep(), Bar()); };
    pointEditor_->OnChange = [this](TPointEditor&, uint8_t kind) { PointEditorChange(kind); };
    pointEditor_->OnDrag = [this](TPointEditor& editor) {
        const TPointArray points = editor.Model().DraggedPoints();
        ShowPointsTable(points);
        ShowForecast(points);
    };
    RefreshReport(tr(kTitleNewFunction));
    EnsureFunctionsDir(ws_.DataDir, Rep());
    InitUpDowns();
    pointCount_ = kPointCountStart;
    cbBoxMaxXNumb->setCurrentIndex(kPointCountStartItem);
    DrawCharts();
}

void TFormGistogram::showEvent(QShowEvent* event) {
    PageControl1->setCurrentIndex(0);
    QDialog::showEvent(event);
    RunCommandGuarded([this] { PrepareForecast(); }, Rep(), Bar());
}

void TFormGistogram::hideEvent(QHideEvent* event) {
    // The classes of a large picture are worth their memory only while the window is up.
    DropForecast();
    QDialog::hideEvent(event);
}

void TFormGistogram::DropForecast() {
    forecastTask_.Drop();
    forecastPending_ = false;
    predictor_.reset();
    hasPrediction_ = false;
    sourceData_ = TGistogramData{};
}

void TFormGistogram::PrepareForecast() {
    DropForecast();
    forecastPending_ = !ws_.SrcImgTab.empty();  // no main image: nothing to wait for
    if (!forecastPending_) return ShowForecast(pointEditor_->GetPoints());
    // The task sorts its own copy: whatever happens to the main image meanwhile, the
    // classes belong to the picture they were made from, and a later preparation
    // drops them unseen.
    forecastTask_.Start(
        [source = ws_.SrcImgTab] {
            TForecastBase base;
            auto predictor = std::make_shared<TGistogramPredictor>(source);
            if (!predictor->SourceGistograms(base.Source)) base.Source = TGistogramData{};
            base.Predictor = std::move(predictor);
            return base;
        },
        [this](QFuture<TForecastBase> future) {
            RunCommandGuarded([&] { ForecastPrepared(std::move(future)); }, Rep(), Bar());
        });
    ShowForecast(pointEditor_->GetPoints());
}

void TFormGistogram::ForecastPrepared(QFuture<TForecastBase> future) {
    forecastPending_ = false;
    // A point may be held by the mouse meanwhile: forecast it where it is held.
    const TPointArray points = pointEditor_->Model().DraggedPoints();
    // Should the preparation have failed (no memory), taking the result throws it into
    // the general error handler and the column says there is no forecast.
    ShowForecast(points);
    TForecastBase base = future.takeResult();
    predictor_ = std::move(base.Predictor);
    sourceData_ = std::move(base.Source);
    ShowForecast(points);
}

void TFormGistogram::ShowForecast(const TPointArray& points) {
    hasPrediction_ = predictor_ && predictor_->Predict(points, predicted_);
    const QColor face = palette().color(QPalette::Button);
    const std::tuple<TImageControl*, const TLevelBars*, const TLevelBars*, QColor> charts[] = {
        {ImageForecastR, &sourceData_.GistR, &predicted_.GistR, QColor(220, 0, 0)},
        {ImageForecastG, &sourceData_.GistG, &predicted_.GistG, QColor(0, 160, 0)},
        {ImageForecastB, &sourceData_.GistB, &predicted_.GistB, QColor(0, 0, 230)},
        {ImageForecastLight, &sourceData_.GistLight, &predicted_.GistLight, QColor(0, 0, 0)}};
    for (auto [image, behind, front, ink] : charts) {
        DrawGistogramOver(image->Picture(), *behind, hasPrediction_ ? front : nullptr, ink, face);
        image->Changed();
    }
    stTextForecast->setText(tr(hasPrediction_     ? kForecastShown
                               : forecastPending_ ? kForecastPreparing
                                                  : kForecastNone));
}

void TFormGistogram::ShowPointsTable(const TPointArray& points) {
    const QSignalBlocker quiet(SGridPoints);
    SGridPoints->setRowCount(int(points.size()));
    for (int r = 0; r < int(points.size()); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = SGridPoints->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                SGridPoints->setItem(r, c, item);
            }
            item->setText(QString::number(c == 0 ? points[size_t(r)].X : points[size_t(r)].Y));
        }
}

void TFormGistogram::CurveChanged() {
    const TPointArray points = pointEditor_->GetPoints();
    ShowPointsTable(points);
    ShowForecast(points);
}

void TFormGistogram::SGridPointsEdited(int row, int column) {
    const QTableWidgetItem* item = SGridPoints->item(row, column);
    if (!item) return;
    const TPointArray before = pointEditor_->GetPoints();
    if (pointEditor_->TypeCoordinate(row, column, item->text(), Rep()) && pointEditor_->GetPoints() != before)
        PointEditorChange(kChangeMoved);
    else
        CurveChanged();  // the cell shows the point's value again
}

bool TFormGistogram::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImageGistLight && event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        RunCommandGuarded([&] { ImageGistLightMouseMove(x); }, Rep(), Bar());
    } else if (watched == ImageGistY && event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        RunCommandGuarded([&] { ImageGistYMouseMove(x); }, Rep(), Bar());
    }
    return QDialog::eventFilter(watched, event);
}

void TFormGistogram::DrawCharts() {
    const QColor face = palette().color(QPalette::Button);
    const std::pair<TImageControl*, const TLevelBars*> charts[] = {
        {ImageGistR, &data_.GistR}, {ImageGistG, &data_.GistG}, {ImageGistB, &data_.GistB},
        {ImageGistLight, &data_.GistLight}};
    for (auto [image, bars] : charts) {
        DrawGistogram(image->Picture(), *bars, face);
        image->Changed();
    }
    TLevelBars y{};
    const int64_t top = chartsShown_ ? *std::max_element(levels_.Y.begin(), levels_.Y.end()) : 0;
    if (top > 0)
        for (size_t l = 0; l < y.size(); ++l)
            y[l] = int32_t(std::nearbyint(double(kGistBarMax) * double(levels_.Y[l]) / double(top)));
    DrawGistogram(ImageGistY->Picture(), y, face);
    if (chartsShown_) DrawCumulativeCurve(ImageGistY->Picture(), levels_.Y, QColor(200, 0, 0));
    ImageGistY->Changed();
    ShowStatistics();
}

void TFormGistogram::ShowStatistics() {
    const TLevelCounts* channels[4] = {&levels_.R, &levels_.G, &levels_.B, &levels_.Y};
    for (int c = 0; c < 4; ++c) {
        TLevelStats stats;
        const bool shown = chartsShown_ && LevelStatistics(*channels[c], stats);
        // The CLI's stats line, field by field after the name.
        const QStringList fields = shown ? StatsLine(QString(), stats).split(QLatin1Char('\t')).mid(1) : QStringList();
        for (int r = 0; r < SGridStat->rowCount(); ++r) SGridStat->item(r, c)->setText(fields.value(r));
    }
}

void TFormGistogram::ClearGistograms() {
    lumivex::ClearGistograms(data_);
    chartsShown_ = false;
    levels_ = TLevelTables{};
    levelShown_ = -1;
    stTextYLevel->clear();
    DrawCharts();
    ShowReadout();
    setWindowTitle(tr(kCaptionGistogram));
    SpBttGistSrc->setDown(false);
    SpBttGistTrg->setDown(false);
}

void TFormGistogram::CalculateFor(const TImgTabBGR& table, const char* caption) {
    if (CalculateChanels(table, data_, Bar(), Rep())) {
        CountLevels(table, levels_);
        chartsShown_ = true;
        DrawCharts();
        ShowReadout();
    }
    setWindowTitle(tr(caption));
}

void TFormGistogram::ShowReadout() {
    const bool level = chartsShown_ && levelShown_ >= 0;
    stTextNumAll->setText(QString::number(chartsShown_ ? data_.Total : 0));
    stTextLLevel->setText(level ? QString::number(levelShown_) : QString());
    SetWidgetColor(stTextLLmp, QPalette::Window,
                   level ? QColor(levelShown_, levelShown_, levelShown_) : palette().color(QPalette::Window));
    const size_t at = size_t(std::max(levelShown_, 0));
    const std::pair<QLabel*, const TLevelCounts*> counts[] = {
        {stTextNumR, &data_.CountR}, {stTextNumG, &data_.CountG}, {stTextNumB, &data_.CountB}};
    for (auto [label, count] : counts) label->setText(QString::number(level ? (*count)[at] : 0));
}

void TFormGistogram::SpBttGistSrcClick() { CalculateFor(ws_.SrcImgTab, kCaptionGistSrc); }
void TFormGistogram::SpBttGistTrgClick() { CalculateFor(ws_.TrgImgTab, kCaptionGistTrg); }

void TFormGistogram::ImageGistLightMouseMove(int x) {
    // Blank charts have no counts to read.
    if (x < 0 || x >= kGistLevels || !chartsShown_) return;
    levelShown_ = x;
    ShowReadout();
}

void TFormGistogram::ImageGistYMouseMove(int x) {
    if (x < 0 || x >= kGistLevels || !chartsShown_ || levels_.N == 0) return stTextYLevel->clear();
    uint64_t upTo = 0;
    for (int l = 0; l <= x; ++l) upTo += levels_.Y[size_t(l)];
    stTextYLevel->setText(tr("Y = %1: точек %2, накопленная доля %3")
                              .arg(x)
                              .arg(levels_.Y[size_t(x)])
                              .arg(QLocale::system().toString(double(upTo) / double(levels_.N), 'f', 4)));
}

void TFormGistogram::ShowPointsReport(const TPointArray& points) {
    for (const QString& line : PointsReport(points)) MemoRep->appendPlainText(line);
}

void TFormGistogram::RefreshReport(const QString& title) {
    const TPointArray points = pointEditor_->GetPoints();
    MemoRep->clear();
    MemoRep->appendPlainText(title);
    ShowPointsReport(points);
    CurveChanged();
}

void TFormGistogram::PointEditorChange(uint8_t kind) {
    MemoRep->clear();
    const char* title = kind == kChangeAdded     ? kTitlePointAdded
                        : kind == kChangeDeleted ? kTitlePointDeleted
                        : kind == kChangeMoved   ? kTitlePointMoved
                                                 : nullptr;
    if (title) RefreshReport(tr(title));
}

void TFormGistogram::TB1NewClick() {
    pointEditor_->NewFunction(false);
    RefreshReport(tr(kTitleNewFunction));
}

void TFormGistogram::TB1NegClick() {
    pointEditor_->InvertY();
    RefreshReport(tr(kTitleInverted));
}

void TFormGistogram::TB1SaveClick() {
    savedPoints_ = pointEditor_->GetPoints();
    RefreshReport(tr(kTitleSaved));
}

void TFormGistogram::TB1LoadClick() {
    pointEditor_->SetPoints(savedPoints_);
    RefreshReport(tr(kTitleLoaded));
}

void TFormGistogram::TB1SaveToFileClick() {
    SaveFunctionFile(ws_.Dialogs, Rep(), ws_.DataDir, pointEditor_->GetPoints());
}

void TFormGistogram::TB1LoadFromFileClick() {
    TPointArray points;
    LoadFunctionFile(ws_.Dialogs, Rep(), ws_.DataDir, points, fileReader_);
    if (points.empty()) return;
    pointEditor_->SetPoints(points);
    MemoRep->clear();
    ShowPointsReport(points);
    CurveChanged();
}

void TFormGistogram::TB1RunClick() {
    ws_.ApplyComputed(tr(kUndoCurve), [this](TImgTabBGR& dst) {
        ApplyFuncToTab(ws_.SrcImgTab, dst, pointEditor_->GetPoints(), funcSegments_, Bar(), Rep());
    });
    SpBttGistTrgClick();
    ws_.GistogramApplied = true;
    close();
}

void TFormGistogram::ShowGenerated(const TPointArray& points) {
    pointEditor_->SetPoints(points);
    MemoRep->clear();
    ShowPointsReport(points);
    CurveChanged();
}

void TFormGistogram::GenerateSmooth(int kind) {
    TPointArray points;
    switch (GenerateSmoothPoints(kind, xEnd_, pointCount_, points)) {
    case TGenerated::Points: ShowGenerated(points); break;
    case TGenerated::Refused:
        if (Rep()) Rep()->Information(QCoreApplication::translate("GistogramGenerators", kMsgBadGenerator));
        break;
    case TGenerated::Nothing: break;
    }
}

void TFormGistogram::GenerateSpecial() {
    TPointArray points;
    if (GenerateSpecialPoints(cbBoxFuncType->currentIndex(), cbBoxSectionNumb->currentIndex(), UpDnLGrate->Position(),
                              points) == TGenerated::Points)
        ShowGenerated(points);
}

void TFormGistogram::cbBoxFuncFormulaClick() { GenerateSmooth(cbBoxFuncFormula->currentIndex()); }

void TFormGistogram::UpDownXClick() {
    xEnd_ = XEndFromPosition(UpDownX->Position(), UpDownX->Max());
    EdXE->setText(QLocale::system().toString(double(xEnd_), 'g', 15));
    GenerateSmooth(cbBoxFuncFormula->currentIndex());
}

void TFormGistogram::cbBoxMaxXNumbClick() {
    pointCount_ = PointCountFromItem(cbBoxMaxXNumb->currentIndex());
    GenerateSmooth(cbBoxFuncFormula->currentIndex());
}

void TFormGistogram::cbBoxFuncTypeClick() { GenerateSpecial(); }
void TFormGistogram::cbBoxSectionNumbClick() { GenerateSpecial(); }

void TFormGistogram::RunMethod(const std::function<QString(const TPointArray&)>& title, const TMethod& method) {
    TLevelTables main;
    CountLevels(ws_.SrcImgTab, main);
    TPointArray points;
    if (const char* failure = main.N == 0 ? kMsgStatNoPixels : method(main.Y, points)) {
        Warn(Rep(), QCoreApplication::translate("GistogramStatistics", failure));
        return;
    }
    LoadMethodCurve(ThinPoints(points), title(points));
}

void TFormGistogram::LoadMethodCurve(const TPointArray& points, const QString& title) {
    pointEditor_->SetPoints(points);
    // The editor starts from rising or falling end points; a method's curve may end
    // anywhere on the first and last columns.
    const TPointArray loaded = pointEditor_->GetPoints();
    const std::pair<int, int> ends[] = {{0, points.front().Y}, {int(loaded.size()) - 1, points.back().Y}};
    for (auto [index, y] : ends)
        if (loaded[size_t(index)].Y != y) pointEditor_->TypeCoordinate(index, 1, QString::number(y), Rep());
    MemoRep->clear();
    MemoRep->appendPlainText(title);
    ShowPointsReport(pointEditor_->GetPoints());
    CurveChanged();
    PageControl1->setCurrentIndex(1);
}

void TFormGistogram::SpBttEqualizeClick() {
    RunMethod([](const TPointArray&) { return tr(kTitleEqualize); }, &EqualizePoints);
}

void TFormGistogram::SpBttMatchClick() {
    TLevelTables finish;
    CountLevels(ws_.TrgImgTab, finish);
    RunMethod([](const TPointArray&) { return tr(kTitleMatch); },
              [&](const TLevelCounts& y, TPointArray& points) { return MatchPoints(y, finish.Y, points); });
}

void TFormGistogram::SpBttOtsuClick() {
    // The step's rise is at the threshold: the point after (0, 0) or that point itself.
    RunMethod([](const TPointArray& p) { return tr(kTitleOtsu) + QString::number(p[p.size() - 2].X); }, &OtsuPoints);
}

void TFormGistogram::SpBttStretchClick() {
    const int percent = EdStretch->value();
    RunMethod([percent](const TPointArray&) { return tr(kTitleStretch) + QString::number(percent); },
              [percent](const TLevelCounts& y, TPointArray& points) { return StretchPoints(y, percent, points); });
}

void TFormGistogram::UpDnLGrateClick() {
    EdLGrate->setText(QString::number(UpDnLGrate->Position()));
    GenerateSpecial();
}

}  // namespace lumivex
