#pragma once
// Running a routine at several thread counts and holding the results to one thread's.
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Reporter.h"
#include "Tables.h"
#include "Threads.h"

namespace lumivex::test {

// The counts the parallel loops are tried at: one (the plain loop), two, an odd
// number that splits nothing evenly, and more threads than these machines have.
inline const std::vector<int> kThreadCounts = {1, 2, 3, 8};

// Odd picture sizes, width by height: one pixel, a kernel's size, narrow and tall,
// wide and short.
struct TSize {
    int W, H;
};
inline const std::vector<TSize> kOddSizes = {{1, 1}, {7, 7}, {13, 530}, {4001, 3}, {530, 13}};
// The name a parameterised test gives a size.
inline std::string SizeName(const TSize& size) { return std::to_string(size.W) + "x" + std::to_string(size.H); }

// Sets the engine's thread count for a scope, with every loop split however small
// its table, and puts the previous settings back.
class TThreadCountScope {
public:
    explicit TThreadCountScope(int n) : previous_(ThreadCount()), sliceBytes_(SliceBytes()) {
        SetThreadCount(n);
        SetSliceBytes(1);
    }
    ~TThreadCountScope() {
        SetThreadCount(previous_);
        SetSliceBytes(sliceBytes_);
    }
    TThreadCountScope(const TThreadCountScope&) = delete;
    TThreadCountScope& operator=(const TThreadCountScope&) = delete;

private:
    int previous_;
    size_t sliceBytes_;
};

// A w by h table of random bytes.
inline TImgTabBGR RandomTable(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    TImgTabBGR t(size_t(h), std::vector<uint8_t>(size_t(w) * 3));
    for (auto& row : t)
        for (auto& b : row) b = uint8_t(rng());
    return t;
}

// Keeps the positions a routine reports and whether each came from the thread that
// made the recorder.
class TThreadCheckingProgress final : public IProgress {
public:
    void SetMin(int v) override { Note(), Min = v; }
    void SetMax(int v) override { Note(), Max = v; }
    void SetPosition(int v) override {
        Note();
        Positions.push_back(v);
    }
    int Min = 0, Max = 0;
    std::vector<int> Positions;
    int ForeignCalls = 0;  // calls from any other thread

private:
    void Note() { ForeignCalls += std::this_thread::get_id() != owner_; }
    std::thread::id owner_ = std::this_thread::get_id();
};

}  // namespace lumivex::test
