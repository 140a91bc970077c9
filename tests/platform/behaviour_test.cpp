/*
 * Runs small scenes through the engine and checks when behaviours awake, start and update while
 * objects and scripts are added, removed, switched or destroyed in the middle of a frame. A case
 * writes its scene as JSON, loads it, hangs a change on a probe's callback or a timer, and steps
 * frames. The probes' counters and the fixture's journal of "name.step" entries then show what ran
 * and in which order. Loading runs a frame of its own, so cases that count later steps clear the
 * journal or note a counter first.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Gives the index of the first match, or v.size() when there is none. A missing entry therefore
// counts as later than those present: "x before y" fails if x is missing but holds if only y is,
// which is why the callers check the counters as well.
size_t firstOf(const std::vector<std::string>& v, const std::string& s) {
    return size_t(std::find(v.begin(), v.end(), s) - v.begin());
}

}  // namespace

TEST_CASE("engine: scene scripts awake, then all start, before the first update") {
    Engine e;
    e.writeScene("kitchen", json::array({
        {{"name", "A"}, {"scripts", {probeScript()}}},
        {{"name", "B"}, {"scripts", {probeScript()}}, {"children", {{{"name", "B1"}, {"scripts", {probeScript()}}}}}},
    }));
    e.load("kitchen");
    const auto& j = e.journal;
    for (auto n : {"A", "B", "B1"}) {
        CAPTURE(n);
        std::string name(n);
        CHECK(e.probe(name).starts == 1);
        CHECK(e.probe(name).updates == 1);  // the load frame runs its updates too
        // A comes first in the scene, so its start and its update stand for the earliest of their
        // kind; the awake and start of B and of the child B1 must come before them too.
        CHECK(firstOf(j, name + ".awake") < firstOf(j, "A.start"));
        CHECK(firstOf(j, name + ".start") < firstOf(j, "A.update"));
    }
}

TEST_CASE("engine: a behaviour attached at run time starts on the next frame, wherever it was attached") {
    // Attached from: an update, a timer, a tween completion, a start at scene load.
    for (int from = 0; from < 4; ++from) {
        CAPTURE(from);
        Engine e;
        Probe* added = nullptr;
        uint64_t attachFrame = 0;
        auto attach = [&](GameObject& o) {
            attachFrame = e.game->frameCount();
            added = &e.attachProbe(o);
            // Awake has already run when attachProbe returns; only the start and the updates wait
            // for a later frame.
            CHECK(added->awakes == 1);
        };
        e.writeScene("s", json::array({{{"name", "Host"}, {"scripts", {probeScript()}}}}));
        if (from == 3) {
            // The fourth round needs a behaviour whose own start does the attaching. The factory
            // hands it the attach function before the scene loads, because load already runs the
            // start steps.
            e.registry.add("attacher", [&] {
                struct Attacher : Behaviour {
                    std::function<void(GameObject&)> fn;
                    std::string_view typeName() const override { return "attacher"; }
                    void start() override { fn(object()); }
                };
                auto a = std::make_unique<Attacher>();
                a->fn = attach;
                return std::unique_ptr<Behaviour>(std::move(a));
            });
            e.writeScene("s", json::array({{{"name", "Host"}, {"scripts", {probeScript(), {{"type", "attacher"}}}}}}));
            e.load("s");
        } else {
            e.load("s");
            GameObject& host = e.obj("Host");
            Probe& hp = e.probe("Host");
            if (from == 0) hp.onUpdate = [&](Probe& self) { self.onUpdate = nullptr; attach(host); };
            if (from == 1) e.game->timers().after(host, 0, [&] { attach(host); });
            if (from == 2) e.game->tweens().alpha(host, 0, 0).onComplete(host, [&] { attach(host); });
            e.step();
        }
        REQUIRE(added);
        // The frame count has not moved since the attach, so the zeros below describe the very
        // frame in which the behaviour was added.
        CHECK(attachFrame == e.game->frameCount());
        CHECK(added->starts == 0);
        CHECK(added->updates == 0);
        e.step();
        CHECK(added->starts == 1);
        CHECK(added->updates == 1);
        // Checks only that the entry exists, as firstOf gives the journal's size for one that is
        // missing.
        CHECK(firstOf(e.journal, "Host.start") < e.journal.size());
    }
}

TEST_CASE("engine: a removed behaviour gets no further step, in the same frame or later") {
    Engine e;
    e.writeScene("s", json::array({
        {{"name", "Early"}, {"scripts", {probeScript()}}},
        {{"name", "Pad"}, {"sprite", sprite(2, 2, 1)},
         {"scripts", {probeScript({{"touch", true}, {"label", "first"}}), probeScript({{"touch", true}, {"label", "second"}})}}},
    }));
    e.load("s");
    GameObject& pad = e.obj("Pad");
    // The list follows the order of the scripts in the scene, so index 0 is the probe labelled
    // "first" and index 1 the one labelled "second".
    auto* first = dynamic_cast<Probe*>(pad.behaviours()[0].get());
    auto* second = dynamic_cast<Probe*>(pad.behaviours()[1].get());
    REQUIRE(first);
    REQUIRE(second);
    // The load frame has already updated both probes; clearing makes the counts below start from
    // zero. Doctest runs the whole case again for each subcase, so each one gets a fresh engine
    // and the checks at the end apply after every kind of removal.
    e.journal.clear();
    SUBCASE("removed by another object's update earlier in the frame") {
        e.probe("Early").onUpdate = [&](Probe& self) { self.onUpdate = nullptr; pad.removeBehaviour(second); };
        e.step(3);
        // The journal is asked rather than the probe, because the pointer must not be followed
        // once the behaviour has been removed.
        CHECK(e.noted("second.update") == 0);
        CHECK(e.noted("first.update") == 3);
    }
    SUBCASE("removed by a sibling's update") {
        first->onUpdate = [&](Probe& self) { self.onUpdate = nullptr; pad.removeBehaviour(second); };
        e.step(3);
        CHECK(e.noted("second.update") == 0);
    }
    SUBCASE("removed during the press: no press, drag or release follow") {
        // The first probe's press runs before the second one's turn, so the second is gone before
        // the same press could reach it. The first must still get its press, three drags and
        // release.
        first->onPressed = [&](Probe&) { pad.removeBehaviour(second); };
        e.press(0, 0);
        e.step(3);
        e.lift();
        CHECK(e.noted("first.press") == 1);
        CHECK(e.noted("first.drag") == 3);
        CHECK(e.noted("first.release") == 1);
        CHECK(e.noted("second.press") == 0);
        CHECK(e.noted("second.drag") == 0);
        CHECK(e.noted("second.release") == 0);
    }
    SUBCASE("removed while dragging, by the other one's drag") {
        e.press(0, 0);
        e.step(2);
        first->onDragged = [&](Probe& self) { self.onDragged = nullptr; pad.removeBehaviour(second); };
        e.step(2);
        e.lift();
        // The two frames before the hook was set gave both probes a drag. In the third, the first
        // probe's drag removes the second before its turn, so the second stays at 2 while the
        // first goes on to 4.
        CHECK(e.noted("second.drag") == 2);
        CHECK(e.noted("second.release") == 0);
        CHECK(e.noted("first.drag") == 4);
        CHECK(e.noted("first.release") == 1);
    }
    // The lookup by type name must find the survivor, and the list must no longer hold the removed
    // one.
    CHECK(pad.script("probe") == first);
    CHECK(pad.behaviours().size() == 1);
}

TEST_CASE("engine: a behaviour disabled before its start does not start or update while disabled") {
    Engine e;
    e.writeScene("s", json::array({{{"name", "Off"}, {"scripts", {{{"type", "probe"}, {"enabled", false}}}}}}));
    e.load("s");
    GameObject& host = e.make("Host");
    // The second way of being disabled early: attached at run time and switched off before a step
    // has run, while "Off" gets its flag from the scene data.
    Probe& late = e.attachProbe(host);
    late.setEnabled(false);
    e.step(10);
    Probe& off = e.probe("Off");
    for (Probe* p : {&off, &late}) {
        CHECK(p->starts == 0);
        CHECK(p->updates == 0);
        CHECK_FALSE(p->started());
    }
    // Switched on later, it starts first and then updates.
    late.setEnabled(true);
    e.step();
    CHECK(late.starts == 1);
    // Another step comes before the updates are checked, so the case does not fix whether the
    // first update falls in the starting frame or in the next.
    e.step();
    CHECK(late.updates >= 1);
}

TEST_CASE("engine: a behaviour waiting on an object that is off starts the frame after it is switched on") {
    Engine e;
    const json probe = {{"type", "probe"}};
    e.writeScene("s", json::array({
        {{"name", "Hidden"}, {"active", false}, {"scripts", {probe}}},
        {{"name", "Box"}, {"active", false}, {"children", {{{"name", "Inner"}, {"scripts", {probe}}}}}},
        {{"name", "Waker"}, {"scripts", {probe}}},
        {{"name", "Late"}, {"active", false}, {"scripts", {probe}}},
    }));
    // Waker's start switches Late on in the same pass that found Late off.
    e.registry.add("probe", [&e] {
        // The hook has to be set as the probe is built, since load itself runs the start steps and
        // setting it afterwards would be too late for Waker.
        auto p = std::make_unique<Probe>();
        p->journal = &e.journal;
        p->onStart = [&e](Probe& self) {
            // Each probe in this scene is built with the same hook, so the name keeps the others
            // from switching Late on.
            if (self.object().name() == "Waker") e.obj("Late").setActive(true);
        };
        return std::unique_ptr<Behaviour>(std::move(p));
    });
    e.load("s");
    CHECK(e.noted("Waker.start") == 1);
    e.step();
    // Late was passed over during the load and switched on by Waker in that same pass. One more
    // frame must give it exactly one start: neither lost nor doubled.
    CHECK(e.noted("Late.start") == 1);
    e.step(30);  // quiet frames: only objects that are off still wait
    CHECK(e.noted("Hidden.start") == 0);
    // Inner is not switched off itself; it waits because its parent Box is off, and it starts once
    // Box comes on.
    CHECK(e.noted("Inner.start") == 0);
    // Enabled or not while its object is off makes no difference until the object comes on.
    Probe& hidden = *e.obj("Hidden").get<Probe>();
    hidden.setEnabled(false);
    e.step(5);
    hidden.setEnabled(true);
    e.step(5);
    CHECK(e.noted("Hidden.start") == 0);
    e.obj("Box").setActive(true);
    e.step();
    CHECK(e.noted("Inner.start") == 1);
    CHECK(e.noted("Hidden.start") == 0);
    // Takes the two conditions apart: the object comes on while the script is disabled, which must
    // not start it. Only enabling the script as well does.
    hidden.setEnabled(false);
    e.obj("Hidden").setActive(true);
    e.step(3);
    CHECK(e.noted("Hidden.start") == 0);  // on, but disabled
    hidden.setEnabled(true);
    e.step();
    CHECK(e.noted("Hidden.start") == 1);
}

TEST_CASE("engine: destroying objects during another object's update") {
    Engine e;
    e.writeScene("s", json::array({
        {{"name", "Before"}, {"scripts", {probeScript()}}},
        {{"name", "Killer"}, {"scripts", {probeScript()}}},
        {{"name", "After"}, {"scripts", {probeScript()}}, {"children", {{{"name", "Kid"}, {"scripts", {probeScript()}}}}}},
    }));
    e.load("s");
    GameObject& before = e.obj("Before");
    GameObject& afterObj = e.obj("After");
    // The ids are taken while the objects still exist. The references cannot be used after the
    // destroy, but an id can still be resolved to ask whether its object is gone.
    ObjectId afterId = afterObj.id(), kidId = e.obj("Kid").id();
    e.journal.clear();
    e.probe("Killer").onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        e.scene().destroy(afterObj);
        e.scene().destroy(before);  // already updated this frame
        e.scene().destroy(self.object());  // and itself
        // Lookups must fail at once, within the same update, and for the child of a destroyed
        // object as well as for the object itself.
        CHECK_FALSE(e.game->find("After"));
        CHECK_FALSE(e.game->find("Kid"));
    };
    e.step(3);
    // Killer stands between the two in the scene: Before has had its update when it is destroyed
    // and After has not, which gives 1 and 0 over the three frames.
    CHECK(e.noted("Before.update") == 1);
    CHECK(e.noted("After.update") == 0);
    CHECK(e.noted("Kid.update") == 0);
    CHECK_FALSE(e.game->resolve(afterId));
    CHECK_FALSE(e.game->resolve(kidId));
    // Destroying three objects has to clear four, since Kid goes with its parent After.
    CHECK(e.scene().objects().empty());
}

TEST_CASE("engine: objects made or kept across scenes during an update wait for the next frame's walk") {
    Engine e;
    e.writeScene("s", json::array({
        {{"name", "Maker"}, {"scripts", {probeScript()}}},
        {{"name", "Moved"}, {"scripts", {probeScript()}}},
    }));
    e.load("s");
    e.journal.clear();
    e.probe("Maker").onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        e.attachProbe(e.make("Made")).label = "Made";
        // Moved comes after Maker in the walk, so changing its scene here could make the walk skip
        // it or, if the persistent scene is walked too, meet it twice. The count of one update per
        // frame rules out both.
        e.game->keepAcrossScenes(e.obj("Moved"));  // already in this walk: still updated once
    };
    e.step();
    CHECK(e.noted("Moved.update") == 1);
    CHECK(e.noted("Made.update") == 0);
    e.step();
    CHECK(e.noted("Moved.update") == 2);
    CHECK(e.noted("Made.update") == 1);
    // Maker and Made stay in the loaded scene, while Moved is now counted in the persistent one.
    CHECK(e.scene().objects().size() == 2);
    CHECK(e.scene().size() == 2);
    CHECK(e.game->persistent().objects().size() == 1);
}

TEST_CASE("engine: a missing object warns once and ends only that step") {
    Engine e;
    e.writeScene("pantry", json::array({
        {{"name", "Seeker"}, {"scripts", {probeScript()}}},
        {{"name", "Other"}, {"scripts", {probeScript()}}},
    }));
    e.load("pantry");
    Probe& seeker = e.probe("Seeker");
    Probe& other = e.probe("Other");
    int reached = 0;
    seeker.onUpdate = [&](Probe& self) {
        self.game().need("Ghost");
        ++reached;
    };
    // Drops what loading logged, so that the warning count below belongs to the next step alone.
    e.game->log().forget();
    int otherBefore = other.updates;
    e.step();
    // The call to need does not return when the object is missing: the rest of the callback is
    // left out. Other comes later in the scene, and its update shows that the walk went on.
    CHECK(reached == 0);
    CHECK(other.updates == otherBefore + 1);
    REQUIRE(e.game->log().warnings().size() == 1);
    const std::string& w = e.game->log().warnings()[0];
    // The warning has to name both the object that was sought and the scene it was sought in.
    CHECK(w.find("Ghost") != std::string::npos);
    CHECK(w.find("pantry") != std::string::npos);

    // The next frame runs normally: the step runs again (and meets the same gap again).
    e.make("Ghost");
    e.step();
    CHECK(reached == 1);
    // Ghost now exists, so the callback runs to its end and adds no second warning.
    CHECK(e.game->log().warnings().size() == 1);

    // The same in a timer, a completion and a tap: each warns once and the frame goes on.
    e.game->log().forget();
    GameObject& host = e.obj("Other");
    int after = 0;
    // A delay of 0 here and a tween length of 0 below make both callbacks due in the one step that
    // follows.
    e.game->timers().after(host, 0, [&] { e.game->need("Nobody"); ++after; });
    e.game->tweens().alpha(host, 0, 0).onComplete(host, [&] { e.game->need("Nowhere"); ++after; });
    int seekerBefore = seeker.updates;
    e.step();
    CHECK(after == 0);
    CHECK(seeker.updates == seekerBefore + 1);
    CHECK(e.game->log().warnings().size() == 2);
    CHECK(e.warningsWith("Nobody") == 1);
    CHECK(e.warningsWith("Nowhere") == 1);
}

TEST_CASE("engine: a game value never set reads 0 from then on, and its reference outlives more keys") {
    Engine e;
    int& level = e.game->value("levelcount");
    CHECK(level == 0);
    level = 3;
    for (int i = 0; i < 200; ++i) e.game->value("key number " + std::to_string(i)) = i;  // past any room made ahead
    // Comparing addresses shows that 200 further keys have not moved the value. A store that moved
    // its values when it grew would leave the reference taken above dangling.
    CHECK(&e.game->value("levelcount") == &level);
    CHECK(e.game->value("levelcount") == 3);
    CHECK(e.game->value("key number 150") == 150);
    CHECK(e.game->value("a key longer than any the game uses, by a good margin") == 0);
    e.game->value("a key longer than any the game uses, by a good margin") = 5;
    CHECK(e.game->value("a key longer than any the game uses, by a good margin") == 5);
    // A lookup that compared only the beginning of a name could find "levelcount" here and read 3.
    CHECK(e.game->value("levelcoun") == 0);  // names match exactly
    CHECK(e.game->value("") == 0);
}
