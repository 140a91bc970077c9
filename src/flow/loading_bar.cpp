/*
 * Widens the fill sprite's clip with frame time and reports once when the width has passed 1.
 */
#include "flow/loading_bar.h"

#include "platform/object.h"

namespace tb {

namespace {
constexpr float kFillRate = 0.3f;
}

void LoadingBar::empty(Game& g) {
    if (auto* f = g.resolve(fill_); f && f->sprite) f->sprite->clip = Rect{0, 0, 0, 1};
}

void LoadingBar::start(Game& g) {
    if (auto* p = g.resolve(panel_)) p->setActive(true);
    isok = true;
    empty(g);
}

bool LoadingBar::advance(Game& g) {
    if (!isok) return false;
    auto* f = g.resolve(fill_);
    // Without a fill to draw the bar counts as full at once, so its owner moves on instead of
    // waiting.
    if (!f || !f->sprite) { isok = false; return true; }
    Rect r = f->sprite->clip.value_or(Rect{0, 0, 0, 1});
    if (r.w <= 1) {
        f->sprite->clip = Rect{0, 0, r.w + float(g.deltaTime()) * kFillRate, 1};
        return false;
    }
    isok = false;
    return true;
}

}  // namespace tb
