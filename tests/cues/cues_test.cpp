// The hint arrow placement and the attention and ambient effects, on the simulated clock.
#include <doctest/doctest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cues/down_arrow.h"
#include "cues/effects.h"
#include "platform/easing.h"
#include "platform/object.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::Vec3;

namespace {

// Fixture over the scenes in tests/data/cues, with settings kept in memory. Log lines join the
// same event list as the particle events, so a test can check the order between the two kinds.
struct CueScenes : tb::test::GameFixture {
    explicit CueScenes(const std::string& scene, double firstDt = 1.0 / 60)
        : GameFixture(std::make_unique<tb::MemorySettings>(), 1, tb::test::sceneFolder("tests/data/cues")) {
        // The sink is added before load, so lines logged while the scene loads are recorded too.
        // It holds this, so the fixture must stay where it was built while the game can log.
        game->log().addSink([this](const std::string& line, bool) { events.push_back({{"ev", "log"}, {"line", line}}); });
        load(scene, firstDt);
    }
    // Counts only behaviours not marked removed, since a removed one can still be in the object's
    // list.
    int live(GameObject& o, std::string_view type) {
        int n = 0;
        for (auto& b : o.behaviours()) n += (!b->removed() && b->typeName() == type);
        return n;
    }
    // Takes a place in scene units and turns it into the screen position the input expects, then
    // runs one frame so the game has seen the press, move or release on return.
    void fingerAt(Vec3 world, bool down) {
        game->input().fingerDown = down;
        game->input().fingerScreen = game->camera().worldToScreen(world);
        frames(1);
    }
    // Events as "ev:name" (or the log line), for order checks.
    std::vector<std::string> story() const {
        std::vector<std::string> v;
        // Log entries carry "line"; an event of another kind must carry "name" to be written here.
        for (auto& e : events)
            v.push_back(e["ev"] == "log" ? std::string(e["line"]) : std::string(e["ev"]) + ":" + std::string(e["name"]));
        return v;
    }
};

}  // namespace

TEST_CASE("cues: two placements in one frame leave one hidden bob at the second place, the scene's left bob gone") {
    CueScenes f("fx");
    GameObject& arrow = f.obj("Arrow");
    f.frames(6);  // the scene's LeftArrowEffect is moving it
    CHECK(arrow.worldPosition().x > 1.f);

    tb::downArrow(*f.game, -1, 0.5f);
    // Without this the arrow would still be hidden from the first placement, and the alpha check
    // below would not show that the second call hides it again.
    arrow.setAlpha(1);  // a station shows it in between
    tb::downArrow(*f.game, 2, -0.5f);
    // These checks run before another frame, so the placement itself must remove the old effect,
    // move the arrow and hide it.
    CHECK(f.live(arrow, "LeftArrowEffect") == 0);
    CHECK(f.live(arrow, "DownArrowEffect") == 1);
    CHECK(arrow.alpha() == 0.f);
    CHECK(arrow.worldPosition() == Vec3{2, -0.5f, 0});
    // No tween yet: the left bob's is gone and the new bob has not started its own.
    CHECK(f.game->tweens().countFor(arrow.id()) == 0);

    // Next frame the bob starts; it moves from the frame after.
    f.frames(1);
    // Exactly one: a second tween would mean that the first placement's bob had survived.
    CHECK(f.game->tweens().countFor(arrow.id()) == 1);
    CHECK(arrow.worldPosition() == Vec3{2, -0.5f, 0});
    // A leg is 0.5 s, or 30 frames. Even legs end at the bottom, -0.7, and odd legs back at -0.5.
    for (int leg = 0; leg < 4; ++leg) {
        f.frames(15);
        // Half a leg, either way round, is the curve's midpoint.
        CHECK(arrow.worldPosition().y ==
              doctest::Approx(-0.5f - 0.2f * tb::ease(tb::Ease::OutSine, 0.5f)).epsilon(1e-4));
        f.frames(15);
        CHECK(arrow.worldPosition().y == doctest::Approx(leg % 2 ? -0.5f : -0.7f).epsilon(1e-4));
        CHECK(arrow.worldPosition().x == doctest::Approx(2));
    }
    CHECK(arrow.alpha() == 0.f);
}

TEST_CASE("cues: effect motions, easings, speeds and loops from where the object stands") {
    enum class L { PingPong, Restart, Once };
    // One row follows one number of one effect; an effect that changes two, such as height and
    // depth, has two rows.
    struct Motion {
        const char* effect;
        const char* object;
        std::function<float(GameObject&)> read;
        float from, to;  // after the start frame, and the end of the first leg
        double leg;      // seconds
        tb::Ease ease;
        L loop;
    };
    auto x = [](GameObject& o) { return o.worldPosition().x; };
    auto y = [](GameObject& o) { return o.worldPosition().y; };
    auto z = [](GameObject& o) { return o.worldPosition().z; };
    auto sx = [](GameObject& o) { return o.localScale.x; };
    auto sy = [](GameObject& o) { return o.localScale.y; };
    auto rz = [](GameObject& o) { return o.worldRotation().z; };
    using tb::Ease;
    // Where a motion is set by speed, the leg is distance over speed: 35 to -5 is 40 degrees at 45
    // per second, and 35 to -15000 is 15035 degrees at 20 per second. The row from 1 to 1 checks
    // that ArrowEffect leaves the height alone.
    const std::vector<Motion> cases = {
        {"DownArrowEffect", "Box", y, 0, -0.2f, 0.5, Ease::OutSine, L::PingPong},
        {"UpArrowEffect", "Box", y, 0, 0.2f, 0.5, Ease::OutSine, L::PingPong},
        {"UpArrowEffect", "Box", z, 0.5f, 0, 0.5, Ease::OutSine, L::PingPong},
        {"LeftArrowEffect", "Box", x, -2, -1.8f, 0.5, Ease::OutSine, L::PingPong},
        {"RightArrowEffect", "Box", x, -2, -2.2f, 0.5, Ease::OutSine, L::PingPong},
        {"ArrowEffect", "Box", sx, 1, 0.98f, 0.2, Ease::Linear, L::PingPong},
        {"ArrowEffect", "Box", sy, 1, 1, 0.2, Ease::Linear, L::PingPong},
        // Wobble from 30 degrees: first +5 from there, then to the absolute -5 at 45 per second.
        {"ButtonEffect", "Tilted", rz, 35, -5, 40.0 / 45, Ease::Linear, L::PingPong},
        // Pulse from 0.8 grows to 1.1 on the first half cycle.
        {"ScaleBtnEffect", "Small", sx, 0.8f, 1.1f, 0.5, Ease::OutElastic, L::PingPong},
        {"ScaleBtnEffect", "Small", sy, 0.8f, 1.1f, 0.5, Ease::OutElastic, L::PingPong},
        {"LoopRotate", "Box", rz, 0, -1080, 24, Ease::Linear, L::Restart},
        {"Rotation", "Tilted", rz, 35, -15000, 15035.0 / 20, Ease::Linear, L::Once},
    };
    for (const Motion& m : cases) {
        CAPTURE(m.effect);
        CAPTURE(m.object);
        CueScenes f("fx");
        GameObject& o = f.obj(m.object);
        // A leg takes 20 frames whatever its length, so the frame counts below suit each row: 0.01
        // s a frame for a 0.2 s leg.
        const double dt = m.leg / 20;
        REQUIRE(f.game->attach(o, m.effect));
        // The value expected at fraction k of the first leg. The scale keeps an absolute margin,
        // so that values near 0 can be compared.
        auto at = [&](float k) {
            float e = tb::ease(m.ease, k);
            return doctest::Approx(m.from + (m.to - m.from) * e).epsilon(1e-4).scale(1);
        };
        f.frames(1, dt);  // start: nothing moves yet (only the wobble's and spin's +5 turn)
        CHECK(m.read(o) == at(0));
        f.frames(10, dt);
        CHECK(m.read(o) == at(0.5f));
        f.frames(10, dt);
        // A restarting loop jumps from its end to its start at this moment, so its value here is
        // not checked.
        if (m.loop != L::Restart) CHECK(m.read(o) == at(1));
        f.frames(5, dt);  // a quarter into the second leg
        // At 1.25 legs a ping-pong is on its way back and reads as it did at 0.75, a restarting
        // loop is at 0.25 of a new turn (-270 for LoopRotate), and a single run stays at its end.
        CHECK(m.read(o) == (m.loop == L::PingPong ? at(0.75f) : m.loop == L::Restart ? at(0.25f) : at(1)));
        f.frames(15, dt);
        // 10 + 10 + 5 + 15 frames make two legs, which bring a ping-pong back to where it began.
        if (m.loop == L::PingPong) CHECK(m.read(o) == at(0));
    }
}

TEST_CASE("cues: an effect switched off in its attach frame never moves; switched off later it stops where it is") {
    for (const char* effect : {"ScaleBtnEffect", "ButtonEffect", "DownArrowEffect", "LoopRotate"}) {
        CAPTURE(effect);
        CueScenes f("fx");
        GameObject& o = f.obj("Tilted");
        auto pose = [&] { return std::vector<float>{o.worldPosition().x, o.worldPosition().y, o.localScale.x,
                                                    o.localScale.y, o.worldRotation().z}; };
        // Taken before the attach, so a change made by attaching would show as well.
        auto before = pose();
        f.game->attach(o, effect);
        // No frame has run since the attach, so the effect must never start; the wobble's first 5
        // degree turn must not happen either.
        tb::switchOffEffect(*f.game, o, effect);
        f.frames(90);
        CHECK(pose() == before);
        CHECK_FALSE(o.script(effect)->started());

        GameObject& p = f.obj("Small");
        f.game->attach(p, effect);
        // Far enough to be under way when it is switched off.
        f.frames(12);
        tb::switchOffEffect(*f.game, p, effect);
        auto stopped = [&] { return std::vector<float>{p.worldPosition().y, p.localScale.x, p.worldRotation().z}; };
        auto mid = stopped();
        f.frames(60);
        CHECK(stopped() == mid);
        // The tween must be gone, not merely paused.
        CHECK(f.game->tweens().countFor(p.id()) == 0);
    }
}

TEST_CASE("cues: the flash routine has a 0.4 s period and ends when switched off or removed") {
    CueScenes f("fx");
    GameObject& a = f.obj("Box");
    GameObject& b = f.obj("Small");
    // Half alpha is neither of the flash's two values, so the wait before the first change can be
    // seen.
    a.setAlpha(0.5f);
    b.setAlpha(0.5f);
    f.game->attach(a, "ReadyEffect");
    f.game->attach(b, "ReadyEffect");
    f.frames(1, 0.05);  // both start here
    for (int step = 1; step <= 20; ++step) {
        f.frames(1, 0.05);
        // Four steps of 0.05 s make half a period: alpha keeps 0.5 through step 3, is 1 for steps
        // 4 to 7, 0 for steps 8 to 11, and so on.
        float want = step < 4 ? 0.5f : ((step / 4) % 2 ? 1.f : 0.f);
        CAPTURE(step);
        CHECK(a.alpha() == want);
    }
    float held = a.alpha();
    // The two ways to end the routine, one on each object. The 2 s that follow would hold five
    // more periods.
    a.script("ReadyEffect")->setEnabled(false);
    b.removeBehaviour(b.script("ReadyEffect"));
    float heldB = b.alpha();
    f.frames(40, 0.05);
    CHECK(a.alpha() == held);
    CHECK(b.alpha() == heldB);
    // The routines' waits must be cancelled too, not left to run out later.
    CHECK(f.game->timers().pending() == 0);
}

TEST_CASE("cues: blinking routines switch back and forth with random waits of at most 1 s until switched off") {
    struct Case {
        const char* effect;
        // The two effects hide the object differently, one by alpha and the other by the sprite's
        // visible flag.
        std::function<bool(GameObject&)> shown;
    };
    const std::vector<Case> cases = {
        {"BlinkEffect", [](GameObject& o) { return o.alpha() == 1.f; }},
        {"Blink", [](GameObject& o) { return o.sprite->visible; }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.effect);
        CueScenes f("fx");
        GameObject& o = f.obj("Box");
        const double dt = 0.01;
        f.game->attach(o, c.effect);
        f.frames(1, dt);
        CHECK_FALSE(c.shown(o));  // the routine begins by switching off
        bool last = false;
        double since = 0, longest = 0;
        int switches = 0;
        for (int i = 0; i < 3000; ++i) {
            f.frames(1, dt);
            since += dt;
            // The longest wait is updated only at a switch, so the number of switches is checked
            // as well.
            if (c.shown(o) != last) {
                last = !last;
                ++switches;
                longest = std::max(longest, since);
                since = 0;
            }
        }
        // One frame is allowed on top, because a switch is only seen at the end of a frame.
        CHECK(longest <= 1.0 + dt);
        CHECK(switches > 40);  // mean wait 0.5 s over 30 s
        o.script(c.effect)->setEnabled(false);
        bool now = c.shown(o);
        // 3 s is three times the longest wait, so a routine still running would have switched.
        f.frames(300, dt);
        CHECK(c.shown(o) == now);
    }
}

TEST_CASE("cues: the knob turns with the finger and keeps the offset it had when pressed") {
    CueScenes f("fx");
    GameObject& knob = f.obj("Knob");  // at (2, -1), turned 10 degrees
    // Compares sine and cosine, so angles a whole turn apart count as equal, such as 190 and -170.
    auto turned = [&](float deg) {
        float r = tb::deg2rad(knob.worldRotation().z), w = tb::deg2rad(deg);
        return std::cos(r) == doctest::Approx(std::cos(w)).epsilon(1e-4) &&
               std::sin(r) == doctest::Approx(std::sin(w)).epsilon(1e-4);
    };
    f.fingerAt({2.4f, -1, 0}, true);  // right of its centre: finger angle 0
    CHECK(f.game->log().lines().back() == "123");
    auto* rot = dynamic_cast<tb::RotateAxix*>(knob.script("RotateAxix"));
    // The offset is finger angle minus knob angle, 0 - 10. The knob then follows at finger angle
    // minus offset: 90 + 10 = 100 above, 180 + 10 = 190 on the left.
    CHECK(rot->baseAngle == doctest::Approx(-10));
    CHECK(turned(10));               // the hold frame keeps the angle
    f.fingerAt({2, 0, 0}, true);     // above: a quarter turn anticlockwise
    CHECK(turned(100));
    f.fingerAt({1, -1, 0}, true);    // left
    CHECK(turned(190));
    f.fingerAt({1, -1, 0}, false);
    // The finger is at 90 and the knob at 190, so the new offset is -100; moving to angle 0 then
    // gives 100.
    f.fingerAt({2, -0.6f, 0}, true);  // press again above: the offset is taken afresh
    CHECK(std::cos(tb::deg2rad(rot->baseAngle)) == doctest::Approx(std::cos(tb::deg2rad(90 - 190))).epsilon(1e-4));
    CHECK(std::sin(tb::deg2rad(rot->baseAngle)) == doctest::Approx(std::sin(tb::deg2rad(90 - 190))).epsilon(1e-4));
    f.fingerAt({2.3f, -1, 0}, true);
    CHECK(turned(100));
}

TEST_CASE("cues: scrolling moves by speed times direction per second in the object's own space") {
    struct Case {
        const char* object;
        tb::Vec2 speed, direction;
        Vec3 perSecond;
    };
    // Sine and cosine of Tilted's 30 degrees. Its own up axis points to (-0.5, 0.87) in the world,
    // so 4 per second along it gives (-2, 3.46).
    const float s30 = 0.5f, c30 = std::sqrt(3.f) / 2;
    const std::vector<Case> cases = {
        {"Box", {3, 0}, {-1, 0}, {-3, 0, 0}},  // the defaults
        {"Tilted", {2, 4}, {0, 1}, {-4 * s30, 4 * c30, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.object);
        CueScenes f("fx");
        GameObject& o = f.obj(c.object);
        auto* s = dynamic_cast<tb::ScrollScript*>(f.game->attach(o, "ScrollScript"));
        REQUIRE(s);
        // Box keeps the values the script comes with, so its row tests the defaults.
        if (std::string(c.object) != "Box") {
            s->speed = c.speed;
            s->direction = c.direction;
        }
        f.frames(1, 0.25);  // starts
        Vec3 p0 = o.worldPosition();
        // 8 frames of 0.25 s are 2 s, hence the factor 2 below.
        f.frames(8, 0.25);
        Vec3 d = o.worldPosition() - p0;
        CHECK(d.x == doctest::Approx(2 * c.perSecond.x).epsilon(1e-4));
        CHECK(d.y == doctest::Approx(2 * c.perSecond.y).epsilon(1e-4));
        CHECK(o.worldPosition().z == p0.z);
    }
}

TEST_CASE("cues: the scrolling background wraps its offset each frame, logs it and restores it when switched off") {
    // An eighth of a second is exact in binary, so the offsets and the logged text can be compared
    // exactly. The first frame uses it too.
    const double dt = 0.125;
    CueScenes f("scroll", dt);
    for (const char* e : {"collision", "partical1"}) {
        CHECK(f.obj(e).particles->config.order == 50);
        CHECK(f.obj(e).particles->emitting);
    }
    GameObject& bg = f.obj("Bg");
    // Drops the lines logged so far, leaving one line for each frame of the loop below.
    f.game->log().forget();
    int frames = 0;
    while (f.game->time() < 4.5 - 1e-9) { f.frames(1, dt); ++frames; }
    // speed 0.25: 4.5 s is one full wrap plus 0.125
    CHECK(bg.sprite->textureOffset == tb::Vec2{0.125f, 0});
    auto lines = f.game->log().lines();
    CHECK(int(lines.size()) == frames);
    CHECK(lines.back() == "X1 :0.125");
    // Four frames before the last: 4.5 - 4 * 0.125 = 4 s, where 4 * 0.25 = 1 must wrap to 0.
    CHECK(lines[lines.size() - 5] == "X1 :0");  // at 4 s exactly
    bg.script("bgScrollling")->setEnabled(false);
    CHECK(bg.sprite->textureOffset == tb::Vec2{0.25f, 0});
    f.frames(4, dt);
    CHECK(int(lines.size()) == frames);
}

TEST_CASE("cues: a crack entering the collision volume is destroyed and plays its emitters unless already playing") {
    CueScenes f("scroll");
    GameObject& cracker = f.obj("Cracker");
    // Puts the named object on the cracker, runs one frame, checks that the object is gone and
    // returns what happened in that frame.
    auto hit = [&](const char* name) {
        f.events.clear();
        f.obj(name).setWorldPosition(cracker.worldPosition());
        f.frames(1);
        CHECK_FALSE(f.game->find(name));
        auto s = f.story();
        // The scrolling background logs in each frame; its lines are left out.
        std::erase_if(s, [](const std::string& l) { return l.rfind("X1 :", 0) == 0; });
        return s;
    };
    // So crack1 below starts only crackParticle1. The event of this call is cleared when hit
    // begins.
    f.game->playParticles(f.obj("crackParticle2"));  // already going: not played again
    CHECK(hit("crack1") == std::vector<std::string>{"Trigger Cracker", "Trigger crack1", "crack1*******",
                                                    "particles:crackParticle1"});
    CHECK(hit("crack2") == std::vector<std::string>{"Trigger Cracker", "Trigger crack2", "particles:crackParticle3",
                                                    "crack2", "particles:crackParticle4", "particles:crackParticle5"});
    // An object that is no crack is destroyed as well, but starts no emitter.
    CHECK(hit("pebble") == std::vector<std::string>{"Trigger Cracker", "Trigger pebble"});
}
