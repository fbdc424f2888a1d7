/*
 * Computes brightness spectra, frequency-filtered pictures and kernel responses on top of the real
 * transforms in FftPlans, and turns each of them into a grey BGR table for display. A spectrum
 * starts from the table's brightness plane. The columns that the real transform leaves out are
 * filled by symmetry, and the magnitudes are scaled only when drawn. A filter's gain is computed
 * once over the half spectrum and then applied to each colour channel in turn. Row loops go
 * through ParallelFor; each slice writes only its own rows, including its own entry of a per-row
 * maximum that is reduced after the loop.
 */
#include "FrequencyService.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "FftPlans.h"
#include "Brightness.h"
#include "Threads.h"

namespace lumivex {

namespace {

// Rows of a W-wide plane per slice of ParallelFor; Weight is a row element's cost
// in copies (a transcendental function is several dozen).
size_t Grain(int w, size_t weight) { return RowGrain(size_t(w) * sizeof(double), weight); }

// A usable table has at least one row, a first row of at least 3 bytes (one BGR pixel), and every
// row as long as the first. Callers check this before they index every row by the first row's
// width.
bool Rectangular(const TImgTabBGR& tab) {
    if (tab.empty() || tab[0].size() < 3) return false;
    return std::all_of(tab.begin(), tab.end(), [&](const auto& row) { return row.size() == tab[0].size(); });
}

}  // namespace

// Example: on an 8 x 4 grid, u = 5 gives ku = 5 - 8 = -3, and v = 2 gives kv = 2 (since 2 * 2 <=
// 4). So D = sqrt(9 + 4), about 3.61.
double FrequencyDistance(int u, int v, int w, int h) {
    const double ku = SignedFrequency(u, w);
    const double kv = SignedFrequency(v, h);
    return std::sqrt(ku * ku + kv * kv);
}

// Each pixel is read as a B, G, R byte triple. An unusable table returns an empty vector, which
// SpectrumOfTable takes as its failure.
std::vector<double> BrightnessPlane(const TImgTabBGR& tab) {
    if (!Rectangular(tab)) return {};
    const int w = TableWidth(tab);
    const int h = TableHeight(tab);
    std::vector<double> plane(size_t(w) * size_t(h));
    // Each slice fills only whole rows of the plane, so no two slices write the same element.
    ParallelFor(size_t(h), Grain(w, 4), [&](size_t begin, size_t end, int) {
        for (size_t y = begin; y < end; ++y) {
            const uint8_t* p = tab[y].data();
            double* out = plane.data() + y * size_t(w);
            for (int x = 0; x < w; ++x, p += 3) {
                out[x] = double(BrightnessLevel(p[0], p[1], p[2]));
            }
        }
    });
    return plane;
}

// Out is reset first, so a size mismatch leaves an empty spectrum rather than the previous one.
void SpectrumOfPlane(const std::vector<double>& plane, int w, int h, TSpectrum& out) {
    out = TSpectrum{};
    if (w < 1 || h < 1 || plane.size() != size_t(w) * size_t(h)) return;
    // The plane is copied into an FFTW-aligned buffer, the alignment the kept plans were made for.
    TRealPlane real(plane.size());
    std::copy(plane.begin(), plane.end(), real.data());
    THalfSpectrum half;
    ForwardReal(real, w, h, half);
    out.W = w;
    out.H = h;
    out.Magnitude.resize(plane.size());
    const size_t hw = HalfWidth(w);
    std::vector<double> rowMax(size_t(h), 0.0);
    ParallelFor(size_t(h), Grain(w, 8), [&](size_t begin, size_t end, int) {
        for (size_t v = begin; v < end; ++v) {
            double* row = out.Magnitude.data() + v * size_t(w);
            const std::complex<double>* src = half.data() + v * hw;
            for (size_t u = 0; u < hw; ++u) row[u] = std::abs(src[u]);
            // The right half mirrors the left through the origin.
            const std::complex<double>* mirror = half.data() + ((size_t(h) - v) % size_t(h)) * hw;
            // For u beyond the half, |F(u, v)| = |F(W - u, H - v)|. Example with W = 8, H = 4: in
            // row v = 1, columns 5, 6 and 7 read columns 3, 2 and 1 of half-spectrum row 3. Row 0
            // maps onto itself, since (4 - 0) % 4 = 0.
            for (size_t u = hw; u < size_t(w); ++u) row[u] = std::abs(mirror[size_t(w) - u]);
            // Each row keeps its own maximum. The whole spectrum's Max is taken from these after
            // all slices have joined, so no slice writes a shared value.
            rowMax[v] = *std::max_element(row, row + w);
        }
    });
    out.Max = *std::max_element(rowMax.begin(), rowMax.end());
}

bool SpectrumOfTable(const TImgTabBGR& tab, TSpectrum& out) {
    out = TSpectrum{};
    const std::vector<double> y = BrightnessPlane(tab);
    if (y.empty()) return false;
    SpectrumOfPlane(y, TableWidth(tab), TableHeight(tab), out);
    return true;
}

namespace {

// The centred grey picture of f(|value|) at the preview's size; f maps a magnitude
// to 0..255 before truncation.
template <class Level>
void CentredToTable(const TSpectrum& spectrum, TImgTabBGR& out, int outW, int outH, Level level) {
    const int w = spectrum.W, h = spectrum.H;
    // A size below 1 means the spectrum's full size; a larger size is cut down to it.
    outW = outW < 1 ? w : std::min(outW, w);
    outH = outH < 1 ? h : std::min(outH, h);
    // The table starts all black, so the early return for a non-positive Max leaves a black
    // picture, and the level function never divides by a zero maximum.
    out.assign(size_t(outH), std::vector<uint8_t>(size_t(outW) * 3, 0));
    if (spectrum.Max <= 0) return;
    std::vector<int> columns(static_cast<size_t>(outW));
    // The source column is the same for every output row, so it is looked up once. Example: W = 8,
    // OutW = 4: c = 2 takes column 2 * 8 / 4 = 4, and CentredIndex(4, 8) = 0 puts the zero
    // frequency in the middle column. The 64-bit product keeps c * W from overflowing an int.
    for (int c = 0; c < outW; ++c) columns[size_t(c)] = CentredIndex(int(int64_t(c) * w / outW), w);
    ParallelFor(size_t(outH), Grain(outW, 16), [&](size_t begin, size_t end, int) {
        for (size_t r = begin; r < end; ++r) {
            const int v = CentredIndex(int(int64_t(r) * h / outH), h);
            uint8_t* p = out[r].data();
            for (int c = 0; c < outW; ++c, p += 3)
                p[0] = p[1] = p[2] = uint8_t(std::clamp(int(level(spectrum.At(columns[size_t(c)], v))), 0, 255));
        }
    });
}

}  // namespace

void SpectrumToTable(const TSpectrum& spectrum, TImgTabBGR& out, int outW, int outH) {
    out.clear();
    if (spectrum.Empty()) return;
    // CentredToTable calls this only when Max > 0, so logMax is positive. |F| = Max maps to 255,
    // and |F| = 0 maps to 0.
    const double logMax = std::log(1.0 + spectrum.Max);
    CentredToTable(spectrum, out, outW, outH, [logMax](double f) { return 255.0 * std::log(1.0 + f) / logMax; });
}

bool FilterUsable(const TFrequencyFilter& filter) {
    // The order is checked only for Butterworth, the only shape that uses it. An Ideal or Gauss
    // filter with an out-of-range order stays usable.
    const bool orderOk = filter.Shape != TFilterShape::Butterworth || OrderInRange(filter.Order);
    return D0InRange(filter.D0) && orderOk;
}

// At D = D0: Ideal gives 1 (the cut-off belongs to the pass band), Gauss gives exp(-1/2), about
// 0.61, and Butterworth gives 1 / (1 + 1) = 0.5 whatever the order. A high-pass returns one minus
// each of these.
double TransferAt(const TFrequencyFilter& filter, double d) {
    double low = 0.0;
    switch (filter.Shape) {
    case TFilterShape::Ideal: low = d <= filter.D0 ? 1.0 : 0.0; break;
    case TFilterShape::Gauss: low = std::exp(-d * d / (2 * filter.D0 * filter.D0)); break;
    case TFilterShape::Butterworth: low = 1.0 / (1.0 + std::pow(d / filter.D0, 2 * filter.Order)); break;
    }
    return filter.Pass == TPassKind::Low ? low : 1.0 - low;
}

bool FrequencyFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, const TFrequencyFilter& filter,
                        IProgress* progress, IReporter* reporter) {
    if (!Rectangular(src)) {
        Warn(reporter, QCoreApplication::translate(
                           "FrequencyService", "FrequencyFilterTab : Изображение пусто или его строки разной длины."));
        return false;
    }
    if (!FilterUsable(filter)) {
        Warn(reporter, QCoreApplication::translate(
                           "FrequencyService",
                           "FrequencyFilterTab : Частота среза должна быть больше нуля, порядок от 1 до 10."));
        return false;
    }
    const int w = TableWidth(src);
    const int h = TableHeight(src);
    const size_t hw = HalfWidth(w);
    if (progress) {
        progress->SetMin(0);
        progress->SetMax(3);
        progress->SetPosition(0);
    }
    // H(D) is even in ku and kv, so the half spectrum is weighed as it is and the
    // inverse stays real.
    std::vector<double> gain(hw * size_t(h));
    // The gain depends only on the frequency, so it is computed once and shared by all three
    // channels.
    ParallelFor(size_t(h), Grain(w, 16), [&](size_t begin, size_t end, int) {
        for (size_t v = begin; v < end; ++v)
            for (size_t u = 0; u < hw; ++u)
                gain[v * hw + u] = TransferAt(filter, FrequencyDistance(int(u), int(v), w, h));
    });
    // The inverse returns W * H times the plane, so dividing by norm brings values back to pixel
    // scale.
    const double norm = double(w) * double(h);
    // At D = 0 every shape's low-pass value is 1, so the high-pass gain there is 0 and the
    // filtered channel has mean zero. Adding 128 lifts it to mid grey, so negative values are not
    // all clamped to black.
    const double offset = filter.Pass == TPassKind::High ? 128.0 : 0.0;
    // The result is built apart from Dst, so Dst changes only after all three channels have
    // finished.
    TImgTabBGR result(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    TRealPlane plane(size_t(w) * size_t(h));
    THalfSpectrum half;
    for (int ch = 0; ch < 3; ++ch) {
        // Copies byte ch of each B, G, R triple into the real plane.
        ParallelFor(size_t(h), Grain(w, 1), [&](size_t begin, size_t end, int) {
            for (size_t y = begin; y < end; ++y)
                for (int x = 0; x < w; ++x) plane[y * size_t(w) + size_t(x)] = src[y][size_t(x) * 3 + size_t(ch)];
        });
        // ForwardReal sizes half when needed, and InverseReal destroys it. Each channel therefore
        // refills it with a fresh forward transform before multiplying.
        ForwardReal(plane, w, h, half);
        ParallelFor(size_t(h), Grain(w, 2), [&](size_t begin, size_t end, int) {
            // Rows begin..end of the half spectrum are the contiguous elements begin * hw up to
            // end * hw, so the slices never overlap.
            for (size_t i = begin * hw; i < end * hw; ++i) half[i] *= gain[i];
        });
        InverseReal(half, w, h, plane);
        ParallelFor(size_t(h), Grain(w, 2), [&](size_t begin, size_t end, int) {
            for (size_t y = begin; y < end; ++y)
                for (int x = 0; x < w; ++x) {
                    // Halves away from zero, as the command-line contract fixes it.
                    const double value = std::round(plane[y * size_t(w) + size_t(x)] / norm + offset);
                    // Example: 127.5 rounds to 128. -3.2 rounds to -3 and clamps to 0. 300 clamps
                    // to 255.
                    result[y][size_t(x) * 3 + size_t(ch)] = uint8_t(std::clamp(value, 0.0, 255.0));
                }
        });
        if (progress) progress->SetPosition(ch + 1);
    }
    dst = std::move(result);
    return true;
}

void TransferToTable(const TFrequencyFilter& filter, int w, int h, int outW, int outH, TImgTabBGR& out) {
    out.clear();
    // Any size below 1, or a filter FilterUsable refuses, leaves Out empty.
    if (w < 1 || h < 1 || outW < 1 || outH < 1 || !FilterUsable(filter)) return;
    out.assign(size_t(outH), std::vector<uint8_t>(size_t(outW) * 3));
    // Runs on one thread; it computes only the preview's pixels.
    for (int r = 0; r < outH; ++r) {
        const double kv = double(r - outH / 2) * h / outH;
        for (int c = 0; c < outW; ++c) {
            // Example: OutW = 100 for W = 400. Column 75 shows ku = (75 - 50) * 4 = 100, the
            // frequency the full-size centred spectrum shows 100 columns right of its centre.
            const double ku = double(c - outW / 2) * w / outW;
            const double t = TransferAt(filter, std::sqrt(ku * ku + kv * kv));
            uint8_t* p = &out[size_t(r)][size_t(c) * 3];
            p[0] = p[1] = p[2] = uint8_t(std::clamp(int(255.0 * t), 0, 255));
        }
    }
}

void ResponseToTable(const TSpectrum& response, TImgTabBGR& out, int outW, int outH) {
    out.clear();
    // A zero Max is left to CentredToTable, which returns black before this lambda could divide by
    // it.
    if (response.Empty()) return;
    const double max = response.Max;
    CentredToTable(response, out, outW, outH, [max](double r) { return 255.0 * r / max; });
}

void KernelResponse(const TKernelMatrix& kernel, int32_t scale, int w, int h, TSpectrum& out) {
    out = TSpectrum{};
    if (w < 1 || h < 1) return;
    // The phase of offset k at frequency u of N, reduced modulo N first so that large
    // pictures keep the angle exact.
    auto phase = [](long long u, int k, int n) {
        // Example: u = 5, k = -3, n = 8. -15 % 8 is -7 in C++, adding 8 gives 1, so the angle is 2
        // pi / 8. The added n and the second modulo bring negative products into 0..n-1.
        const long long m = ((u * k) % n + n) % n;
        return std::polar(1.0, 2 * std::numbers::pi * double(m) / double(n));
    };
    // A row of taps summed across: A[i][u] = sum_j kernel[i][j] e^(2 pi i u (j - 3) / W).
    std::vector<std::complex<double>> across(size_t(7) * size_t(w));
    // The row sums across are computed once per (i, u) and reused for every v. Each frequency then
    // costs 7 products instead of 49 taps, and zero taps are skipped.
    for (int u = 0; u < w; ++u)
        for (int i = 0; i < 7; ++i) {
            std::complex<double> s = 0;
            for (int j = 0; j < 7; ++j)
                if (kernel[size_t(i)][size_t(j)] != 0) s += double(kernel[size_t(i)][size_t(j)]) * phase(u, j - 3, w);
            across[size_t(i) * size_t(w) + size_t(u)] = s;
        }
    // A scale below 1 divides by 1, giving the kernel's own transform.
    const double divisor = scale >= 1 ? double(scale) : 1.0;
    out.W = w;
    out.H = h;
    out.Magnitude.resize(size_t(w) * size_t(h));
    std::vector<double> rowMax(size_t(h), 0.0);
    ParallelFor(size_t(h), Grain(w, 16), [&](size_t begin, size_t end, int) {
        for (size_t v = begin; v < end; ++v) {
            std::complex<double> down[7];
            // The vertical phases depend only on v, so each row computes its 7 once.
            for (int i = 0; i < 7; ++i) down[i] = phase(static_cast<long long>(v), i - 3, h);
            double* row = out.Magnitude.data() + v * size_t(w);
            for (int u = 0; u < w; ++u) {
                std::complex<double> s = 0;
                for (int i = 0; i < 7; ++i) s += down[i] * across[size_t(i) * size_t(w) + size_t(u)];
                // sqrt of the norm rather than abs (hypot): a third of the time on a
                // large picture, and no overflow to guard against at these sizes.
                row[u] = std::sqrt(std::norm(s)) / divisor;
            }
            rowMax[v] = *std::max_element(row, row + w);
        }
    });
    out.Max = *std::max_element(rowMax.begin(), rowMax.end());
}

void PredictedSpectrum(const TSpectrum& picture, const TSpectrum& response, TSpectrum& out) {
    out = TSpectrum{};
    // An empty picture, or a response of another size, leaves Out empty.
    if (picture.Empty() || picture.W != response.W || picture.H != response.H) return;
    out.W = picture.W;
    out.H = picture.H;
    out.Magnitude.resize(picture.Magnitude.size());
    const size_t w = size_t(picture.W);
    std::vector<double> rowMax(size_t(picture.H), 0.0);
    ParallelFor(size_t(picture.H), Grain(picture.W, 2), [&](size_t begin, size_t end, int) {
        for (size_t v = begin; v < end; ++v) {
            const double* f = picture.Magnitude.data() + v * w;
            const double* r = response.Magnitude.data() + v * w;
            double* row = out.Magnitude.data() + v * w;
            // Multiplies magnitudes only; the product of two spectra of the same grid is compared
            // element by element.
            for (size_t u = 0; u < w; ++u) row[u] = f[u] * r[u];
            rowMax[v] = *std::max_element(row, row + w);
        }
    });
    out.Max = *std::max_element(rowMax.begin(), rowMax.end());
}

}  // namespace lumivex
