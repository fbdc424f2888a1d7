#pragma once
// Two-dimensional real transforms of whole pictures through FFTW, in double
// precision. Planning is slow and FFTW's planner is not thread-safe, so a plan is
// made once per size and thread count, under a lock, and kept for the whole run;
// executing a kept plan on other arrays is safe from any thread.
#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace lumivex {

// A buffer with the alignment FFTW planned for (fftw_malloc).
template <class T>
class TFftBuffer {
public:
    TFftBuffer() = default;
    explicit TFftBuffer(size_t n);
    T* data() { return Data.get(); }
    const T* data() const { return Data.get(); }
    size_t size() const { return Size; }
    T& operator[](size_t i) { return Data.get()[i]; }
    const T& operator[](size_t i) const { return Data.get()[i]; }

private:
    struct TFree {
        void operator()(T* p) const;
    };
    std::unique_ptr<T, TFree> Data;
    size_t Size = 0;
};

using TRealPlane = TFftBuffer<double>;
using THalfSpectrum = TFftBuffer<std::complex<double>>;

// The non-redundant half of a real picture's transform: H rows of W / 2 + 1
// columns; column u holds the horizontal frequency u, row v the vertical one.
inline size_t HalfWidth(int w) { return size_t(w) / 2 + 1; }

// Unnormalised forward transform of a W x H plane (row-major, rows from the top).
// The plane is left as it was. Throws std::bad_alloc when FFTW cannot plan.
void ForwardReal(const TRealPlane& plane, int w, int h, THalfSpectrum& half);
// The inverse, unnormalised (the result is W * H times the plane); destroys Half.
void InverseReal(THalfSpectrum& half, int w, int h, TRealPlane& plane);

// How many plans the cache holds (tests check that a size is planned once).
size_t KeptPlanCount();

}  // namespace lumivex
