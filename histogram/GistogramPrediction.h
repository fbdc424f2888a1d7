#pragma once
// The histograms a brightness function would give, counted without building the
// result picture. The transformation maps each pixel by its colour alone, so the
// pixels of a picture are sorted once into colour classes, and each function then
// maps classes instead of pixels: the numbers equal CalculateChanels of the
// ApplyFuncToTab result.
#include <cstdint>
#include <vector>

#include "GistogramMainData01.h"
#include "PointEditorModel.h"
#include "Tables.h"

namespace lumivex {

// From this many pixels the colours are counted in a table of every 24-bit colour
// (64 MB for a moment) rather than by sorting the pixels.
constexpr uint64_t kDenseColourCountFrom = uint64_t(1) << 20;

class TGistogramPredictor {
public:
    // Sorts the pixels of Source into classes; Source is not kept. DenseFrom chooses
    // the way of counting colours (the tests take both).
    explicit TGistogramPredictor(const TImgTabBGR& source, uint64_t denseFrom = kDenseColourCountFrom);

    // False when applying a function would not give a picture whose histograms
    // CalculateChanels counts: no rows, more than 65,536 rows, a row that is not whole
    // pixels or longer than 65,536 pixels.
    bool Ready() const { return ready_; }
    uint64_t Pixels() const { return pixels_; }
    // The histograms of the source itself, as CalculateChanels counts them.
    bool SourceGistograms(TGistogramData& data) const;
    // The histograms of the result of the points' function; false, Data untouched,
    // when not Ready or when the points give no segment table (fewer than 2).
    bool Predict(const TPointArray& points, TGistogramData& data) const;

private:
    void Classify(const std::vector<uint32_t>& colours, const std::vector<uint32_t>& counts);
    void Fill(const TLevelCounts channels[3], TGistogramData& data) const;

    bool ready_ = false;
    uint64_t pixels_ = 0;
    // The distinct colours (blue | green << 8 | red << 16) and their pixels, ordered by
    // brightness Li and, within it, by the largest channel: class k = Li * 256 + top
    // holds the entries from classStart_[k] to classStart_[k + 1].
    std::vector<uint32_t> colours_;
    std::vector<uint32_t> counts_;  // a Ready table has at most 2^32 - 1 pixels
    std::vector<uint32_t> classStart_;
    // Pixels per (Li, channel, value), channels blue, green, red: what the table path
    // of the transformation reads.
    std::vector<uint64_t> levels_;
};

// TGistogramPredictor of Source, then Predict.
bool PredictGistograms(const TImgTabBGR& source, const TPointArray& points, TGistogramData& data);

}  // namespace lumivex
