// Drawing: sprites, text and particles as textured quads (turned, mirrored, clipped, tiled),
// and the opaque cover below which nothing needs drawing.
#include "app/renderer.h"

#include <algorithm>
#include <cmath>

#include "app/renderer_frame.h"
#include "platform/language.h"
#include "platform/object.h"

namespace tb::app {

namespace {

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

void Renderer::foldAndPivot(const Sprite& s, Vec3 rotation, Vec2& size, Vec3& centre) {
    constexpr float kDeg = 3.14159265f / 180, kFromAbove = 0.35f;
    if (rotation.x != 0) size.y *= std::cos(rotation.x * kDeg) + kFromAbove * std::sin(rotation.x * kDeg);
    if (rotation.y != 0) size.x *= std::cos(rotation.y * kDeg);
    if (s.pivot.x == 0.5f && s.pivot.y == 0.5f) return;
    Vec2 d{(0.5f - s.pivot.x) * size.x, (0.5f - s.pivot.y) * size.y};
    float a = rotation.z * kDeg, c = std::cos(a), sn = std::sin(a);
    centre.x += d.x * c - d.y * sn;
    centre.y += d.x * sn + d.y * c;
}

Art Renderer::spriteText(const Sprite& s, Vec2& units) {
    Art t = art_.text(tr(s.text.c_str()), int(std::lround(s.textSize * kTextPxPerUnit)),
                      int(s.textBox.x * kTextPxPerUnit));
    float k = 1;
    if (t.tex && s.textBox.x > 0 && s.textBox.y > 0)
        k = std::min({1.f, s.textBox.x * kTextPxPerUnit / float(t.w), s.textBox.y * kTextPxPerUnit / float(t.h)});
    units = {t.w * k / kTextPxPerUnit, t.h * k / kTextPxPerUnit};
    return t;
}

void Renderer::drawSprite(const Frame& f, const GameObject& o) {
    const Sprite& s = *o.sprite;
    Vec3 p = o.worldPosition(), sc = o.worldScale(), r = o.worldRotation();
    float rot = r.z;
    Vec2 size{s.size.x * sc.x, s.size.y * sc.y};
    foldAndPivot(s, r, size, p);
    const std::string& res = s.currentResource();
    if (!res.empty()) {
        Vec2 tile = s.tiled ? Vec2{std::max(s.tile.x, 1e-3f), std::max(s.tile.y, 1e-3f)} : Vec2{1, 1};
        // Rasterised for the unfolded size: a door swinging shut keeps its picture.
        float want = std::max(std::fabs(s.size.x * sc.x) / tile.x, std::fabs(s.size.y * sc.y) / tile.y) * f.perUnit;
        Art a = art_.image(res, wantPx(res, want));
        drawQuad(f, a, p.xy(), size, rot, &s);
    }
    if (!s.text.empty()) {
        Vec2 units;
        Art t = spriteText(s, units);
        if (!t.tex) return;
        Vec2 tsize{units.x * sc.x, units.y * sc.y};
        Color c = s.textColor;
        c.a *= s.color.a;
        Sprite plain;
        plain.color = c;
        drawQuad(f, t, p.xy(), tsize, rot, &plain);
    }
}

void Renderer::drawParticles(const Frame& f, const GameObject& o) {
    const auto& e = *o.particles;
    Sprite plain;
    for (const Particle& p : e.live) {
        if (e.config.resources.empty()) return;
        const std::string& res = e.config.resources[size_t(std::clamp(p.frame, 0, int(e.config.resources.size()) - 1))];
        plain.color = p.color;
        if (e.config.fade && p.startLifetime > 0)
            plain.color.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.f, 1.f);
        if (plain.color.a <= 0) continue;
        Art a = art_.image(res, p.size * f.perUnit);
        drawQuad(f, a, p.pos.xy(), {p.size, p.size}, p.rotation, &plain);
    }
}

// The topmost item drawn from an opaque copy (software only) whose pixels fill `area`, or
// items_.size(). Only plain ones count: upright, unmirrored, unclipped, untiled, unfaded.
size_t Renderer::coverOf(const Frame& f, const SDL_Rect& area) {
    if (!software_) return items_.size();
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& it = items_[i];
        if (keep_ != Keep::nothing && !SDL_HasIntersection(&drawn_[i].box, &area)) continue;
        if (it.particles) continue;
        const Sprite& s = *it.o->sprite;
        Vec3 r = it.o->worldRotation(), sc = it.o->worldScale(), p = it.o->worldPosition();
        if (r.x != 0 || r.y != 0 || r.z != 0 || s.clip || s.tiled || !s.text.empty() || s.color.a < 1 ||
            s.textureOffset.x != 0 || s.textureOffset.y != 0 || s.currentResource().empty())
            continue;
        Vec2 size{s.size.x * sc.x, s.size.y * sc.y};
        if (size.x <= 0 || size.y <= 0) continue;
        foldAndPivot(s, r, size, p);
        float w = size.x * f.perUnit, h = size.y * f.perUnit;
        const std::string& res = s.currentResource();
        Art a = art_.image(res, wantPx(res, std::max(w, h)));
        int cw = std::max(1, int(std::lround(w))), ch = std::max(1, int(std::lround(h)));
        // In the window only a copy already held counts: finding the cover makes none.
        if (art_.background() && !scaled_.has(a.tex, a.w, a.h, cw, ch)) continue;
        SDL_Texture* copy = scaledCopy(a, cw, ch);
        int in = copy ? scaled_.opaqueInset(copy) : -1;
        if (in < 0) continue;
        SDL_FPoint c = f.toOutput(p.xy());
        SDL_Rect d{int(std::lround(c.x - 0.5f * w)) + in, int(std::lround(c.y - 0.5f * h)) + in, cw - 2 * in, ch - 2 * in};
        if (d.x <= area.x && d.y <= area.y && d.x + d.w >= area.x + area.w && d.y + d.h >= area.y + area.h) return i;
    }
    return items_.size();
}

void Renderer::drawQuad(const Frame& f, const Art& a, Vec2 c, Vec2 size, float rotDeg, const Sprite* s) {
    if (!a.tex || size.x == 0 || size.y == 0) return;
    // The drawn region in texture space (x right, y up): the clip of the unit square, times the
    // tile count, moved by the scroll offset; the texture repeats, so split it at whole cells.
    Rect clip = s && s->clip ? *s->clip : Rect{};
    float cx0 = std::clamp(clip.x, 0.f, 1.f), cx1 = std::clamp(clip.x + clip.w, 0.f, 1.f);
    float cy0 = std::clamp(clip.y, 0.f, 1.f), cy1 = std::clamp(clip.y + clip.h, 0.f, 1.f);
    if (cx1 - cx0 <= 0 || cy1 - cy0 <= 0) return;
    Vec2 tile{1, 1}, off{0, 0};
    if (s && s->tiled) tile = {std::max(s->tile.x, 1e-3f), std::max(s->tile.y, 1e-3f)};
    if (s) off = s->textureOffset;

    SDL_FPoint centre = f.toOutput(c);
    float w = std::fabs(size.x) * f.perUnit, h = std::fabs(size.y) * f.perUnit;
    int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // World angles turn counter-clockwise; SDL turns clockwise on a y-down screen.
    double angle = -rotDeg;

    // In software one texture cell is drawn from a copy at its on-screen size, on whole pixels.
    // A size with no copy yet (a sprite under a scale tween) is scaled while drawing, and its
    // copy asked of the workers once the size holds still: no frame makes one.
    Art cell = a;
    bool stretched = false;
    if (software_) {
        ArtCache::Size px = cellPixels(size, s, f.perUnit);
        const std::string* name = s ? &s->currentResource() : nullptr;
        if (name && !name->empty() && art_.background() && !scaled_.has(a.tex, a.w, a.h, px.w, px.h)) {
            stretched = true;
            askCopy(*name, a, px);
        } else {
            cell.w = px.w;
            cell.h = px.h;
            cell.tex = scaledCopy(a, cell.w, cell.h);
            if (!cell.tex) return;
        }
    }
    Color col = s ? s->color : Color{};
    SDL_SetTextureColorMod(cell.tex, byte(col.r), byte(col.g), byte(col.b));
    SDL_SetTextureAlphaMod(cell.tex, byte(col.a));
    // The cover found by coverOf: a plain copy gives the same pixels as blending it.
    SDL_SetTextureBlendMode(cell.tex, opaqueNext_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    float u0 = cx0 * tile.x + off.x, u1 = cx1 * tile.x + off.x;
    float v0 = cy0 * tile.y + off.y, v1 = cy1 * tile.y + off.y;
    const float eps = 1e-5f;
    for (float nu = std::floor(u0); nu < u1 - eps; nu += 1) {
        float su0 = std::max(u0, nu), su1 = std::min(u1, nu + 1);
        if (su1 - su0 <= eps) continue;
        for (float nv = std::floor(v0); nv < v1 - eps; nv += 1) {
            float sv0 = std::max(v0, nv), sv1 = std::min(v1, nv + 1);
            if (sv1 - sv0 <= eps) continue;
            // Source: texture rows run top-down.
            int sx0 = int(std::lround((su0 - nu) * cell.w)), sx1 = int(std::lround((su1 - nu) * cell.w));
            int sy0 = int(std::lround((1 - (sv1 - nv)) * cell.h)), sy1 = int(std::lround((1 - (sv0 - nv)) * cell.h));
            if (sx1 <= sx0 || sy1 <= sy0) continue;
            SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            // Destination: the same piece of the unit square, unrotated, then mirrored if asked.
            float a0 = (su0 - off.x) / tile.x, a1 = (su1 - off.x) / tile.x;
            float b0 = (sv0 - off.y) / tile.y, b1 = (sv1 - off.y) / tile.y;
            SDL_FRect dst{centre.x + (a0 - 0.5f) * w, centre.y - (b1 - 0.5f) * h, (a1 - a0) * w, (b1 - b0) * h};
            if (flip & SDL_FLIP_HORIZONTAL) dst.x = 2 * centre.x - dst.x - dst.w;
            if (flip & SDL_FLIP_VERTICAL) dst.y = 2 * centre.y - dst.y - dst.h;
            if (software_) {
                SDL_Rect d{int(std::lround(dst.x)), int(std::lround(dst.y)), src.w, src.h};
                if (stretched) {
                    d.w = std::max(1, int(std::lround(dst.x + dst.w)) - d.x);
                    d.h = std::max(1, int(std::lround(dst.y + dst.h)) - d.y);
                }
                ++quads;
                quadPixels += long(d.w) * d.h;
                if (angle == 0 && flip == 0) {
                    SDL_RenderCopy(r_, cell.tex, &src, &d);
                } else {
                    ++turnedQuads;
                    SDL_Point pivot{int(std::lround(centre.x)) - d.x, int(std::lround(centre.y)) - d.y};
                    SDL_RenderCopyEx(r_, cell.tex, &src, &d, angle, &pivot, SDL_RendererFlip(flip));
                }
                continue;
            }
            SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
            SDL_RenderCopyExF(r_, cell.tex, &src, &dst, angle, &pivot, SDL_RendererFlip(flip));
        }
    }
}

SDL_Texture* Renderer::scaledCopy(const Art& a, int w, int h) { return scaled_.get(a.tex, a.w, a.h, w, h); }

// Asked when the same picture missed the same size in the last draw too: a tween's passing
// sizes are never made, the one it comes to rest at is.
void Renderer::askCopy(const std::string& name, const Art& a, ArtCache::Size px) {
    Missed m{a.tex, px};
    missedNow_.push_back(m);
    if (std::find(missedLast_.begin(), missedLast_.end(), m) == missedLast_.end()) return;
    if (std::find(asked_.begin(), asked_.end(), m) != asked_.end()) return;
    asked_.push_back(m);
    art_.wantCopies(name, {px}, ArtCache::Need::Ahead);
}

// A draw with nothing to draw: what was scaled last time is at rest.
void Renderer::askResting() {
    for (const Missed& m : missedLast_) {
        if (std::find(asked_.begin(), asked_.end(), m) != asked_.end()) continue;
        if (const std::string* name = art_.nameOf(m.tex)) {
            asked_.push_back(m);
            art_.wantCopies(*name, {m.px}, ArtCache::Need::Ahead);
        }
    }
    missedLast_.clear();
}

ArtCache::Size Renderer::cellPixels(Vec2 size, const Sprite* s, float perUnit) {
    Vec2 tile = s && s->tiled ? Vec2{std::max(s->tile.x, 1e-3f), std::max(s->tile.y, 1e-3f)} : Vec2{1, 1};
    float w = std::fabs(size.x) * perUnit, h = std::fabs(size.y) * perUnit;
    return {std::max(1, int(std::lround(w / tile.x))), std::max(1, int(std::lround(h / tile.y)))};
}

void Renderer::blit(const Art& a, const SDL_FRect& dst, SDL_Color mod, SDL_RendererFlip flip) {
    if (!a.tex || dst.w <= 0 || dst.h <= 0) return;
    if (!software_) {
        SDL_SetTextureColorMod(a.tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(a.tex, mod.a);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r_, a.tex, nullptr, &dst);
        else SDL_RenderCopyExF(r_, a.tex, nullptr, &dst, 0, nullptr, flip);
        return;
    }
    int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
    SDL_Rect d{x0, y0, int(std::lround(dst.x + dst.w)) - x0, int(std::lround(dst.y + dst.h)) - y0};
    if (d.w <= 0 || d.h <= 0) return;
    // A size with no copy is scaled while drawing and its copy asked of the workers at once:
    // overlays keep their sizes.
    SDL_Texture* t = a.tex;
    const std::string* name = nullptr;
    if (art_.background() && !scaled_.has(a.tex, a.w, a.h, d.w, d.h) && (name = art_.nameOf(a.tex))) {
        Missed m{a.tex, {d.w, d.h}};
        if (std::find(asked_.begin(), asked_.end(), m) == asked_.end()) {
            asked_.push_back(m);
            art_.wantCopies(*name, {m.px}, ArtCache::Need::Ahead);
        }
    } else {
        t = scaledCopy(a, d.w, d.h);
    }
    if (!t) return;
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopy(r_, t, nullptr, &d);
    else SDL_RenderCopyEx(r_, t, nullptr, &d, 0, nullptr, flip);
}

}  // namespace tb::app
