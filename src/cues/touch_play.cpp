/*
 * Works out whether a plaything can answer a press and where it lies. `configure` fills the
 * fields; for a press, `playTarget` then asks `live`, `covers` and `order` in turn and keeps the
 * highest order, and `playLook` supplies the sound and burst for the winner.
 */
#include "cues/touch_play.h"

#include <cmath>

#include "platform/game.h"
#include "platform/log.h"
#include "platform/object.h"

namespace tb {

const PlayLook& playLook(PlayAnswer a) {
    for (const PlayLook& l : kPlayLooks)
        if (l.answer == a) return l;
    return kPlayLooks[0];
}

void TouchPlay::configure(const Fields& f) {
    std::string name = f.text("answer", "wiggle");
    bool known = false;
    for (const PlayLook& l : kPlayLooks)
        if (name == l.name) { answer = l.answer; known = true; }
    if (!known) game().log().warning("TouchPlay on \"" + object().name() + "\": no answer \"" + name + "\", wiggling");
    if (f.has("while")) whilePlaying = f.objects("while");
    hasSize = f.has("size");
    size = f.vec2("size");
    offset = f.vec2("offset");
    hasOrder = f.has("order");
    order_ = f.integer("order");
}

bool TouchPlay::live() const {
    if (!enabled || !object().activeInHierarchy()) return false;
    if (whilePlaying.empty()) return true;
    for (ObjectId id : whilePlaying)
        if (GameObject* s = game().resolve(id); s && s->audio && s->audio->playing) return true;
    return false;
}

// Undoes the object's position, turn and scale, so the area is compared in local units. With no
// turn, x 1 and x scale 2, a press at x 2.5 gives lx 0.75, inside an unshifted area 2 wide.
bool TouchPlay::covers(Vec3 w) const {
    const GameObject& o = object();
    Vec2 area = size;
    if (!hasSize) {
        if (!o.sprite || !o.sprite->visible) return false;
        area = o.sprite->size;
    }
    Vec3 p = o.worldPosition(), s = o.worldScale();
    // A scale near zero would blow up the divisions below.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    float r = deg2rad(-o.worldRotation().z), dx = w.x - p.x, dy = w.y - p.y;
    float lx = (dx * std::cos(r) - dy * std::sin(r)) / s.x, ly = (dx * std::sin(r) + dy * std::cos(r)) / s.y;
    return std::fabs(lx - offset.x) <= area.x / 2 && std::fabs(ly - offset.y) <= area.y / 2;
}

int TouchPlay::order() const {
    if (hasOrder) return order_;
    return object().sprite ? object().sprite->order : 0;
}

}  // namespace tb
