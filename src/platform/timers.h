#pragma once
// Timers and timed routines, each owned by a script or an object.
//
// Due times are absolute. A timer started from inside a firing timer counts from that timer's
// due time, not from the frame, so a routine of twenty 0.31 s waits takes exactly 6.2 s.
#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/inline_function.h"
#include "platform/owner.h"

namespace tb {

class Game;
class TimerSystem;

/// A generation-checked handle of one timer: once the timer has fired or been cancelled the
/// handle is stale and does nothing, even when a new timer takes its slot.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerSystem* s, uint32_t index, uint32_t gen) : sys_(s), index_(index), gen_(gen) {}
    /// Still to fire: not fired, not cancelled, and its owner still here.
    bool alive() const;
    void cancel();

private:
    TimerSystem* sys_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;
};

class TimerSystem {
public:
    explicit TimerSystem(Game& g);

    /// Runs `fn` after `seconds`, unless its owner is gone by then.
    TimerHandle after(Owner owner, double seconds, InlineFunction<void()> fn);
    void cancelAll(ObjectId object);
    void pauseAll(ObjectId object);
    void resumeAll(ObjectId object);
    size_t pending() const { return pending_; }

    void update(double now);
    void clear();

private:
    friend class TimerHandle;
    struct Timer {
        Owner owner;
        double due = 0;
        uint64_t seq = 0;   // order made: of two due at once, the older fires first
        uint64_t pass = 0;  // update pass that made it
        double pausedLeft = 0;
        InlineFunction<void()> fn;
        uint32_t gen = 0;
        bool live = false;
        bool paused = false;
    };
    bool valid(uint32_t index, uint32_t gen) const { return index < slots_.size() && slots_[index].live && slots_[index].gen == gen; }
    void release(uint32_t index);

    Game& game_;
    std::vector<Timer> slots_;
    std::vector<uint32_t> free_;
    size_t pending_ = 0;
    uint64_t seq_ = 0;
    bool firing_ = false;
    uint64_t pass_ = 0;
    double firingDue_ = 0;
};

}  // namespace tb
