#include "app/scaled_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/renderer.h"

namespace tb::app {

namespace {

// Below this many canvas pixels a change is scaled up on the drawing thread alone: waking the
// helpers costs more CPU than the few milliseconds they save on a part of the screen.
constexpr long kSharedFrom = 128 * 1024;
constexpr int kHelpers = 3;

}  // namespace

ScaledOutput::~ScaledOutput() { stopHelpers(); }

void ScaledOutput::release(SDL_Renderer* r) {
    stopHelpers();
    drop(r);
    rows_ = {};
    factor_ = 1;
    ww_ = wh_ = cw_ = ch_ = firstRows_ = 0;
}

void ScaledOutput::stopHelpers() {
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    go_.notify_all();
    for (auto& t : helpers_) t.join();
    helpers_.clear();
    stop_ = false;
}

// Band i of kHelpers + 1 of the job's rows.
void ScaledOutput::band(int i) {
    SDL_Rect a = jobArea_;
    int n = kHelpers + 1, y0 = a.h * i / n, y1 = a.h * (i + 1) / n;
    if (y1 <= y0) return;
    scaleUpNearest(rows_.data() + size_t(y0) * size_t(a.w), a.w, y1 - y0, a.w * 4, jobOut_, a.x * factor_,
                   (a.y + y0) * factor_, factor_);
}

void ScaledOutput::scaleUp(SDL_Rect area, SDL_Surface* out) {
    jobArea_ = area;
    jobOut_ = out;
    if (helpers_.empty() || long(area.w) * area.h < kSharedFrom) {
        scaleUpNearest(rows_.data(), area.w, area.h, area.w * 4, out, area.x * factor_, area.y * factor_, factor_);
        return;
    }
    {
        std::lock_guard<std::mutex> l(m_);
        ++job_;
        pending_ = kHelpers;
    }
    go_.notify_all();
    band(0);
    std::unique_lock<std::mutex> l(m_);
    done_.wait(l, [&] { return pending_ == 0; });
}

int ScaledOutput::factorFor(int w, int h) {
    SDL_Rect box = Renderer::letterboxFor(w, h);
    return std::max(1, box.h / kArtRows);
}

void ScaledOutput::drop(SDL_Renderer* r) {
    if (!canvas_) return;
    if (SDL_GetRenderTarget(r) == canvas_) SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
}

bool ScaledOutput::fit(SDL_Renderer* r, SDL_Window* win) {
    SDL_Surface* out = SDL_GetWindowSurface(win);
    int w = out ? out->w : 0, h = out ? out->h : 0;
    int k = factorFor(w, h);
    if (k == factor_ && w == ww_ && h == wh_ && (k == 1 || canvas_)) {
        if (canvas_ && SDL_GetRenderTarget(r) != canvas_) SDL_SetRenderTarget(r, canvas_);
        return false;
    }
    drop(r);
    factor_ = k;
    firstRows_ = 0;
    ww_ = w;
    wh_ = h;
    if (k > 1) {
        cw_ = (w + k - 1) / k;
        ch_ = (h + k - 1) / k;
        canvas_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw_, ch_);
        if (canvas_ && SDL_SetRenderTarget(r, canvas_) == 0) {
            rows_.assign(size_t(cw_) * size_t(kChunkRows), 0);
        } else {
            drop(r);
            factor_ = 1;  // drawn at full size, as before
        }
    }
    if (factor_ == 1) {
        rows_ = {};
        stopHelpers();
    } else if (helpers_.empty()) {
        for (int i = 1; i <= kHelpers; ++i)
            helpers_.emplace_back([this, i, seen = job_]() mutable {
                for (;;) {
                    {
                        std::unique_lock<std::mutex> l(m_);
                        go_.wait(l, [&] { return stop_ || job_ != seen; });
                        if (stop_) return;
                        seen = job_;
                    }
                    band(i);
                    std::lock_guard<std::mutex> l(m_);
                    if (--pending_ == 0) done_.notify_one();
                }
            });
    }
    return true;
}

int ScaledOutput::present(SDL_Renderer* r, SDL_Window* win, const ChangedRects& areas,
                          SDL_Rect (&shown)[ChangedRects::kMax]) {
    if (factor_ == 1 || !canvas_) return 0;
    SDL_Surface* out = SDL_GetWindowSurface(win);
    if (!out) return 0;
    if (firstRows_ < ch_) {
        // What changed above the rows shown so far, and the next band whole.
        SDL_Rect done{0, 0, cw_, firstRows_}, band{0, firstRows_, cw_, std::min(ch_ - firstRows_, ch_ / kFirstBands + 1)};
        SDL_Rect changed = areas.bounds(), old{0, 0, 0, 0};
        if (SDL_IntersectRect(&changed, &done, &old)) SDL_UnionRect(&old, &band, &band);
        firstRows_ += std::min(ch_ - firstRows_, ch_ / kFirstBands + 1);
        return presentOne(r, out, band, shown[0]) ? 1 : 0;
    }
    int n = 0;
    for (const SDL_Rect& a : areas)
        if (presentOne(r, out, a, shown[n])) ++n;
    return n;
}

bool ScaledOutput::presentOne(SDL_Renderer* r, SDL_Surface* out, SDL_Rect area, SDL_Rect& shown) {
    SDL_Rect all{0, 0, cw_, ch_};
    if (!SDL_IntersectRect(&area, &all, &area)) return false;
    // Read back a few rows at a time: a buffer of the whole canvas would be as large as it.
    for (int y = area.y; y < area.y + area.h; y += kChunkRows) {
        SDL_Rect part{area.x, y, area.w, std::min(kChunkRows, area.y + area.h - y)};
        if (SDL_RenderReadPixels(r, &part, SDL_PIXELFORMAT_ARGB8888, rows_.data(), part.w * 4) != 0) return false;
        scaleUp(part, out);
    }
    int k = factor_;
    shown = {area.x * k, area.y * k, area.w * k, area.h * k};
    SDL_Rect bounds{0, 0, out->w, out->h};
    return SDL_IntersectRect(&shown, &bounds, &shown);
}

namespace {

// One source row as whole k-pixel blocks, `whole` of them, written two pixels a store at the
// usual factors (the compiler makes a pixel a store of the plain loop).
void widenPairs(const Uint32* s, Uint32* d, int whole, int k) {
    auto put = [](Uint32* at, uint64_t lo, uint64_t hi) {
        uint64_t v = lo | hi << 32;
        std::memcpy(at, &v, 8);
    };
    int i = 0;
    if (k == 2) {
        for (; i < whole; ++i) put(d + 2 * i, s[i], s[i]);
    } else if (k == 3) {
        for (; i + 2 <= whole; i += 2) {
            uint64_t a = s[i], b = s[i + 1];
            put(d + 3 * i, a, a);
            put(d + 3 * i + 2, a, b);
            put(d + 3 * i + 4, b, b);
        }
    } else if (k == 4) {
        for (; i < whole; ++i) {
            put(d + 4 * i, s[i], s[i]);
            put(d + 4 * i + 2, s[i], s[i]);
        }
    }
    for (; i < whole; ++i)
        for (int j = 0; j < k; ++j) d[i * k + j] = s[i];
}

#if defined(__SSE2__)
// The window surface is far larger than the caches and only the display reads it: stores that
// go past the cache skip reading each line first, about half the time of plain stores.
template <bool kStream>
void put4(Uint32* at, __m128i v) {
    if constexpr (kStream) _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// Four source pixels a group from output pixel o (a block's start) while whole groups fit in n.
template <bool kStream>
int widenGroups(const Uint32* s, Uint32* d, int o, int n, int k) {
    for (int i = o / k; o + 4 * k <= n; o += 4 * k, i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (k == 2) {
            put4<kStream>(d + o, _mm_unpacklo_epi32(v, v));
            put4<kStream>(d + o + 4, _mm_unpackhi_epi32(v, v));
        } else if (k == 3) {
            put4<kStream>(d + o, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
            put4<kStream>(d + o + 4, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
            put4<kStream>(d + o + 8, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
        } else {
            put4<kStream>(d + o, _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0)));
            put4<kStream>(d + o + 4, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
            put4<kStream>(d + o + 8, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2)));
            put4<kStream>(d + o + 12, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    }
    return o;
}

// Output pixels [0, n) of one row, pixel o being s[o / k], for k from 2 to 4: single pixels up
// to a block's start on a 16-byte boundary (within 12 pixels at factor 3; at 2 and 4 only when
// the row allows one), then four source pixels a group, then the rest.
void widenStreamed(const Uint32* s, Uint32* d, int n, int k) {
    int o = 0, start = -1;
    for (int t = 0; t < 12 && t < n && start < 0; ++t)
        if (t % k == 0 && (reinterpret_cast<uintptr_t>(d + t) & 15) == 0) start = t;
    if (start >= 0) {
        for (; o < start; ++o) d[o] = s[o / k];
        o = widenGroups<true>(s, d, o, n, k);
    } else {
        o = widenGroups<false>(s, d, 0, n, k);
    }
    for (; o < n; ++o) d[o] = s[o / k];
}
#endif

}  // namespace

void scaleUpNearest(const Uint32* src, int w, int h, int srcPitch, SDL_Surface* dst, int dx, int dy, int k) {
    if (!dst || dst->format->BytesPerPixel != 4 || k < 1) return;
    int x1 = std::min(dst->w, dx + w * k), y1 = std::min(dst->h, dy + h * k);
    if (dx < 0 || dy < 0 || x1 <= dx || y1 <= dy) return;
    auto* base = static_cast<unsigned char*>(dst->pixels);
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(base + size_t(y) * size_t(dst->pitch)) + dx; };
    size_t rowBytes = size_t(x1 - dx) * 4;
    int n = x1 - dx, whole = std::min(w, n / k);  // output pixels a row; blocks the right edge leaves whole
    for (int sy = 0; sy < h; ++sy) {
        int y = dy + sy * k;
        if (y >= y1) break;
        const Uint32* s = reinterpret_cast<const Uint32*>(reinterpret_cast<const unsigned char*>(src) + size_t(sy) * size_t(srcPitch));
#if defined(__SSE2__)
        if (k >= 2 && k <= 4) {
            // Each row written from the source: one streamed row copied would be read back from memory.
            for (int j = 0; j < k && y + j < y1; ++j) widenStreamed(s, row(y + j), n, k);
            continue;
        }
#endif
        Uint32* d = row(y);
        widenPairs(s, d, whole, k);
        for (int x = whole * k; x < n; ++x) d[x] = s[x / k];
        for (int j = 1; j < k && y + j < y1; ++j) std::memcpy(row(y + j), d, rowBytes);
    }
#if defined(__SSE2__)
    _mm_sfence();  // the streamed stores are seen before the display is told to read them
#endif
}

}  // namespace tb::app
