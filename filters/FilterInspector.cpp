/*
 * Magnified fragment views and a panel that explains one filtered pixel. Each TZoomImage paints
 * its picture scaled by a whole zoom factor, with an optional overlay on a dimmed copy, and maps a
 * click back through the same transform to emit PixelClicked(row, col). TFilterInspector keeps the
 * kernel, scale, colour table and correction map of the run given to SetRun. A click on either
 * view calls Explain, which fills the text pane from ExplainFilterPixel. UpdateControls keeps the
 * overlay and status label in step with the result pane's picture and the map checkbox, so each
 * change of either calls it.
 */
#include "FilterInspector.h"

#include <cmath>

#include <QCheckBox>
#include <algorithm>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include "EngineImgService01.h"
#include "ErrorHandler.h"

namespace lumivex {

namespace {

// Upper bound of both the zoom spin box and SetZoom's clamp, so the two cannot disagree.
constexpr int kMaxZoom = 8;

// Under the map the picture is dimmed to at most a third of its brightness, so the
// marks, opaque and each with a channel at full strength, stand out on any picture.
const QColor kBelowColour(0, 170, 255);
const QColor kAboveColour(255, 60, 0);
const QColor kBothColour(255, 0, 255);
// Filled over the whole picture only when an overlay of matching size is drawn; otherwise the
// picture stays at full brightness.
const QColor kDimming(0, 0, 0, 170);

// The three values in the order stored, B G R, each with three decimals and two spaces between
// them.
QString Triple(const TChannelValues& v) {
    return QStringLiteral("%1  %2  %3").arg(DecimalText(v[0]), DecimalText(v[1]), DecimalText(v[2]));
}

// Each value is right-aligned in a field of at least 7 characters, one grid row per line, so the
// columns line up in the fixed font; a wider value widens only its own row.
QString Grid(const TTapGrid& g) {
    QString text;
    for (const auto& row : g) {
        for (int64_t v : row) text += QStringLiteral("%1").arg(v, 7);
        text += QLatin1Char('\n');
    }
    return text;
}

// Returns the untranslated source text: QT_TRANSLATE_NOOP only marks it for extraction, and the
// caller passes it through tr when it builds the text. None, like any other unlisted value, falls
// through to the final return.
const char* CorrectionName(TCorrection c) {
    switch (c) {
    case TCorrection::Below:
        return QT_TRANSLATE_NOOP("lumivex::TFilterInspector",
                                 "ниже нуля: диапазон от наименьшего значения до 255 растянут на 0..255");
    case TCorrection::Above:
        return QT_TRANSLATE_NOOP("lumivex::TFilterInspector", "выше 255: все три умножены так, чтобы наибольшее стало 255");
    case TCorrection::Both:
        return QT_TRANSLATE_NOOP("lumivex::TFilterInspector",
                                 "обе: сначала растяжение от наименьшего, затем деление на наибольшее");
    case TCorrection::None: break;
    }
    return QT_TRANSLATE_NOOP("lumivex::TFilterInspector", "нет: все три значения в пределах 0..255");
}

}  // namespace

// ---- the magnified view -----------------------------------------------------------

TZoomImage::TZoomImage(QWidget* parent) : TImageControl(parent) {
    // The fixed size must follow every new picture, or a larger fragment would be clipped at the
    // old size.
    connect(this, &TImageControl::PictureChanged, this, &TZoomImage::FitToZoom);
}

void TZoomImage::SetZoom(int zoom) {
    // Out-of-range values are pulled in rather than refused: 0 becomes 1 and 12 becomes 8.
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    FitToZoom();
}

void TZoomImage::SetOverlay(const QImage& overlay) {
    overlay_ = overlay;
    update();
}

QSize TZoomImage::sizeHint() const { return TImageControl::sizeHint() * zoom_; }

void TZoomImage::FitToZoom() {
    // For example a 100 x 60 picture at zoom 3 fixes the control at 300 x 180; a null picture
    // keeps the previous size.
    if (!Picture().isNull()) setFixedSize(Picture().size() * zoom_);
    update();
}

QTransform TZoomImage::PictureTransform() const { return QTransform::fromScale(zoom_, zoom_); }

void TZoomImage::paintEvent(QPaintEvent*) {
    if (Picture().isNull()) return;
    QPainter p(this);
    // Without smoothing each picture pixel becomes a solid zoom x zoom block, which is the area
    // ClickAt maps back to that pixel.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setTransform(PictureTransform());
    const QRect whole(QPoint(0, 0), Picture().size());
    p.drawImage(whole, Picture());
    // An overlay of another size, such as one left from an earlier fragment, is ignored, and the
    // picture is not dimmed.
    if (overlay_.isNull() || overlay_.size() != Picture().size()) return;
    p.fillRect(whole, kDimming);
    p.drawImage(whole, overlay_);
}

namespace {

// A window hands its widgets positions rounded to whole device-independent pixels: on a
// scaled display the far half of a picture pixel then names the next one. The scene
// position, relative to the window, keeps the fraction; an event made for the receiver
// alone (scene = local) is taken as it is.
QPointF ExactPosition(const QWidget* receiver, const QMouseEvent* event) {
    const QPointF local = event->position();
    const QPointF fromScene = receiver->mapFrom(receiver->window(), event->scenePosition());
    const QPointF off = fromScene - local;
    // For example local (10, 4) and scene-derived (10.4, 4.0) differ by under half a pixel, so the
    // fractional point is used; a larger gap means the scene position is not this window's view of
    // the event, and the rounded local point is kept.
    return std::abs(off.x()) <= 0.5 && std::abs(off.y()) <= 0.5 ? fromScene : local;
}

}  // namespace

bool TZoomImage::ClickAt(QPointF at) {
    if (Picture().isNull()) return false;
    // Through the geometry that paints the picture, so that the pixel named is the one drawn.
    const QPointF pixel = PictureTransform().inverted().map(at);
    // Floor, not truncation: a point at -0.3 gives -1 and is refused rather than taken as pixel 0.
    // At zoom 4, the point (9.5, 3.2) maps to (2.375, 0.8), so col 2, row 0.
    const int col = int(std::floor(pixel.x())), row = int(std::floor(pixel.y()));
    // False lets the eventFilter leave a press outside the picture to the parent.
    if (col < 0 || row < 0 || col >= Picture().width() || row >= Picture().height()) return false;
    emit PixelClicked(row, col);
    return true;
}

void TZoomImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ClickAt(ExactPosition(this, event));
}

bool TZoomImage::event(QEvent* event) {
    // The rounding can also hand a click on the far half of the last row or column to
    // the widget beneath: the parent is watched for those.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget()) parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) parentWidget()->installEventFilter(this);
    return TImageControl::event(event);
}

bool TZoomImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // The parent's point minus the control's position gives the control's own point; the press
        // is consumed only when it named a picture pixel.
        if (press->button() == Qt::LeftButton && ClickAt(ExactPosition(parentWidget(), press) - QPointF(pos())))
            return true;
    }
    return TImageControl::eventFilter(watched, event);
}

// ---- the panel ----------------------------------------------------------------------

TFilterInspector::TFilterInspector(TZoomImage* source, TZoomImage* result, std::function<IReporter*()> rep,
                                   QWidget* parent)
    : QWidget(parent), source_(source), result_(result) {
    setObjectName(QStringLiteral("FilterInspector"));
    BuildLayout();
    // Both views feed the same Explain, and the position refers to table_, the source fragment:
    // the filter writes the result pixel at a position from the source at that position.
    const auto explain = [this](int row, int col) { Explain(row, col); };
    ConnectGuarded(source_, &TZoomImage::PixelClicked, this, rep, nullptr, explain);
    ConnectGuarded(result_, &TZoomImage::PixelClicked, this, rep, nullptr, explain);
    ConnectGuarded(SpinZoom, &QSpinBox::valueChanged, this, rep, nullptr, [this](int) { ZoomChange(); });
    ConnectGuarded(ChkRangeMap, &QCheckBox::toggled, this, rep, nullptr, [this](bool) { RangeMapChange(); });
    // The map and its counts belong to the result shown: an emptied pane takes them away.
    connect(result_, &TImageControl::PictureChanged, this, &TFilterInspector::UpdateControls);
    // Brings the label and overlay into the state for no run before SetRun is ever called.
    UpdateControls();
}

void TFilterInspector::BuildLayout() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 0, 0);
    column->setSpacing(4);

    auto* zoomRow = new QHBoxLayout;
    auto* zoomCaption = new QLabel(tr("Увеличение ×"), this);
    SpinZoom = new QSpinBox(this);
    SpinZoom->setObjectName(QStringLiteral("SpinZoom"));
    SpinZoom->setRange(1, kMaxZoom);
    SpinZoom->setToolTip(tr("Увеличение фрагментов: щелчок по пикселю объясняет его"));
    zoomRow->addWidget(zoomCaption);
    zoomRow->addWidget(SpinZoom);
    zoomRow->addStretch(1);
    column->addLayout(zoomRow);

    ChkRangeMap = new QCheckBox(tr("Карта выхода за 0..255"), this);
    ChkRangeMap->setObjectName(QStringLiteral("ChkRangeMap"));
    ChkRangeMap->setToolTip(tr("Синий: сумма ниже нуля; красный: выше 255; фиолетовый: и то, и другое"));
    column->addWidget(ChkRangeMap);

    LblRangeStatus = new QLabel(this);
    LblRangeStatus->setObjectName(QStringLiteral("LblRangeStatus"));
    LblRangeStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblRangeStatus->setWordWrap(true);
    column->addWidget(LblRangeStatus);

    TxtExplain = new QTextEdit(this);
    TxtExplain->setObjectName(QStringLiteral("TxtExplain"));
    TxtExplain->setReadOnly(true);
    TxtExplain->setLineWrapMode(QTextEdit::NoWrap);
    TxtExplain->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TxtExplain->setPlaceholderText(tr("Щёлкните по пикселю фрагмента, чтобы увидеть, как фильтр его получил."));
    column->addWidget(TxtExplain, 1);
    setMinimumWidth(380);
}

void TFilterInspector::UpdateControls() {
    const bool shown = !result_->Picture().isNull();
    // The overlay needs all three: the box ticked, a map computed and a result picture to lie
    // over.
    const bool map = ChkRangeMap->isChecked() && !map_.empty() && shown;
    result_->SetOverlay(map ? CorrectionOverlay(map_) : QImage());
    if (!shown) {
        LblRangeStatus->clear();
        return;
    }
    // With a result shown, the label tells "no fragment" before "map off", so an empty map is
    // reported even while the box is ticked.
    if (!ChkRangeMap->isChecked() || map_.empty()) {
        LblRangeStatus->setText(map_.empty() ? tr("Нет фрагмента для карты.") : tr("Карта выключена."));
        return;
    }
    const TCorrectionCounts n = CountCorrections(map_);
    LblRangeStatus->setText(
        tr("Ниже нуля: %1, выше 255: %2, и то, и другое: %3").arg(n.Below).arg(n.Above).arg(n.Both));
}

void TFilterInspector::SetRun(const TKernelMatrix& kernel, int32_t scale, const TImgTabBGR& source) {
    kernel_ = kernel;
    scale_ = scale;
    // The record form and the map are kept so that clicks and repaints reuse them instead of
    // converting or filtering again.
    TabBRGtoTabColor(source, table_, nullptr);
    FilterCorrectionMap(kernel_, scale_, table_, map_);
    // Any shown explanation belonged to the previous run.
    TxtExplain->clear();
    UpdateControls();
}

void TFilterInspector::Clear() {
    // Kernel and scale stay; only the fragment and its map go, and UpdateControls then clears the
    // overlay.
    table_ = TImgTabColor{};
    map_.clear();
    TxtExplain->clear();
    UpdateControls();
}

void TFilterInspector::ZoomChange() {
    // Both views take the same zoom, so a pixel sits at the same place in each.
    source_->SetZoom(SpinZoom->value());
    result_->SetZoom(SpinZoom->value());
}

void TFilterInspector::RangeMapChange() { UpdateControls(); }

void TFilterInspector::Explain(int row, int col) {
    TPixelExplanation e;
    // Refused explanations still name the pixel, so the pane never keeps text from an earlier
    // click.
    if (!ExplainFilterPixel(kernel_, scale_, table_, row, col, e)) {
        TxtExplain->setPlainText(tr("Пиксель (%1, %2): фильтр к этому фрагменту не применить.").arg(row).arg(col));
        return;
    }
    TxtExplain->setPlainText(ExplanationText(e));
}

QImage CorrectionOverlay(const TCorrectionMap& map) {
    // An empty map gives a null image, which SetOverlay stores and paintEvent treats as no
    // overlay.
    if (map.empty()) return {};
    // Width from the first row's length and height from the row count, one overlay pixel per
    // picture pixel, so paintEvent's size check passes.
    QImage image(int(map[0].size()), int(map.size()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int r = 0; r < image.height(); ++r)
        for (int c = 0; c < image.width(); ++c) {
            const TCorrection k = map[size_t(r)][size_t(c)];
            if (k == TCorrection::None) continue;
            // Both is chosen for any value that is not None, Below or Above.
            const QColor colour = k == TCorrection::Below ? kBelowColour : k == TCorrection::Above ? kAboveColour : kBothColour;
            image.setPixelColor(c, r, colour);
        }
    return image;
}

QString DecimalText(double x) {
    const QString s = QString::number(x, 'f', 3);
    // A value such as -0.0004 rounds to "-0.000" and is shown as "0.000".
    return s == QLatin1String("-0.000") ? QStringLiteral("0.000") : s;
}

QString ExplanationText(const TPixelExplanation& e) {
    // Col fills both %2 and %3, so the heading reads (row, col) and then names the row and the
    // column again.
    QString t = TFilterInspector::tr("Пиксель (%1, %2): строка %1, столбец %3\n").arg(e.Row).arg(e.Col).arg(e.Col);
    const QString result =
        TFilterInspector::tr("Результат (B G R): %1  %2  %3\n").arg(e.Result.B).arg(e.Result.G).arg(e.Result.R);
    // The black frame returns early: no division or correction lines, since no channel sum was
    // formed.
    if (e.Rule == TExplainRule::BlackBorder)
        return t + TFilterInspector::tr("Рамка 3 пикселя, сумма ядра %1 меньше 1: пиксель чёрный.\n").arg(e.KernelSum) +
               result;
    if (e.Rule == TExplainRule::Border) {
        t += TFilterInspector::tr("Рамка 3 пикселя: источник × сумма / масштаб = источник × %1 / %2 = источник × %3\n")
                 .arg(e.KernelSum).arg(e.Scale).arg(DecimalText(e.Factor));
        t += TFilterInspector::tr("Источник (B G R): %1  %2  %3\n")
                 .arg(e.SourcePixel.B).arg(e.SourcePixel.G).arg(e.SourcePixel.R);
    } else {
        const char* names[] = {QT_TRANSLATE_NOOP("lumivex::TFilterInspector", "синий (B)"),
                               QT_TRANSLATE_NOOP("lumivex::TFilterInspector", "зелёный (G)"),
                               QT_TRANSLATE_NOOP("lumivex::TFilterInspector", "красный (R)")};
        // Copied element by element into a TTapGrid so one Grid printer serves the kernel, the
        // source windows and the products.
        TTapGrid kernel{};
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) kernel[size_t(i)][size_t(j)] = e.Kernel[size_t(i)][size_t(j)];
        t += TFilterInspector::tr("\nЯдро, масштаб %1:\n").arg(e.Scale) + Grid(kernel);
        for (int k = 0; k < 3; ++k) {
            // The channel names are likewise marked only and translated here.
            const QString channel = TFilterInspector::tr(names[k]);
            t += TFilterInspector::tr("\nИсточник, %1:\n").arg(channel) + Grid(e.Source[size_t(k)]);
            t += TFilterInspector::tr("Произведения, %1:\n").arg(channel) + Grid(e.Products[size_t(k)]);
        }
        t += TFilterInspector::tr("\nСуммы (B G R): %1  %2  %3\n").arg(e.Sums[0]).arg(e.Sums[1]).arg(e.Sums[2]);
    }
    t += TFilterInspector::tr("Делённые на масштаб (B G R): %1\n").arg(Triple(e.Divided));
    t += TFilterInspector::tr("Коррекция: %1\n").arg(TFilterInspector::tr(CorrectionName(e.Correction)));
    // AfterBelow is shown only for Both, the stretch that comes before the division by the largest
    // value.
    if (e.Correction == TCorrection::Both)
        t += TFilterInspector::tr("  после растяжения: %1\n").arg(Triple(e.AfterBelow));
    if (e.Correction != TCorrection::None)
        t += TFilterInspector::tr("  после коррекции: %1\n").arg(Triple(e.Corrected));
    // Always printed, since every path ends in truncation toward zero before the bytes of the
    // result.
    t += TFilterInspector::tr("Отброшена дробная часть.\n");
    return t + result;
}

}  // namespace lumivex
