#include "platform/timers.h"

#include <algorithm>

#include "platform/game.h"

namespace tb {

namespace {
constexpr double kEps = 1e-7;
constexpr uint32_t kSlots = 64;  // a level keeps about ten at once
}  // namespace

bool TimerHandle::alive() const {
    return sys_ && sys_->valid(index_, gen_) && !sys_->slots_[index_].owner.gone(sys_->game_);
}
void TimerHandle::cancel() {
    if (sys_ && sys_->valid(index_, gen_)) sys_->release(index_);
}

TimerSystem::TimerSystem(Game& g) : game_(g) {
    // Slots made up front and handed out lowest first, so starting a timer in a frame takes a free one.
    slots_.resize(kSlots);
    free_.reserve(kSlots);
    for (uint32_t i = kSlots; i-- > 0;) free_.push_back(i);
}

TimerHandle TimerSystem::after(Owner owner, double seconds, InlineFunction<void()> fn) {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Timer& t = slots_[i];
    double base = firing_ ? firingDue_ : game_.time();
    t.owner = std::move(owner);
    t.due = base + std::max(0.0, seconds);
    t.seq = seq_++;
    t.pass = firing_ ? pass_ : 0;
    t.pausedLeft = 0;
    t.fn = std::move(fn);
    t.live = true;
    t.paused = false;
    ++pending_;
    return TimerHandle(this, i, t.gen);
}

void TimerSystem::release(uint32_t i) {
    Timer& t = slots_[i];
    t.live = false;
    ++t.gen;
    t.owner = {};
    t.fn = nullptr;
    --pending_;
    free_.push_back(i);
}

void TimerSystem::cancelAll(ObjectId object) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].owner.object() == object) release(i);
}
void TimerSystem::pauseAll(ObjectId object) {
    for (auto& t : slots_)
        if (t.live && t.owner.object() == object && !t.paused) { t.paused = true; t.pausedLeft = t.due - game_.time(); }
}
void TimerSystem::resumeAll(ObjectId object) {
    for (auto& t : slots_)
        if (t.live && t.owner.object() == object && t.paused) { t.paused = false; t.due = game_.time() + t.pausedLeft; }
}

void TimerSystem::clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) release(i);
}

void TimerSystem::update(double now) {
    // Fire in due order. Timers made while firing wait for the next frame, so a routine
    // that waits no time cannot spin forever inside one frame.
    ++pass_;
    for (;;) {
        uint32_t best = UINT32_MAX;
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            const Timer& t = slots_[i];
            if (!t.live || t.paused || t.pass == pass_ || t.due > now + kEps) continue;
            if (best == UINT32_MAX || t.due < slots_[best].due || (t.due == slots_[best].due && t.seq < slots_[best].seq))
                best = i;
        }
        if (best == UINT32_MAX) break;
        Timer& t = slots_[best];
        bool ok = !t.owner.gone(game_);
        auto fn = std::move(t.fn);
        double due = t.due;
        release(best);  // fired: its handle is stale from here, and the slot may be taken again
        if (!ok) continue;
        firing_ = true;
        firingDue_ = due;
        game_.guard("timer", fn);  // may grow slots_: `t` is not used after this
        firing_ = false;
    }
}

}  // namespace tb
