#pragma once
// A software-drawn window larger than the art needs: the picture is drawn into a canvas of
// a whole fraction of the window's size and scaled up once, only where it changed. Pictures,
// their copies and every draw then cost what they cost in a window of that smaller size.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/changed_rects.h"

namespace tb::app {

class ScaledOutput {
public:
    ScaledOutput() = default;
    ~ScaledOutput();  // stops the helpers; the canvas is the renderer's to free (release() first)
    ScaledOutput(const ScaledOutput&) = delete;
    ScaledOutput& operator=(const ScaledOutput&) = delete;

    /// The game area is drawn at least this many rows high, and under twice that: the factor
    /// is whole. About a 1280 x 800 screen's: past it a child sees little more, and every
    /// drawn pixel costs its draw, its scale-up and its memory.
    static constexpr int kArtRows = 720;
    /// How many window pixels one drawn pixel becomes, for a window of w x h pixels.
    static int factorFor(int w, int h);

    /// Before a draw: points the renderer at a canvas that fits the window (none at factor 1).
    /// True when the canvas was made or dropped, so everything must be drawn again.
    bool fit(SDL_Renderer* r, SDL_Window* win);
    int factor() const { return factor_; }
    /// After a draw: the canvas pixels in `areas` scaled up into the window surface; writes
    /// the window pixels they cover (to send to the display) to `shown` and returns how many.
    int present(SDL_Renderer* r, SDL_Window* win, const ChangedRects& areas, SDL_Rect (&shown)[ChangedRects::kMax]);
    /// A new window surface is first shown in bands, one a present (its first fill costs the
    /// display and the surface's pages far more than a redraw): true while bands are left,
    /// when the window must present even if nothing changed.
    bool showingFirst() const { return canvas_ && firstRows_ < ch_; }
    /// Before the renderer is destroyed: the window becomes its target again and the canvas
    /// goes. SDL frees a renderer's command queue before its textures, so a canvas still the
    /// target when it goes queues commands that are never freed.
    void release(SDL_Renderer* r);

private:
    void drop(SDL_Renderer* r);
    bool presentOne(SDL_Renderer* r, SDL_Surface* out, SDL_Rect area, SDL_Rect& shown);
    void scaleUp(SDL_Rect area, SDL_Surface* out);
    void band(int i);
    void stopHelpers();
    SDL_Texture* canvas_ = nullptr;
    int factor_ = 1, cw_ = 0, ch_ = 0, ww_ = 0, wh_ = 0;
    int firstRows_ = 0;  // canvas rows shown since the surface was made
    static constexpr int kFirstBands = 3;
    static constexpr int kChunkRows = 128;
    std::vector<Uint32> rows_;  // kChunkRows of the changed area read back, room made with the canvas
    // A whole picture scaled up is tens of megabytes written: helpers share it by bands of
    // rows, started with the canvas, so a scene's first draw keeps to a frame.
    std::vector<std::thread> helpers_;
    std::mutex m_;
    std::condition_variable go_, done_;
    uint64_t job_ = 0;
    int pending_ = 0;
    bool stop_ = false;
    SDL_Rect jobArea_{};
    SDL_Surface* jobOut_ = nullptr;
};

/// Each pixel of `src` (w x h, `srcPitch` bytes a row) as a k x k block at (`dx`, `dy`) of
/// `dst`, clipped to it. Whole blocks: a part scaled up matches the whole pixel for pixel.
void scaleUpNearest(const Uint32* src, int w, int h, int srcPitch, SDL_Surface* dst, int dx, int dy, int k);

}  // namespace tb::app
