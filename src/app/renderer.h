#pragma once
// Draws the game's scenes through the camera onto a letterboxed 3:2 area of any output.
#include <SDL.h>

#include <filesystem>

#include "app/art_cache.h"
#include "platform/math.h"

namespace tb {
class Game;
class GameObject;
struct Camera;
struct Sprite;
}  // namespace tb

namespace tb::app {

class Renderer {
public:
    Renderer(SDL_Renderer* r, std::filesystem::path assetsDir, ArtCache::Warn warn = {});

    /// Clears the output, then draws the current and the surviving scene by sprite order.
    void draw(tb::Game& game);
    /// Fits the game area to the current output (draw does this too).
    void layout(const tb::Camera& cam);
    /// Window pixel (as mouse events report it) to virtual screen pixel, by the last draw.
    tb::Vec2 windowToVirtual(int wx, int wy) const;
    /// The game area of the last draw, in output pixels.
    SDL_Rect letterbox() const { return box_; }
    /// The game area for an output of w x h pixels.
    static SDL_Rect letterboxFor(int w, int h, float aspect = 1.5f);

    ArtCache& art() { return art_; }
    SDL_Renderer* sdl() const { return r_; }

private:
    struct Frame;  // per-draw mapping from world to output pixels
    static void foldAndPivot(const tb::Sprite& s, tb::Vec3 rotation, tb::Vec2& size, tb::Vec3& centre);
    void drawSprite(const Frame& f, const tb::GameObject& o);
    void drawParticles(const Frame& f, const tb::GameObject& o);
    /// A textured quad centred at world `c`, size in world units (negative: mirrored).
    void drawQuad(const Frame& f, const Art& a, tb::Vec2 c, tb::Vec2 size, float rotDeg, const tb::Sprite* s);

    SDL_Renderer* r_;
    ArtCache art_;
    SDL_Rect box_{0, 0, 960, 640};
    tb::Vec2 virtualSize_{960, 640};
    float windowToOutput_ = 1;
};

}  // namespace tb::app
