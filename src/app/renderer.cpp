// The renderer's draw: what is kept between draws, and in what order items are drawn.
#include "app/renderer.h"

#include <algorithm>

#include "app/renderer_frame.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb::app {

namespace {

constexpr SDL_Color kBars{0, 0, 0, 255};
constexpr SDL_Color kBackdrop{255, 247, 236, 255};  // shows where a scene has no background

}  // namespace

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

void Renderer::draw(Game& game, bool keysFresh) {
    struct Forget {  // what was swapped in is drawn by the end of any draw
        std::vector<std::string>& names;
        ~Forget() { names.clear(); }
    } forget{swapped_};
    const Camera& cam = game.camera();
    layout(cam);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    changed_.set({0, 0, ow, oh});
    pass_ = 0;
    // Enough copies at drawn size for a few screens of pictures (fewer where the window is
    // large: its own pixels take the memory).
    size_t screen = size_t(ow) * size_t(oh) * 4, window = screen * size_t(outputFactor_) * size_t(outputFactor_);
    scaled_.setBudget(std::max<size_t>(screen * (window > (size_t(4) << 20) ? 2 : 3), size_t(8) << 20));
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
    // Pictures swapped in since the last draw: redrawn where scene items draw them, or all
    // when one is not theirs.
    for (const std::string& name : swapped_)
        if (std::none_of(items_.begin(), items_.end(), [&](const Item& it) { return drawsPicture(it, name); })) {
            invalidate();
            break;
        }

    area_.set(box_);
    bool full = true;
    if (keep_ == Keep::nothing) clearOutput();
    else if (!changedArea(f, area_, full, keysFresh && keys_.size() == items_.size())) {  // the kept picture is right as it is
        changed_.clear();
        askResting();
        if (keep_ == Keep::canvas) {
            showCanvas();
            changed_.set({0, 0, ow, oh});
        }
        return;
    }
    missedLast_.swap(missedNow_);
    missedNow_.clear();
    // Each rectangle is drawn whole from the bottom up, so an item crossing two is drawn in
    // both, and their pixels are a full draw's.
    for (const SDL_Rect& area : area_) drawWithin(f, area);
    SDL_RenderSetClipRect(r_, nullptr);
    if (keep_ == Keep::canvas) showCanvas();
    else if (keep_ == Keep::output && !full) changed_ = area_;
}

void Renderer::drawWithin(const Frame& f, const SDL_Rect& area) {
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
    opaqueNext_ = false;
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
    if (pass_ < 0 || pass_ >= changed_.size()) return false;
    SDL_Rect c = changed_[pass_];
    if (within && !SDL_IntersectRect(within, &changed_[pass_], &c)) return false;
    if (c.w <= 0 || c.h <= 0) return false;  // an empty clip would mean no clip at all to SDL
    SDL_RenderSetClipRect(r_, &c);
    return true;
}

void Renderer::showCanvas() {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, canvas_, nullptr, nullptr);
}

}  // namespace tb::app
