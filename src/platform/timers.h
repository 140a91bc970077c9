#pragma once
// Timers and timed routines owned by an object (and optionally a behaviour).
//
// Due times are absolute. A timer started from inside a firing timer counts from that timer's
// due time, not from the frame, so a routine of twenty 0.31 s waits takes exactly 6.2 s.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/inline_function.h"

namespace tb {

class Game;

class TimerSystem {
public:
    explicit TimerSystem(Game& g) : game_(g) { timers_.reserve(64); }  // a level keeps about ten

    /// Runs `fn` after `seconds`. It is dropped if the owner object dies or `token` expires.
    uint64_t after(ObjectId owner, double seconds, InlineFunction<void()> fn, std::weak_ptr<void> token = {});
    void cancel(uint64_t id);
    void cancelAll(ObjectId owner);
    void pauseAll(ObjectId owner);
    void resumeAll(ObjectId owner);
    size_t pending() const;

    void update(double now);
    void clear() { timers_.clear(); }

private:
    struct Timer {
        uint64_t id;
        ObjectId owner;
        double due;
        std::weak_ptr<void> token;
        bool hasToken;
        bool paused = false;
        double pausedLeft = 0;
        bool dead = false;
        InlineFunction<void()> fn;
        uint64_t pass = 0;  // update pass that made it
    };
    Game& game_;
    std::vector<Timer> timers_;
    uint64_t next_ = 1;
    bool firing_ = false;
    uint64_t pass_ = 0;
    double firingDue_ = 0;
};

}  // namespace tb
