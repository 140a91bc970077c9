/*
 * Turns the finger's state, once a frame, into press, drag and release calls on the behaviours of
 * one object. A press picks its object by walking the scenes' objects, and the object's id is kept
 * in the shared input, so later frames resolve it again instead of holding a pointer. Release ends
 * the hold and may yield a tap. Presses that find no usable object go to the installed answers,
 * and every callback runs through the step guard.
 */
#include "platform/touch_router.h"

#include <cmath>

#include "platform/behaviour.h"

namespace tb {

// An enabled volume decides the area, else the sprite's size about the object's origin. For an
// object turned 90 degrees at scale 1, a point 3 above it gives dx 0, dy 3, so lx 3, ly 0: it is
// held against half the width, not the height.
bool TouchRouter::contains(const GameObject& o, Vec3 w) {
    Vec2 size, offset;
    if (o.volume && o.volume->enabled) { size = o.volume->size; offset = o.volume->offset; }
    else if (o.sprite) size = o.sprite->size;
    else return false;
    // Into the object's frame: undo position, rotation and scale.
    Vec3 p = o.worldPosition(), s = o.worldScale();
    float r = deg2rad(-o.worldRotation().z), dx = w.x - p.x, dy = w.y - p.y;
    float lx = dx * std::cos(r) - dy * std::sin(r), ly = dx * std::sin(r) + dy * std::cos(r);
    // A flattened object has no area to hit, and the divisions below need a scale that is not
    // zero.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    lx /= s.x;
    ly /= s.y;
    return std::fabs(lx - offset.x) <= size.x / 2 && std::fabs(ly - offset.y) <= size.y / 2;
}

bool TouchRouter::takesTouch(const GameObject& o) {
    bool wants = o.button && o.button->enabled;
    for (auto& b : o.behaviours()) wants |= (!b->removed() && b->enabled && b->wantsTouch());
    return wants;
}

bool TouchRouter::pictureUnder(const GameObject& o, Vec3 w) {
    if (o.destroyed() || !o.activeInHierarchy() || !o.sprite || !o.sprite->visible || o.alpha() < 0.05f) return false;
    Vec3 p = o.worldPosition(), s = o.worldScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    float r = deg2rad(-o.worldRotation().z), dx = w.x - p.x, dy = w.y - p.y;
    float lx = (dx * std::cos(r) - dy * std::sin(r)) / s.x, ly = (dx * std::sin(r) + dy * std::cos(r)) / s.y;
    return std::fabs(lx) <= o.sprite->size.x / 2 && std::fabs(ly) <= o.sprite->size.y / 2;
}

GameObject* TouchRouter::notNowTarget(Vec3 w) const {
    GameObject* top = nullptr;
    int topOrder = 0;
    // Painted in this order, as target() looks.
    scenes_.forEachScene([&](Scene& sc) {
        sc.forEachObject([&](GameObject* o) {
            // The picture, not the touch volume: a child drawn over its parent still counts.
            if (!pictureUnder(*o, w)) return;
            if (!top || o->sprite->order >= topOrder) { top = o; topOrder = o->sprite->order; }
        });
    });
    // The nearest ancestor decides: a usable one ends the climb with null, even if a disabled
    // button sits higher up.
    for (GameObject* o = top; o; o = o->parent()) {
        if (takesTouch(*o)) return nullptr;  // usable: not ours to answer
        bool laterButton = o->button && !o->button->enabled;
        bool laterItem = !o->tag.empty() && o->tag != "Untagged" && o->volume && o->volume->enabled;
        if (laterButton || laterItem) return o;
    }
    return nullptr;
}

GameObject* TouchRouter::target(Vec3 w) const {
    GameObject* best = nullptr;
    int bestOrder = 0;
    // The same order the renderer paints in (current scene, then the surviving one, later
    // objects over earlier ones at equal order), so the finger takes what is drawn on top.
    scenes_.forEachScene([&](Scene& sc) {
        sc.forEachObject([&](GameObject* o) {
            if (!o->activeInHierarchy()) return;
            if (!takesTouch(*o)) return;
            // A switched-off volume closes the object to its scripts' touches, but an enabled
            // button stays reachable, by its sprite's area.
            if (o->volume && !o->volume->enabled && !(o->button && o->button->enabled)) return;
            if (!contains(*o, w)) return;
            // Without a sprite, an object loses to any drawn one whose order is above -1000.
            int order = o->sprite ? o->sprite->order : -1000;
            if (!best || order >= bestOrder) { best = o; bestOrder = order; }
        });
    });
    return best;
}

template <class F> void TouchRouter::each(GameObject& o, F fn) {
    // The size is read again each turn and the item fetched by index, as a callback may change the
    // list.
    for (size_t i = 0; i < o.behaviours().size(); ++i) {
        Behaviour* b = o.behaviours()[i].get();
        if (b->removed() || !b->enabled || !b->started()) continue;
        guard_.runStep(*b, " touch", [&] { fn(*b); });
    }
}

void TouchRouter::letGo() {
    if (GameObject* t = scenes_.resolve(input_.pressed)) each(*t, [](Behaviour& b) { b.onRelease(); });
    // The wasDown flag stays as it is, so a finger still down is not taken for a new press.
    input_.pressed = {};
}

GameObject* TouchRouter::route(double now) {
    Input& in = input_;
    bool down = in.fingerDown, was = in.wasDown;
    in.wasDown = down;
    Vec3 w = camera_.screenToWorld(in.fingerScreen);
    if (down && !was) {
        GameObject* t = target(w);
        in.pressed = t ? t->id() : ObjectId{};
        // Remembered from the press: a button enabled only while the finger is held gives no tap.
        in.pressedButton = t && t->button && t->button->enabled;
        if (t) {
            lastUsefulPress_ = now;
            each(*t, [](Behaviour& b) { b.onPress(); });
        } else if (GameObject* later = answers_.refused ? notNowTarget(w) : nullptr) {
            guard_.run("touch answer", {}, [&] { answers_.refused(*later); });
        } else if (answers_.missed) {
            guard_.run("touch answer", {}, [&] { answers_.missed(w); });
        }
    } else if (down && was) {
        if (auto* t = scenes_.resolve(in.pressed)) each(*t, [](Behaviour& b) { b.onDrag(); });
    } else if (!down && was) {
        GameObject* t = scenes_.resolve(in.pressed);
        // Emptied before the callbacks, so during onRelease the input no longer names a held
        // object.
        in.pressed = {};
        if (t) {
            each(*t, [](Behaviour& b) { b.onRelease(); });
            // A tap: pressed and released on the same enabled button.
            if (in.pressedButton && t->button && t->button->enabled && t->activeInHierarchy() && contains(*t, w)) {
                // Reached only if the button still qualifies after onRelease, which may have
                // disabled or moved it.
                if (answers_.tapped) guard_.run("touch answer", {}, [&] { answers_.tapped(*t); });
                return t;
            }
        }
    }
    return nullptr;
}

}  // namespace tb
