// Drag behaviours: following the finger, draw orders, home on release, and removal while held.
#include <doctest/doctest.h>

#include <string>

#include "drag/drag.h"
#include "platform/object.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::Vec3;

namespace {

// Plays gestures on small scenes from tests/data/drag, one frame for each finger position, and
// compares positions, sprite orders, arrow alpha, sounds and events afterwards. A gesture is a
// finger() call with down true, more such calls to carry the item, and one with down false. Counts
// listens to a behaviour's three events, and since the move step runs once per held frame, the
// expected numbers depend on exactly how many frames a test runs.
struct DragScene : tb::test::GameFixture {
    explicit DragScene(const std::string& scene)
        : GameFixture(std::make_unique<tb::MemorySettings>(), 1, tb::test::sceneFolder("tests/data/drag")) {
        load(scene);
    }
    int order(const std::string& name) { return obj(name).sprite->order; }
    tb::DragBehaviour& drag(const std::string& item, const std::string& type) {
        // The cast gives null when the item lacks that script or the script is no drag; REQUIRE
        // then ends the test before the pointer is used.
        auto* d = dynamic_cast<tb::DragBehaviour*>(obj(item).script(type));
        REQUIRE(d);
        return *d;
    }
    void finger(Vec3 world, bool down) {
        game->input().fingerDown = down;
        game->input().fingerScreen = game->camera().worldToScreen(world);
        frames(1);
    }
    int sounds(const std::string& name) { return countEvents("sound", "name", name); }
};

struct Counts {
    int down = 0, move = 0, up = 0;
    // The lambdas keep this object's address, so a Counts must not be copied or moved after
    // listening and must still exist whenever the drag raises an event.
    void listen(tb::DragBehaviour& d) {
        d.ActionDownEvent.subscribe([this] { ++down; });
        d.ActionMoveEvent.subscribe([this] { ++move; });
        d.ActionUpEvent.subscribe([this] { ++up; });
    }
};

// The length includes z, so comparing with a point at z 0 also checks the depth of the held item.
bool near(Vec3 a, Vec3 b) { return (a - b).length() < 1e-4f; }

}  // namespace

TEST_CASE("drag: the item follows with its grab offset at z 0 and is home, with its orders, in the release frame") {
    DragScene f("kitchen");
    GameObject& item = f.obj("bsoda");  // under "Shelf", home local (0.5, 0.5, 0.3)
    GameObject& arrow = f.obj("Arrow");
    auto& d = f.drag("bsoda", "donut1_drag");
    Counts c;
    c.listen(d);
    bool liftedFirst = false;
    // Records the state from inside the event: arrow, orders and sound must be set before
    // listeners are called, and a check after the frame could not tell the order.
    d.ActionDownEvent.subscribe([&] {
        liftedFirst = arrow.alpha() == 1 && f.order("bsoda") == 50 && f.order("bcap1") == 51 && f.sounds("touch") == 1;
    });

    const Vec3 home = item.worldPosition();
    const Vec3 grab{0.4f, -0.3f, 0};  // near the item's corner
    f.finger(home + grab, true);
    CHECK(liftedFirst);
    CHECK(c.down == 1);
    // The press frame only picks up; moving starts with the next held frame.
    CHECK(c.move == 0);

    // Held still: the move step still runs every frame; the corner stays under the finger.
    f.finger(home + grab, true);
    CHECK(near(item.worldPosition(), {home.x, home.y, 0}));
    f.frames(2);
    // One move from the finger call above and two from these frames.
    CHECK(c.move == 3);
    f.finger({1, 1, 0}, true);
    // The finger at (1, 1) less the grab offset (0.4, -0.3) puts the item at (0.6, 1.3, 0).
    CHECK(near(item.worldPosition(), Vec3{1, 1, 0} - grab));
    CHECK(c.move == 4);

    f.finger({3, -2, 0}, false);  // let go anywhere
    // Compared exactly, with its z of 0.3 back: home is restored as it was, whatever z 0 and the
    // release point were.
    CHECK(item.localPosition == Vec3{0.5f, 0.5f, 0.3f});
    CHECK(f.order("bsoda") == 18);
    CHECK(f.order("bcap1") == 19);
    CHECK(arrow.alpha() == 0.f);
    CHECK(f.sounds("leave") == 1);
    CHECK(c.up == 1);
    // The release frame sends the item home without another move step.
    CHECK(c.move == 4);

    // Picked up again any number of times; a listener that unsubscribed hears nothing.
    auto id = d.ActionMoveEvent.subscribe([] { FAIL("unsubscribed listener called"); });
    CHECK(d.ActionMoveEvent.unsubscribe(id));
    // An id can be unsubscribed once; the second attempt reports false.
    CHECK_FALSE(d.ActionMoveEvent.unsubscribe(id));
    f.finger(home, true);
    // This held frame raises the move event, so a listener still subscribed would fail the test
    // here.
    f.finger(home, true);
    f.finger(home, false);
    CHECK(c.down == 2);
    CHECK(c.up == 2);
    CHECK(f.sounds("touch") == 2);
}

TEST_CASE("drag: draw orders while held and after release follow each member's table") {
    struct Part {
        const char* name;
        // Sprite orders expected while the item is carried and after it is let go. Parts stay one
        // above what they lie on, as with bsoda at 50 and 18 and its cap at 51 and 19. An item in
        // no row is at 50 in both states.
        int held, released;
    };
    struct Case {
        const char* scene;
        const char* item;
        const char* type;
        std::vector<Part> parts;
    };
    const std::vector<Case> cases = {
        {"kitchen", "bsoda", "donut1_drag", {{"bsoda", 50, 18}, {"bcap1", 51, 19}}},
        {"kitchen", "Salt", "donut1_drag", {{"Salt", 51, 16}}},
        {"kitchen", "Plain", "donut1_drag", {{"Plain", 50, 50}}},  // in no row
        {"tart", "Bowl", "tartmixing_drag", {{"Bowl", 50, 12}, {"layer1", 51, 13}, {"bowlf", 52, 14}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.item);
        DragScene f(c.scene);
        REQUIRE(f.obj(c.item).script(c.type));
        Vec3 at = f.obj(c.item).worldPosition();
        f.finger(at, true);
        // A held frame with movement comes before the checks, so the orders must last beyond the
        // press itself.
        f.finger(at + Vec3{0.2f, 0.2f, 0}, true);
        for (const Part& p : c.parts) CHECK(f.order(p.name) == p.held);
        CHECK(f.obj("Arrow").alpha() == 1.f);
        f.finger(at, false);
        for (const Part& p : c.parts) CHECK(f.order(p.name) == p.released);
        CHECK(f.obj("Arrow").alpha() == 0.f);
    }

    // The tart bowl also hides the second arrow while carried and shows it again.
    DragScene f("tart");
    f.finger(f.obj("Bowl").worldPosition(), true);
    CHECK(f.obj("Arrow1").alpha() == 0.f);
    f.finger({2, 2, 0}, false);
    CHECK(f.obj("Arrow1").alpha() == 1.f);
}

TEST_CASE("drag: press pauses the item's own tweens, not its parts', and release resumes them") {
    DragScene f("kitchen");
    GameObject& item = f.obj("bsoda");
    GameObject& cap = f.obj("bcap1");
    f.game->attach(item, "ScaleBtnEffect");
    f.game->attach(cap, "ButtonEffect");
    // Lets both effects get under way, so that the press meets running tweens.
    f.frames(5);
    f.finger(item.worldPosition(), true);
    float scale = item.localScale.x, turn = cap.worldRotation().z;
    f.frames(10);
    // Exact equality over ten frames shows the item's pulse is stopped, while the cap, a separate
    // object with its own tween, goes on turning.
    CHECK(item.localScale.x == scale);
    CHECK(cap.worldRotation().z != turn);
    f.finger({0, 0, 0}, false);
    f.frames(2);
    CHECK(item.localScale.x != scale);
}

TEST_CASE("drag: a drag removed while held gets no further move or release") {
    DragScene f("kitchen");
    GameObject& item = f.obj("bsoda");
    f.game->attach(item, "ScaleBtnEffect");
    f.frames(3);
    auto& d = f.drag("bsoda", "donut1_drag");
    Counts c;
    c.listen(d);
    f.finger(item.worldPosition(), true);
    f.finger({1, 1, 0}, true);
    Vec3 taken = item.worldPosition();
    float scale = item.localScale.x;
    // A station accepts the item mid-drag.
    item.removeBehaviour(&d);
    // The finger goes on moving and then lifts, but nothing is left to hear it. Removal does none
    // of the release work: position, arrow, raised orders and paused pulse stay as they were, and
    // whoever takes the item has to settle them.
    f.finger({-2, 2, 0}, true);
    f.finger({-2, 2, 0}, false);
    f.frames(3);
    CHECK(item.worldPosition() == taken);
    CHECK(f.obj("Arrow").alpha() == 1.f);
    CHECK(f.sounds("leave") == 0);
    CHECK(f.order("bsoda") == 50);
    CHECK(f.order("bcap1") == 51);
    CHECK(item.localScale.x == scale);  // its pulse stays paused
    // The one move came before the removal.
    CHECK(c.move == 1);
    CHECK(c.up == 0);
}

TEST_CASE("drag: a drag attached when an arrival tween ends takes the arrival position as home") {
    DragScene f("kitchen");
    GameObject& late = f.obj("Late");
    // Home is taken when the drag is attached, not when the scene loads, so attaching waits for
    // the tween's end; an earlier attach would send the item back to a point on its way.
    f.game->tweens().move(late, {3, 0, 0}, 0.5, tb::Space::Local).onComplete(late, [&] { f.game->attach(late, "donut1_drag"); });
    // Must outlast the 0.5 s tween; the REQUIRE below confirms that the drag has arrived.
    f.frames(40);
    REQUIRE(late.script("donut1_drag"));
    f.finger(late.worldPosition(), true);
    f.finger({-1, 2, 0}, true);
    f.finger({-1, 2, 0}, false);
    CHECK(late.localPosition == Vec3{3, 0, 0});
}

TEST_CASE("drag: the reduced drags stay where they are let go, with no arrow, sound or draw orders") {
    for (const char* item : {"Loose", "Mix"}) {
        CAPTURE(item);
        DragScene f("kitchen");
        GameObject& o = f.obj(item);
        // Loose and Mix carry different drag scripts, and the lookup needs the name of the one
        // present.
        auto& d = f.drag(item, o.script("Drag") ? "Drag" : "DragMixIngredients");
        Counts c;
        c.listen(d);
        int before = o.sprite->order;
        Vec3 at = o.worldPosition();
        f.finger(at, true);
        f.finger({-3, -2, 0}, true);
        f.finger({-3, -2, 0}, false);
        // Pressed at its centre, the item has no grab offset and ends exactly under the finger.
        CHECK(near(o.worldPosition(), {-3, -2, 0}));
        CHECK(o.sprite->order == before);
        CHECK(f.obj("Arrow").alpha() == 0.f);
        CHECK(f.sounds("touch") + f.sounds("leave") == 0);
        CHECK((c.down == 1 && c.move == 1 && c.up == 1));
    }
}

TEST_CASE("drag: doBasicCollison finishes the item only strictly inside its target area") {
    struct Case {
        float x, y;
        bool inside;
    };
    // The area spans x from 1.16 to 2.31 and y from 0.67 to 2.55, edges excluded. Four cases sit
    // exactly on one edge each, (0, 1) lies well outside, and (1.17, 0.68) and (2.3, 2.54) are
    // just inside opposite corners.
    const std::vector<Case> cases = {
        {1.16f, 1, false}, {2.31f, 1, false}, {2, 0.67f, false}, {2, 2.55f, false}, {0, 1, false},
        {2, 1, true},      {1.17f, 0.68f, true}, {2.3f, 2.54f, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.x);
        CAPTURE(c.y);
        DragScene f("kitchen");
        GameObject& mix = f.obj("Mix");
        auto* d = dynamic_cast<tb::DragMixIngredients*>(mix.script("DragMixIngredients"));
        REQUIRE(d);
        Counts n;
        n.listen(*d);
        // No press has raised the arrow here, so it is shown by hand; otherwise hiding it could
        // not be told from leaving it alone.
        f.obj("Arrow").setAlpha(1);
        mix.setWorldPosition({c.x, c.y, 0});
        CHECK(d->doBasicCollison() == c.inside);
        f.frames(1);
        if (!c.inside) {
            // A miss changes nothing: the drag, the touch volume, the order of 60 and the arrow
            // all remain, so the item can be tried again.
            CHECK(mix.script("DragMixIngredients") == d);
            CHECK(mix.volume);
            CHECK(f.order("Mix") == 60);
            CHECK(f.obj("Arrow").alpha() == 1.f);
            continue;
        }
        CHECK(f.obj("Arrow").alpha() == 0.f);
        CHECK(mix.script("DragMixIngredients") == nullptr);
        CHECK_FALSE(mix.volume);
        // Every sprite of the active hierarchy draws 50 lower; the inactive part is left alone.
        CHECK(f.order("Mix") == 10);
        CHECK(f.order("MixTop") == 11);
        CHECK(f.order("MixDeep") == 13);
        CHECK(f.order("MixHidden") == 62);
        f.finger(mix.worldPosition(), true);  // can no longer be pressed
        f.finger(mix.worldPosition(), false);
        CHECK(n.down == 0);
    }
}
