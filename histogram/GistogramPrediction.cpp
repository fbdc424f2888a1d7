/*
 * Predicts the per-channel histograms a brightness function would give, without transforming the
 * picture. The constructor checks that the table can be counted, then counts its distinct colours,
 * either by sorting packed pixels or in a dense table of every 24-bit colour. Classify then groups
 * the colours by brightness level and largest channel, and sums per-level channel counts. Predict
 * maps whole levels through the brightness map's table path, and transforms one by one only the
 * classes whose top channel exceeds that level's FastMax. SourceGistograms just sums the levels,
 * and both end in Fill.
 */
#include "GistogramPrediction.h"

#include <algorithm>
#include <array>
#include <memory>

#include "GistogramTransform.h"
#include "Threads.h"

namespace lumivex {

namespace {

constexpr size_t kChannelLevels = 3 * kGistLevels;  // blue, green, red
constexpr size_t kClasses = size_t(kGistLevels) * kGistLevels;

// Packs blue, green and red, the table's byte order, into the low 24 bits. Sorting the packed
// values then orders the colours, and each value indexes the 2^24 dense table.
uint32_t Pack(const uint8_t* px) { return uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16; }
void Unpack(uint32_t c, uint8_t* px) {
    px[0] = uint8_t(c);
    px[1] = uint8_t(c >> 8);
    px[2] = uint8_t(c >> 16);
}
// The level Li is derived from the sum of the squared channels. For example, a pixel with blue 255
// and the other channels 0 gives the sum 65025.
int BrightnessOf(uint32_t c) {
    const uint32_t b = c & 0xFF, g = c >> 8 & 0xFF, r = c >> 16;
    return TBrightnessMap::BrightnessOfSum(b * b + g * g + r * r);
}
int TopOf(uint32_t c) { return int(std::max({c & 0xFF, c >> 8 & 0xFF, c >> 16})); }

// The tables the result could be counted from: what ApplyFuncToTab transforms and
// CalculateChanels then counts without a failure.
bool Countable(const TImgTabBGR& source, uint64_t& pixels) {
    pixels = 0;
    // An empty table, or one with more rows than the transform or the histogram can take, cannot
    // be counted.
    if (source.empty() || source.size() > std::min(kMaxTransformRows, kMaxGistRows)) return false;
    for (const auto& row : source) {
        if (row.size() % 3 != 0 || row.size() / 3 > kMaxGistRowPixels) return false;
        pixels += row.size() / 3;
    }
    // One colour's pixels are counted in 32 bits below.
    return pixels <= UINT32_MAX;
}

// The distinct colours in ascending order with their pixels.
void CountColoursSorted(const TImgTabBGR& source, uint64_t pixels, std::vector<uint32_t>& colours,
                        std::vector<uint32_t>& counts) {
    // Each row packs into its own stretch of All.
    std::vector<size_t> start(source.size() + 1, 0);
    // Prefix sums of the row lengths in pixels. Rows of 2, 3 and 1 pixels start at 0, 2 and 5, so
    // the workers write disjoint stretches of All without locking.
    for (size_t r = 0; r < source.size(); ++r) start[r + 1] = start[r] + source[r].size() / 3;
    std::vector<uint32_t> all(static_cast<size_t>(pixels));
    ParallelFor(source.size(), RowGrain(source[0].size()), [&](size_t begin, size_t end, int) {
        for (size_t r = begin; r < end; ++r) {
            const uint8_t* p = source[r].data();
            uint32_t* to = all.data() + start[r];
            for (size_t i = 0; i + 3 <= source[r].size(); i += 3) *to++ = Pack(p + i);
        }
    });
    // After sorting, equal colours are adjacent, so one pass turns each run into a colour and its
    // count, ascending by packed value.
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size();) {
        size_t j = i + 1;
        while (j < all.size() && all[j] == all[i]) ++j;
        colours.push_back(all[i]);
        counts.push_back(uint32_t(j - i));
        i = j;
    }
}

void CountColoursDense(const TImgTabBGR& source, std::vector<uint32_t>& colours, std::vector<uint32_t>& counts) {
    constexpr size_t kColours = size_t(1) << 24, kRange = size_t(1) << 16;
    constexpr size_t kRanges = kColours / kRange;
    // Cleared by the workers, so that its pages are first touched in parallel too.
    const std::unique_ptr<uint32_t[]> perColour(new uint32_t[kColours]);
    ParallelFor(kRanges, 1, [&](size_t begin, size_t end, int) {
        std::fill(&perColour[begin * kRange], &perColour[end * kRange], 0u);
    });
    // The counting itself stays on one thread: shared by the workers, every increment
    // would have to be atomic, which measured slower than one thread's plain ones.
    for (const auto& row : source) {
        const uint8_t* p = row.data();
        for (size_t i = 0; i + 3 <= row.size(); i += 3) ++perColour[Pack(p + i)];
    }
    // Each range of colours is gathered on its own, then the ranges in order.
    std::vector<std::vector<uint32_t>> rangeColours(kRanges), rangeCounts(kRanges);
    // Each task scans whole 65,536-colour ranges into that range's own vectors, so no locking is
    // needed. Appending the 256 ranges in order then gives the colours ascending, the same order
    // as the sorted way.
    ParallelFor(kRanges, 1, [&](size_t begin, size_t end, int) {
        for (size_t k = begin; k < end; ++k)
            for (uint32_t c = uint32_t(k * kRange); c < uint32_t((k + 1) * kRange); ++c)
                if (perColour[c]) {
                    rangeColours[k].push_back(c);
                    rangeCounts[k].push_back(perColour[c]);
                }
    });
    for (size_t k = 0; k < kRanges; ++k) {
        colours.insert(colours.end(), rangeColours[k].begin(), rangeColours[k].end());
        counts.insert(counts.end(), rangeCounts[k].begin(), rangeCounts[k].end());
    }
}

}  // namespace

// DenseFrom picks the counting method. With the default 2^20, a 1000 by 1000 picture (1,000,000
// pixels) is sorted, while a 1024 by 1024 one (1,048,576 pixels) uses the dense table.
TGistogramPredictor::TGistogramPredictor(const TImgTabBGR& source, uint64_t denseFrom) {
    if (!Countable(source, pixels_)) {
        // Countable can fail after summing some rows, so its partial sum is dropped and the
        // predictor stays not Ready.
        pixels_ = 0;
        return;
    }
    std::vector<uint32_t> colours;
    std::vector<uint32_t> counts;
    if (pixels_ >= denseFrom) CountColoursDense(source, colours, counts);
    else CountColoursSorted(source, pixels_, colours, counts);
    Classify(colours, counts);
    ready_ = true;
}

// This is a counting sort. ClassOf holds each colour's class, Li * 256 + top. ClassStart_ first
// counts class sizes shifted by one slot, and the prefix sum turns them into start offsets. Next
// then hands out slots. Because the input is ascending and placement keeps input order, colours
// within a class stay ascending.
void TGistogramPredictor::Classify(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& counts) {
    std::vector<uint16_t> classOf(colours.size());
    classStart_.assign(kClasses + 1, 0);
    levels_.assign(size_t(kGistLevels) * kChannelLevels, 0);
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t c = colours[i];
        const int li = BrightnessOf(c);
        // With Li and top each in 0..255, a class is at most 65,535, so it fits in 16 bits.
        classOf[i] = uint16_t(li * kGistLevels + TopOf(c));
        ++classStart_[size_t(classOf[i]) + 1];
        // LevelS_ is Li-major: for each Li there are 256 blue, then 256 green, then 256 red
        // counters. A colour adds its count once per channel.
        uint64_t* level = &levels_[size_t(li) * kChannelLevels];
        level[c & 0xFF] += counts[i];
        level[kGistLevels + (c >> 8 & 0xFF)] += counts[i];
        level[2 * kGistLevels + (c >> 16)] += counts[i];
    }
    for (size_t k = 0; k < kClasses; ++k) classStart_[k + 1] += classStart_[k];
    // Next starts at each class's first slot. For example, sizes 2, 0 and 3 give starts 0, 2, 2,
    // 5, so the entries land in slots 0–1 and 2–4.
    std::vector<uint32_t> next(classStart_.begin(), classStart_.end() - 1);
    colours_.resize(colours.size());
    counts_.resize(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t at = next[classOf[i]]++;
        colours_[at] = colours[i];
        counts_[at] = counts[i];
    }
}

void TGistogramPredictor::Fill(const TLevelCounts channels[3], TGistogramData& data) const {
    TGistogramData out;
    out.CountB = channels[0];
    out.CountG = channels[1];
    out.CountR = channels[2];
    // The result is built in Out and assigned at the end, so Data changes only once the maxima,
    // the total and the normalisation are complete.
    out.MaxB = *std::max_element(out.CountB.begin(), out.CountB.end());
    out.MaxG = *std::max_element(out.CountG.begin(), out.CountG.end());
    out.MaxR = *std::max_element(out.CountR.begin(), out.CountR.end());
    out.Total = pixels_;
    NormalizeGistograms(out);
    data = out;
}

bool TGistogramPredictor::SourceGistograms(TGistogramData& data) const {
    if (!ready_) return false;
    TLevelCounts channels[3] = {};
    // Summing the 256 Li slices of levels_ gives each channel's plain histogram of the source.
    for (int li = 0; li < kGistLevels; ++li)
        for (size_t ch = 0; ch < 3; ++ch)
            for (size_t v = 0; v < size_t(kGistLevels); ++v)
                channels[ch][v] += int64_t(levels_[size_t(li) * kChannelLevels + ch * kGistLevels + v]);
    Fill(channels, data);
    return true;
}

bool TGistogramPredictor::Predict(const TPointArray& points, TGistogramData& data) const {
    if (!ready_) return false;
    TFuncSegments segments;
    BuildSegmentTable(points, segments);
    // With fewer than two segments there is no function, and Data keeps its old value.
    if (segments.size() < 2) return false;
    const auto map = std::make_unique<TBrightnessMap>(segments);
    TLevelCounts channels[3] = {};
    // The colours that leave the table path: their own pixels, transformed one class
    // member at a time by the same row routine as the picture.
    std::vector<uint8_t> outside;
    std::vector<uint64_t> outsideCounts;
    std::array<uint64_t, kChannelLevels> inside{};
    for (int li = 0; li < kGistLevels; ++li) {
        // Per Li, the loop starts from all of the level's counts and takes out the classes whose
        // top exceeds FastMax. Because classes are keyed by the largest channel, the pixels
        // removed are exactly those with some channel above FastMax.
        const int fastMax = map->FastMax(li);
        const uint64_t* level = &levels_[size_t(li) * kChannelLevels];
        std::copy(level, level + kChannelLevels, inside.begin());
        for (int top = kGistLevels - 1; top > fastMax; --top) {
            const size_t k = size_t(li) * kGistLevels + size_t(top);
            for (uint32_t i = classStart_[k]; i < classStart_[k + 1]; ++i) {
                const uint32_t c = colours_[i];
                const uint32_t n = counts_[i];
                inside[c & 0xFF] -= n;
                inside[kGistLevels + (c >> 8 & 0xFF)] -= n;
                inside[2 * kGistLevels + (c >> 16)] -= n;
                // The colour is appended as three bytes in blue, green, red order. Together they
                // form one pixel row that TransformRow maps in a single call.
                outside.resize(outside.size() + 3);
                Unpack(c, outside.data() + outside.size() - 3);
                outsideCounts.push_back(n);
            }
        }
        // What stays on the table path has every channel at most FastMax.
        for (size_t ch = 0; ch < 3; ++ch)
            for (int v = 0; v <= fastMax; ++v)
                if (const uint64_t n = inside[ch * kGistLevels + size_t(v)])
                    channels[ch][map->Channel(li, v)] += int64_t(n);
    }
    std::vector<uint8_t> mapped(outside.size());
    // Each mapped pixel then adds its colour's whole pixel count to the three channel histograms.
    map->TransformRow(outside.data(), mapped.data(), outsideCounts.size());
    for (size_t i = 0; i < outsideCounts.size(); ++i)
        for (size_t ch = 0; ch < 3; ++ch) channels[ch][mapped[3 * i + ch]] += int64_t(outsideCounts[i]);
    Fill(channels, data);
    return true;
}

// A one-off predictor with the default dense threshold: its class tables are built and discarded
// on every call.
bool PredictGistograms(const TImgTabBGR& source, const TPointArray& points, TGistogramData& data) {
    return TGistogramPredictor(source).Predict(points, data);
}

}  // namespace lumivex
