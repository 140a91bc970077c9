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
}  // namespace

TweenData* TweenHandle::data() const {
    if (!sys_ || index_ >= sys_->pool_.size()) return nullptr;
    auto& t = sys_->pool_[index_];
    return (t.live && t.gen == gen_) ? &t : nullptr;
}
TweenHandle& TweenHandle::ease(Ease e) { if (auto* t = data()) t->easing = e; return *this; }
TweenHandle& TweenHandle::delay(double s) { if (auto* t = data()) t->delay = std::max(0.0, s); return *this; }
TweenHandle& TweenHandle::loop(Loop l) { if (auto* t = data()) t->loop = l; return *this; }
TweenHandle& TweenHandle::speedBased() { if (auto* t = data()) t->speed = true; return *this; }
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* t = data()) t->complete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onComplete(const Behaviour& owner, std::function<void()> fn) {
    if (auto* t = data()) {
        t->complete = std::move(fn);
        t->owner = owner.token();
        t->owned = true;
    }
    return *this;
}
bool TweenHandle::alive() const { auto* t = data(); return t && !t->killed && !t->done; }
void TweenHandle::kill() { if (auto* t = data()) t->killed = true; }

TweenHandle TweenSystem::make(GameObject& o, TweenKind k, Vec3 to, double time) {
    uint32_t i;
    if (!free_.empty()) { i = free_.back(); free_.pop_back(); }
    else { i = uint32_t(pool_.size()); pool_.emplace_back(); }
    auto& t = pool_[i];
    uint32_t gen = t.gen + 1;
    t = TweenData{};
    t.gen = gen;
    t.live = true;
    t.target = o.id();
    t.kind = k;
    t.to = to;
    t.duration = std::max(0.0, time);
    // Made during a scene load, before this frame's clock step: it is timed from the time it
    // was made, like a timer, so it advances in this frame and completes at made time + duration.
    t.madeFrame = game_.frameCount() - (game_.clockAdvanced_ ? 0 : 1);
    return TweenHandle(this, i, gen);
}

#define TB_SLOT(h) (*h.data())

TweenHandle TweenSystem::move(GameObject& o, Vec3 to, double time, Space s, uint8_t axes) {
    auto h = make(o, TweenKind::Position, to, time);
    TB_SLOT(h).space = s;
    TB_SLOT(h).axes = axes;
    return h;
}
TweenHandle TweenSystem::rotate(GameObject& o, Vec3 to, double time, Space s, uint8_t axes) {
    auto h = make(o, TweenKind::Rotation, to, time);
    TB_SLOT(h).space = s;
    TB_SLOT(h).axes = axes;
    return h;
}
TweenHandle TweenSystem::rotateBy(GameObject& o, Vec3 by, double time) {
    auto h = make(o, TweenKind::RotateBy, {}, time);
    TB_SLOT(h).param = by;
    TB_SLOT(h).space = Space::Local;
    return h;
}
TweenHandle TweenSystem::scale(GameObject& o, Vec3 to, double time) {
    if (scaleWatcher) scaleWatcher(o, to);
    auto h = make(o, TweenKind::Scale, to, time);
    TB_SLOT(h).space = Space::Local;
    return h;
}
TweenHandle TweenSystem::jump(GameObject& o, Vec3 to, float height, int jumps, double time, Space s) {
    auto h = make(o, TweenKind::Jump, to, time);
    TB_SLOT(h).space = s;
    TB_SLOT(h).param = {height, float(std::max(1, jumps)), 0};
    TB_SLOT(h).easing = Ease::Linear;
    return h;
}
TweenHandle TweenSystem::punch(GameObject& o, Vec3 amount, double time) {
    auto h = make(o, TweenKind::Punch, {}, time);
    TB_SLOT(h).param = amount;
    TB_SLOT(h).space = Space::Local;
    TB_SLOT(h).easing = Ease::Punch;
    return h;
}
TweenHandle TweenSystem::alpha(GameObject& o, float to, double time) {
    return make(o, TweenKind::Alpha, {to, 0, 0}, time);
}
TweenHandle TweenSystem::value(GameObject& owner, float from, float to, double time, std::function<void(float)> set) {
    auto h = make(owner, TweenKind::Value, {to, 0, 0}, time);
    TB_SLOT(h).from = {from, 0, 0};
    TB_SLOT(h).setter = std::move(set);
    TB_SLOT(h).started = true;  // the start value is given
    return h;
}
#undef TB_SLOT

Vec3 TweenSystem::read(const TweenData& t, const GameObject& o) const {
    switch (t.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
        case TweenKind::Punch:
            return t.space == Space::World ? o.worldPosition() : o.localPosition;
        case TweenKind::Rotation: return t.space == Space::World ? o.worldRotation() : o.localRotation;
        case TweenKind::RotateBy: return o.localRotation;
        case TweenKind::Scale: return o.localScale;
        case TweenKind::Alpha: return {o.alpha(), 0, 0};
        case TweenKind::Value: return t.from;
    }
    return {};
}

bool TweenSystem::startTween(TweenData& t, GameObject& o) {
    if (t.kind != TweenKind::Value) t.from = read(t, o);
    if (t.kind == TweenKind::RotateBy) t.to = t.from + t.param;
    if (t.speed) {
        float dist = 0;
        switch (t.kind) {
            case TweenKind::Position:
            case TweenKind::Jump: {
                Vec3 d = mask({}, t.to - t.from, t.axes);
                dist = d.length();
                break;
            }
            case TweenKind::Rotation: dist = maxAbsDelta(t.from, t.to, t.axes); break;
            case TweenKind::RotateBy: dist = maxAbsDelta(t.from, t.to, AxisXYZ); break;
            case TweenKind::Scale: dist = maxAbsDelta(t.from, t.to, AxisXYZ); break;
            default: dist = std::fabs(t.to.x - t.from.x); break;
        }
        t.duration = t.duration > 0 ? dist / t.duration : 0;
    }
    t.started = true;
    return true;
}

void TweenSystem::apply(TweenData& t, GameObject& o, float k) {
    float e = ease(t.easing, k);
    switch (t.kind) {
        case TweenKind::Position: {
            Vec3 cur = t.space == Space::World ? o.worldPosition() : o.localPosition;
            Vec3 v = mask(cur, lerp(t.from, t.to, e), t.axes);
            if (t.space == Space::World) o.setWorldPosition(v); else o.localPosition = v;
            break;
        }
        case TweenKind::Jump: {
            Vec3 v = lerp(t.from, t.to, k);
            float jumps = t.param.y, ph = std::fmod(k * jumps, 1.0f);
            if (k >= 1) ph = 0;
            v.y += t.param.x * 4 * ph * (1 - ph);
            if (t.space == Space::World) o.setWorldPosition(v); else o.localPosition = v;
            break;
        }
        case TweenKind::Punch: {
            Vec3 off = t.param * e;
            o.localPosition = o.localPosition + (off - t.applied);
            t.applied = off;
            break;
        }
        case TweenKind::Rotation: {
            Vec3 cur = t.space == Space::World ? o.worldRotation() : o.localRotation;
            Vec3 v = mask(cur, lerp(t.from, t.to, e), t.axes);
            if (t.space == Space::World) o.setWorldRotation(v); else o.localRotation = v;
            break;
        }
        case TweenKind::RotateBy: o.localRotation = lerp(t.from, t.to, e); break;
        case TweenKind::Scale: o.localScale = lerp(t.from, t.to, e); break;
        case TweenKind::Alpha: o.setAlpha(t.from.x + (t.to.x - t.from.x) * e); break;
        case TweenKind::Value:
            // Called through a copy: the setter may make tweens, which can move the pool (and it).
            if (auto set = t.setter) set(t.from.x + (t.to.x - t.from.x) * e);
            break;
    }
}

void TweenSystem::update(double dt, uint64_t frame) {
    // Pass 1: advance and write values. Tweens made during this pass wait for the next frame.
    std::vector<uint32_t> finished;
    const size_t n = pool_.size();
    for (uint32_t i = 0; i < n; ++i) {
        TweenData* t = &pool_[i];
        if (!t->live || t->killed || t->done || t->paused || t->madeFrame >= frame) continue;
        GameObject* o = game_.resolve(t->target);
        if (!o || (t->kind == TweenKind::Value && t->ownerGone())) { t->killed = true; continue; }
        // A value setter may make tweens and so move the pool: look the slot up again after it.
        auto write = [&](float k) { apply(*t, *o, k); t = &pool_[i]; };
        double step = dt;
        if (!t->started) {
            if (t->delay > step + kEps) { t->delay -= step; continue; }
            step -= t->delay;
            t->delay = 0;
            startTween(*t, *o);
        }
        t->elapsed += step;
        if (t->duration <= kEps) {
            write(1);
            t->done = true;
            finished.push_back(i);
            continue;
        }
        if (t->loop == Loop::None) {
            if (t->elapsed + kEps >= t->duration) {
                write(1);
                t->done = true;
                finished.push_back(i);
            } else {
                write(float(t->elapsed / t->duration));
            }
            continue;
        }
        // Loops recompute from a wrapped cursor so nothing drifts.
        while (t->elapsed >= t->duration) {
            t->elapsed -= t->duration;
            if (t->loop == Loop::PingPong) t->forward = !t->forward;
        }
        float k = float(t->elapsed / t->duration);
        write(t->forward ? k : 1 - k);
    }
    // Pass 2: completions, after every value of the frame is written.
    for (uint32_t i : finished) {
        auto& t = pool_[i];
        auto fn = std::move(t.complete);
        ObjectId target = t.target;
        bool stopped = t.killed || t.ownerGone();  // stopped by an earlier completion, or its script is gone
        t.live = false;
        t.setter = nullptr;
        t.owner.reset();
        free_.push_back(i);
        if (fn && !stopped && game_.resolve(target)) game_.guard("tween completion", fn);
    }
    for (uint32_t i = 0; i < pool_.size(); ++i) {
        auto& t = pool_[i];
        if (t.live && t.killed) { t.live = false; t.complete = nullptr; t.setter = nullptr; free_.push_back(i); }
    }
}

void TweenSystem::pauseAll(ObjectId o) {
    for (auto& t : pool_) if (t.live && t.target == o) t.paused = true;
}
void TweenSystem::resumeAll(ObjectId o) {
    for (auto& t : pool_) if (t.live && t.target == o) t.paused = false;
}
void TweenSystem::stopAll(ObjectId o) {
    for (auto& t : pool_) if (t.live && t.target == o) t.killed = true;
}
int TweenSystem::countFor(ObjectId o) const {
    int c = 0;
    for (auto& t : pool_) c += (t.live && !t.killed && !t.done && t.target == o);
    return c;
}
size_t TweenSystem::activeCount() const {
    size_t c = 0;
    for (auto& t : pool_) c += (t.live && !t.killed && !t.done);
    return c;
}
void TweenSystem::clear() {
    pool_.clear();
    free_.clear();
}

}  // namespace tb
