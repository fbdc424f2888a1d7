/*
 * Builds and fills the group box that shows what the current kernel does to frequencies. The
 * constructor lays out the widgets once; SetFilter then recomputes the insight into insight_, and
 * ShowInsight copies its numbers, a warning note, the response picture and the legend's figures
 * into the labels. The box's check mark folds the content away: a toggle runs
 * GrpKernelInsightToggle, which hides or shows Content through UpdateControls. BuildLayout must
 * run before UpdateControls or SetFilter, since both use the widgets it creates.
 */
#include "KernelInsightPane.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ErrorHandler.h"
#include "FilterInspector.h"

namespace lumivex {

namespace {

// Each response frequency is drawn as a 2 x 2 block, so the picture is 128 pixels square; the
// legend bar and its box take that same height so the colour scale lines up with the picture.
constexpr int kMagnify = 2;
constexpr int kLegendWidth = 12;

QLabel* MakeValue(QWidget* parent, const char* name, const QString& hint) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(hint);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An empty gain, which KernelInsight leaves when the scale is below 1, shows as a dash instead of
// a number.
QString GainText(const std::optional<double>& gain) { return gain ? DecimalText(*gain) : QStringLiteral("—"); }

}  // namespace

TKernelInsightPane::TKernelInsightPane(std::function<IReporter*()> rep, QWidget* parent)
    : QGroupBox(tr("Разбор ядра фильтра"), parent) {
    setObjectName(QStringLiteral("GrpKernelInsight"));
    setCheckable(true);
    setChecked(true);
    setToolTip(tr("Что ядро делает с деталями разного размера; снимите флажок, чтобы свернуть"));
    BuildLayout();
    // Wired after BuildLayout so Content exists when a toggle arrives; the UpdateControls call
    // below sets the starting visibility from the checked state.
    ConnectGuarded(this, &QGroupBox::toggled, this, rep, nullptr, [this](bool) { GrpKernelInsightToggle(); });
    UpdateControls();
}

void TKernelInsightPane::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    // Every shown widget lives under Content rather than under the box itself, so hiding this one
    // widget folds the pane down to its title and check mark.
    Content = new QWidget(this);
    Content->setObjectName(QStringLiteral("KernelInsightContent"));
    outer->addWidget(Content);
    auto* column = new QVBoxLayout(Content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* numbers = new QFormLayout;
    numbers->setVerticalSpacing(1);
    LblKernelSum = MakeValue(Content, "LblKernelSum", tr("Сумма всех 49 коэффициентов"));
    LblScale = MakeValue(Content, "LblScale", tr("Делитель взвешенной суммы"));
    LblFlatGain = MakeValue(Content, "LblFlatGain",
                            tr("Во сколько раз фильтр меняет яркость ровной области: сумма / масштаб; "
                               "на столько же умножается рамка в 3 пикселя"));
    LblCheckerGain = MakeValue(Content, "LblCheckerGain",
                               tr("Во сколько раз фильтр меняет размах шахматки из пикселей через один; "
                                  "минус: узор переворачивается"));
    numbers->addRow(tr("Сумма ядра"), LblKernelSum);
    numbers->addRow(tr("Масштаб"), LblScale);
    numbers->addRow(tr("Усиление на ровном поле"), LblFlatGain);
    numbers->addRow(tr("Усиление на шахматке"), LblCheckerGain);
    // Beside the numbers, what the filter does with a scale or a sum below 1.
    auto* top = new QHBoxLayout;
    top->addLayout(numbers);
    LblInsightNote = new QLabel(Content);
    LblInsightNote->setObjectName(QStringLiteral("LblInsightNote"));
    LblInsightNote->setWordWrap(true);
    LblInsightNote->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LblInsightNote->setStyleSheet(QStringLiteral("color: #a00000"));
    top->addWidget(LblInsightNote, 1);
    column->addLayout(top);

    // The picture, its colour scale with the numbers at the top, middle and bottom,
    // and what the axes mean.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    ImgKernelResponse = new QLabel(Content);
    ImgKernelResponse->setObjectName(QStringLiteral("ImgKernelResponse"));
    ImgKernelResponse->setFixedSize(kResponseSize * kMagnify, kResponseSize * kMagnify);
    ImgKernelResponse->setToolTip(tr("Светлее: частота проходит сильнее"));
    row->addWidget(ImgKernelResponse, 0, Qt::AlignTop);

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(3);
    legend->setVerticalSpacing(0);
    ImgResponseLegend = new QLabel(Content);
    ImgResponseLegend->setObjectName(QStringLiteral("ImgResponseLegend"));
    // The bar covers 0..1 and does not depend on the kernel, so it is drawn once here; only the
    // numbers beside it follow the kernel, set in ShowInsight.
    ImgResponseLegend->setPixmap(QPixmap::fromImage(ResponseLegend(kLegendWidth, kResponseSize * kMagnify)));
    ImgResponseLegend->setFixedSize(kLegendWidth, kResponseSize * kMagnify);
    // The bar spans all three grid rows so the three numbers sit beside its top, middle and
    // bottom.
    legend->addWidget(ImgResponseLegend, 0, 0, 3, 1);
    LblLegendMax = MakeValue(Content, "LblLegendMax", tr("Наибольшее усиление на картинке"));
    LblLegendMid = MakeValue(Content, "LblLegendMid", QString());
    LblLegendZero = MakeValue(Content, "LblLegendZero", QString());
    LblLegendZero->setText(DecimalText(0));
    legend->addWidget(LblLegendMax, 0, 1, Qt::AlignTop);
    legend->addWidget(LblLegendMid, 1, 1, Qt::AlignVCenter);
    legend->addWidget(LblLegendZero, 2, 1, Qt::AlignBottom);
    auto* legendBox = new QWidget(Content);
    legendBox->setLayout(legend);
    legendBox->setFixedHeight(kResponseSize * kMagnify);
    legend->setContentsMargins(0, 0, 0, 0);
    row->addWidget(legendBox, 0, Qt::AlignTop);

    auto* caption = new QLabel(tr("Частотная характеристика ядра: центр — нулевая частота, "
                                  "по горизонтали — частоты вдоль строки, по вертикали — вдоль столбца, "
                                  "края — шахматка из пикселей через один. Числа — усиление."),
                               Content);
    caption->setObjectName(QStringLiteral("LblResponseCaption"));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(caption, 1);
    column->addLayout(row);
}

void TKernelInsightPane::UpdateControls() { Content->setVisible(isChecked()); }

void TKernelInsightPane::GrpKernelInsightToggle() { UpdateControls(); }

void TKernelInsightPane::SetFilter(const TKernelMatrix& kernel, int32_t scale) {
    // insight_ is overwritten in full on each call, and ShowInsight reads only from it.
    KernelInsight(kernel, scale, insight_);
    ShowInsight();
}

void TKernelInsightPane::ShowInsight() {
    LblKernelSum->setText(QString::number(insight_.Sum));
    LblScale->setText(QString::number(insight_.Scale));
    LblFlatGain->setText(GainText(insight_.FlatGain));
    LblCheckerGain->setText(GainText(insight_.CheckerGain));
    // What the filter itself does with such a filter.
    QString note;
    // The scale is tested first: with an unusable scale the sum note is not shown, even when the
    // sum is also below 1.
    if (!insight_.ScaleUsable)
        note = tr("Масштаб меньше единицы: фильтр не применить. Картинка — ядро без деления на масштаб.");
    else if (insight_.Sum < 1)
        note = tr("Сумма ядра меньше 1: рамка в 3 пикселя станет чёрной.");
    LblInsightNote->setText(note);
    ImgKernelResponse->setPixmap(QPixmap::fromImage(ResponsePicture(insight_, kMagnify)));
    LblLegendMax->setText(DecimalText(insight_.MaxResponse));
    // The middle of the bar is the colour for half of MaxResponse, so the middle label shows half
    // of it; a maximum of 2.5 gives 2.5, 1.25 and 0 down the bar.
    LblLegendMid->setText(DecimalText(insight_.MaxResponse / 2));
}

}  // namespace lumivex
