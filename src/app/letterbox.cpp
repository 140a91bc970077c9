// Letterboxing: the game area of any output, and window pixels back to the virtual screen.
#include "app/renderer.h"

#include <cmath>

#include "platform/camera.h"

namespace tb::app {

// The wider side gets the bars: 1600x900 at aspect 1.5 gives a box 1350 wide starting at x 125,
// full height.
SDL_Rect Renderer::letterboxFor(int w, int h, float aspect) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    if (float(w) / float(h) > aspect) {
        int bw = int(std::lround(h * aspect));
        return {(w - bw) / 2, 0, bw, h};
    }
    int bh = int(std::lround(w / aspect));
    return {0, (h - bh) / 2, w, bh};
}

// Nothing is clamped, so a point on a bar comes out below 0 or beyond virtualSize_.
Vec2 Renderer::windowToVirtual(int wx, int wy) const {
    if (box_.w <= 0 || box_.h <= 0) return {0, 0};
    float ox = wx * windowToOutput_, oy = wy * windowToOutput_;
    return {(ox - box_.x) / box_.w * virtualSize_.x, (oy - box_.y) / box_.h * virtualSize_.y};
}

void Renderer::layout(const Camera& cam) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    windowToOutput_ = 1;
    if (outputFactor_ > 1) windowToOutput_ = 1.f / float(outputFactor_);
    else if (SDL_Window* win = SDL_RenderGetWindow(r_)) {
        // box_ is in output pixels, so a 2000 pixel output in a window 1000 wide needs a factor of
        // 2; a zero width keeps 1.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        if (ww > 0) windowToOutput_ = float(ow) / float(ww);
    }
    box_ = letterboxFor(ow, oh, cam.screen.x / cam.screen.y);
    virtualSize_ = cam.screen;
}

}  // namespace tb::app
