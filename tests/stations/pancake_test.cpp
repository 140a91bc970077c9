// The pancake stove and pan on the real "scene7": heat on, the butter, the bowl's pour, the
// cooking, the spatula's flip, heat off and the pancake's jump onto its plate.
#include <doctest/doctest.h>

#include <cmath>
#include <string>

#include "platform/behaviour.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::Vec3;

namespace {

bool near(float a, float b, float eps = 1e-3f) { return std::fabs(a - b) <= eps; }
bool at(const GameObject& o, float x, float y) { return near(o.worldPosition().x, x) && near(o.worldPosition().y, y); }
bool has(const GameObject& o, const char* script) { return o.script(script) != nullptr; }
bool buttonOn(const GameObject& o) { return o.button && o.button->enabled; }
bool volumeOn(const GameObject& o) { return o.volume && o.volume->enabled; }

/// "scene7" with the loading curtain gone; items are dropped on the pan by putting them there,
/// as a finger would carry them, and times are counted from the frame of the drop.
struct Pan : tb::test::GameFixture {
    Pan() {
        load("scene7");
        run(3.5);
    }
    void tap(const std::string& name) { play("tap " + name + "\n"); }
    void drop(const std::string& name, Vec3 where = {-3.45f, -1.05f, 0}) {
        obj(name).setWorldPosition(where);
        frames(1);
        t0 = game->time();
    }
    /// Runs whole frames until `s` seconds after the last drop (or mark).
    void until(double s) {
        while (game->time() < t0 + s - 1e-6) frames(1);
    }
    void mark() { t0 = game->time(); }
    void heatOn() { tap("ON2"); }
    void toBowl() {
        heatOn();
        drop("butter");
        until(5.1);
    }
    void toSpatula() {
        toBowl();
        drop("Bowl");
        until(14);
    }
    void toHeatOff() {
        toSpatula();
        drop("sptula");
        until(5.6);
    }
    tb::Behaviour& pan() { return *obj("Box").script("pancakebaking"); }
    double t0 = 0;
};

}  // namespace

TEST_CASE("pancake stove: the curtain covers the kitchen and takes touches, then goes with one interstitial") {
    tb::test::GameFixture f;
    f.load("scene7");
    CHECK(f.game->camera().aspect == 1.5f);
    CHECK(f.count("clip", "welcome") == 0);
    CHECK(f.obj("Loading").activeSelf());
    f.play("tap ON2\n");  // under the curtain
    CHECK(buttonOn(f.obj("ON2")));
    f.run(3.4);
    CHECK_FALSE(f.obj("Loading").activeSelf());
    CHECK(f.countEvents("ads", "op", "ShowInterstitial") == 1);
    CHECK(f.obj("Arrow").alpha() == 1.0f);
}

TEST_CASE("pancake stove: heat on arms the butter and the steam; only 1 and 2 are stove numbers") {
    Pan p;
    auto& stove = *p.obj("PancakeMaking").script("pancakemaking");
    for (int n : {0, 3, -1}) {
        CAPTURE(n);
        stove.invoke("OnStoveBtn", n);
        p.frames(1);
        CHECK(buttonOn(p.obj("ON2")));
        CHECK_FALSE(has(p.obj("butter"), "pancakebaking_drag"));
    }
    p.heatOn();
    CHECK_FALSE(buttonOn(p.obj("ON2")));
    CHECK(has(p.obj("butter"), "pancakebaking_drag"));
    CHECK(has(p.obj("butter"), "ScaleBtnEffect"));
    CHECK(p.obj("Steam").particles->emitting);
    // The arrow waits hidden over the pan; the carried butter shows it.
    CHECK(p.obj("Arrow").alpha() == 0.0f);
    CHECK(at(p.obj("Arrow"), -3.57f, 0.93f));
}

TEST_CASE("pancake pan: the butter lands in 1 s, melts until 5 s, and then the bowl may come") {
    Pan p;
    p.heatOn();
    p.drop("butter");
    GameObject& butter = p.obj("butter");
    CHECK_FALSE(volumeOn(butter));
    CHECK_FALSE(has(butter, "pancakebaking_drag"));
    CHECK(butter.sprite->order == 10);
    struct Row {
        double t;
        bool landed;    // at (-3.49, -1.27)
        float oil;      // scale of the oil layer
        bool bowl;      // the bowl carries its drag and pulse
    };
    const Row rows[] = {
        {0.5, false, 0, false}, {1.0, true, 0, false}, {1.5, true, 0, false},
        {4.98, true, -1, false}, {5.0, true, 1, true},
    };
    for (const Row& r : rows) {
        CAPTURE(r.t);
        p.until(r.t);
        CHECK(at(butter, -3.49f, -1.27f) == r.landed);
        if (r.oil >= 0) CHECK(near(p.obj("oillayer").localScale.x, r.oil));
        else CHECK(p.obj("oillayer").localScale.x > 0.9f);
        CHECK(has(p.obj("Bowl"), "pancakebaking_drag") == r.bowl);
        CHECK(has(p.obj("Bowl"), "ScaleBtnEffect") == r.bowl);
    }
    CHECK(near(butter.localScale.x, 0));
    CHECK(p.cheers() == 1);
}

TEST_CASE("pancake pan: the bowl pours from 2.5 s to 5 s and is upright at 6.5 s, when cooking starts") {
    Pan p;
    p.toBowl();
    p.drop("Bowl");
    GameObject& bowl = p.obj("Bowl");
    CHECK(bowl.sprite->order == 12);
    CHECK(p.obj("layer").sprite->order == 13);
    CHECK(p.obj("Bowlf").sprite->order == 14);
    struct Row {
        double t;
        float x, y, tilt;
        bool stream;
        float unbaked, baked;  // scale of the raw pancake, alpha of the cooked one
    };
    const Row rows[] = {
        {1.0, -1.88f, 0.44f, 0, false, 0, 0},
        {2.0, -1.88f, 0.44f, 60, true, 0, 0},
        {2.5, -1.88f, 0.44f, 60, true, 0, 0},
        {5.0, -1.88f, 0.44f, 60, false, 1, 0},
        {6.5, -1.88f, 0.44f, 0, false, 1, 0.05f},
        {7.5, 3.42f, -1.24f, 0, false, 1, 0.2f},
    };
    for (const Row& r : rows) {
        CAPTURE(r.t);
        p.until(r.t);
        CHECK(at(bowl, r.x, r.y));
        CHECK(near(bowl.localRotation.z, r.tilt));
        CHECK(p.obj("part6").particles->emitting == r.stream);
        CHECK(near(p.obj("unbaked").localScale.x, r.unbaked));
        CHECK(near(p.obj("baked").alpha(), r.baked));
    }
    CHECK(near(p.obj("layer").localScale.x, 0));  // the bowl is empty
}

TEST_CASE("pancake pan: cooking passes of 0.31 s until the cooked pancake is whole, then the spatula comes") {
    struct Row {
        float start;        // alpha of "baked" when cooking starts
        double spatulaAt;   // seconds after the start until the spatula starts moving in
        float unbaked, oil;
    };
    // Twenty passes of 0.05f from 0 reach 1 in single precision; ten from 0.5; none from 1.
    // The butter fades with the raw pancake: no film stays in the pan.
    const Row rows[] = {{0, 6.2, 0, 0}, {0.5f, 3.1, 0.5f, 0.5f}, {1, 0, 1, 1}};
    for (const Row& r : rows) {
        CAPTURE(r.start);
        Pan p;
        p.obj("baked").setAlpha(r.start);
        p.obj("unbaked").setAlpha(1);
        p.obj("oillayer").setAlpha(1);
        p.pan().invoke("Baking");
        p.mark();
        GameObject& spatula = p.obj("sptula");
        if (r.spatulaAt > 0) {
            p.until(r.spatulaAt - 0.05);
            CHECK(at(spatula, 7, 0.62f));
        }
        p.until(r.spatulaAt + 0.05);
        CHECK(spatula.worldPosition().x < 7);
        CHECK(p.obj("baked").alpha() >= 1.0f);
        CHECK(near(p.obj("unbaked").alpha(), r.unbaked));
        CHECK(near(p.obj("oillayer").alpha(), r.oil));
        CHECK_FALSE(has(spatula, "pancakebaking_drag"));
        p.until(r.spatulaAt + 1);
        CHECK(at(spatula, 3.02f, 0.62f));
        CHECK(has(spatula, "pancakebaking_drag"));
        CHECK(has(spatula, "ScaleBtnEffect"));
        CHECK(p.cheers() == 1);
    }
}

TEST_CASE("pancake pan: with the pancake already cooked the spatula comes at once, while the bowl leaves") {
    Pan p;
    p.toBowl();
    p.drop("Bowl");
    p.obj("baked").setAlpha(1);
    p.until(6.5 + 0.5);
    CHECK(p.obj("sptula").worldPosition().x < 7);
    CHECK(p.obj("Bowl").worldPosition().x < 3.42f);  // still on its way aside
    p.until(7.5);
    CHECK(at(p.obj("sptula"), 3.02f, 0.62f));
    CHECK(at(p.obj("Bowl"), 3.42f, -1.24f));
    CHECK(has(p.obj("sptula"), "pancakebaking_drag"));
}

TEST_CASE("pancake pan: the spatula flips the pancake from 1.5 s to 2 s and leaves; heat off is armed at 5.5 s") {
    Pan p;
    p.toSpatula();
    p.drop("sptula");
    GameObject& spatula = p.obj("sptula");
    CHECK_FALSE(volumeOn(p.obj("Box")));
    CHECK_FALSE(volumeOn(spatula));
    CHECK(spatula.sprite->order == 10);
    CHECK(spatula.sprite->animator);
    struct Row {
        double t;
        float flip;  // y angle of the cooked pancake; < 0: between 0 and 180
        bool animating, off;
    };
    const Row rows[] = {
        {1.5, 0, true, false}, {1.75, -1, true, false}, {2.0, 180, true, false},
        {3.5, 180, false, false}, {5.48, 180, false, false}, {5.5, 180, false, true},
    };
    for (const Row& r : rows) {
        CAPTURE(r.t);
        p.until(r.t);
        float y = p.obj("baked").localRotation.y;
        if (r.flip >= 0) CHECK(near(y, r.flip));
        else CHECK((y > 0 && y < 180));
        CHECK(spatula.sprite->animator == r.animating);
        CHECK(buttonOn(p.obj("OFF2")) == r.off);
    }
    CHECK(at(spatula, 7, 0.62f));
    CHECK(at(p.obj("Arrow"), -3.89f, -1.4f));
    CHECK(p.obj("Arrow").alpha() == 1.0f);
}

TEST_CASE("pancake stove: heat off only after the spatula, the pancake only after heat off, then Next") {
    Pan p;
    p.toSpatula();
    p.drop("sptula");
    p.until(3);
    p.tap("OFF2");  // the spatula is still there: not yet
    p.tap("baked");
    CHECK(p.obj("Steam").particles->emitting);
    CHECK(at(p.obj("baked"), -3.45f, -1.05f));
    p.until(5.6);
    p.tap("baked");  // the stove is still on: not yet
    CHECK(at(p.obj("baked"), -3.45f, -1.05f));
    p.tap("OFF2");
    CHECK_FALSE(buttonOn(p.obj("OFF2")));
    CHECK_FALSE(p.obj("Steam").particles->emitting);
    CHECK(buttonOn(p.obj("baked")));
    CHECK(p.obj("Arrow").alpha() == 1.0f);
    CHECK(p.obj("Arrow").worldPosition().x == doctest::Approx(p.obj("baked").worldPosition().x));  // over the pancake

    p.tap("baked");
    CHECK_FALSE(buttonOn(p.obj("baked")));
    CHECK(p.obj("Arrow").alpha() == 0.0f);
    p.mark();
    p.until(1.5);
    CHECK(at(p.obj("baked"), 1.68f, -2.46f));
    CHECK(near(p.obj("baked").localScale.x, 1));
    p.until(3.45);
    CHECK(at(p.obj("Next"), 6.4f, -2.22f));
    p.until(5.0);
    CHECK(at(p.obj("Next"), 3.71f, -2.22f));
    p.tap("Next");
    p.frames(1);
    CHECK(p.game->sceneName() == "counter1");
}

TEST_CASE("pancake pan: only items of the pan's kinds, on the pan, are taken") {
    struct Row {
        const char* tag;
        bool boxNamed;   // the station's object is still called "Box"
        bool taken;      // the item's volume goes off
        bool panOpen;    // the pan's volume stays on
    };
    const Row rows[] = {
        {"pour", true, true, true},       // frozen where it was dropped, nothing follows
        {"tra", true, true, false},       // the pan closes for good: the pancake can never be flipped
        {"Untagged", true, false, true},
        {"pour", false, false, true},
    };
    for (const Row& r : rows) {
        CAPTURE(r.tag);
        CAPTURE(r.boxNamed);
        Pan p;
        GameObject& dish = p.obj("ButterDish");
        dish.tag = r.tag;
        dish.volume = tb::Volume{};
        dish.volume->size = {1.2f, 0.5f};
        if (!r.boxNamed) p.obj("Box").setName("Pan");
        p.drop("ButterDish", {-3.2f, -1.0f, 0});
        p.run(2);
        CHECK(volumeOn(dish) == !r.taken);
        CHECK(at(dish, -3.2f, -1.0f));
        CHECK(volumeOn(*p.game->find(r.boxNamed ? "Box" : "Pan")) == r.panOpen);
        CHECK(p.cheers() == 0);
    }
}
