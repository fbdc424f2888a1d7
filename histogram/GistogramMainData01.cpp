#include "GistogramMainData01.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <memory>

#include "TableGuards.h"
#include "Threads.h"

namespace lumivex {

const char* const kMsgCalculateChanels =
    QT_TRANSLATE_NOOP("Gistogram", "CalculateChanels : Не могу вычислить гистограмму.");

namespace {

// Four sets of 32-bit counters per channel: neighbouring pixels of one colour (the
// usual case) then add to different counters, so an increment never waits for the
// one before it. Pixel i of a row goes to set i mod 4, so a set counts at most
// 16,384 pixels a row and 2^30 in a table within the limits: 32 bits hold them.
struct TSubCounts {
    alignas(64) uint32_t C[4][3][kGistLevels];
};

void CountRow(const uint8_t* p, size_t pixels, TSubCounts& s) {
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4, p += 12) {
        ++s.C[0][0][p[0]];
        ++s.C[0][1][p[1]];
        ++s.C[0][2][p[2]];
        ++s.C[1][0][p[3]];
        ++s.C[1][1][p[4]];
        ++s.C[1][2][p[5]];
        ++s.C[2][0][p[6]];
        ++s.C[2][1][p[7]];
        ++s.C[2][2][p[8]];
        ++s.C[3][0][p[9]];
        ++s.C[3][1][p[10]];
        ++s.C[3][2][p[11]];
    }
    for (; i < pixels; ++i, p += 3) {
        ++s.C[0][0][p[0]];
        ++s.C[0][1][p[1]];
        ++s.C[0][2][p[2]];
    }
}

// The rows the counting loops can take: at most 65,536 of them, each a whole number
// of pixels and at most 65,536 pixels long.
bool TableCountable(const TImgTabBGR& table) {
    if (table.size() > kMaxGistRows) return false;
    for (const auto& row : table)
        if (row.size() % 3 != 0 || row.size() / 3 > kMaxGistRowPixels) return false;
    return true;
}

int64_t MaxOf(const TLevelCounts& c) { return *std::max_element(c.begin(), c.end()); }

// round(236 x value / max), halves to even; the product is exact in 64 bits and the
// quotient is taken in extended precision.
int32_t Bar(int64_t value, int64_t max) {
    const long double q = static_cast<long double>(int64_t(kGistBarMax) * value) / static_cast<long double>(max);
    return int32_t(std::nearbyintl(q));
}

}  // namespace

void CountChannelsPlain(const TImgTabBGR& table, TLevelCounts& r, TLevelCounts& g, TLevelCounts& b) {
    r.fill(0);
    g.fill(0);
    b.fill(0);
    for (const auto& row : table)
        for (size_t p = 0; p + 3 <= row.size(); p += 3) {
            ++b[row[p]];
            ++g[row[p + 1]];
            ++r[row[p + 2]];
        }
}

bool CalculateChanels(const TImgTabBGR& table, TGistogramData& data, IProgress* bar, IReporter* rep) {
    bool done = false;
    try {
        if (!table.empty() && bar) {
            bar->SetPosition(0);
            bar->SetMax(int(std::min(table.size(), kMaxGistRows + 1)) - 1);
        }
        if (!TableCountable(table)) throw TTableLimitError();
        // Each worker counts into its own sets; the sums of whole counts do not depend
        // on which rows a worker took.
        const size_t grain = RowGrain(table.empty() ? 0 : table[0].size());
        const size_t workers = size_t(LoopWorkers(table.size(), grain));
        const auto sub = std::make_unique<TSubCounts[]>(workers);  // zeroed
        uint64_t total = 0;
        for (const auto& row : table) total += row.size() / 3;
        ParallelFor(
            table.size(), grain,
            [&](size_t begin, size_t end, int worker) {
                for (size_t r = begin; r < end; ++r) CountRow(table[r].data(), table[r].size() / 3, sub[size_t(worker)]);
            },
            BarSteps(bar, 0));
        TGistogramData out = data;
        for (int level = 0; level < kGistLevels; ++level) {
            int64_t b = 0, g = 0, rr = 0;
            for (size_t w = 0; w < workers; ++w)
                for (int k = 0; k < 4; ++k) {
                    b += sub[w].C[k][0][level];
                    g += sub[w].C[k][1][level];
                    rr += sub[w].C[k][2][level];
                }
            out.CountB[size_t(level)] = b;
            out.CountG[size_t(level)] = g;
            out.CountR[size_t(level)] = rr;
        }
        // The largest count reached while counting is the largest final count.
        out.MaxR = MaxOf(out.CountR);
        out.MaxG = MaxOf(out.CountG);
        out.MaxB = MaxOf(out.CountB);
        out.Total = total;
        NormalizeGistograms(out);
        data = out;
        done = true;
    } catch (...) {
        Warn(rep, QCoreApplication::translate("Gistogram", kMsgCalculateChanels));
    }
    SetPos(bar, 0);
    return done;
}

void NormalizeGistograms(TGistogramData& data) {
    data.GistR.fill(0);
    data.GistG.fill(0);
    data.GistB.fill(0);
    data.GistLight.fill(0);
    for (size_t i = 0; i < size_t(kGistLevels); ++i) {
        if (data.MaxR > 0) data.GistR[i] = Bar(data.CountR[i], data.MaxR);
        if (data.MaxG > 0) data.GistG[i] = Bar(data.CountG[i], data.MaxG);
        if (data.MaxB > 0) data.GistB[i] = Bar(data.CountB[i], data.MaxB);
    }
    data.MaxLight = 0;
    for (size_t i = 0; i < size_t(kGistLevels); ++i) {
        const long double r = data.GistR[i], g = data.GistG[i], b = data.GistB[i];
        data.GistLight[i] = int32_t(std::nearbyintl(std::sqrt(r * r + g * g + b * b)));
        data.MaxLight = std::max(data.MaxLight, data.GistLight[i]);
    }
    if (data.MaxLight > 0)
        for (auto& v : data.GistLight) v = Bar(v, data.MaxLight);
}

void ClearGistograms(TGistogramData& data) {
    data.GistR.fill(0);
    data.GistG.fill(0);
    data.GistB.fill(0);
    data.GistLight.fill(0);
}

}  // namespace lumivex
