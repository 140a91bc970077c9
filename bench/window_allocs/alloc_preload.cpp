// Preloaded into the game's window process by bench/window_allocs.py: counts the heap
// allocations of the main thread (operator new, and malloc from C libraries such as SDL's),
// window step by window step. A step ends where its event loop finds no more events
// (SDL_PollEvent returning 0), once per step. Steps whose allocations come from a scene load
// (a call stack through the address range TB_LOAD_RANGE="START END" of the executable,
// offsets) are only counted. TB_WINDOW_ALLOCS=FILE receives, per step that allocates,
// "F step news mallocs load" and, for a step that is no load, the call stacks of its first
// allocations as "S kind" and "A module offset" lines. Picture workers and other threads are
// left out: what they do never holds up a frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
constexpr int kStacksPerStep = 64, kDepth = 64;
__attribute__((tls_model("initial-exec"))) thread_local bool t_inside = false;
int g_fd = -2;  // -2: not opened yet
uintptr_t g_loadFrom = 0, g_loadTo = 0;
uint64_t g_step = 0, g_news = 0, g_mallocs = 0;
bool g_load = false;
int g_stacks = 0;
char g_buf[1 << 20];  // this step's stacks, written out at its end unless it was a load
size_t g_used = 0;

bool mainThread() { return syscall(SYS_gettid) == getpid(); }

void put(const char* s, size_t n) {
    if (g_used + n > sizeof g_buf) return;
    std::memcpy(g_buf + g_used, s, n);
    g_used += n;
}
void put(const char* s) { put(s, std::strlen(s)); }
void putNumber(uint64_t v, int base = 10) {
    char b[24];
    int i = 24;
    do b[--i] = "0123456789abcdef"[v % uint64_t(base)];
    while (v /= uint64_t(base));
    put(b + i, size_t(24 - i));
}

int mainBase(dl_phdr_info* info, size_t, void* out) {
    *static_cast<uintptr_t*>(out) = info->dlpi_addr;
    return 1;  // the first entry is the executable
}

void opened() {
    if (g_fd != -2) return;
    const char* path = std::getenv("TB_WINDOW_ALLOCS");
    g_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    if (const char* r = std::getenv("TB_LOAD_RANGE")) {
        uintptr_t base = 0;
        dl_iterate_phdr(mainBase, &base);
        char* end = nullptr;
        g_loadFrom = base + std::strtoull(r, &end, 0);
        g_loadTo = base + std::strtoull(end, nullptr, 0);
    }
}

void note(bool isNew) {
    if (t_inside || !mainThread()) return;
    t_inside = true;
    opened();
    (isNew ? g_news : g_mallocs)++;
    if (g_fd >= 0 && !g_load) {
        void* frames[kDepth];
        int n = backtrace(frames, kDepth);
        for (int i = 0; i < n; ++i) {
            auto a = reinterpret_cast<uintptr_t>(frames[i]);
            if (a >= g_loadFrom && a < g_loadTo) {
                g_load = true;
                g_used = 0;  // a load step's stacks are not written
                break;
            }
        }
        if (!g_load && g_stacks < kStacksPerStep) {
            ++g_stacks;
            put(isNew ? "S new\n" : "S malloc\n");
            for (int i = 2; i < n; ++i) {
                Dl_info d;
                if (!dladdr(frames[i], &d) || !d.dli_fname) continue;
                put("A ");
                put(d.dli_fname[0] ? d.dli_fname : "?");
                put(" 0x");
                putNumber(reinterpret_cast<uintptr_t>(frames[i]) - reinterpret_cast<uintptr_t>(d.dli_fbase) - 1, 16);
                put("\n");
            }
        }
    }
    t_inside = false;
}

void endStep() {
    if (g_fd >= 0 && (g_news || g_mallocs)) {
        put("F ");
        putNumber(g_step);
        put(" ");
        putNumber(g_news);
        put(" ");
        putNumber(g_mallocs);
        put(g_load ? " 1\n" : " 0\n");
        if (write(g_fd, g_buf, g_used) < 0) g_fd = -1;
    }
    g_used = 0;
    ++g_step;
    g_news = g_mallocs = 0;
    g_stacks = 0;
    g_load = false;
}

void* newBlock(size_t n) {
    note(true);
    void* p = __libc_malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* newAligned(size_t n, std::align_val_t a) {
    note(true);
    void* p = __libc_memalign(size_t(a), n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
    note(false);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
    note(false);
    return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
    note(false);
    return __libc_realloc(p, n);
}
void* memalign(size_t a, size_t n) {
    note(false);
    return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n) {
    note(false);
    return __libc_memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
    note(false);
    void* p = __libc_memalign(a, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }

int SDL_PollEvent(void* event) {
    using Poll = int (*)(void*);
    // SDL comes with the front end module, opened as a local library: asked for by name.
    static Poll next = [] {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return reinterpret_cast<Poll>(dlsym(sdl ? sdl : RTLD_NEXT, "SDL_PollEvent"));
    }();
    int got = next(event);
    if (got == 0 && mainThread() && !t_inside) {
        t_inside = true;
        opened();
        endStep();
        t_inside = false;
    }
    return got;
}
}

void* operator new(size_t n) { return newBlock(n); }
void* operator new[](size_t n) { return newBlock(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return __libc_malloc(n ? n : 1); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return __libc_malloc(n ? n : 1); }
void* operator new(size_t n, std::align_val_t a) { return newAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return newAligned(n, a); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
