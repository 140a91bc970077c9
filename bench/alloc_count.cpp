// Replaces the global operator new of the benchmark binary to count heap allocations, so a
// benchmark can show which frames allocate. Counting is one relaxed increment.
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Each replaced form of new goes through one of two allocators, which count the request, may log
// its call stack, and then take the memory from the C heap. The total covers the whole process and
// is not reset, so a caller reads it before and after a stretch of work and subtracts.
std::atomic<uint64_t> g_count{0};
bool g_record = false;
thread_local bool t_inside = false;  // backtrace() may allocate on its first call
int g_fd = -1;

void record() {
    if (!g_record || t_inside) return;
    t_inside = true;
    // The file is opened at the first recorded allocation and the descriptor kept for later ones.
    if (g_fd < 0)
        if (const char* path = std::getenv("TB_ALLOC_STACKS")) g_fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (g_fd >= 0) {
        void* frames[16];
        int n = backtrace(frames, 16);
        // The two innermost entries are left out, so at most 14 of the 16 captured frames follow
        // each separator.
        if (write(g_fd, "--\n", 3) == 3) backtrace_symbols_fd(frames + 2, n - 2, g_fd);
    }
    t_inside = false;
}

void* allocate(std::size_t n) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    record();
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t n, std::align_val_t al) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    record();
    std::size_t a = static_cast<std::size_t>(al);
    // The size is rounded up to a multiple of the alignment: 100 bytes aligned to 64 become 128.
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace tb::bench {
uint64_t allocations() { return g_count.load(std::memory_order_relaxed); }
void recordStacks(bool on) { g_record = on && std::getenv("TB_ALLOC_STACKS"); }
}  // namespace tb::bench

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
// Memory from malloc and from aligned_alloc is both released by free, so the sized and aligned
// forms need nothing more.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
