/*
 * Runs the main window: it builds two image pages (main and finish), a status bar and the menus,
 * then routes each menu command to a slot's picture, its table and the undo stack. Image commands
 * go through Undoable with a slot, so each change lands as one named undo step. FormCreate ties
 * the pictures to the workspace documents and installs ShowResult and ApplyResult, the entries
 * through which the other windows hand results back. The destructor clears those entries. ShowSlot
 * and ShowCaption keep the visible page, the keyboard focus and the title in step with the slot
 * being worked on.
 */
#include "MainLumivex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QActionGroup>
#include <QDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTranslator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "Bitmaps.h"
#include "DFilterMain.h"
#include "EngineExportDlg01.h"
#include "ErrorHandler.h"
#include "EngineImgSelector01.h"
#include "EngineImgService01.h"
#include "EngineImportDlg01.h"
#include "ChannelsMain.h"
#include "FormCompare.h"
#include "GistogramMain.h"
#include "ImageSizeMain.h"
#include "SpectrumMain.h"
#include "MorphologyMain.h"
#include "RestorationMain.h"
#include "ImageDesc.h"
#include "ImageZoom.h"
#include "Language.h"
#include "Version.h"

namespace lumivex {

// The version goes in at compile time and this part is never translated; ShowCaption appends the
// translated words after it.
const char* const kCaptionBase = "  Lumivex Ver " LUMIVEX_VERSION ".";
const char* const kCaptionMainFile = "  Lumivex Ver " LUMIVEX_VERSION ". Файл основного изображения : ";
const char* const kCaptionFinishFile = "  Lumivex Ver " LUMIVEX_VERSION ". Файл финишного изображения : ";
// QT_TRANSLATE_NOOP only marks the text for extraction under the window's context; the translation
// happens where the text is used.
const char* const kStatusLoading = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Операция по загрузке файла");
// ChooseLanguage looks this text up in the next language's translation file itself, under the same
// context name.
const char* const kMsgLanguageAtNextStart =
    QT_TRANSLATE_NOOP("lumivex::TFormLumivex", "Язык программы сменится при следующем запуске.");

namespace {
// The captions' own words, after the version.
const char* const kCaptionStartNote = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " (ДЛЯ УЧЕБНОГО ПРОЦЕССА)");
const char* const kCaptionMainFileNote = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " Файл основного изображения : ");
const char* const kCaptionFinishFileNote = QT_TRANSLATE_NOOP("lumivex::TFormLumivex", " Файл финишного изображения : ");

// The fewest pixels the start-point readout keeps when a long message beside it wants the room.
constexpr int kStartPanelLeast = 60;
}  // namespace

// The order matters: BuildMenu's UpdateControls reads StatusZoom and the page controls made by
// BuildLayout. The progress sink wraps ProgressBar1, and FormCreate passes that sink and
// panels_[2] to the loader, so both must exist first.
TFormLumivex::TFormLumivex(TWorkspace& workspace, QWidget* parent) : QMainWindow(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormLumivex"));
    setWindowTitle(QString::fromUtf8(kCaptionBase) + tr(kCaptionStartNote));
    setMinimumSize(480, 350);
    BuildLayout();
    BuildMenu();
    progress_ = TProgressBarSink(ProgressBar1);
    FormCreate();
    resize(871, 697);
}

// Fitting runs on the first show only, once the window is about to appear on a real screen; later
// shows keep wherever the user moved it.
void TFormLumivex::showEvent(QShowEvent* event) {
    if (!fitted_) {
        fitted_ = true;
        FitToScreen();
    }
    QMainWindow::showEvent(event);
}

// Bounding the size first means the centring below works with the final size.
void TFormLumivex::FitToScreen() {
    // Its size bounded first, then centred on the free area of its screen, wholly inside it.
    FitWindowToScreen(this);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    FitWindowToScreen(this);
}

// The two workspace entries are lambdas that capture this window; clearing them means no other
// window can call into it once it is gone.
TFormLumivex::~TFormLumivex() {
    DropLoad();
    ws_.ShowResult = nullptr;
    ws_.ApplyResult = nullptr;
}

void TFormLumivex::BuildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // An optional strip above the pages; it starts hidden and takes no room until shown.
    PanelRotate = new QWidget(central);
    PanelRotate->setObjectName(QStringLiteral("PanelRotate"));
    BuildRotatePanel();
    PanelRotate->hide();
    layout->addWidget(PanelRotate);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Builds one tab: a frame panel, a scroll box inset inside it, and an image control as the
    // scroll box's content. It hands the scroll box and the control back through the reference
    // parameters.
    const auto makePage = [&](const char* sheet, const char* panel, const char* box, const char* image,
                              const QString& caption, QScrollArea*& scroll, TImageControl*& control) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(sheet));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* framePanel = new QWidget(page);
        framePanel->setObjectName(QString::fromLatin1(panel));
        framePanel->setMouseTracking(true);
        auto* panelLayout = new QVBoxLayout(framePanel);
        panelLayout->setContentsMargins(10, 10, 10, 10);  // the scroll box is inset by 10 pixels
        scroll = new QScrollArea(framePanel);
        scroll->setObjectName(QString::fromLatin1(box));
        // The image control keeps its own size, so a picture larger than the view gets scroll bars
        // instead of being squeezed.
        scroll->setWidgetResizable(false);
        scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scroll->setFocusPolicy(Qt::StrongFocus);
        // This window filters the viewport's and the frame panel's events, so it sees mouse moves
        // and drops on each page without subclassing them; the viewport must accept drops for
        // those to arrive.
        scroll->viewport()->installEventFilter(this);
        scroll->viewport()->setAcceptDrops(true);
        framePanel->installEventFilter(this);
        control = new TImageControl;
        control->setObjectName(QString::fromLatin1(image));
        scroll->setWidget(control);
        panelLayout->addWidget(scroll);
        pageLayout->addWidget(framePanel);
        PageControl1->addTab(page, caption);
    };
    // The tabs are added main first, then finish, so their indices match the slot constants that
    // ShowSlot passes to setCurrentIndex.
    makePage("TabSheet1", "PanelSrcImg", "ScrollBoxSrcImg", "ImageMain", tr("Основное изображение"), ScrollBoxSrcImg,
             ImageMain);
    makePage("TabSheet3", "PanelTrgImg", "ScrollBoxTrgImg", "TargetImage", tr("Финишное изображение"), ScrollBoxTrgImg,
             TargetImage);
    // This is set before the change handler is connected below, so the start-up switch triggers no
    // handler.
    PageControl1->setCurrentIndex(kSlotFinish);
    ConnectHandler(this, PageControl1, &QTabWidget::currentChanged, &TFormLumivex::PageControl1Change);
    layout->addWidget(PageControl1, 1);

    auto* bottom = new QWidget(central);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    ProgressBar1 = new QProgressBar(bottom);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(12);
    ProgressBar1->setValue(0);
    bottomLayout->addWidget(ProgressBar1);
    StatusBar1 = new QStatusBar(bottom);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // The start point's readout is sized to its text (FitStartPanel), so that the
    // messages beside it keep their room at the window's usual width.
    const int widths[3] = {24, 0, 0};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0) panels_[i]->setFixedWidth(widths[i]);
        StatusBar1->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    FitStartPanel();
    // The colour swatch sits over the first panel.
    stxtPointColor = new QLabel(panels_[0]);
    stxtPointColor->setObjectName(QStringLiteral("stxtPointColor"));
    stxtPointColor->setFrameShape(QFrame::Panel);
    stxtPointColor->setFrameShadow(QFrame::Sunken);
    stxtPointColor->setAutoFillBackground(true);
    // Within the 24-pixel panel the 16-pixel swatch starts at x 4, which leaves 4 pixels on each
    // side.
    stxtPointColor->setGeometry(4, 1, 16, 17);
    // The zoom of the image on the current page.
    StatusZoom = new QLabel(StatusBar1);
    StatusZoom->setObjectName(QStringLiteral("StatusZoom"));
    StatusZoom->setFrameShape(QFrame::Panel);
    StatusZoom->setFrameShadow(QFrame::Sunken);
    StatusBar1->addPermanentWidget(StatusZoom);
    bottomLayout->addWidget(StatusBar1);
    layout->addWidget(bottom);
    setCentralWidget(central);
}

// With a null handler the action is made but does nothing when chosen; MMUndoLimit uses this as a
// readout.
QAction* TFormLumivex::AddCommand(QMenu* menu, const char* name, const QString& text, void (TFormLumivex::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (handler) ConnectHandler(this, action, &QAction::triggered, handler);
    return action;
}

void TFormLumivex::BuildMenu() {
    // Menu texts carry their mnemonic: Alt with the underlined letter opens the menu.
    QMenuBar* bar = menuBar();
    QMenu* files = bar->addMenu(tr("&Файлы"));
    files->setObjectName(QStringLiteral("MMFiles"));
    QMenu* load = files->addMenu(tr("&Загрузить"));
    load->setObjectName(QStringLiteral("MMLoad"));
    AddCommand(load, "MMLoadToSrc", tr("Основное изображение"), &TFormLumivex::MMLoadToSrcClick);
    AddCommand(load, "MMLoadToDest", tr("Финишное изображение"), &TFormLumivex::MMLoadToDestClick);
    AddCommand(load, "MMImportToSrc", tr("Импорт из  *.TXT файлов"), &TFormLumivex::MMImportToSrcClick);
    QMenu* save = files->addMenu(tr("&Сохранить"));
    save->setObjectName(QStringLiteral("MMSave"));
    AddCommand(save, "MMSaveFromSrc", tr("Основное изображение"), &TFormLumivex::MMSaveFromSrcClick);
    AddCommand(save, "MMSaveFromDest", tr("Финишное изображение"), &TFormLumivex::MMSaveFromDestClick);
    AddCommand(save, "MMExportFromSrc", tr("Экспорт в *.TXT файл"), &TFormLumivex::MMExportFromSrcClick);
    AddCommand(files, "MMExit", tr("&Выход"), &TFormLumivex::MMExitClick);

    QMenu* view = bar->addMenu(tr("&Вид"));
    view->setObjectName(QStringLiteral("MMView"));
    BuildViewMenu(view);
    BuildLanguageMenu(view);

    QMenu* edit = bar->addMenu(tr("&Редактирование"));
    edit->setObjectName(QStringLiteral("MMEdit"));
    // Undo and Redo start with no text; UpdateControls names them after the next step on each side
    // of the stack.
    MMUndo = AddCommand(edit, "MMUndo", QString(), &TFormLumivex::MMUndoClick);
    MMRedo = AddCommand(edit, "MMRedo", QString(), &TFormLumivex::MMRedoClick);
    MMUndoLimit = AddCommand(edit, "MMUndoLimit", QString(), nullptr);
    edit->addSeparator();
    // This title is not passed through tr, so it reads the same in every language.
    QMenu* clip = edit->addMenu(QStringLiteral("C&lipboard"));
    clip->setObjectName(QStringLiteral("MMClipboard"));
    AddCommand(clip, "MMClipCopySRC", tr("Копировать"), &TFormLumivex::MMClipCopySRCClick);
    AddCommand(clip, "MMClipPasteSRC", tr("Вставить"), &TFormLumivex::MMClipPasteSRCClick);
    QMenu* copy = edit->addMenu(tr("&Копировать"));
    copy->setObjectName(QStringLiteral("MMCopy"));
    AddCommand(copy, "MMCopySrcToDest", tr("Основное в финишное"), &TFormLumivex::MMCopySrcToDestClick);
    AddCommand(copy, "MMCopyDestToSrc", tr("Финишное в основное"), &TFormLumivex::MMCopyDestToSrcClick);
    QMenu* clear = edit->addMenu(tr("О&чистить"));
    clear->setObjectName(QStringLiteral("MMClear"));
    AddCommand(clear, "MMMinSrc", tr("Основное изображение"), &TFormLumivex::MMMinSrcClick);
    AddCommand(clear, "MMMinDest", tr("Финишное изображение"), &TFormLumivex::MMMinDestClick);
    AddCommand(edit, "MMCropping", tr("О&брезка"), &TFormLumivex::MMCroppingClick);

    QMenu* ops = bar->addMenu(tr("&Операции"));
    ops->setObjectName(QStringLiteral("MMOperations"));
    AddCommand(ops, "MMGistogram", tr("&Гистограммы"), &TFormLumivex::MMGistogramClick);
    AddCommand(ops, "MMDFilter", tr("&Фильтры"), &TFormLumivex::MMDFilterClick);
    AddCommand(ops, "MMCompare", tr("&Сравнение изображений"), &TFormLumivex::MMCompareClick);
    AddCommand(ops, "MMSpectrum", tr("С&пектр"), &TFormLumivex::MMSpectrumClick);
    AddCommand(ops, "MMRestoration", tr("Шум и &восстановление"), &TFormLumivex::MMRestorationClick);
    AddCommand(ops, "MMMorphology", tr("&Морфология и границы"), &TFormLumivex::MMMorphologyClick);
    AddCommand(ops, "MMChannels", tr("&Каналы и цветовые модели"), &TFormLumivex::MMChannelsClick);
    AddCommand(ops, "MMImageSize", tr("&Размер изображения"), &TFormLumivex::MMImageSizeClick);

    QAction* about = bar->addAction(tr("О &программе"));
    about->setObjectName(QStringLiteral("MMAbout"));
    ConnectHandler(this, about, &QAction::triggered, &TFormLumivex::MMAboutClick);
    SetShortcuts();
    UpdateControls();
}

// Because the group is exclusive, checking one language clears the others.
void TFormLumivex::BuildLanguageMenu(QMenu* view) {
    // The menu bar keeps its five menus, each opened by its own letter: the choice
    // lives at the end of the View menu. Its Russian texts name themselves in English
    // too, so that a user who reads no Russian finds them.
    view->addSeparator();
    QMenu* menu = view->addMenu(tr("Язык / Language"));
    menu->setObjectName(QStringLiteral("MMLanguage"));
    auto* group = new QActionGroup(menu);
    // The saved value is empty when the system language is chosen, which matches the first item's
    // empty code. A saved code not listed here leaves every item unchecked.
    const QString saved = SavedLanguage();
    const struct {
        const char* name;
        QString text;
        const char* language;
        void (TFormLumivex::*handler)();
    } items[] = {
        {"MMLanguageSystem", tr("Как в системе / System"), "", &TFormLumivex::MMLanguageSystemClick},
        {"MMLanguageRu", tr("Русский"), "ru", &TFormLumivex::MMLanguageRuClick},
        {"MMLanguageEn", tr("English"), "en", &TFormLumivex::MMLanguageEnClick},
    };
    for (const auto& item : items) {
        QAction* a = AddCommand(menu, item.name, item.text, item.handler);
        a->setCheckable(true);
        a->setChecked(saved == QLatin1String(item.language));
        group->addAction(a);
    }
}

// findChild searches recursively, so it finds actions that belong to submenus as well. A name that
// is not found is skipped without any message.
void TFormLumivex::SetShortcuts() {
    // The platform's standard keys wherever a command has a conventional one.
    const std::pair<const char*, QKeySequence::StandardKey> keys[] = {
        {"MMLoadToSrc", QKeySequence::Open},   {"MMSaveFromDest", QKeySequence::Save},
        {"MMClipCopySRC", QKeySequence::Copy}, {"MMClipPasteSRC", QKeySequence::Paste},
        {"MMUndo", QKeySequence::Undo},        {"MMRedo", QKeySequence::Redo},
        {"MMExit", QKeySequence::Quit},        {"MMAbout", QKeySequence::HelpContents},
    };
    for (const auto& [name, key] : keys)
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setShortcuts(key);
    // The windows of the operations by their place in the menu: digits read the same
    // in every keyboard layout, and Ctrl+9 and Ctrl+0 beside them are the zoom's.
    const std::pair<const char*, Qt::Key> operations[] = {
        {"MMGistogram", Qt::Key_1}, {"MMDFilter", Qt::Key_2}, {"MMCompare", Qt::Key_3}, {"MMSpectrum", Qt::Key_4},
        {"MMRestoration", Qt::Key_5}, {"MMMorphology", Qt::Key_6}, {"MMChannels", Qt::Key_7},
        {"MMImageSize", Qt::Key_8}};
    for (const auto& [name, key] : operations)
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setShortcut(QKeySequence(Qt::CTRL | key));
    // Redo answers both conventions, whichever the platform names.
    QList<QKeySequence> redo = MMRedo->shortcuts();
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redo.contains(key)) redo << key;
    MMRedo->setShortcuts(redo);
    // Some platforms name no key for quitting; Ctrl+Q is what users of the others know.
    if (auto* exit = findChild<QAction*>(QStringLiteral("MMExit")); exit && exit->shortcuts().isEmpty())
        exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The About item sits on the menu bar itself; the window takes its key.
    if (auto* about = findChild<QAction*>(QStringLiteral("MMAbout"))) addAction(about);
}

// Every guarded command reports through the same reporter and progress sink as this window.
void TFormLumivex::RunGuarded(const std::function<void()>& command) {
    RunCommandGuarded(command, CommandReporter(), CommandProgress());
}

// The start file goes to the main slot along the drop path; any error is shown by the guarded
// runner and not thrown out of start-up.
void TFormLumivex::OpenStartFile(const QString& file) {
    RunGuarded([&] { ImageDragDrop(kSlotMain, file); });
}

void TFormLumivex::UpdateControls() {
    if (!MMUndo) return;  // called while the window is being built
    // NextUndo and NextRedo return null on their empty side; null disables the item and leaves its
    // plain name.
    const TUndoStack::TStep* undo = undo_.NextUndo();
    const TUndoStack::TStep* redo = undo_.NextRedo();
    MMUndo->setText(undo ? tr("Отменить: ") + undo->Name : tr("Отменить"));
    MMRedo->setText(redo ? tr("Повторить: ") + redo->Name : tr("Повторить"));
    MMUndo->setEnabled(undo != nullptr);
    MMRedo->setEnabled(redo != nullptr);
    // Memory in use is rounded up and the limit is rounded down. For example, 1 byte in use reads
    // as 1 MB, 0 bytes as 0, and a 100.5 MB limit as 100.
    constexpr size_t kMb = size_t(1) << 20;
    MMUndoLimit->setText(tr("Хранится шагов: %1 из %2, памяти: %3 из %4 МБ")
                             .arg(undo_.Steps())
                             .arg(undo_.MaxSteps())
                             .arg((undo_.Bytes() + kMb - 1) / kMb)
                             .arg(undo_.MaxBytes() / kMb));
    MMUndoLimit->setEnabled(false);  // a readout, not a command

    // The zoom readout and buttons follow the current page. When a step returns the same factor,
    // the zoom is at its limit and that button is disabled.
    const double f = SlotImage(CurrentSlot())->ZoomFactor();
    StatusZoom->setText(tr(" Масштаб ") + ZoomText(f) + QLatin1Char(' '));
    MMZoomIn->setEnabled(ZoomStep(f, +1) != f);
    MMZoomOut->setEnabled(ZoomStep(f, -1) != f);
}

// Cleared pictures are filled with this colour so an empty page matches its scroll box's
// background.
QColor TFormLumivex::BackgroundColor() const { return ScrollBoxSrcImg->palette().color(QPalette::Window); }

void TFormLumivex::FormCreate() {
    ws_.ProgramDir = QCoreApplication::applicationDirPath();
    translationsDir_ = TranslationsDir(ws_.ProgramDir);
    // Pop-up hints are switched for the whole application in one place.
    if (qApp) qApp->installEventFilter(&THintSwitch::Instance());
    // The loader and the document links are made only once, even if FormCreate runs again.
    if (!loader_) {
        loader_ = std::make_unique<TLoadSaveImage>(&progress_, panels_[2], ws_.Dialogs, ws_.Reporter);
        loader_->OwnerForm = this;
        // Each picture is tied to its document before its description is set, so the description
        // applies to the bound document.
        ImageMain->SetDocument(&ws_.Main);
        TargetImage->SetDocument(&ws_.Finish);
        loader_->SetImageDesc(ImageMain, QString::fromLatin1(kUnnamedPicture), kOriginNothing, pfCustom);
        loader_->SetImageDesc(TargetImage, QString::fromLatin1(kUnnamedPicture), kOriginNothing, pfCustom);
        // The title names what the page's slot holds, whoever changed it.
        for (TImageDocument* doc : {&ws_.Main, &ws_.Finish})
            connect(doc, &TImageDocument::Changed, this, [this] { ShowCaption(CurrentSlot()); });
    }
    SetUpSelector();
    FillImage(ImageMain, ScrollBoxSrcImg->palette().color(QPalette::Window));
    FillImage(TargetImage, ScrollBoxTrgImg->palette().color(QPalette::Window));
    // The other windows hand their results over here.
    ws_.ShowResult = [this](int slot) { ShowTransformResult(slot); };
    ws_.ApplyResult = [this](const QString& name, const TWorkspace::TCompute& compute) {
        ApplyTransform(name, compute);
    };
}

// DropLoad runs before the loader is destroyed, and the selector is released before its pointer is
// reset.
void TFormLumivex::FormClose() {
    DropLoad();
    loader_.reset();
    if (selector_) {
        selector_->Release();
        selector_.reset();
    }
}

void TFormLumivex::closeEvent(QCloseEvent* event) {
    // When the user declines, the close is ignored and nothing is released, so the window stays
    // fully working.
    if (!ConfirmExit()) {
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFormLumivex::ClearStatus() {
    // The swatch is painted in the status bar's own colour so that it blends in until a point sets
    // it.
    SetWidgetColor(stxtPointColor, QPalette::Window, StatusBar1->palette().color(QPalette::Window));
    panels_[1]->clear();
    // With its text cleared, the start readout is hidden again and its room goes to the message
    // panel.
    FitStartPanel();
    panels_[2]->clear();
}

void TFormLumivex::FitStartPanel() {
    QLabel* panel = panels_[1];
    panel->setVisible(!panel->text().isEmpty());
    if (panel->text().isEmpty()) return;
    const QMargins m = panel->contentsMargins();
    // The width is the text advance plus the content margins, twice the label margin, and 4 pixels
    // for the frame.
    const int whole = panel->fontMetrics().horizontalAdvance(panel->text()) + m.left() + m.right() + 2 * panel->margin() + 4;
    // Whole where there is room; a message beside it takes precedence.
    panel->setMinimumWidth(std::min(whole, kStartPanelLeast));
    panel->setMaximumWidth(whole);
}

void TFormLumivex::ShowSlot(int index) {
    // The flag stops PageControl1Change from calling ShowSlot again while this call turns the
    // page. Any other index leaves the page as it is and shows the plain caption.
    if ((index == kSlotMain || index == kSlotFinish) && PageControl1->currentIndex() != index) {
        switchingPage_ = true;
        PageControl1->setCurrentIndex(index);
        switchingPage_ = false;
    }
    ShowCaption(index);
    // Focus goes to the page's scroll box so that the keyboard scrolls the picture just shown.
    if (index == kSlotMain) ScrollBoxSrcImg->setFocus();
    else if (index == kSlotFinish) ScrollBoxTrgImg->setFocus();
}

void TFormLumivex::ShowCaption(int index) {
    // A slot with no picture, or a picture with no description, gets the title without a file
    // name.
    TImageControl* image = index == kSlotMain ? ImageMain : index == kSlotFinish ? TargetImage : nullptr;
    QString caption = QString::fromUtf8(kCaptionBase);
    if (image && image->Desc())
        caption += tr(index == kSlotMain ? kCaptionMainFileNote : kCaptionFinishFileNote) +
                   QFileInfo(image->Desc()->FileName).fileName();
    setWindowTitle(caption);
}

// Does nothing for a null picture or one with no document. MarkResult marks the slot as a computed
// result, which has no file of its own.
void TFormLumivex::MarkUnnamed(TImageControl* picture) {
    if (picture && picture->Document()) picture->Document()->MarkResult();
}

void TFormLumivex::ApplyTransform(const QString& name, const std::function<void(TImgTabBGR& dst)>& compute, int slot) {
    Undoable(name, slot, [&] {
        TImageDocument& doc = SlotDoc(slot);
        // The routines write over the slot's own table (its rows reused); one that
        // finds nothing to do leaves it as it was.
        TImgTabBGR table = std::move(doc.Table);
        try {
            compute(table);
        } catch (...) {
            doc.Table = std::move(table);
            throw;
        }
        doc.SetResult(std::move(table));
        ShowTransformResult(slot);
    });
}

void TFormLumivex::MMLoadToSrcClick() { LoadInto(kSlotMain); }
void TFormLumivex::MMLoadToDestClick() { LoadInto(kSlotFinish); }

void TFormLumivex::SaveFrom(TImageControl* image, int slot) {
    ClearStatus();
    if (!loader_) return;
    // Quality is set to 100 before each save, so any JPEG is written at the highest quality,
    // whatever an earlier caller set.
    loader_->JpegQuality = 100;
    loader_->SaveImage(image, &SlotTable(slot));
    ShowSlot(slot);
}

void TFormLumivex::MMSaveFromSrcClick() { SaveFrom(ImageMain, kSlotMain); }
void TFormLumivex::MMSaveFromDestClick() { SaveFrom(TargetImage, kSlotFinish); }

void TFormLumivex::MMExitClick() { close(); }

void TFormLumivex::MMClipCopySRCClick() {
    ClearStatus();
    if (loader_) loader_->CopyToClipboard(ImageMain);
}

void TFormLumivex::MMClipPasteSRCClick() {
    ClearStatus();
    if (!loader_) return;
    Undoable(tr(kUndoPaste), kSlotMain, [this] {
        // The picture is converted into the main table only when the paste succeeded; an empty or
        // unreadable clipboard changes nothing.
        if (loader_->PasteFromClipboard(ImageMain)) ImageToImgTab(ImageMain->Picture(), ws_.SrcImgTab, &progress_, ws_.Reporter);
    });
    ShowSlot(kSlotMain);
}

void TFormLumivex::CopySlot(const TImgTabBGR& from, TImgTabBGR& to, TImageControl* toImage, int slot) {
    ClearStatus();
    // The table is copied first, then drawn into the target picture. Changed and MarkUnnamed
    // follow, because the copy has no file name of its own.
    TabBRGtoTabBGR(from, to, ws_.Reporter);
    ImgTabToImage(to, toImage->Picture(), &progress_, ws_.Reporter);
    toImage->Changed();
    MarkUnnamed(toImage);
    ShowSlot(slot);
}

void TFormLumivex::MMCopySrcToDestClick() {
    Undoable(tr(kUndoCopy), kSlotFinish, [this] { CopySlot(ws_.SrcImgTab, ws_.TrgImgTab, TargetImage, kSlotFinish); });
}
void TFormLumivex::MMCopyDestToSrcClick() {
    Undoable(tr(kUndoCopy), kSlotMain, [this] { CopySlot(ws_.TrgImgTab, ws_.SrcImgTab, ImageMain, kSlotMain); });
}

void TFormLumivex::ClearSlot(TImageControl* image, int slot) {
    ClearStatus();
    // The picture's memory is shrunk before it is refilled with the background colour, and the
    // document is cleared after that.
    ShrinkGraphic(&image->Picture());
    image->Changed();
    FillImage(image, BackgroundColor());
    SlotDoc(slot).Clear();
    ShowSlot(slot);
}

void TFormLumivex::MMMinSrcClick() {
    Undoable(tr(kUndoClear), kSlotMain, [this] { ClearSlot(ImageMain, kSlotMain); });
}
void TFormLumivex::MMMinDestClick() {
    Undoable(tr(kUndoClear), kSlotFinish, [this] { ClearSlot(TargetImage, kSlotFinish); });
}

void TFormLumivex::MMAboutClick() {
    if (aboutBox_) aboutBox_->exec();
}

void TFormLumivex::PageControl1Change() {
    UpdateControls();
    // When ShowSlot turned the page itself, it shows the caption and focus on its own; this
    // handler only refreshes the controls.
    if (!switchingPage_) ShowSlot(PageControl1->currentIndex());
}

void TFormLumivex::MMImportToSrcClick() {
    ClearStatus();
    // A cancelled or refused import keeps the picture, its name and the undo list.
    Undoable(tr(kUndoImport), kSlotMain, [this] {
        if (importDialog_ && ImportTxtToSrc(ws_, *importDialog_)) MarkUnnamed(ImageMain);
    });
    ShowSlot(kSlotMain);
}

void TFormLumivex::MMDFilterClick() {
    // The message stays on panel 2 because the method returns before ClearStatus.
    if (!HasSelection()) {
        StatusPanel(2)->setText(QCoreApplication::translate("lumivex::TFormDFilter", kMsgSelectFragmentFirst));
        return;
    }
    ClearStatus();
    HideSelectionOutline();
    // Copies the fragment, draws it, lowers DFilterApplied and shows the window modally;
    // a result comes back through the workspace's apply entry.
    if (filterWindow_) OpenFilterWindow(*filterWindow_, SelStart, SelFinish, &progress_);
    // Setting the start to the finish collapses the selection, so the next filter needs a fresh
    // one; ClearStatus then wipes what the window left.
    SelStart = SelFinish;
    ClearStatus();
    // A result has brought the finish page forward already; closing without one
    // leaves the user where they were.
    ShowSlot(CurrentSlot());
}

void TFormLumivex::MMGistogramClick() {
    // The flag is lowered before each opening, so afterwards it reflects this session only.
    ws_.GistogramApplied = false;
    ClearStatus();
    if (gistogramWindow_) {
        gistogramWindow_->ClearGistograms();
        gistogramWindow_->exec();
    }
    ShowSlot(CurrentSlot());
}

void TFormLumivex::MMCompareClick() {
    ClearStatus();
    // The compare window is made fresh on the stack for each use and is gone when exec returns.
    TFormCompare form(ws_, this);
    form.exec();
}

void TFormLumivex::MMSpectrumClick() {
    ClearStatus();
    // Each operation window is made on first use, parented to this window, and reused later with
    // whatever state it kept.
    if (!spectrumWindow_) {
        spectrumWindow_ = new TFormSpectrum(ws_, this);
    }
    spectrumWindow_->Open();
}

void TFormLumivex::MMRestorationClick() {
    ClearStatus();
    if (!restorationWindow_) restorationWindow_ = new TFormRestoration(ws_, this);
    restorationWindow_->Open();
}

void TFormLumivex::MMMorphologyClick() {
    ClearStatus();
    if (!morphologyWindow_) morphologyWindow_ = new TFormMorphology(ws_, this);
    morphologyWindow_->Open();
}

void TFormLumivex::MMChannelsClick() {
    ClearStatus();
    if (!channelsWindow_) channelsWindow_ = new TFormChannels(ws_, this);
    channelsWindow_->Open();
}

void TFormLumivex::MMImageSizeClick() {
    ClearStatus();
    if (!imageSizeWindow_) imageSizeWindow_ = new TFormImageSize(ws_, this);
    imageSizeWindow_->Open();
}

void TFormLumivex::MMLanguageSystemClick() { ChooseLanguage(QString()); }
void TFormLumivex::MMLanguageRuClick() { ChooseLanguage(QStringLiteral("ru")); }
void TFormLumivex::MMLanguageEnClick() { ChooseLanguage(QStringLiteral("en")); }

void TFormLumivex::ChooseLanguage(const QString& language) {
    SaveLanguage(language);
    // The language is saved first; StartLanguage then gives what the next start will use, with the
    // system choice already resolved.
    const QString next = StartLanguage(translationsDir_);
    // The texts already speak it.
    if (next == CurrentLanguage() || !ws_.Reporter) return;
    QString note = QString::fromUtf8(kMsgLanguageAtNextStart);
    QTranslator translation;
    // The note is shown in the language the program will switch to. For the source language, or
    // when the file will not load or has no entry, the source text stays. The lookup uses the
    // class name, which matches the context the text was marked with.
    if (next != QLatin1String(kSourceLanguage) && translation.load(QStringLiteral("lumivex_") + next, translationsDir_)) {
        const QString translated = translation.translate(metaObject()->className(), kMsgLanguageAtNextStart);
        if (!translated.isEmpty()) note = translated;
    }
    ws_.Reporter->Information(note);
}

// Export only reads the main picture, so it makes no undo step and leaves the status as it is.
void TFormLumivex::MMExportFromSrcClick() {
    if (exportDialog_) ExportTxtFromSrc(*exportDialog_);
}

}  // namespace lumivex
