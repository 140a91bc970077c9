#pragma once
// A scene object: name, tag, transform in a parent/child tree, optional parts and behaviours.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/tree_counters.h"

namespace tb {

class Behaviour;
class Scene;

/// An optional part the scenes keep lists by (the objects with a trigger volume, the animated
/// ones): giving it or taking it away marks those lists stale, through the counter of the
/// game the object belongs to.
template <class T> class TrackedPart : public std::optional<T> {
    using Base = std::optional<T>;

public:
    explicit TrackedPart(uint64_t& changes) : changes_(&changes) {}
    TrackedPart(const TrackedPart&) = delete;
    TrackedPart& operator=(const TrackedPart& o) {  // the value only: the counter stays this object's
        Base::operator=(static_cast<const Base&>(o));
        ++*changes_;
        return *this;
    }
    template <class U> TrackedPart& operator=(U&& v) {
        Base::operator=(std::forward<U>(v));
        ++*changes_;
        return *this;
    }
    void reset() {
        Base::reset();
        ++*changes_;
    }
    template <class... A> T& emplace(A&&... a) {
        ++*changes_;
        return Base::emplace(std::forward<A>(a)...);
    }

private:
    uint64_t* changes_;
};

/// Where an object is in the world: what worldPosition, worldRotation and worldScale give.
struct WorldPlacement {
    Vec3 position, rotation, scale;
    /// A point of the object's own frame in the world (2D, with z added).
    Vec3 toWorld(Vec3 local) const;
};

// Aligned so that what the tween loop reads and writes (parent and position, near the start)
// shares one cache line.
class alignas(64) GameObject {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }
    /// While held, it and everything under it take no touch (a panel still growing in, whose
    /// buttons would be pressed smaller than a finger); they count as "not now".
    void holdTouches(bool on) { holdTouches_ = on; }
    bool touchesHeld() const;  // by it or an object above it
    /// Moves whenever any object of this game is reparented, switched on or off, destroyed or
    /// released.
    uint64_t treeVersion() const { return counters_->tree; }

    // Tree.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Direct child with this exact name, or null.
    GameObject* child(std::string_view name) const;
    /// Moves under `p` (null: top level) keeping the world placement.
    void setParent(GameObject* p, bool keepWorld = true);
    void detachChildren();
    /// Depth-first: this object, then its children in order.
    template <class F> void forEachInTree(F&& f) {
        f(*this);
        // By index, without a copy of the list: `f` marks, reads or collects, and never
        // reparents (destroying a tree in the middle of a level must not allocate).
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInTree(f);
    }

    // Transform: local values relative to the parent; rotations are Euler degrees.
private:
    GameObject* parent_ = nullptr;  // here, beside the transform the tween loop writes

public:
    Vec3 localPosition;
    Vec3 localRotation;
    Vec3 localScale{1, 1, 1};
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldRotation() const;
    void setWorldRotation(Vec3 r);
    Vec3 worldScale() const;
    /// All three in one walk up the tree (each alone walks it again).
    WorldPlacement world() const;
    /// Local point to world (2D with z added along the chain).
    Vec3 toWorld(Vec3 local) const;

private:
    // What every frame's passes read of each object shares the transform's cache line (the
    // cached activeInHierarchy and the flags) or the next one (volume, behaviours, id): the
    // trigger pass and the behaviour updates walk them all every frame.
    // activeInHierarchy is asked for every object every frame; it is kept until any object
    // is switched on or off, moved in the tree or destroyed.
    mutable uint64_t activeAt_ = 0;
    TreeCounters* counters_;  // the game's, whichever of its scenes holds the object
    mutable bool activeCached_ = false;
    bool active_ = true;
    bool destroyed_ = false;
    bool holdTouches_ = false;

public:
    // Parts.
    TrackedPart<Volume> volume;

private:
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    ObjectId id_;

public:
    TrackedPart<Sprite> sprite;
    std::optional<Button> button;
    std::optional<AudioSource> audio;
    TrackedPart<ParticleEmitter> particles;

    // Behaviours.
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    Behaviour& addBehaviour(std::unique_ptr<Behaviour> b);
    /// Stops it at once (no further steps); memory goes at the end of the frame.
    void removeBehaviour(Behaviour* b);
    /// First live behaviour of this script type, or null.
    Behaviour* script(std::string_view type) const;
    template <class T> T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !isRemoved(b.get())) return t;
        return nullptr;
    }
    void sweepBehaviours();

    /// Sprite alpha, or 0 for an object without a sprite.
    float alpha() const { return sprite ? sprite->color.a : 0.f; }
    void setAlpha(float a) { if (sprite) sprite->color = {1, 1, 1, a}; }

private:
    friend class Scene;
    friend class Game;
    static bool isRemoved(const Behaviour* b);
    void treeChanged() { ++counters_->tree; }
    Scene* scene_;
    std::string name_;
    std::vector<GameObject*> children_;
};

}  // namespace tb
