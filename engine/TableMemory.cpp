#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

#include "Tables.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lumivex {

// Fresh memory is paid for page by page when it is first touched, and on virtual
// machines a 4 KB page can cost more than the work done on its pixels. Rows are
// separate heap blocks, so the heap itself is grown ahead of them in one piece and
// marked for 2 MB pages: a picture's rows then fault a few dozen times instead of
// thousands. The room is kept once grown (not trimmed), so the next picture reuses
// pages already there. Only address space is reserved; untouched pages cost nothing.
void ReserveTableMemory(size_t bytes) {
#if defined(__GLIBC__)
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    constexpr size_t kMaxHeapChunk = size_t(32) << 20;  // the C library's largest non-mapped request
    constexpr size_t kProbe = kMaxHeapChunk / 2;
    constexpr int kDefaultTopPad = 128 << 10;
    static std::mutex lock;
    static size_t kept = 0;
    const std::lock_guard<std::mutex> guard(lock);
    bytes = std::min<size_t>(bytes, size_t(1) << 31);
    if (kept == 0) mallopt(M_MMAP_THRESHOLD, int(kMaxHeapChunk));
    if (bytes > kept) {
        kept = bytes;
        // A freed table falls back into the heap's top: twice the room stays there.
        mallopt(M_TRIM_THRESHOLD, int(std::min<size_t>(2 * kept, INT_MAX)));
    }
    const size_t top = mallinfo2().keepcost;
    if (top >= bytes) return;
    const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
    // Requests carve the free top until one extends the heap by the pad as well;
    // freed, they fall back into the top.
    mallopt(M_TOP_PAD, int(std::min<size_t>(bytes - top, INT_MAX)));
    void* probes[kMaxHeapChunk / kProbe * 64];
    size_t n = 0;
    while (n < std::size(probes)) {
        void* p = malloc(kProbe);
        if (!p) break;
        probes[n++] = p;
        // Blocks from outside the heap (another allocator in the process): nothing to do.
        if (reinterpret_cast<uintptr_t>(p) > start) break;
        if (reinterpret_cast<uintptr_t>(sbrk(0)) != start) break;
    }
    while (n > 0) free(probes[--n]);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
    if (end > from + kLargePage) madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
#else
    (void)bytes;
#endif
}

void ReleaseTableMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lumivex
