/*
 * Saves pictures as PNG files, either what a given renderer holds or a game drawn off screen.
 * saveShot() draws into a memory surface kept between calls, then passes its renderer to
 * saveWindowShot(), which reads the pixels and writes the file for both uses. releaseShots() frees
 * the kept canvas, and the next saveShot() makes a new one.
 */
#include "app/shot.h"

#include <SDL_image.h>

#include <iostream>
#include <memory>
#include <set>

#include "app/ads_overlay.h"
#include "app/renderer.h"
#include "platform/game.h"

namespace tb::app {

namespace {

// Shots of several sizes each get a fresh art cache; a missing picture is still named once.
void warnOnce(const std::string& line) {
    static std::set<std::string> seen;
    if (seen.insert(line).second) std::cerr << "warning: " << line << '\n';
}

// One software canvas reused by every shot; rebuilt only when the size or assets change.
class ShotCanvas {
public:
    ShotCanvas(int w, int h, std::filesystem::path assets) : w_(w), h_(h), assets_(std::move(assets)) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        // Each step runs only if the one before it worked, so ok() needs to test renderer_ alone.
        // assets_ is passed because the parameter has been moved from.
        if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, assets_, warnOnce);
    }
    ~ShotCanvas() {
        renderer_.reset();  // its textures go before the renderer
        if (sdl_) SDL_DestroyRenderer(sdl_);
        // Last, as the software renderer draws into this surface.
        if (surface_) SDL_FreeSurface(surface_);
    }
    ShotCanvas(const ShotCanvas&) = delete;
    ShotCanvas& operator=(const ShotCanvas&) = delete;

    bool fits(int w, int h, const std::filesystem::path& assets) const { return w == w_ && h == h_ && assets == assets_; }
    bool ok() const { return renderer_ != nullptr; }
    Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdl() const { return sdl_; }

private:
    int w_, h_;
    std::filesystem::path assets_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

std::unique_ptr<ShotCanvas>& canvas() {
    static std::unique_ptr<ShotCanvas> c;
    return c;
}

}  // namespace

Status saveWindowShot(SDL_Renderer* r, const std::string& pngFile) {
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return Error{"shot " + pngFile + ": no output to read"};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Stops at the first step that fails, so the error text read below belongs to that step.
    bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, pngFile.c_str()) == 0;
    Status done;
    if (!ok) done = Error{"shot " + pngFile + ": " + SDL_GetError()};  // read before the surface goes
    if (s) SDL_FreeSurface(s);
    return done;
}

Status saveShot(Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w, int h) {
    auto& c = canvas();
    if (!c || !c->fits(w, h, assetsDir)) {
        // Freed before the new one is built, so two canvases are not held at once: at 1280 x 800
        // the surface alone takes 1280 * 800 * 4 bytes, about 4 MB.
        c.reset();
        c = std::make_unique<ShotCanvas>(w, h, assetsDir);
    }
    if (!c->ok()) return Error{"shot " + pngFile + ": cannot make a drawing surface: " + SDL_GetError()};
    c->renderer().draw(game);
    // After the game, so the overlay lies on top of it.
    drawAds(c->renderer(), game);
    return saveWindowShot(c->sdl(), pngFile);
}

void releaseShots() { canvas().reset(); }

}  // namespace tb::app
