/*
 * Collects what a touch could use at this moment and answers questions about that list. listUsable
 * walks the scene, keeps different objects depending on whether an item is held, measures them in
 * screen pixels and sorts the result into reading order. The functions that choose from the list
 * return positions in it, so an index means nothing after the next fill.
 */
#include "platform/usable_things.h"

#include <cmath>

#include "platform/ads_service.h"
#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {

constexpr float kRow = 60;  // centres closer than this in height read as one row

// An object without a picture of its own still counts when an active child shows one, as with a
// bare touch area above its art. The search ends four levels below the starting object.
bool drawn(const GameObject& o, int depth) {
    if (o.sprite && o.sprite->visible && o.sprite->color.a >= 0.1f && o.activeSelf()) return true;
    if (depth > 3) return false;
    for (auto* c : o.children())
        if (c->activeSelf() && drawn(*c, depth + 1)) return true;
    return false;
}

bool inside(const GameObject& o, const GameObject* of) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == of) return true;
    return false;
}

// The touch area's centre and half size on the screen (rotation left out: the ring is round).
void area(const Game& g, const GameObject& o, Vec2& centre, Vec2& half) {
    Vec2 size = o.volume && o.volume->enabled ? o.volume->size : o.sprite ? o.sprite->size : Vec2{0.6f, 0.6f};
    Vec2 off = o.volume && o.volume->enabled ? o.volume->offset : Vec2{};
    const Camera& c = const_cast<Game&>(g).camera();
    centre = c.worldToScreen(o.toWorld({off.x, off.y, 0}));
    Vec3 s = o.worldScale();
    // Pixels per world unit: the camera shows twice orthoHalfHeight units over the screen's
    // height. With a screen 1000 high and a half height of 5 that is 100, so the default 0.6
    // square gets a half size of 30. A mirrored object has a negative scale, hence fabs.
    float px = c.screen.y / (2 * c.orthoHalfHeight);
    half = {std::fabs(size.x * s.x) * px / 2, std::fabs(size.y * s.y) * px / 2};
}

bool onScreen(const Game& g, Vec2 p) {
    Vec2 s = const_cast<Game&>(g).camera().screen;
    return p.x >= 2 && p.y >= 2 && p.x <= s.x - 2 && p.y <= s.y - 2;
}

bool shown(const Game& g, const GameObject& o, Vec2 centre) {
    if (o.destroyed() || !o.activeInHierarchy()) return false;
    Vec3 s = o.worldScale();
    return std::fabs(s.x) >= 0.05f && std::fabs(s.y) >= 0.05f && onScreen(g, centre) && drawn(o, 0);
}

bool before(const Usable& a, int ra, const Usable& b, int rb) { return ra != rb ? ra < rb : a.centre.x < b.centre.x; }

}  // namespace

bool isCarryable(const GameObject& o) {
    if (o.button || !o.activeInHierarchy()) return false;
    for (auto& b : o.behaviours())
        if (!b->removed() && b->enabled && b->started() && b->wantsTouch()) return true;
    return false;
}

void listUsable(Game& g, ObjectId carried, std::vector<Usable>& out) {
    out.clear();
    if (g.ads().fullScreen()) {
        Vec2 p;
        if (g.ads().touchPoint("AdClose", p)) out.push_back({UsableKind::AdClose, {}, p, {40, 40}, false});
        return;
    }
    if (!g.scene()) return;
    GameObject* held = g.resolve(carried);
    g.scene()->forEachObject([&](GameObject* o) {
        Usable u;
        area(g, *o, u.centre, u.half);
        if (held) {
            if (o == held) {
                u.kind = UsableKind::PutBack;
            } else {
                if (!o->volume || !o->volume->enabled || o->button || !o->activeInHierarchy() || isCarryable(*o)) return;
                if (!o->tag.empty() && o->tag != "Untagged") return;  // items carry tags, places test them
                // The held item's own children hang from it, so they cannot be its goal. Unlike
                // buttons and items, a place needs no visible sprite and may be covered.
                if (inside(*o, held) || !onScreen(g, u.centre)) return;
                u.kind = UsableKind::Place;
            }
        } else {
            bool button = o->button && o->button->enabled;
            if (!button && !isCarryable(*o)) return;
            // touchedAt must return this very object: a thing covered by another at its centre is
            // left out, because a press there would not reach it.
            if (!shown(g, *o, u.centre) || g.touchedAt(u.centre) != o) return;
            u.kind = button ? UsableKind::Button : UsableKind::Item;
        }
        u.id = o->id();
        u.animated = g.tweens().countFor(o->id()) > 0;
        out.push_back(u);
    });
    // Rows by height, then left to right; an insertion sort keeps equals in the scene's order
    // and needs no room of its own (the list is short and this runs in a frame).
    const size_t n = out.size();
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && out[j].centre.y < out[j - 1].centre.y; --j) std::swap(out[j], out[j - 1]);
    int rows[256];
    int row = 0;
    float top = n ? out[0].centre.y : 0;
    for (size_t i = 0; i < n && i < 256; ++i) {
        // A row is measured from its first entry, not from the previous one, so a slanting line
        // does not merge into one row. Heights 100, 150 and 170 give rows 0, 0 and 1, as 170 is 70
        // below the first.
        if (out[i].centre.y - top > kRow) ++row, top = out[i].centre.y;
        rows[i] = row;
    }
    for (size_t i = 1; i < n && i < 256; ++i)
        for (size_t j = i; j > 0 && before(out[j], rows[j], out[j - 1], rows[j - 1]); --j) {
            std::swap(out[j], out[j - 1]);
            std::swap(rows[j], rows[j - 1]);
        }
}

int mostUseful(const std::vector<Usable>& list) {
    if (list.empty()) return -1;
    for (UsableKind k : {UsableKind::AdClose, UsableKind::Place, UsableKind::Item})
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].kind == k) return int(i);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].animated) return int(i);
    return 0;
}

int usableAt(const std::vector<Usable>& list, Vec2 p) {
    int best = -1;
    float bestArea = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Usable& u = list[i];
        // At least a fingertip wide, so a thin place can still be hit.
        float hx = std::max(u.half.x, 30.f), hy = std::max(u.half.y, 30.f);
        if (std::fabs(p.x - u.centre.x) > hx || std::fabs(p.y - u.centre.y) > hy) continue;
        // The widened size competes: a strip of half size 5 by 100 counts as 30 by 100, or 3000,
        // and beats a 60 by 60 neighbour at 3600. On a tie the earlier entry stays.
        float a = hx * hy;
        if (best < 0 || a < bestArea) best = int(i), bestArea = a;
    }
    return best;
}

int usableToward(const std::vector<Usable>& list, int from, int dx, int dy) {
    if (from < 0 || from >= int(list.size())) return list.empty() ? -1 : 0;
    Vec2 o = list[size_t(from)].centre;
    int best = -1;
    float bestCost = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (int(i) == from) continue;
        Vec2 d = list[i].centre - o;
        // Distance in the asked direction, and distance off to its side. Going right, a thing 200
        // ahead costs 200, while one 100 ahead and 80 aside costs 260 and loses.
        float along = d.x * float(dx) + d.y * float(dy), across = std::fabs(d.x * float(dy) - d.y * float(dx));
        if (along <= 1) continue;
        float cost = along + 2 * across;  // straight ahead beats a near one off to the side
        if (best < 0 || cost < bestCost) best = int(i), bestCost = cost;
    }
    return best;
}

}  // namespace tb
