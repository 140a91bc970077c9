// The oven scenes on their real scene files: the batter station's cups and portions, the oven's
// hop, baking passes, switch-off and door, and the oven flag across scenes.
#include <doctest/doctest.h>

#include <cmath>
#include <string>
#include <vector>

#include "filling/batter_station.h"
#include "kitchen/shared_values.h"
#include "platform/object.h"
#include "stations/oven.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::Vec3;

namespace {

// A test on one of the two oven scenes. Station, script and drag names differ between "scene5" and
// "scene3", so the helpers pick them from the scene that is current at each call; a test can then
// run the same steps on both.
struct OvenScene : tb::test::GameFixture {
    explicit OvenScene(const std::string& scene) { load(scene); }
    bool cupcakes() const { return game->sceneName() == "scene5"; }
    const char* drag() const { return cupcakes() ? "cupcake_drag" : "donnutmoulding_drag"; }
    tb::stations::Oven& oven() {
        auto* o = dynamic_cast<tb::stations::Oven*>(obj(cupcakes() ? "CupcakeMoulding" : "DonutMoulding")
                                                         .script(cupcakes() ? "cupcakemoulding" : "donutmoulding"));
        REQUIRE(o);
        return *o;
    }
    tb::filling::BatterStation& box() {
        auto* b = dynamic_cast<tb::filling::BatterStation*>(obj("Box").script(cupcakes() ? "cupcakepouring2" : "donutlayerpouring"));
        REQUIRE(b);
        return *b;
    }
    /// Carries an object straight onto a drop place: the entry comes in the next frame.
    void drop(const std::string& item, const std::string& place) {
        GameObject& o = obj(item);
        if (o.volume) o.volume->enabled = true;
        o.setWorldPosition(obj(place).worldPosition());
        frames(1);
    }
    /// Runs frames until `done` holds; returns the seconds it took (fails after `limit`).
    template <class F> double until(F done, double limit = 10) {
        const double t0 = game->time();
        // The condition is tested before a frame runs, so one that already holds gives 0.
        while (!done()) {
            REQUIRE_MESSAGE(game->time() - t0 < limit, "timed out");
            frames(1);
        }
        return game->time() - t0;
    }
    bool volumeOn(const std::string& name) { auto& v = obj(name).volume; return v && v->enabled; }
    bool buttonOn(const std::string& name) { return obj(name).button->enabled; }
    // The angle about x: 0 is shut, -88 is how far the carry opens it, -100 is open after OFF.
    float door() { return obj("close").localRotation.x; }
    bool logged(const std::string& line) {
        for (auto& l : game->log().lines())
            if (l == line) return true;
        return false;
    }
    /// The tray carried into the oven and settled, as the batter station leaves it.
    void trayIn() {
        // The batter station's work is done by hand: the tray gets its drag and "Box1" its volume.
        // The wait ends when ON can be tapped, which the tests take as the moment the tray has
        // settled.
        game->attach(obj("Tray"), drag());
        obj("Box1").volume->enabled = true;
        frames(1);
        drop("Tray", "Box1");
        until([&] { return buttonOn("ON"); });
    }
};

// Compares the distance between the points, not each axis.
bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).length() < eps; }
constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST_CASE("batter: the cupcake bowl comes only after exactly two cups, and a third cup brings nothing") {
    OvenScene f("scene5");
    GameObject& bowl = f.obj("Bowl");
    const Vec3 away = bowl.worldPosition();
    f.drop("1trayf1", "Box");
    CHECK(f.logged("Ebnter"));
    CHECK(f.box().cupcount == 1);
    // Longer than the 2.5 s the bowl needs once it is called, so a bowl sent off by one cup would
    // be seen away from its place.
    f.run(3);
    CHECK(bowl.worldPosition() == away);
    CHECK(f.obj("1trayf1").alpha() == 0.f);  // it stands in the tin now
    CHECK(f.obj("trayf1").alpha() == 1.f);
    CHECK(f.obj("trayf2").alpha() == 1.f);
    CHECK(near(f.obj("1trayf1").worldPosition(), {0.74f, -1.77f, 0}));

    f.drop("1trayf3", "Box");
    // 1 s wait, then 1.5 s on the way; armed on arrival.
    double took = f.until([&] { return bowl.script("cupcake_drag") != nullptr; });
    CHECK(took == doctest::Approx(2.5).epsilon(0.01));
    CHECK(near(bowl.worldPosition(), {-3.12f, -1.67f, 0}));
    CHECK(f.volumeOn("Bowl"));
    CHECK(f.obj("Arrow1").alpha() == 1.f);
    CHECK(f.obj("trayf3").alpha() == 1.f);

    // A third cup of another name: counted, frozen where it fell, and the bowl stays put.
    GameObject& spare = f.game->scene()->create("spare");
    spare.tag = "cup";
    spare.volume.emplace();
    f.drop("spare", "Box");
    CHECK(f.box().cupcount == 3);
    const Vec3 at = spare.worldPosition();
    f.run(3);
    CHECK(spare.worldPosition() == at);
    CHECK(f.game->tweens().countFor(bowl.id()) == 0);
}

TEST_CASE("batter: after the first portion the bowl comes back upright and armed, after the second it leaves") {
    struct Case {
        const char* scene;
        Vec3 first, second;  // the bowl's local place for each portion
        Vec3 ovenArrow;
    };
    const std::vector<Case> cases = {
        {"scene5", {-1.01f, -0.36f, 0}, {0.9f, -0.36f, 0}, {0.18f, 1.85f, 0}},
        {"scene3", {-0.9f, -0.36f, 0}, {1, -0.36f, 0}, {1.42f, 1.85f, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.scene);
        OvenScene f(c.scene);
        GameObject& bowl = f.obj("Bowl");
        f.drop("Bowl", "Box");
        CHECK(f.logged("count in 1 1"));
        CHECK(bowl.localPosition == c.first);
        CHECK(bowl.sprite->order == 22);
        CHECK(f.obj("bowlf").sprite->order == 24);
        // Tip 1 s, pour 0.3 + 2.5 s, 0.2 s, then 1.5 s home.
        f.run(1.1);
        CHECK(bowl.localRotation.z == doctest::Approx(-60));
        CHECK(f.obj("Ani").alpha() == 1.f);
        CHECK(f.obj("Ani").sprite->playing);
        // `until` counts from its own start, so the 1.1 s already run and the one frame of the
        // drop are added: the total is 5.5 s from the moment of the drop.
        double home = f.until([&] { return bowl.script(f.drag()) != nullptr; }) + 1.1 + kFrame;
        CHECK(home == doctest::Approx(1 + 2.8 + 0.2 + 1.5).epsilon(0.005));
        CHECK(f.obj("Ani").alpha() == 0.f);
        CHECK(f.obj("unbaked1").localScale.x == doctest::Approx(1));
        // Each portion takes 0.05 off the scale of the batter in the bowl: 0.95 here, 0.9 after
        // the second.
        CHECK(f.obj("layer1").localScale.x == doctest::Approx(0.95));
        CHECK(near(bowl.worldPosition(), {-3.12f, -1.67f, 0}));
        CHECK(bowl.worldRotation().z == doctest::Approx(0).epsilon(1e-3));
        CHECK(f.volumeOn("Bowl"));
        CHECK(f.obj("Arrow").alpha() == 0.f);  // placed for the next carry, left hidden
        CHECK(near(f.obj("Arrow").worldPosition(), {3.43f, 0.33f, 0}, 0.3f));

        f.drop("Bowl", "Box");
        CHECK(f.logged("count in 2 2"));
        CHECK(bowl.localPosition == c.second);
        // The second round also brings the tray and the oven arrow, so the limit is raised above
        // the usual 10 s.
        f.until([&] { return f.buttonOn("Oven"); }, 12);
        CHECK(bowl.worldPosition().x == doctest::Approx(-8.12));
        CHECK(bowl.script(f.drag()) == nullptr);
        CHECK(f.obj("layer1").localScale.x == doctest::Approx(0.9));
        CHECK(f.obj("unbaked2").localScale.x == doctest::Approx(1));
        CHECK(near(f.obj("Tray").worldPosition(), {2.48f, -1.83f, 0}));
        CHECK(f.volumeOn("Box1"));
        CHECK(f.obj("Arrow").alpha() == 1.f);
        CHECK(f.obj("Arrow").worldPosition().x == doctest::Approx(c.ovenArrow.x));
        f.run(8);
        CHECK(bowl.script(f.drag()) == nullptr);  // never armed again
        CHECK(f.game->log().warnings().empty());
    }
}

TEST_CASE("oven: it lands 1 s after the tap and hands the tray its drag; the scale settles 1 s later") {
    for (const char* scene : {"scene5", "scene3"}) {
        CAPTURE(scene);
        OvenScene f(scene);
        GameObject& oven = f.obj("Oven");
        f.game->setButtonEnabled(oven, true);
        f.oven().invoke("Ovenbtn");
        CHECK_FALSE(f.buttonOn("Oven"));
        // 59 frames are 0.983 s, the 60th makes the full second: the drag must come with exactly
        // that frame.
        f.frames(59);
        CHECK(f.obj("Tray").script(f.drag()) == nullptr);
        f.frames(1);
        CHECK(f.obj("Tray").script(f.drag()) != nullptr);
        CHECK(near(oven.worldPosition(), {-2.26f, -0.94f, 0}));
        CHECK_FALSE(oven.volume);
        CHECK(f.volumeOn("Box1"));
        CHECK(f.obj("Arrow").alpha() == 1.f);
        // The oven has landed but is still above its final 0.8, which it reaches within the next
        // second.
        CHECK(oven.localScale.x > 0.8f);
        f.run(1);
        CHECK(oven.localScale.x == doctest::Approx(0.8));
        CHECK(f.cheers() == 1);
    }
}

TEST_CASE("oven: baking is twenty passes of 0.1 s from unbaked cakes, fewer from cakes already baked") {
    struct Case {
        float start;     // alpha of "unbaked4" (and "unbaked3") when ON is tapped
        int passes;      // passes that change the alphas
        double doneAt;   // seconds from the tap to OFF being offered
    };
    // The alpha has to be above 1 to finish. From 0, passes run at 0, 0.1 and so on up to 1.9 s,
    // and the pass at 2.0 s finds it done; from exactly 1, one pass gives 1.05 and the next, at
    // 0.1 s, finishes.
    const std::vector<Case> cases = {
        {0.f, 20, 2.0},
        {1.0f, 1, 0.1},  // exactly 1 still bakes once more
        {1.2f, 0, 0.0},  // done in the first pass
    };
    for (const Case& c : cases) {
        CAPTURE(c.start);
        OvenScene f("scene5");
        f.obj("unbaked4").setAlpha(c.start);
        f.obj("unbaked3").setAlpha(c.start);
        f.obj("unbaked1").setAlpha(1);
        const double t0 = f.game->time();
        f.oven().invoke("OnBtn", 1);
        CHECK(tb::traybool(*f.game) == 1);
        CHECK_FALSE(f.buttonOn("ON"));
        CHECK(f.count("sound", "clocksound", "play") == 1);
        // With no pass to run, OFF is offered within the tap, so no frame is run and the time is
        // 0.
        double took = c.passes == 0 ? 0 : f.until([&] { return f.buttonOn("OFF"); });
        CHECK(f.buttonOn("OFF"));
        CHECK(took == doctest::Approx(c.doneAt).epsilon(0.01));
        CHECK(f.game->time() - t0 <= c.doneAt + kFrame + 1e-9);
        CHECK(f.count("sound", "clocksound", "stop") == 1);
        CHECK(f.obj("Arrow").alpha() == 1.f);
        float want = c.start, raw = 1;
        // Built up with the same single-precision steps as the baking, so the checks below can ask
        // for exact equality; 20 * 0.05f worked out at once could differ in the last bits.
        for (int i = 0; i < c.passes; ++i) want += 0.05f, raw -= 0.05f;
        CHECK(f.obj("unbaked4").alpha() == want);
        CHECK(f.obj("unbaked1").alpha() == raw);  // not clamped
        // Read before the frames that follow: the cheer comes within 0.1 s after OFF is offered,
        // and just once.
        const int cheers = f.cheers();
        f.run(0.1);
        CHECK(f.cheers() == cheers + 1);
        f.run(1);
        CHECK(f.cheers() == cheers + 1);
    }
    // Twenty single-precision steps end just above 1, which is why the twenty-first pass finishes.
    float a = 0;
    for (int i = 0; i < 20; ++i) a += 0.05f;
    CHECK(a > 1.0f);
}

TEST_CASE("oven: the door shuts after the tray settles, and OFF opens it 100 degrees and brings the tray out at 2 s") {
    struct Case {
        const char* scene;
        double shutDelay, shutTime;
    };
    const std::vector<Case> cases = {{"scene5", 1, 1}, {"scene3", 0, 0.5}};
    for (const Case& c : cases) {
        CAPTURE(c.scene);
        OvenScene f(c.scene);
        f.obj("close").localRotation.x = -88;  // opened by the carry
        f.trayIn();
        CHECK(f.obj("close").sprite->order == 23);
        CHECK(near(f.obj("Tray").worldPosition(), {-2.28f, -1.7f, 0}));
        // Stops 0.05 s before the shut should end: at 1.95 s in "scene5", 0.45 s in "scene3". The
        // next 0.1 s carries it past the end.
        f.run(c.shutDelay + c.shutTime - 0.05);
        CHECK(f.door() < -1.f);
        f.run(0.1);
        CHECK(f.door() == doctest::Approx(0).epsilon(1e-4));

        f.obj("unbaked4").setAlpha(1.5f);  // baked already: OFF at once
        f.oven().invoke("OnBtn", 1);
        REQUIRE(f.buttonOn("OFF"));
        f.oven().invoke("OnBtn", 2);
        CHECK_FALSE(f.buttonOn("OFF"));
        // The door takes 0.5 s: 29 frames leave it short of -100, the 30th completes it.
        f.frames(29);
        CHECK(f.door() > -100.f);
        f.frames(1);
        CHECK(f.door() == doctest::Approx(-100));
        CHECK(f.obj("close").sprite->order == 10);
        // The 30 frames already run since OFF are the 0.5 s added here.
        double out = f.until([&] { return f.obj("Tray").script(f.drag()) != nullptr; }) + 0.5;
        CHECK(out == doctest::Approx(2.0).epsilon(0.01));
        CHECK(near(f.obj("Tray").worldPosition(), {-2.28f, -2.56f, 0}));
        CHECK(f.obj("Tray").localScale.x == doctest::Approx(1));
        CHECK(f.volumeOn("Tray"));
        CHECK(f.volumeOn("Box3"));
        CHECK(f.obj("Arrow").alpha() == 0.f);
    }
}

TEST_CASE("oven: OFF while the door is still shutting still ends with the door 100 degrees open") {
    // Seconds after the tray settles in "scene5" (the shut runs from 1 s to 2 s) when OFF comes.
    for (double offAt : {0.2, 1.5, 2.5}) {
        CAPTURE(offAt);
        OvenScene f("scene5");
        f.obj("close").localRotation.x = -88;
        f.trayIn();
        f.obj("unbaked4").setAlpha(1.5f);
        f.oven().invoke("OnBtn", 1);  // ON is offered while the door still shuts
        f.run(offAt);
        f.oven().invoke("OnBtn", 2);
        f.run(3);
        CHECK(f.door() == doctest::Approx(-100));
        CHECK(f.game->tweens().countFor(f.obj("close").id()) == 0);
    }
    // A normal bake: the door is shut for all of it.
    OvenScene f("scene5");
    f.obj("close").localRotation.x = -88;
    f.trayIn();
    f.oven().invoke("OnBtn", 1);
    f.until([&] { return f.buttonOn("OFF"); });
    // OFF is offered 2 s after ON, when the 1 s delay and the 1 s shut have run out too.
    CHECK(f.door() == doctest::Approx(0).epsilon(1e-4));
}

TEST_CASE("oven: entering the cupcake oven after another dish's oven starts at the first carry") {
    OvenScene f("scene3");
    // Leaves the oven flag at 1, as a dish whose baking was started; the load that follows must
    // set it back to 0.
    f.oven().invoke("OnBtn", 1);
    REQUIRE(tb::traybool(*f.game) == 1);
    f.load("scene5");
    CHECK(tb::traybool(*f.game) == 0);
    f.game->attach(f.obj("Tray"), "cupcake_drag");
    f.frames(1);
    f.game->input().fingerDown = true;
    // The finger is given in screen coordinates, so the tray's place goes through the camera.
    f.game->input().fingerScreen = f.game->camera().worldToScreen(f.obj("Tray").worldPosition());
    f.run(0.25);
    // The door opening to -88 and "Arrow1" showing are the signs of the first carry into the oven.
    CHECK(f.door() == doctest::Approx(-88));
    CHECK(f.obj("Arrow1").alpha() == 1.f);
}
