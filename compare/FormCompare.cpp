/*
 * A modal dialog that compares the workspace's main table with either the finish table or a table
 * loaded from a file, and shows the changed pixel count, largest channel difference, MSE, PSNR and
 * a difference map. The constructor builds the widgets, makes the loader, wires the buttons and
 * runs Compare once, so the dialog opens with a result. Compare is the one path that refreshes
 * everything. It picks the other table by the radio button, calls CompareTables, stores compared_,
 * result_ and diff_, fills the labels, draws the map, and then calls FitMap and UpdateControls.
 * FitMap also runs when the check box is toggled and when the viewport is resized. Handing the map
 * to the finish image goes through the workspace's Apply and closes the dialog with accept.
 */
#include "FormCompare.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "Bitmaps.h"
#include "EngineImgLoadSave01.h"
#include "EngineImgService01.h"
#include "ErrorHandler.h"
#include "ImageControl.h"
#include "ImageZoom.h"
#include "WidgetServices.h"

namespace lumivex {

const char* const kCaptionCompare = QT_TRANSLATE_NOOP("lumivex::TFormCompare", "Сравнение изображений");
const char* const kUndoCompare = QT_TRANSLATE_NOOP("lumivex::TFormCompare", "Сравнение");
const char* const kCompareNoFile = QT_TRANSLATE_NOOP("lumivex::TFormCompare", "Файл не выбран.");

namespace {

// A sunken, right-aligned label for one number, with text selectable by mouse so the value can be
// copied.
QLabel* Value(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Width × height in pixels, as the first row and the number of rows give them.
QString SizeText(const TImgTabBGR& table) {
    // For example, two rows of 12 bytes each give "4 × 2"; a table with no rows gives "0 × 0".
    return QStringLiteral("%1 × %2").arg(table.empty() ? 0 : table[0].size() / 3).arg(table.size());
}

}  // namespace

TFormCompare::TFormCompare(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(tr(kCaptionCompare));
    setModal(true);
    // BuildLayout must come first: the loader below is handed stTextCompareFile, and the
    // connections use the buttons, and all of these are null until BuildLayout creates them.
    BuildLayout();
    loader_ = std::make_unique<TLoadSaveImage>(nullptr, stTextCompareFile, ws_.Dialogs, ws_.Reporter);
    loader_->OwnerForm = this;
    ConnectHandler(this, SpBttWithFinish, &QRadioButton::clicked, &TFormCompare::SpBttWithFinishClick);
    ConnectHandler(this, SpBttWithFile, &QRadioButton::clicked, &TFormCompare::SpBttWithFileClick);
    ConnectHandler(this, SpBttChooseFile, &QPushButton::clicked, &TFormCompare::SpBttChooseFileClick);
    ConnectHandler(this, SpBttDiffToFinish, &QPushButton::clicked, &TFormCompare::SpBttDiffToFinishClick);
    connect(SpBttClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first comparison runs before the dialog is shown, with the finish image, because
    // SpBttWithFinish starts checked.
    Compare();
    resize(900, 600);
}

TFormCompare::~TFormCompare() = default;

void TFormCompare::showEvent(QShowEvent* event) {
    // Within the screen, however large the display scale.
    FitWindowToScreen(this);
    QDialog::showEvent(event);
}

void TFormCompare::BuildLayout() {
    auto* root = new QHBoxLayout(this);
    ScrollBoxDiff = new QScrollArea(this);
    ScrollBoxDiff->setObjectName(QStringLiteral("ScrollBoxDiff"));
    ImageDiff = new TImageControl(ScrollBoxDiff);
    ImageDiff->setObjectName(QStringLiteral("ImageDiff"));
    ScrollBoxDiff->setWidget(ImageDiff);
    ScrollBoxDiff->setMinimumSize(320, 240);
    // Lets eventFilter refit the map each time the visible area changes size.
    ScrollBoxDiff->viewport()->installEventFilter(this);
    root->addWidget(ScrollBoxDiff, 1);

    auto* side = new QVBoxLayout;
    auto* head = new QLabel(tr("Карта разницы основного изображения и"), this);
    head->setWordWrap(true);
    side->addWidget(head);
    SpBttWithFinish = new QRadioButton(tr("&финишного изображения"), this);
    SpBttWithFinish->setObjectName(QStringLiteral("SpBttWithFinish"));
    SpBttWithFinish->setChecked(true);
    SpBttWithFile = new QRadioButton(tr("изображения из ф&айла"), this);
    SpBttWithFile->setObjectName(QStringLiteral("SpBttWithFile"));
    SpBttChooseFile = new QPushButton(tr("&Выбрать файл…"), this);
    SpBttChooseFile->setObjectName(QStringLiteral("SpBttChooseFile"));
    stTextCompareFile = new QLabel(tr(kCompareNoFile), this);
    stTextCompareFile->setObjectName(QStringLiteral("stTextCompareFile"));
    stTextCompareFile->setWordWrap(true);
    side->addWidget(SpBttWithFinish);
    side->addWidget(SpBttWithFile);
    side->addWidget(SpBttChooseFile);
    side->addWidget(stTextCompareFile);

    auto* numbers = new QFormLayout;
    stTextDiffPixels = Value(this, "stTextDiffPixels");
    stTextDiffMax = Value(this, "stTextDiffMax");
    stTextMse = Value(this, "stTextMse");
    stTextPsnr = Value(this, "stTextPsnr");
    numbers->addRow(tr("Изменено точек"), stTextDiffPixels);
    numbers->addRow(tr("Наибольшая разница канала"), stTextDiffMax);
    numbers->addRow(tr("Среднеквадратичная ошибка (MSE)"), stTextMse);
    numbers->addRow(tr("PSNR, дБ"), stTextPsnr);
    side->addLayout(numbers);
    stTextCompare = new QLabel(this);
    stTextCompare->setObjectName(QStringLiteral("stTextCompare"));
    stTextCompare->setWordWrap(true);
    side->addWidget(stTextCompare);
    auto* note = new QLabel(tr("На карте каждый канал — модуль разницы, растянутый так, что наибольшая "
                               "разница белая; черное — совпадение."),
                            this);
    note->setWordWrap(true);
    side->addWidget(note);
    ChkFitDiff = new QCheckBox(tr("Вп&исать карту в окно"), this);
    ChkFitDiff->setObjectName(QStringLiteral("ChkFitDiff"));
    ChkFitDiff->setToolTip(tr("Вся карта в окне, как бы велика она ни была; без отметки большая карта "
                              "показана точка в точку и прокручивается"));
    // Toggling only changes the zoom; the map itself is unchanged, so nothing is compared again.
    connect(ChkFitDiff, &QCheckBox::toggled, this, [this] { FitMap(); });
    side->addWidget(ChkFitDiff);
    side->addStretch(1);
    SpBttDiffToFinish = new QPushButton(tr("&Поместить карту в финишное изображение"), this);
    SpBttDiffToFinish->setObjectName(QStringLiteral("SpBttDiffToFinish"));
    SpBttClose = new QPushButton(tr("&Закрыть"), this);
    SpBttClose->setObjectName(QStringLiteral("SpBttClose"));
    side->addWidget(SpBttDiffToFinish);
    side->addWidget(SpBttClose);
    auto* sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    // The side column keeps a fixed width, and the map area takes every extra pixel through its
    // stretch factor of 1.
    sideWidget->setFixedWidth(400);
    root->addWidget(sideWidget);
}

void TFormCompare::Compare() {
    // file_ stays empty until a file is loaded; the test below catches that case before any
    // comparison.
    const TImgTabBGR& other = SpBttWithFile->isChecked() ? file_ : ws_.TrgImgTab;
    TCompareResult result;
    TImgTabBGR diff;
    const char* failure = nullptr;
    // In file mode with no file loaded, no comparison is tried. The failure is this window's own
    // text, which is why the translation below tells it apart by comparing pointers.
    if (SpBttWithFile->isChecked() && fileName_.isEmpty())
        failure = kCompareNoFile;
    else
        failure = CompareTables(ws_.SrcImgTab, other, result, &diff);
    compared_ = failure == nullptr;
    // CompareTables leaves its outputs untouched on refusal, so the result is reset to zeros here
    // and diff_ takes the empty table, making DifferenceMap return an empty map.
    result_ = compared_ ? result : TCompareResult{};
    diff_ = std::move(diff);
    // The refusal is this window's own note or the comparison's message.
    QString refusal = failure == kCompareNoFile ? tr(failure)
                      : failure                 ? QCoreApplication::translate("ImageCompare", failure)
                                                : QString();
    // For a size mismatch, a second line gives both sizes as SizeText writes them, so the user
    // sees which picture differs.
    if (failure == kMsgCompareSizes)
        refusal += QLatin1Char('\n') + (SpBttWithFile->isChecked() ? tr("Основное изображение: %1, изображение из файла: %2.")
                                                                   : tr("Основное изображение: %1, финишное: %2."))
                                           .arg(SizeText(ws_.SrcImgTab), SizeText(other));
    stTextCompare->setText(refusal);
    // After a refusal every number label is cleared, not left with the previous result.
    stTextDiffPixels->setText(compared_ ? QString::number(result_.Pixels) : QString());
    stTextDiffMax->setText(compared_ ? QString::number(result_.MaxDiff) : QString());
    stTextMse->setText(compared_ ? MseText(result_.Mse) : QString());
    stTextPsnr->setText(compared_ ? PsnrText(result_.Mse) : QString());
    QImage map;
    // On refusal the map stays a null image, so SetPicture clears the view.
    if (compared_) ImgTabToImage(diff_, map, nullptr, ws_.Reporter);
    ImageDiff->SetPicture(map);
    ImageDiff->Changed();
    // FitMap reads the picture just set, so it must follow SetPicture.
    FitMap();
    UpdateControls();
}

void TFormCompare::FitMap() {
    const QImage& map = ImageDiff->Picture();
    // A null map takes factor 1. Unchecked, the zoom is never below 1: a map that fits is enlarged
    // to fit, and a larger one is shown pixel for pixel and scrolled. Checked, the fit factor is
    // used even when it shrinks the map. The null test on ChkFitDiff covers calls made before the
    // check box exists, since the viewport filter is installed earlier in BuildLayout.
    const double fit = map.isNull() ? 1.0 : FitZoom(map.size(), ScrollBoxDiff->maximumViewportSize());
    ImageDiff->SetZoomFactor(ChkFitDiff && ChkFitDiff->isChecked() ? fit : std::max(1.0, fit));
}

bool TFormCompare::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the viewport are acted on; every event still passes on to QDialog.
    if (watched == ScrollBoxDiff->viewport() && event->type() == QEvent::Resize) FitMap();
    return QDialog::eventFilter(watched, event);
}

void TFormCompare::UpdateControls() {
    // File choice makes sense only in file mode, and the map can be handed on only after a
    // comparison that succeeded.
    SpBttChooseFile->setEnabled(SpBttWithFile->isChecked());
    SpBttDiffToFinish->setEnabled(compared_);
}

void TFormCompare::SpBttWithFinishClick() { Compare(); }

void TFormCompare::SpBttWithFileClick() {
    // Compares first, so the no-file note shows. If no file has been loaded yet, the open dialog
    // follows at once; cancelling it leaves the note.
    Compare();
    if (fileName_.isEmpty()) SpBttChooseFileClick();
}

void TFormCompare::SpBttChooseFileClick() {
    TLoadedImage loaded;
    QString name;
    // On cancel or failure the previous file, name and result all stay. The dialog starts on the
    // filter of the kind of the last file loaded.
    if (!loader_->LoadTable(TLoadSaveImage::FilterOfOrigin(fileOrigin_), loaded, name)) return;
    file_ = std::move(loaded.Table);
    fileOrigin_ = loaded.Origin;
    fileName_ = name;
    // Only the file's name is shown, not its folder.
    stTextCompareFile->setText(QFileInfo(fileName_).fileName());
    Compare();
}

void TFormCompare::SpBttDiffToFinishClick() {
    // Repeats the button's enabled state, so a call without a result does nothing.
    if (!compared_) return;
    // The map becomes the finish image as one undo step with this name; accept then closes the
    // dialog.
    ws_.Apply(tr(kUndoCompare), diff_);
    accept();
}

}  // namespace lumivex
