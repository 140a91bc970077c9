#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ads_overlay.h"
#include "app/overlay_draw.h"
#include "app/raster_store.h"

#include "platform/ads_service.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb::app {

namespace {

// Text is rendered once per string and size, small and cheap: at twice the 960 x 640 screen.
constexpr float kTextPxPerUnit = 200;
constexpr SDL_Color kBars{0, 0, 0, 255};
constexpr SDL_Color kBackdrop{255, 247, 236, 255};  // shows where a scene has no background
// Pictures asked for ahead become textures at most this many pixels a frame (a copy of
// about 4 MB), so a frame never turns a whole scene into textures at once.
constexpr long kAheadPixelsPerPump = 1 << 20;
// And within this much time: a cold scene's textures spread over the frames its hold lasts.
constexpr double kPumpSeconds = 0.004;

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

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

Renderer::Renderer(SDL_Renderer* r, std::filesystem::path assetsDir, ArtCache::Warn warn, ArtOptions opt)
    : r_(r), art_(r, std::move(assetsDir), std::move(warn), std::move(opt)), scaled_(r) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    art_.onFree = [this](SDL_Texture* t) { scaled_.forget(t); };
    if (software_)
        art_.onCopy = [this](SDL_Texture* src, int w, int h, SDL_Surface* copy, int inset) {
            scaled_.adopt(src, w, h, copy, inset);
        };
}

Renderer::~Renderer() {
    if (fileReader_.joinable()) fileReader_.join();
    if (watched_) watched_->tweens().scaleWatcher = nullptr;
    if (canvas_) SDL_DestroyTexture(canvas_);
}

void Renderer::watch(Game& game) {
    watched_ = &game;
    game.tweens().scaleWatcher = [this](GameObject& o, Vec3 to) { hintScale(o, to); };
}

// The sizes the object's pictures reach at the tween's target, in world units.
void Renderer::hintScale(GameObject& o, Vec3 to) {
    Vec3 was = o.localScale;
    o.localScale = {std::max(std::fabs(to.x), std::fabs(was.x)), std::max(std::fabs(to.y), std::fabs(was.y)), to.z};
    o.forEachInTree([&](GameObject& g) {
        if (!g.sprite) return;
        Vec3 sc = g.worldScale();
        const Sprite& s = *g.sprite;
        Vec2 tile = s.tiled ? Vec2{std::max(s.tile.x, 1e-3f), std::max(s.tile.y, 1e-3f)} : Vec2{1, 1};
        float units = std::max(std::fabs(s.size.x * sc.x) / tile.x, std::fabs(s.size.y * sc.y) / tile.y);
        auto note = [&](const std::string& res) {
            if (res.empty()) return;
            float& h = hints_[res];
            h = std::max(h, units);
        };
        note(s.resource);
        for (auto& fr : s.frames) note(fr);
    });
    o.localScale = was;
}

float Renderer::wantPx(const std::string& res, float worldPx) const {
    auto it = hints_.find(res);
    return it == hints_.end() ? worldPx : std::max(worldPx, it->second * preparedPerUnit_);
}

std::vector<std::pair<std::string, float>> Renderer::wantedArt(Game& game, float perUnit) const {
    std::vector<std::pair<std::string, float>> out;
    auto collect = [&](Scene* sc) {
        if (!sc) return;
        sc->forEachObject([&](GameObject* o) {
            if (o->sprite) {
                const Sprite& s = *o->sprite;
                Vec3 sc3 = o->worldScale();
                Vec2 tile = s.tiled ? Vec2{std::max(s.tile.x, 1e-3f), std::max(s.tile.y, 1e-3f)} : Vec2{1, 1};
                float px = std::max(std::fabs(s.size.x * sc3.x) / tile.x, std::fabs(s.size.y * sc3.y) / tile.y) * perUnit;
                if (!s.resource.empty()) out.push_back({s.resource, wantPx(s.resource, px)});
                for (auto& fr : s.frames) out.push_back({fr, wantPx(fr, px)});
            }
            if (o->particles) {
                const auto& c = o->particles->config;
                for (auto& res : c.resources) out.push_back({res, (c.size + c.sizeSpread) * perUnit});
            }
        });
    };
    collect(game.scene());
    collect(&game.persistent());
    return out;
}

namespace {

// The pictures a scene file starts with and their size in world units (the object's scale
// times its parents'), as the scene loader will build them; particles at their largest.
void walkSceneFile(const nlohmann::json& o, Vec2 parentScale, std::map<std::string, float>& units) {
    if (!o.is_object()) return;
    Vec2 sc = parentScale;
    if (auto it = o.find("scale"); it != o.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() &&
                                   (*it)[1].is_number())
        sc = {sc.x * (*it)[0].get<float>(), sc.y * (*it)[1].get<float>()};
    auto want = [&](const nlohmann::json& name, float u) {
        if (!name.is_string()) return;
        float& n = units[name.get<std::string>()];
        n = std::max(n, u);
    };
    if (auto sp = o.find("sprite"); sp != o.end() && sp->is_object()) {
        Vec2 size{1, 1};
        if (auto sz = sp->find("size"); sz != sp->end() && sz->is_array() && sz->size() == 2 && (*sz)[0].is_number() &&
                                        (*sz)[1].is_number())
            size = {(*sz)[0].get<float>(), (*sz)[1].get<float>()};
        Vec2 tile{1, 1};
        if (auto t = sp->find("tile"); sp->value("tiled", false) && t != sp->end() && t->is_array() && t->size() == 2 &&
                                       (*t)[0].is_number() && (*t)[1].is_number())
            tile = {std::max((*t)[0].get<float>(), 1e-3f), std::max((*t)[1].get<float>(), 1e-3f)};
        float u = std::max(std::fabs(size.x * sc.x) / tile.x, std::fabs(size.y * sc.y) / tile.y);
        if (auto im = sp->find("image"); im != sp->end()) want(*im, u);
        if (auto fr = sp->find("frames"); fr != sp->end() && fr->is_array())
            for (auto& f : *fr) want(f, u);
    }
    if (auto pa = o.find("particles"); pa != o.end() && pa->is_object()) {
        float u = pa->value("size", 0.f) + pa->value("sizeSpread", 0.f);
        if (auto im = pa->find("images"); im != pa->end() && im->is_array() && u > 0)
            for (auto& f : *im) want(f, u);
    }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (auto& c : *ch) walkSceneFile(c, sc, units);
}

}  // namespace

void Renderer::prefetchScenes(const std::filesystem::path& scenesDir) {
    if (fileReader_.joinable() || !art_.background()) return;
    float perUnit = preparedPerUnit_ > 0 ? preparedPerUnit_ : 100;
    // Reading and parsing every file takes longer than a frame: a thread of its own.
    fileReader_ = std::thread([this, scenesDir, perUnit] {
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::map<std::string, std::vector<FileArt>> files;
        std::map<std::string, int> steps;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(scenesDir, ec)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            auto j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_discarded() || !j.is_object()) continue;
            std::map<std::string, float> units;
            if (auto objs = j.find("objects"); objs != j.end() && objs->is_array())
                for (auto& o : *objs) walkSceneFile(o, {1, 1}, units);
            auto& list = files[entry.path().stem().string()];
            for (auto& [name, u] : units) {
                list.push_back({name, u});
                int& st = steps[name];
                st = std::max(st, rasterStepFor(u * perUnit));
            }
        }
        {
            std::lock_guard lock(filesM_);
            fileArt_ = std::move(files);
        }
        filesRead_ = true;
        art_.trimDiskCache();  // before filling it again: the old rasters go first
        art_.prefetch(std::vector<std::pair<std::string, int>>(steps.begin(), steps.end()));
    });
}

ArtCache::Wanted Renderer::aheadArt(float perUnit) {
    ArtCache::Wanted out;
    std::lock_guard lock(filesM_);
    for (auto& next : exits_)
        if (auto it = fileArt_.find(next); it != fileArt_.end())
            for (auto& f : it->second) out.push_back({f.picture, wantPx(f.picture, f.units * perUnit)});
    return out;
}

void Renderer::prepareScene(Game& game, float perUnit) {
    Uint64 t0 = SDL_GetPerformanceCounter();
    struct Done {
        Uint64 t0;
        double& out;
        ~Done() { out += double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency()); }
    } done{t0, prepareSeconds};
    if (preparedPerUnit_ > 0 && perUnit != preparedPerUnit_) hints_.clear();
    preparedPerUnit_ = perUnit;
    drawnLoads_ = game.sceneSerial();
    loadedAt_ = game.time();
    auto wanted = wantedArt(game, perUnit);
    art_.want(wanted, ArtCache::Need::Now);  // without workers: made here
    if (software_) wantSceneCopies(game, perUnit);
    sceneNames_.clear();
    for (auto& w : wanted) sceneNames_.insert(w.first);
    drawnNow_ = sceneNames_;
    if (art_.background()) {
        if (overlaysAt_ != perUnit) {
            // The speaker and the corner show from the first frame; the cards and the menu later.
            overlaysAt_ = perUnit;
            art_.want(parentsArt(box_, true), ArtCache::Need::Now, true);
            art_.want(parentsArt(box_, false), ArtCache::Need::Ahead, true);
            art_.want(adsArt(box_, game.camera().screen), ArtCache::Need::Ahead, true);
        }
        exits_ = game.scene() ? game.scene()->exits() : std::vector<std::string>{};
        auto ahead = aheadArt(perUnit);
        art_.want(ahead, ArtCache::Need::Ahead);
        for (auto& w : ahead) sceneNames_.insert(w.first);
        filesApplied_ = filesRead_;
    }
    art_.keepOnly(sceneNames_);
}

float Renderer::perUnitFor(const Camera& cam) const {
    float scale = float(box_.w) / cam.screen.x;
    return scale * cam.screen.y / (2 * cam.orthoHalfHeight);
}

bool Renderer::holding(Game& game, double atMost) {
    layout(game.camera());
    if (box_.w <= 0 || box_.h <= 0) return false;
    if (game.sceneSerial() != drawnLoads_) prepareScene(game, perUnitFor(game.camera()));
    return art_.settling() && game.time() - loadedAt_ < atMost;
}

void Renderer::finishBackground() {
    if (fileReader_.joinable()) fileReader_.join();
    do {
        art_.finish();
        pump();
        art_.pump();
    } while (art_.busy());
}

bool Renderer::pump() {
    if (filesRead_ && !filesApplied_ && preparedPerUnit_ > 0) {
        // The scene files were read after this scene loaded: its next scenes now.
        filesApplied_ = true;
        auto ahead = aheadArt(preparedPerUnit_);
        art_.want(ahead, ArtCache::Need::Ahead);
        for (auto& w : ahead) sceneNames_.insert(w.first);
    }
    std::vector<std::string> names;
    bool missedOne = art_.pump(kAheadPixelsPerPump, &names, kPumpSeconds);
    // Pictures of the next scenes, or overlays not shown yet, change nothing on the screen.
    for (auto& n : names)
        if (drawnNow_.count(n)) return true;
    return missedOne;
}

SDL_Rect Renderer::letterboxFor(int w, int h, float aspect) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    if (float(w) / float(h) > aspect) {
        int bw = int(std::lround(h * aspect));
        return {(w - bw) / 2, 0, bw, h};
    }
    int bh = int(std::lround(w / aspect));
    return {0, (h - bh) / 2, w, bh};
}

Vec2 Renderer::windowToVirtual(int wx, int wy) const {
    if (box_.w <= 0 || box_.h <= 0) return {0, 0};
    float ox = wx * windowToOutput_, oy = wy * windowToOutput_;
    return {(ox - box_.x) / box_.w * virtualSize_.x, (oy - box_.y) / box_.h * virtualSize_.y};
}

void Renderer::layout(const Camera& cam) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    windowToOutput_ = 1;
    if (SDL_Window* win = SDL_RenderGetWindow(r_)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        if (ww > 0) windowToOutput_ = float(ow) / float(ww);
    }
    box_ = letterboxFor(ow, oh, cam.screen.x / cam.screen.y);
    virtualSize_ = cam.screen;
}

void Renderer::draw(Game& game, bool keysFresh) {
    const Camera& cam = game.camera();
    layout(cam);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    changed_ = {0, 0, ow, oh};
    // Enough copies at drawn size for a few screens of pictures.
    scaled_.setBudget(std::max<size_t>(size_t(ow) * size_t(oh) * 4 * 3, size_t(8) << 20));
    if (box_.w <= 0 || box_.h <= 0) {
        if (keep_ == Keep::canvas) SDL_SetRenderTarget(r_, nullptr);
        clearOutput();
        keptValid_ = false;
        return;
    }

    float scale = float(box_.w) / cam.screen.x;
    Frame f{cam, scale, scale * cam.screen.y / (2 * cam.orthoHalfHeight), {float(box_.x), float(box_.y)}};

    // Pictures are made when a scene is first drawn (the frame of its load), and again in the
    // background when the window changes size; the old rasters draw until the new ones are in.
    if (game.sceneSerial() != drawnLoads_) {
        prepareScene(game, f.perUnit);
    } else if (f.perUnit != preparedPerUnit_) {
        hints_.clear();
        preparedPerUnit_ = f.perUnit;
        art_.refresh(wantedArt(game, f.perUnit));
    }

    // Current scene first, then the surviving one; a stable sort keeps that order within ties.
    items_.clear();
    auto collect = [&](Scene* sc) {
        if (!sc) return;
        sc->forEachObject([&](const GameObject* o) {
            if (!o->activeInHierarchy()) return;
            int n = int(items_.size());
            if (o->sprite && o->sprite->visible && o->sprite->color.a > 0) items_.push_back({o->sprite->order, o, false, n++});
            if (o->particles && !o->particles->live.empty()) items_.push_back({o->particles->config.order, o, true, n});
        });
    };
    collect(game.scene());
    collect(&game.persistent());
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    SDL_Rect area = box_;
    bool full = true;
    if (keep_ == Keep::nothing) clearOutput();
    else if (!changedArea(f, area, full, keysFresh && keys_.size() == items_.size())) {  // the kept picture is right as it is
        changed_ = {0, 0, 0, 0};
        if (keep_ == Keep::canvas) {
            showCanvas();
            changed_ = {0, 0, ow, oh};
        }
        return;
    }
    SDL_RenderSetClipRect(r_, &area);
    // Below an opaque picture that covers the whole area nothing shows: start there.
    size_t from = coverOf(f, area);
    if (from == items_.size()) {
        from = 0;
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
        SDL_RenderFillRect(r_, &area);
    } else {
        opaqueNext_ = true;
    }
    for (size_t i = from; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (keep_ != Keep::nothing && !SDL_HasIntersection(&drawn_[i].box, &area)) continue;
        if (it.particles) drawParticles(f, *it.o);
        else drawSprite(f, *it.o);
        opaqueNext_ = false;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    if (keep_ == Keep::canvas) showCanvas();
    else if (keep_ == Keep::output && !full) changed_ = area;
}

void Renderer::clearOutput() {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(r_);
}

void Renderer::setKeep(Keep k) {
    keep_ = k;
    invalidate();
}

void Renderer::invalidate() {
    drawn_.clear();
    shown_.clear();
    keptValid_ = false;
}

bool Renderer::clipOverlay(const SDL_Rect* within) {
    SDL_Rect c = changed_;
    if (within && !SDL_IntersectRect(within, &changed_, &c)) return false;
    if (c.w <= 0 || c.h <= 0) return false;  // an empty clip would mean no clip at all to SDL
    SDL_RenderSetClipRect(r_, &c);
    return true;
}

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
            Art t = art_.text(s.text, int(std::lround(s.textSize * kTextPxPerUnit)));
            turned(p.xy(), t.w / kTextPxPerUnit * sc.x, t.h / kTextPxPerUnit * sc.y, r.z);
        }
    }
    if (x1 < x0) return {0, 0, 0, 0};
    SDL_Rect b{int(std::floor(x0)), int(std::floor(y0)), 0, 0};
    b.w = int(std::ceil(x1)) - b.x;
    b.h = int(std::ceil(y1)) - b.y;
    return b;
}

// Which part of the game area differs from the picture kept from the last draw: the old and
// the new place of every item that changed, came or went. False when nothing does. `full`:
// the kept picture was not usable and has been cleared. Leaves the kept picture as the render
// target.
bool Renderer::changedArea(const Frame& f, SDL_Rect& area, bool& full, bool useKeys) {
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
        SDL_Rect dirty{0, 0, 0, 0};
        auto add = [&](const SDL_Rect& b) {
            if (b.w <= 0 || b.h <= 0) return;
            if (dirty.w <= 0) dirty = b;
            else SDL_UnionRect(&dirty, &b, &dirty);
        };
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
            if (shown_[found].key != n.key) {
                add(shown_[found].box);
                add(n.box);
            }
        }
        for (size_t j = 0; j < shown_.size(); ++j)
            if (!seen_[j]) add(shown_[j].box);
        if (!SDL_IntersectRect(&dirty, &box_, &area)) {
            shown_.swap(drawn_);
            return false;
        }
        // Most of the screen: one plain draw of it all is as cheap.
        if (long(area.w) * area.h * 10 > long(box_.w) * box_.h * 6) area = box_;
    }
    shown_ = drawn_;
    shownBox_ = box_;
    canvasW_ = ow;
    canvasH_ = oh;
    keptValid_ = true;
    return true;
}

void Renderer::showCanvas() {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, canvas_, nullptr, nullptr);
}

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
        d.add(ads.dish);
        d.add(ads.closeShown);
        d.add(ads.closeArea);
        d.add(adStarsLit(ads));  // not the time left: the card looks the same for a second
        d.add(ads.rewardLength > 0);
    }
    return d.h;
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
        Art t = art_.text(s.text, int(std::lround(s.textSize * kTextPxPerUnit)));
        if (!t.tex) return;
        Vec2 tsize{t.w / kTextPxPerUnit * sc.x, t.h / kTextPxPerUnit * sc.y};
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
    Art cell = a;
    if (software_) {
        ArtCache::Size px = cellPixels(size, s, f.perUnit);
        cell.w = px.w;
        cell.h = px.h;
        cell.tex = scaledCopy(a, cell.w, cell.h);
        if (!cell.tex) return;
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

ArtCache::Size Renderer::cellPixels(Vec2 size, const Sprite* s, float perUnit) {
    Vec2 tile = s && s->tiled ? Vec2{std::max(s->tile.x, 1e-3f), std::max(s->tile.y, 1e-3f)} : Vec2{1, 1};
    float w = std::fabs(size.x) * perUnit, h = std::fabs(size.y) * perUnit;
    return {std::max(1, int(std::lround(w / tile.x))), std::max(1, int(std::lround(h / tile.y)))};
}

// The copies the first draw will blit, made on the workers with (or from) each raster, so the
// scene's first frame makes none of them itself.
void Renderer::wantSceneCopies(Game& game, float perUnit) {
    std::map<std::string, std::vector<ArtCache::Size>> sizes;
    auto collect = [&](Scene* sc) {
        if (!sc) return;
        sc->forEachObject([&](const GameObject* o) {
            if (!o->sprite || !o->sprite->visible || o->sprite->color.a <= 0 || !o->activeInHierarchy()) return;
            const Sprite& s = *o->sprite;
            const std::string& res = s.currentResource();
            if (res.empty()) return;
            Vec3 p = o->worldPosition();
            Vec2 size{s.size.x * o->worldScale().x, s.size.y * o->worldScale().y};
            foldAndPivot(s, o->worldRotation(), size, p);
            if (size.x == 0 || size.y == 0) return;
            ArtCache::Size cell = cellPixels(size, &s, perUnit);
            Art held = art_.heldArt(res);
            if (held.tex && scaled_.has(held.tex, held.w, held.h, cell.w, cell.h)) return;
            auto& list = sizes[res];
            if (std::find(list.begin(), list.end(), cell) == list.end()) list.push_back(cell);
        });
    };
    collect(game.scene());
    collect(&game.persistent());
    for (auto& [name, list] : sizes) art_.wantCopies(name, list, ArtCache::Need::Now);
}

void Renderer::blit(const Art& a, const SDL_FRect& dst, SDL_Color mod) {
    if (!a.tex || dst.w <= 0 || dst.h <= 0) return;
    if (!software_) {
        SDL_SetTextureColorMod(a.tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(a.tex, mod.a);
        SDL_RenderCopyF(r_, a.tex, nullptr, &dst);
        return;
    }
    int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
    SDL_Rect d{x0, y0, int(std::lround(dst.x + dst.w)) - x0, int(std::lround(dst.y + dst.h)) - y0};
    SDL_Texture* t = d.w > 0 && d.h > 0 ? scaledCopy(a, d.w, d.h) : nullptr;
    if (!t) return;
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_RenderCopy(r_, t, nullptr, &d);
}

}  // namespace tb::app
