// Which pictures the renderer asks for, at which size, and when: at a scene load, ahead for
// the scenes it may lead to, and as tweens grow sprites.
#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/ads_overlay.h"
#include "app/overlay_draw.h"
#include "app/raster_store.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_art.h"
#include "platform/scene_loader.h"

namespace tb::app {

namespace {

// Pictures asked for ahead become textures at most this many pixels a frame (a copy of
// about 4 MB), so a frame never turns a whole scene into textures at once.
constexpr long kAheadPixelsPerPump = 1 << 20;
// And within this much time: a cold scene's textures spread over the frames its hold lasts.
constexpr double kPumpSeconds = 0.004;
// Raster pixels (on the step's square) of the next scenes' pictures kept ahead in memory; half
// that where the game area is larger than a 1280 x 800 screen's, whose own pixels take it, and
// a quarter where it is larger than a 2560 x 1600 screen's (a 4K one's surface is 32 MiB).
constexpr double kAheadRasterPixels = 6e6;
constexpr double kLargeArea = 1.2e6, kHugeArea = 4.2e6;

}  // namespace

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

void Renderer::prefetchScenes(const std::filesystem::path& scenesDir) {
    if (fileReader_.joinable() || !art_.background()) return;
    float perUnit = preparedPerUnit_ > 0 ? preparedPerUnit_ : 100;
    // Reading and parsing every file takes longer than a frame: a thread of its own.
    fileReader_ = std::thread([this, scenesDir, perUnit] {
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::map<std::string, std::vector<FileArt>> files;
        std::map<std::string, int> steps;
        std::vector<std::string> refused;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(scenesDir, ec)) {
            if (entry.path().extension() != ".json") continue;
            auto pictures = readScenePictures(entry.path().string());
            if (!pictures) {
                refused.push_back(std::string("scene file skipped: ") + pictures.error());
                continue;
            }
            auto& list = files[entry.path().stem().string()];
            for (auto& p : *pictures) {
                list.push_back({p.name, p.units});
                int& st = steps[p.name];
                st = std::max(st, rasterStepFor(p.units * perUnit));
            }
        }
        {
            std::lock_guard lock(filesM_);
            fileArt_ = std::move(files);
            refused_ = std::move(refused);
        }
        filesRead_ = true;
        art_.trimDiskCache();  // before filling it again: the old rasters go first
        art_.prefetch(std::vector<std::pair<std::string, int>>(steps.begin(), steps.end()));
    });
}

ArtCache::Wanted Renderer::aheadArt(float perUnit) {
    ArtCache::Wanted out;
    std::lock_guard lock(filesM_);
    // Held within a budget of raster pixels, the first exits first: on a large screen all of
    // them would be most of the memory. What is left out comes from the disk cache when its
    // scene starts.
    double shown = double(box_.w) * box_.h * outputFactor_ * outputFactor_;  // the window's own pixels
    double room = kAheadRasterPixels / (shown > kHugeArea ? 4 : shown > kLargeArea ? 2 : 1);
    for (auto& next : exits_)
        if (auto it = fileArt_.find(next); it != fileArt_.end())
            for (auto& f : it->second) {
                float want = wantPx(f.picture, f.units * perUnit);
                double px = double(rasterStepFor(want)) * rasterStepFor(want);
                auto held = std::find_if(out.begin(), out.end(), [&](auto& w) { return w.first == f.picture; });
                if (held != out.end()) {
                    held->second = std::max(held->second, want);
                    continue;
                }
                if (px > room) continue;
                room -= px;
                out.push_back({f.picture, want});
            }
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
    asked_.clear();  // the textures they were asked from may be gone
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
    if (filesRead_ && !warnedFiles_) {
        // Warnings go out on this thread, where the log is written.
        warnedFiles_ = true;
        std::vector<std::string> refused;
        {
            std::lock_guard lock(filesM_);
            refused.swap(refused_);
        }
        for (auto& w : refused) art_.warn(w);
    }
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
    bool drawn = false;
    for (auto& n : names)
        if (drawnNow_.count(n)) {
            swapped_.push_back(n);
            drawn = true;
        }
    if (missedOne && !drawn) swapped_.push_back("");  // an overlay's, drawn before it came: all again
    return missedOne || drawn;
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

}  // namespace tb::app
