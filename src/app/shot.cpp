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

}  // namespace

// A software surface with its renderer and art, for shots of one size and assets.
class Shots::Canvas {
public:
    Canvas(int w, int h, std::filesystem::path assets) : w_(w), h_(h), assets_(std::move(assets)) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, assets_, warnOnce);
    }
    ~Canvas() {
        renderer_.reset();  // its textures go before the renderer
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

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

Shots::Shots() = default;
Shots::~Shots() = default;

bool saveWindowShot(SDL_Renderer* r, const std::string& pngFile) {
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        std::cerr << "shot " << pngFile << ": no output to read\n";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, pngFile.c_str()) == 0;
    if (!ok) std::cerr << "shot " << pngFile << ": " << SDL_GetError() << '\n';
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool Shots::save(Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w, int h) {
    if (!canvas_ || !canvas_->fits(w, h, assetsDir)) {
        canvas_.reset();
        canvas_ = std::make_unique<Canvas>(w, h, assetsDir);
    }
    if (!canvas_->ok()) {
        std::cerr << "shot " << pngFile << ": cannot make a drawing surface: " << SDL_GetError() << '\n';
        return false;
    }
    canvas_->renderer().draw(game);
    drawAds(canvas_->renderer(), game);
    return saveWindowShot(canvas_->sdl(), pngFile);
}

}  // namespace tb::app
