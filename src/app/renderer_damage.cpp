// What changed since the last draw: a digest of each drawn item, the picture's key, and the
// output rectangles that differ from the kept picture.
#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ads_overlay.h"
#include "app/renderer_frame.h"
#include "kitchen/shared_values.h"
#include "platform/ads_service.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb::app {

// Eight bytes at a time: digests run every step over every sprite.
struct Renderer::Digest {
    uint64_t h = 1469598103934665603ull;
    void mix(uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; n -= 8, b += 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            mix(w);
        }
        if (n) {
            uint64_t w = 0;
            std::memcpy(&w, b, n);
            mix(w ^ uint64_t(n) << 56);
        }
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) { add(s.size()); bytes(s.data(), s.size()); }
};

// The output pixels an item may touch: its turned quad's bounds, plus a pixel or two of
// filtering and rounding.
SDL_Rect Renderer::itemBox(const Frame& f, const Item& it) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto cover = [&](Vec2 c, float hx, float hy) {
        SDL_FPoint o = f.toOutput(c);
        x0 = std::min(x0, o.x - hx);
        y0 = std::min(y0, o.y - hy);
        x1 = std::max(x1, o.x + hx);
        y1 = std::max(y1, o.y + hy);
    };
    // Half extents of a w x h box turned by `deg`, in output pixels.
    auto turned = [&](Vec2 c, float w, float h, float deg) {
        float a = deg * 3.14159265f / 180, cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
        float hw = 0.5f * std::fabs(w) * f.perUnit, hh = 0.5f * std::fabs(h) * f.perUnit;
        cover(c, hw * cs + hh * sn + 2, hw * sn + hh * cs + 2);
    };
    const GameObject& o = *it.o;
    if (it.particles) {
        for (const Particle& p : o.particles->live) {
            float r = p.size * f.perUnit * 0.75f + 2;
            cover(p.pos.xy(), r, r);
        }
    } else {
        const Sprite& s = *o.sprite;
        Vec3 p = o.worldPosition(), sc = o.worldScale(), r = o.worldRotation();
        Vec2 size{s.size.x * sc.x, s.size.y * sc.y};
        foldAndPivot(s, r, size, p);
        turned(p.xy(), size.x, size.y, r.z);
        if (!s.text.empty()) {
            Vec2 units;
            spriteText(s, units);
            turned(p.xy(), units.x * sc.x, units.y * sc.y, r.z);
        }
    }
    if (x1 < x0) return {0, 0, 0, 0};
    SDL_Rect b{int(std::floor(x0)), int(std::floor(y0)), 0, 0};
    b.w = int(std::ceil(x1)) - b.x;
    b.h = int(std::ceil(y1)) - b.y;
    return b;
}

// Which parts of the game area differ from the picture kept from the last draw: the old and
// the new place of every item that changed, came or went. False when nothing does. `full`:
// the kept picture was not usable and has been cleared. Leaves the kept picture as the render
// target.
bool Renderer::changedArea(const Frame& f, ChangedRects& area, bool& full, bool useKeys) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    if (keep_ == Keep::canvas && (!canvas_ || canvasW_ != ow || canvasH_ != oh)) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
        keptValid_ = false;
        if (!canvas_) {  // no render targets here: draw everything every time
            keep_ = Keep::nothing;
            clearOutput();
            full = true;
            return true;
        }
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    if (keep_ == Keep::canvas) SDL_SetRenderTarget(r_, canvas_);
    drawn_.clear();
    for (const Item& it : items_) {
        uint64_t key = 0;
        if (useKeys && keys_[size_t(it.walk)].o == it.o && keys_[size_t(it.walk)].particles == it.particles) {
            key = keys_[size_t(it.walk)].key;
        } else {
            Digest d;
            digestItem(d, it.o, it.particles);
            key = d.h;
        }
        drawn_.push_back({it.o, it.particles, key, itemBox(f, it)});
    }
    full = !keptValid_ || !SDL_RectEquals(&box_, &shownBox_) || canvasW_ != ow || canvasH_ != oh;
    if (full) {
        clearOutput();
    } else {
        area.clear();
        auto add = [&](const SDL_Rect& b) { area.add(b); };
        // Items keep their place in the list from draw to draw: look near it first.
        seen_.assign(shown_.size(), 0);
        size_t hint = 0;
        for (const Drawn& n : drawn_) {
            size_t found = shown_.size();
            for (size_t k = 0; k < shown_.size() && found == shown_.size(); ++k) {
                size_t j = (hint + k) % shown_.size();
                if (!seen_[j] && shown_[j].o == n.o && shown_[j].particles == n.particles) found = j;
            }
            if (found == shown_.size()) {
                add(n.box);
                continue;
            }
            seen_[found] = 1;
            hint = found + 1;
            // Stacking follows the order (in the digest) and creation, so only changed items
            // can restack what they overlap.
            if (shown_[found].key != n.key || (!swapped_.empty() && drawsSwapped(n))) {
                add(shown_[found].box);
                add(n.box);
            }
        }
        for (size_t j = 0; j < shown_.size(); ++j)
            if (!seen_[j]) add(shown_[j].box);
        area.clip(box_);
        if (area.empty()) {
            shown_.swap(drawn_);
            return false;
        }
        // Most of the screen: one plain draw of it all is as cheap.
        if (area.pixels() * 10 > long(box_.w) * box_.h * 6) area.set(box_);
    }
    shown_ = drawn_;
    shownBox_ = box_;
    canvasW_ = ow;
    canvasH_ = oh;
    keptValid_ = true;
    return true;
}

bool Renderer::drawsPicture(const Item& it, const std::string& name) const {
    if (it.particles) {
        const auto& names = it.o->particles->config.resources;
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    return it.o->sprite->currentResource() == name;
}

bool Renderer::drawsSwapped(const Drawn& n) const {
    Item it{0, n.o, n.particles, 0};
    return std::any_of(swapped_.begin(), swapped_.end(), [&](const std::string& name) { return drawsPicture(it, name); });
}

// What one drawn item shows: equal digests draw the same pixels in the same place.
void Renderer::digestItem(Digest& d, const GameObject* o, bool particles) {
    d.add(o);
    d.add(particles);
    if (!particles) {
        const Sprite& s = *o->sprite;
        d.add(o->worldPosition());
        d.add(o->worldRotation());
        d.add(o->worldScale());
        d.add(s.order);
        d.add(s.size);
        d.add(s.pivot);
        d.add(s.color);
        d.add(&s.currentResource());  // which string, so a frame animation's step counts
        d.add(s.currentResource());
        d.add(s.clip.has_value());
        if (s.clip) d.add(*s.clip);
        d.add(s.tiled);
        d.add(s.tile);
        d.add(s.textureOffset);
        d.add(s.text);
        d.add(s.textSize);
        d.add(s.textColor);
        return;
    }
    const auto& e = *o->particles;
    d.add(e.config.order);
    d.add(e.live.size());
    d.add(e.config.fade);
    for (const Particle& p : e.live) {
        d.add(p.pos);
        d.add(p.rotation);
        d.add(p.size);
        d.add(p.color);
        d.add(p.frame);
        d.add(p.remainingLifetime);
    }
}

uint64_t Renderer::pictureKey(Game& game) const {
    Digest d;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    d.add(ow);
    d.add(oh);
    const Camera& cam = game.camera();
    d.add(cam.orthoHalfHeight);
    d.add(cam.center);
    d.add(cam.screen);
    // Each item's own digest is kept for the draw that may follow (see draw's keysFresh).
    keys_.clear();
    auto item = [&](const GameObject* o, bool particles) {
        Digest one;
        digestItem(one, o, particles);
        keys_.push_back({o, particles, one.h, {}});
        d.add(one.h);
    };
    auto walk = [&](Scene* sc) {
        if (!sc) return;
        sc->forEachObject([&](const GameObject* o) {
            bool sprite = o->sprite && o->sprite->visible && o->sprite->color.a > 0;
            bool particles = o->particles && !o->particles->live.empty();
            if ((!sprite && !particles) || !o->activeInHierarchy()) return;
            if (sprite) item(o, false);
            if (particles) item(o, true);
        });
        d.add(-1);
    };
    walk(game.scene());
    walk(&game.persistent());
    d.add(overlayKey(game));
    return d.h;
}

uint64_t Renderer::overlayKey(Game& game) const {
    Digest d;
    AdsView ads = game.ads().view();
    d.add(ads.banner);
    if (ads.banner) d.add(ads.bannerArea);
    d.add(ads.card);
    if (ads.card) {
        d.add(ads.cardKind);
        CardLook look = cardLook(ads, dishOf(game), 1e9);  // the shake is the window's to add
        d.add(look.dish);
        d.add(look.arrow);
        d.add(look.arrowBob);
        d.add(ads.closeShown);
        d.add(ads.closeArea);
        d.add(adStarsLit(ads));  // not the time left: the card looks the same for a second
        d.add(ads.rewardLength > 0);
    }
    return d.h;
}

}  // namespace tb::app
