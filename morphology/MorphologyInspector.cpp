// The segmentation window's inspector: how the result at a clicked pixel came about,
// with the numbers of the computing library's per-pixel routines.
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include "OutlinedImage.h"
#include "MorphologyMain.h"
#include "StructElementGrid.h"

namespace lumivex {

namespace {

// Names follow the table's byte order within a pixel, where index 0 is the first of the three
// bytes. The result line below prints out[at] as B, so the names run B, G, R rather than in the
// combo box's R, G, B order.
const char* const kChannelNames[3] = {"B", "G", "R"};

// The channel the combo box names: R, G, B as a person reads them.
int ChannelOfIndex(int index) { return 2 - std::clamp(index, 0, 2); }

}  // namespace

// Rebuilds the whole text for inspect_, which is given in picture coordinates. Outlines are
// cleared first so that the early return leaves none behind. ShowPreview calls this after
// rebuilding its preview, so padded_, firstStep_ and previewTab_ match the current element,
// operation and fragment.
void TFormMorphology::ShowInspector() {
    for (TOutlinedImage* c : {ImgFragment, ImgPreview}) c->SetOutline(std::nullopt);
    if (!inspect_ || src_.empty()) {
        TxtInspector->clear();
        return;
    }
    const int x = inspect_->X, y = inspect_->Y;
    QStringList lines;
    lines << tr("Пиксель (x, y) = (%1, %2)").arg(x).arg(y);
    // Half-size of the outline drawn at the end. The default of 1 gives a 3 × 3 square; a page
    // sets 0 for a single pixel or the element's half-size.
    int reachX = 1, reachY = 1;
    switch (PageControl1->currentIndex()) {
    case kPageMorph: {
        const TStructElement& se = SGridSE->Element();
        // The grid and the outline span -W/2..W/2 by -H/2..H/2; for example, a 5 × 3 element gives
        // dx from -2 to 2 and dy from -1 to 1.
        reachX = se.W / 2;
        reachY = se.H / 2;
        // padded_ is left empty by ShowMorphPreview when the element has no ones, so the per-pixel
        // routines below are never handed an empty table.
        if (!SGridSE->HasOnes() || padded_.empty()) {
            lines << tr(kMsgSeNoOnes);
            break;
        }
        const TMorphOp op = CurrentOp();
        // The clicked pixel in padded_'s coordinates, because padded_ starts at padRect_'s corner.
        // For example, padRect_ at (10, 4) and a click at (15, 9) give (5, 5).
        const int px = x - padRect_.left(), py = y - padRect_.top();
        struct TStep {
            bool Dilate;
            const TImgTabBGR* Table;
            QString Title;
        };
        // One step per pass the operation makes. Gradient shows a dilation and an erosion, both
        // over the source. Open and tophat erode the source and then dilate firstStep_, which
        // holds that erosion in the same coordinates as padded_; close and blackhat do the
        // reverse. Boundary, being in − erode, needs only the erosion.
        std::vector<TStep> steps;
        const QString overSource = tr("основного изображения");
        switch (op) {
        case TMorphOp::Erode:
        case TMorphOp::Boundary: steps.push_back({false, &padded_, overSource}); break;
        case TMorphOp::Dilate: steps.push_back({true, &padded_, overSource}); break;
        case TMorphOp::Gradient:
            steps.push_back({true, &padded_, overSource});
            steps.push_back({false, &padded_, overSource});
            break;
        case TMorphOp::Open:
        case TMorphOp::TopHat:
            steps.push_back({false, &padded_, overSource});
            steps.push_back({true, &firstStep_, tr("результата эрозии")});
            break;
        case TMorphOp::Close:
        case TMorphOp::BlackHat:
            steps.push_back({true, &padded_, overSource});
            steps.push_back({false, &firstStep_, tr("результата дилатации")});
            break;
        }
        // Table channel for the combo box's choice: index 0 (R) maps to byte 2.
        const int shown = ChannelOfIndex(CBoxInspChannel->currentIndex());
        for (const TStep& step : steps) {
            lines << QString();
            lines << (step.Dilate ? tr("Дилатация %1: максимум по элементу, отраженному относительно начала координат")
                                  : tr("Эрозия %1: минимум по элементу"))
                         .arg(step.Title);
            // All three channels are computed for the summary lines, but the grid shows only the
            // chosen one.
            TMorphPixel picked[3];
            for (int c = 0; c < 3; ++c)
                picked[c] = step.Dilate ? DilatePixel(*step.Table, se, px, py, c) : ErodePixel(*step.Table, se, px, py, c);
            // The neighbourhood as it lies in the picture: a cell of the element shows the
            // level under it, the one taken in brackets; "·" is outside the element and
            // "-" outside the picture.
            lines << tr("Окрестность в канале %1 (строки dy, столбцы dx):").arg(QLatin1String(kChannelNames[shown]));
            // Column labels for dx, each right-justified to 6 so that they line up with the cells
            // below.
            QString header = QStringLiteral("      ");
            for (int ox = -reachX; ox <= reachX; ++ox) header += QStringLiteral("%1").arg(ox, 6);
            lines << header;
            // A cell outside padded_ is shown as "-". padded_ was cut with a margin of twice the
            // element's reach, so for a pixel of the fragment this happens only at the picture's
            // own edge.
            const int w = TableWidth(*step.Table), h = TableHeight(*step.Table);
            for (int oy = -reachY; oy <= reachY; ++oy) {
                QString row = QStringLiteral("%1 ").arg(oy, 5);
                for (int ox = -reachX; ox <= reachX; ++ox) {
                    // The dilation reads in(x - dx, y - dy): the picture's offset (ox, oy) is
                    // the element's (-ox, -oy).
                    const int dx = step.Dilate ? -ox : ox, dy = step.Dilate ? -oy : oy;
                    const int sx = px + ox, sy = py + oy;
                    QString cell;
                    // Membership in the element is tested first, so a cell that is off the element
                    // shows "·" even where it also lies beyond the picture.
                    if (!se.At(dx, dy)) cell = QStringLiteral("·");
                    else if (sx < 0 || sy < 0 || sx >= w || sy >= h) cell = QStringLiteral("-");
                    else {
                        // Row sy, then byte 3 * sx + shown: each pixel holds three bytes in
                        // channel order.
                        cell = QString::number((*step.Table)[size_t(sy)][size_t(3 * sx + shown)]);
                        // Compared in the element's own offsets, which is why dx and dy were
                        // flipped for a dilation above; only the cell that supplied the reported
                        // value gets brackets.
                        if (picked[shown].At && picked[shown].Dx == dx && picked[shown].Dy == dy)
                            cell = QLatin1Char('[') + cell + QLatin1Char(']');
                    }
                    row += cell.rightJustified(6);
                }
                lines << row;
            }
            // Runs from 2 down to 0 so that the summary reads R, G, B, the same order as the combo
            // box.
            for (int c = 2; c >= 0; --c) {
                const TMorphPixel& p = picked[c];
                const QString name = QLatin1String(kChannelNames[c]);
                if (!p.At)
                    lines << tr("%1: под элементом нет пикселей изображения, значение %2").arg(name).arg(p.Value);
                else if (step.Dilate)
                    lines << tr("%1: максимум %2 в (dx, dy) = (%3, %4)").arg(name).arg(p.Value).arg(p.Dx).arg(p.Dy);
                else
                    lines << tr("%1: минимум %2 в (dx, dy) = (%3, %4)").arg(name).arg(p.Value).arg(p.Dx).arg(p.Dy);
            }
        }
        // previewTab_ covers exactly frag_, and Inspect and CentreFragment keep inspect_ inside
        // frag_, so this row and byte offset stay in range.
        const auto& out = previewTab_[size_t(y - frag_.top())];
        const size_t at = size_t(3 * (x - frag_.left()));
        lines << QString();
        lines << tr("Результат (R, G, B): %1, %2, %3").arg(out[at + 2]).arg(out[at + 1]).arg(out[at]);
        // Open and close apply the element twice, so the outline doubles: a reach of 2 becomes 4.
        if (op == TMorphOp::Open || op == TMorphOp::Close) reachX *= 2, reachY *= 2;
        break;
    }
    case kPageThreshold: {
        // The comparison is strict, so Y equal to T gives black.
        const int level = y_.At(x, y), t = EdThreshold->value();
        lines << (level > t ? tr("Y = %1 > T = %2: белый (255)") : tr("Y = %1 ≤ T = %2: черный (0)")).arg(level).arg(t);
        reachX = reachY = 0;
        break;
    }
    case kPageEdges: {
        int gx = 0, gy = 0;
        GradientAt(y_, CurrentEdgeOp(), x, y, gx, gy);
        lines << tr("Y = %1").arg(y_.At(x, y));
        lines << tr("gx = %1, gy = %2").arg(gx).arg(gy);
        // The squares are summed in 64 bits so that the sum cannot overflow int before the capped
        // root is taken.
        lines << tr("min(255, isqrt(gx² + gy²)) = %1").arg(CappedRoot(int64_t(gx) * gx + int64_t(gy) * gy));
        if (CurrentEdgeOp() == TEdgeOperator::Roberts) reachX = reachY = 1;
        break;
    }
    case kPageCanny: {
        // cannyFull_ is null until the Canny worker delivers its stages; until then only the busy
        // message is shown.
        const TCannyStages* st = cannyFull_.get();
        if (!st) {
            lines << tr(kMsgCannyBusy);
            break;
        }
        int gx = 0, gy = 0;
        CannyGradientAt(*st, x, y, gx, gy);
        // Row-major index into the stage's flat arrays, whose rows are P.W long.
        const size_t i = size_t(y) * size_t(st->P.W) + size_t(x);
        const int64_t m2 = st->M2[i];
        lines << tr("P = %1 (%2)").arg(st->P.At(x, y)).arg(st->Smooth ? tr("Y, сглаженная ядром 5 × 5") : tr("яркость Y"));
        lines << tr("gx = %1, gy = %2, M² = gx² + gy² = %3, |G| = %4").arg(gx).arg(gy).arg(m2).arg(CappedRoot(m2));
        const TCannyDirection d = CannyDirectionOf(gx, gy);
        const char* directions[] = {
            QT_TR_NOOP("по строке (градиент ближе к горизонтали)"), QT_TR_NOOP("по столбцу (градиент ближе к вертикали)"),
            QT_TR_NOOP("по диагонали ↘ (gx и gy одного знака)"), QT_TR_NOOP("по диагонали ↙ (gx и gy разных знаков)")};
        lines << tr("Направление сравнения: %1").arg(tr(directions[int(d)]));
        const TCannyNeighbours n = CannyNeighboursOf(d);
        // Formats one comparison neighbour as its coordinates plus either its M² or "outside the
        // picture" when it lies beyond P's bounds.
        const auto neighbour = [&](const char* which, int ox, int oy) {
            const int nx = x + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= st->P.W || ny >= st->P.H)
                return tr(which).arg(nx).arg(ny).arg(tr("вне изображения"));
            return tr(which).arg(nx).arg(ny).arg(QStringLiteral("M² = %1").arg(st->M2[size_t(ny) * size_t(st->P.W) + size_t(nx)]));
        };
        lines << neighbour(QT_TR_NOOP("Сосед до (%1, %2): %3"), n.BeforeX, n.BeforeY);
        lines << neighbour(QT_TR_NOOP("Сосед после (%1, %2): %3"), n.AfterX, n.AfterY);
        const bool border = x == 0 || y == 0 || x == st->P.W - 1 || y == st->P.H - 1;
        if (border) lines << tr("Крайняя строка или столбец: такой пиксель не оставляется.");
        else if (st->Kept[i]) lines << tr("Оставлен: M² > M²(до) и M² ≥ M²(после).");
        else lines << tr("Подавлен: M² не больше соседа до или меньше соседа после.");
        // Thresholds are squared so they can be compared with M² without a root; for example, Low
        // = 20 gives LOW² = 400.
        const int64_t lo2 = int64_t(st->Low) * st->Low, hi2 = int64_t(st->High) * st->High;
        QString cls;
        // The checks run in order: strong, then weak; a pixel with neither class is shown as below
        // the low threshold if it was kept by suppression, otherwise as suppressed.
        if (st->Class[i] == kCannyStrong) cls = tr("сильный: M² ≥ HIGH² = %1").arg(hi2);
        else if (st->Class[i] == kCannyWeak) cls = tr("слабый: LOW² = %1 ≤ M² < HIGH² = %2").arg(lo2).arg(hi2);
        else if (st->Kept[i]) cls = tr("ниже нижнего порога: M² < LOW² = %1").arg(lo2);
        else cls = tr("подавлен");
        lines << tr("Класс: %1").arg(cls);
        lines << (st->Edges[i] ? tr("На границе: да") : tr("На границе: нет"));
        break;
    }
    default: break;
    }
    TxtInspector->setPlainText(lines.join(QLatin1Char('\n')));
    // The neighbourhood read, outlined on both views.
    const int fx = x - frag_.left(), fy = y - frag_.top();
    for (TOutlinedImage* c : {ImgFragment, ImgPreview})
        c->SetOutline(QRect(QPoint(fx - reachX, fy - reachY), QPoint(fx + reachX, fy + reachY)));
}

}  // namespace lumivex
