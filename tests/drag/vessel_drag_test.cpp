// Vessel drags: the two-stage carry's arrows and door, draw orders, and the tart press.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "drag/vessel_drag.h"
#include "kitchen/shared_values.h"
#include "platform/object.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::Vec3;

namespace {

// Stands in for the tart station: counts the celebration the finished press asks for.
struct FakeMoulding : tb::Behaviour {
    // The name reported here differs from the key "test_tartmoulding", under which this type is
    // registered and attached below.
    std::string_view typeName() const override { return "tartmoulding"; }
    int calls = 0;
    // Bound by name, so the count rises when something invokes the function as a string; the press
    // test expects exactly one such call.
    FakeMoulding() { bind("particalfunction", [this] { ++calls; }); }
};

struct VesselScene : tb::test::GameFixture {
    // The type is registered and the oven flag set before the scene loads, so scripts that read
    // either while starting already see them.
    explicit VesselScene(const std::string& scene, int tray = 0)
        : GameFixture(std::make_unique<tb::MemorySettings>(), 1, tb::test::sceneFolder("tests/data/drag")) {
        registry.add<FakeMoulding>("test_tartmoulding");
        tb::traybool(*game) = tray;
        load(scene);
    }
    // The REQUIRE ends the test when the type is unknown or is no VesselDrag. Call this before the
    // first finger(), since the home is taken in the frame run here.
    tb::VesselDrag& arm(const std::string& item, const std::string& type) {
        auto* d = dynamic_cast<tb::VesselDrag*>(game->attach(obj(item), type));
        REQUIRE(d);
        frames(1);  // starts next frame: takes its home
        return *d;
    }
    int order(const std::string& name) { return obj(name).sprite->order; }
    float alpha(const std::string& name) { return obj(name).alpha(); }
    float door() { return obj("close").localRotation.x; }
    // Each call sets the finger and runs exactly one frame, so it counts as a frame wherever a
    // test adds up time. Input is in screen coordinates, hence the conversion from world space.
    void finger(Vec3 world, bool down) {
        game->input().fingerDown = down;
        game->input().fingerScreen = game->camera().worldToScreen(world);
        frames(1);
    }
    int sounds(const std::string& name) { return countEvents("sound", "name", name); }
};

// Compares the length of the difference, not each axis, and the limit itself does not pass.
bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).length() < eps; }

}  // namespace

TEST_CASE("vessel drags: arrows, draw orders and sounds while held and after a release elsewhere") {
    // Expected sprite order of one object while the item is held and after it is let go.
    struct Part {
        const char* name;
        int held, released;
    };
    struct Case {
        const char* type;
        const char* item;
        int tray;                // the oven flag: 0 first carry, 1 second
        int arrowHeld, arrow1Held, arrowLet, arrow1Let;  // -1: untouched by the drag
        bool sounds;
        std::vector<Part> parts;
    };
    // A held item rises to 50 and its parts stay above it, as with the cupcake bowl's 50, 51, 52
    // falling back to 12, 13, 14. The gaps need not match: the donut tray's front goes from 52 to
    // 15, and its "trayf2" stays at 15 throughout. Setting the oven flag swaps the two arrows for
    // the same vessel.
    const std::vector<Case> cases = {
        {"cupcake_drag", "Bowl", 0, 1, 0, 0, 1, true, {{"Bowl", 50, 12}, {"bowlf", 52, 14}, {"layer1", 51, 13}}},
        {"cupcake_drag", "Tray", 0, 0, 1, 1, 0, true,
         {{"Tray", 50, 12}, {"trayf1", 51, 13}, {"trayf3", 51, 13}, {"trayf2", 53, 15}, {"trayf4", 53, 15},
          {"trayf", 54, 16}, {"unbaked1", 52, 14}, {"unbaked4", 52, 14}}},
        {"cupcake_drag", "Tray", 1, 1, 0, 0, 1, true, {{"Tray", 50, 12}, {"trayf", 54, 16}}},
        {"cupcake_drag", "1trayf1", 0, 1, -1, 0, -1, true, {{"1trayf1", 50, 12}}},
        {"donnutmoulding_drag", "Bowl", 0, 1, 0, 0, 1, true, {{"Bowl", 50, 12}, {"bowlf", 52, 14}, {"layer1", 51, 13}}},
        {"donnutmoulding_drag", "Tray", 0, 0, 1, 1, 0, true,
         {{"Tray", 50, 12}, {"trayf", 52, 15}, {"unbaked2", 51, 13}, {"unbaked3", 51, 13}, {"trayf2", 15, 15}}},
        {"donnutmoulding_drag", "Tray", 1, 1, 0, 0, 1, true, {{"Tray", 50, 12}}},
        {"tartfitdrag", "mould", 0, 0, 1, 1, 0, true, {{"mould", 50, 12}, {"mouldf", 52, 15}, {"tart", 51, 13}}},
        {"tartfitdrag", "mould", 1, 1, 0, 0, 1, true, {{"mould", 50, 12}}},
        {"pancakebaking_drag", "Bowl", 0, 1, -1, 0, -1, true, {{"Bowl", 50, 18}, {"Bowlf", 52, 20}, {"layer", 51, 19}}},
        {"pancakebaking_drag", "sptula", 0, 1, -1, 0, -1, true, {{"sptula", 50, 18}}},
        {"pancakebaking_drag", "butter", 0, 1, -1, 0, -1, true, {{"butter", 50, 10}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.type);
        CAPTURE(c.item);
        CAPTURE(c.tray);
        VesselScene f("vessels", c.tray);
        f.obj("Arrow").setAlpha(0.25f);  // so "untouched" shows
        f.obj("Arrow1").setAlpha(0.25f);
        auto& d = f.arm(c.item, c.type);
        GameObject& item = f.obj(c.item);
        // The home is local and the grab point is in world space, because the release is checked
        // against the first and the finger needs the second.
        const Vec3 home = item.localPosition;
        const Vec3 at = item.worldPosition();
        // Turns -1 into the 0.25 set above, which a float holds exactly, so the plain ==
        // comparisons below are sound.
        auto want = [](int v) { return v < 0 ? 0.25f : float(v); };

        // Grabbing the item at its own position leaves no offset between finger and item, so the
        // next move must shift it by exactly (-1, 0.5).
        f.finger(at, true);
        f.finger(at + Vec3{-1, 0.5f, 0}, true);
        CHECK(near(item.worldPosition(), {at.x - 1, at.y + 0.5f, 0}));
        for (const Part& p : c.parts) CHECK_MESSAGE(f.order(p.name) == p.held, p.name);
        CHECK(f.alpha("Arrow") == want(c.arrowHeld));
        CHECK(f.alpha("Arrow1") == want(c.arrow1Held));

        f.finger({-3.5f, 2.5f, 0}, false);  // let go far from anything
        // Exact equality in the very frame of the release: the item is put back at once, not moved
        // home over time.
        CHECK(item.localPosition == home);
        for (const Part& p : c.parts) CHECK_MESSAGE(f.order(p.name) == p.released, p.name);
        CHECK(f.alpha("Arrow") == want(c.arrowLet));
        CHECK(f.alpha("Arrow1") == want(c.arrow1Let));
        // Events are counted since this row's fresh scene was made, so true means one touch and
        // one leave for the whole carry, however many frames it lasted.
        CHECK(f.sounds("touch") == int(c.sounds));
        CHECK(f.sounds("leave") == int(c.sounds));
        CHECK(d.removed() == false);
    }
}

TEST_CASE("vessel drags: a held cup strip previews its place at half alpha and hides it when let go") {
    for (const char* cup : {"1trayf1", "1trayf3"}) {
        CAPTURE(cup);
        VesselScene f("vessels");
        // Index 6 is the last character of the strip's name, so "1trayf3" previews "trayf3".
        const std::string place = std::string("trayf") + cup[6];
        f.arm(cup, "cupcake_drag");
        f.finger(f.obj(cup).worldPosition(), true);
        CHECK(f.alpha(place) == 0.5f);
        f.finger({0, 0, 0}, false);
        CHECK(f.alpha(place) == 0.f);
    }
}

TEST_CASE("vessel drags: the door swings open on the first carry and shut after a release elsewhere") {
    struct Case {
        const char* type;
        const char* item;
        int openFrames, shutFrames;  // at 60 frames a second
    };
    const std::vector<Case> cases = {
        {"cupcake_drag", "Tray", 12, 30},  // 0.2 s open, 0.5 s shut
        {"donnutmoulding_drag", "Tray", 30, 30},
        {"tartfitdrag", "mould", 30, 30},
    };
    for (const Case& c : cases) {
        CAPTURE(c.type);
        VesselScene f("vessels");
        f.arm(c.item, c.type);
        const Vec3 at = f.obj(c.item).worldPosition();
        f.finger(at, true);  // the tween made in this frame advances from the next
        // Checking one frame before the end and again at the end pins the duration from both
        // sides: for the cupcake tray the door is short of -88 after 11 frames and there after 12.
        f.frames(c.openFrames - 1);
        CHECK(f.door() > -88.f);
        f.frames(1);
        CHECK(f.door() == doctest::Approx(-88));
        f.finger({-3.5f, 2.5f, 0}, false);
        f.frames(c.shutFrames - 1);
        CHECK(f.door() < -1.f);
        f.frames(1);
        // Approx scales its epsilon by one plus the magnitude, so around zero this allows about
        // 0.0001 degrees.
        CHECK(f.door() == doctest::Approx(0).epsilon(1e-4));

        // Picked up again while still shutting: the open turn replaces the shut, no fight.
        f.finger(at, true);
        // Three frames of opening and then five of shutting are both shorter than the quickest
        // turn of 12 frames, so each tween is cut off while still running.
        f.frames(3);
        f.finger(at, false);
        f.frames(5);
        f.finger(at, true);
        f.frames(c.openFrames + 5);
        CHECK(f.door() == doctest::Approx(-88));
        // An empty count shows that the replaced shut turn is gone as well; if it had survived, it
        // could still drag the door back.
        CHECK(f.game->tweens().countFor(f.obj("close").id()) == 0);
    }

    // The second carry leaves the door alone.
    VesselScene f("vessels", 1);
    f.arm("Tray", "cupcake_drag");
    f.finger(f.obj("Tray").worldPosition(), true);
    // The waits of 20 and 40 frames outlast the cupcake tray's 12 to open and 30 to shut, so a
    // turn started by mistake would show up below.
    f.frames(20);
    f.finger({0, 0, 0}, false);
    f.frames(40);
    CHECK(f.door() == 0.f);
    CHECK(f.game->tweens().countFor(f.obj("close").id()) == 0);
}

TEST_CASE("vessel drags: the pan drag pauses the vessel's own tweens while held") {
    VesselScene f("vessels");
    GameObject& bowl = f.obj("Bowl");
    f.arm("Bowl", "pancakebaking_drag");
    f.game->attach(bowl, "ScaleBtnEffect");
    // Lets the pulse get going, so that an unchanged scale while held means a pause and not an
    // effect that had yet to start.
    f.frames(5);
    f.finger(bowl.worldPosition(), true);
    float s = bowl.localScale.x;
    f.frames(10);
    CHECK(bowl.localScale.x == s);
    f.finger({0, 0, 0}, false);
    f.frames(2);
    // Two frames after the release the scale differs again: the tween was paused, not removed.
    CHECK(bowl.localScale.x != s);
}

TEST_CASE("Empty_drag: counts frames held strictly inside the dough across drags and finishes on the 200th") {
    VesselScene f("press");
    auto* moulding = dynamic_cast<FakeMoulding*>(f.game->attach(f.obj("TartMoulding"), "test_tartmoulding"));
    // The reference cast throws if the script is another type, so d is sure to be an EmptyDrag
    // from here on.
    auto& d = dynamic_cast<tb::EmptyDrag&>(f.arm("Scaler", "Empty_drag"));
    GameObject& scaler = f.obj("Scaler");
    const Vec3 home = scaler.localPosition;
    const Vec3 in{-1.9f, -1.8f, 0};

    // Never inside: nothing pressed; and the border itself is outside.
    f.finger(scaler.worldPosition(), true);
    // One point on each edge of the dough, right, left, top and bottom, with the other coordinate
    // well inside. A comparison that let the border in would count frames here.
    for (Vec3 p : {Vec3{-0.86f, -1.8f, 0}, Vec3{-2.9f, -1.8f, 0}, Vec3{-1.9f, -1.0f, 0}, Vec3{-1.9f, -2.62f, 0}}) {
        f.finger(p, true);
        f.frames(3);
    }
    f.finger(scaler.worldPosition(), false);
    CHECK(d.alpha == 0.0);
    CHECK(d.beta == 1.0);
    CHECK(f.obj("tart").localScale == Vec3{1, 1, 1});

    // 150 frames in one drag, then let go: home, and the count stays.
    f.finger(scaler.worldPosition(), true);
    f.finger(in, true);
    // The finger() call above already ran one pressed frame, so this makes 150. At 1/200 a frame
    // alpha reaches 0.75 and beta falls to 0.25; the release frame adds nothing.
    f.frames(149);
    f.finger(in, false);
    CHECK(scaler.localPosition == home);
    CHECK(d.alpha == doctest::Approx(0.75));
    CHECK(d.beta == doctest::Approx(0.25));
    // One from this drag and one from the earlier drag that never got inside.
    CHECK(f.sounds("leave") == 2);

    // Out of the area and back: 49 more frames leave it one short, the 50th finishes.
    f.finger(scaler.worldPosition(), true);
    // Left of the edge at x -2.9, so these 11 frames leave the count at 150.
    f.finger({-3.5f, -1.8f, 0}, true);
    f.frames(10);
    f.finger(in, true);
    // With the frame of the call above this adds 49, bringing the total to 199.
    f.frames(48);
    // Must hold before d is read again. Once the next frame removes the drag, d refers to an
    // object that is no longer attached and must not be used.
    REQUIRE(scaler.script("Empty_drag") == &d);
    CHECK(d.alpha < 1.0);
    // Its home, read while the drag is there: the finished shell removes it.
    const Vec3 place = scaler.parent() ? scaler.parent()->toWorld(d.Pos) : d.Pos;
    f.frames(1);
    CHECK(scaler.script("Empty_drag") == nullptr);
    f.frames(60);  // the last targets, sent on the 199th frame, take a second to reach
    CHECK(moulding->calls == 1);
    // The 199th frame's values are the last ones sent: 199/200 gives 0.995 for the tart and the
    // remaining 0.005 for the dough.
    CHECK(f.obj("tart").localScale.x == doctest::Approx(0.995f).epsilon(1e-3));
    CHECK(f.obj("doh").localScale.x == doctest::Approx(0.005f).epsilon(0.01));
    CHECK(f.alpha("Arrow") == 0.f);

    f.finger({0, 0, 0}, false);  // no release step: it goes back to its place, silently
    f.run(1.6);
    CHECK(near(scaler.worldPosition(), place));
    CHECK(f.sounds("leave") == 2);
    CHECK(near(f.obj("Next").localPosition, {3.71f, -2.22f, 0}, 0.02f));
    CHECK(f.game->log().warnings().empty());
}

TEST_CASE("Empty_drag: on anything but the press it follows and jumps home, never pressing") {
    VesselScene f("press");
    auto& d = dynamic_cast<tb::EmptyDrag&>(f.arm("Presser", "Empty_drag"));
    GameObject& o = f.obj("Presser");
    Vec3 home = o.localPosition;
    f.finger(o.worldPosition(), true);
    f.finger({-1.9f, -1.8f, 0}, true);
    // More than the 200 frames that would finish the press, at the same inside point.
    f.frames(250);
    CHECK(d.alpha == 0.0);
    f.finger({-1.9f, -1.8f, 0}, false);
    CHECK(o.localPosition == home);
    CHECK(o.script("Empty_drag") == &d);
}
