// Tap to place in a real kitchen gives what a drag gives: the same station steps and log lines.
#include <doctest/doctest.h>

#include "platform/ways_input.h"
#include "support/game_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The trace without its clock: what happened, in order.
std::vector<std::string> happenings(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> v;
    // Each event is taken by value, so erasing keys below leaves the fixture's recorded trace as
    // it was.
    for (auto e : events) {
        if (e.value("ev", "") == "ways") continue;  // the way's own account of itself
        // The tapped and dragged runs reach the same step after different numbers of frames, so
        // time and frame number would make equal events compare as different.
        e.erase("t");
        e.erase("frame");
        v.push_back(e.dump());
    }
    return v;
}

// Gives the screen point at the centre of the named object's volume, with the volume's offset
// taken through the object's transform. Without a volume it falls back to the object's own
// position. A missing name ends the test here.
Vec2 centreOf(Game& g, const std::string& name) {
    GameObject* o = g.find(name);
    REQUIRE(o);
    Vec3 c = o->volume ? o->toWorld({o->volume->offset.x, o->volume->offset.y, 0}) : o->worldPosition();
    return g.camera().worldToScreen(c);
}

}  // namespace

TEST_CASE("ways: tap to place in the bowl scene equals dragging onto the bowl") {
    const char* items[] = {"bsoda", "bpowder", "SBowl"};
    GameFixture dragged;
    dragged.load("scene1");
    dragged.run(0.5);
    for (const char* item : items) {
        Vec2 from = centreOf(*dragged.game, item), to = centreOf(*dragged.game, "Box");
        Input& in = dragged.game->input();
        in.fingerDown = true;
        // The 37 positions, one per frame, start exactly on the item (i = 0), pass halfway at i =
        // 18 and end exactly on the bowl at i = 36, so the release lands on the target.
        for (int i = 0; i <= 36; ++i) {
            in.fingerScreen = from + (to - from) * (float(i) / 36);
            dragged.frames(1);
        }
        in.fingerDown = false;
        dragged.frames(1);
        dragged.run(7);
    }

    GameFixture tapped;
    tapped.load("scene1");
    tapped.run(0.5);
    WaysInput ways(*tapped.game);
    ways.setWay(InputWay::Tap);
    Hands h;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The way must step before the game does, so that the frame that follows already sees
            // the input made from these hands.
            ways.step(h, 1.0 / 60);
            tapped.frames(1);
        }
    };
    auto tap = [&](Vec2 at) {
        h.finger = at;
        h.fingerDown = true;
        frames(1);
        h.fingerDown = false;
        frames(1);
    };
    for (const char* item : items) {
        CAPTURE(item);
        tap(centreOf(*tapped.game, item));
        frames(10);
        REQUIRE(ways.carrying());
        tap(centreOf(*tapped.game, "Box"));
        frames(20);
        CHECK_FALSE(ways.carrying());
        // Two taps of 2 frames and waits of 10 and 20 make 34 frames. With the 388 here each item
        // gets 422, a little over seven seconds at 60 a second, comparable to the wait after a
        // drag.
        frames(int(7 * 60) - 32);
    }
    CHECK(tapped.cheers() == 3);  // each pour was a step done
    // Comparing whole lists checks order and count too, so an extra, missing or swapped event
    // fails.
    CHECK(happenings(tapped.events) == happenings(dragged.events));
}
