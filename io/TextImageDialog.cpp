/*
 * A modal, fixed-size dialog that asks for the separator of a text image. It shows an explanation,
 * a bold coloured title, three radio items with an edit for a custom character, OK and Cancel, and
 * a progress bar whose sink is passed to RunCommandGuarded. Separator() combines the checked item
 * and the edit's text through ChooseSeparator, and AskFile gets a file name from the workspace's
 * file dialogs. OK runs RunStep under RunCommandGuarded with the workspace's reporter and accepts
 * only when that returns true; Cancel rejects.
 */
#include "TextImageDialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "Dialogs.h"
#include "ErrorHandler.h"
#include "ImageFormats.h"
#include "TextImage.h"

namespace lumivex {

namespace {
constexpr int kLeastWidth = 360;
constexpr int kTitleBarRoom = 160;  // the window icon and three buttons, with margins
}  // namespace

// These are marked for translation under the class's context and translated by tr() where they are
// used, so here they stay plain char constants.
const char* const kSeparatorGroupCaption =
    QT_TRANSLATE_NOOP("lumivex::TTextImageDialog", "Выбор разелителя между B,G,R");
const char* const kSeparatorItems[3] = {QT_TRANSLATE_NOOP("lumivex::TTextImageDialog", "Знак табуляции"),
                                        QT_TRANSLATE_NOOP("lumivex::TTextImageDialog", "Точка с запятой"),
                                        QT_TRANSLATE_NOOP("lumivex::TTextImageDialog", "Другой знак")};

TTextImageDialog::TTextImageDialog(TWorkspace& workspace, const QString& caption, const QString& explanation,
                                   const QString& title, const QColor& titleColor, QWidget* parent)
    : QDialog(parent), ws_(workspace), progress_(nullptr) {
    setWindowTitle(caption);
    setModal(true);

    Label1 = new QLabel(explanation, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    Label2 = new QLabel(title, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    SetWidgetColor(Label2, QPalette::WindowText, titleColor);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    RadioGroup1 = new QGroupBox(tr(kSeparatorGroupCaption), Bevel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    items_ = new QButtonGroup(this);
    auto* groupLayout = new QVBoxLayout(RadioGroup1);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(tr(kSeparatorItems[i]), RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        items_->addButton(item, i);
        groupLayout->addWidget(item);
    }

    // The edit starts with ',' and counts only when item 2 is checked; it is fixed at 20 by 20
    // pixels.
    EditSep = new QLineEdit(QStringLiteral(","), Bevel1);
    EditSep->setObjectName(QStringLiteral("EditSep"));
    EditSep->setFixedSize(20, 20);
    EditSep->setAlignment(Qt::AlignCenter);

    auto* bevelLayout = new QHBoxLayout(Bevel1);
    bevelLayout->addWidget(RadioGroup1, 1);
    bevelLayout->addWidget(EditSep, 0, Qt::AlignBottom);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &TTextImageDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TTextImageDialog::CancelBtnClick);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    progress_ = TProgressBarSink(ProgressBar1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Item 1, ';', is checked at start. This must come after the loop that created the buttons,
    // since SetItemIndex finds them by id.
    SetItemIndex(1);
    // Wide enough for the caption beside the title bar's icon and buttons, which a
    // narrower frame cuts short. The layout fixes the size to what its contents ask,
    // so the explanation is what asks for the width.
    const QFontMetrics titleBar(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // Example: a caption measuring 250 pixels gives max(360, 410) = 410. Label1's minimum width is
    // that less the layout's left and right margins, so the layout spans 410.
    const int width = std::max(kLeastWidth, titleBar.horizontalAdvance(caption) + kTitleBarRoom);
    const QMargins margins = layout->contentsMargins();
    Label1->setMinimumWidth(width - margins.left() - margins.right());
    // adjustSize applies the fixed size first, so the rect() below is final. Subtracting its
    // center from the screen's available center gives the top-left corner.
    adjustSize();
    // A fixed frame in the middle of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTextImageDialog::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

// checkedId is -1 when nothing is checked, which ChooseSeparator treats as ';'.
int TTextImageDialog::ItemIndex() const { return items_->checkedId(); }

void TTextImageDialog::SetItemIndex(int index) {
    if (QAbstractButton* b = items_->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group will not uncheck its last button by itself.
    items_->setExclusive(false);
    for (QAbstractButton* b : items_->buttons()) b->setChecked(false);
    // Exclusivity is restored so that user clicks again switch between items.
    items_->setExclusive(true);
}

QString TTextImageDialog::Separator() const { return ChooseSeparator(ItemIndex(), EditSep->text()); }

bool TTextImageDialog::AskFile(bool save, QString& fileName) {
    IFileDialogs* dialogs = ws_.Dialogs;
    if (!dialogs) return false;
    TFileRequest request;
    request.Filters = QStringList{QString::fromLatin1(kTextImageFilter)};
    request.FilterIndex = 1;
    const bool chosen = save ? dialogs->AskSaveFile(request) : dialogs->AskOpenFile(request);
    if (!chosen) return false;
    // repaint() draws the dialog at once instead of at the next event-loop pass, so the area the
    // file dialog covered is redrawn before the caller goes on.
    repaint();
    fileName = request.FileName;
    // The result is also false when there are no file dialogs or the dialog is cancelled. fileName
    // changes only after a choice, and an empty name still returns false.
    return !fileName.isEmpty();
}

void TTextImageDialog::OKBtnClick() {
    // A failed step keeps the dialog open for another try or Cancel.
    if (RunCommandGuarded([this] { RunStep(); }, ws_.Reporter, &progress_)) accept();
}

void TTextImageDialog::CancelBtnClick() { reject(); }

}  // namespace lumivex
