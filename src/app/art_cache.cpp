#include "app/art_cache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace tb::app {

namespace {

constexpr int kMinBucket = 32, kMaxBucket = 2048;

Art toArt(SDL_Renderer* r, SDL_Surface* s) {
    Art a;
    if (!s) return a;
    a.tex = SDL_CreateTextureFromSurface(r, s);
    a.w = s->w;
    a.h = s->h;
    SDL_FreeSurface(s);
    if (a.tex) {
        SDL_SetTextureBlendMode(a.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(a.tex, SDL_ScaleModeLinear);
    }
    return a;
}

// A soft pink rounded box with a darker rim, so a missing picture is obvious but friendly.
SDL_Surface* placeholderSurface() {
    constexpr int n = 64;
    constexpr float radius = 14, rim = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Signed distance to the rounded box (negative inside).
            float cx = std::fabs(x + 0.5f - n / 2.f) - (n / 2.f - radius);
            float cy = std::fabs(y + 0.5f - n / 2.f) - (n / 2.f - radius);
            float out = std::hypot(std::max(cx, 0.f), std::max(cy, 0.f)) + std::min(std::max(cx, cy), 0.f) - radius;
            float cover = std::clamp(0.5f - out, 0.f, 1.f);
            bool edge = out > -rim;
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = edge ? 232 : 255;
            p[1] = edge ? 128 : 196;
            p[2] = edge ? 170 : 214;
            p[3] = uint8_t(cover * 255);
        }
    }
    return s;
}

}  // namespace

ArtCache::ArtCache(SDL_Renderer* r, fs::path assetsDir, Warn warn)
    : r_(r), dir_(std::move(assetsDir)), warn_(std::move(warn)) {
    std::error_code ec;
    fontPath_ = dir_ / "font" / "Comfortaa-Bold.ttf";
    if (!fs::exists(fontPath_, ec)) fontPath_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

ArtCache::~ArtCache() {
    for (auto& [k, a] : images_)
        if (a.tex && a.tex != placeholder_.tex) SDL_DestroyTexture(a.tex);
    for (auto& [k, a] : texts_)
        if (a.tex) SDL_DestroyTexture(a.tex);
    if (placeholder_.tex) SDL_DestroyTexture(placeholder_.tex);
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

void ArtCache::warn(const std::string& line) {
    if (warn_) warn_(line);
    else std::cerr << "warning: " << line << '\n';
}

int ArtCache::bucketFor(float wantPx) {
    int b = kMinBucket;
    while (b < kMaxBucket && float(b) < wantPx) b *= 2;
    return b;
}

Art ArtCache::placeholder() {
    if (!placeholder_.tex) {
        placeholder_ = toArt(r_, placeholderSurface());
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

Art ArtCache::image(const std::string& name, float wantPx) {
    if (auto it = images_.find({name, 0}); it != images_.end()) return it->second;  // PNG or missing
    int b = bucketFor(wantPx);
    // A cached bucket up to 4x larger is good enough: growing tweens then rasterise once.
    for (auto it = images_.lower_bound({name, b}); it != images_.end() && it->first.first == name; ++it)
        if (it->first.second <= b * 4) return it->second;
    return load(name, b);
}

Art ArtCache::load(const std::string& name, int bucket) {
    std::error_code ec;
    fs::path svg = dir_ / "art" / (name + ".svg"), png = dir_ / "art" / (name + ".png");
    if (fs::exists(svg, ec)) {
        SDL_Surface* s = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb")) {
            s = IMG_LoadSizedSVG_RW(rw, bucket, bucket);
            SDL_RWclose(rw);
        }
        Art a = toArt(r_, s);
        if (a.tex) return images_[{name, bucket}] = a;
        warn("cannot read the picture " + svg.string() + ": " + IMG_GetError());
    } else if (fs::exists(png, ec)) {
        Art a = toArt(r_, IMG_Load(png.c_str()));
        if (a.tex) return images_[{name, 0}] = a;
        warn("cannot read the picture " + png.string() + ": " + IMG_GetError());
    } else if (warned_.insert(name).second) {
        warn("missing picture \"" + name + "\" (no " + svg.string() + ")");
    }
    warned_.insert(name);
    return images_[{name, 0}] = placeholder();
}

_TTF_Font* ArtCache::font(int px) {
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    if (fontFailed_) return nullptr;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            warn(std::string("cannot start the font library: ") + TTF_GetError());
            fontFailed_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
    if (!f) {
        warn("cannot open the font " + fontPath_.string() + ": " + TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    return fonts_[px] = f;
}

Art ArtCache::text(const std::string& s, int px) {
    if (s.empty()) return {};
    px = std::clamp(px, 6, 512);
    auto key = std::make_pair(s, px);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    TTF_Font* f = font(px);
    if (!f) return texts_[key] = Art{};
    // Only line breaks wrap; white so one texture serves every colour.
    return texts_[key] = toArt(r_, TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, 0));
}

}  // namespace tb::app
