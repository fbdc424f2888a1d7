/*
 * Holds the lists of the generator combo boxes and maps their items and the range position to
 * generator parameters. It also provides the two generators that fill a TPointArray. The smooth
 * generator samples a formula over [0, xEnd] and scales the samples into 0..255. The special
 * generator lays out step or lattice sections. Both write Points only when they return
 * TGenerated::Points, and otherwise leave it untouched.
 */
#include "GistogramGenerators.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lumivex {

// Item k is SmoothFunc's kind k, and item 0 falls back to the identity. Only item 0 is marked for
// translation; the formulas stay as written.
const char* const kFormulaItems[6] = {QT_TRANSLATE_NOOP("GistogramGenerators", " Не выбрана"),
                                      " Y = Ln ( 1 + X )",
                                      " Y = Exp ( X ) - 1",
                                      " Y = Sqrt  ( X )",
                                      " Y = X^2",
                                      " Y = SIN  ( X *  Pi  /  4 )"};
const char* const kPointCountItems[4] = {"4", "8", "16", "32"};
const char* const kSpecialTypeItems[3] = {QT_TRANSLATE_NOOP("GistogramGenerators", " Не выбрана"),
                                          QT_TRANSLATE_NOOP("GistogramGenerators", " Ступенчатая"),
                                          QT_TRANSLATE_NOOP("GistogramGenerators", " Решетчатая")};
const char* const kSectionItems[4] = {"4", "8", "16", "32"};
const char* const kMsgBadGenerator = QT_TRANSLATE_NOOP("GistogramGenerators", "Недопустимый вид порождающей функции");

namespace {
// Rounds in the current rounding mode, which by default is to nearest with ties to even.
int32_t Round(long double v) { return int32_t(std::nearbyintl(v)); }
}  // namespace

long double XEndFromPosition(int position, int maximum) {
    // For example, position 100 with maximum 200 gives 1.0, and position 10 gives 0.1.
    return 2.0L * static_cast<long double>(position) / static_cast<long double>(maximum);
}

int PointCountFromItem(int item) {
    switch (item) {
    case 0: return 4;
    case 1: return 8;
    case 2: return 16;
    case 3: return 32;
    default: return 16;
    }
}

int SectionsFromItem(int item) {
    switch (item) {
    case 1: return 8;
    case 2: return 16;
    case 3: return 32;
    default: return 4;
    }
}

long double SmoothFunc(int kind, long double x) {
    switch (kind) {
    case 1: return std::log(x + 1);
    case 2: return std::exp(x) - 1;
    case 3: return std::sqrt(x);
    case 4: return x * x;
    case 5: return std::sin(x * std::numbers::pi_v<long double> / 4);
    default: return x;
    }
}

TGenerated GenerateSmoothPoints(int kind, long double xEnd, int n, TPointArray& points) {
    if (n < 2) return TGenerated::Nothing;
    std::vector<long double> y(static_cast<size_t>(n));
    // Seeding the range with x = 0 adds nothing new, since sample 0 is also taken at x = 0.
    long double ymin = SmoothFunc(kind, 0), ymax = ymin;
    for (int i = 0; i < n; ++i) {
        const long double x = xEnd * static_cast<long double>(i) / static_cast<long double>(n - 1);
        y[size_t(i)] = SmoothFunc(kind, x);
        ymin = std::min(ymin, y[size_t(i)]);
        ymax = std::max(ymax, y[size_t(i)]);
    }
    if (ymin < 0 || ymax < 0 || ymax == ymin) return TGenerated::Refused;
    points.assign(size_t(n), TPoint{});
    for (int i = 0; i < n; ++i) {
        points[size_t(i)].X = Round(static_cast<long double>(255 * i) / static_cast<long double>(n - 1));
        // The samples are divided by the range and ymin is not subtracted. Example: kind 4, xEnd
        // 2, n 3 gives samples 0, 1, 4, so Y is 0, 64, 255 and X is 0, 128, 255 (127.5 rounds to
        // even).
        points[size_t(i)].Y = Round(y[size_t(i)] / (ymax - ymin) * 255);
    }
    return TGenerated::Points;
}

TGenerated GenerateSpecialPoints(int typeItem, int sectionItem, int g, TPointArray& points) {
    if (typeItem != 1 && typeItem != 2) return TGenerated::Nothing;
    const bool step = typeItem == 1;
    const int s = SectionsFromItem(sectionItem);
    // For example, 4 sections give a width of 64, and 32 sections give 8.
    const int w = 256 / s;
    TPointArray out;
    // Each section adds two points, or four when there is a lattice width, and the closing point
    // adds one more.
    out.reserve(size_t(g > 0 ? 4 * s + 1 : 2 * s + 1));
    for (int k = 0; k < s; ++k) {
        const int a = k * w;
        out.push_back({a, a});
        if (g <= 0) {
            // With 4 sections, a step rises from (0,0) to (0,64) and section 3 from (192,192) to
            // (192,255), with the top clamped from 256.
            if (step) out.push_back({a, std::min((k + 1) * w, 255)});
            else out.push_back({a + w / 2, std::min(a + w / 2, 255)});
        } else {
            // With G > 0, each section drops to level 6 at its start, runs flat for G, then rises
            // to the step top or back to the diagonal.
            out.push_back({a, 6});
            out.push_back({a + g, 6});
            out.push_back({a + g, step ? std::min((k + 1) * w, 255) : std::min(a + g, 255)});
        }
    }
    // This closing point ends every pattern at (255,255).
    out.push_back({255, 255});
    points = std::move(out);
    return TGenerated::Points;
}

}  // namespace lumivex
