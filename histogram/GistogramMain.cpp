#include "GistogramMain.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ErrorHandler.h"
#include "GistogramPictures.h"

namespace lumivex {

const char* const kUndoCurve = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "Кривая");
const char* const kCaptionGistogram = QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "  Гистограммы");
const char* const kCaptionGistSrc =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "   Гистограммы : ОСНОВНОЕ изображение");
const char* const kCaptionGistTrg =
    QT_TRANSLATE_NOOP("lumivex::TFormGistogram", "   Гистограммы : ФИНИШНОЕ изображение");

namespace {

// The window's margins and the tab widget's frame and bar around a page.
const QSize kPageChrome(18, 60);
// What a window manager's title bar and borders take around the window.
const QSize kFrameAllowance(16, 48);
// The pages' places in the tab widget.
constexpr int kGistTab = 0;
constexpr int kCurveTab = 1;

QScrollArea* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

}  // namespace

TFormGistogram::TFormGistogram(TWorkspace& workspace, QWidget* parent) : QDialog(parent), ws_(workspace) {
    setObjectName(QStringLiteral("FormGistogram"));
    setWindowTitle(tr(kCaptionGistogram));
    setModal(true);
    BuildLayout();
    FitScreen();
    ConnectPages();
    SetShortcuts();
}

TFormGistogram::~TFormGistogram() = default;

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
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    ProgressBar1->setValue(0);
    progress_ = TProgressBarSink(ProgressBar1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    gistPage_ = new TGistogramPage(ws_, Bar());
    curvePage_ = new TCurvePage(ws_, Bar());
    // Each page scrolls inside a window smaller than it: a small or scaled screen.
    PageControl1->insertTab(kGistTab, Scrolled(gistPage_), gistpictures::Histogram(), tr("&Гистограммы"));
    PageControl1->insertTab(kCurveTab, Scrolled(curvePage_), gistpictures::Curve(), tr("Функции п&реобразования"));
    root->addWidget(PageControl1, 1);
    root->addWidget(ProgressBar1);
}

void TFormGistogram::ConnectPages() {
    const auto guarded = [this](auto* sender, auto signal, auto handler) {
        ConnectGuarded(
            sender, signal, this, [this] { return Rep(); }, [this] { return Bar(); }, handler);
    };
    guarded(gistPage_, &TGistogramPage::SlotShown,
            [this](int slot) { setWindowTitle(tr(slot == kSlotMain ? kCaptionGistSrc : kCaptionGistTrg)); });
    guarded(gistPage_, &TGistogramPage::EqualizeChosen, [this] { curvePage_->Equalize(); });
    guarded(gistPage_, &TGistogramPage::MatchChosen, [this] { curvePage_->Match(); });
    guarded(gistPage_, &TGistogramPage::OtsuChosen, [this] { curvePage_->Otsu(); });
    guarded(gistPage_, &TGistogramPage::StretchChosen, [this](int percent) { curvePage_->Stretch(percent); });
    connect(curvePage_, &TCurvePage::BringForward, this, [this] { PageControl1->setCurrentIndex(kCurveTab); });
    ConnectHandler(this, curvePage_, &TCurvePage::RunRequested, &TFormGistogram::TB1RunClick);
}

void TFormGistogram::SetShortcuts() {
    // The platform's standard keys for the function's file commands and a new function
    // (the curve page's), and for closing.
    curvePage_->AddShortcutsTo(this);
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("ActClose"));
    close->setShortcuts(QKeySequence::Close);
    addAction(close);
    connect(close, &QAction::triggered, this, &QDialog::close);
}

void TFormGistogram::showEvent(QShowEvent* event) {
    PageControl1->setCurrentIndex(kGistTab);
    QDialog::showEvent(event);
    RunCommandGuarded([this] { curvePage_->PrepareForecast(); }, Rep(), Bar());
}

void TFormGistogram::hideEvent(QHideEvent* event) {
    // The classes of a large picture are worth their memory only while the window is up.
    curvePage_->DropForecast();
    QDialog::hideEvent(event);
}

void TFormGistogram::ClearGistograms() {
    gistPage_->ClearGistograms();
    setWindowTitle(tr(kCaptionGistogram));
}

void TFormGistogram::TB1RunClick() {
    ws_.ApplyComputed(tr(kUndoCurve), [this](TImgTabBGR& dst) {
        ApplyFuncToTab(ws_.SrcImgTab, dst, curvePage_->Points(), funcSegments_, Bar(), Rep());
    });
    gistPage_->ShowFinish();
    ws_.GistogramApplied = true;
    close();
}

}  // namespace lumivex
