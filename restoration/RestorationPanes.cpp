/*
 * Builds the restoration window's side panes: the text that explains one pixel's filter window,
 * the fragment view that outlines that window, and the histogram of the noise beside its model.
 * PixelWindowText turns a TPixelWindow into HTML inside <pre>: the adaptive median's stages, the
 * window grid, the sorted values marked by role, the filter's rule and the result. The inspector
 * keeps the table, pixel and filter it was given, so a change of channel re-explains the same
 * pixel. The histogram reads 511 counts and model values, one per difference from -255 to 255, and
 * picks its own span and vertical scale.
 */
#include "RestorationPanes.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "RestorationMain.h"

namespace lumivex {

namespace {

// The combo box index is handed to ExplainRestorationPixel as the channel, so this order, B, G, R,
// fixes the numbers 0, 1, 2.
const char* const kChannelNames[] = {QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "синий (B)"),
                                     QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "зелёный (G)"),
                                     QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "красный (R)")};


// Fixed-point text, e.g. Number(0.5, 2) gives "0.50".
QString Number(double v, int digits) { return QString::number(v, 'f', digits); }

// The values of a window as rows of fixed width; the centre in brackets.
QString WindowGrid(const std::vector<uint8_t>& w, int size) {
    QString t;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            // For an odd side the centre is the middle cell, e.g. r = 1, c = 1 when size is 3.
            const bool centre = r == size / 2 && c == size / 2;
            const QString v = QString::number(w[size_t(r * size + c)]);
            // Both forms are five characters wide, a three-wide value with brackets or spaces, so
            // the columns line up in the fixed font.
            t += centre ? QStringLiteral("[%1]").arg(v, 3) : QStringLiteral(" %1 ").arg(v, 3);
        }
        t += QLatin1Char('\n');
    }
    // The grid goes into the <pre> HTML like every other text piece, so it is escaped before the
    // markup is joined around it.
    return t.toHtmlEscaped();
}

QString SortedValues(const TPixelWindow& e) {
    QString t;
    // At least nine values per line, or the window side if larger: a 3×3 window's nine values fill
    // one line, 5×5's 25 break after the 9th and 18th, and 11×11 breaks every 11.
    const size_t perLine = size_t(std::max(e.Size, 9));
    for (size_t i = 0; i < e.Sorted.size(); ++i) {
        const QString v = QStringLiteral("%1").arg(e.Sorted[i], 3);
        // Values are digits only, so the markup is added unescaped; these tags carry the colours
        // explained in the legend at the end of PixelWindowText.
        switch (e.Roles[i]) {
        case TValueRole::Chosen: t += QStringLiteral("<b style=\"background-color:#ffd54f\">%1</b>").arg(v); break;
        case TValueRole::Dropped: t += QStringLiteral("<s style=\"color:#b03030\">%1</s>").arg(v); break;
        case TValueRole::Unused: t += QStringLiteral("<span style=\"color:#909090\">%1</span>").arg(v); break;
        case TValueRole::Used: t += v; break;
        }
        t += (i + 1) % perLine == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    return t;
}

QString StageText(const TAdaptiveStage& s) {
    // Opens each stage line, e.g. "5×5: zmin 0, zmed 120, zmax 255 — ", followed by what that
    // stage decided.
    QString t = TFormRestoration::tr("%1×%1: zmin %2, zmed %3, zmax %4 — ").arg(s.Size).arg(s.Min).arg(s.Med).arg(s.Max);
    switch (s.Outcome) {
    case TAdaptiveStage::Grow: return t + TFormRestoration::tr("zmin < zmed < zmax не выполнено (медиана сама может быть импульсом): окно растёт");
    case TAdaptiveStage::KeepPixel: return t + TFormRestoration::tr("zmin < zmed < zmax и zmin < z < zmax: пиксель не импульс, он остаётся");
    case TAdaptiveStage::TakeMedian: return t + TFormRestoration::tr("zmin < zmed < zmax, но z равно zmin или zmax: импульс, заменён на zmed");
    case TAdaptiveStage::LastMedian: return t + TFormRestoration::tr("условие не выполнено, а окно уже SMAX: берётся zmed этого окна");
    }
    return t;
}

// The rule of the filter in words, with its numbers.
QString RuleText(const TPixelWindow& e, const TRestorationFilter& f) {
    // Sums only the values marked Used and counts them; the trimmed mean reports these, and when
    // none are Used the geometric and harmonic texts say the window holds a 0.
    const int n = int(e.Sorted.size());
    uint32_t sum = 0;
    int used = 0;
    for (int i = 0; i < n; ++i)
        if (e.Roles[size_t(i)] == TValueRole::Used) sum += e.Sorted[size_t(i)], ++used;
    switch (f.Kind) {
    // The median is the one-based place n/2 + 1, e.g. the 5th of 9 values.
    case TRestorationKind::Median: return TFormRestoration::tr("медиана: середина %1 отсортированных значений (номер %2)").arg(n).arg(n / 2 + 1);
    case TRestorationKind::Min: return TFormRestoration::tr("наименьшее значение окна");
    case TRestorationKind::Max: return TFormRestoration::tr("наибольшее значение окна");
    case TRestorationKind::Midpoint:
        // Takes the first and last sorted values, e.g. 10 and 201 give (10 + 201 + 1) / 2 = 106.
        return TFormRestoration::tr("середина размаха: (мин + макс + 1) / 2 = (%1 + %2 + 1) / 2").arg(e.Sorted.front()).arg(e.Sorted.back());
    case TRestorationKind::AlphaTrim:
        // D/2 values are dropped from each end, e.g. D 4 on nine values leaves m = 5; with sum 503
        // the text reads (2 × 503 + 5) / (2 × 5), which is 101 in integer division, 100.6 with the
        // half rounded up.
        return TFormRestoration::tr("отброшены %1 наименьших и %1 наибольших; среднее остальных m = %2, половины вверх: "
                 "(2 × %3 + %2) / (2 × %2)").arg(f.D / 2).arg(used).arg(sum);
    case TRestorationKind::Arithmetic:
        return TFormRestoration::tr("среднее всех n = %1, половины вверх: (2 × %2 + %1) / (2 × %1)").arg(n).arg(sum);
    case TRestorationKind::Geometric:
        return used == 0 ? TFormRestoration::tr("в окне есть 0: среднее геометрическое равно 0")
                         : TFormRestoration::tr("round(exp(сумма ln v / %1))").arg(n);
    case TRestorationKind::Harmonic:
        return used == 0 ? TFormRestoration::tr("в окне есть 0: среднее гармоническое равно 0") : TFormRestoration::tr("round(%1 / сумма 1/v)").arg(n);
    case TRestorationKind::Contraharmonic:
        return (f.Q < 0 ? TFormRestoration::tr("Q = %1 < 0: нули не входят в суммы; ") : TFormRestoration::tr("Q = %1; ")).arg(Number(f.Q, 2)) +
               TFormRestoration::tr("round(сумма v^(Q+1) / сумма v^Q), 0 при пустой сумме");
    // The adaptive median has no single rule; PixelWindowText lists its stages instead and never
    // asks for this text.
    case TRestorationKind::AdaptiveMedian: break;
    }
    return {};
}

}  // namespace

QString RestorationFilterTitle(const TRestorationFilter& f) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "медиана"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "минимум"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "максимум"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "середина размаха"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "усечённое среднее"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "среднее арифметическое"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "среднее геометрическое"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "среднее гармоническое"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "контргармоническое среднее"),
        QT_TRANSLATE_NOOP("lumivex::TFormRestoration", "адаптивная медиана"),
    };
    // Indexed by the kind's number, so the names must stay in the enum's order; the clamp keeps a
    // kind outside the list from reading past the array.
    const QString name = TFormRestoration::tr(names[std::clamp(int(f.Kind), 0, kRestorationKindCount - 1)]);
    // Gives e.g. "медиана 3×3" or "усечённое среднее 5×5, D 4"; a kind with SMAX shows SMAX in
    // place of the window size.
    switch (RestorationParamOf(f.Kind)) {
    case TRestorationParam::SMax: return TFormRestoration::tr("%1, SMAX %2").arg(name).arg(f.SMax);
    case TRestorationParam::D: return TFormRestoration::tr("%1 %2×%2, D %3").arg(name).arg(f.Size).arg(f.D);
    case TRestorationParam::Q: return TFormRestoration::tr("%1 %2×%2, Q %3").arg(name).arg(f.Size).arg(Number(f.Q, 2));
    case TRestorationParam::None: break;
    }
    return TFormRestoration::tr("%1 %2×%2").arg(name).arg(f.Size);
}

QString PixelWindowText(const TPixelWindow& e, const TRestorationFilter& f) {
    QString t = QStringLiteral("<pre>");
    // The adaptive stages come first, so the window shown below is read as the one its last stage
    // used.
    if (f.Kind == TRestorationKind::AdaptiveMedian) {
        t += TFormRestoration::tr("Окна, которые пробовала адаптивная медиана (z = %1):").arg(e.Pixel).toHtmlEscaped() + QLatin1Char('\n');
        for (const TAdaptiveStage& s : e.Stages) t += QStringLiteral("  ") + StageText(s).toHtmlEscaped() + QLatin1Char('\n');
        t += QLatin1Char('\n');
    }
    // Each translated sentence is escaped by itself and the tags are added after, as the whole
    // result is set as HTML.
    t += TFormRestoration::tr("Окно %1×%1 (за краем повторён ближайший пиксель), в скобках сам пиксель:").arg(e.Size).toHtmlEscaped() +
         QLatin1Char('\n') + WindowGrid(e.Window, e.Size) + QLatin1Char('\n');
    t += TFormRestoration::tr("Значения по возрастанию:").toHtmlEscaped() + QLatin1Char('\n') + SortedValues(e) + QLatin1Char('\n');
    if (f.Kind != TRestorationKind::AdaptiveMedian) t += RuleText(e, f).toHtmlEscaped() + QLatin1Char('\n');
    t += QStringLiteral("<b>") + TFormRestoration::tr("Результат: %1 (было %2)").arg(e.Result).arg(e.Pixel).toHtmlEscaped() +
         QStringLiteral("</b>\n\n");
    t += QStringLiteral("<span style=\"color:#606060\">") +
         TFormRestoration::tr("жёлтым — выбранное, зачёркнуто — отброшенное, серым — не использованное").toHtmlEscaped() +
         QStringLiteral("</span></pre>");
    return t;
}

// ---- the fragment views -------------------------------------------------------------

void TFragmentView::SetWindowMark(QPoint pixel, int side) {
    // A side of zero or less hides the mark; update() repaints with the new place.
    pixel_ = pixel;
    side_ = side;
    update();
}

void TFragmentView::paintEvent(QPaintEvent* event) {
    TZoomImage::paintEvent(event);
    if (side_ <= 0 || Picture().isNull()) return;
    QPainter p(this);
    const int z = Zoom(), r = side_ / 2;
    // Converts picture pixels to widget pixels, e.g. pixel (10, 7), side 5, zoom 4: r is 2, the
    // window starts at (32, 20) and is 20×20, the pixel cell at (40, 28) is 4×4.
    const QRect window(QPoint(pixel_.x() - r, pixel_.y() - r) * z, QSize(side_, side_) * z);
    const QRect pixel(pixel_ * z, QSize(z, z));
    // Dark under bright: seen on salt and on pepper alike.
    for (const QPen& pen : {QPen(Qt::black, 3), QPen(QColor(255, 200, 0), 1)}) {
        p.setPen(pen);
        // The window is drawn inside its cells, while the pixel's outline is grown by one so it
        // surrounds the centre cell rather than covering it.
        p.drawRect(window.adjusted(0, 0, -1, -1));
        p.drawRect(pixel.adjusted(-1, -1, 0, 0));
    }
}

// ---- the inspector ------------------------------------------------------------------

TRestorationInspector::TRestorationInspector(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RestorationInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    StTxtPixel = new QLabel(this);
    StTxtPixel->setObjectName(QStringLiteral("StTxtPixel"));
    CBoxChannel = new QComboBox(this);
    CBoxChannel->setObjectName(QStringLiteral("CBoxChannel"));
    for (const char* name : kChannelNames) CBoxChannel->addItem(TFormRestoration::tr(name));
    // Starts on red, index 2.
    CBoxChannel->setCurrentIndex(2);
    row->addWidget(new QLabel(TFormRestoration::tr("Канал"), this));
    row->addWidget(CBoxChannel);
    row->addWidget(StTxtPixel, 1);
    column->addLayout(row);
    TxtWindow = new QTextEdit(this);
    TxtWindow->setObjectName(QStringLiteral("TxtWindow"));
    TxtWindow->setReadOnly(true);
    TxtWindow->setLineWrapMode(QTextEdit::NoWrap);
    TxtWindow->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TxtWindow->setPlaceholderText(TFormRestoration::tr("Щёлкните по пикселю фрагмента: здесь появится его окно, "
                                     "отсортированные значения и то, как фильтр выбрал результат."));
    column->addWidget(TxtWindow, 1);
    // A new channel re-runs Again on the stored table and pixel, with no call back to the window.
    connect(CBoxChannel, &QComboBox::currentIndexChanged, this, &TRestorationInspector::Again);
}

int TRestorationInspector::Channel() const { return CBoxChannel->currentIndex(); }

void TRestorationInspector::Explain(std::shared_ptr<const TImgTabBGR> table, int x, int y, const TRestorationFilter& f) {
    // Keeps a shared pointer to the table so later re-explanations still have the picture after
    // the caller has moved on.
    table_ = std::move(table);
    x_ = x, y_ = y;
    filter_ = f;
    Again();
}

void TRestorationInspector::Again() {
    // Cleared first so a failed or empty explanation leaves no earlier window in shown_.
    shown_ = TPixelWindow{};
    // An x below zero means no pixel chosen, as Clear leaves it.
    if (!table_ || x_ < 0) return;
    if (!ExplainRestorationPixel(*table_, x_, y_, Channel(), filter_, shown_)) {
        TxtWindow->setPlainText(TFormRestoration::tr("Пиксель (%1, %2) фильтр объяснить не может.").arg(x_).arg(y_));
        return;
    }
    StTxtPixel->setText(TFormRestoration::tr("Пиксель x %1, y %2: %3").arg(x_).arg(y_).arg(RestorationFilterTitle(filter_)));
    TxtWindow->setHtml(PixelWindowText(shown_, filter_));
}

void TRestorationInspector::Clear() {
    table_.reset();
    x_ = y_ = -1;
    shown_ = TPixelWindow{};
    StTxtPixel->clear();
    TxtWindow->clear();
}

// ---- the noise histogram ------------------------------------------------------------

TNoiseHistogram::TNoiseHistogram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImgNoiseHistogram"));
    setMinimumSize(260, 130);
}

void TNoiseHistogram::SetData(std::vector<uint64_t> counts, std::vector<double> model) {
    shares_.clear();
    // The model is kept only with 511 entries, index i standing for the difference i - 255;
    // anything else leaves no curve.
    model_ = model.size() == 511 ? std::move(model) : std::vector<double>{};
    uint64_t total = 0;
    for (uint64_t c : counts) total += c;
    // Shares only with 511 counts and a nonzero total, so an empty count gives no bars.
    if (counts.size() == 511 && total > 0)
        for (uint64_t c : counts) shares_.push_back(double(c) / double(total));
    // The span where either says anything, and at least -16..16 around zero.
    from_ = -16, to_ = 16;
    for (int i = 0; i < 511; ++i) {
        const bool seen = (!shares_.empty() && shares_[size_t(i)] > 0) || (!model_.empty() && model_[size_t(i)] > 1e-4);
        if (seen) from_ = std::min(from_, i - 255), to_ = std::max(to_, i - 255);
    }
    update();
}

void TNoiseHistogram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (shares_.empty() && model_.empty()) return;
    const int text = fontMetrics().height();
    const QRectF plot = QRectF(rect()).adjusted(6, 6, -6, -text - 6);
    const int span = to_ - from_ + 1;
    const auto at = [&](const std::vector<double>& v, int d) { return v.empty() ? 0.0 : v[size_t(d + 255)]; };
    // A spike at zero (impulse noise leaves most values as they were) would flatten the
    // rest: the scale then comes from the others and the spike is cut at the top.
    double top = 0, others = 0;
    for (int d = from_; d <= to_; ++d) {
        const double v = std::max(at(shares_, d), at(model_, d));
        top = std::max(top, v);
        if (d != 0) others = std::max(others, v);
    }
    // E.g. a spike of 0.9 at zero with the others at most 0.05: 0.9 exceeds 0.15, so the scale is
    // 0.0575 and the spike is clipped by the min in y; otherwise the top gets 5% headroom.
    const double scale = (others > 0 && top > 3 * others) ? others * 1.15 : top * 1.05;
    // All values zero would divide by zero in y, so nothing is drawn.
    if (scale <= 0) return;
    const double bw = plot.width() / span;
    const auto y = [&](double v) { return plot.bottom() - std::min(1.0, v / scale) * plot.height(); };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    for (int d = from_; d <= to_; ++d) {
        const double v = at(shares_, d);
        if (v <= 0) continue;
        const double x = plot.left() + (d - from_) * bw;
        // Bars wider than 3 px keep a 1 px gap, and every bar is at least 1 px wide.
        p.drawRect(QRectF(x, y(v), std::max(1.0, bw - (bw > 3 ? 1 : 0)), plot.bottom() - y(v)));
    }
    if (!model_.empty()) {
        QPainterPath curve;
        for (int d = from_; d <= to_; ++d) {
            // The curve passes through bar centres, half a bar right of each bar's left edge.
            const QPointF pt(plot.left() + (d - from_ + 0.5) * bw, y(at(model_, d)));
            if (d == from_) curve.moveTo(pt);
            else curve.lineTo(pt);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(220, 40, 40), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    }
    p.setPen(palette().color(QPalette::Text));
    const QRectF labels(plot.left(), plot.bottom() + 2, plot.width(), text);
    p.drawText(labels, Qt::AlignLeft, QString::number(from_));
    p.drawText(labels, Qt::AlignRight, QString::number(to_));
    // The span always holds zero, since from_ stays at most -16 and to_ at least 16, so the zero
    // label sits under its own bar.
    const double zeroX = plot.left() + (0 - from_ + 0.5) * bw;
    p.drawText(QRectF(zeroX - 20, labels.top(), 40, text), Qt::AlignHCenter, QStringLiteral("0"));
}

}  // namespace lumivex
