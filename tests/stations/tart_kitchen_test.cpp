// The tart kitchens after the bowl, on their real scene files: the crust poured into the tin and
// pressed into a shell ("scene9"), and the freezer run of "scene10" and "scene11".
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kitchen/shared_values.h"
#include "platform/ads_service.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using tb::GameObject;
using tb::Vec3;

namespace {

// Also turns frame counts into seconds: walk steps back by one of these before a mark, and the
// rubbing test multiplies its frame number by it.
constexpr double kFrame = 1.0 / 60;  // the game's step, headless and in the window

// Tight by default: one frame before an eased arrival is only a few thousandths away.
bool near(Vec3 a, Vec3 b, float tol = 1e-5f) {
    // The three axes are compared separately, so a point may be off by tol on all of them at once,
    // and a difference in z alone fails too.
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}
// The looser overload for scales, alphas and angles in degrees.
bool near(float a, float b, float tol = 1e-4f) { return std::fabs(a - b) <= tol; }

// World bounds with the edges excluded. Their middle is (-1.88, -1.81), the centre the rubbing
// test moves around, with 1.01 of room either way in x and 0.8 in y.
bool insidePressArea(Vec3 p) { return p.x > -2.89f && p.x < -0.87f && p.y > -2.61f && p.y < -1.01f; }

struct Kitchen : tb::test::GameFixture {
    using GameFixture::GameFixture;

    explicit Kitchen(const std::string& scene) {
        load(scene);
        frames(1);
    }

    // Sets the finger first and then runs a single frame, so that frame sees the new input. Every
    // call therefore moves the clock on by 1/60 s.
    void finger(Vec3 world, bool down) {
        game->input().fingerDown = down;
        game->input().fingerScreen = game->camera().worldToScreen(world);
        frames(1);
    }
    /// Where a press on the object lands: its touch volume's centre.
    Vec3 grip(const std::string& name) {
        GameObject& o = obj(name);
        Vec3 p = o.worldPosition();
        // The volume's offset is local to the object, so it goes through toWorld to pick up the
        // object's own position, turn and scale.
        if (o.volume) p = o.toWorld({o.volume->offset.x, o.volume->offset.y, 0});
        return p;
    }
    /// Carries `item` towards `target` a little each frame until its drag `drag` is taken off,
    /// and gives the time of that frame (the drop).
    double carry(const std::string& item, const std::string& target, const std::string& drag) {
        // Both ends are read before the press and not again, so the target must stand still. The
        // finger, not the item's own centre, is led to the target's position.
        Vec3 from = grip(item), to = obj(target).worldPosition();
        // Press first without moving, so the item is picked up at its grip before the finger sets
        // off.
        finger(from, true);
        // The whole way takes 120 frames, or 2 s, if the station does not take the item sooner.
        for (int i = 1; i <= 120; ++i) {
            float k = float(i) / 120;
            finger(from + (to - from) * k, true);
            if (!obj(item).script(drag)) {
                double t = game->time();
                // Lifted without running a frame: the release reaches the game in the next one,
                // and the returned time is still the current time when the caller starts its
                // timeline.
                game->input().fingerDown = false;
                return t;
            }
        }
        // FAIL ends the test case, so the return below it is not reached.
        FAIL("the station never took " << item);
        return 0;
    }
    // Takes two frames, one down and one up. The grip is read again for the release in case the
    // button moved while pressed.
    void tap(const std::string& button) {
        finger(grip(button), true);
        finger(grip(button), false);
    }
    // The small slack absorbs rounding in the summed frame times; without it a clock a hair short
    // of t would run one frame too many. A time already past runs nothing.
    void runUntil(double t) {
        while (game->time() + 1e-9 < t) frames(1);
    }
    bool playing(const std::string& sound) const { return count("sound", sound, "play") > count("sound", sound, "stop"); }
    // Counts log lines equal to the whole text; a line that merely contains it does not count.
    int logs(const std::string& text) const {
        auto l = game->log().lines();
        return int(std::count(l.begin(), l.end(), text));
    }
};

/// A step of a timeline: false one frame before `at`, true at `at`.
struct Mark {
    // Seconds after the t0 handed to walk.
    double at;
    const char* what;
    std::function<bool(Kitchen&)> done;
};

// The marks must be in rising order, as the clock cannot go back. With a mark at 2.0 the condition
// has to be false at about t0 + 1.983 and true at t0 + 2.0, which pins the event to one frame.
void walk(Kitchen& k, double t0, const std::vector<Mark>& marks) {
    for (const Mark& m : marks) {
        CAPTURE(std::string(m.what));
        k.runUntil(t0 + m.at - kFrame);
        // Catches an event that comes early and a condition that was true all along, which the
        // check at the mark would let through.
        CHECK_FALSE(m.done(k));
        k.runUntil(t0 + m.at);
        CHECK(m.done(k));
    }
}

/// The crust scene with the bowl poured and the press in the child's hand.
struct PressReady : Kitchen {
    PressReady() : Kitchen("scene9") {
        double t0 = carry("Bowl", "Box", "tartmixing_drag");
        // 9.2 s after the drop is when the press gets its drag, as the timeline of the pouring
        // test checks.
        runUntil(t0 + 9.2);
        // REQUIRE rather than CHECK: without the drag on the press, the tests built on this
        // fixture have nothing to move.
        REQUIRE(obj("Scaler").script("Empty_drag"));
        frames(1);
    }
    /// Presses the press and gives the grab offset from the finger to its centre.
    Vec3 take() {
        // Callers subtract the result from the point where they want the press. With an offset of
        // (0.1, 0.2), a finger at p - (0.1, 0.2) holds the press's centre at p.
        Vec3 at = grip("Scaler");
        finger(at, true);
        return obj("Scaler").worldPosition() - at;
    }
};

}  // namespace

TEST_CASE("crust: the bowl settles, tips and pours the dough in, leaves at 9.2 s, and the press is armed") {
    Kitchen k("scene9");
    CHECK(k.obj("Arrow1").alpha() == 1.f);
    const double t0 = k.carry("Bowl", "Box", "tartmixing_drag");
    CHECK(k.obj("Arrow").alpha() == 0.f);
    // The tin's volume closes in the very frame of the drop, so it cannot take a second item
    // during the pour.
    CHECK_FALSE(k.obj("Box").volume->enabled);
    // The orders 11, 13 and 14 put the dough layer in front of the bowl and bowlf in front of
    // both, so the dough shows inside the bowl.
    CHECK(k.obj("Bowl").sprite->order == 11);
    CHECK(k.obj("layer1").sprite->order == 13);
    CHECK(k.obj("bowlf").sprite->order == 14);
    auto bowl = [](Kitchen& f) -> GameObject& { return f.obj("Bowl"); };
    walk(k, t0, {
        {1.0, "over the tin", [&](Kitchen& f) { return near(bowl(f).worldPosition(), {0.44f, 0.34f, 0}); }},
        {2.0, "tipped, pouring", [&](Kitchen& f) { return near(bowl(f).localRotation.z, 60) && f.count("particles", "part2", "play") == 1; }},
        {6.0, "the dough is in", [](Kitchen& f) {
             // The dough in the tin must be at exactly full size while the layer in the bowl has
             // shrunk to 0.8, both in the same frame that the particles stop.
             return f.obj("doh").localScale == Vec3{1, 1, 1} && f.count("particles", "part2", "stop") == 1 &&
                    near(f.obj("layer1").localScale.x, 0.8f);
         }},
        {7.7, "upright again", [&](Kitchen& f) { return near(bowl(f).localRotation.z, 0) && bowl(f).localRotation.z == 0; }},
        {9.2, "gone, the press armed", [&](Kitchen& f) {
             return near(bowl(f).worldPosition(), {2.63f, -1.62f, 0}) && f.obj("Scaler").script("Empty_drag") &&
                    f.obj("Arrow").alpha() == 1.f;
         }},
    });
    CHECK(k.game->log().warnings().empty());
}

TEST_CASE("crust: the tin takes one pouring item; only the bowl pours, anything else closes it") {
    struct Row {
        const char* what;
        std::function<void(Kitchen&)> change;
        bool closes, pours;
    };
    const Row rows[] = {
        {"the bowl", [](Kitchen&) {}, true, true},
        {"another pouring item", [](Kitchen& f) { f.obj("Bowl").setName("Jug"); }, true, false},
        {"an item not tagged for pouring", [](Kitchen& f) { f.obj("Bowl").tag = "tra"; }, false, false},
        {"a volume not named Box", [](Kitchen& f) { f.obj("Box").setName("Tin"); }, false, false},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.what));
        Kitchen k("scene9");
        r.change(k);
        // A row may have renamed the item or the tin, so each is looked up under its first name
        // and then under the new one.
        GameObject* item = k.game->find("Bowl") ? k.game->find("Bowl") : k.game->find("Jug");
        GameObject* tin = k.game->find("Box") ? k.game->find("Box") : k.game->find("Tin");
        Vec3 from = item->worldPosition(), to = tin->worldPosition();
        // The finger holds the item 0.1 above its origin and goes 0.1 above the tin's, so the
        // item's origin lands on the tin's.
        k.finger(from + Vec3{0, 0.1f, 0}, true);
        k.finger(to + Vec3{0, 0.1f, 0}, true);
        k.frames(2);
        // Read while the finger is still down, as the reference for an item that is taken but not
        // poured.
        const Vec3 dropped = item->worldPosition();
        k.finger(to, false);
        // Longer than the 9.2 s pour, so every row is judged after its movement has ended.
        k.run(10);
        CHECK(tin->volume->enabled == !r.closes);
        CHECK(bool(k.obj("Scaler").script("Empty_drag")) == r.pours);
        CHECK(near(k.obj("doh").localScale.x, r.pours ? 1.f : 0.f));
        // Taken but not poured: it stays where it was let go; not taken: it went home.
        if (r.closes && !r.pours) CHECK(near(item->worldPosition(), dropped));
        if (!r.closes) CHECK(near(item->worldPosition(), from));
    }
}

TEST_CASE("crust: the press finishes on the 200th frame inside the tin, however a child rubs") {
    // Rubbing in x and y around the tin's middle; at 60 steps a second the same 200 frames
    // inside take the same time on any display.
    struct Rub {
        const char* what;
        // With 1.01 of room in x, a reach of 0.8 stays inside the tin, while 1.6 crosses the rim
        // on both sides.
        float ax, ay;   // reach of the rub in world units
        double period;  // seconds for one back-and-forth
        int drags;      // the finger lifts this many times on the way
        bool finishes;
    };
    const Rub rubs[] = {
        {"held still on the dough", 0, 0, 1, 0, true},
        {"slow strokes across the tin", 0.8f, 0.3f, 2.0, 0, true},
        {"fast scrubbing", 0.5f, 0.2f, 0.2, 0, true},
        {"big strokes over the rim and back", 1.6f, 0.5f, 1.2, 0, true},
        {"three separate goes", 0.6f, 0.2f, 0.7, 2, true},
        {"rubbing beside the tin", 0.4f, 0.2f, 0.8, 0, false},
    };
    for (const Rub& r : rubs) {
        CAPTURE(std::string(r.what));
        PressReady k;
        const int cheers = k.cheers();
        // The row that must not finish rubs around x = 0.5. Its reach of 0.4 takes it from 0.1 to
        // 0.9, well to the right of the area's edge at -0.87.
        const Vec3 centre = r.finishes ? Vec3{-1.88f, -1.81f, 0} : Vec3{0.5f, -1.6f, 0};
        Vec3 offset = k.take();
        int inside = 0, frames = 0, lifts = 0, finishedAt = -1;
        double firstInside = -1, finishTime = -1;
        // A limit of 20 s, so a press that does not finish ends the loop instead of hanging the
        // test.
        while (frames < 1200) {
            // The phase in radians: at a period of 0.2 s one back-and-forth takes 12 frames.
            double s = frames * kFrame * 2 * tb::kPi / r.period;
            // y runs at twice the rate of x, so the path is a figure of eight and not a straight
            // line.
            Vec3 p = centre + Vec3{r.ax * float(std::sin(s)), r.ay * float(std::sin(2 * s)), 0};
            k.finger(p - offset, true);
            ++frames;
            GameObject& press = k.obj("Scaler");
            // The test keeps its own count from the press's position after the frame, independent
            // of the count in the game.
            if (insidePressArea(press.worldPosition())) {
                ++inside;
                if (firstInside < 0) firstInside = k.game->time();
            }
            // Losing its drag is the sign that the press has finished. The current frame is
            // already in the count by then.
            if (!press.script("Empty_drag")) {
                finishedAt = inside;
                finishTime = k.game->time();
                break;
            }
            // With two lifts these come after 70 and 140 frames inside. Finishing at 200 in total
            // then shows that lifting the finger does not reset the count.
            if (lifts < r.drags && inside == 70 * (lifts + 1)) {
                k.finger(p - offset, false);
                CHECK(near(press.worldPosition(), {0.45f, -1.9f, 0}));  // home between goes
                ++lifts;
                // Every new go needs a fresh offset, because the press is back home. The rub's own
                // frame number does not advance here, so the stroke resumes where it broke off.
                offset = k.take();
            }
        }
        if (!r.finishes) {
            CHECK(finishedAt == -1);
            CHECK(k.obj("tart").localScale.x == 0.f);
            CHECK(k.obj("doh").localScale.x == 1.f);
            continue;
        }
        CHECK(finishedAt == 200);
        CHECK(lifts == r.drags);
        // From the first to the 200th frame there are 199 steps, about 3.317 s. Rows that lift or
        // cross the rim also spend time outside, so they are left out.
        if (r.drags == 0 && r.ax < 1)  // never outside: exactly 200 steps of the game's frame
            CHECK(finishTime - firstInside == doctest::Approx(199 * kFrame));
        // It goes back to its place beside the tin, not left standing in the shell.
        k.finger(k.obj("Scaler").worldPosition(), false);
        k.run(2);
        CHECK(near(k.obj("Scaler").worldPosition(), {0.45f, -1.9f, 0}, 0.02f));
        CHECK(k.cheers() == cheers + 1);
        CHECK(near(k.obj("tart").localScale.x, 0.995f, 2e-3f));
        CHECK(near(k.obj("Next").localPosition, {3.71f, -2.22f, 0}, 0.02f));
        CHECK(k.game->log().warnings().empty());
    }
}

TEST_CASE("crust: Next leads to the freezer; the celebration alone changes nothing") {
    Kitchen k("scene9");
    auto* moulding = k.obj("TartMoulding").script("tartmoulding");
    REQUIRE(moulding);
    // Called twice by hand before any pouring: both calls cheer, yet the bowl keeps its drag and
    // no scene change is waiting.
    moulding->invoke("particalfunction");
    moulding->invoke("particalfunction");
    CHECK(k.cheers() == 2);
    CHECK(k.obj("Bowl").script("tartmixing_drag"));
    CHECK(k.game->pendingScene().empty());
    moulding->invoke("NextBtn");
    k.frames(1);
    CHECK(k.game->sceneName() == "scene10");
}

// ---------------------------------------------------------------------------------- freezer

namespace {

/// A freezer scene with the mould carried in and the door shut; the tap on "on" at `on`.
struct FreezerOn : Kitchen {
    // The 2 s after the drop cover the mould going in and the door shutting, so tests on this
    // fixture start from a closed freezer.
    explicit FreezerOn(const std::string& scene = "scene10") : Kitchen(scene) {
        carry("mould", "Box1", "tartfitdrag");
        run(2);
        REQUIRE(obj("on").button->enabled);
        tap("on");
        // Taken after the tap's second frame, so the timelines count from the release and not from
        // the press.
        on = game->time();
    }
    double on = 0;
};

}  // namespace

TEST_CASE("freezer: the mould goes in, the door shuts and 'on' is ready; the plate takes nothing yet") {
    Kitchen k("scene10");
    CHECK(tb::traybool(*k.game) == 0);
    CHECK_FALSE(k.obj("on").button->enabled);
    // The plate's volume stays off until the mould has come out again, 2 s after "off".
    CHECK_FALSE(k.obj("Box3").volume->enabled);
    const double t0 = k.carry("mould", "Box1", "tartfitdrag");
    CHECK(k.obj("Arrow1").alpha() == 0.f);
    // Mould 12, tart 13 and mouldf 15 keep the tart between the back and the front of the mould.
    CHECK(k.obj("mould").sprite->order == 12);
    CHECK(k.obj("mouldf").sprite->order == 15);
    CHECK(k.obj("tart").sprite->order == 13);
    walk(k, t0, {
        {1.5, "inside, the door coming round", [](Kitchen& f) {
             GameObject& m = f.obj("mould");
             return near(m.worldPosition(), {-1.85f, -1.47f, 0}) && near(m.localScale.x, 0.7f) &&
                    f.obj("close").sprite->order == 23 && f.obj("on").button->enabled && f.obj("Arrow").alpha() == 1.f;
         }},
        {2.0, "the door shut", [](Kitchen& f) { return f.obj("close").localRotation.x == 0.f; }},
    });
    // Under "on", pointing up: above it the arrow would lie over the window's corner buttons.
    CHECK(near(k.obj("Arrow").worldPosition().x, k.obj("on").worldPosition().x));
    CHECK(k.obj("Arrow").worldPosition().y < k.obj("on").worldPosition().y);
    CHECK(near(k.obj("Arrow").localRotation.z, 180));
    CHECK(k.game->log().warnings().empty());
}

TEST_CASE("freezer: from 'on', the dial at 2 s, the needle from 2 s to 5 s, 'off' armed at 5.5 s") {
    FreezerOn k;
    CHECK(tb::traybool(*k.game) == 1);
    CHECK_FALSE(k.obj("on").button->enabled);
    CHECK(k.obj("Arrow").alpha() == 0.f);
    // Half a turn in the 3 s from 2.0 to 5.0 is 60 degrees a second, so the needle reaches -90 at
    // 3.5 s and is still short of it one frame earlier.
    walk(k, k.on, {
        {2.0, "the dial is in and ticking", [](Kitchen& f) {
             return near(f.obj("watch").worldPosition(), {1.3f, 0.2f, 0}) && f.playing("clocksound");
         }},
        {3.5, "the needle half way", [](Kitchen& f) { return f.obj("neddle").localRotation.z <= -90.f + 1e-3f; }},
        {5.0, "the needle has swept half a turn", [](Kitchen& f) {
             return near(f.obj("neddle").localRotation.z, -180) && !f.playing("clocksound");
         }},
        {5.5, "'off' armed", [](Kitchen& f) { return f.obj("off").button->enabled && f.obj("Arrow").alpha() == 1.f; }},
        {7.5, "the dial has left", [](Kitchen& f) { return near(f.obj("watch").worldPosition(), {8, 0.2f, 0}); }},
    });
    CHECK(near(k.obj("Arrow").worldPosition().x, k.obj("off").worldPosition().x));
    CHECK(k.obj("Arrow").worldPosition().y < k.obj("off").worldPosition().y);
    CHECK(k.game->log().warnings().empty());
}

TEST_CASE("freezer: from 'off', the door open at 0.5 s, the mould out and carriable at 2 s, then set down") {
    FreezerOn k;
    k.runUntil(k.on + 5.5);
    k.tap("off");  // while the dial is still leaving: nothing waits for it
    const double off = k.game->time();
    // Read after the tap, so the one extra cheer expected at 2 s belongs to the mould coming out
    // and not to the button.
    const int cheers = k.cheers();
    CHECK_FALSE(k.obj("off").button->enabled);
    walk(k, off, {
        {0.5, "the door fell open behind the mould", [](Kitchen& f) {
             // Order 10 is below the mould's 12, so the open door is drawn behind it.
             return near(f.obj("close").localRotation.x, -100) && f.obj("close").sprite->order == 10;
         }},
        {2.0, "the mould is out and carriable", [&](Kitchen& f) {
             GameObject& m = f.obj("mould");
             return near(m.worldPosition(), {-1.85f, -2.17f, 0}) && near(m.localScale.x, 1) && m.script("tartfitdrag") &&
                    m.volume->enabled && f.obj("Box3").volume->enabled && f.cheers() == cheers + 1;
         }},
    });
    // The dial keeps to the timetable started by "on": two seconds after "off" it is past its own
    // 7.5 s and has left.
    CHECK(near(k.obj("watch").worldPosition(), {8, 0.2f, 0}));
    k.frames(1);
    // The mould carries a drag of the same name again, this time for the plate, so the same helper
    // can tell when it is taken.
    const double down = k.carry("mould", "Box3", "tartfitdrag");
    CHECK(k.obj("Arrow").alpha() == 0.f);
    CHECK(k.obj("Arrow1").alpha() == 0.f);
    walk(k, down, {
        {1.5, "on the plate", [](Kitchen& f) { return near(f.obj("mould").worldPosition(), {2.9f, -1.99f, 0}); }},
        {3.0, "Next is in", [](Kitchen& f) { return near(f.obj("Next").localPosition, {3.9f, 0.05f, 0}); }},
    });
    // Unlike the tin in the crust scene, the plate keeps its volume on after taking the mould.
    CHECK(k.obj("Box3").volume->enabled);
    CHECK(k.game->log().warnings().empty());
}

TEST_CASE("freezer: the filling goes into the frozen shell once the child can see it, not behind the curtain or a card") {
    for (bool card : {false, true}) {
        CAPTURE(card);
        Kitchen k;
        if (card) {  // the main menu starts the ads; they are loaded when the freezer opens
            k.load("mainmenu");
            k.run(1.5);
        }
        k.load("scene11");
        GameObject& tart = *k.obj("mould").child("tart");
        GameObject& cream = k.obj("Cream");
        const Vec3 inBowl = cream.worldPosition();
        // Exact comparisons on purpose: even a slight move of the cream means the filling has
        // begun.
        auto untouched = [&] { return tart.sprite->resource == "tart_shell_frozen" && cream.worldPosition() == inBowl; };
        k.run(3);  // the curtain takes about 3.3 s
        CHECK(k.obj("Loading").activeSelf());
        CHECK(untouched());
        // Brings the time since loading to 3.5 s, just past the curtain, when a card shows in the
        // run that came through the menu.
        k.run(0.5);
        CHECK(k.game->ads().fullScreen() == card);
        if (card) {
            // Waiting 3 s behind the card is more than twice the 1.2 s the filling needs below, so
            // a filling that ignored the card would show here.
            k.run(3);
            CHECK(untouched());
            k.play("tap AdClose");
        }
        k.run(1.2);
        CHECK(tart.sprite->resource == "tart_shell_filled");
        CHECK(cream.alpha() == 0.f);
        CHECK(k.game->log().warnings().empty());
    }
}

TEST_CASE("freezer: what comes out looks frozen, and twinkles once it is out") {
    for (const char* scene : {"scene10", "scene11"}) {
        CAPTURE(scene);
        FreezerOn k(scene);
        GameObject& tart = *k.obj("mould").child("tart");
        GameObject& frozen = *k.obj("mould").child("frozen");
        GameObject& twinkle = *k.obj("mould").child("FrostSparkle1");
        k.runUntil(k.on + 5.5);
        CHECK(tart.alpha() == 1.f);
        CHECK(frozen.alpha() == 0.f);
        k.tap("off");
        const double off = k.game->time();
        // The two looks swap at once on the tap, while the mould is still inside, so it already
        // appears frozen when it comes out.
        CHECK(tart.alpha() == 0.f);
        CHECK(frozen.alpha() == 1.f);
        CHECK(twinkle.localScale.x == 0.f);  // not while the mould is still inside
        // The mould is out at 2 s, so 0.4 s later the sparkle should be well grown; by 4 s it has
        // shrunk away again.
        k.runUntil(off + 2.4);
        CHECK(twinkle.localScale.x > 0.5f);
        k.runUntil(off + 4);
        // Near zero, epsilon acts as an absolute margin of about 0.01, because Approx adds 1 to
        // the size it scales by.
        CHECK(twinkle.localScale.x == doctest::Approx(0).epsilon(0.01));
    }
}

TEST_CASE("freezer: OnBtn with any other number does nothing; either place takes any tray-tagged item") {
    FreezerOn k;
    // Past the dial's exit at 7.5 s, so nothing begun by "on" is still moving when the positions
    // are noted.
    k.runUntil(k.on + 8);
    auto* freezing = k.obj("TartFreezing").script("tartfreezing");
    const Vec3 door = k.obj("close").localRotation, mould = k.obj("mould").worldPosition();
    for (int n : {0, 3, -1}) freezing->invoke("OnBtn", n);
    // Longer than the 2 s it takes to bring the mould out, so a sequence started by mistake would
    // have changed the door or the mould.
    k.run(3);
    CHECK(k.obj("close").localRotation == door);
    CHECK(k.obj("mould").worldPosition() == mould);
    CHECK(k.obj("off").button->enabled);

    Kitchen other("scene11");
    // The new name leaves the tag alone, so being accepted shows that the place does not go by the
    // name.
    other.obj("mould").setName("tin");
    other.carry("tin", "Box1", "tartfitdrag");
    other.run(1.6);
    CHECK(near(other.obj("tin").worldPosition(), {-1.85f, -1.47f, 0}));
}

TEST_CASE("freezer: Next logs the scene it leaves and goes by its name") {
    tb::test::TempDir dir;
    // Works on a copy of the scenes, so an extra one can be added without touching the source
    // folder.
    for (auto& e : fs::directory_iterator(fs::path(TB_SOURCE_DIR) / "scenes")) fs::copy(e.path(), dir.path / e.path().filename());
    // Same content as scene10 under another name: if Next stays put here, it can be due to nothing
    // but the name.
    fs::copy(dir.path / "scene10.json", dir.path / "coldroom.json");
    struct Row {
        const char* from;
        const char* to;  // "" stays
    };
    for (const Row& r : {Row{"scene10", "scene11"}, Row{"scene11", "counter1"}, Row{"coldroom", ""}}) {
        CAPTURE(std::string(r.from));
        Kitchen k(std::make_unique<tb::MemorySettings>(), 1, dir.path.string());
        // Set to 1 before loading, so the 0 found afterwards proves that loading resets it.
        tb::traybool(*k.game) = 1;
        k.load(r.from);
        CHECK(tb::traybool(*k.game) == 0);  // every freezer run starts with the first carry
        k.obj("TartFreezing").script("tartfreezing")->invoke("NextBtn");
        k.frames(2);
        CHECK(k.logs(std::string("Load level :") + r.from) == 1);
        // An empty `to` starts with the terminating zero, so the expected scene falls back to the
        // one it came from.
        CHECK(k.game->sceneName() == (*r.to ? r.to : r.from));
    }
}
