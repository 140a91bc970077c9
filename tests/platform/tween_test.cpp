/*
 * Runs tweens in a stepped engine and checks their values, their completion frame and their
 * behaviour when objects change under them. A tween is made on an object, shaped by chained calls
 * such as ease, delay and loop, and first advances in the frame after it was made. Tweens run in
 * slot order within a frame, so what one writes or destroys is seen by the later ones. Many cases
 * therefore depend on the order in which they make their tweens. Frames last 1/60 s, and the
 * expected numbers follow from that.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Counts completions and keeps the game time of the latest one. The callback from fn() points back
// to this object, so a Done must outlive the tweens and timers that use it.
struct Done {
    int runs = 0;
    double at = -1;
    std::function<void()> fn(Game& g) {
        return [this, &g] { ++runs; at = g.time(); };
    }
};

}  // namespace

TEST_CASE("engine: a tween completes in the frame at its start time plus delay plus duration, once") {
    struct Case { double duration, delay; bool fromUpdate; };
    // The durations and delays are whole numbers of frames, such as 0.3 s for 18, so the end falls
    // exactly on a frame and rounding could easily move it one too far.
    const Case cases[] = {{0.3, 0, false}, {1, 0, true}, {1.5, 0, false}, {2.5, 0, true},
                          {1, 0.3, false}, {1.5, 0.5, true}, {2.5, 0.3, true}, {0.3, 0.5, false}};
    for (auto c : cases) {
        CAPTURE(c.duration);
        CAPTURE(c.delay);
        CAPTURE(c.fromUpdate);
        Engine e;
        e.load("empty");
        e.step(6);
        GameObject& o = e.make("Mover");
        Done done;
        double made = -1;
        uint64_t madeFrame = 0;
        auto go = [&] {
            // The time and frame are read where the tween is made, because inside an update they
            // differ from those before the step.
            made = e.game->time();
            madeFrame = e.game->frameCount();
            e.game->tweens().move(o, {4, 0, 0}, c.duration).ease(Ease::Linear).delay(c.delay).onComplete(o, done.fn(*e.game));
        };
        if (c.fromUpdate) {
            Probe& p = e.attachProbe(o);
            e.step();  // starts
            p.onUpdate = [&](Probe& self) { self.onUpdate = nullptr; go(); };
        } else {
            go();
        }
        e.step();
        // In this variant the tween was made during the step just taken, so no frame has passed
        // for it yet. The other variant made it before the step.
        if (c.fromUpdate) REQUIRE(madeFrame == e.game->frameCount());
        const double end = made + c.delay + c.duration;
        // Nothing moves in the frame the tween is made, nor during its delay.
        while (e.game->time() + kDt < end - 1e-9) {
            CHECK(done.runs == 0);
            if (e.game->time() <= made + c.delay + 1e-9) CHECK(o.localPosition.x == doctest::Approx(0));
            else CHECK(o.localPosition.x < 4);
            e.step();
        }
        CHECK(done.runs == 0);
        e.step();  // the frame at `end`
        CHECK(e.game->time() == doctest::Approx(end).epsilon(1e-9));
        CHECK(done.runs == 1);
        CHECK(done.at == doctest::Approx(end).epsilon(1e-9));
        // Compared exactly: the last frame must write the target itself and not an interpolated
        // value close to it.
        CHECK(o.localPosition.x == 4);
        e.step(120);
        CHECK(done.runs == 1);
        CHECK(e.game->tweens().countFor(o.id()) == 0);
    }
}

TEST_CASE("engine: tweens made while a scene loads keep time with timers made there") {
    // Both are made in start at load; each should finish at (time when made) + 0.5.
    Engine e;
    Done tween, timer;
    double made = -1;
    e.registry.add("starter", [&] {
        // A behaviour whose start() is supplied by the test, so that the tween and the timer are
        // both made while load() is still running.
        struct Starter : Behaviour {
            std::function<void(Behaviour&)> fn;
            std::string_view typeName() const override { return "starter"; }
            void start() override { fn(*this); }
        };
        auto s = std::make_unique<Starter>();
        s->fn = [&](Behaviour& b) {
            Game& g = b.game();
            made = g.time();
            g.tweens().move(b.object(), {1, 0, 0}, 0.5).onComplete(b, tween.fn(g));
            g.timers().after(b, 0.5, timer.fn(g));
        };
        return std::unique_ptr<Behaviour>(std::move(s));
    });
    // One object named S with one script, whose type matches the name registered above; loading
    // the scene calls that factory.
    e.writeScene("starts", json::array({{{"name", "S"}, {"scripts", {{{"type", "starter"}}}}}}));
    e.load("starts");
    e.step(60);
    REQUIRE(tween.runs == 1);
    REQUIRE(timer.runs == 1);
    CHECK(timer.at == doctest::Approx(made + 0.5).epsilon(1e-9));
    CHECK(tween.at == doctest::Approx(made + 0.5).epsilon(1e-9));
}

TEST_CASE("engine: a delayed tween takes its start value when the delay ends") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Cup");
    e.game->tweens().move(o, {10, 0, 0}, 1).ease(Ease::Linear).delay(0.5);
    e.runUntil(e.game->time() + 0.25);
    o.localPosition.x = 4;  // moved by something else during the delay
    e.runUntil(e.game->time() + 0.25 + 0.5);
    // The start value is 4, taken when the delay ended, so half-way is (4 + 10) / 2 = 7. A start
    // taken when the tween was made would give 5.
    CHECK(o.localPosition.x == doctest::Approx(7).epsilon(1e-4));
    e.runUntil(e.game->time() + 0.5);
    CHECK(o.localPosition.x == 10);
}

TEST_CASE("engine: a zero-length tween sets its value and completes in the next frame") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Lid");
    o.sprite = Sprite{};
    Done done;
    e.game->tweens().alpha(o, 0.25f, 0).onComplete(o, done.fn(*e.game));
    // Even with no duration nothing is written at the moment of making; the value and the
    // completion both come with the next step.
    CHECK(o.alpha() == 1);
    e.step();
    CHECK(o.alpha() == 0.25f);
    CHECK(done.runs == 1);
    e.step(5);
    CHECK(done.runs == 1);
}

TEST_CASE("engine: looping tweens: ping-pong comes back exactly and never drifts, restart jumps back") {
    Engine e;
    e.load("empty");
    // doctest runs the case from the top for each SUBCASE, so each one gets a fresh engine and
    // scene.
    SUBCASE("ping-pong") {
        GameObject& o = e.make("Spoon", {1, 0, 0});
        auto h = e.game->tweens().move(o, {3, 0, 0}, 0.5).ease(Ease::Linear).loop(Loop::PingPong);
        const double t0 = e.game->time();
        e.runUntil(t0 + 0.5);
        CHECK(o.localPosition.x == doctest::Approx(3).epsilon(1e-5));
        e.runUntil(t0 + 1.0);  // two legs: back at the start
        CHECK(o.localPosition.x == doctest::Approx(1).epsilon(1e-5));
        float lo = 1, hi = 1;
        // Goes on to leg 1000, 500 s of game time, so an error added on each turn would grow until
        // it shows. Odd legs end at 3 and even ones at 1.
        for (int leg = 3; leg <= 1000; ++leg) {
            e.runUntil(t0 + 0.5 * leg - 0.25);
            CHECK(o.localPosition.x == doctest::Approx(2).epsilon(1e-4));  // always mid-way at mid-leg
            e.runUntil(t0 + 0.5 * leg);
            lo = std::min(lo, o.localPosition.x);
            hi = std::max(hi, o.localPosition.x);
            CHECK(o.localPosition.x == doctest::Approx(leg % 2 ? 3 : 1).epsilon(1e-4));
        }
        CHECK(lo >= 1 - 1e-4f);
        CHECK(hi <= 3 + 1e-4f);
        // A looping tween has no end of its own, so its handle stays alive.
        CHECK(h.alive());
    }
    SUBCASE("restart") {
        GameObject& o = e.make("Whisk");
        e.game->tweens().move(o, {0, 2, 0}, 0.5).ease(Ease::Linear).loop(Loop::Restart);
        const double t0 = e.game->time();
        e.runUntil(t0 + 0.25);
        CHECK(o.localPosition.y == doctest::Approx(1).epsilon(1e-5));
        e.runUntil(t0 + 0.5 - kDt);
        CHECK(o.localPosition.y > 1.9f);
        e.step(2);  // past the end: starts over from the start value
        // 0.5 s is 30 frames. The run stopped at frame 29, so two more steps reach frame 31, one
        // frame into the second pass: 2 * (1/60) / 0.5, about 0.067.
        CHECK(o.localPosition.y == doctest::Approx(2 * kDt / 0.5).epsilon(1e-4));
        e.runUntil(t0 + 500 + 0.25);
        CHECK(o.localPosition.y == doctest::Approx(1).epsilon(1e-3));
    }
}

TEST_CASE("engine: a speed-based tween takes distance over speed") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Handle");
    o.localRotation.z = 5;
    Done done;
    // With speedBased the number 45 is a speed in degrees per second, not a duration. From 5 to -5
    // is 10 degrees, so the tween takes 10/45 = 0.222 s.
    e.game->tweens().rotate(o, {0, 0, -5}, 45, Space::Local, AxisZ).ease(Ease::Linear).speedBased().onComplete(o, done.fn(*e.game));
    const double t0 = e.game->time();
    e.runUntil(t0 + 0.1);
    // After 0.1 s it has turned 4.5 degrees, and 5 - 4.5 = 0.5.
    CHECK(o.localRotation.z == doctest::Approx(0.5).epsilon(1e-4));
    e.runUntil(t0 + 10.0 / 45 - 1e-6);
    CHECK(done.runs == 1);  // 13.3 frames: completes in the 14th
    CHECK(done.at == doctest::Approx(t0 + 14 * kDt).epsilon(1e-9));
    CHECK(o.localRotation.z == -5);

    // Speed-based moves measure their path when they start.
    GameObject& m = e.make("Tray", {1, 1, 0});
    Done moved;
    e.game->tweens().move(m, {4, 5, 0}, 2).speedBased().onComplete(m, moved.fn(*e.game));  // 5 units at 2/s
    const double t1 = e.game->time();
    e.runUntil(t1 + 2.5 - kDt);
    CHECK(moved.runs == 0);
    e.step();
    CHECK(moved.runs == 1);
}

TEST_CASE("engine: single-axis and xy tweens leave the other axes to whoever else moves them") {
    Engine e;
    e.load("empty");
    GameObject& o = e.make("Bowl", {1, 2, 3});
    e.game->tweens().move(o, {9, 9, 9}, 1, Space::Local, AxisX);
    GameObject& p = e.make("Pan", {1, 2, 3});
    e.game->tweens().move(p, {9, 9, 9}, 1, Space::World, AxisXY);
    e.runUntil(e.game->time() + 0.5);
    // These axes are outside each tween's mask, so the values set here must still be there at the
    // end, though both targets name 9 for them.
    o.localPosition.y = 7;
    p.localPosition.z = -1;
    e.step(60);
    CHECK(o.localPosition == Vec3{9, 7, 3});
    CHECK(p.localPosition == Vec3{9, 9, -1});
}

TEST_CASE("engine: world and local tweens under a moved, turned and scaled parent") {
    Engine e;
    e.load("empty");
    GameObject& parent = e.make("Tray", {2, 1, 0});
    parent.localRotation.z = 90;
    parent.localScale = {2, 2, 1};
    GameObject& w = e.make("WorldChild", {1, 0, 0}, &parent);
    GameObject& l = e.make("LocalChild", {1, 0, 0}, &parent);
    // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and
    // shifted by (2, 1), which gives (2, 3).
    CHECK(w.worldPosition().x == doctest::Approx(2).epsilon(1e-5));
    CHECK(w.worldPosition().y == doctest::Approx(3).epsilon(1e-5));

    e.game->tweens().move(w, {-1, -2, 0}, 1, Space::World);
    e.game->tweens().move(l, {0, 1, 0}, 1, Space::Local);
    e.game->tweens().rotate(w, {0, 0, 30}, 1, Space::World, AxisZ);
    e.game->tweens().rotate(l, {0, 0, 30}, 1, Space::Local, AxisZ);
    e.runUntil(e.game->time() + 0.5);
    // A world tween has to work out the local position anew from the parent's current place. One
    // converted only once, at its start, would miss its world target after this move.
    parent.localPosition = {5, 5, 0};  // the parent moves mid-way
    e.step(40);
    Vec3 wp = w.worldPosition();
    CHECK(wp.x == doctest::Approx(-1).epsilon(1e-4));
    CHECK(wp.y == doctest::Approx(-2).epsilon(1e-4));
    // The parent is turned by 90 degrees, so the child's own rotation has to end at -60 for 30 in
    // the world.
    CHECK(w.worldRotation().z == doctest::Approx(30).epsilon(1e-4));
    CHECK(l.localPosition == Vec3{0, 1, 0});
    CHECK(l.localRotation.z == 30);
    Vec3 lp = l.worldPosition();  // local (0,1) under the parent: 2 units to the left of it
    // Local (0, 1) becomes (0, 2) by the scale and (-2, 0) by the turn; added to the parent's (5,
    // 5) that is (3, 5).
    CHECK(lp.x == doctest::Approx(3).epsilon(1e-4));
    CHECK(lp.y == doctest::Approx(5).epsilon(1e-4));
}

TEST_CASE("engine: pause, resume and stop act on one object's tweens only") {
    Engine e;
    e.load("empty");
    GameObject& a = e.make("A");
    GameObject& b = e.make("B");
    Done da, db, da2;
    auto& tw = e.game->tweens();
    tw.move(a, {1, 0, 0}, 1).ease(Ease::Linear).onComplete(a, da.fn(*e.game));
    tw.move(b, {1, 0, 0}, 1).ease(Ease::Linear).onComplete(b, db.fn(*e.game));
    const double t0 = e.game->time();
    e.runUntil(t0 + 0.25);
    // a stops with 0.75 s left and rests for 0.5 s, so it ends at t0 + 1.5 while b ends at t0 + 1.
    tw.pauseAll(a.id());
    e.runUntil(t0 + 0.75);
    CHECK(a.localPosition.x == doctest::Approx(0.25).epsilon(1e-5));
    CHECK(b.localPosition.x == doctest::Approx(0.75).epsilon(1e-5));
    tw.resumeAll(a.id());
    e.runUntil(t0 + 1);
    CHECK(db.runs == 1);
    CHECK(da.runs == 0);
    e.runUntil(t0 + 1.5);
    CHECK(da.runs == 1);
    CHECK(da.at == doctest::Approx(t0 + 1.5).epsilon(1e-9));

    tw.move(a, {5, 0, 0}, 1).onComplete(a, da2.fn(*e.game));
    tw.alpha(b, 0, 1);
    e.step(10);
    float stoppedAt = a.localPosition.x;
    tw.stopAll(a.id());
    CHECK(tw.countFor(a.id()) == 0);
    CHECK(tw.countFor(b.id()) == 1);
    e.step(120);
    // Stopping is not completing: the callback never runs and the object stays where it was,
    // without a jump to the target.
    CHECK(da2.runs == 0);
    CHECK(a.localPosition.x == stoppedAt);
}

TEST_CASE("engine: completions: stopping the own object inside one, destroyed objects, tweens made in one") {
    Engine e;
    e.load("empty");
    auto& tw = e.game->tweens();
    SUBCASE("stopAll of the object from inside its own completion") {
        GameObject& o = e.make("Dough");
        Done other, fresh;
        TweenHandle next;
        tw.move(o, {1, 0, 0}, 0.5).onComplete(o, [&] {
            // This stops the scale and alpha tweens while the engine is still handling the
            // finished move. The tween made on the next line must not be caught by the stop, nor
            // be lost when the finished one is released.
            tw.stopAll(o.id());
            next = tw.move(o, {0, 3, 0}, 0.5, Space::Local, AxisY).onComplete(o, fresh.fn(*e.game));
        });
        tw.scale(o, {2, 2, 2}, 1).onComplete(o, other.fn(*e.game));
        tw.alpha(o, 0, 2);
        e.runUntil(e.game->time() + 0.5);
        CHECK(tw.countFor(o.id()) == 1);  // only the one made after the stop
        CHECK(next.alive());
        e.runUntil(e.game->time() + 2);
        CHECK(other.runs == 0);
        CHECK(fresh.runs == 1);
        CHECK(o.localPosition.y == 3);
    }
    SUBCASE("never on a destroyed object") {
        GameObject& a = e.make("A");
        GameObject& b = e.make("B");
        GameObject& c = e.make("C");
        Done db, dc;
        // A and B finish in the same frame; A's completion destroys B.
        tw.move(a, {1, 0, 0}, 0.5).onComplete(a, [&] { e.scene().destroy(b); });
        // b also reaches its end in this frame, but a's completion has just destroyed it, so its
        // own completion must not run.
        tw.move(b, {1, 0, 0}, 0.5).onComplete(b, db.fn(*e.game));
        tw.move(c, {1, 0, 0}, 1).onComplete(c, dc.fn(*e.game));
        e.runUntil(e.game->time() + 0.5);
        e.scene().destroy(c);  // mid-way
        e.step(120);
        CHECK(db.runs == 0);
        CHECK(dc.runs == 0);
        CHECK(tw.activeCount() == 0);
    }
    SUBCASE("paused ones on a destroyed object are released too") {
        GameObject& a = e.make("Pulsing");
        GameObject& b = e.make("Held");
        Done done;
        tw.scale(a, {1.2f, 1.2f, 1}, 0.5).loop(Loop::PingPong);
        tw.value(b, 0, 1, 1, [](float) {}).onComplete(b, done.fn(*e.game));
        e.step(10);
        // A paused tween does not advance, so its release cannot depend on noticing the dead
        // object while advancing it.
        tw.pauseAll(a.id());
        tw.pauseAll(b.id());
        e.scene().destroy(a);
        e.scene().destroy(b);
        e.step(2);
        CHECK(tw.activeCount() == 0);
        CHECK(done.runs == 0);
    }
    SUBCASE("a tween made inside a completion advances from the next frame") {
        GameObject& o = e.make("Egg");
        tw.move(o, {1, 0, 0}, 0.5).onComplete(o, [&] { tw.move(o, {1, 6, 0}, 1, Space::Local, AxisY).ease(Ease::Linear); });
        e.runUntil(e.game->time() + 0.5);
        CHECK(o.localPosition.y == 0);
        e.step();
        // One frame of a 1 s tween to 6 gives 6 * kDt, or 0.1. The frame in which it was made adds
        // nothing.
        CHECK(o.localPosition.y == doctest::Approx(6 * kDt).epsilon(1e-5));
    }
    SUBCASE("a value tween whose setter makes more tweens") {
        GameObject& o = e.make("Counter");
        int calls = 0;
        Done done;
        // The last value makes enough tweens to move the pool in memory.
        tw.value(o, 0, 1, 0.25, [&](float v) {
            ++calls;
            // v is exactly 1 only in the last call. The pool may move while this setter runs, so
            // the engine must not hold on to a reference into it across the call.
            if (v == 1)
                for (int i = 0; i < 4000; ++i) tw.alpha(o, 0, 10);
        }).onComplete(o, done.fn(*e.game));
        e.step(30);
        // 0.25 s is 15 frames with one call in each, and none when the tween is made.
        CHECK(calls == 15);
        CHECK(done.runs == 1);
        CHECK(tw.countFor(o.id()) == 4000);
    }
}

TEST_CASE("engine: a tween whose object a setter destroyed earlier in the same frame writes nothing") {
    Engine e;
    e.load("empty");
    auto& tw = e.game->tweens();
    GameObject& keeper = e.make("Keeper");
    GameObject& b = e.make("B");
    Done done;
    // -1 means not looked yet; B only moves from 0 towards 5, so no real position can be negative.
    float seen = -1;
    bool destroyed = false;
    // Slot order: the destroying setter, then B's move, then a setter that looks at B while
    // it still exists in memory (it goes at the end of the frame).
    tw.value(keeper, 0, 1, 1, [&](float) {
        if (e.game->time() > 0.2 && !destroyed) {
            destroyed = true;
            e.scene().destroy(b);
        }
    });
    tw.move(b, {5, 0, 0}, 1, Space::World, AxisX).onComplete(b, done.fn(*e.game));
    tw.value(keeper, 0, 1, 1, [&](float) {
        if (destroyed && seen < 0) seen = b.localPosition.x;
    });
    float before = 0;
    while (!destroyed) {
        // Ends up holding B's position from before the frame in which it is destroyed. If seen
        // equals it, the move wrote nothing after the destruction.
        before = b.localPosition.x;
        e.step();
    }
    CHECK(seen == before);
    e.step(90);
    CHECK(done.runs == 0);
}

TEST_CASE("engine: a top-level object's move sees a new parent and is seen by later tweens in its frame") {
    Engine e;
    e.load("empty");
    auto& tw = e.game->tweens();
    GameObject& keeper = e.make("Keeper");
    // The tray stands at x = 10, so the world target 4 becomes 4 - 10 = -6 in its frame, the local
    // value checked at the end.
    GameObject& tray = e.make("Tray", {10, 0, 0});
    GameObject& b = e.make("B");
    float x = 0;  // where B is after each frame, in the world
    SUBCASE("reparented between frames") {
        tw.move(b, {4, 0, 0}, 1, Space::World, AxisX).ease(Ease::Linear);
        e.runUntil(e.game->time() + 0.5);
        x = b.worldPosition().x;
        b.setParent(&tray);
    }
    SUBCASE("reparented by a setter earlier in the same frame") {
        // Made before the move, so it takes an earlier slot and the new parent is in place when
        // the move runs in that same frame.
        tw.value(keeper, 0, 1, 1, [&](float v) { if (v > 0.5f && !b.parent()) b.setParent(&tray); });
        tw.move(b, {4, 0, 0}, 1, Space::World, AxisX).ease(Ease::Linear);
        while (!b.parent()) {
            // Read before each step, so x is B's place just before the frame that gives it a
            // parent.
            x = b.worldPosition().x;
            e.step();
        }
    }
    // The move goes on in the world, from where it was, not in the tray's frame.
    e.step();
    CHECK(b.worldPosition().x > x);
    CHECK(b.worldPosition().x < 4);
    e.step(60);
    CHECK(b.worldPosition().x == doctest::Approx(4).epsilon(1e-5));
    CHECK(b.localPosition.x == doctest::Approx(-6).epsilon(1e-5));
}

TEST_CASE("engine: a setter after a move in slot order reads the position written in its frame") {
    Engine e;
    e.load("empty");
    auto& tw = e.game->tweens();
    GameObject& keeper = e.make("Keeper");
    GameObject& b = e.make("B");
    std::vector<float> seen;
    // The move has to be made before the value tween: their order decides which runs first, and
    // the setter is meant to see this frame's position.
    tw.move(b, {5, 0, 0}, 1, Space::World, AxisX);
    tw.value(keeper, 0, 1, 1, [&](float) { seen.push_back(b.localPosition.x); });
    float before = 0;
    for (int i = 0; i < 30; ++i) {
        e.step();
        REQUIRE(!seen.empty());
        // Compared exactly. A position written late, after the setters, would make the setter
        // record the value of the frame before.
        CHECK(seen.back() == b.localPosition.x);
        CHECK(b.localPosition.x > before);
        before = b.localPosition.x;
    }
}
