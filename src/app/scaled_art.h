#pragma once
// Copies of pictures at the exact pixel size they are drawn at, for a software renderer.
// Its scaled copies are rounded per clip rectangle, so a picture redrawn in part would not
// match the same picture drawn whole; a copy at the drawn size is placed 1:1 and matches
// pixel for pixel however it is clipped. Drawing 1:1 is also much cheaper than scaling and
// blending at once, which SDL does through two temporary surfaces per copy.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tb::app {

/// `raster` (ARGB8888, as the picture's texture holds it) at `w` x `h` with the filter the
/// renderer's own copies use, pixel for pixel; `inset` as ScaledArt::opaqueInset. Touches no
/// renderer, so the picture workers make copies ahead. Null when it could not.
SDL_Surface* scaledSurface(SDL_Surface* raster, int w, int h, int& inset);

class ScaledArt {
public:
    explicit ScaledArt(SDL_Renderer* r) : r_(r) {}
    ~ScaledArt() { clear(); }
    ScaledArt(const ScaledArt&) = delete;
    ScaledArt& operator=(const ScaledArt&) = delete;

    /// `src` (w x h pixels) at `w` x `h`: made on first use, then kept while memory allows.
    /// `src` itself when the size is its own; null when no copy could be made.
    SDL_Texture* get(SDL_Texture* src, int srcW, int srcH, int w, int h);
    /// Whether the copy of `src` at `w` x `h` is held (or is `src` itself).
    bool has(SDL_Texture* src, int srcW, int srcH, int w, int h) const;
    /// Takes a copy made off the renderer's thread by scaledSurface from the same pixels as
    /// `src` (its surface is freed); a copy already held stays.
    void adopt(SDL_Texture* src, int w, int h, SDL_Surface* copy, int inset);
    /// How far in from its edges every pixel of this copy is opaque (its rim is usually
    /// smoothed); -1 when it is not, or was not checked (small copies are not worth it).
    int opaqueInset(SDL_Texture* copy) const;
    /// Forgets the copies of `src` (it is about to be freed).
    void forget(SDL_Texture* src);
    /// Forgets every copy (the pictures they were made from may be gone).
    void clear();
    /// At most this many bytes of copies are kept; the least recently used go first.
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t bytes() const { return bytes_; }
    /// Copies made and their pixels since the counters were last reset (the frame log).
    long made = 0, madePixels = 0;
    double madeSeconds = 0;

private:
    struct Key {
        SDL_Texture* src;
        int w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.src) ^ (size_t(k.w) * 0x9e3779b1u) ^ (size_t(k.h) << 20);
        }
    };
    struct Copy {
        SDL_Texture* tex;
        uint64_t used;
        int inset;
    };
    void makeRoom(size_t more);
    void keep(const Key& k, SDL_Texture* t, int inset);

    SDL_Renderer* r_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::unordered_map<SDL_Texture*, int> opaque_;  // large copies that need no blending
    std::vector<Uint32> pixels_;                     // reused to read a copy back
    uint64_t clock_ = 0;
    size_t bytes_ = 0, budget_ = size_t(24) << 20;
};

}  // namespace tb::app
