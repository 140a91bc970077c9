/*
 * Drives an engine frame by frame with a simulated finger and with moved trigger volumes, and
 * checks what the scripts on the objects get to hear. A case builds its scene from JSON, looks up
 * the probes that count callbacks, then presses, steps and lifts, reading the counters in between.
 * The counters run on through a case, so later expectations include what earlier steps added.
 * Where frames matter, the frame noted by a probe is compared with the engine's frame count right
 * after the step.
 */
#include <doctest/doctest.h>

#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The sprite is a square of the given size, and the order decides which of several overlapping
// objects gets the press. The probe's touch flag makes the object take the finger; a sprite alone
// does not.
json touchable(const std::string& name, Vec2 pos, float size, int order) {
    return {{"name", name}, {"pos", {pos.x, pos.y}}, {"sprite", sprite(size, size, order)},
            {"scripts", {probeScript({{"touch", true}})}}};
}

}  // namespace

TEST_CASE("engine: a press goes to the topmost touchable object; drag and release follow the finger's object") {
    Engine e;
    e.loadObjects(json::array({
        touchable("Front", {0, 0}, 1, 5),   // made first, drawn in front
        touchable("Back", {0, 0}, 4, 1),
        {{"name", "Glass"}, {"sprite", sprite(6, 6, 50)}},  // in front of all, but takes no touch
        {{"name", "Ghost"}, {"pos", {1.5, 0}}, {"sprite", sprite(1, 1, 9)}, {"active", false},
         {"scripts", {probeScript({{"touch", true}})}}},
    }));
    Probe& front = e.probe("Front");
    Probe& back = e.probe("Back");

    // The point lies inside Front (half width 0.5), Back (half width 2) and Glass (half width 3).
    // Glass has the highest order but no script, so the press passes through it to Front.
    e.press(0.2f, 0.2f);
    CHECK(front.presses == 1);
    CHECK(front.drags == 0);  // the press frame is not a drag frame
    CHECK(back.presses == 0);
    // A drag is counted for each held frame, moved or not, so four steps give four drags.
    e.step(4);  // held still
    CHECK(front.drags == 4);
    // This point is outside Back as well. The object that took the press keeps the finger until it
    // lifts, so three more steps bring Front to 7.
    e.fingerAt(3, 3);  // far off the object
    e.step(3);
    CHECK(front.drags == 7);
    e.lift(-3, -3);
    CHECK(front.releases == 1);
    CHECK(back.releases == 0);
    e.step(3);
    CHECK(front.drags == 7);

    // x = 1.5 is past Front's edge at 0.5 but within Back's at 2. Ghost sits right there with the
    // higher order 9 and would win if inactive objects were considered.
    e.press(1.5f, 0);  // only Back is under the finger (Ghost is inactive)
    e.lift();
    CHECK(back.presses == 1);
    CHECK(back.releases == 1);
    CHECK(front.presses == 1);
    CHECK(e.probe("Ghost").presses == 0);

    // Past Back's edge at 2, so the sum stays at the one press each object got before.
    e.press(4, 2.5f);  // over nothing touchable
    e.lift();
    CHECK(back.presses + front.presses == 2);
}

TEST_CASE("engine: a button tap needs press and release on the same enabled button") {
    struct Case { const char* what; Vec2 press, release; int disable; int taps; };
    // disable: 0 never, 1 before the press, 2 while held.
    const Case cases[] = {
        {"tap", {0, 0}, {0.2f, 0.2f}, 0, 1},
        {"slides off", {0, 0}, {3, 0}, 0, 0},
        {"slides on", {3, 0}, {0, 0}, 0, 0},
        {"from the other button", {-2, 0}, {0, 0}, 0, 0},
        {"disabled", {0, 0}, {0, 0}, 1, 0},
        {"disabled while held", {0, 0}, {0, 0}, 2, 0},
    };
    // Every row gets a fresh engine, so neither a disabled button nor a tap count carries over to
    // the next. Btn covers -0.5 to 0.5 in x, Other covers -2.5 to -1.5, and x = 3 is empty space.
    for (auto& c : cases) {
        CAPTURE(std::string(c.what));
        Engine e;
        e.loadObjects(json::array({
            {{"name", "Ctl"}, {"scripts", {probeScript()}}},
            {{"name", "Btn"}, {"sprite", sprite(1, 1, 10)},
             {"button", {{"target", "Ctl"}, {"script", "probe"}, {"op", "tap"}}}},
            {{"name", "Other"}, {"pos", {-2, 0}}, {"sprite", sprite(1, 1, 10)},
             {"button", {{"target", "Ctl"}, {"script", "probe"}, {"op", "pick"}, {"arg", 4}}}},
        }));
        GameObject& btn = e.obj("Btn");
        if (c.disable == 1) e.game->setButtonEnabled(btn, false);
        e.press(c.press.x, c.press.y);
        if (c.disable == 2) e.game->setButtonEnabled(btn, false);
        // The finger is moved and a frame run while it is still held, because lift() is given no
        // position of its own here.
        e.fingerAt(c.release.x, c.release.y);
        e.step();
        e.lift();
        CHECK(e.probe("Ctl").taps == c.taps);
        // Other's operation would set this to 4. Still -1 shows that pressing Other and releasing
        // on Btn fires neither button.
        CHECK(e.probe("Ctl").picked == -1);
    }
    // A tap on the button with an argument passes it on.
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Ctl"}, {"scripts", {probeScript()}}},
        {{"name", "Other"}, {"sprite", sprite(1, 1, 10)},
         {"button", {{"target", "Ctl"}, {"script", "probe"}, {"op", "pick"}, {"arg", 4}}}},
    }));
    e.press(0, 0);
    e.lift();
    CHECK(e.probe("Ctl").picked == 4);
}

namespace {
// Two operations that fail in different ways: one throws a standard exception, the other asks for
// an object that the scene does not have.
struct Failing : Behaviour {
    std::string_view typeName() const override { return "failing"; }
    Failing() {
        bind("breakTheOperationWithALongName", [] { throw std::runtime_error("broken"); });
        bind("lookUp", [this] { need("Nowhere"); });
    }
};
}  // namespace

TEST_CASE("engine: a button whose operation fails ends only that step, with one warning that names it") {
    struct Case { const char* op; const char* warning; };
    const Case cases[] = {
        {"breakTheOperationWithALongName", "failing.breakTheOperationWithALongName failed in scene \"test\": broken"},
        {"lookUp", "Nowhere"},  // the lookup's own warning, and no second one
    };
    for (auto& c : cases) {
        CAPTURE(std::string(c.op));
        Engine e;
        // The type has to be registered before the load, since the scene names it as the script to
        // create on Ctl.
        e.registry.add<Failing>("failing");
        e.loadObjects(json::array({
            {{"name", "Ctl"}, {"scripts", {{{"type", "failing"}}}}},
            {{"name", "Btn"}, {"sprite", sprite(1, 1, 10)}, {"button", {{"target", "Ctl"}, {"script", "failing"}, {"op", c.op}}}},
        }));
        e.press(0, 0);
        e.lift();
        // REQUIRE, because the next line reads element 0. The exact count also catches a failed
        // lookup being reported a second time by the button.
        REQUIRE(e.game->log().warnings().size() == 1);
        CHECK(e.game->log().warnings()[0].find(c.warning) != std::string::npos);
        e.press(0, 0);  // the button still works
        e.lift();
        CHECK(e.game->log().warnings().size() == 2);
    }
}

// Volumes here are 1 by 1, so two of them overlap while their centres are less than one unit apart
// on both axes.
TEST_CASE("engine: trigger volumes enter once per meeting, to both sides, only while enabled") {
    Engine e;
    auto vol = [](const std::string& name, Vec2 pos, bool enabled = true) {
        return json{{"name", name}, {"pos", {pos.x, pos.y}}, {"volume", {{"size", {1, 1}}, {"enabled", enabled}}},
                    {"scripts", {probeScript()}}};
    };
    e.loadObjects(json::array({vol("Bowl", {0, 0}), vol("Egg", {5, 0}), vol("Off", {-5, 0}, false)}));
    Probe& bowl = e.probe("Bowl");
    Probe& egg = e.probe("Egg");
    Probe& off = e.probe("Off");
    GameObject& eggObj = e.obj("Egg");
    GameObject& offObj = e.obj("Off");

    // 0.9 apart is just inside the limit of 1. Both sides must hear it in the very frame of the
    // step, not one later.
    eggObj.localPosition = {0.9f, 0, 0};
    e.step();
    CHECK(bowl.entered == std::vector<std::string>{"Egg"});
    CHECK(egg.entered == std::vector<std::string>{"Bowl"});
    CHECK(bowl.enteredFrames[0] == e.game->frameCount());
    eggObj.localPosition = {0.2f, 0.3f, 0};  // still overlapping
    e.step(5);
    CHECK(bowl.entered.size() == 1);
    // One frame apart ends the meeting, so coming back to -0.5 counts as a new one and both lists
    // grow to 2. Without this step the volumes would simply have stayed in contact.
    eggObj.localPosition = {3, 0, 0};
    e.step();
    eggObj.localPosition = {-0.5f, 0, 0};
    e.step();
    CHECK(bowl.entered.size() == 2);
    CHECK(egg.entered.size() == 2);

    offObj.localPosition = {0.1f, 0.1f, 0};  // a disabled volume over both
    e.step(5);
    CHECK(off.entered.empty());
    CHECK(bowl.entered.size() == 2);
    CHECK(egg.entered.size() == 2);
}

TEST_CASE("engine: many volumes meeting at once enter every overlapping pair, in creation order") {
    // Volumes created right to left, so sorting them by x must not change who hears first.
    Engine e;
    json objs = json::array();
    const int n = 12;
    // At load the volumes are 2.5 apart and one unit wide, so none of them meet yet.
    for (int i = 0; i < n; ++i)
        objs.push_back({{"name", "V" + std::to_string(i)}, {"pos", {30 - 2.5 * i, 0}}, {"volume", {{"size", {1, 1}}}},
                        {"scripts", {probeScript()}}});
    e.loadObjects(objs);
    // Place them on a line 0.6 apart: each meets its neighbours up to one unit away.
    for (int i = 0; i < n; ++i) e.obj("V" + std::to_string(i)).localPosition = {-0.6f * float(i), float(i % 2) * 0.3f, 0};
    // Takes the enter lines out of the journal and clears it, so each call returns only what was
    // written since the previous one.
    auto enters = [&] {
        std::vector<std::string> v;
        for (auto& line : e.journal)
            if (line.find(".enter ") != std::string::npos) v.push_back(line);
        e.journal.clear();
        return v;
    };
    // Result dropped on purpose: this only empties the journal before the step that is measured.
    enters();
    e.step();
    std::vector<std::string> expected;
    // Pairs run by creation index, the earlier volume hearing first: V0 hears V1, V1 hears V0,
    // then V1 hears V2. Direct neighbours are 0.6 apart and meet; the next but one is 1.2 away and
    // does not. The 0.3 shift in y is too small to part any neighbours.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n && (j - i) * 0.6f <= 1.0f; ++j) {
            expected.push_back("V" + std::to_string(i) + ".enter V" + std::to_string(j));
            expected.push_back("V" + std::to_string(j) + ".enter V" + std::to_string(i));
        }
    CHECK(enters() == expected);
    e.step(3);  // still overlapping: no new entries
    CHECK(enters().empty());
}

TEST_CASE("engine: an object dragged onto a volume enters in the frame the drag moves it") {
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Bowl"}, {"volume", {{"size", {1, 1}}}}, {"scripts", {probeScript()}}},
        {{"name", "Berry"}, {"pos", {3, 0}}, {"sprite", sprite(0.5f, 0.5f, 5)}, {"volume", {{"size", {0.5, 0.5}}}},
         {"scripts", {probeScript({{"touch", true}})}}},
    }));
    Probe& berry = e.probe("Berry");
    // The object follows the finger from inside its own drag callback, so its position changes in
    // the middle of a frame.
    berry.onDragged = [&](Probe& self) {
        self.object().setWorldPosition(e.game->camera().screenToWorld(e.game->input().fingerScreen));
    };
    e.press(3, 0);
    // Bowl reaches 0.5 from its centre and Berry 0.25, so they meet below a distance of 0.75: not
    // at 1.5, but at 0.3.
    e.fingerAt(1.5f, 0);
    e.step();
    CHECK(berry.entered.empty());
    e.fingerAt(0.3f, 0);
    e.step();
    REQUIRE(berry.entered.size() == 1);
    // Holds only if overlaps are looked for after the drag callbacks of the same frame.
    CHECK(berry.enteredFrames[0] == e.game->frameCount());
    CHECK(e.probe("Bowl").entered == std::vector<std::string>{"Berry"});
}
