/*
 * Keeps copies of textures at the size they are drawn, keyed by source pointer, width and height.
 * A copy is either rendered on demand by get(), or stretched by scaledSurface() without a renderer
 * and uploaded by adopt(). Both ways end in keep(), which records the copy, its opaque rim and its
 * bytes; whatever removes a copy must update all three. The keys are raw pointers, so a source has
 * to be forgotten before it is destroyed, or a new texture at the same address would be handed the
 * old picture.
 */
#include "app/scaled_art.h"

#include <algorithm>

namespace tb::app {

namespace {

// Only a large copy (a background) is worth checking: drawn without blending it covers what
// lies below, and the draw can start there.
bool worthChecking(int w, int h) { return long(w) * h >= 32768; }

// Gives the smallest inset that leaves only pixels of alpha 255, or -1 when one that is not lies
// kRim or deeper. The stride counts pixels, not bytes. For 400 x 200, kRim is max(4, 25) = 25: a
// soft pixel at x 3, y 50 has depth 3 and gives 4, while one at depth 25 gives -1. A fully opaque
// picture gives 0.
int insetOf(const Uint32* px, int w, int h, int stride) {
    const int kRim = std::max(4, std::min(w, h) / 8);  // rounded corners, a soft rim
    int inset = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((px[size_t(y) * size_t(stride) + size_t(x)] >> 24) == 255) continue;
            int depth = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            if (depth >= kRim) return -1;
            inset = std::max(inset, depth + 1);
        }
    return inset;
}

}  // namespace

// The cache still owns the result: a later get() or adopt() may evict and destroy it, so callers
// should ask again rather than store the pointer.
SDL_Texture* ScaledArt::get(SDL_Texture* src, int srcW, int srcH, int w, int h) {
    if (!src || w <= 0 || h <= 0) return nullptr;
    if (w == srcW && h == srcH) return src;
    ++clock_;
    Key k{src, w, h};
    if (auto it = copies_.find(k); it != copies_.end()) {
        it->second.used = clock_;
        return it->second.tex;
    }
    Uint64 t0 = SDL_GetPerformanceCounter();
    // Counted at four bytes a pixel: 1024 x 768 asks for 3 MiB, so the default 24 MiB budget holds
    // eight such copies.
    makeRoom(size_t(w) * size_t(h) * 4);
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // A plain linear stretch: no blending, no tint, so SDL takes its direct path.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(src, &mode);
    SDL_GetTextureColorMod(src, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(src, &ca);
    // Without blending the source's alpha is written as it is; blending would mix it with the new
    // target's undefined contents. The source's own settings are put back below.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    // Going back to a texture target does not bring its clip back, only the window's.
    SDL_Texture* target = SDL_GetRenderTarget(r_);
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = SDL_RenderIsClipEnabled(r_);
    SDL_RenderGetClipRect(r_, &clip);
    SDL_SetRenderTarget(r_, t);
    SDL_RenderCopy(r_, src, nullptr, nullptr);
    int inset = -1;
    if (worthChecking(w, h)) {
        // Must happen while the copy is still the render target. Rows are packed, so the stride is
        // w; if the read fails, the inset stays -1 and the copy counts as not opaque.
        pixels_.resize(size_t(w) * size_t(h));
        if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) == 0)
            inset = insetOf(pixels_.data(), w, h, w);
    }
    SDL_SetRenderTarget(r_, target);
    SDL_RenderSetClipRect(r_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(src, mode);
    SDL_SetTextureColorMod(src, cr, cg, cb);
    SDL_SetTextureAlphaMod(src, ca);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(src, &scale);
    SDL_SetTextureScaleMode(t, scale);
    ++made;
    madeSeconds += double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
    madePixels += long(w) * h;
    keep(k, t, inset);
    return t;
}

// Both callers have checked that the key is absent. On a duplicate, emplace would keep the old
// entry, and the new texture would be counted but never destroyed.
void ScaledArt::keep(const Key& k, SDL_Texture* t, int inset) {
    copies_.emplace(k, Copy{t, clock_, inset});
    if (inset >= 0) opaque_[t] = inset;
    bytes_ += size_t(k.w) * size_t(k.h) * 4;
}

bool ScaledArt::has(SDL_Texture* src, int srcW, int srcH, int w, int h) const {
    return (w == srcW && h == srcH) || copies_.count(Key{src, w, h}) > 0;
}

void ScaledArt::adopt(SDL_Texture* src, int w, int h, SDL_Surface* copy, int inset) {
    Key k{src, w, h};
    // The surface is consumed on every path, also when it is refused; SDL_FreeSurface accepts
    // null.
    if (!src || !copy || copies_.count(k)) {
        SDL_FreeSurface(copy);
        return;
    }
    makeRoom(size_t(w) * size_t(h) * 4);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, copy);
    SDL_FreeSurface(copy);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(src, &scale);
    SDL_SetTextureScaleMode(t, scale);
    ++clock_;
    keep(k, t, inset);
}

void ScaledArt::forget(SDL_Texture* src) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->first.src != src) { ++it; continue; }
        bytes_ -= size_t(it->first.w) * size_t(it->first.h) * 4;
        opaque_.erase(it->second.tex);
        SDL_DestroyTexture(it->second.tex);
        it = copies_.erase(it);
    }
}

SDL_Surface* scaledSurface(SDL_Surface* raster, int w, int h, int& inset) {
    inset = -1;
    if (!raster || w <= 0 || h <= 0 || raster->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // The renderer's plain stretch of a whole texture into a copy comes down to this call.
    if (SDL_SoftStretchLinear(raster, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    // The pitch is in bytes and may include padding, so a quarter of it is the stride in pixels.
    if (worthChecking(w, h)) inset = insetOf(static_cast<const Uint32*>(out->pixels), w, h, out->pitch / 4);
    return out;
}

int ScaledArt::opaqueInset(SDL_Texture* copy) const {
    auto it = opaque_.find(copy);
    return it == opaque_.end() ? -1 : it->second;
}

void ScaledArt::makeRoom(size_t more) {
    // Stops at an empty cache, so a copy larger than the whole budget is still admitted, after
    // everything else has gone.
    while (!copies_.empty() && bytes_ + more > budget_) {
        auto oldest = copies_.begin();
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (it->second.used < oldest->second.used) oldest = it;
        bytes_ -= size_t(oldest->first.w) * size_t(oldest->first.h) * 4;
        opaque_.erase(oldest->second.tex);
        SDL_DestroyTexture(oldest->second.tex);
        copies_.erase(oldest);
    }
}

void ScaledArt::clear() {
    for (auto& [k, c] : copies_) SDL_DestroyTexture(c.tex);
    copies_.clear();
    opaque_.clear();
    bytes_ = 0;
}

}  // namespace tb::app
