// The threshold, edge and Canny pages of the segmentation window.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "EngineImgService01.h"
#include "ErrorHandler.h"
#include "OutlinedImage.h"
#include "LevelHistogram.h"
#include "MorphologyMain.h"

namespace lumivex {

namespace {

// A wrapping label for the pages' explanatory paragraphs, so long text stays within the page's
// width.
QLabel* Note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Every Canny slider has the range 0 to kCannySliderMax; values above it are shown only in the
// boxes.
QSlider* NewSlider(const char* name, int value) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, kCannySliderMax);
    slider->setValue(value);
    return slider;
}

QSpinBox* NewBox(const char* name, int min, int max, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, max);
    spin->setValue(value);
    // Without keyboard tracking the box reports a value only once typing ends (Enter, focus loss,
    // arrows), not at each digit.
    spin->setKeyboardTracking(false);
    return spin;
}

// The grey plane's part in the rectangle as a picture; the thresholds stage's two
// classes in colours of their own.
QImage PlanePicture(const TGreyPlane& p, const QRect& r, bool classes) {
    // The rectangle must lie inside the plane, since every pixel is read at the rectangle's
    // offsets.
    QImage picture(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const int v = p.At(r.left() + x, r.top() + y);
            // The alpha byte is set to opaque by hand because the stage's colours are given as
            // bare RGB; without classes every value is shown as grey.
            if (classes && v == kCannyStrong) line[x] = 0xFF000000u | kCannyStrongRgb;
            else if (classes && v == kCannyWeak) line[x] = 0xFF000000u | kCannyWeakRgb;
            else line[x] = qRgb(v, v, v);
        }
    }
    return picture;
}

TGreyPlane CropPlane(const TGreyPlane& p, const QRect& r) {
    TGreyPlane out;
    out.W = r.width();
    out.H = r.height();
    // The sizes are multiplied as size_t so a large rectangle cannot overflow int.
    out.Pix.resize(size_t(out.W) * size_t(out.H));
    for (int y = 0; y < out.H; ++y)
        for (int x = 0; x < out.W; ++x) out.Pix[size_t(y) * size_t(out.W) + size_t(x)] = p.At(r.left() + x, r.top() + y);
    return out;
}

}  // namespace

// ---- threshold --------------------------------------------------------------------

QWidget* TFormMorphology::BuildThresholdPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageThreshold"));
    auto* column = new QVBoxLayout(page);
    column->addWidget(Note(tr("Гистограмма яркости Y основного изображения. Пиксели ярче порога T становятся белыми "
                              "(синие столбцы), остальные черными. Перетащите красную линию или введите T.")));
    ImageHistY = new TLevelHistogram;
    ImageHistY->setMinimumHeight(160);
    column->addWidget(ImageHistY);
    auto* row = new QHBoxLayout;
    EdThreshold = NewBox("EdThreshold", kThresholdMin, kThresholdMax, 128);
    // The histogram's red line starts at the same 128 as the box.
    ImageHistY->SetLevel(EdThreshold->value());
    BtnOtsu = new QPushButton(tr("Порог Оцу"));
    BtnOtsu->setObjectName(QStringLiteral("BtnOtsu"));
    row->addWidget(new QLabel(tr("Порог T")));
    row->addWidget(EdThreshold);
    row->addWidget(BtnOtsu);
    row->addStretch(1);
    column->addLayout(row);
    StTxtOtsu = new QLabel;
    StTxtOtsu->setObjectName(QStringLiteral("StTxtOtsu"));
    StTxtOtsu->setWordWrap(true);
    column->addWidget(StTxtOtsu);
    column->addStretch(1);
    return page;
}

// The drag goes through the box, so the box's range clamps the level and the box stays the one
// source of T.
void TFormMorphology::ImageHistYDrag() { EdThreshold->setValue(ImageHistY->Level()); }

void TFormMorphology::EdThresholdChange() {
    ImageHistY->SetLevel(EdThreshold->value());
    // A new T need not be Otsu's any longer, so the earlier Otsu note is dropped.
    StTxtOtsu->clear();
    ShowPreview();
}

void TFormMorphology::BtnOtsuClick() {
    // Without a loaded image the plane holds nothing to measure.
    if (src_.empty()) return;
    int t = 0;
    // The call returns null on success; otherwise its text is translated in the statistics context
    // and shown as a warning.
    if (const char* failure = OtsuLevelOfPlane(y_, t)) {
        Warn(CommandReporter(), QCoreApplication::translate("GistogramStatistics", failure));
        return;
    }
    EdThreshold->setValue(t);
    // The note is written after the value is set, so the clearing that the value's change may
    // cause through EdThresholdChange cannot wipe it.
    StTxtOtsu->setText(tr("Порог Оцу: T = %1, наибольшая межклассовая дисперсия.").arg(t));
}

void TFormMorphology::ShowThresholdPreview() {
    TGreyPlane out;
    // Thresholding treats each pixel alone, so only the fragment is cropped, with no margin.
    ThresholdPlane(CropPlane(y_, frag_), EdThreshold->value(), out);
    ImgPreview->SetPicture(PlanePicture(out, QRect(0, 0, out.W, out.H), false));
}

// ---- edges ------------------------------------------------------------------------

QWidget* TFormMorphology::BuildEdgesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageEdges"));
    auto* column = new QVBoxLayout(page);
    CBoxEdgeOp = new QComboBox;
    CBoxEdgeOp->setObjectName(QStringLiteral("CBoxEdgeOp"));
    CBoxEdgeOp->addItems({tr("Робертс (2 × 2)"), tr("Превитт (3 × 3)"), tr("Собел (3 × 3)")});
    // Index 2 makes Sobel the starting operator.
    CBoxEdgeOp->setCurrentIndex(2);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Оператор")));
    row->addWidget(CBoxEdgeOp, 1);
    column->addLayout(row);
    column->addWidget(Note(tr("Разности яркости Y по строке (gx) и по столбцу (gy); пиксель результата — длина "
                              "градиента, целый корень из gx² + gy², не больше 255. Щелчок по пикселю покажет gx и gy.")));
    column->addStretch(1);
    return page;
}

TEdgeOperator TFormMorphology::CurrentEdgeOp() const {
    // The box's index selects an entry of kEdgeOperators, so both must list the operators in the
    // same order; an index of -1, as for an empty box, becomes the first entry.
    return kEdgeOperators[std::clamp(CBoxEdgeOp->currentIndex(), 0, int(std::size(kEdgeOperators)) - 1)].Op;
}

void TFormMorphology::CBoxEdgeOpChange() { ShowPreview(); }

void TFormMorphology::ShowEdgesPreview() {
    // The operators read one pixel around: with that margin the fragment is the whole image's.
    const QRect pad = frag_.adjusted(-1, -1, 1, 1).intersected(QRect(0, 0, y_.W, y_.H));
    TGreyPlane out;
    EdgePlane(CropPlane(y_, pad), CurrentEdgeOp(), out);
    // The fragment, moved into pad's coordinates, is all that is shown, so the margin is dropped:
    // at (100, 50) it starts at (1, 1).
    ImgPreview->SetPicture(PlanePicture(out, frag_.translated(-pad.topLeft()), false));
}

// ---- Canny --------------------------------------------------------------------------

QWidget* TFormMorphology::BuildCannyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageCanny"));
    auto* column = new QVBoxLayout(page);
    ChkCannySmooth = new QCheckBox(tr("Сгладить яркость ядром 5 × 5 перед градиентом"));
    ChkCannySmooth->setObjectName(QStringLiteral("ChkCannySmooth"));
    ChkCannySmooth->setChecked(true);
    column->addWidget(ChkCannySmooth);
    auto* form = new QFormLayout;
    TrackBarLow = NewSlider("TrackBarLow", kCannyDefaultLow);
    TrackBarHigh = NewSlider("TrackBarHigh", kCannyDefaultHigh);
    EdLow = NewBox("EdLow", 0, kCannyMaxThreshold, kCannyDefaultLow);
    EdHigh = NewBox("EdHigh", 0, kCannyMaxThreshold, kCannyDefaultHigh);
    auto* low = new QHBoxLayout;
    low->addWidget(TrackBarLow, 1);
    low->addWidget(EdLow);
    auto* high = new QHBoxLayout;
    high->addWidget(TrackBarHigh, 1);
    high->addWidget(EdHigh);
    form->addRow(tr("Нижний порог LOW"), low);
    form->addRow(tr("Верхний порог HIGH"), high);
    CBoxCannyStage = new QComboBox;
    CBoxCannyStage->setObjectName(QStringLiteral("CBoxCannyStage"));
    CBoxCannyStage->addItems(
        {tr("Градиент: |G| Собела"), tr("Подавление немаксимумов"), tr("Сильные и слабые"), tr("Границы")});
    // Index 3 makes the final edges the starting stage.
    CBoxCannyStage->setCurrentIndex(3);
    form->addRow(tr("Этап"), CBoxCannyStage);
    column->addLayout(form);
    const auto swatch = [](unsigned rgb, const QString& text) {
        // The colour becomes six hex digits padded with zeros, 0x1E90FF giving 1e90ff; the text is
        // escaped because the weak legend holds a "<".
        return QStringLiteral("<span style=\"background:#000;color:#%1\">&nbsp;■ %2&nbsp;</span>")
            .arg(rgb, 6, 16, QLatin1Char('0'))
            .arg(text.toHtmlEscaped());
    };
    StTxtCannyLegend = new QLabel(swatch(kCannyStrongRgb, tr("сильные: M ≥ HIGH")) + QLatin1Char(' ') +
                                  swatch(kCannyWeakRgb, tr("слабые: LOW ≤ M < HIGH")));
    StTxtCannyLegend->setObjectName(QStringLiteral("StTxtCannyLegend"));
    column->addWidget(StTxtCannyLegend);
    column->addWidget(Note(tr("Градиент и подавление немаксимумов не зависят от порогов: при движении ползунков "
                              "пересчитываются только классы и границы. Слабый пиксель остается на границе, если он "
                              "связан с сильным через сильные или слабые пиксели (8 соседей).")));
    column->addStretch(1);
    return page;
}

TCannyStage TFormMorphology::CurrentStage() const {
    // The same clamping as for the edge operator: the box's items are read as indexes into
    // kCannyStages.
    return kCannyStages[std::clamp(CBoxCannyStage->currentIndex(), 0, int(std::size(kCannyStages)) - 1)].Stage;
}

void TFormMorphology::SetCannyThresholds(int low, int high) {
    // With all four blocked, setting one control cannot re-enter the change handlers and start
    // Canny once per control; a single start follows at the end.
    for (QObject* o : std::initializer_list<QObject*>{TrackBarLow, TrackBarHigh, EdLow, EdHigh}) o->blockSignals(true);
    // The sliders stop at kCannySliderMax while the boxes keep the real value: a HIGH of 2000
    // shows the slider at 1450 and the box at 2000.
    TrackBarLow->setValue(std::min(low, kCannySliderMax));
    TrackBarHigh->setValue(std::min(high, kCannySliderMax));
    EdLow->setValue(low);
    EdHigh->setValue(high);
    for (QObject* o : std::initializer_list<QObject*>{TrackBarLow, TrackBarHigh, EdLow, EdHigh}) o->blockSignals(false);
    StartCanny(false);
}

// LOW never passes HIGH: the one moved pushes the other along.
void TFormMorphology::TrackBarLowChange() {
    const int low = TrackBarLow->value();
    // HIGH is read from its box, not its slider, so a value above the slider's range survives; low
    // 100 with high 80 moves HIGH to 100.
    SetCannyThresholds(low, std::max(low, EdHigh->value()));
}

void TFormMorphology::TrackBarHighChange() {
    const int high = TrackBarHigh->value();
    // Moving HIGH to 50 while LOW is 70 brings LOW down to 50.
    SetCannyThresholds(std::min(EdLow->value(), high), high);
}

void TFormMorphology::EdLowChange() {
    const int low = EdLow->value();
    SetCannyThresholds(low, std::max(low, EdHigh->value()));
}

void TFormMorphology::EdHighChange() {
    const int high = EdHigh->value();
    SetCannyThresholds(std::min(EdLow->value(), high), high);
}

// Smoothing changes the gradient's input, so every stage is computed again.
void TFormMorphology::ChkCannySmoothClick() { StartCanny(true); }

void TFormMorphology::CBoxCannyStageChange() {
    ShowPreview();
    UpdateControls();
}

void TFormMorphology::StartCanny(bool gradientToo) {
    // Without a loaded image there is nothing to compute.
    if (src_.empty()) return;
    const bool smooth = ChkCannySmooth->isChecked();
    // A gradient still on its way is overtaken by this start: this one computes it.
    const bool gradient = gradientToo || !cannyBase_ || cannyBaseSmooth_ != smooth || cannyGradientPending_;
    const int low = EdLow->value(), high = EdHigh->value();
    std::function<void(TMorphWork&)> body;
    if (gradient) {
        // The count grows at each start that includes the gradient, before its work has finished.
        ++cannyGradientRuns_;
        cannyGradientPending_ = true;
        cannyBaseSmooth_ = smooth;
        // The body gets its own copy of the image, so src_ may change while the work runs.
        body = [src = src_, smooth, low, high](TMorphWork& work) {
            auto base = std::make_shared<TCannyStages>();
            CannyGradient(src, smooth, *base);
            CannySuppress(*base);
            // The thresholds work on a copy, so base keeps only the gradient and suppression for
            // the earlier stages and for later threshold-only runs.
            auto full = std::make_shared<TCannyStages>(*base);
            CannyThresholds(*full, low, high);
            work.CannyBase = std::move(base);
            work.CannyFull = std::move(full);
        };
    } else {
        // The kept stages are shared and read only; thresholds go into a fresh copy.
        body = [base = cannyBase_, low, high](TMorphWork& work) {
            auto full = std::make_shared<TCannyStages>(*base);
            CannyThresholds(*full, low, high);
            work.CannyBase = base;
            work.CannyFull = std::move(full);
        };
    }
    cannyTask_.Start(
        [body = std::move(body)] {
            TMorphWork work;
            try {
                body(work);
            } catch (...) {
                // After a failure the whole result is reset, so no partly filled stages are handed
                // back, only the failure's text.
                work = TMorphWork{};
                work.Failure = FailureText(std::current_exception());
            }
            return work;
        },
        [this](QFuture<TMorphWork> future) {
            // The completion runs WorkDone under the command guard with the window's reporter and
            // progress.
            RunCommandGuarded([&] { WorkDone(std::move(future), true); }, CommandReporter(), &progress_);
        });
    UpdateControls();
}

void TFormMorphology::ShowCannyPreview() {
    const TCannyStage stage = CurrentStage();
    const bool thresholdsNeeded = stage == TCannyStage::Thresholds || stage == TCannyStage::Edges;
    // Only the thresholds and edges stages need the thresholds; the other stages are read from the
    // kept base.
    const TCannyStages* st = thresholdsNeeded ? cannyFull_.get() : cannyBase_.get();
    // Nothing computed and nothing running starts a full computation; until it ends the preview
    // stays empty.
    if (!cannyBase_ && !cannyTask_.Running()) StartCanny(true);
    if (!st) {
        ImgPreview->SetPicture(QImage());
        return;
    }
    TGreyPlane out;
    CannyStagePlane(*st, stage, out);
    // The stages cover the whole image, so the fragment is cut out of them directly, and only the
    // thresholds stage is drawn in the class colours.
    ImgPreview->SetPicture(PlanePicture(out, frag_, stage == TCannyStage::Thresholds));
}

}  // namespace lumivex
