#include "platform/timers.h"

#include <algorithm>

#include "platform/game.h"

namespace tb {

namespace {
constexpr double kEps = 1e-7;
}

uint64_t TimerSystem::after(ObjectId owner, double seconds, InlineFunction<void()> fn, std::weak_ptr<void> token) {
    double base = firing_ ? firingDue_ : game_.time();
    // A token that has already expired still counts: only an empty one means "no behaviour".
    const std::weak_ptr<void> none;
    bool hasToken = token.owner_before(none) || none.owner_before(token);
    timers_.push_back(Timer{next_, owner, base + std::max(0.0, seconds), std::move(token), hasToken, false, 0, false,
                            std::move(fn), firing_ ? pass_ : 0});
    return next_++;
}

void TimerSystem::cancel(uint64_t id) {
    for (auto& t : timers_) if (t.id == id) t.dead = true;
}
void TimerSystem::cancelAll(ObjectId owner) {
    for (auto& t : timers_) if (t.owner == owner) t.dead = true;
}
void TimerSystem::pauseAll(ObjectId owner) {
    for (auto& t : timers_)
        if (t.owner == owner && !t.paused) { t.paused = true; t.pausedLeft = t.due - game_.time(); }
}
void TimerSystem::resumeAll(ObjectId owner) {
    for (auto& t : timers_)
        if (t.owner == owner && t.paused) { t.paused = false; t.due = game_.time() + t.pausedLeft; }
}
size_t TimerSystem::pending() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void TimerSystem::update(double now) {
    // Fire in due order. Timers made while firing wait for the next frame, so a routine
    // that waits no time cannot spin forever inside one frame.
    ++pass_;
    for (;;) {
        Timer* best = nullptr;
        for (auto& t : timers_)
            if (!t.dead && !t.paused && t.pass != pass_ && t.due <= now + kEps && (!best || t.due < best->due))
                best = &t;
        if (!best) break;
        best->dead = true;
        bool ok = game_.resolve(best->owner) && !(best->hasToken && best->token.expired());
        if (!ok) continue;
        auto fn = std::move(best->fn);
        firing_ = true;
        firingDue_ = best->due;
        game_.guard("timer", fn);  // may grow timers_: `best` is not used after this
        firing_ = false;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

}  // namespace tb
