#include "FftPlans.h"

#include <fftw3.h>

#include <map>
#include <mutex>
#include <new>
#include <tuple>

#include "Threads.h"

namespace lumivex {

template <class T>
TFftBuffer<T>::TFftBuffer(size_t n) : Data(static_cast<T*>(fftw_malloc((n ? n : 1) * sizeof(T)))), Size(n) {
    if (!Data) throw std::bad_alloc();
}

template <class T>
void TFftBuffer<T>::TFree::operator()(T* p) const {
    fftw_free(p);
}

template class TFftBuffer<double>;
template class TFftBuffer<std::complex<double>>;

namespace {

enum class TDirection { Forward, Inverse };
using TPlanKey = std::tuple<int, int, int, TDirection>;  // W, H, threads, direction

std::mutex PlanLock;

std::map<TPlanKey, fftw_plan>& Plans() {
    // Kept until the process ends: a plan is a few kilobytes, and destroying them at
    // exit would race threads still running a transform.
    static auto* plans = new std::map<TPlanKey, fftw_plan>;
    return *plans;
}

fftw_complex* AsFftw(std::complex<double>* p) { return reinterpret_cast<fftw_complex*>(p); }

// FFTW splits each pass evenly between its threads and waits for the slowest, so a
// transform smaller than this runs on one: its passes are too short for the threads
// to pay for their start and their wait.
constexpr size_t kFftThreadsFrom = size_t(1) << 20;

int FftThreads(int w, int h) {
    if (size_t(w) * size_t(h) < kFftThreadsFrom) return 1;
    return LoopThreads();
}

// The plan for this size, made on scratch arrays of the same alignment as every
// TFftBuffer; FFTW_ESTIMATE leaves them untouched, so planning needs no picture.
fftw_plan PlanFor(int w, int h, TDirection dir) {
    const int threads = FftThreads(w, h);
    std::lock_guard lock(PlanLock);
    static const bool threadsReady = fftw_init_threads() != 0;
    const TPlanKey key{w, h, threadsReady ? threads : 1, dir};
    auto& plans = Plans();
    if (auto it = plans.find(key); it != plans.end()) return it->second;
    if (threadsReady) fftw_plan_with_nthreads(threads);
    TRealPlane real(size_t(w) * size_t(h));
    THalfSpectrum half(HalfWidth(w) * size_t(h));
    fftw_plan plan = dir == TDirection::Forward
                         ? fftw_plan_dft_r2c_2d(h, w, real.data(), AsFftw(half.data()), FFTW_ESTIMATE)
                         : fftw_plan_dft_c2r_2d(h, w, AsFftw(half.data()), real.data(), FFTW_ESTIMATE);
    if (!plan) throw std::bad_alloc();
    plans.emplace(key, plan);
    return plan;
}

}  // namespace

void ForwardReal(const TRealPlane& plane, int w, int h, THalfSpectrum& half) {
    if (half.size() != HalfWidth(w) * size_t(h)) half = THalfSpectrum(HalfWidth(w) * size_t(h));
    // r2c never writes its input; FFTW's signature just lacks the const.
    fftw_execute_dft_r2c(PlanFor(w, h, TDirection::Forward), const_cast<double*>(plane.data()), AsFftw(half.data()));
}

void InverseReal(THalfSpectrum& half, int w, int h, TRealPlane& plane) {
    if (plane.size() != size_t(w) * size_t(h)) plane = TRealPlane(size_t(w) * size_t(h));
    fftw_execute_dft_c2r(PlanFor(w, h, TDirection::Inverse), AsFftw(half.data()), plane.data());
}

size_t KeptPlanCount() {
    std::lock_guard lock(PlanLock);
    return Plans().size();
}

}  // namespace lumivex
