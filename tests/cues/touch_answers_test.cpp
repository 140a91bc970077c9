// The answers the engine and the cues give to touches no scene script handles: a tap sound
// on buttons, a shake and a soft sound on what is not usable yet, and the idle help.
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "cues/idle_help.h"
#include "cues/touch_answers.h"
#include "platform/object.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::IdleHelp;
using tb::Vec3;

namespace {

// Drives the touch answers and the idle help through a whole game and judges them by the logged
// events and by where the help's objects are. The constructor installs the answers before a test
// loads its scene; a test then acts by script text or by touch(), lets time run, and counts clips
// or reads positions and alpha. Nothing here clears the event log, so within one test the expected
// clip counts build on the touches before.
struct Answers : tb::test::GameFixture {
    Answers() { tb::installTouchAnswers(*game); }
    int clips(const std::string& name) const { return countEvents("clip", "name", name); }
    // The input holds screen coordinates, so the world point goes through the camera first; the
    // frame is what makes the game see the new finger state.
    void fingerAt(Vec3 world, bool down) {
        game->input().fingerDown = down;
        game->input().fingerScreen = game->camera().worldToScreen(world);
        frames(1);
    }
    // Press and release at the same point, so it costs two frames and an item that can be dragged
    // is picked up and put down without being carried.
    void touch(Vec3 world) { fingerAt(world, true); fingerAt(world, false); }
    IdleHelp& help() {
        auto* h = obj("IdleHelp").get<IdleHelp>();
        REQUIRE(h);
        return *h;
    }
};

}  // namespace

TEST_CASE("every button tap plays the tap sound once, before its operation runs") {
    struct Case { const char* scene; const char* button; const char* settings; };
    for (Case c : {Case{"mainmenu", "OK", ""}, Case{"selection", "donuts", ""}, Case{"selection1", "Level1", "setting level1 1\nset levelcount 1\n"}}) {
        CAPTURE(c.scene);
        Answers a;
        a.play(std::string(c.settings) + "scene " + c.scene + "\nwait 2.5\ntap " + c.button + "\nwait 0.1\n");
        CHECK(a.clips(tb::kTapClip) == 1);
    }
    Answers a;
    a.play("scene scene1\nwait 0.5\ndrag bsoda Box 0.6\n");  // a drag is no button: no tap
    CHECK(a.clips(tb::kTapClip) == 0);
}

TEST_CASE("a touch on something not usable yet shakes it with a soft sound and changes nothing else") {
    Answers a;
    a.play("setting level1 2\nset levelcount 1\nscene selection1\nwait 0.5\n");
    // With level1 at 2 the third level is still closed; the idle help test at the end sets it to 3
    // and expects Level3 as the newest open one.
    GameObject& locked = a.obj("Level3");
    const Vec3 home = locked.localPosition;
    a.touch(locked.worldPosition());
    CHECK(a.clips(tb::kNotNowClip) == 1);
    // The offset is sampled after each frame and the largest kept, because a single reading could
    // fall on a moment when the swing passes through home.
    float widest = 0;
    for (int i = 0; i < 24; ++i) {
        a.frames(1);
        widest = std::max(widest, std::fabs(locked.localPosition.x - home.x));
    }
    CHECK(widest > 0.03f);
    a.run(0.2);
    CHECK(locked.localPosition.x == doctest::Approx(home.x).epsilon(1e-4));
    CHECK(a.game->pendingScene().empty());
    CHECK(a.game->sceneName() == "selection1");

    // doctest runs the test case again from its top for each subcase, so each one starts with one
    // soft sound already counted.
    SUBCASE("a second touch while it shakes adds no second shake") {
        a.touch(locked.worldPosition());
        a.touch(locked.worldPosition());
        // One from the touch above plus one from the first of these two; the other lands during
        // the shake and adds none.
        CHECK(a.clips(tb::kNotNowClip) == 2);
        a.run(0.5);
        // A shake begun from a displaced position would end away from home, which this would show.
        CHECK(locked.localPosition.x == doctest::Approx(home.x).epsilon(1e-4));
    }
    SUBCASE("an open level and an empty spot get no such answer") {
        a.touch(a.obj("Level1").worldPosition());
        CHECK(a.clips(tb::kNotNowClip) == 1);
        CHECK(a.clips(tb::kTapClip) == 1);
        a.touch({-4.5f, 3.0f, 0});
        CHECK(a.clips(tb::kNotNowClip) == 1);
    }
    SUBCASE("in a bowl the next ingredient answers, the armed one is taken") {
        // The log survives the scene change: the locked bpowder raises the count from 1 to 2, and
        // bsoda leaves it at 2 but plays the pick-up sound instead.
        a.play("scene scene1\nwait 0.5\n");
        a.touch(a.obj("bpowder").worldPosition());
        CHECK(a.clips(tb::kNotNowClip) == 2);
        a.touch(a.obj("bsoda").worldPosition());
        CHECK(a.clips(tb::kNotNowClip) == 2);
        CHECK(a.count("sound", "touch", "play") == 1);
    }
}

TEST_CASE("idle help: the arrow over the armed item after 5 s, the hand showing the drag after 10 s") {
    Answers a;
    a.load("scene1");
    GameObject& arrow = a.obj("HelpArrow");
    GameObject& hand = a.obj("HelpHand");
    GameObject& soda = a.obj("bsoda");
    // The readings lie on either side of the two delays: 4.8 s and 5.2 s for the arrow, then 10.2
    // s for the hand. The target is already known before anything is shown.
    a.run(4.8);
    CHECK(arrow.alpha() == 0);
    CHECK(a.help().target().item == soda.id());
    CHECK(a.help().target().place == a.obj("Box").id());
    a.run(0.4);
    CHECK(arrow.alpha() == 1);
    CHECK(arrow.worldPosition().x == doctest::Approx(soda.worldPosition().x));
    CHECK(arrow.worldPosition().y > soda.worldPosition().y + 0.5f);
    CHECK(hand.alpha() == 0);
    a.run(5);
    CHECK(hand.alpha() > 0.5f);
    const float startDist = (hand.worldPosition() - a.obj("Box").worldPosition()).length();
    a.run(0.7);
    // By 10.9 s the hand must have come more than 0.5 units nearer to the bowl, which proves that
    // it travels and does not just appear.
    CHECK((hand.worldPosition() - a.obj("Box").worldPosition()).length() < startDist - 0.5f);

    SUBCASE("a touch that does not help (a locked item) leaves the help on") {
        a.touch(a.obj("bpowder").worldPosition());
        CHECK(arrow.alpha() == 1);
    }
    SUBCASE("a useful touch hides it and the count starts again") {
        a.touch(soda.worldPosition());  // picked up and let go away from the bowl
        a.frames(1);
        CHECK(arrow.alpha() == 0);
        CHECK(hand.alpha() == 0);
        // The count runs from the useful touch, so the same 4.8 s and 5.2 s readings apply again.
        a.run(4.8);
        CHECK(arrow.alpha() == 0);
        a.run(0.4);
        CHECK(arrow.alpha() == 1);
    }
    SUBCASE("a new scene starts the count again") {
        a.load("scene2");
        a.frames(1);
        CHECK(arrow.alpha() == 0);
        CHECK(hand.alpha() == 0);
    }
}

TEST_CASE("idle help follows what the scene arms: the spoon goes to the jar first, then nothing while a station works") {
    Answers a;
    a.play("scene scene2\nwait 0.5\ndrag Milk Box 0.6\nwait 1\n");
    CHECK_FALSE(a.help().target().item);  // the milk pours: nothing to touch
    // Ten seconds without a touch are twice the arrow's delay, yet it must stay hidden.
    a.run(9);
    CHECK(a.obj("HelpArrow").alpha() == 0);
    a.run(1);
    CHECK(a.help().target().item == a.obj("spoon").id());
    CHECK(a.help().target().place == a.obj("back").id());
}

TEST_CASE("idle help points at an enabled button when nothing is carried, and at nothing hidden or off screen") {
    Answers a;
    a.play("setting level1 3\nset levelcount 1\nscene selection1\nwait 0.5\n");
    CHECK(a.help().target().item == a.obj("Level3").id());  // the newest open level
    // A button is tapped where it stands, so the target asks for no drag.
    CHECK_FALSE(a.help().target().drag);
    a.play("scene scene1\nwait 0.5\n");
    // "Next" waits enabled off screen; only the soda box is usable.
    CHECK(a.help().target().item == a.obj("bsoda").id());
}
