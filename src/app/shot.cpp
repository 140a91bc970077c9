#include "app/shot.h"

#include <SDL_image.h>

#include <iostream>
#include <memory>
#include <set>

#include "app/ads_overlay.h"
#include "app/renderer.h"
#include "platform/game.h"
#include "platform/shot_file.h"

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

namespace {

// PNG bytes land in a string: the game writes its files itself (src/platform/shot_file.h).
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) { return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* c, Sint64, int) { return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) { return size_t(0); };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

bool writePng(const std::string& pngFile, bool drawn, std::string png) {
    std::string error = drawn ? "" : SDL_GetError();
    if (drawn && !tb::writeShot(pngFile, std::move(png), error)) drawn = false;
    if (!drawn) std::cerr << "shot " << pngFile << ": " << error << '\n';
    return drawn;
}

}  // namespace

bool windowPng(SDL_Renderer* r, std::string& png) {
    png.clear();
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        SDL_SetError("no output to read");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RWops* out = s ? stringWriter(png) : nullptr;
    bool ok = out && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG_RW(s, out, 0) == 0;
    if (out) SDL_RWclose(out);
    if (s) SDL_FreeSurface(s);
    return ok && !png.empty();
}

bool saveWindowShot(SDL_Renderer* r, const std::string& pngFile) {
    std::string png;
    const bool drawn = windowPng(r, png);
    return writePng(pngFile, drawn, std::move(png));
}

bool Shots::png(Game& game, const std::filesystem::path& assetsDir, std::string& png, int w, int h) {
    if (!canvas_ || !canvas_->fits(w, h, assetsDir)) {
        canvas_.reset();
        canvas_ = std::make_unique<Canvas>(w, h, assetsDir);
    }
    if (!canvas_->ok()) {
        const std::string why = SDL_GetError();
        SDL_SetError("cannot make a drawing surface: %s", why.c_str());
        return false;
    }
    canvas_->renderer().draw(game);
    drawAds(canvas_->renderer(), game);
    return windowPng(canvas_->sdl(), png);
}

bool Shots::save(Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w, int h) {
    std::string png;
    const bool drawn = this->png(game, assetsDir, png, w, h);
    return writePng(pngFile, drawn, std::move(png));
}

}  // namespace tb::app
