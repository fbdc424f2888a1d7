#include "WidgetServices.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QImageReader>
#include <QGridLayout>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "DataFolders.h"

namespace lumivex {

void SetWidgetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    if (!widget) return;
    QPalette pal = widget->palette();
    pal.setColor(role, color);
    widget->setPalette(pal);
    if (role == QPalette::Window) widget->setAutoFillBackground(true);
}

namespace {
// Untitled, a box would take the application's name, which places files and is lower
// case; the display name is not set, since the toolkit would add it to every caption.
QString BoxTitle() { return QString::fromLatin1(kAppDisplayName); }
}  // namespace

void FitWindowToScreen(QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen || !window->isWindow()) return;
    const QRect room = screen->availableGeometry();
    QSize frameExtra = window->frameGeometry().size() - window->size();
    const bool unframed = frameExtra.isEmpty() && !(window->windowFlags() & Qt::FramelessWindowHint);
    if (unframed) {
        const QStyle* style = window->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        frameExtra = QSize(2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 2 * border);
    }
    const QSize inner = (room.size() - frameExtra).expandedTo(QSize(1, 1));
    window->setMinimumSize(window->minimumSize().boundedTo(inner));
    const QSize size = window->size().boundedTo(inner);
    if (size != window->size()) window->resize(size);
    const QSize whole = size + frameExtra;
    QPoint at = window->frameGeometry().topLeft();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - whole.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - whole.height())));
    if (at == window->frameGeometry().topLeft()) return;
    // Before it is framed, a move places the client area there and the window manager
    // puts the title bar above it: the frame is placed instead.
    QWindow* handle = window->windowHandle();
    if (unframed && handle) handle->setFramePosition(at);
    else window->move(at);
}

void TMessageBoxReporter::Warning(const QString& text) {
    QMessageBox::warning(parent_, BoxTitle(), text, QMessageBox::Ok);
}
void TMessageBoxReporter::Error(const QString& text) {
    QMessageBox::critical(parent_, BoxTitle(), text, QMessageBox::Ok);
}
void TMessageBoxReporter::Information(const QString& text) {
    QMessageBox::information(parent_, BoxTitle(), text, QMessageBox::Ok);
}
bool TMessageBoxReporter::Question(const QString& text) {
    return QMessageBox::question(parent_, BoxTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TProgressBarSink::SetMin(int value) {
    min_ = value;
    Show(true);
}
void TProgressBarSink::SetMax(int value) {
    max_ = value;
    Show(true);
}
void TProgressBarSink::SetPosition(int value) {
    pos_ = value;
    Show(false);
}
void TProgressBarSink::Show(bool force) {
    if (!bar_) return;
    const long long span = std::max(1LL, (long long)max_ - min_);
    const int step = int(((long long)pos_ - min_) * 100 / span);
    if (!force && step == shownStep_ && pos_ != min_) return;
    shownStep_ = step;
    bar_->setRange(min_, std::max(min_, max_));
    bar_->setValue(std::clamp(pos_, min_, std::max(min_, max_)));
}

namespace {
// A small picture preview beside the file list of the non-native dialog.
void AddPreview(QFileDialog& dlg) {
    auto* layout = qobject_cast<QGridLayout*>(dlg.layout());
    if (!layout) return;
    auto* preview = new QLabel(&dlg);
    preview->setObjectName(QStringLiteral("PicturePreview"));
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(preview, 0, layout->columnCount(), layout->rowCount(), 1);
    QObject::connect(&dlg, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        const QSize size = reader.size();
        // Only small headers are read here; never decode a huge or broken file for a thumbnail.
        if (!size.isValid() || qint64(size.width()) * size.height() > 40'000'000) {
            preview->clear();
            return;
        }
        reader.setScaledSize(size.scaled(160, 160, Qt::KeepAspectRatio));
        const QImage img = reader.read();
        if (img.isNull()) preview->clear();
        else preview->setPixmap(QPixmap::fromImage(img));
    });
}
}  // namespace

bool TQtFileDialogs::Run(TFileRequest& request, bool save) {
    QFileDialog dlg(parent_, request.Title, request.InitialDir);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks about overwriting itself.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setNameFilters(request.Filters);
    if (request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size())
        dlg.selectNameFilter(request.Filters.at(request.FilterIndex - 1));
    if (!request.FileName.isEmpty()) dlg.selectFile(request.FileName);
    if (request.Preview) AddPreview(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    request.FileName = dlg.selectedFiles().first();
    request.FilterIndex = int(request.Filters.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}

bool TQtFileDialogs::AskOpenFile(TFileRequest& request) { return Run(request, false); }
bool TQtFileDialogs::AskSaveFile(TFileRequest& request) { return Run(request, true); }

TSaveAnswer TQtFileDialogs::AskSaveChanges(const QString& text) {
    QMessageBox box(QMessageBox::Question, BoxTitle(), text, QMessageBox::NoButton, parent_);
    // Named here: the toolkit's own button texts are English without its translations.
    QPushButton* save = box.addButton(tr("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return TSaveAnswer::Save;
    if (box.clickedButton() == discard) return TSaveAnswer::Discard;
    return TSaveAnswer::Cancel;
}

}  // namespace lumivex
