// The ways to play over a small scene: the scan order, the scan step and dwell time on the
// simulated clock, the restart after a selection, a held switch, the arrow keys, tap to place.
#include <doctest/doctest.h>

#include "platform/ways_input.h"
#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Two rows of buttons (B3 a little above its row's line), an item and a place below them.
json waysScene() {
    auto button = [](const char* name, float x, float y) {
        return json{{"name", name}, {"pos", {x, y}}, {"sprite", sprite(0.9f, 0.9f, 5)},
                    {"button", {{"target", "Ctl"}, {"script", "probe"}, {"op", "tap"}}}};
    };
    return json::array({
        {{"name", "Ctl"}, {"scripts", {probeScript()}}},
        button("B2", 2, 1), button("B1", -3, 1), button("B3", -1, 1.3f),
        {{"name", "I"}, {"pos", {0, -1}}, {"sprite", sprite(1, 1, 5)}, {"volume", {{"size", {1, 1}}}},
         {"scripts", {probeScript({{"touch", true}})}}},
        {{"name", "P"}, {"pos", {3, -2}}, {"volume", {{"size", {1.2, 1.2}}}}, {"scripts", {probeScript()}}},
    });
}

struct Ways : Engine {
    WaysInput ways{*game};
    Hands hands;
    Vec3 grab;
    Ways(InputWay w) {
        loadObjects(waysScene());
        step();  // the scripts start
        ways.setWay(w);
        // The item follows the finger as the kitchens' drags do.
        auto finger = [this] { return game->camera().screenToWorld(game->input().fingerScreen); };
        probe("I").onPressed = [this, finger](Probe& p) { grab = p.object().worldPosition() - finger(); };
        probe("I").onDragged = [this, finger](Probe& p) { p.object().setWorldPosition(finger() + grab); };
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ways.step(hands, kDt);
            step();
        }
    }
    std::string lit() {
        const Usable* u = ways.highlight();
        GameObject* o = u ? game->resolve(u->id) : nullptr;
        return !u ? "-" : u->kind == UsableKind::PutBack ? "back " + o->name() : o ? o->name() : "?";
    }
    void press() {  // the select switch, one frame down and one up
        hands.select = true;
        frames();
        hands.select = false;
        frames();
    }
    void waitFor(const std::string& name, int most = 2000) {
        for (int i = 0; i < most && lit() != name; ++i) frames();
        REQUIRE(lit() == name);
    }
};

std::vector<std::string> names(Game& g, const std::vector<Usable>& list) {
    std::vector<std::string> v;
    for (auto& u : list) v.push_back(g.resolve(u.id)->name());
    return v;
}

}  // namespace

TEST_CASE("ways: the usable things read in rows from the top, left to right, the same each time") {
    Ways w(InputWay::Switch1);
    std::vector<Usable> list;
    listUsable(*w.game, {}, list);
    CHECK(names(*w.game, list) == std::vector<std::string>{"B1", "B3", "B2", "I"});
    for (int i = 0; i < 3; ++i) {
        std::vector<Usable> again;
        listUsable(*w.game, {}, again);
        CHECK(names(*w.game, again) == names(*w.game, list));
    }
    // A disabled button is not offered; while the item is carried, the place and the way back are.
    w.game->setButtonEnabled(w.obj("B3"), false);
    listUsable(*w.game, {}, list);
    CHECK(names(*w.game, list) == std::vector<std::string>{"B1", "B2", "I"});
    listUsable(*w.game, w.obj("I").id(), list);
    REQUIRE(list.size() == 2);
    CHECK(list[0].kind == UsableKind::PutBack);
    CHECK(list[1].kind == UsableKind::Place);
    CHECK(mostUseful(list) == 1);
}

TEST_CASE("ways: one switch moves the highlight once per scan step, from the most useful thing") {
    for (double stepSeconds : {0.5, 1.5, 5.0}) {
        CAPTURE(stepSeconds);
        Ways w(InputWay::Switch1);
        w.ways.setScanStep(stepSeconds);
        w.frames();
        CHECK(w.lit() == "I");  // the item beats the buttons
        const int frames = int(std::lround(stepSeconds * 60));
        w.frames(frames - 1);
        CHECK(w.lit() == "I");
        w.frames();
        CHECK(w.lit() == "B1");  // round to the start of the screen
        w.frames(frames);
        CHECK(w.lit() == "B3");
    }
    Ways w(InputWay::Switch1);
    w.ways.setScanStep(0.1);  // kept inside what a parent can choose
    CHECK(w.ways.scanStep() == WaysInput::kScanMin);
    w.ways.setScanStep(60);
    CHECK(w.ways.scanStep() == WaysInput::kScanMax);
}

TEST_CASE("ways: after a selection the scan starts again from the most useful thing") {
    Ways w(InputWay::Switch1);
    w.waitFor("B2");
    w.press();
    CHECK(w.probe("Ctl").taps == 1);
    w.frames(2);
    CHECK(w.lit() == "I");
    // Picked up: the place comes first, then the way back; chosen, the item goes there as dropped.
    w.press();
    w.frames(12);
    CHECK(w.ways.carrying());
    CHECK(w.lit() == "P");
    CHECK(w.probe("I").presses == 1);
    CHECK(w.game->input().fingerDown);
    w.press();
    w.frames(25);
    CHECK_FALSE(w.game->input().fingerDown);
    CHECK(w.probe("I").releases == 1);
    CHECK(w.probe("P").entered == std::vector<std::string>{"I"});
    CHECK(w.lit() == "I");
}

TEST_CASE("ways: a switch held down selects once, and a second switch turns on two-switch scanning") {
    Ways w(InputWay::Switch1);
    w.waitFor("B1");
    w.hands.select = true;
    w.frames(600);  // ten seconds held
    CHECK(w.probe("Ctl").taps == 1);
    CHECK(w.ways.selections() == 1);
    w.hands.select = false;
    w.frames();
    // The moving switch: the highlight now waits for it.
    w.hands.next = true;
    w.frames();
    CHECK(w.ways.way() == InputWay::Switch2);
    const std::string after = w.lit();
    w.hands.next = false;
    w.frames(600);
    CHECK(w.lit() == after);
    w.hands.next = true;
    w.frames();
    CHECK(w.lit() != after);
}

TEST_CASE("ways: the arrow keys go to the nearest thing that way") {
    struct Case {
        const char* from;
        int dx, dy;
        const char* to;
    } cases[] = {{"I", 0, -1, "B3"}, {"B3", -1, 0, "B1"}, {"B1", 1, 0, "B3"}, {"B3", 1, 0, "B2"}, {"B2", 0, 1, "I"}, {"B1", -1, 0, "B1"}};
    for (auto& c : cases) {
        CAPTURE(c.from);
        CAPTURE(c.to);
        Ways w(InputWay::Keys);
        w.frames();
        // Walk to the start by the list itself, then press the arrow once.
        for (int i = 0; i < 4 && w.lit() != c.from; ++i) {
            w.hands.dx = 1;
            w.frames();
            w.hands.dx = 0;
            w.frames();
            if (w.lit() == "B2" && std::string(c.from) != "B2") {
                w.hands.dx = -1, w.frames(), w.hands.dx = 0, w.frames();
                w.hands.dx = -1, w.frames(), w.hands.dx = 0, w.frames();
            }
        }
        REQUIRE(w.lit() == c.from);
        w.hands.dx = c.dx;
        w.hands.dy = c.dy;
        w.frames();
        w.hands = {};
        w.frames();
        CHECK(w.lit() == c.to);
    }
}

TEST_CASE("ways: dwell taps after the dwell time; moving off first cancels") {
    for (double dwell : {0.5, 1.2, 3.0}) {
        CAPTURE(dwell);
        Ways w(InputWay::Dwell);
        w.ways.setDwellTime(dwell);
        w.frames();
        w.hands.pointerSeen = true;
        w.hands.finger = w.game->camera().worldToScreen({-3, 1, 0});  // on B1
        const int frames = int(std::lround(dwell * 60));
        w.frames(frames - 10);
        CHECK(w.ways.dwellProgress() > 0.5);
        w.hands.finger = w.game->camera().worldToScreen({-3, -2.5f, 0});  // off everything
        w.frames();
        CHECK(w.ways.dwellProgress() == 0);
        w.hands.finger = w.game->camera().worldToScreen({-3, 1, 0});
        w.frames(frames - 1);
        CHECK(w.probe("Ctl").taps == 0);
        w.frames(4);
        CHECK(w.probe("Ctl").taps == 1);
        // Resting on: no second tap until the pointer has left.
        w.frames(frames * 3);
        CHECK(w.probe("Ctl").taps == 1);
    }
}

TEST_CASE("ways: tap to place holds a tapped item, puts it on a tapped place, and a drag still drags") {
    Ways w(InputWay::Tap);
    Camera& cam = w.game->camera();
    auto tapAt = [&](Vec3 p) {
        w.hands.finger = cam.worldToScreen(p);
        w.hands.fingerDown = true;
        w.frames();
        w.hands.fingerDown = false;
        w.frames();
    };
    tapAt({0, -1, 0});
    w.frames(10);
    CHECK(w.ways.carrying());
    CHECK(w.obj("I").worldPosition().y > -0.8f);  // lifted to the held pose
    tapAt({-3.5f, -2.5f, 0});  // anywhere else: back where it was picked up, then let go
    w.frames(12);
    CHECK_FALSE(w.ways.carrying());
    CHECK(w.probe("I").releases == 1);
    CHECK(w.probe("P").entered.empty());
    w.obj("I").localPosition = {0, -1, 0};
    tapAt({0, -1, 0});
    w.frames(10);
    tapAt({3, -2, 0});
    w.frames(20);
    CHECK(w.probe("I").releases == 2);
    CHECK(w.probe("P").entered == std::vector<std::string>{"I"});
    // A drag is passed through as it is.
    w.obj("I").localPosition = {0, -1, 0};
    w.hands.fingerDown = true;
    w.hands.finger = cam.worldToScreen({0, -1, 0});
    w.frames();
    for (int i = 1; i <= 10; ++i) {
        w.hands.finger = cam.worldToScreen({0.2f * i, -1, 0});
        w.frames();
        CHECK(w.game->input().fingerScreen == w.hands.finger);
    }
    w.hands.fingerDown = false;
    w.frames();
    CHECK_FALSE(w.ways.carrying());
    CHECK(w.probe("I").releases == 3);
}

TEST_CASE("ways: touch hands the finger to the game unchanged") {
    Ways w(InputWay::Touch);
    w.hands.fingerDown = true;
    w.hands.finger = {123, 456};
    w.hands.select = true;
    w.frames();
    CHECK(w.game->input().fingerDown);
    CHECK(w.game->input().fingerScreen == Vec2{123, 456});
    CHECK(w.ways.highlight() == nullptr);
}

TEST_CASE("ways: what the highlight is on stands still, and moves on once the highlight leaves") {
    Ways w(InputWay::Switch1);
    GameObject& b1 = w.obj("B1");
    w.game->tweens().move(b1, {-3, 1.4f, 0}, 0.5).loop(Loop::PingPong);
    w.waitFor("B1");
    w.frames(2);
    const Vec3 held = b1.worldPosition();
    w.frames(80);  // most of a scan step
    CHECK(b1.worldPosition() == held);
    w.waitFor("B3");
    w.frames(5);
    CHECK(b1.worldPosition().y != held.y);
}
