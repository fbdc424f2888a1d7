/*
 * Builds the level histograms of a BGR table, their statistics, and transformation-function points
 * made from the brightness histogram. Most routines start from Cumulative's running counts c(l),
 * and they refuse an empty histogram before doing anything else. A refusal returns a source text
 * that the caller translates, and output parameters are written only on success. FunctionAtLevels
 * evaluates points with the same segment search the transformation uses, and ThinPoints relies on
 * it to drop points that change no output.
 */
#include "GistogramStatistics.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "GistogramTransform.h"

namespace lumivex {

const char* const kMsgStatNoPixels =
    QT_TRANSLATE_NOOP("GistogramStatistics", "Статистика гистограммы : в изображении нет ни одной точки.");
const char* const kMsgOtsuOneLevel =
    QT_TRANSLATE_NOOP("GistogramStatistics",
                      "Порог Оцу : в изображении только один уровень яркости, разделить его на два класса нельзя.");
const char* const kMsgStretchNoRange = QT_TRANSLATE_NOOP(
    "GistogramStatistics", "Растяжение контраста : после отсечения краев гистограммы не остается диапазона яркостей.");

namespace {

using u128 = unsigned __int128;

// c(l): the pixels at levels <= l.
std::array<uint64_t, kGistLevels> Cumulative(const TLevelCounts& h) {
    std::array<uint64_t, kGistLevels> c{};
    uint64_t run = 0;
    // c[l] = h[0] + ... + h[l], so c[255] is the pixel total N. For example, h = {2, 0, 3, 0, ...}
    // gives c = {2, 2, 5, 5, ...}.
    for (int l = 0; l < kGistLevels; ++l) c[size_t(l)] = run += uint64_t(h[size_t(l)]);
    return c;
}

}  // namespace

void CountLevels(const TImgTabBGR& table, TLevelTables& levels) {
    // The counts are reset first so that they do not add onto an earlier call's counts.
    levels = TLevelTables{};
    for (const auto& row : table) {
        // Integer division drops a trailing part of a pixel: a row of 7 bytes counts 2 pixels.
        const size_t pixels = row.size() / 3;
        const uint8_t* p = row.data();
        for (size_t i = 0; i < pixels; ++i, p += 3) {
            ++levels.B[p[0]];
            ++levels.G[p[1]];
            ++levels.R[p[2]];
            ++levels.Y[size_t(BrightnessLevel(p[0], p[1], p[2]))];
        }
        levels.N += pixels;
    }
}

bool LevelStatistics(const TLevelCounts& h, TLevelStats& stats) {
    const auto c = Cumulative(h);
    const uint64_t n = c.back();
    // No pixels: the result is false and Stats is left as it was.
    if (n == 0) return false;
    TLevelStats s;
    s.N = n;
    // The sums are 128-bit because a count near 2^64 times 255^2 would overflow 64 bits.
    u128 sum = 0, squares = 0;
    int64_t best = -1;
    for (int l = 0; l < kGistLevels; ++l) {
        const auto count = uint64_t(h[size_t(l)]);
        sum += u128(count) * unsigned(l);
        squares += u128(count) * unsigned(l * l);
        if (count > 0) s.Max = l;
        // A strict comparison keeps the lowest level among equal counts as the mode.
        if (int64_t(count) > best) {
            best = int64_t(count);
            s.Mode = l;
        }
    }
    // This loop ends because n > 0 guarantees that some level is nonzero.
    int l = 0;
    while (h[size_t(l)] == 0) ++l;
    s.Min = l;
    // The median is the smallest level with 2 c(l) >= n, which is the lower median. Levels 0 and 1
    // with one pixel each give 2·1 >= 2, so the median is 0. The loop ends at the latest at 255,
    // where c = n.
    l = 0;
    while (2 * c[size_t(l)] < n) ++l;
    s.Median = l;
    // N Q >= S^2 (Cauchy-Schwarz), so the numerator is never negative.
    const u128 numerator = u128(n) * squares - sum * sum;
    const u128 denominator = u128(n) * n;
    s.Mean = double(sum) / double(n);
    s.Variance = double(numerator) / double(denominator);
    s.SD = std::sqrt(s.Variance);
    stats = s;
    return true;
}

QString StatNumber(double value) {
    char text[64];
    // The value is printed with six decimals and converted from the Latin-1 buffer.
    std::snprintf(text, sizeof text, "%.6f", value);
    return QString::fromLatin1(text);
}

QString StatsLine(const QString& name, const TLevelStats& s) {
    return QStringList{name,
                       QString::number(s.N),
                       QString::number(s.Min),
                       QString::number(s.Max),
                       StatNumber(s.Mean),
                       StatNumber(s.Variance),
                       StatNumber(s.SD),
                       QString::number(s.Median),
                       QString::number(s.Mode)}
        .join(QLatin1Char('\t'));
}

const char* EqualizePoints(const TLevelCounts& h, TPointArray& points) {
    const auto c = Cumulative(h);
    const uint64_t n = c.back();
    if (n == 0) return kMsgStatNoPixels;
    // This loop finds the darkest level present and ends because n > 0.
    int darkest = 0;
    while (h[size_t(darkest)] == 0) ++darkest;
    const uint64_t c0 = uint64_t(h[size_t(darkest)]);
    // Only one level present: the function is the two-point identity.
    if (n == c0) {
        points = {{0, 0}, {255, 255}};
        return nullptr;
    }
    const uint64_t range = n - c0;
    TPointArray out;
    out.reserve(kGistLevels);
    for (int x = 0; x < kGistLevels; ++x) {
        const uint64_t cx = c[size_t(x)];
        // round(255 (c - c0) / range) with halves up: floor((510 (c - c0) + range) / (2 range)).
        const uint64_t y = cx < c0 ? 0 : (510 * (cx - c0) + range) / (2 * range);
        out.push_back({x, int32_t(y)});
    }
    points = std::move(out);
    return nullptr;
}

const char* MatchPoints(const TLevelCounts& h, const TLevelCounts& target, TPointArray& points) {
    const auto c = Cumulative(h);
    const auto ct = Cumulative(target);
    const uint64_t n = c.back(), nt = ct.back();
    if (n == 0 || nt == 0) return kMsgStatNoPixels;
    TPointArray out;
    out.reserve(kGistLevels);
    // z is carried over from one X to the next rather than restarting at 0.
    int z = 0;
    for (int x = 0; x < kGistLevels; ++x) {
        // c(X) never falls as X grows, so neither does z.
        const u128 need = u128(c[size_t(x)]) * nt;
        while (u128(ct[size_t(z)]) * n < need) ++z;
        out.push_back({x, z});
    }
    points = std::move(out);
    return nullptr;
}

const char* OtsuThreshold(const TLevelCounts& h, int& t) {
    const auto c = Cumulative(h);
    const uint64_t n = c.back();
    if (n == 0) return kMsgStatNoPixels;
    uint64_t total = 0;
    for (int l = 0; l < kGistLevels; ++l) total += uint64_t(h[size_t(l)]) * unsigned(l);
    uint64_t s0 = 0;
    double best = -1;
    int found = -1;
    // Threshold l splits the histogram into [0..l] and [l+1..255], so 255 is never tried.
    for (int l = 0; l < kGistLevels - 1; ++l) {
        s0 += uint64_t(h[size_t(l)]) * unsigned(l);
        const uint64_t n0 = c[size_t(l)], n1 = n - n0;
        // A split with an empty class has no between-class variance.
        if (n0 == 0 || n1 == 0) continue;
        const double m0 = double(s0) / double(n0);
        const double m1 = double(total - s0) / double(n1);
        // This is the between-class variance times N², and the constant factor leaves the best l
        // unchanged. The strict > keeps the first of equal maxima.
        const double v = (double(n0) * double(n1)) * ((m0 - m1) * (m0 - m1));
        if (v > best) {
            best = v;
            found = l;
        }
    }
    // found stays -1 only when no split gives two nonempty classes, which means a single level is
    // present.
    if (found < 0) return kMsgOtsuOneLevel;
    t = found;
    return nullptr;
}

const char* OtsuPoints(const TLevelCounts& h, TPointArray& points) {
    int t = 0;
    if (const char* failure = OtsuThreshold(h, t)) return failure;
    points = {{0, 0}};
    // Example t = 100 gives (0,0), (100,0), (100,255), (255,255). Level 100 falls in the flat
    // first segment and outputs 0, while levels 101 and above output 255.
    if (t > 0) points.push_back({t, 0});
    points.push_back({t, 255});
    points.push_back({255, 255});
    return nullptr;
}

const char* StretchLimits(const TLevelCounts& h, int percent, int& lo, int& hi) {
    const auto c = Cumulative(h);
    const uint64_t n = c.back();
    if (n == 0) return kMsgStatNoPixels;
    // Percent is clamped to 0..49, so p·n < 100·n and both searches below end by level 255.
    const auto p = uint64_t(std::clamp(percent, 0, kStretchMaxPercent));
    int l = 0;
    while (100 * c[size_t(l)] <= p * n) ++l;
    int u = 0;
    while (100 * c[size_t(u)] < (100 - p) * n) ++u;
    if (u <= l) return kMsgStretchNoRange;
    lo = l;
    hi = u;
    return nullptr;
}

const char* StretchPoints(const TLevelCounts& h, int percent, TPointArray& points) {
    int lo = 0, hi = 0;
    if (const char* failure = StretchLimits(h, percent, lo, hi)) return failure;
    points.clear();
    for (TPoint p : {TPoint{0, 0}, TPoint{lo, 0}, TPoint{hi, 255}, TPoint{255, 255}})
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    return nullptr;
}

std::array<int, kGistLevels> FunctionAtLevels(const TPointArray& points) {
    TFuncSegments segments;
    BuildSegmentTable(points, segments);
    std::array<int, kGistLevels> out;
    // Levels that no segment holds keep -1. Fewer than two points give an empty segment table, so
    // every level is -1.
    out.fill(-1);
    for (int li = 0; li < kGistLevels; ++li)
        for (size_t i = 0; i + 1 < segments.size(); ++i) {
            const TFuncSegment& s = segments[i];
            if (s.X <= li && li <= segments[i + 1].X) {
                // This is the same formula as NewBrightness: a vertical entry yields the next
                // point's Y, and the output is truncated.
                out[size_t(li)] = s.Vertical ? int(s.Slope) : int(double(li - s.X) * s.Slope + double(s.Y));
                break;
            }
        }
    return out;
}

TPointArray ThinPoints(const TPointArray& points) {
    if (points.size() < 3) return points;
    const auto wanted = FunctionAtLevels(points);
    // Whether the straight segment from A to B gives every level in (A.X, B.X] as wanted.
    const auto carries = [&](const TPoint& a, const TPoint& b) {
        if (b.X <= a.X) return false;
        const double slope = double(b.Y - a.Y) / double(b.X - a.X);
        // The check covers levels from A.X + 1 up to B.X. A level outside 0..255 fails it.
        for (int li = a.X + 1; li <= b.X; ++li)
            if (li < 0 || li >= kGistLevels || int(double(li - a.X) * slope + double(a.Y)) != wanted[size_t(li)])
                return false;
        return true;
    };
    TPointArray out{points.front()};
    size_t anchor = 0;
    // Greedy pass: from each kept anchor, reach moves forward while the straight line from the
    // anchor to the point after reach still gives every wanted output. Each step keeps at least
    // the next point, so the last point is always kept.
    while (anchor + 1 < points.size()) {
        size_t reach = anchor + 1;
        while (reach + 1 < points.size() && carries(points[anchor], points[reach + 1])) ++reach;
        out.push_back(points[reach]);
        anchor = reach;
    }
    return out;
}

}  // namespace lumivex
