#pragma once
// What the renderer's own files share about one draw (not part of its interface).
#include <SDL.h>

#include "app/renderer.h"
#include "platform/camera.h"

namespace tb::app {

// Text is rendered once per string and size, small and cheap: at twice the 960 x 640 screen.
inline constexpr float kTextPxPerUnit = 200;

// One draw's mapping from world to output pixels.
struct Renderer::Frame {
    const Camera& cam;
    float scale;    // output pixels per virtual pixel
    float perUnit;  // output pixels per world unit
    SDL_FPoint origin;
    SDL_FPoint toOutput(Vec2 w) const {
        Vec2 v = cam.worldToScreen({w.x, w.y, 0});
        return {origin.x + v.x * scale, origin.y + v.y * scale};
    }
};

}  // namespace tb::app
