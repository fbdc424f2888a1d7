#include "GistogramMain.h"

#include <QComboBox>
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
#include <QSignalBlocker>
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
#include "ImageControl.h"
#include "VisualPointEditor01.h"
#include "WidgetServices.h"

namespace lumivex {

const char* const kCaptionGistogram = "  Гистограммы";
const char* const kCaptionGistSrc = "   Гистограммы : ОСНОВНОЕ изображение";
const char* const kCaptionGistTrg = "   Гистограммы : ФИНИШНОЕ изображение";
const char* const kTitleNewFunction = "Новая функция преобразования";
const char* const kTitleSaved = "Выполнено временное сохранение";
const char* const kTitleLoaded = "Загружено временное сохранение";
const char* const kTitleInverted = "Точки инвертированы по Y";
const char* const kTitlePointAdded = "Добавлена новая точка";
const char* const kTitlePointDeleted = "Одна из точек удалена";
const char* const kTitlePointMoved = "Выбранная точка сдвинута";
const char* const kForecastNone = "Основное изображение пусто: прогноза нет.";

namespace {

QString Tr(const char* text) { return QString::fromUtf8(text); }

constexpr int kChartWidth = 256;
constexpr int kChartHeight = 240;
constexpr int kStripHeight = 10;
constexpr int kScaleWidth = 16;
constexpr int kForecastHeight = 64;

// The glyphs of the tool bar and the tabs, drawn in code.
QIcon Glyph(int index) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 60), blue(40, 100, 200), green(30, 140, 60), orange(230, 140, 20);
    const auto box = [&] {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(3.5, 12.5, 17, 9));
    };
    const auto arrow = [&](bool down, const QColor& c) {
        p.setPen(QPen(c, 2.5));
        p.drawLine(QPointF(12, 2), QPointF(12, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPolygonF head;
        if (down) head << QPointF(7, 8) << QPointF(17, 8) << QPointF(12, 14);
        else head << QPointF(7, 6) << QPointF(17, 6) << QPointF(12, 0);
        p.drawPolygon(head);
    };
    switch (index) {
    case 0:  // histogram bars
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        for (int i = 0; i < 5; ++i) p.drawRect(QRectF(2 + 4 * i, 22 - (i % 3 + 1) * 6, 3, (i % 3 + 1) * 6));
        break;
    case 1:  // a curve on axes
    case 2: {  // new function: the diagonal
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(3, 2), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(22, 21));
        p.setPen(QPen(index == 1 ? orange : blue, 2));
        if (index == 1) {
            QPainterPath path(QPointF(4, 20));
            path.cubicTo(QPointF(10, 20), QPointF(14, 4), QPointF(21, 3));
            p.drawPath(path);
        } else {
            p.drawLine(QPointF(4, 20), QPointF(21, 3));
        }
        break;
    }
    case 3:  // temporary save: into the box
        box();
        arrow(true, green);
        break;
    case 4:  // temporary load: out of the box
        box();
        arrow(false, blue);
        break;
    case 6:  // negation: half dark, half light
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setBrush(ink);
        p.drawPie(QRectF(3, 3, 18, 18), 90 * 16, 180 * 16);
        break;
    case 7:  // load from a file: an open folder
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF{{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 20}, {2, 20}});
        break;
    case 8:  // save to a file: a disk
        p.setPen(QPen(ink, 1.2));
        p.setBrush(blue);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.drawRect(QRectF(6, 13, 12, 8));
        break;
    case 11:  // apply: a green run arrow
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygonF{{5, 3}, {21, 12}, {5, 21}});
        break;
    default:
        break;
    }
    return QIcon(pm);
}

QLabel* SunkenText(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(70);
    return label;
}

QComboBox* PickList(QWidget* parent, const char* name, const char* const* items, int count, int selected) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);  // pick-only: an item is always selected
    for (int i = 0; i < count; ++i) box->addItem(Tr(items[i]));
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

}  // namespace

// Two arrow buttons that step a position between a minimum and a maximum and report
// each click.
class TUpDown : public QWidget {
public:
    TUpDown(QWidget* parent, const char* name) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (auto [button, arrow, suffix, sign] :
             {std::tuple{&up_, Qt::UpArrow, "Up", 1}, std::tuple{&down_, Qt::DownArrow, "Down", -1}}) {
            *button = new QToolButton(this);
            (*button)->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(suffix));
            (*button)->setArrowType(arrow);
            (*button)->setFixedSize(18, 12);
            layout->addWidget(*button);
            const int step = sign;
            QObject::connect(*button, &QToolButton::clicked, this, [this, step] { Step(step); });
        }
    }
    int Min = 0, Max = 100, Increment = 1, Position = 0;
    std::function<void()> OnClick;

private:
    void Step(int sign) {
        const int next = std::clamp(Position + sign * Increment, Min, Max);
        if (next == Position) return;
        Position = next;
        if (OnClick) OnClick();
    }
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

QStringList PointsReport(const TPointArray& points) {
    QStringList lines;
    lines << Tr(" Число точек : ") + QString::number(points.size());
    lines << Tr(" Список точек в координатах яркости :");
    for (const TPoint& p : points)
        lines << QStringLiteral(" X = %1\t Y = %2").arg(p.X).arg(p.Y);
    return lines;
}

TFormGistogram::TFormGistogram(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormGistogram"));
    setWindowTitle(Tr(kCaptionGistogram));
    setModal(true);
    BuildLayout();
    resize(820, 646);
    FormCreate();
    ConnectHandlers();
}

TFormGistogram::~TFormGistogram() {
    // The editor goes first: it still watches its image.
    delete pointEditor_;
    delete progress_;
}

IProgress* TFormGistogram::Bar() const { return progress_; }

void TFormGistogram::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 2);
    root->setSpacing(2);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildGistPage(), Glyph(0), Tr("&Гистограммы"));
    PageControl1->addTab(BuildConvPage(), Glyph(1), Tr("Функции п&реобразования"));
    root->addWidget(PageControl1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    ProgressBar1->setValue(0);
    root->addWidget(ProgressBar1);
    progress_ = new TProgressBarSink(ProgressBar1);
}

QWidget* TFormGistogram::BuildGistPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGist"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const auto chartPanel = [&](int row, int col, const char* panelName, const char* chartName, const char* stripName,
                                const char* title, QFrame*& panel, TImageControl*& chart, TImageControl*& strip) {
        auto* caption = new QLabel(Tr(title), page);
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
    chartPanel(0, 0, "PanelRed", "ImageGistR", "ImageGRed", "Нормированная гистограмма канала Red", PanelRed, ImageGistR,
               ImageGRed);
    chartPanel(0, 1, "PanelGreen", "ImageGistG", "ImageGGreen", "Нормированная гистограмма канала Green", PanelGreen,
               ImageGistG, ImageGGreen);
    chartPanel(1, 0, "PanelBlue", "ImageGistB", "ImageGBlue", "Нормированная гистограмма канала Blue", PanelBlue,
               ImageGistB, ImageGBlue);
    chartPanel(1, 1, "PanelLight", "ImageGistLight", "ImageGLight", "Нормированная гистограмма канала Light",
               PanelLight, ImageGistLight, ImageGLight);
    grid->setRowStretch(4, 1);
    layout->addLayout(grid);
    layout->addWidget(BuildStatPanel(page), 1);
    return page;
}

QWidget* TFormGistogram::BuildStatPanel(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(2, 0, 0, 0);
    auto* stat = new QFrame(column);
    stat->setObjectName(QStringLiteral("PanelStat"));
    stat->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* form = new QGridLayout(stat);
    auto* head = new QLabel(Tr("Основные статистические характеристики"), stat);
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
        auto* l = new QLabel(Tr(label), stat);
        l->setWordWrap(true);
        form->addWidget(l, r, 0);
        if (extra) {
            form->addWidget(extra, r, 1);
            form->addWidget(value, r, 2);
        } else {
            form->addWidget(value, r, 1, 1, 2);
        }
    };
    row(1, "Общее число точек в изображении", stTextNumAll);
    row(2, "Уровень яркости", stTextLLevel, stTextLLmp);
    row(3, "Число  R - точек", stTextNumR);
    row(4, "Число  G - точек", stTextNumG);
    row(5, "Число  B - точек", stTextNumB);
    SpBttGistSrc = new QPushButton(Tr("Показать гистограмму\n&исходного изображения"), stat);
    SpBttGistSrc->setObjectName(QStringLiteral("SpBttGistSrc"));
    SpBttGistTrg = new QPushButton(Tr("Показать гистограмму\n&финишного изображения"), stat);
    SpBttGistTrg->setObjectName(QStringLiteral("SpBttGistTrg"));
    form->addWidget(SpBttGistSrc, 6, 0, 1, 3);
    form->addWidget(SpBttGistTrg, 7, 0, 1, 3);
    layout->addWidget(stat);

    auto* plans = new QFrame(column);
    plans->setObjectName(QStringLiteral("PanelStatMethods"));
    plans->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* plansLayout = new QVBoxLayout(plans);
    auto* plansHead = new QLabel(Tr("Статистические методы преобразования гистограмм"), plans);
    plansHead->setFont(bold);
    for (QLabel* l : {plansHead, new QLabel(Tr("Вычисление моды, среднего и дисперсии гистограммы - "
                                                  "тема самостоятельной работы студентов."),
                                             plans),
                      new QLabel(Tr("Статистические методы преобразования гистограмм будут "
                                    "реализованы студентами в следующих версиях."),
                                 plans)}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        plansLayout->addWidget(l);
    }
    layout->addWidget(plans);
    layout->addStretch(1);
    return column;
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
        Tr("Добавить точку ( Left - DbClick )   Удалить точку ( Right DbClick )   Переместить точку ( Left ) "), page);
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
        auto* l = new QLabel(Tr(text), page);
        l->setWordWrap(true);
        return l;
    };
    right->addWidget(caption("Кусочно-линейная функция преобразоваия"));
    MemoRep = new QPlainTextEdit(page);
    MemoRep->setObjectName(QStringLiteral("MemoRep"));
    MemoRep->setReadOnly(true);
    MemoRep->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRep->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(MemoRep, 1);
    right->addWidget(caption("Генерация таблицы различными функциями"));
    PageControlFunc = new QTabWidget(page);
    PageControlFunc->setObjectName(QStringLiteral("PageControlFunc"));
    PageControlFunc->addTab(BuildSmoothTab(), Tr("Гладкие"));
    PageControlFunc->addTab(BuildSpecialTab(), Tr("Специальные"));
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
    auto* head = new QLabel(Tr("Гистограммы результата (прогноз)"), column);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    layout->addWidget(head);
    const auto chart = [&](const char* name, const char* title) {
        layout->addWidget(new QLabel(Tr(title), column));
        auto* frame = new QFrame(column);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* image = new TImageControl(frame);
        image->setObjectName(QString::fromLatin1(name));
        image->move(1, 1);
        image->SetPicture(QImage(kChartWidth, kForecastHeight, QImage::Format_RGB32));
        FixControlSize(image, kChartWidth, kForecastHeight);
        FixControlSize(frame, kChartWidth + 2, kForecastHeight + 2);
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
    stTextForecast->setMaximumWidth(kChartWidth + 2);
    layout->addWidget(stTextForecast);
    layout->addWidget(new QLabel(Tr("Точки функции (X и Y можно ввести)"), column));
    SGridPoints = new QTableWidget(0, 2, column);
    SGridPoints->setObjectName(QStringLiteral("SGridPoints"));
    SGridPoints->setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y")});
    SGridPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SGridPoints->verticalHeader()->setDefaultSectionSize(SGridPoints->fontMetrics().height() + 4);
    SGridPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    SGridPoints->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    SGridPoints->setFixedWidth(kChartWidth + 2);
    layout->addWidget(SGridPoints, 1);
    return column;
}

void TFormGistogram::BuildToolBar(QWidget* parent) {
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(parent);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    const auto button = [&](const char* name, const char* hint, int glyph) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        if (hint) b->setToolTip(Tr(hint));
        b->setIcon(Glyph(glyph));
        b->setAutoRaise(true);
        return b;
    };
    TB1New = button("TB1New", "Новая функция преобразования", 2);
    TB1Neg = button("TB1Neg", "Преобразовать функцию в негативную или позитивную", 6);
    TB1Run = button("TB1Run", "Применить функцию преобразования к исходному изображению с результатом в финишном", 11);
    TB1Load = button("TB1Load", "Загрузить временно сохраненную функцию", 4);
    TB1LoadFromFile = button("TB1LoadFromFile", nullptr, 7);
    TB1Save = button("TB1Save", "Временно сохранить функцию", 3);
    TB1SaveToFile = button("TB1SaveToFile", nullptr, 8);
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
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(Tr("Формула порождающей функции"), tab), 0, 0, 1, 6);
    cbBoxFuncFormula = PickList(tab, "cbBoxFuncFormula", kFormulaItems, 6, 0);
    grid->addWidget(cbBoxFuncFormula, 1, 0, 1, 6);
    grid->addWidget(new QLabel(Tr("Диапазон порождающей функции"), tab), 2, 0, 1, 6);
    grid->addWidget(new QLabel(Tr("XB"), tab), 3, 0);
    EdXB = ReadOnlyEdit(tab, "EdXB", QStringLiteral("0"));
    grid->addWidget(EdXB, 3, 1);
    grid->addWidget(new QLabel(Tr("XE"), tab), 3, 2);
    auto* xe = new QHBoxLayout;
    xe->setSpacing(0);
    EdXE = ReadOnlyEdit(tab, "EdXE", QString());
    UpDownX = new TUpDown(tab, "UpDownX");
    xe->addWidget(EdXE);
    xe->addWidget(UpDownX);
    grid->addLayout(xe, 3, 3);
    grid->addWidget(new QLabel(Tr("Число точек"), tab), 4, 0, 1, 3);
    cbBoxMaxXNumb = PickList(tab, "cbBoxMaxXNumb", kPointCountItems, 4, kPointCountStartItem);
    grid->addWidget(cbBoxMaxXNumb, 4, 3);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(5, 1);
    for (QLabel* l : tab->findChildren<QLabel*>()) l->setWordWrap(true);
    return tab;
}

QWidget* TFormGistogram::BuildSpecialTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(Tr("Тип специальной порождающей функции"), tab), 0, 0, 1, 4);
    cbBoxFuncType = PickList(tab, "cbBoxFuncType", kSpecialTypeItems, 3, 0);
    grid->addWidget(cbBoxFuncType, 1, 0, 1, 4);
    grid->addWidget(new QLabel(Tr("Параметры участков специальной функции"), tab), 2, 0, 1, 4);
    grid->addWidget(new QLabel(Tr("Ширина решотки"), tab), 3, 0);
    auto* lg = new QHBoxLayout;
    lg->setSpacing(0);
    EdLGrate = ReadOnlyEdit(tab, "EdLGrate", QStringLiteral("0"));
    UpDnLGrate = new TUpDown(tab, "UpDnLGrate");
    lg->addWidget(EdLGrate);
    lg->addWidget(UpDnLGrate);
    grid->addLayout(lg, 3, 1);
    grid->addWidget(new QLabel(Tr("Число участков"), tab), 4, 0);
    cbBoxSectionNumb = PickList(tab, "cbBoxSectionNumb", kSectionItems, 4, 0);
    grid->addWidget(cbBoxSectionNumb, 4, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    for (QLabel* l : tab->findChildren<QLabel*>()) l->setWordWrap(true);
    return tab;
}

template <typename Sender, typename Signal>
void TFormGistogram::Guard(Sender* sender, Signal signal, void (TFormGistogram::*handler)()) {
    ConnectGuarded(sender, signal, this, [this] { return Rep(); }, [this] { return Bar(); },
                   [this, handler](auto&&...) { (this->*handler)(); });
}

void TFormGistogram::ConnectHandlers() {
    Guard(SpBttGistSrc, &QPushButton::clicked, &TFormGistogram::SpBttGistSrcClick);
    Guard(SpBttGistTrg, &QPushButton::clicked, &TFormGistogram::SpBttGistTrgClick);
    Guard(TB1New, &QToolButton::clicked, &TFormGistogram::TB1NewClick);
    Guard(TB1Neg, &QToolButton::clicked, &TFormGistogram::TB1NegClick);
    Guard(TB1Run, &QToolButton::clicked, &TFormGistogram::TB1RunClick);
    Guard(TB1Load, &QToolButton::clicked, &TFormGistogram::TB1LoadClick);
    Guard(TB1Save, &QToolButton::clicked, &TFormGistogram::TB1SaveClick);
    Guard(TB1LoadFromFile, &QToolButton::clicked, &TFormGistogram::TB1LoadFromFileClick);
    Guard(TB1SaveToFile, &QToolButton::clicked, &TFormGistogram::TB1SaveToFileClick);
    Guard(cbBoxFuncFormula, &QComboBox::activated, &TFormGistogram::cbBoxFuncFormulaClick);
    Guard(cbBoxMaxXNumb, &QComboBox::activated, &TFormGistogram::cbBoxMaxXNumbClick);
    Guard(cbBoxFuncType, &QComboBox::activated, &TFormGistogram::cbBoxFuncTypeClick);
    Guard(cbBoxSectionNumb, &QComboBox::activated, &TFormGistogram::cbBoxSectionNumbClick);
    const auto guarded = [this](void (TFormGistogram::*handler)()) {
        return [this, handler] { RunCommandGuarded([&] { (this->*handler)(); }, Rep(), Bar()); };
    };
    UpDownX->OnClick = guarded(&TFormGistogram::UpDownXClick);
    UpDnLGrate->OnClick = guarded(&TFormGistogram::UpDnLGrateClick);
    ImageGistLight->setMouseTracking(true);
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
    DrawHorzScale(letter, strip->Picture(), QSize(kChartWidth, kStripHeight));
    strip->Changed();
    FixControlSize(strip, kChartWidth, kStripHeight);
    FixControlSize(panel, kChartWidth + 2, kChartHeight + kStripHeight + 2);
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
    UpDownX->Min = kUpDownXMin;
    UpDownX->Max = kUpDownXMax;
    UpDownX->Position = kUpDownXStart;
    UpDownX->Increment = kUpDownXIncrement;
    xEnd_ = XEndFromPosition(UpDownX->Position, UpDownX->Max);
    EdXE->setText(QLocale::system().toString(double(xEnd_), 'g', 15));
    UpDnLGrate->Increment = 1;
    UpDnLGrate->Min = kLGrateMin;
    UpDnLGrate->Max = kLGrateMax;
    UpDnLGrate->Position = 0;
    EdLGrate->setText(QStringLiteral("0"));
}

void TFormGistogram::FormCreate() {
    ArrangeGistPanel(PanelRed, ImageGistR, ImageGRed, 'R');
    ArrangeGistPanel(PanelGreen, ImageGistG, ImageGGreen, 'G');
    ArrangeGistPanel(PanelBlue, ImageGistB, ImageGBlue, 'B');
    ArrangeGistPanel(PanelLight, ImageGistLight, ImageGLight, 'L');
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
    RefreshReport(Tr(kTitleNewFunction));
    EnsureFunctionsDir(ws_.ProgramDir, Rep());
    InitUpDowns();
    pointCount_ = kPointCountStart;
    cbBoxMaxXNumb->setCurrentIndex(kPointCountStartItem);
    DrawCharts();
}

void TFormGistogram::showEvent(QShowEvent* event) {
    PageControl1->setCurrentIndex(0);
    QDialog::showEvent(event);
    // The main image cannot change while this modal window is up.
    RunCommandGuarded([this] { PrepareForecast(); }, Rep(), Bar());
}

void TFormGistogram::hideEvent(QHideEvent* event) {
    // The classes of a large picture are worth their memory only while the window is up.
    predictor_.reset();
    QDialog::hideEvent(event);
}

void TFormGistogram::PrepareForecast() {
    predictor_.reset();
    hasPrediction_ = false;
    predictor_ = std::make_unique<TGistogramPredictor>(ws_.SrcImgTab);
    if (!predictor_->SourceGistograms(sourceData_)) sourceData_ = TGistogramData{};
    ShowForecast(pointEditor_->GetPoints());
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
    stTextForecast->setText(hasPrediction_ ? Tr("Серым — основное изображение, цветом — результат функции.")
                                           : Tr(kForecastNone));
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
}

void TFormGistogram::ClearGistograms() {
    lumivex::ClearGistograms(data_);
    DrawCharts();
    SpBttGistSrc->setDown(false);
    SpBttGistTrg->setDown(false);
}

void TFormGistogram::CalculateFor(const TImgTabBGR& table, const char* caption) {
    if (CalculateChanels(table, data_, Bar(), Rep())) {
        stTextNumAll->setText(QString::number(data_.Total));
        DrawCharts();
    }
    setWindowTitle(Tr(caption));
}

void TFormGistogram::SpBttGistSrcClick() { CalculateFor(ws_.SrcImgTab, kCaptionGistSrc); }
void TFormGistogram::SpBttGistTrgClick() { CalculateFor(ws_.TrgImgTab, kCaptionGistTrg); }

void TFormGistogram::ImageGistLightMouseMove(int x) {
    if (x < 0 || x > 255) return;
    SetWidgetColor(stTextLLmp, QPalette::Window, QColor(x, x, x));
    stTextLLevel->setText(QString::number(x));
    stTextNumR->setText(QString::number(data_.CountR[size_t(x)]));
    stTextNumG->setText(QString::number(data_.CountG[size_t(x)]));
    stTextNumB->setText(QString::number(data_.CountB[size_t(x)]));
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
    if (title) RefreshReport(Tr(title));
}

void TFormGistogram::TB1NewClick() {
    pointEditor_->NewFunction(false);
    RefreshReport(Tr(kTitleNewFunction));
}

void TFormGistogram::TB1NegClick() {
    pointEditor_->InvertY();
    RefreshReport(Tr(kTitleInverted));
}

void TFormGistogram::TB1SaveClick() {
    savedPoints_ = pointEditor_->GetPoints();
    RefreshReport(Tr(kTitleSaved));
}

void TFormGistogram::TB1LoadClick() {
    pointEditor_->SetPoints(savedPoints_);
    RefreshReport(Tr(kTitleLoaded));
}

void TFormGistogram::TB1SaveToFileClick() {
    SaveFunctionFile(ws_.Dialogs, Rep(), ws_.ProgramDir, pointEditor_->GetPoints());
}

void TFormGistogram::TB1LoadFromFileClick() {
    TPointArray points;
    LoadFunctionFile(ws_.Dialogs, Rep(), ws_.ProgramDir, points, fileReader_);
    if (points.empty()) return;
    pointEditor_->SetPoints(points);
    MemoRep->clear();
    ShowPointsReport(points);
    CurveChanged();
}

void TFormGistogram::TB1RunClick() {
    ApplyFuncToTab(ws_.SrcImgTab, ws_.TrgImgTab, pointEditor_->GetPoints(), funcSegments_, Bar(), Rep());
    if (ws_.ShowResult) ws_.ShowResult(kSlotFinish);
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
        if (Rep()) Rep()->Information(Tr(kMsgBadGenerator));
        break;
    case TGenerated::Nothing: break;
    }
}

void TFormGistogram::GenerateSpecial() {
    TPointArray points;
    if (GenerateSpecialPoints(cbBoxFuncType->currentIndex(), cbBoxSectionNumb->currentIndex(), UpDnLGrate->Position,
                              points) == TGenerated::Points)
        ShowGenerated(points);
}

void TFormGistogram::cbBoxFuncFormulaClick() { GenerateSmooth(cbBoxFuncFormula->currentIndex()); }

void TFormGistogram::UpDownXClick() {
    xEnd_ = XEndFromPosition(UpDownX->Position, UpDownX->Max);
    EdXE->setText(QLocale::system().toString(double(xEnd_), 'g', 15));
    GenerateSmooth(cbBoxFuncFormula->currentIndex());
}

void TFormGistogram::cbBoxMaxXNumbClick() {
    pointCount_ = PointCountFromItem(cbBoxMaxXNumb->currentIndex());
    GenerateSmooth(cbBoxFuncFormula->currentIndex());
}

void TFormGistogram::cbBoxFuncTypeClick() { GenerateSpecial(); }
void TFormGistogram::cbBoxSectionNumbClick() { GenerateSpecial(); }

void TFormGistogram::UpDnLGrateClick() {
    EdLGrate->setText(QString::number(UpDnLGrate->Position));
    GenerateSpecial();
}

}  // namespace lumivex
