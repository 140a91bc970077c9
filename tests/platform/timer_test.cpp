/*
 * Steps a small engine frame by frame and checks when timer callbacks run. A timer is made with an
 * owner, a delay and a callback; it fires in the frame where game time reaches its due time, and
 * only while its owner lives. Callbacks write to locals captured by reference, which the checks
 * then read between steps. The later cases cover pausing by owner and cancelling through handles
 * that may have gone stale.
 */
#include <doctest/doctest.h>

#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

TEST_CASE("engine: a timer fires in the frame at its due time, once") {
    // 0.5 s is 2 frames of 0.25 and 5 frames of 0.1. 0.1 has no exact binary form, so rounding in
    // the summed time must not push the timer one frame late.
    for (double dt : {kDt, 0.25, 0.1}) {
        CAPTURE(dt);
        Engine e;
        e.load("empty", dt);
        e.step(3, dt);
        GameObject& o = e.make("Oven");
        const double t0 = e.game->time();
        std::vector<double> fired;
        e.game->timers().after(o, 0.5, [&] { fired.push_back(e.game->time()); });
        e.runUntil(t0 + 0.5 - dt, dt);
        CHECK(fired.empty());
        e.step(1, dt);
        REQUIRE(fired.size() == 1);
        CHECK(fired[0] == doctest::Approx(t0 + 0.5).epsilon(1e-9));
        e.step(40, dt);
        CHECK(fired.size() == 1);
        CHECK(e.game->timers().pending() == 0);
    }
}

TEST_CASE("engine: a routine of waits chained from timer callbacks carries the remainder") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Mixer");
    int steps = 0;
    double endedAt = -1;
    std::function<void()> wait = [&] {
        if (++steps == 20) { endedAt = e.game->time(); return; }
        // 0.31 s is 18.6 frames at 60 per second. Rounding each wait up to 19 frames would stretch
        // 20 waits to 380 frames; carrying the remainder gives 6.2 s, or 372.
        e.game->timers().after(o, 0.31, wait);
    };
    const double t0 = e.game->time();
    e.game->timers().after(o, 0.31, wait);
    e.runUntil(t0 + 6.2 - kDt);
    CHECK(steps == 19);
    e.step();
    CHECK(steps == 20);
    CHECK(endedAt == doctest::Approx(t0 + 6.2).epsilon(1e-9));
}

TEST_CASE("engine: timers of a destroyed object or a dead behaviour never fire") {
    Engine e;
    e.load("empty");
    GameObject& a = e.make("A");
    GameObject& b = e.make("B");
    Probe& p = e.attachProbe(b);
    Probe& q = e.attachProbe(b);
    e.step();
    int fired = 0;
    auto& tm = e.game->timers();
    tm.after(a, 0.5, [&] { ++fired; });
    tm.after(p, 0.5, [&] { ++fired; });
    e.step(10);
    e.scene().destroy(a);
    b.removeBehaviour(&p);
    // Made after the removal, from code that still holds the behaviour (a completion, say).
    tm.after(p, 0.1, [&] { ++fired; });
    // The same owner with a live behaviour still fires.
    int live = 0;
    tm.after(q, 0.1, [&] { ++live; });
    e.step(60);
    CHECK(fired == 0);
    CHECK(live == 1);
    // Timers of dead owners must also be released, not merely skipped.
    CHECK(tm.pending() == 0);
}

TEST_CASE("engine: a routine that waits no time takes one step per frame and never hangs") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Spinner");
    int steps = 0;
    std::function<void()> again = [&] {
        ++steps;
        // Set again from inside its own callback with no delay, the timer must wait for the next
        // frame, or a single step() would never return.
        e.game->timers().after(o, 0, again);
    };
    e.game->timers().after(o, 0, again);
    e.step();
    CHECK(steps == 1);
    e.step(9);
    CHECK(steps == 10);
}

TEST_CASE("engine: paused timers keep their remaining time") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Fridge");
    double at = -1;
    const double t0 = e.game->time();
    e.game->timers().after(o, 1, [&] { at = e.game->time(); });
    e.runUntil(t0 + 0.25);
    // 0.25 s of the 1 s has passed, so 0.75 s remains. Resumed at t0 + 2, the timer fires at t0 +
    // 2.75.
    e.game->timers().pauseAll(o.id());
    e.runUntil(t0 + 2);
    CHECK(at < 0);
    e.game->timers().resumeAll(o.id());
    e.runUntil(t0 + 3);
    CHECK(at == doctest::Approx(t0 + 2.75).epsilon(1e-9));
}

TEST_CASE("engine: a timer is cancelled through its handle, and a stale handle does nothing") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Oven");
    auto& tm = e.game->timers();
    int fired = 0, cancelled = 0;
    TimerHandle gone = tm.after(o, 0.2, [&] { ++cancelled; });
    TimerHandle done = tm.after(o, 0.1, [&] { ++fired; });
    CHECK(gone.alive());
    gone.cancel();
    CHECK_FALSE(gone.alive());
    e.step(12);
    CHECK(fired == 1);
    CHECK_FALSE(done.alive());  // fired
    // Both slots are free again and the next timers take them: the old handles must not reach them.
    TimerHandle a = tm.after(o, 0.1, [&] { fired += 10; });
    TimerHandle b = tm.after(o, 0.1, [&] { fired += 10; });
    gone.cancel();
    done.cancel();
    CHECK(a.alive());
    CHECK(b.alive());
    CHECK_FALSE(TimerHandle().alive());
    TimerHandle().cancel();
    e.step(12);
    // 1 from the first timer plus 10 from each of the two new ones. A stale handle that cancelled
    // one of them would leave 11.
    CHECK(fired == 21);
    CHECK(cancelled == 0);
    // Its owner gone with the scene, a timer will not fire, and its handle says so.
    TimerHandle late = tm.after(o, 0.5, [&] { ++cancelled; });
    // Loading again replaces the scene and removes the Oven, the owner of the waiting timer.
    e.load("empty");
    CHECK_FALSE(late.alive());
    e.step(60);
    CHECK(cancelled == 0);
}
