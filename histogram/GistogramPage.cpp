/*
 * Builds and runs the histogram window's first page. The constructor lays out the five chart
 * panels, the methods panel and the statistics column, sizes each chart and its scale strip, draws
 * blank charts and only then connects the handlers. A main or finish button runs CalculateChanels
 * on that workspace table into data_; only on success does CountLevels fill levels_, chartsShown_
 * become true and everything redraw, while SlotShown is emitted either way. Pointer moves over the
 * Light and Y charts reach the page through its event filter and change only the readouts, never
 * the computation. chartsShown_ gates every number the page shows, and the method buttons do
 * nothing but emit signals.
 */
#include "GistogramPage.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ErrorHandler.h"
#include "GistogramDrawing.h"
#include "GistogramShared.h"
#include "ImageControl.h"
#include "WidgetServices.h"
#include "Workspace.h"

namespace lumivex {

namespace {

// A centred, sunken value label at least 70 pixels wide; the name becomes its object name.
QLabel* SunkenText(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(70);
    return label;
}

// A table exactly as large as its cells and headers: it never scrolls.
void FitTable(QTableWidget* t) {
    // Width is the row header plus every column's section plus the frame on both sides, and height
    // is the column header plus every row's section plus the frame; the table's scroll bars are
    // off, so nothing it holds is hidden.
    int w = t->verticalHeader()->sizeHint().width() + 2 * t->frameWidth();
    for (int c = 0; c < t->columnCount(); ++c) w += t->horizontalHeader()->sectionSize(c);
    int h = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
    for (int r = 0; r < t->rowCount(); ++r) h += t->verticalHeader()->sectionSize(r);
    t->setFixedSize(w, h);
}

}  // namespace

TGistogramPage::TGistogramPage(TWorkspace& workspace, IProgress* bar, QWidget* parent)
    : QWidget(parent), ws_(workspace), bar_(bar) {
    // BuildLayout must run first: ArrangeGistPanel, DrawCharts and ConnectHandlers all use the
    // widgets it creates.
    setObjectName(QStringLiteral("TabSheetGist"));
    BuildLayout();
    ArrangeGistPanel(PanelRed, ImageGistR, ImageGRed, 'R');
    ArrangeGistPanel(PanelGreen, ImageGistG, ImageGGreen, 'G');
    ArrangeGistPanel(PanelBlue, ImageGistB, ImageGBlue, 'B');
    ArrangeGistPanel(PanelLight, ImageGistLight, ImageGLight, 'L');
    // The Y chart gets the same 'L' scale strip as the Light chart.
    ArrangeGistPanel(PanelY, ImageGistY, ImageGY, 'L');
    // chartsShown_ is still false here, so this draws empty bars and leaves the statistics table
    // blank.
    DrawCharts();
    ConnectHandlers();
}

IReporter* TGistogramPage::CommandReporter() const { return ws_.Reporter; }

void TGistogramPage::BuildLayout() {
    auto* layout = new QHBoxLayout(this);
    // Three charts and the statistics side by side fit 1280 pixels with little to spare.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Puts a chart's caption in grid row 2 x row and its panel in the row below, so the two chart
    // rows take grid rows 0 to 3; the panel, chart and strip members are filled through the
    // reference parameters.
    const auto chartPanel = [&](int row, int col, const char* panelName, const char* chartName, const char* stripName,
                                const char* title, QFrame*& panel, TImageControl*& chart, TImageControl*& strip) {
        auto* caption = new QLabel(tr(title), this);
        // The caption's object name is the panel name plus "Title"; the tooltip loop below finds
        // the Light and Y captions by exactly these names.
        caption->setObjectName(QString::fromLatin1(panelName) + QStringLiteral("Title"));
        // Wrapped within the chart's width rather than widening its column.
        caption->setWordWrap(true);
        caption->setMaximumWidth(kGistChartWidth + 2);
        grid->addWidget(caption, row * 2, col);
        panel = new QFrame(this);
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
        findChild<QLabel*>(QString::fromLatin1(name))
            ->setToolTip(tr("Light — длина вектора из нормированных столбиков R, G и B на каждом уровне, "
                            "а не число точек какой-либо яркости.\n"
                            "Y — число точек каждой яркости Y, той, что меняет функция преобразования; "
                            "линия — доля точек с яркостью не выше уровня (от 0 до 1)."));
    // The methods panel takes column 2 of grid rows 2 and 3, under the Blue chart and beside Light
    // and Y.
    grid->addWidget(BuildMethodsPanel(), 2, 2, 2, 1);
    // What the Y chart holds under the pointer: the level's count and the share up to it.
    stTextYLevel = new QLabel(this);
    stTextYLevel->setObjectName(QStringLiteral("stTextYLevel"));
    stTextYLevel->setWordWrap(true);
    stTextYLevel->setMaximumWidth(kGistChartWidth + 2);
    // Row 4, under the Y chart; its stretch sends any spare height there, so the charts stay at
    // the top.
    grid->addWidget(stTextYLevel, 4, 1, Qt::AlignTop);
    grid->setRowStretch(4, 1);
    layout->addLayout(grid);
    // Stretch factor 1: the statistics column takes the width the chart grid leaves.
    layout->addWidget(BuildStatPanel(), 1);
}

QWidget* TGistogramPage::BuildStatPanel() {
    // The frame sits in a plain column whose closing stretch keeps it at the top instead of
    // stretching it tall.
    auto* column = new QWidget(this);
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
    // The swatch is 24 pixels wide and fills its own background, so the grey ShowReadout gives it
    // for the level under the pointer is visible.
    stTextLLmp->setFixedWidth(24);
    stTextLLmp->setAutoFillBackground(true);
    stTextLLevel = SunkenText(stat, "stTextLLevel", QString());
    stTextNumR = SunkenText(stat, "stTextNumR", QStringLiteral("0"));
    stTextNumG = SunkenText(stat, "stTextNumG", QStringLiteral("0"));
    stTextNumB = SunkenText(stat, "stTextNumB", QStringLiteral("0"));
    // With an extra widget the row holds the label, the extra in column 1 and the value in column
    // 2; otherwise the value spans both columns.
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
    // Eight rows and four columns (R, G, B, Y); ShowStatistics writes field r of the stats line
    // into row r, so the order of kStatRowNames must follow that line's fields.
    SGridStat = new QTableWidget(8, 4, stat);
    SGridStat->setObjectName(QStringLiteral("SGridStat"));
    SGridStat->setHorizontalHeaderLabels({QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                          QStringLiteral("Y")});
    QStringList rows;
    for (const char* name : kStatRowNames) rows << GistogramText(name);
    SGridStat->setVerticalHeaderLabels(rows);
    SGridStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGridStat->setSelectionMode(QAbstractItemView::NoSelection);
    SGridStat->setFocusPolicy(Qt::NoFocus);
    SGridStat->verticalHeader()->setDefaultSectionSize(SGridStat->fontMetrics().height() + 4);
    // Each column fits the text "00000.000000" plus 2 pixels, and each row the font's height plus
    // 4.
    SGridStat->horizontalHeader()->setDefaultSectionSize(SGridStat->fontMetrics().horizontalAdvance(
                                                             QStringLiteral("00000.000000")) + 2);
    SGridStat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGridStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every cell gets an item now because ShowStatistics calls setText on item(r, c) without
    // checking for one.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SGridStat->setItem(r, c, item);
        }
    // Only after the section sizes above are set, since FitTable reads them.
    FitTable(SGridStat);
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

QWidget* TGistogramPage::BuildMethodsPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelStatMethods"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // No wider than a chart panel, so the methods column keeps the width of the Blue chart above
    // it.
    panel->setMaximumWidth(kGistChartWidth + 2);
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
        // The texts passed in are marked with QT_TR_NOOP, so tr() here finds their translations.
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
    // The percent clipped from each end of the histogram, 0 to kStretchMaxPercent, starting at 1.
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

void TGistogramPage::ArrangeGistPanel(QFrame* panel, TImageControl* chart, TImageControl* strip, char letter) {
    // The chart sits one pixel inside the panel's frame; the strip follows at y = 1 + 240 = 241,
    // and the panel becomes 258 x 252 pixels (256 + 2 by 240 + 10 + 2).
    chart->move(1, 1);
    chart->SetPicture(QImage(kGistChartWidth, kGistChartHeight, QImage::Format_BGR888));
    FixControlSize(chart, kGistChartWidth, kGistChartHeight);
    strip->move(1, 1 + kGistChartHeight);
    DrawHorzScale(letter, strip->Picture(), QSize(kGistChartWidth, kGistStripHeight));
    // The scale is drawn straight into the strip's picture, so the control has to be told that its
    // picture changed.
    strip->Changed();
    FixControlSize(strip, kGistChartWidth, kGistStripHeight);
    FixControlSize(panel, kGistChartWidth + 2, kGistChartHeight + kGistStripHeight + 2);
}

void TGistogramPage::ConnectHandlers() {
    const auto on = [this](auto* sender, auto signal, void (TGistogramPage::*handler)()) {
        ConnectHandler(this, sender, signal, handler);
    };
    on(SpBttGistSrc, &QPushButton::clicked, &TGistogramPage::SpBttGistSrcClick);
    on(SpBttGistTrg, &QPushButton::clicked, &TGistogramPage::SpBttGistTrgClick);
    on(SpBttEqualize, &QPushButton::clicked, &TGistogramPage::SpBttEqualizeClick);
    on(SpBttMatch, &QPushButton::clicked, &TGistogramPage::SpBttMatchClick);
    on(SpBttOtsu, &QPushButton::clicked, &TGistogramPage::SpBttOtsuClick);
    on(SpBttStretch, &QPushButton::clicked, &TGistogramPage::SpBttStretchClick);
    // Mouse tracking delivers move events with no button held, so the readouts follow the bare
    // pointer.
    ImageGistLight->setMouseTracking(true);
    ImageGistY->setMouseTracking(true);
    ImageGistY->installEventFilter(this);
    ImageGistLight->installEventFilter(this);
}

bool TGistogramPage::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse moves are handled; the chart's x coordinate is the level, since the chart starts
    // at the widget's left edge and has one pixel column per level.
    if (watched == ImageGistLight && event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        RunCommandGuarded([&] { ImageGistLightMouseMove(x); }, CommandReporter(), bar_);
    } else if (watched == ImageGistY && event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        RunCommandGuarded([&] { ImageGistYMouseMove(x); }, CommandReporter(), bar_);
    }
    // The base class's answer is returned, so every event, moves included, still reaches the
    // chart.
    return QWidget::eventFilter(watched, event);
}

void TGistogramPage::UpdateControls() {
    DrawCharts();
    ShowReadout();
}

void TGistogramPage::DrawCharts() {
    const QColor face = palette().color(QPalette::Button);
    // The R, G, B and Light bars are already normalised in data_ and are drawn as they stand.
    const std::pair<TImageControl*, const TLevelBars*> charts[] = {
        {ImageGistR, &data_.GistR}, {ImageGistG, &data_.GistG}, {ImageGistB, &data_.GistB},
        {ImageGistLight, &data_.GistLight}};
    for (auto [image, bars] : charts) {
        DrawGistogram(image->Picture(), *bars, face);
        image->Changed();
    }
    TLevelBars y{};
    // The Y bars are scaled here instead: round(236 x count / top), so for a tallest count of 1000
    // a level of 500 points gets 118. While no computation is shown, top is 0, so every bar stays
    // 0 and no curve is drawn.
    const int64_t top = chartsShown_ ? *std::max_element(levels_.Y.begin(), levels_.Y.end()) : 0;
    if (top > 0)
        for (size_t l = 0; l < y.size(); ++l)
            y[l] = int32_t(std::nearbyint(double(kGistBarMax) * double(levels_.Y[l]) / double(top)));
    DrawGistogram(ImageGistY->Picture(), y, face);
    // The cumulative curve is drawn over the bars, in red, from the same Y counts.
    if (chartsShown_) DrawCumulativeCurve(ImageGistY->Picture(), levels_.Y, QColor(200, 0, 0));
    ImageGistY->Changed();
    ShowStatistics();
}

void TGistogramPage::ShowStatistics() {
    const TLevelCounts* channels[4] = {&levels_.R, &levels_.G, &levels_.B, &levels_.Y};
    for (int c = 0; c < 4; ++c) {
        TLevelStats stats;
        // A channel's column stays blank while no computation is shown or when LevelStatistics
        // gives no result.
        const bool shown = chartsShown_ && LevelStatistics(*channels[c], stats);
        // The CLI's stats line, field by field after the name.
        const QStringList fields = shown ? StatsLine(QString(), stats).split(QLatin1Char('\t')).mid(1) : QStringList();
        for (int r = 0; r < SGridStat->rowCount(); ++r) SGridStat->item(r, c)->setText(fields.value(r));
    }
}

void TGistogramPage::ShowReadout() {
    // A level is shown only when the charts hold a computation and the Light chart has been read
    // at least once.
    const bool level = chartsShown_ && levelShown_ >= 0;
    stTextNumAll->setText(QString::number(chartsShown_ ? data_.Total : 0));
    stTextLLevel->setText(level ? QString::number(levelShown_) : QString());
    SetWidgetColor(stTextLLmp, QPalette::Window,
                   level ? QColor(levelShown_, levelShown_, levelShown_) : palette().color(QPalette::Window));
    // levelShown_ of -1 is clamped to 0 so the index stays inside the count arrays; in that case
    // every label shows 0 anyway.
    const size_t at = size_t(std::max(levelShown_, 0));
    const std::pair<QLabel*, const TLevelCounts*> counts[] = {
        {stTextNumR, &data_.CountR}, {stTextNumG, &data_.CountG}, {stTextNumB, &data_.CountB}};
    for (auto [label, count] : counts) label->setText(QString::number(level ? (*count)[at] : 0));
}

void TGistogramPage::ClearGistograms() {
    // This empties only the bars; the counts and total stay in data_, but with chartsShown_ false
    // no view shows them.
    lumivex::ClearGistograms(data_);
    chartsShown_ = false;
    levels_ = TLevelTables{};
    levelShown_ = -1;
    stTextYLevel->clear();
    UpdateControls();
    // Neither image's button may look pressed after the page is cleared.
    SpBttGistSrc->setDown(false);
    SpBttGistTrg->setDown(false);
}

void TGistogramPage::CalculateFor(const TImgTabBGR& table, int slot) {
    // On failure CalculateChanels leaves data_ as it was, levels_ is not recounted and the charts
    // stay as they were.
    if (CalculateChanels(table, data_, bar_, CommandReporter())) {
        CountLevels(table, levels_);
        chartsShown_ = true;
        UpdateControls();
    }
    // Emitted even after a failure, so the window learns that this slot was asked for.
    emit SlotShown(slot);
}

void TGistogramPage::SpBttGistSrcClick() { CalculateFor(ws_.SrcImgTab, kSlotMain); }
void TGistogramPage::SpBttGistTrgClick() { CalculateFor(ws_.TrgImgTab, kSlotFinish); }

void TGistogramPage::ImageGistLightMouseMove(int x) {
    // Blank charts have no counts to read.
    if (x < 0 || x >= kGistLevels || !chartsShown_) return;
    levelShown_ = x;
    ShowReadout();
}

void TGistogramPage::ImageGistYMouseMove(int x) {
    // Off the chart, with blank charts or with no pixels counted, the Y line is emptied.
    if (x < 0 || x >= kGistLevels || !chartsShown_ || levels_.N == 0) return stTextYLevel->clear();
    uint64_t upTo = 0;
    // The number of points from level 0 up to and including x: with 1000 points of which 250 lie
    // at or below x, the line shows 0.2500, written with four decimals in the system locale.
    for (int l = 0; l <= x; ++l) upTo += levels_.Y[size_t(l)];
    stTextYLevel->setText(tr("Y = %1: точек %2, накопленная доля %3")
                              .arg(x)
                              .arg(levels_.Y[size_t(x)])
                              .arg(QLocale::system().toString(double(upTo) / double(levels_.N), 'f', 4)));
}

// The spin box's value, a percent, is sent with the request for the stretch curve.
void TGistogramPage::SpBttStretchClick() { emit StretchChosen(EdStretch->value()); }

}  // namespace lumivex
