/*
 * Builds and runs a page for editing a conversion function given as points: a square point editor
 * with scales to its left and below, a forecast panel over an editable X/Y table, a read-only
 * report, a toolbar, and two tabs of curve generators. The constructor creates the widgets first,
 * places the pictures, and only then creates the editor on the middle picture; it connects the
 * handlers last. Every way of changing the curve sets points in the editor: gestures, typed cells,
 * generators, loads, and the statistical methods. Each path then rewrites the report, the table
 * and the forecast from the editor's points.
 */
#include "CurvePage.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ErrorHandler.h"
#include "ForecastPanel.h"
#include "GistogramDrawing.h"
#include "GistogramPictures.h"
#include "GistogramShared.h"
#include "ImageControl.h"
#include "UpDown.h"
#include "VisualPointEditor01.h"
#include "WidgetServices.h"
#include "Workspace.h"

namespace lumivex {

namespace {

// Width in pixels of the scale strips. The panel and the hint width both add it to the editor's
// side.
constexpr int kScaleWidth = 16;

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

// Values change only through code or the arrow buttons beside the box, never by typing.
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
    // Titles sit in rows 0 and 2 and the pick list in row 1, each spanning span columns. Callers
    // fill rows 3 and 4, and row 5 takes the spare height. Titles are translated here in
    // TCurvePage's context, so callers mark them with QT_TR_NOOP.
    auto* grid = new QGridLayout(tab);
    for (const char* title : {kindTitle, paramsTitle}) {
        auto* label = new QLabel(TCurvePage::tr(title), tab);
        label->setWordWrap(true);
        // The test compares pointers, not text, to tell the two titles apart.
        grid->addWidget(label, title == kindTitle ? 0 : 2, 0, 1, span);
    }
    grid->addWidget(kinds, 1, 0, 1, span);
    grid->setRowStretch(5, 1);
    return grid;
}

// A read-only box with the arrow buttons that step the value it shows.
QHBoxLayout* SteppedEdit(QWidget* parent, const char* editName, const char* arrowsName, QLineEdit*& edit,
                         TUpDown*& arrows) {
    // The new box and arrows go back through the reference parameters, so the caller keeps both as
    // members while placing the returned row.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    edit = ReadOnlyEdit(parent, editName, QString());
    arrows = new TUpDown(parent, QString::fromLatin1(arrowsName));
    row->addWidget(edit);
    row->addWidget(arrows);
    return row;
}

}  // namespace

TCurvePage::TCurvePage(TWorkspace& workspace, IProgress* bar, QWidget* parent)
    : QWidget(parent), ws_(workspace), bar_(bar) {
    setObjectName(QStringLiteral("TabSheetConv"));
    // The order matters. BuildLayout creates the pictures, lists and forecast panel.
    // ArrangeConvPanel sizes the pictures before CreateEditor attaches the editor to ImageConv.
    // RefreshReport needs the editor to exist.
    BuildLayout();
    ArrangeConvPanel();
    CreateEditor();
    RefreshReport(GistogramText(kTitleNewFunction));
    EnsureFunctionsDir(ws_.DataDir, CommandReporter());
    InitUpDowns();
    // The start count and the matching list item are set together. Setting the index from code
    // does not emit activated, so no generator runs here.
    pointCount_ = kPointCountStart;
    cbBoxMaxXNumb->setCurrentIndex(kPointCountStartItem);
    // Connected last, so none of the set-up above can trigger a handler.
    ConnectHandlers();
}

// The editor is a child of this page. Deleting it here removes it before Qt deletes the remaining
// children, ImageConv among them.
TCurvePage::~TCurvePage() {
    // The editor goes first: it still watches its image.
    delete pointEditor_;
}

// May be null. GenerateSmooth checks it before use; the other callers pass it on unchanged.
IReporter* TCurvePage::CommandReporter() const { return ws_.Reporter; }

TPointArray TCurvePage::Points() const { return pointEditor_->GetPoints(); }

void TCurvePage::BuildLayout() {
    // Three columns: the editor panel with its hint, the forecast column, and a right column that
    // takes all spare width.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    PanelConv = new QFrame(this);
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
        tr("Добавить точку ( Left - DbClick )   Удалить точку ( Right DbClick )   Переместить точку ( Left ) "), this);
    hint->setWordWrap(true);
    // Kept no wider than the panel above it, which is the editor side plus the scale plus a
    // 1-pixel border on each side.
    hint->setMaximumWidth(kPointEditorSide + kScaleWidth + 2);
    left->addWidget(hint);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(BuildForecastColumn());

    auto* right = new QVBoxLayout;
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    BuildToolBar(panel1);
    // Every tool button in sight, none in an overflow menu.
    panel1->setMinimumWidth(ToolBar1->sizeHint().width());
    right->addWidget(panel1);
    const auto caption = [this](const char* text) {
        auto* l = new QLabel(tr(text), this);
        l->setWordWrap(true);
        return l;
    };
    right->addWidget(caption(QT_TR_NOOP("Кусочно-линейная функция преобразоваия")));
    MemoRep = new QPlainTextEdit(this);
    MemoRep->setObjectName(QStringLiteral("MemoRep"));
    MemoRep->setReadOnly(true);
    MemoRep->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRep->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(MemoRep, 1);
    right->addWidget(caption(QT_TR_NOOP("Генерация таблицы различными функциями")));
    PageControlFunc = new QTabWidget(this);
    PageControlFunc->setObjectName(QStringLiteral("PageControlFunc"));
    // These tabs create the pick lists and up-downs that InitUpDowns and ConnectHandlers use
    // later.
    PageControlFunc->addTab(BuildSmoothTab(), tr("Гладкие"));
    PageControlFunc->addTab(BuildSpecialTab(), tr("Специальные"));
    right->addWidget(PageControlFunc);
    layout->addLayout(right, 1);
}

// forecast_ must exist before CreateEditor hands it its callbacks.
QWidget* TCurvePage::BuildForecastColumn() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("PanelForecast"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    forecast_ = new TForecastPanel(column);
    layout->addWidget(forecast_);
    layout->addWidget(new QLabel(tr("Точки функции (X и Y можно ввести)"), column));
    SGridPoints = new QTableWidget(0, 2, column);
    SGridPoints->setObjectName(QStringLiteral("SGridPoints"));
    SGridPoints->setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y")});
    SGridPoints->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows are just one text line high: the font height plus 4 pixels.
    SGridPoints->verticalHeader()->setDefaultSectionSize(SGridPoints->fontMetrics().height() + 4);
    SGridPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell opens for editing on typing, F2 or a double click. Each commit raises itemChanged,
    // which ConnectHandlers routes to SGridPointsEdited.
    SGridPoints->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    SGridPoints->setFixedWidth(kForecastColumnWidth);
    layout->addWidget(SGridPoints, 1);
    return column;
}

void TCurvePage::BuildToolBar(QWidget* parent) {
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(parent);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    // A null hint leaves the button without a tooltip, as for the two file buttons.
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

QWidget* TCurvePage::BuildSmoothTab() {
    // The tab has no parent until addTab in BuildLayout takes it. There are six formulas and four
    // point counts to pick from.
    auto* tab = new QWidget;
    cbBoxFuncFormula = PickList(tab, "cbBoxFuncFormula", kFormulaItems, 6, 0);
    QGridLayout* grid = GeneratorGrid(tab, QT_TR_NOOP("Формула порождающей функции"), cbBoxFuncFormula,
                                      QT_TR_NOOP("Диапазон порождающей функции"), 6);
    grid->addWidget(new QLabel(tr("XB"), tab), 3, 0);
    // The range always starts at 0; only its end, EdXE, is stepped.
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

QWidget* TCurvePage::BuildSpecialTab() {
    auto* tab = new QWidget;
    // Three special types and four section counts, the first of each picked at start.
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

void TCurvePage::ArrangeConvPanel() {
    // The vertical scale sits at (1, 1), the editor picture to its right, and the horizontal scale
    // under the picture. With a side of 256, for example, the fixed panel would be 256 + 16 + 2 =
    // 274 pixels square.
    const int side = kPointEditorSide;
    ImageLTrg->move(1, 1);
    DrawVertScale('L', ImageLTrg->Picture(), QSize(kScaleWidth, side));
    ImageLTrg->Changed();
    ImageConv->move(1 + kScaleWidth, 1);
    // A blank picture of the editor's size for the editor to draw on.
    ImageConv->SetPicture(QImage(side, side, QImage::Format_RGB32));
    FixControlSize(ImageConv, side, side);
    ImageLSrc->move(1 + kScaleWidth, 1 + side);
    DrawHorzScale('L', ImageLSrc->Picture(), QSize(side, kScaleWidth));
    ImageLSrc->Changed();
    FixControlSize(PanelConv, side + kScaleWidth + 2, side + kScaleWidth + 2);
}

void TCurvePage::CreateEditor() {
    // The editor draws on ImageConv. Each gesture and each forecast step goes through
    // RunCommandGuarded with the page's reporter and bar.
    pointEditor_ = new TPointEditor(ImageConv, CommandReporter());
    pointEditor_->setParent(this);
    pointEditor_->Runner = [this](const std::function<void()>& gesture) {
        RunCommandGuarded(gesture, CommandReporter(), bar_);
    };
    pointEditor_->OnChange = [this](TPointEditor&, uint8_t kind) { PointEditorChange(kind); };
    // While a point is dragged, only the table and the forecast follow the dragged points. The
    // report changes when OnChange reports the finished change.
    pointEditor_->OnDrag = [this](TPointEditor& editor) {
        const TPointArray points = editor.Model().DraggedPoints();
        ShowPointsTable(points);
        forecast_->Show(points);
    };
    // The forecast asks for the dragged points whenever it needs the current curve.
    forecast_->PointsNow = [this] { return pointEditor_->Model().DraggedPoints(); };
    forecast_->Runner = [this](const std::function<void()>& step) { RunCommandGuarded(step, CommandReporter(), bar_); };
}

void TCurvePage::InitUpDowns() {
    // Setting a position emits nothing: no generator runs.
    UpDownX->SetRange(kUpDownXMin, kUpDownXMax);
    UpDownX->SetPosition(kUpDownXStart);
    UpDownX->SetIncrement(kUpDownXIncrement);
    // Uses the same formula as UpDownXClick, so the range end shown at start matches what a click
    // would give.
    xEnd_ = XEndFromPosition(UpDownX->Position(), UpDownX->Max());
    // Shown in the system locale with up to 15 significant digits.
    EdXE->setText(QLocale::system().toString(double(xEnd_), 'g', 15));
    UpDnLGrate->SetIncrement(1);
    UpDnLGrate->SetRange(kLGrateMin, kLGrateMax);
    // The grate width starts at 0, matching the text set below.
    UpDnLGrate->SetPosition(0);
    EdLGrate->setText(QStringLiteral("0"));
}

void TCurvePage::ConnectHandlers() {
    // Every handler takes no arguments; whatever the signal carries is not passed on.
    const auto on = [this](auto* sender, auto signal, void (TCurvePage::*handler)()) {
        ConnectHandler(this, sender, signal, handler);
    };
    on(TB1New, &QToolButton::clicked, &TCurvePage::TB1NewClick);
    on(TB1Neg, &QToolButton::clicked, &TCurvePage::TB1NegClick);
    on(TB1Load, &QToolButton::clicked, &TCurvePage::TB1LoadClick);
    on(TB1Save, &QToolButton::clicked, &TCurvePage::TB1SaveClick);
    on(TB1LoadFromFile, &QToolButton::clicked, &TCurvePage::TB1LoadFromFileClick);
    on(TB1SaveToFile, &QToolButton::clicked, &TCurvePage::TB1SaveToFileClick);
    // activated fires only on a user's pick, never on setCurrentIndex from code.
    on(cbBoxFuncFormula, &QComboBox::activated, &TCurvePage::cbBoxFuncFormulaClick);
    on(cbBoxMaxXNumb, &QComboBox::activated, &TCurvePage::cbBoxMaxXNumbClick);
    on(cbBoxFuncType, &QComboBox::activated, &TCurvePage::cbBoxFuncTypeClick);
    on(cbBoxSectionNumb, &QComboBox::activated, &TCurvePage::cbBoxSectionNumbClick);
    on(UpDownX, &TUpDown::Clicked, &TCurvePage::UpDownXClick);
    on(UpDnLGrate, &TUpDown::Clicked, &TCurvePage::UpDnLGrateClick);
    // Applying belongs to the window, which closes on it.
    connect(TB1Run, &QToolButton::clicked, this, &TCurvePage::RunRequested);
    // The commit runs once the cell editor has closed: a warning box opened while the
    // view still commits would take the focus from an editor it is closing.
    connect(SGridPoints, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Row and column are copied now instead of keeping the item. By the time the queued call
        // runs, ShowPointsTable may have trimmed the rows, and SGridPointsEdited fetches the item
        // again.
        const int row = item->row(), column = item->column();
        QMetaObject::invokeMethod(
            this,
            [this, row, column] {
                RunCommandGuarded([&] { SGridPointsEdited(row, column); }, CommandReporter(), bar_);
            },
            Qt::QueuedConnection);
    });
}

void TCurvePage::AddShortcutsTo(QWidget* window) {
    const struct {
        const char* name;
        QKeySequence::StandardKey key;
        QToolButton* button;
    } keys[] = {
        {"ActLoadFromFile", QKeySequence::Open, TB1LoadFromFile},
        {"ActSaveToFile", QKeySequence::Save, TB1SaveToFile},
        {"ActNew", QKeySequence::New, TB1New},
    };
    // The actions belong to the page but are added to the given window, so the standard Open, Save
    // and New keys work anywhere in it.
    for (const auto& k : keys) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcuts(k.key);
        window->addAction(action);
        QToolButton* button = k.button;
        // The page is brought forward before the button is clicked, so a dialog or change appears
        // over a visible page.
        connect(action, &QAction::triggered, this, [this, button] {
            emit BringForward();
            button->click();
        });
    }
}

void TCurvePage::PrepareForecast() {
    // The forecast is prepared from the current source table, then shown for the editor's present
    // curve.
    forecast_->Prepare(ws_.SrcImgTab);
    forecast_->Show(pointEditor_->GetPoints());
}

void TCurvePage::DropForecast() { forecast_->Drop(); }

const TGistogramData* TCurvePage::PredictedGistograms() const { return forecast_->Predicted(); }

void TCurvePage::ShowPointsTable(const TPointArray& points) {
    // Signals are blocked while filling, so writing cells does not call SGridPointsEdited again.
    // Existing items are reused, missing ones are created centred, and extra rows are dropped by
    // setRowCount.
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
            // Column 0 shows X and column 1 shows Y.
            item->setText(QString::number(c == 0 ? points[size_t(r)].X : points[size_t(r)].Y));
        }
}

void TCurvePage::UpdateControls() {
    const TPointArray points = pointEditor_->GetPoints();
    ShowPointsTable(points);
    forecast_->Show(points);
}

void TCurvePage::SGridPointsEdited(int row, int column) {
    const QTableWidgetItem* item = SGridPoints->item(row, column);
    // The row may be gone by the time this queued call runs.
    if (!item) return;
    const TPointArray before = pointEditor_->GetPoints();
    // A change is reported only if the typed value was accepted and actually moved a point. A
    // refused or unchanged entry rewrites the table from the editor's points instead.
    if (pointEditor_->TypeCoordinate(row, column, item->text(), CommandReporter()) &&
        pointEditor_->GetPoints() != before)
        PointEditorChange(kChangeMoved);
    else
        UpdateControls();  // the cell shows the point's value again
}

void TCurvePage::ShowPointsReport(const TPointArray& points) {
    for (const QString& line : PointsReport(points)) MemoRep->appendPlainText(line);
}

// Clears the report, writes the title and one line per point, then refreshes the table and the
// forecast.
void TCurvePage::RefreshReport(const QString& title) {
    const TPointArray points = pointEditor_->GetPoints();
    MemoRep->clear();
    MemoRep->appendPlainText(title);
    ShowPointsReport(points);
    UpdateControls();
}

void TCurvePage::PointEditorChange(uint8_t kind) {
    MemoRep->clear();
    // Only added, deleted and moved get a title and a refresh. Any other kind leaves the report
    // cleared and the table as it was.
    const char* title = kind == kChangeAdded     ? kTitlePointAdded
                        : kind == kChangeDeleted ? kTitlePointDeleted
                        : kind == kChangeMoved   ? kTitlePointMoved
                                                 : nullptr;
    if (title) RefreshReport(GistogramText(title));
}

void TCurvePage::TB1NewClick() {
    pointEditor_->NewFunction(false);
    RefreshReport(GistogramText(kTitleNewFunction));
}

void TCurvePage::TB1NegClick() {
    pointEditor_->InvertY();
    RefreshReport(GistogramText(kTitleInverted));
}

// The copy is kept only in memory for this page.
void TCurvePage::TB1SaveClick() {
    savedPoints_ = pointEditor_->GetPoints();
    RefreshReport(GistogramText(kTitleSaved));
}

void TCurvePage::TB1LoadClick() {
    // Loading before any save passes an empty point array to the editor.
    pointEditor_->SetPoints(savedPoints_);
    RefreshReport(GistogramText(kTitleLoaded));
}

void TCurvePage::TB1SaveToFileClick() {
    SaveFunctionFile(ws_.Dialogs, CommandReporter(), ws_.DataDir, pointEditor_->GetPoints());
}

void TCurvePage::TB1LoadFromFileClick() {
    TPointArray points;
    // Points stay empty when no file was loaded. In that case the editor and report keep their
    // current state.
    LoadFunctionFile(ws_.Dialogs, CommandReporter(), ws_.DataDir, points, fileReader_);
    if (points.empty()) return;
    ShowGenerated(points);
}

// Unlike RefreshReport, the report gets no title line, only the points.
void TCurvePage::ShowGenerated(const TPointArray& points) {
    pointEditor_->SetPoints(points);
    MemoRep->clear();
    ShowPointsReport(points);
    UpdateControls();
}

void TCurvePage::GenerateSmooth(int kind) {
    TPointArray points;
    // A refusal is reported only when a reporter is set. Nothing leaves the curve unchanged
    // without a message.
    switch (GenerateSmoothPoints(kind, xEnd_, pointCount_, points)) {
    case TGenerated::Points: ShowGenerated(points); break;
    case TGenerated::Refused:
        if (IReporter* rep = CommandReporter())
            rep->Information(QCoreApplication::translate("GistogramGenerators", kMsgBadGenerator));
        break;
    case TGenerated::Nothing: break;
    }
}

void TCurvePage::GenerateSpecial() {
    TPointArray points;
    // Any result other than points is dropped without a message.
    if (GenerateSpecialPoints(cbBoxFuncType->currentIndex(), cbBoxSectionNumb->currentIndex(), UpDnLGrate->Position(),
                              points) == TGenerated::Points)
        ShowGenerated(points);
}

void TCurvePage::cbBoxFuncFormulaClick() { GenerateSmooth(cbBoxFuncFormula->currentIndex()); }

void TCurvePage::UpDownXClick() {
    // The range end is recomputed from the new position before the current formula runs again.
    xEnd_ = XEndFromPosition(UpDownX->Position(), UpDownX->Max());
    EdXE->setText(QLocale::system().toString(double(xEnd_), 'g', 15));
    GenerateSmooth(cbBoxFuncFormula->currentIndex());
}

void TCurvePage::cbBoxMaxXNumbClick() {
    // The new count applies to the next generation, which runs at once with the current formula.
    pointCount_ = PointCountFromItem(cbBoxMaxXNumb->currentIndex());
    GenerateSmooth(cbBoxFuncFormula->currentIndex());
}

void TCurvePage::UpDnLGrateClick() {
    EdLGrate->setText(QString::number(UpDnLGrate->Position()));
    GenerateSpecial();
}

void TCurvePage::RunMethod(const std::function<QString(const TPointArray&)>& title, const TMethod& method) {
    // Counts the source image's levels. With no pixels, the method is never called and a warning
    // is shown instead. A method returns null on success or the text of its failure.
    TLevelTables main;
    CountLevels(ws_.SrcImgTab, main);
    TPointArray points;
    if (const char* failure = main.N == 0 ? kMsgStatNoPixels : method(main.Y, points)) {
        Warn(CommandReporter(), QCoreApplication::translate("GistogramStatistics", failure));
        return;
    }
    // The title is built from the full point list, while the editor gets the thinned one.
    LoadMethodCurve(ThinPoints(points), title(points));
}

void TCurvePage::LoadMethodCurve(const TPointArray& points, const QString& title) {
    pointEditor_->SetPoints(points);
    // The editor starts from rising or falling end points; a method's curve may end
    // anywhere on the first and last columns.
    const TPointArray loaded = pointEditor_->GetPoints();
    // The points must not be empty. The first and last loaded points are compared with the
    // method's end values, and only Y, column 1, is typed when they differ.
    const std::pair<int, int> ends[] = {{0, points.front().Y}, {int(loaded.size()) - 1, points.back().Y}};
    for (auto [index, y] : ends)
        if (loaded[size_t(index)].Y != y) pointEditor_->TypeCoordinate(index, 1, QString::number(y), CommandReporter());
    MemoRep->clear();
    MemoRep->appendPlainText(title);
    ShowPointsReport(pointEditor_->GetPoints());
    UpdateControls();
    // The page is brought forward so the new curve is in view.
    emit BringForward();
}

void TCurvePage::Equalize() {
    RunMethod([](const TPointArray&) { return GistogramText(kTitleEqualize); }, &EqualizePoints);
}

void TCurvePage::Match() {
    TLevelTables finish;
    // The finish image's levels are counted once. The method lambda captures them by reference to
    // match the source against.
    CountLevels(ws_.TrgImgTab, finish);
    RunMethod([](const TPointArray&) { return GistogramText(kTitleMatch); },
              [&](const TLevelCounts& y, TPointArray& points) { return MatchPoints(y, finish.Y, points); });
}

void TCurvePage::Otsu() {
    // The step's rise is at the threshold: the point after (0, 0) or that point itself.
    RunMethod([](const TPointArray& p) { return GistogramText(kTitleOtsu) + QString::number(p[p.size() - 2].X); },
              &OtsuPoints);
}

void TCurvePage::Stretch(int percent) {
    // The percentage is both appended to the title and passed to StretchPoints.
    RunMethod([percent](const TPointArray&) { return GistogramText(kTitleStretch) + QString::number(percent); },
              [percent](const TLevelCounts& y, TPointArray& points) { return StretchPoints(y, percent, points); });
}

}  // namespace lumivex
