/*
 * Presents a modal dialog over one TMicroBase of filter records: a selector list on the left and
 * the fields of one record on the right. editRec_ holds the record being edited. Each list item
 * stores its record's file position under Qt::UserRole, so every command writes by position, not
 * by list row or by the Index in the record header. baseState_, listMode_ (what the list shows),
 * toolsMode_ (which record tools apply) and changed_ decide colours, visibility and checked
 * buttons, and UpdateControls recomputes them after each change. A record command takes the
 * selection, copies the checked fields into editRec_ through TakeFieldsForStoring, writes or
 * appends, and then refills the list through FillSelector.
 */
#include "MbMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "ErrorHandler.h"
#include "FileError.h"
#include "Language.h"
#include "MbFilterStore01.h"
#include "MbServiceDb01.h"
#include "Reporter.h"
#include "SGridEdit01.h"
#include "WidgetServices.h"
#include "Workspace.h"

namespace lumivex {

namespace {

// Marked for translation only; each passes through tr, under the window's own context, when it is
// shown.
const char* const kCaptionDesigned = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "  Микробаза фильтров для обработки изображений");
const char* const kCaptionNoBase = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "  НЕОБХОДИМО ОТКРЫТЬ БАЗУ ДАННЫХ!");
const char* const kCaptionCurrent = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "  Текущая база : ");
const char* const kCaptionClosed = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "  Текущая база : (Closed)");
const char* const kStatWorking = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Выборка рабочих записей");
const char* const kStatDeleted = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Выборка удаленных записей");
const char* const kOpenDesigned = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "База (Open/Close)");
const char* const kOpenOpen = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "База (Open)");
const char* const kOpenClosed = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "База (Close)");
const char* const kMsgSelectFirst = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Вначале выберите некоторую запись селектором записей ...");
const char* const kAskOpenNew = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Открыть созданную базу с именем :\r\n");
const char* const kAskOpenSaved = QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Открыть сохраненную базу с именем :\r\n");
// The row index is the type request: row 0 is passed on as 0, which lists every type, and rows 1
// to 3 ask for that filter type code.
const char* const kRequestNames[kFilterTypeCount] = {
    QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Все фильтры"), QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Сглаживающие"),
    QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Обостряющие"), QT_TRANSLATE_NOOP("lumivex::TFormMicroBase", "Специальные")};

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // SP_CustomBase serves as "no standard icon": the button is left bare for the caller to
    // decorate, as the random-kernel button is with DiceIcon.
    if (icon != QStyle::SP_CustomBase) button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    return button;
}

// A die showing five: the random kernel.
QIcon DiceIcon() {
    // Drawn at 20 by 20, the icon size MakeButton sets.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(250, 250, 240));
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 30, 30));
    // Five pips, at the four corners and the centre.
    for (const QPointF c : {QPointF(6, 6), QPointF(14, 6), QPointF(10, 10), QPointF(6, 14), QPointF(14, 14)})
        p.drawEllipse(c, 1.8, 1.8);
    return QIcon(pixmap);
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Translates each of the four items in the given context: the record panel's type names use
// "FilterRecord", and the request names use the window's context.
QStringList ShownNames(const char* context, const char* const (&items)[kFilterTypeCount]) {
    QStringList shown;
    for (const char* item : items) shown << QCoreApplication::translate(context, item);
    return shown;
}

// The window reads back an item's index, never its text.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

// A small coloured indicator square.
QLabel* MakeIndicator(QWidget* parent, const char* name, const QString& hint) {
    auto* mark = new QLabel(parent);
    mark->setObjectName(QString::fromLatin1(name));
    mark->setToolTip(hint);
    mark->setFixedSize(14, 14);
    mark->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without automatic background filling, the Window colour that Paint sets would not show.
    mark->setAutoFillBackground(true);
    return mark;
}

void Paint(QLabel* mark, const QColor& color) { SetWidgetColor(mark, QPalette::Window, color); }

}  // namespace

TFormMicroBase::TFormMicroBase(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormMicroBase"));
    setWindowTitle(tr(kCaptionDesigned));
    setModal(true);
    // The menu bar is built first because the root layout installs it right after. The panels must
    // exist before ConnectHandlers wires their widgets. FormCreate runs last because opening a
    // base fills widgets in both panels.
    BuildMenu();
    auto* root = new QHBoxLayout(this);
    root->setMenuBar(mainMenu_);
    root->setContentsMargins(4, 2, 4, 4);
    auto* left = MakePanel(this, "PanelRecSelector");
    auto* right = MakePanel(this, "Panel1");
    BuildSelectorPanel(left);
    BuildRecordPanel(right);
    root->addWidget(left);
    // Only the right panel stretches; the left one has a fixed width of 250.
    root->addWidget(right, 1);
    resize(760, 520);
    ConnectHandlers();
    FormCreate();
}

TFormMicroBase::~TFormMicroBase() = default;

void TFormMicroBase::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

IReporter* TFormMicroBase::CommandReporter() const { return ws_.Reporter; }

bool TFormMicroBase::BaseIsOpen() const { return IsBaseOpen(microBase_.get()); }

void TFormMicroBase::BuildMenu() {
    mainMenu_ = new QMenuBar(this);
    mainMenu_->setObjectName(QStringLiteral("MainMenu1"));
    // Mnemonics and the platform's standard keys, as in the other windows.
    QMenu* files = mainMenu_->addMenu(tr("&Файлы"));
    MMNewDB = MakeAction(files, "MMNewDB", tr("&Новая база"));
    // A standard key takes the platform's own list for that action, which may be empty.
    MMNewDB->setShortcuts(QKeySequence::New);
    MMOpenDB = MakeAction(files, "MMOpenDB", tr("&Открыть базу"));
    MMOpenDB->setShortcuts(QKeySequence::Open);
    MMSaveDB = MakeAction(files, "MMSaveDB", tr("&Сохранить базу как ..."));
    MMSaveDB->setShortcuts(QKeySequence::SaveAs);
    // Some platforms name no key for it; Ctrl+Shift+S is what users of the others know.
    if (MMSaveDB->shortcuts().isEmpty()) MMSaveDB->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    files->addSeparator();
    MMClose = MakeAction(files, "MMClose", tr("&Выход"));
    MMClose->setShortcuts(QKeySequence::Close);
}

void TFormMicroBase::BuildSelectorPanel(QWidget* panel) {
    panel->setFixedWidth(250);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(6, 6, 6, 6);
    STextStat = MakeLabel(panel, tr("Режим выборки"));
    STextStat->setObjectName(QStringLiteral("STextStat"));
    STextStat->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STextStat->setAlignment(Qt::AlignCenter);
    box->addWidget(STextStat);

    box->addWidget(MakeLabel(panel, tr("Тип фильтров")));
    // The item index, not its text, is the type request passed to the listing.
    CbBoxRqFilterType = MakeCombo(panel, "CbBoxRqFilterType", ShownNames("lumivex::TFormMicroBase", kRequestNames));
    box->addWidget(CbBoxRqFilterType);

    box->addWidget(MakeLabel(panel, tr("Селектор (Навигатор) записей ")));
    CheckBoxSorted = new QCheckBox(tr("Сортировать"), panel);
    CheckBoxSorted->setObjectName(QStringLiteral("CheckBoxSorted"));
    // Checked from the start, so the first listing is already sorted by name.
    CheckBoxSorted->setChecked(true);
    box->addWidget(CheckBoxSorted, 0, Qt::AlignRight);

    LBoxSelector = new QListWidget(panel);
    LBoxSelector->setObjectName(QStringLiteral("LBoxSelector"));
    // With single selection, SelectedRecIndex reports at most one record.
    LBoxSelector->setSelectionMode(QAbstractItemView::SingleSelection);
    box->addWidget(LBoxSelector, 1);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(MakeLabel(panel, tr("Число записей в выборке")));
    EdNumRec = new QLineEdit(panel);
    EdNumRec->setObjectName(QStringLiteral("EdNumRec"));
    // Filled only by FillSelector, with the number of entries listed.
    EdNumRec->setReadOnly(true);
    EdNumRec->setFixedWidth(60);
    countRow->addWidget(EdNumRec);
    box->addLayout(countRow);

    PanelCtrlDB = MakePanel(panel, "PanelCtrlDB");
    auto* dbRow = new QHBoxLayout(PanelCtrlDB);
    dbRow->setContentsMargins(4, 2, 4, 2);
    // No tooltip; UpdateControls paints it green while a base is open.
    STextOpenID = MakeIndicator(PanelCtrlDB, "STextOpenID", QString());
    LbOpenID = MakeLabel(PanelCtrlDB, tr(kOpenDesigned));
    LbOpenID->setObjectName(QStringLiteral("LbOpenID"));
    // A longer translation wraps rather than pushing the file buttons out of sight.
    LbOpenID->setWordWrap(true);
    ToolBarAcsessDB = new QToolBar(PanelCtrlDB);
    ToolBarAcsessDB->setObjectName(QStringLiteral("ToolBarAcsessDB"));
    TB1NewDB = MakeButton(ToolBarAcsessDB, "TB1NewDB", tr("Создать и открыть новую базу данных"), QStyle::SP_FileDialogNewFolder);
    TB1OpenDB = MakeButton(ToolBarAcsessDB, "TB1OpenDB", tr("Выбрать файл базы данных в диалоге"), QStyle::SP_DialogOpenButton);
    TB1SaveDB = MakeButton(ToolBarAcsessDB, "TB1SaveDB", tr("Сохранить текущую базу данных как ..."), QStyle::SP_DialogSaveButton);
    for (QToolButton* b : {TB1NewDB, TB1OpenDB, TB1SaveDB}) ToolBarAcsessDB->addWidget(b);
    // The toolbar never shrinks below the width its three buttons need.
    ToolBarAcsessDB->setMinimumWidth(ToolBarAcsessDB->sizeHint().width());
    dbRow->addWidget(STextOpenID);
    dbRow->addWidget(LbOpenID, 1);
    dbRow->addWidget(ToolBarAcsessDB);
    box->addWidget(PanelCtrlDB);
}

void TFormMicroBase::BuildRecordPanel(QWidget* panel) {
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(6, 6, 6, 6);

    auto* indexRow = new QHBoxLayout;
    indexRow->addWidget(MakeLabel(panel, tr("Индекс")));
    STextRecIndx = new QLabel(panel);
    STextRecIndx->setObjectName(QStringLiteral("STextRecIndx"));
    STextRecIndx->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STextRecIndx->setMinimumWidth(60);
    indexRow->addWidget(STextRecIndx);
    indexRow->addStretch(1);
    box->addLayout(indexRow);

    box->addWidget(MakeLabel(panel, tr("Наименование фильтра")));
    auto* nameRow = new QHBoxLayout;
    EditFilterName = new QLineEdit(panel);
    EditFilterName->setObjectName(QStringLiteral("EditFilterName"));
    // Painted yellow by UpdateControls while changed_ is set.
    stxtChangeID = MakeIndicator(panel, "stxtChangeID", tr("В полях записи присутствуют несохраненные изменения"));
    nameRow->addWidget(EditFilterName, 1);
    nameRow->addWidget(stxtChangeID);
    box->addLayout(nameRow);

    auto* middle = new QHBoxLayout;
    SGridEd = new QTableWidget(panel);
    SGridEd->setObjectName(QStringLiteral("SGridEd"));
    middle->addWidget(SGridEd, 0, Qt::AlignTop);

    auto* fields = new QVBoxLayout;
    auto* PanelFiedRec = MakePanel(panel, "PanelFiedRec");
    auto* fieldBox = new QVBoxLayout(PanelFiedRec);
    fieldBox->addWidget(MakeLabel(PanelFiedRec, tr("Тип фильтра")));
    CBoxFilterType = MakeCombo(PanelFiedRec, "CBoxFilterType", ShownNames(kFilterRecordContext, kFilterTypeNames));
    fieldBox->addWidget(CBoxFilterType);
    fieldBox->addWidget(MakeLabel(PanelFiedRec, tr("Масштаб")));
    EditScale = new QLineEdit(PanelFiedRec);
    EditScale->setObjectName(QStringLiteral("EditScale"));
    fieldBox->addWidget(EditScale);
    auto* ToolBarFields = new QToolBar(PanelFiedRec);
    ToolBarFields->setObjectName(QStringLiteral("ToolBarFields"));
    TB3Scale = MakeButton(ToolBarFields, "TB3Scale", tr("Пересчитать масштаб текущего фильтра"), QStyle::SP_BrowserReload);
    TB3Clean = MakeButton(ToolBarFields, "TB3Clean", tr("Очистка полей текущего фильтра"), QStyle::SP_DialogResetButton);
    TB3Random = MakeButton(ToolBarFields, "TB3Random", tr("Сгенерировать случайный фильтр"), QStyle::SP_CustomBase);
    // Replaces the empty icon left by SP_CustomBase.
    TB3Random->setIcon(DiceIcon());
    for (QToolButton* b : {TB3Scale, TB3Clean, TB3Random}) ToolBarFields->addWidget(b);
    fieldBox->addWidget(ToolBarFields);
    fields->addWidget(PanelFiedRec);

    auto* PanelExpImp = MakePanel(panel, "PanelExpImp");
    auto* exchange = new QVBoxLayout(PanelExpImp);
    sbtnImport = new QToolButton(PanelExpImp);
    sbtnImport->setObjectName(QStringLiteral("sbtnImport"));
    sbtnImport->setText(tr("Импорт фильтра"));
    sbtnExport = new QToolButton(PanelExpImp);
    sbtnExport->setObjectName(QStringLiteral("sbtnExport"));
    sbtnExport->setText(tr("Экспорт фильтра"));
    for (QToolButton* b : {sbtnImport, sbtnExport}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        exchange->addWidget(b);
    }
    fields->addWidget(PanelExpImp);
    fields->addStretch(1);
    middle->addLayout(fields, 1);
    box->addLayout(middle);

    box->addWidget(MakeLabel(panel, tr("Комментарий к фильтру ")));
    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumHeight(60);
    box->addWidget(Memo1, 1);

    auto* bottom = new QHBoxLayout;
    PanelCtrlRec = MakePanel(panel, "PanelCtrlRec");
    auto* recRow = new QHBoxLayout(PanelCtrlRec);
    recRow->setContentsMargins(4, 2, 4, 2);
    recRow->addWidget(MakeLabel(PanelCtrlRec, tr("Управление записями")));
    ToolBarAccessREC = new QToolBar(PanelCtrlRec);
    ToolBarAccessREC->setObjectName(QStringLiteral("ToolBarAccessREC"));
    TB2RecAdd = MakeButton(ToolBarAccessREC, "TB2RecAdd", tr("Добавить запись в базу"), QStyle::SP_FileIcon);
    TB2RecRefresh = MakeButton(ToolBarAccessREC, "TB2RecRefresh", tr("Обновить текущую запись "), QStyle::SP_DialogApplyButton);
    TB2RecDelete = MakeButton(ToolBarAccessREC, "TB2RecDelete", tr("Удалить текущую запись"), QStyle::SP_TrashIcon);
    for (QToolButton* b : {TB2RecAdd, TB2RecRefresh, TB2RecDelete}) ToolBarAccessREC->addWidget(b);
    recRow->addWidget(ToolBarAccessREC);
    bottom->addWidget(PanelCtrlRec);
    bottom->addStretch(1);
    sbtnStatMain = MakeButton(panel, "sbtnStatMain", tr("Режим работы с основными записями базы"), QStyle::SP_FileDialogListView);
    sbtnStatRestore = MakeButton(panel, "sbtnStatRestore", tr("Режим восстановления удаленных записей"), QStyle::SP_FileDialogDetailedView);
    for (QToolButton* b : {sbtnStatMain, sbtnStatRestore}) {
        b->setCheckable(true);
        // Exclusive within their common parent, so checking one unchecks the other; UpdateControls
        // still sets both from listMode_.
        b->setAutoExclusive(true);
        b->setAutoRaise(false);
    }
    sbtnStatMain->setChecked(true);
    // Shown only while the record tools are in Restore mode.
    sbtnRecRestore = MakeButton(panel, "sbtnRecRestore", tr("Восстановить удаленную запись"), QStyle::SP_ArrowBack);
    bottom->addWidget(sbtnRecRestore);
    bottom->addWidget(sbtnStatMain);
    bottom->addWidget(sbtnStatRestore);
    box->addLayout(bottom);
}

void TFormMicroBase::ConnectHandlers() {
    // Each signal reaches a member handler through ConnectHandler; a menu item and a toolbar
    // button that do the same thing call the same helper.
    ConnectHandler(this, TB1NewDB, &QToolButton::clicked, &TFormMicroBase::TB1NewDBClick);
    ConnectHandler(this, TB1OpenDB, &QToolButton::clicked, &TFormMicroBase::TB1OpenDBClick);
    ConnectHandler(this, TB1SaveDB, &QToolButton::clicked, &TFormMicroBase::TB1SaveDBClick);
    ConnectHandler(this, MMNewDB, &QAction::triggered, &TFormMicroBase::MMNewDBClick);
    ConnectHandler(this, MMOpenDB, &QAction::triggered, &TFormMicroBase::MMOpenDBClick);
    ConnectHandler(this, MMSaveDB, &QAction::triggered, &TFormMicroBase::MMSaveDBClick);
    ConnectHandler(this, MMClose, &QAction::triggered, &TFormMicroBase::MMCloseClick);
    ConnectHandler(this, sbtnStatMain, &QToolButton::clicked, &TFormMicroBase::sbtnStatMainClick);
    ConnectHandler(this, sbtnStatRestore, &QToolButton::clicked, &TFormMicroBase::sbtnStatRestoreClick);
    // activated fires only when the user picks an item, not when code changes the index.
    ConnectHandler(this, CbBoxRqFilterType, &QComboBox::activated, &TFormMicroBase::CbBoxRqFilterTypeClick);
    ConnectHandler(this, CheckBoxSorted, &QCheckBox::clicked, &TFormMicroBase::CheckBoxSortedClick);
    // Fires on every selection change. FillSelector and TB2RecAddClick block the list's signals
    // while they move the selection, so a refill does not load records row by row.
    ConnectHandler(this, LBoxSelector, &QListWidget::itemSelectionChanged, &TFormMicroBase::LBoxSelectorClick);
    ConnectHandler(this, TB2RecAdd, &QToolButton::clicked, &TFormMicroBase::TB2RecAddClick);
    ConnectHandler(this, TB2RecRefresh, &QToolButton::clicked, &TFormMicroBase::TB2RecRefreshClick);
    ConnectHandler(this, TB2RecDelete, &QToolButton::clicked, &TFormMicroBase::TB2RecDeleteClick);
    ConnectHandler(this, sbtnRecRestore, &QToolButton::clicked, &TFormMicroBase::sbtnRecRestoreClick);
    // textChanged also fires when code sets the text, not only on typing.
    ConnectHandler(this, EditFilterName, &QLineEdit::textChanged, &TFormMicroBase::EditFilterNameChange);
    ConnectHandler(this, CBoxFilterType, &QComboBox::activated, &TFormMicroBase::CBoxFilterTypeClick);
    ConnectHandler(this, EditScale, &QLineEdit::textChanged, &TFormMicroBase::EditScaleChange);
    ConnectHandler(this, TB3Scale, &QToolButton::clicked, &TFormMicroBase::TB3ScaleClick);
    ConnectHandler(this, TB3Clean, &QToolButton::clicked, &TFormMicroBase::TB3CleanClick);
    ConnectHandler(this, TB3Random, &QToolButton::clicked, &TFormMicroBase::TB3RandomClick);
    ConnectHandler(this, sbtnImport, &QToolButton::clicked, &TFormMicroBase::sbtnImportClick);
    ConnectHandler(this, sbtnExport, &QToolButton::clicked, &TFormMicroBase::sbtnExportClick);
}

void TFormMicroBase::FormCreate() {
    // The store is created with the data-part size before any base is opened; SetupEditor and
    // UpdateControls then prepare the window with no base.
    microBase_ = std::make_unique<TMicroBase>(kFilterRecSize, CommandReporter());
    SetupEditor();
    UpdateControls();
    // Creation runs at start-up, outside any command: a failure here is shown like one.
    RunCommandGuarded(
        [this] {
            // When a default base is found in the data directory, the start name is chosen for the
            // current language and that base is opened; otherwise only the caption changes and no
            // base is open.
            if (FindDefaultBase(ws_.DataDir, names_, CommandReporter())) {
                names_.CurrentBaseName = StartBaseName(names_, CurrentLanguage());
                OpenBaseFile(names_.CurrentBaseName);
            } else {
                setWindowTitle(tr(kCaptionNoBase));
            }
        },
        CommandReporter(), nullptr);
}

void TFormMicroBase::UpdateControls() {
    const QColor face = palette().color(QPalette::Button);
    // In the AsDesigned state the label keeps its designed text and the save button's visibility
    // is left as it is.
    if (baseState_ != TBaseState::AsDesigned) {
        const bool open = baseState_ == TBaseState::Open;
        Paint(STextOpenID, open ? QColor(Qt::green) : face);
        LbOpenID->setText(tr(open ? kOpenOpen : kOpenClosed));
        TB1SaveDB->setVisible(open);
    } else {
        Paint(STextOpenID, face);
    }
    // A click on a mode button while no base is open changes nothing, the button included.
    sbtnStatMain->setChecked(listMode_ == TListMode::Working);
    sbtnStatRestore->setChecked(listMode_ == TListMode::Restore);
    // The record tools show in every state but Closed, and only while the list shows working
    // records.
    PanelCtrlRec->setVisible(baseState_ != TBaseState::Closed && listMode_ == TListMode::Working);
    ToolBarAccessREC->setEnabled(toolsMode_ == TListMode::Working);
    sbtnRecRestore->setVisible(toolsMode_ == TListMode::Restore);
    Paint(stxtChangeID, changed_ ? QColor(Qt::yellow) : face);
}

void TFormMicroBase::SetChanged(bool changed) {
    // Every change of the flag repaints at once through UpdateControls.
    changed_ = changed;
    UpdateControls();
}

void TFormMicroBase::done(int result) {
    // When a grid editor exists, it gets DiscardEdit before the dialog closes, whichever way it
    // closes.
    if (gridEditor_) gridEditor_->DiscardEdit();
    QDialog::done(result);
}

// ---- Base files ----

void TFormMicroBase::OpenBaseFile(const QString& fileName) {
    if (!microBase_) return;
    // An open base is closed first. A TFileError from closing marks the window closed and is
    // rethrown to the caller, so no base is left open.
    if (microBase_->BaseOpen()) {
        try {
            microBase_->CloseBase();
        } catch (const TFileError&) {
            ShowBaseState(false, fileName);  // the store counts as closed
            throw;
        }
    }
    const bool open = microBase_->OpenBase(fileName);
    // A successful open resets the list to working records of every type (type request 0).
    if (open) listMode_ = TListMode::Working;
    // A failed open shows the window as closed.
    ShowBaseState(open, fileName);
    if (open) {
        FillSelector(TListMode::Working, 0);
        STextStat->setText(tr(kStatWorking));
    }
}

void TFormMicroBase::ShowBaseState(bool open, const QString& fileName) {
    // The caption shows the file name without its directory.
    setWindowTitle(open ? tr(kCaptionCurrent) + QFileInfo(fileName).fileName() : tr(kCaptionClosed));
    baseState_ = open ? TBaseState::Open : TBaseState::Closed;
    UpdateControls();
}

void TFormMicroBase::OpenBaseDialog() {
    TFileRequest request;
    request.InitialDir = BaseDirOf(ws_.DataDir);
    request.Filters = QStringList{QString::fromUtf8(kOpenDialogFilter)};
    // Nothing happens without a dialog service or when the user cancels.
    if (!ws_.Dialogs || !ws_.Dialogs->AskOpenFile(request)) return;
    names_.CurrentBaseName = request.FileName;
    // A chosen name that does not exist falls back to the default base name.
    if (!QFileInfo::exists(names_.CurrentBaseName)) names_.CurrentBaseName = names_.DefaultBaseName;
    OpenBaseFile(names_.CurrentBaseName);
}

void TFormMicroBase::NewBase() {
    // NewBaseFile and SaveBaseAs both hand back a file name, which OfferToOpen may then open.
    if (ws_.Dialogs) OfferToOpen(NewBaseFile(*ws_.Dialogs, ws_.DataDir, names_.CurrentBaseName, CommandReporter()), kAskOpenNew);
}

void TFormMicroBase::SaveBase() {
    if (ws_.Dialogs)
        OfferToOpen(SaveBaseAs(microBase_.get(), *ws_.Dialogs, ws_.DataDir, names_.CurrentBaseName, CommandReporter()),
                    kAskOpenSaved);
}

void TFormMicroBase::OfferToOpen(const QString& file, const char* question) {
    // An empty name or a missing file ends the offer silently; so does a missing reporter or the
    // user's "no".
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    if (!CommandReporter() || !CommandReporter()->Question(tr(question) + QFileInfo(file).fileName() + QStringLiteral(" ?"))) return;
    OpenBaseFile(file);
    // The name is recorded only after OpenBaseFile returns, so a TFileError thrown while closing
    // the old base leaves CurrentBaseName as it was.
    names_.CurrentBaseName = file;
}

// Menu items and toolbar buttons share these helpers.
void TFormMicroBase::TB1NewDBClick() { NewBase(); }
void TFormMicroBase::MMNewDBClick() { NewBase(); }
void TFormMicroBase::TB1OpenDBClick() { OpenBaseDialog(); }
void TFormMicroBase::MMOpenDBClick() { OpenBaseDialog(); }
void TFormMicroBase::TB1SaveDBClick() { SaveBase(); }
void TFormMicroBase::MMSaveDBClick() { SaveBase(); }
// close() on the dialog ends in done, so any grid edit is discarded here too.
void TFormMicroBase::MMCloseClick() { close(); }

// ---- The selector ----

void TFormMicroBase::FillSelector(TListMode mode, int typeRequest) {
    // Working mode lists status kRecWorking and restore mode lists kRecDeleted. Example: with type
    // request 0, a base of five records, two of them deleted, lists three entries in working mode
    // and two in restore mode.
    std::vector<TListedRec> entries =
        ListFilterRecs(*microBase_, mode == TListMode::Working ? kRecWorking : kRecDeleted, typeRequest);
    if (CheckBoxSorted->isChecked()) SortByName(entries);
    {
        // Signals are blocked while the list is rebuilt and row 0 is selected, so
        // LBoxSelectorClick does not run; the load happens once below.
        const QSignalBlocker silent(LBoxSelector);
        LBoxSelector->clear();
        for (const TListedRec& e : entries) {
            auto* item = new QListWidgetItem(e.Rec.FilterName, LBoxSelector);
            // The file position travels with the item; after sorting, a row number says nothing
            // about which record it shows.
            item->setData(Qt::UserRole, e.Position);
        }
        if (!entries.empty()) LBoxSelector->setCurrentRow(0);
    }
    EdNumRec->setText(QString::number(entries.size()));
    // An empty listing leaves an empty template in editRec_; otherwise the first entry is loaded.
    if (entries.empty()) MakeEmptyEditRec();
    else LoadRec(SelectedRecIndex());
    // Shown again in both cases, so the fields also match editRec_ when LoadRec returned without
    // reading.
    RecToFields(editRec_);
}

// Keeps the current list mode and type request; the refill loads the first entry, replacing
// whatever was typed in the fields.
void TFormMicroBase::RefreshSelector() { FillSelector(listMode_, CbBoxRqFilterType->currentIndex()); }

int32_t TFormMicroBase::SelectedRecIndex() const {
    const QListWidgetItem* item = LBoxSelector->currentItem();
    // -1 when no item is current, or when the current one is not selected.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void TFormMicroBase::LoadRec(int32_t n) {
    if (n < 0 || !microBase_) return;
    // A record that cannot be read (the file shrank under the program) is not shown:
    // the buffer would still hold another record, which an update would then write
    // over this one.
    std::optional<TFilterRec> rec = ReadFilterRec(*microBase_, n);
    if (!rec) return;
    editRec_ = std::move(*rec);
    // The store's RecIndex for the record just read is only displayed; writes use the position n.
    STextRecIndx->setText(QString::number(microBase_->RecIndex()));
    RecToFields(editRec_);
    // Cleared after the fields are filled, so any change flag raised while filling them does not
    // survive.
    SetChanged(false);
}

bool TFormMicroBase::StoreRec(int32_t n, uint8_t status) {
    // Only the working and deleted statuses are written; a negative position or any other status
    // returns false without a write.
    if (!microBase_ || n < 0 || (status != kRecDeleted && status != kRecWorking)) return false;
    return WriteFilterRec(*microBase_, n, status, editRec_);
}

bool TFormMicroBase::SelectionForCommand() {
    // An empty list, or one with no selected row, gets a warning and stops the command.
    if (LBoxSelector->count() == 0 || SelectedRecIndex() < 0) {
        Warn(CommandReporter(), tr(kMsgSelectFirst));
        return false;
    }
    return true;
}

bool TFormMicroBase::TakeFieldsForStoring() {
    // The fields are collected into a copy. A refused record leaves editRec_ as it was, and the
    // warning names each field and the characters it cannot store.
    TFilterRec fields = editRec_;
    FieldsToRec(fields);
    const QString refusal = UnstorableTextRefusal(fields);
    if (!refusal.isEmpty()) {
        Warn(CommandReporter(), refusal);
        return false;
    }
    editRec_ = std::move(fields);
    return true;
}

void TFormMicroBase::EnterMode(TListMode mode) {
    // Without an open base the modes stay as they were, and UpdateControls puts the mode buttons
    // back to match them.
    if (BaseIsOpen()) {
        listMode_ = mode;
        toolsMode_ = mode;
        FillSelector(mode, CbBoxRqFilterType->currentIndex());
        STextStat->setText(tr(mode == TListMode::Working ? kStatWorking : kStatDeleted));
    }
    UpdateControls();
}

void TFormMicroBase::sbtnStatMainClick() { EnterMode(TListMode::Working); }
void TFormMicroBase::sbtnStatRestoreClick() { EnterMode(TListMode::Restore); }

// Both refill the list in the current mode, which reloads the first entry into the fields.
void TFormMicroBase::CbBoxRqFilterTypeClick() { RefreshSelector(); }
void TFormMicroBase::CheckBoxSortedClick() { RefreshSelector(); }
// Loads nothing when the selection was cleared, because SelectedRecIndex then gives -1.
void TFormMicroBase::LBoxSelectorClick() { LoadRec(SelectedRecIndex()); }

// ---- Record commands ----

void TFormMicroBase::TB2RecAddClick() {
    // Without a store, or with refused text, nothing is appended; the record count that comes back
    // is not used.
    if (!microBase_ || !TakeFieldsForStoring()) return;
    AppendFilterRec(*microBase_, editRec_);
    SetChanged(false);
    // The list is refilled with working records of the current type request.
    FillSelector(TListMode::Working, CbBoxRqFilterType->currentIndex());
    if (LBoxSelector->count() > 0) {
        {
            const QSignalBlocker silent(LBoxSelector);
            // With signals blocked, selecting the last row does not load it; LoadRec then loads it
            // once, explicitly.
            LBoxSelector->setCurrentRow(LBoxSelector->count() - 1);
        }
        LoadRec(SelectedRecIndex());
    }
}

void TFormMicroBase::TB2RecRefreshClick() {
    if (!SelectionForCommand() || !TakeFieldsForStoring()) return;
    if (!StoreRec(SelectedRecIndex(), kRecWorking)) return;
    // Only the current item's text is updated, from the name field; the list is neither refilled
    // nor re-sorted.
    LBoxSelector->currentItem()->setText(EditFilterName->text());
    SetChanged(false);
}

void TFormMicroBase::TB2RecDeleteClick() {
    if (!SelectionForCommand() || !TakeFieldsForStoring()) return;
    // The record keeps its place in the file and is written with the deleted status and the
    // current field contents; the changed flag is cleared only when the write succeeds.
    if (StoreRec(SelectedRecIndex(), kRecDeleted)) SetChanged(false);
    // Refilled as working records whether or not the write succeeded, so a deleted record leaves
    // the list and the first entry is loaded.
    FillSelector(TListMode::Working, CbBoxRqFilterType->currentIndex());
}

void TFormMicroBase::sbtnRecRestoreClick() {
    // Acts only while the list shows deleted records.
    if (listMode_ != TListMode::Restore) return;
    const int32_t n = SelectedRecIndex();
    // With no selection the restore ends without a warning, unlike the commands that go through
    // SelectionForCommand.
    if (n < 0 || !TakeFieldsForStoring()) return;
    // The record is written back as working, with the current field contents; the deleted list is
    // then refilled and no longer holds it.
    if (StoreRec(n, kRecWorking)) FillSelector(TListMode::Restore, CbBoxRqFilterType->currentIndex());
}

}  // namespace lumivex
