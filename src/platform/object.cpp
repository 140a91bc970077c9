/*
 * Keeps an object's place in the parent/child tree, derives its world transform and active state
 * from that tree, and manages the behaviours attached to it. World values are computed by walking
 * up the parents on each call, while the active state is cached against a counter that objects
 * share and that tree changes raise. Behaviours leave in two steps: removal marks them, and a
 * later sweep frees them.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace tb {

namespace {
Vec2 rotate(Vec2 v, float deg) {
    auto [c, s] = cosSin(deg2rad(deg));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float safeDiv(float a, float b, float fallback) { return std::fabs(b) < 1e-6f ? fallback : a / b; }
}  // namespace

// Members are built in the order the class declares them, so counters_ must stay declared ahead of
// volume, sprite and particles, which take its parts counter.
GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : counters_(&scene.counters()),
      volume(counters_->parts),
      id_(id),
      sprite(counters_->parts),
      particles(counters_->parts),
      scene_(&scene),
      name_(std::move(name)) {
    // Scripts attached during play (a drag, a hint, an effect) then find room made at load.
    behaviours_.reserve(4);
}

// Behaviours go first, while the parts and the name they may look at still stand.
GameObject::~GameObject() { behaviours_.clear(); }

bool GameObject::activeInHierarchy() const {
    // The cached answer holds while the shared counter stands still. A new object starts with
    // activeAt_ 0 and a cached false, so the counter must be past 0 by the first call.
    const uint64_t tree = counters_->tree;
    if (activeAt_ == tree) return activeCached_;
    bool on = true;
    for (auto* o = this; o && on; o = o->parent_) on = o->active_ && !o->destroyed_;
    activeAt_ = tree;
    activeCached_ = on;
    return on;
}

bool GameObject::touchesHeld() const {
    for (auto* o = this; o; o = o->parent_)
        if (o->holdTouches_) return true;
    return false;
}

void GameObject::setActive(bool on) {
    // Only a real change raises the counter, since each raise makes every object sharing it walk
    // its parents again.
    if (active_ != on) treeChanged();
    active_ = on;
}

GameObject* GameObject::child(std::string_view name) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
    if (p == parent_) return;
    for (auto* q = p; q; q = q->parent_)
        if (q == this) return;  // would make a cycle
    // The world values must be read before the relinking below, as they depend on the old parent.
    Vec3 wp = worldPosition(), wr = worldRotation(), ws = worldScale();
    treeChanged();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (keepWorld) {
        setWorldPosition(wp);
        setWorldRotation(wr);
        Vec3 ps = p ? p->worldScale() : Vec3{1, 1, 1};
        // Undoes the new parent's scale: a world scale of 3 under a parent scaled 2 gives a local
        // 1.5. Under a parent scaled to nearly zero, the local value stays as it was.
        localScale = {safeDiv(ws.x, ps.x, localScale.x), safeDiv(ws.y, ps.y, localScale.y),
                      safeDiv(ws.z, ps.z, localScale.z)};
    }
}

void GameObject::detachChildren() {
    // First to last, each leaving the front of the list; counted, so the walk always ends.
    for (size_t n = children_.size(); n > 0 && !children_.empty(); --n) children_.front()->setParent(nullptr, true);
}

// Scales, then turns about z, then moves; z is only added. With scale 2, rotation 90 and position
// (10, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 WorldPlacement::toWorld(Vec3 l) const {
    Vec2 v = rotate({l.x * scale.x, l.y * scale.y}, rotation.z);
    return {position.x + v.x, position.y + v.y, position.z + l.z};
}

WorldPlacement GameObject::world() const {
    if (!parent_) return {localPosition, localRotation, localScale};
    WorldPlacement p = parent_->world();
    return {p.toWorld(localPosition), p.rotation + localRotation,
            {p.scale.x * localScale.x, p.scale.y * localScale.y, p.scale.z * localScale.z}};
}

Vec3 GameObject::toWorld(Vec3 l) const { return world().toWorld(l); }

Vec3 GameObject::worldPosition() const {
    if (!parent_) return localPosition;
    return parent_->world().toWorld(localPosition);
}

void GameObject::setWorldPosition(Vec3 p) {
    if (!parent_) { localPosition = p; return; }
    WorldPlacement w = parent_->world();
    Vec3 o = w.position, s = w.scale;
    // Runs toWorld backwards, so the turn is undone before the scale. For the same parent, (10, 2)
    // becomes (0, 2), then (2, 0), then the local (1, 0).
    Vec2 v = rotate({p.x - o.x, p.y - o.y}, -w.rotation.z);
    localPosition = {safeDiv(v.x, s.x, localPosition.x), safeDiv(v.y, s.y, localPosition.y), p.z - o.z};
}

Vec3 GameObject::worldRotation() const {
    return parent_ ? parent_->worldRotation() + localRotation : localRotation;
}

void GameObject::setWorldRotation(Vec3 r) {
    localRotation = parent_ ? r - parent_->worldRotation() : r;
}

Vec3 GameObject::worldScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->worldScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// The behaviour must not be null. Its object and game are set before its start is scheduled, and
// the returned reference survives growth of the list because the list holds pointers.
Behaviour& GameObject::addBehaviour(std::unique_ptr<Behaviour> b) {
    b->object_ = this;
    b->game_ = &scene_->game();
    behaviours_.push_back(std::move(b));
    Behaviour& ref = *behaviours_.back();
    scene_->scheduleStart(ref);
    return ref;
}

void GameObject::removeBehaviour(Behaviour* b) {
    if (!b || b->removed_) return;
    // Only marked here, because erasing would shift the list under a loop that may be walking it.
    // The flag hides it from script() and get() at once and makes a second removal do nothing.
    b->removed_ = true;
    b->enabled = false;
    b->alive_.reset();
    scene_->noteSweep();
}

bool GameObject::isRemoved(const Behaviour* b) { return b->removed_; }

Behaviour* GameObject::script(std::string_view type) const {
    for (auto& b : behaviours_)
        if (!b->removed_ && b->typeName() == type) return b.get();
    return nullptr;
}

// Frees the marked behaviours, so pointers to them dangle afterwards; it must not run while
// behaviours_ is being walked.
void GameObject::sweepBehaviours() {
    std::erase_if(behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->removed_; });
}

}  // namespace tb
