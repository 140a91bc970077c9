#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {
constexpr double kEps = 1e-7;

Vec3 mask(Vec3 base, Vec3 v, uint8_t axes) {
    if (axes & AxisX) base.x = v.x;
    if (axes & AxisY) base.y = v.y;
    if (axes & AxisZ) base.z = v.z;
    return base;
}
float maxAbsDelta(Vec3 a, Vec3 b, uint8_t axes) {
    Vec3 d = b - a;
    float m = 0;
    if (axes & AxisX) m = std::max(m, std::fabs(d.x));
    if (axes & AxisY) m = std::max(m, std::fabs(d.y));
    if (axes & AxisZ) m = std::max(m, std::fabs(d.z));
    return m;
}
// Top-level objects (most tweened ones) skip the parent chain.
Vec3 worldPos(const GameObject& o) { return o.parent() ? o.worldPosition() : o.localPosition; }
void setWorldPos(GameObject& o, Vec3 v) {
    if (o.parent()) o.setWorldPosition(v);
    else o.localPosition = v;
}
}  // namespace

bool TweenHandle::valid() const {
    return sys_ && index_ < sys_->hot_.size() && sys_->hot_[index_].has(TweenSystem::Live) &&
           sys_->warm_[index_].gen == gen_;
}
TweenHandle& TweenHandle::ease(Ease e) { if (valid()) sys_->hot_[index_].easing = e; return *this; }
TweenHandle& TweenHandle::delay(double s) { if (valid()) sys_->warm_[index_].delay = std::max(0.0, s); return *this; }
TweenHandle& TweenHandle::loop(Loop l) { if (valid()) sys_->hot_[index_].loop = l; return *this; }
TweenHandle& TweenHandle::speedBased() { if (valid()) sys_->hot_[index_].set(TweenSystem::Speed); return *this; }
TweenHandle& TweenHandle::onComplete(Owner owner, TweenDone fn) {
    if (valid()) {
        auto& c = sys_->cold_[index_];
        c.complete = std::move(fn);
        c.owner = std::move(owner);
    }
    return *this;
}
bool TweenHandle::alive() const {
    return valid() && !sys_->hot_[index_].has(TweenSystem::Killed) && !sys_->hot_[index_].has(TweenSystem::Done);
}
void TweenHandle::kill() {
    if (!valid()) return;
    sys_->hot_[index_].set(TweenSystem::Killed);
    sys_->killed_ = true;
}

TweenSystem::TweenSystem(Game& g) : game_(g) {
    // Slots made up front (a whole level keeps fewer than ten at once), so making a tween in a
    // frame takes a free one. They are handed out lowest first, as new ones would be.
    constexpr uint32_t kSlots = 64;
    hot_.resize(kSlots);
    warm_.resize(kSlots);
    cold_.resize(kSlots);
    writes_.resize(3 * kSlots);
    for (auto* v : {&active_, &free_, &finished_}) v->reserve(kSlots);
    for (uint32_t i = kSlots; i-- > 0;) free_.push_back(i);
}

uint32_t TweenSystem::make(GameObject& o, TweenKind k, Vec3 to, double time) {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = uint32_t(hot_.size());
        hot_.emplace_back();
        warm_.emplace_back();
        cold_.emplace_back();
        if (writes_.size() < 3 * hot_.size()) writes_.resize(std::max<size_t>(3 * hot_.size(), 2 * writes_.size()));
    }
    Hot& t = hot_[i];
    t = Hot{};
    t.flags = Live | Forward | Fresh;
    t.obj = &o;
    t.kind = k;
    markQuick(t);  // kept up to date by resolveTargets
    t.duration = std::max(0.0, time);
    Warm& w = warm_[i];
    w.gen += 1;
    w.target = o.id();
    w.to = to;
    w.delay = 0;
    // Made during a scene load, before this frame's clock step: it is timed from the time it
    // was made, like a timer, so it advances in this frame and completes at made time + duration.
    w.madeFrame = game_.frameCount() - (game_.clockAdvanced_ ? 0 : 1);
    Cold& c = cold_[i];
    c.param = c.applied = {};
    c.owner = {};  // the rest was emptied when the slot was freed
    active_.push_back(i);
    added_ = true;
    return i;
}

TweenHandle TweenSystem::move(GameObject& o, Vec3 to, double time, Space s, uint8_t axes) {
    uint32_t i = make(o, TweenKind::Position, to, time);
    hot_[i].space = s;
    hot_[i].axes = axes;
    return handle(i);
}
TweenHandle TweenSystem::rotate(GameObject& o, Vec3 to, double time, Space s, uint8_t axes) {
    uint32_t i = make(o, TweenKind::Rotation, to, time);
    hot_[i].space = s;
    hot_[i].axes = axes;
    return handle(i);
}
TweenHandle TweenSystem::rotateBy(GameObject& o, Vec3 by, double time) {
    uint32_t i = make(o, TweenKind::RotateBy, {}, time);
    cold_[i].param = by;
    hot_[i].space = Space::Local;
    return handle(i);
}
TweenHandle TweenSystem::scale(GameObject& o, Vec3 to, double time) {
    if (scaleWatcher) scaleWatcher(o, to);
    uint32_t i = make(o, TweenKind::Scale, to, time);
    hot_[i].space = Space::Local;
    return handle(i);
}
TweenHandle TweenSystem::jump(GameObject& o, Vec3 to, float height, int jumps, double time, Space s) {
    uint32_t i = make(o, TweenKind::Jump, to, time);
    hot_[i].space = s;
    hot_[i].easing = Ease::Linear;
    cold_[i].param = {height, float(std::max(1, jumps)), 0};
    return handle(i);
}
TweenHandle TweenSystem::punch(GameObject& o, Vec3 amount, double time) {
    uint32_t i = make(o, TweenKind::Punch, {}, time);
    hot_[i].space = Space::Local;
    hot_[i].easing = Ease::Punch;
    cold_[i].param = amount;
    return handle(i);
}
TweenHandle TweenSystem::alpha(GameObject& o, float to, double time) {
    return handle(make(o, TweenKind::Alpha, {to, 0, 0}, time));
}
TweenHandle TweenSystem::value(GameObject& owner, float from, float to, double time, TweenSetter set) {
    uint32_t i = make(owner, TweenKind::Value, {to, 0, 0}, time);
    hot_[i].from = {from, 0, 0};
    hot_[i].delta = {to - from, 0, 0};
    hot_[i].set(Started);  // the start value is given
    cold_[i].setter = std::move(set);
    return handle(i);
}

[[gnu::always_inline]] inline bool TweenSystem::stale() const {
    return game_.treeCounters().gone != resolvedAt_ || game_.treeCounters().tree != treeAt_;
}

// The update's short path needs a started tween with a duration to divide by.
void TweenSystem::markQuick(Hot& t) {
    if (t.obj && t.kind == TweenKind::Position && !t.obj->parent() && !(t.has(Started) && t.duration <= kEps)) t.set(Quick);
    else t.clear(Quick);
}

void TweenSystem::resolveTargets() {
    resolvedAt_ = game_.treeCounters().gone;
    treeAt_ = game_.treeCounters().tree;
    for (uint32_t i : active_) {
        Hot& t = hot_[i];
        if (!(t.flags & Live)) continue;
        t.obj = game_.resolve(warm_[i].target);
        markQuick(t);
    }
}

Vec3 TweenSystem::read(const Hot& t, const GameObject& o) const {
    switch (t.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
        case TweenKind::Punch:
            return t.space == Space::World ? worldPos(o) : o.localPosition;
        case TweenKind::Rotation: return t.space == Space::World ? o.worldRotation() : o.localRotation;
        case TweenKind::RotateBy: return o.localRotation;
        case TweenKind::Scale: return o.localScale;
        case TweenKind::Alpha: return {o.alpha(), 0, 0};
        case TweenKind::Value: return t.from;
    }
    return {};
}

void TweenSystem::startTween(uint32_t i, GameObject& o) {
    Hot& t = hot_[i];
    if (t.kind != TweenKind::Value) t.from = read(t, o);
    Vec3& to = warm_[i].to;
    if (t.kind == TweenKind::RotateBy) to = t.from + cold_[i].param;
    if (t.has(Speed)) {
        float dist = 0;
        switch (t.kind) {
            case TweenKind::Position:
            case TweenKind::Jump: {
                Vec3 d = mask({}, to - t.from, t.axes);
                dist = d.length();
                break;
            }
            case TweenKind::Rotation: dist = maxAbsDelta(t.from, to, t.axes); break;
            case TweenKind::RotateBy: dist = maxAbsDelta(t.from, to, AxisXYZ); break;
            case TweenKind::Scale: dist = maxAbsDelta(t.from, to, AxisXYZ); break;
            default: dist = std::fabs(to.x - t.from.x); break;
        }
        t.duration = t.duration > 0 ? dist / t.duration : 0;
    }
    t.delta = to - t.from;
    t.set(Started);
    markQuick(t);
}

void TweenSystem::apply(uint32_t i, GameObject& o, float k) {
    const Hot& t = hot_[i];
    float e = ease(t.easing, k);
    switch (t.kind) {
        case TweenKind::Position: {
            if (t.space == Space::World) setWorldPos(o, mask(worldPos(o), t.from + t.delta * e, t.axes));
            else o.localPosition = mask(o.localPosition, t.from + t.delta * e, t.axes);
            break;
        }
        case TweenKind::Jump: {
            const Vec3& p = cold_[i].param;
            Vec3 v = t.from + t.delta * k;
            float ph = std::fmod(k * p.y, 1.0f);
            if (k >= 1) ph = 0;
            v.y += p.x * 4 * ph * (1 - ph);
            if (t.space == Space::World) setWorldPos(o, v); else o.localPosition = v;
            break;
        }
        case TweenKind::Punch: {
            Cold& c = cold_[i];
            Vec3 off = c.param * e;
            o.localPosition = o.localPosition + (off - c.applied);
            c.applied = off;
            break;
        }
        case TweenKind::Rotation: {
            Vec3 cur = t.space == Space::World ? o.worldRotation() : o.localRotation;
            Vec3 v = mask(cur, t.from + t.delta * e, t.axes);
            if (t.space == Space::World) o.setWorldRotation(v); else o.localRotation = v;
            break;
        }
        case TweenKind::RotateBy: o.localRotation = t.from + t.delta * e; break;
        case TweenKind::Scale: o.localScale = t.from + t.delta * e; break;
        case TweenKind::Alpha: o.setAlpha(t.from.x + t.delta.x * e); break;
        case TweenKind::Value: {
            // In place: cold slots never move (a deque), and none is freed or reused before the
            // completions pass, so a setter that makes tweens cannot pull this one away.
            float v = t.from.x + t.delta.x * e;
            if (auto& set = cold_[i].setter) set(v);
            break;
        }
    }
}

void TweenSystem::release(uint32_t i) {
    Hot& t = hot_[i];
    t.flags = 0;
    t.obj = nullptr;
    Cold& c = cold_[i];
    c.setter = nullptr;
    c.complete = nullptr;
    c.owner = {};
    free_.push_back(i);
}

// A started tween's clock moves on by `left`; `k` is where it is on its curve (before easing).
// True when it ended.
[[gnu::always_inline]] inline bool TweenSystem::advance(Hot& t, double left, float& k) {
    if (t.duration <= kEps) {
        t.elapsed += left;
        k = 1;
        return true;
    }
    return advanceTimed(t, left, k);
}

// The same for a duration above zero.
[[gnu::always_inline]] inline bool TweenSystem::advanceTimed(Hot& t, double left, float& k) {
    double elapsed = t.elapsed + left;
    bool finished = false;
    if (t.loop == Loop::None) {
        finished = elapsed + kEps >= t.duration;
        k = finished ? 1.f : float(elapsed / t.duration);
    } else {
        // Loops recompute from a wrapped cursor so nothing drifts.
        while (elapsed >= t.duration) [[unlikely]] {
            elapsed -= t.duration;
            if (t.loop == Loop::PingPong) t.flags ^= Forward;
        }
        k = float(elapsed / t.duration);
        if (!(t.flags & Forward)) k = 1 - k;
    }
    t.elapsed = elapsed;
    return finished;
}

// One tween's frame; true when it finished. Inlined into the update loop.
[[gnu::always_inline]] inline bool TweenSystem::step(uint32_t i, double dt, uint64_t frame) {
    Hot* t = &hot_[i];
    if (t->flags & (Killed | Done)) return false;
    GameObject* o = t->obj;
    // Before the pause: a paused tween whose object went with its scene would never resume.
    if (!o || (t->kind == TweenKind::Value && ownerGone(i))) {
        t->set(Killed);
        killed_ = true;
        return false;
    }
    if (t->flags & Paused) return false;
    if (t->flags & Fresh) {
        if (warm_[i].madeFrame >= frame) return false;
        t->clear(Fresh);
    }
    double left = dt;
    if (!(t->flags & Started)) {
        Warm& w = warm_[i];
        if (w.delay > left + kEps) { w.delay -= left; return false; }
        left -= w.delay;
        w.delay = 0;
        startTween(i, *o);
    }
    float k;
    const bool finished = advance(*t, left, k);
    // The common case without a call: a top-level object moved in the world.
    if (t->kind == TweenKind::Position && !o->parent()) {
        float e = ease(t->easing, k);
        o->localPosition = mask(o->localPosition, t->from + t->delta * e, t->axes);
    } else {
        apply(i, *o, k);  // a value setter may make tweens and so move the hot slots
    }
    if (finished) hot_[i].set(Done);
    return finished;
}

void TweenSystem::update(double dt, uint64_t frame) {
    // Tweens run in slot order, as they always have (it decides who wins on one property).
    if (added_) std::sort(active_.begin(), active_.end());
    added_ = false;
    // Pass 1: advance and write values. Tweens made during this pass wait for the next frame.
    // The quick moves' writes are queued and made together: the objects' lines (one per tween,
    // scattered on the heap) are then fetched many at a time instead of one per tween's sums.
    finished_.clear();
    if (stale()) resolveTargets();
    const size_t n = active_.size();
    // Read through locals: a slow step may make tweens and so move these arrays.
    Hot* hot = hot_.data();
    const uint32_t* active = active_.data();
    if (writes_.size() < 3 * n) writes_.resize(3 * n);  // made with the slots, in make()
    Write* writes = writes_.data();
    Write* w = writes;
    for (size_t a = 0; a < n; ++a) {
        const uint32_t i = active[a];
        Hot& t = hot[i];
        // Most tweens in most frames: running moves of top-level objects. They take this short
        // path, which reads nothing of the object and queues its writes; everything else the
        // full step, after the writes queued so far.
        if ((t.flags & (Killed | Done | Paused | Fresh | Started | Quick)) != (Started | Quick)) [[unlikely]] {
            for (Write* q = writes; q != w; ++q) *q->to = q->value;  // in order, before the step reads
            if (step(i, dt, frame)) finished_.push_back(i);
            if (stale()) resolveTargets();  // a setter destroyed or reparented something
            hot = hot_.data();
            active = active_.data();
            w = writes = writes_.data();
            continue;
        }
        float k;
        const bool finished = advanceTimed(t, dt, k);  // quick ones have a duration
        // Only the named axes are written (a one-axis move leaves the others untouched).
        const float e = ease(t.easing, k);
        Vec3& p = t.obj->localPosition;
        if (t.axes & AxisX) *w++ = {&p.x, t.from.x + t.delta.x * e};
        if (t.axes & AxisY) *w++ = {&p.y, t.from.y + t.delta.y * e};
        if (t.axes & AxisZ) *w++ = {&p.z, t.from.z + t.delta.z * e};
        if (finished) [[unlikely]] {
            t.set(Done);
            finished_.push_back(i);
        }
    }
    for (Write* q = writes; q != w; ++q) *q->to = q->value;

    // Pass 2: completions, after every value of the frame is written. The completion is moved
    // out of its slot before it runs, so it may make tweens that reuse the slot.
    for (size_t f = 0; f < finished_.size(); ++f) {
        const uint32_t i = finished_[f];
        Cold& c = cold_[i];
        TweenDone fn = std::move(c.complete);
        ObjectId target = warm_[i].target;
        bool stopped = hot_[i].has(Killed) || ownerGone(i);  // stopped by an earlier completion, or its owner is gone
        release(i);
        if (fn && !stopped && game_.resolve(target)) game_.guard("tween completion", fn);
    }
    // Killed slots go now. A slot freed and made again this frame is listed twice: keep one.
    // Nothing to tidy in most frames: then the list is not walked again.
    if (finished_.empty() && !killed_) return;
    killed_ = false;
    ++tidies_;
    size_t keep = 0;
    for (uint32_t i : active_) {
        Hot& t = hot_[i];
        if ((t.flags & Live) && (t.flags & Killed)) release(i);
        if (!(t.flags & Live) || warm_[i].listed == tidies_) continue;
        warm_[i].listed = tidies_;
        active_[keep++] = i;
    }
    active_.resize(keep);
}

void TweenSystem::pauseAll(ObjectId o) {
    for (uint32_t i : active_) if (warm_[i].target == o) hot_[i].set(Paused);
}
void TweenSystem::resumeAll(ObjectId o) {
    for (uint32_t i : active_) if (warm_[i].target == o) hot_[i].clear(Paused);
}
void TweenSystem::stopAll(ObjectId o) {
    for (uint32_t i : active_)
        if (warm_[i].target == o) {
            hot_[i].set(Killed);
            killed_ = true;
        }
}
int TweenSystem::countFor(ObjectId o) const {
    int c = 0;
    for (uint32_t i : active_) c += !(hot_[i].flags & (Killed | Done)) && warm_[i].target == o;
    return c;
}
size_t TweenSystem::activeCount() const {
    size_t c = 0;
    for (uint32_t i : active_) c += !(hot_[i].flags & (Killed | Done));
    return c;
}
void TweenSystem::clear() {
    hot_.clear();
    warm_.clear();
    cold_.clear();
    active_.clear();
    free_.clear();
    finished_.clear();
}

}  // namespace tb
