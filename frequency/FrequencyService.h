#pragma once
// The picture's spectrum, the frequency filters and the convolution theorem: what
// the spectrum window shows and lumivex-cli's spectrum and fft-filter write.
//
// The transform is the unnormalised forward DFT, F(u, v) = sum f(x, y)
// exp(-2 pi i (u x / W + v y / H)); u runs across the picture, v down it. The
// distance of (u, v) from the zero frequency is D = sqrt(ku^2 + kv^2) with
// ku = u for u <= W / 2 and u - W above, kv likewise with H.
#include <QString>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Reporter.h"
#include "Tables.h"

namespace lumivex {

// The signed frequency of index u of N: u up to N / 2, u - N above.
inline int SignedFrequency(int u, int n) { return 2 * u <= n ? u : u - n; }
double FrequencyDistance(int u, int v, int w, int h);

// |F| over the whole W x H frequency grid, row v, column u, zero frequency at
// [0][0] (not centred).
struct TSpectrum {
    int W = 0;
    int H = 0;
    std::vector<double> Magnitude;
    double Max = 0.0;
    double At(int u, int v) const { return Magnitude[size_t(v) * size_t(W) + size_t(u)]; }
    bool Empty() const { return W == 0 || H == 0; }
};

// The brightness that the statistics and the transformation use:
// Y = truncate(sqrt((B^2 + G^2 + R^2) / 3)), row-major W x H. A table without
// pixels or with rows of unequal length gives an empty vector.
std::vector<double> BrightnessPlane(const TImgTabBGR& tab);

// The spectrum of a W x H plane of values; the halves the real transform leaves
// out are filled by symmetry, F(W - u, H - v) = conj F(u, v).
void SpectrumOfPlane(const std::vector<double>& plane, int w, int h, TSpectrum& out);
// The spectrum of the table's brightness Y. False (Out emptied) for a table without
// pixels or with uneven rows.
bool SpectrumOfTable(const TImgTabBGR& tab, TSpectrum& out);

// The centre of the centred picture: pixel (row r, column c) shows
// u = (c - W / 2) mod W, v = (r - H / 2) mod H.
inline int CentredIndex(int pos, int n) { return ((pos - n / 2) % n + n) % n; }
// The grey table of the centred spectrum: truncate(255 ln(1 + |F|) / ln(1 + M)),
// M the largest |F|; all black when M = 0. With OutW and OutH (each 1 to the
// spectrum's size) a smaller picture: output pixel (r, c) shows the centred pixel
// (r H / OutH, c W / OutW), so a preview costs only its own pixels.
void SpectrumToTable(const TSpectrum& spectrum, TImgTabBGR& out, int outW = 0, int outH = 0);

// Frequency filters.
enum class TPassKind { Low, High };
enum class TFilterShape { Ideal, Gauss, Butterworth };
struct TFrequencyFilter {
    TPassKind Pass = TPassKind::Low;
    TFilterShape Shape = TFilterShape::Ideal;
    double D0 = 30.0;  // > 0
    int Order = 2;     // 1..kMaxButterworthOrder, Butterworth only
};
constexpr int kMinButterworthOrder = 1;
constexpr int kMaxButterworthOrder = 10;
constexpr int kDefaultButterworthOrder = 2;
// The ranges every reader of a D0 or an order checks: the CLI, the window, the engine.
inline bool D0InRange(double d0) { return std::isfinite(d0) && d0 > 0; }
inline bool OrderInRange(long long order) { return order >= kMinButterworthOrder && order <= kMaxButterworthOrder; }

// The transfer function at distance D.
double TransferAt(const TFrequencyFilter& filter, double d);
// Whether D0 and the order are in range.
bool FilterUsable(const TFrequencyFilter& filter);

// Each channel B, G, R on its own: transform, multiply by H(D), inverse divided by
// W * H (plus 128 for a high-pass), rounded to nearest with halves away from zero
// and clamped to 0..255. The progress sink goes 0..3, one step per channel. False
// (Dst untouched, a warning given) for a table the filter cannot take.
bool FrequencyFilterTab(const TImgTabBGR& src, TImgTabBGR& dst, const TFrequencyFilter& filter,
                        IProgress* progress = nullptr, IReporter* reporter = nullptr);

// The transfer function over a W x H picture's frequencies, drawn centred like the
// spectrum as a grey OutW x OutH table of truncate(255 H): output pixel (r, c)
// shows the frequency (c - OutW / 2) W / OutW across, (r - OutH / 2) H / OutH down,
// so a preview smaller than the picture keeps the cut-off where the spectrum has it.
void TransferToTable(const TFrequencyFilter& filter, int w, int h, int outW, int outH, TImgTabBGR& out);

// A gain over the frequency grid (a kernel's response) drawn centred and linear:
// truncate(255 |R| / Max), all black when Max is 0.
// OutW and OutH as for SpectrumToTable.
void ResponseToTable(const TSpectrum& response, TImgTabBGR& out, int outW = 0, int outH = 0);

// The convolution theorem. The filter engine weighs the source pixel at offset
// (i - 3, j - 3) by kernel[i][j] and divides by Scale; on a picture whose frame
// rule and wrap-around do not matter, the transform of its result is F times
// R(u, v) = sum kernel[i][j] exp(+2 pi i (u (j - 3) / W + v (i - 3) / H)) / scale.
// KernelResponse gives |R| on the W x H grid, in TSpectrum's layout; Max is its
// largest value. A scale below 1 gives the kernel's own transform (divisor 1).
void KernelResponse(const TKernelMatrix& kernel, int32_t scale, int w, int h, TSpectrum& out);
// |F| |R|: what the filtered picture's spectrum should be.
void PredictedSpectrum(const TSpectrum& picture, const TSpectrum& response, TSpectrum& out);

}  // namespace lumivex
