#pragma once
// How many threads the engine's whole-picture loops use, and the loop that shares
// their rows out. One setting for the whole process: the first loop reads
// LUMIVEX_THREADS unless SetThreadCount came first (the CLI's --threads).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumivex {

// The most threads a count may ask for.
constexpr int kMaxThreadCount = 256;
extern const char* const kThreadsVariable;  // "LUMIVEX_THREADS"

// The processors this process may run on (its affinity mask), at least 1.
int ProcessorCount();

// N threads from now on; N below 1 means every processor, above the limit the limit.
void SetThreadCount(int n);
// The current setting: 1 runs every loop on the calling thread alone.
int ThreadCount();

// How many threads a loop starts now: the count as set when the user chose one
// (SetThreadCount, LUMIVEX_THREADS); by default no more than the processors that
// other programs leave free at the moment (looked at every few milliseconds), so
// that a busy machine never makes every core slower than one.
int LoopThreads();
// The processors this process may run on less the other tasks ready to run on the
// machine, at least 1. The count is the whole machine's: in a container that may
// use only some of the host's processors it errs towards fewer.
int FreeProcessors();
// This process's threads that are ready to run now (the caller among them): they are
// left out of the machine's count, so that our own workers, spinning after a loop,
// never make the next loop give way to ourselves.
int OwnRunningThreads();

// A count as written by a user: decimal 1..kMaxThreadCount, blanks around allowed.
std::optional<int> ParseThreadCount(std::string_view text);

// What LUMIVEX_THREADS asks for: nothing when unset or empty; Problem says why a
// value that is set cannot be taken.
struct TThreadsFromEnvironment {
    std::optional<int> Count;
    std::string Problem;
};
TThreadsFromEnvironment ReadThreadsVariable();

// The least picture, in bytes, worth a slice of its own: a smaller loop runs on the
// calling thread, where waking the workers would cost more than they save. Tests
// lower it to 1 so that tiny tables are split as well.
constexpr size_t kDefaultSliceBytes = size_t(64) << 10;
void SetSliceBytes(size_t bytes);
size_t SliceBytes();
// Rows per slice for rows of RowBytes whose every byte costs Weight times a copy's.
size_t RowGrain(size_t rowBytes, size_t weight = 1);

// The most workers ParallelFor(n, grain, ...) runs: the thread count, but no more
// workers than slices of Grain items (a loop may start fewer, see LoopThreads).
int LoopWorkers(size_t n, size_t grain);

// Body(begin, end, worker) for slices of [0, n) that together cover it once each;
// Worker is below LoopWorkers(n, grain) and no two slices of one worker run at once,
// so it may index per-worker scratch. With one worker the slices are Grain items
// long and run in order on the calling thread, as a plain loop would.
//
// Progress(done) is called only on the calling thread, with the number of items
// finished so far (growing), after its slices; the last call has done == n unless a
// slice failed. The first exception of any slice stops the slices not yet started
// and is rethrown here once all workers have stopped.
using TSliceBody = std::function<void(size_t begin, size_t end, int worker)>;
using TDoneCount = std::function<void(size_t done)>;
void ParallelFor(size_t n, size_t grain, const TSliceBody& body, const TDoneCount& progress = nullptr);

}  // namespace lumivex
