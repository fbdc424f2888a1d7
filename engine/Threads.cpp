#include "Threads.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <exception>
#include <mutex>
#include <thread>

#ifdef _OPENMP
#include <omp.h>
#endif
#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#endif
#include <chrono>

namespace lumivex {

const char* const kThreadsVariable = "LUMIVEX_THREADS";

namespace {

// 0: not set yet; the first ThreadCount() then reads the environment.
std::atomic<int> gThreads{0};
// A count the user asked for (--threads, LUMIVEX_THREADS, a test) is kept as it is;
// the default gives way to other programs (LoopThreads).
std::atomic<bool> gChosen{false};
std::once_flag gFromEnvironment;


int Clamp(int n) { return n < 1 ? ProcessorCount() : std::min(n, kMaxThreadCount); }

void TakeEnvironment() {
    const TThreadsFromEnvironment env = ReadThreadsVariable();
    if (!env.Problem.empty())
        std::fprintf(stderr, "lumivex: %s; using %d threads\n", env.Problem.c_str(), ProcessorCount());
    int expected = 0;
    if (gThreads.compare_exchange_strong(expected, Clamp(env.Count.value_or(0)))) gChosen.store(env.Count.has_value());
}

}  // namespace

int ProcessorCount() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void SetThreadCount(int n) {
    // A count set before the first loop wins over the environment.
    std::call_once(gFromEnvironment, [] {});
    gChosen.store(n >= 1);
    gThreads.store(Clamp(n));
}

int ThreadCount() {
    if (gThreads.load(std::memory_order_relaxed) == 0) std::call_once(gFromEnvironment, TakeEnvironment);
    return gThreads.load(std::memory_order_relaxed);
}

#ifdef __linux__
namespace {

int ReadWhole(const char* path, char* text, size_t size) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t got = read(fd, text, size - 1);
    close(fd);
    if (got <= 0) return 0;
    text[got] = 0;
    return int(got);
}

}  // namespace

int OwnRunningThreads() {
    int running = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/stat", entry->d_name);
        char text[512];
        if (ReadWhole(path, text, sizeof text) == 0) continue;
        // The state follows the command name, which is in parentheses and may hold spaces.
        const char* close = std::strrchr(text, ')');
        if (close && close[1] == ' ' && close[2] == 'R') ++running;
    }
    closedir(tasks);
    return running;
}
#else
int OwnRunningThreads() { return 0; }
#endif

namespace {

// Tasks of other processes ready to run right now: the machine's count (the fourth
// field of /proc/loadavg, "running/total") less this process's own running threads,
// so that our own workers, still spinning after a loop, never count against us.
// 0 when unknown.
int OtherRunnableTasks() {
#ifdef __linux__
    char text[128];
    const int got = ReadWhole("/proc/loadavg", text, sizeof text);
    if (got == 0) return 0;
    const char* p = text;
    for (int field = 0; field < 3 && p; ++field) {
        p = std::strchr(p, ' ');
        if (p) ++p;
    }
    int running = 0;
    if (!p || std::from_chars(p, text + got, running).ec != std::errc()) return 0;
    return std::max(0, running - OwnRunningThreads());
#else
    return 0;
#endif
}

// The last look at the machine, kept for a while: a loop costs no system call when
// loops come fast.
constexpr auto kLookAgainAfter = std::chrono::milliseconds(20);
std::atomic<int64_t> gLookedAt{std::numeric_limits<int64_t>::min()};
std::atomic<int> gFree{1};

}  // namespace

int FreeProcessors() {
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    const int64_t then = gLookedAt.load(std::memory_order_relaxed);
    if (then == std::numeric_limits<int64_t>::min() ||
        now - then > std::chrono::duration_cast<std::chrono::steady_clock::duration>(kLookAgainAfter).count()) {
        const int processors = ProcessorCount();
        gFree.store(std::clamp(processors - OtherRunnableTasks(), 1, processors), std::memory_order_relaxed);
        gLookedAt.store(now, std::memory_order_relaxed);
    }
    return gFree.load(std::memory_order_relaxed);
}

int LoopThreads() {
    const int threads = ThreadCount();
    if (threads == 1 || gChosen.load(std::memory_order_relaxed)) return threads;
    return std::min(threads, FreeProcessors());
}

std::optional<int> ParseThreadCount(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxThreadCount)
        return std::nullopt;
    return value;
}

TThreadsFromEnvironment ReadThreadsVariable() {
    TThreadsFromEnvironment out;
    const char* value = std::getenv(kThreadsVariable);
    if (!value || !*value) return out;
    out.Count = ParseThreadCount(value);
    if (!out.Count)
        out.Problem = std::string(kThreadsVariable) + "=\"" + value + "\" is not a thread count (a whole number 1.." +
                      std::to_string(kMaxThreadCount) + ")";
    return out;
}

namespace {
std::atomic<size_t> gSliceBytes{kDefaultSliceBytes};
}  // namespace

void SetSliceBytes(size_t bytes) { gSliceBytes.store(std::max<size_t>(bytes, 1)); }
size_t SliceBytes() { return gSliceBytes.load(std::memory_order_relaxed); }

size_t RowGrain(size_t rowBytes, size_t weight) {
    const size_t perRow = std::max<size_t>(rowBytes, 1) * std::max<size_t>(weight, 1);
    return std::max<size_t>(1, (SliceBytes() + perRow - 1) / perRow);
}

int LoopWorkers(size_t n, size_t grain) {
    grain = std::max<size_t>(grain, 1);
    const size_t slices = (n + grain - 1) / grain;
    return int(std::min<size_t>(size_t(ThreadCount()), std::max<size_t>(slices, 1)));
}

void ParallelFor(size_t n, size_t grain, const TSliceBody& body, const TDoneCount& progress) {
    grain = std::max<size_t>(grain, 1);
    // Never more than LoopWorkers, which callers size their scratch by.
    const int workers = std::min(LoopWorkers(n, grain), LoopThreads());
#ifdef _OPENMP
    if (workers > 1) {
        // A few slices per worker, taken as they come: a worker slowed by another
        // process on its processor takes fewer.
        const size_t slice = std::max(grain, (n + size_t(workers) * 8 - 1) / (size_t(workers) * 8));
        const long slices = long((n + slice - 1) / slice);
        std::atomic<size_t> done{0};
        std::atomic<bool> failed{false};
        std::exception_ptr error;
        size_t reported = 0;  // by the calling thread only
#pragma omp parallel num_threads(workers)
        {
            const int worker = omp_get_thread_num();
#pragma omp for schedule(dynamic, 1) nowait
            for (long s = 0; s < slices; ++s) {
                if (failed.load(std::memory_order_relaxed)) continue;
                // Nothing may leave the parallel region: the first failure is kept.
                try {
                    const size_t begin = size_t(s) * slice, end = std::min(n, begin + slice);
                    body(begin, end, worker);
                    const size_t now = done.fetch_add(end - begin) + (end - begin);
                    if (worker == 0 && progress) progress(reported = now);
                } catch (...) {
#pragma omp critical(lumivex_parallel_error)
                    if (!error) error = std::current_exception();
                    failed.store(true);
                }
            }
        }
        if (error) std::rethrow_exception(error);
        if (progress && reported != n) progress(n);
        return;
    }
#endif
    for (size_t begin = 0; begin < n; begin += grain) {
        const size_t end = std::min(n, begin + grain);
        body(begin, end, 0);
        if (progress) progress(end);
    }
}

}  // namespace lumivex
