// Lifetimes that cross owners: a script's tween on another object, an awake that attaches,
// parents in the other scene, and which of two equal draw orders the finger takes.
#include <doctest/doctest.h>

#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

/// A script whose start runs a hook; used to act from inside the engine's own steps.
struct Hooked : Behaviour {
    std::function<void(Hooked&)> onAwake;
    std::string_view typeName() const override { return "hooked"; }
    void awake() override {
        if (auto f = onAwake) f(*this);
    }
};

}  // namespace

TEST_CASE("engine: deferred work on another object is dropped when its owner goes, the object living on") {
    Engine e;
    e.load("empty");
    GameObject& owner = e.make("Station");
    GameObject& shelf = e.make("Shelf");
    GameObject& item = e.make("Cup");
    Probe& station = e.attachProbe(owner);
    int ran = 0;
    e.game->tweens().move(item, {3, 0, 0}, 0.5).onComplete(station, [&ran] { ++ran; });
    e.game->timers().after(station, 0.5, [&ran] { ++ran; });
    e.game->timers().after(station, 0.5, station.operation("tap"));
    e.game->tweens().move(item, {0, 0, 4}, 0.5, Space::Local, AxisZ).onComplete(shelf, [&ran] { ++ran; });
    e.game->timers().after(shelf, 0.5, [&ran] { ++ran; });
    e.game->tweens().move(item, {0, 2, 0}, 0.5, Space::Local, AxisY).onComplete(item, [&ran] { ran += 10; });
    e.step(5);
    owner.removeBehaviour(&station);
    e.scene().destroy(shelf);
    e.step();  // the removed script is freed at the end of this frame
    e.runUntil(e.game->time() + 1);
    CHECK(ran == 10);                      // only the cup's own completion ran
    CHECK(e.noted("Station.tap") == 0);
    CHECK(item.localPosition.x == 3);      // the motion itself belongs to the cup and finishes
    CHECK(item.localPosition.y == 2);
    CHECK(item.localPosition.z == 4);
}

TEST_CASE("engine: an awake that attaches a script to its own object runs every awake once") {
    Engine e;
    int hookedAwakes = 0;
    e.registry.add("hooked", [&] {
        auto h = std::make_unique<Hooked>();
        h->onAwake = [&](Hooked& self) {
            ++hookedAwakes;
            // Several, so the object's list of scripts has to grow while it is being walked.
            for (int i = 0; i < 8; ++i) self.game().attach(self.object(), "probe");
        };
        return std::unique_ptr<Behaviour>(std::move(h));
    });
    e.writeScene("s", json::array({{{"name", "Host"}, {"scripts", {{{"type", "hooked"}}, probeScript({{"label", "first"}})}}}}));
    e.load("s");
    CHECK(hookedAwakes == 1);
    CHECK(e.noted("first.awake") == 1);
    CHECK(e.noted("Host.awake") == 8);   // each attached one had its awake from attach, once
    e.step();
    CHECK(e.noted("Host.start") == 8);
}

TEST_CASE("engine: parents across the current and the surviving scene end cleanly with the scene") {
    Engine e;
    e.writeScene("one", json::array({{{"name", "Music"}}, {{"name", "Shelf"}, {"pos", {2, 1}}}, {{"name", "Jar"}}}));
    e.writeScene("two", json::array({{{"name", "Table"}}}));
    e.load("one");
    GameObject& music = e.obj("Music");
    GameObject& shelf = e.obj("Shelf");
    e.game->keepAcrossScenes(music);
    GameObject& radio = e.obj("Music");
    GameObject& badge = e.game->persistent().create("Badge");
    badge.localPosition = {1, 0, 0};
    badge.setParent(&shelf, true);   // survivor under an object of this scene
    e.obj("Jar").setParent(&radio);  // object of this scene under a survivor
    REQUIRE(radio.children().size() == 1);
    e.load("two");
    CHECK(badge.parent() == nullptr);
    CHECK(badge.worldPosition().x == doctest::Approx(1));
    CHECK(radio.children().empty());
    CHECK(e.game->find("Badge") == &badge);
    e.step(3);  // walks both scenes again
}

TEST_CASE("engine: at equal draw order the finger takes the object drawn on top, in either scene") {
    // Painted: this scene in creation order, then the surviving one; the last painted is on top.
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Low"}, {"sprite", sprite(2, 2, 5)}, {"scripts", {probeScript({{"touch", true}})}}},
        {{"name", "High"}, {"sprite", sprite(2, 2, 5)}, {"scripts", {probeScript({{"touch", true}})}}},
    }));
    e.press(0, 0);
    e.lift();
    CHECK(e.probe("High").presses == 1);
    CHECK(e.probe("Low").presses == 0);

    GameObject& kept = e.game->persistent().create("Kept");
    kept.sprite = Sprite{};
    kept.sprite->size = {2, 2};
    kept.sprite->order = 5;
    Probe& k = e.attachProbe(kept);
    k.touch = true;
    e.step();
    e.press(0, 0);
    e.lift();
    CHECK(k.presses == 1);
    CHECK(e.probe("High").presses == 1);
}

TEST_CASE("engine: a script made in a removed one's storage gets none of its completions") {
    Engine e;
    e.load("empty");
    GameObject& owner = e.make("Station");
    GameObject& item = e.make("Cup");
    Probe* old = &e.attachProbe(owner);
    int ran = 0;
    e.game->tweens().move(item, {3, 0, 0}, 0.5).onComplete(*old, [&ran] { ++ran; });
    owner.removeBehaviour(old);
    e.step();  // freed at the end of this frame, its storage kept for the next script
    Probe& next = e.attachProbe(owner);
    if (scriptpool::enabled()) CHECK(static_cast<void*>(&next) == static_cast<void*>(old));
    e.game->tweens().move(item, {0, 2, 0}, 0.5, Space::Local, AxisY).onComplete(next, [&ran] { ran += 10; });
    e.runUntil(e.game->time() + 1);
    CHECK(ran == 10);  // only the new script's own completion
}

TEST_CASE("engine: a copy made in kept room after another copy went gets none of its tweens, timers or touches") {
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Plate"}, {"pos", {5, 0}}, {"sprite", sprite(1, 1, 3)}, {"scripts", {probeScript({{"touch", true}})}}},
    }));
    GameObject& t = e.obj("Plate");
    e.scene().keepCopies(t, nullptr, 2);
    GameObject& gone = e.scene().instantiate(t, nullptr);
    gone.localPosition = {};
    e.step();  // its script starts
    int fired = 0;
    e.game->tweens().move(gone, {4, 0, 0}, 1);
    e.game->timers().after(gone, 0.5, [&fired] { ++fired; });
    e.press(0, 0);
    REQUIRE(gone.get<Probe>()->presses == 1);
    const ObjectId goneId = gone.id();
    e.scene().destroy(gone);
    e.step();  // freed, the finger still down

    GameObject& next = e.scene().instantiate(t, nullptr);
    next.localPosition = {};
    Probe* p = next.get<Probe>();
    REQUIRE(p);
    e.step();
    e.lift(0, 0);
    e.runUntil(e.game->time() + 1.5);
    CHECK(fired == 0);
    CHECK(next.localPosition == Vec3{});
    CHECK(p->starts == 1);
    CHECK(p->drags + p->releases + p->presses + p->taps == 0);
    CHECK(next.id() != goneId);
    CHECK_FALSE(e.game->resolve(goneId));
}
