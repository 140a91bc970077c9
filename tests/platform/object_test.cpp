/*
 * Pins down how game objects behave in an engine: lookup by name, reparenting, copying,
 * destruction, known pictures and each game's change counters. Apart from the picture case, which
 * builds a Game by hand, each case fills an Engine from JSON or with make, changes the tree, and
 * then asks the game, the scene or the object what it sees. Handles are noted before a destroy and
 * resolved after it, since the object itself is freed by the next step. Copies are compared field
 * by field or through describe, which turns a subtree into JSON.
 */
#include <doctest/doctest.h>

#include "support/engine_fixture.h"

using namespace tb;
using namespace tb::test;
namespace fs = std::filesystem;

namespace {

// Approx scales epsilon by one plus the larger magnitude, so the slack is about 1e-4 near zero and
// grows with the value. Rotated and scaled floats need it, as they do not come back bit for bit.
void checkNear(Vec3 a, Vec3 b) {
    CHECK(a.x == doctest::Approx(b.x).epsilon(1e-4));
    CHECK(a.y == doctest::Approx(b.y).epsilon(1e-4));
    CHECK(a.z == doctest::Approx(b.z).epsilon(1e-4));
}

}  // namespace

TEST_CASE("engine: find by exact name prefers active objects; child looks one level down") {
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Item"}, {"active", false}, {"tag", "hidden"}},
        {{"name", "Shelf"}, {"active", false}, {"children", {{{"name", "Item"}, {"tag", "under-inactive"}}}}},
        {{"name", "Item"}, {"tag", "shown"}, {"children", {{{"name", "Cap"}, {"children", {{{"name", "Pin"}}}}}}}},
    }));
    // The "hidden" Item comes first in the file, yet the active one wins over file order.
    CHECK(e.obj("Item").tag == "shown");
    CHECK_FALSE(e.game->find("item"));
    CHECK_FALSE(e.game->find("Ite"));
    CHECK_FALSE(e.game->find("Item "));
    GameObject& item = e.obj("Item");
    REQUIRE(item.child("Cap"));
    CHECK_FALSE(item.child("Pin"));
    CHECK(item.child("Cap")->child("Pin"));
    // Cap goes with its parent. Of the two Items left, the one under Shelf has its own flag set
    // but counts as inactive through its parent.
    e.scene().destroy(item);
    CHECK_FALSE(e.game->find("Cap"));
    CHECK(e.obj("Item").tag == "hidden");  // only inactive ones are left: the first of them

    // Across the surviving scene too: an active kept object beats an inactive one here.
    GameObject& kept = e.make("Item");
    kept.tag = "kept";
    e.game->keepAcrossScenes(kept);
    CHECK(e.obj("Item").tag == "kept");
    kept.setActive(false);
    // With both inactive, the scene's own object comes before the kept one.
    CHECK(e.obj("Item").tag == "hidden");
}

TEST_CASE("engine: setParent keeps the world placement; detachChildren too") {
    struct Case { const char* what; Vec3 pos, rot, scale; };
    const Case parents[] = {
        {"moved", {3, -2, 1}, {}, {1, 1, 1}},
        {"turned", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}},
        {"scaled", {0, 0, 0}, {}, {2, 0.5f, 1}},
        {"all", {1, 2, 0}, {0, 0, -30}, {1.5f, 1.5f, 1}},
    };
    for (auto& c : parents) {
        CAPTURE(std::string(c.what));
        Engine e;
        e.load("empty");
        GameObject& p = e.make("Parent", c.pos);
        p.localRotation = c.rot;
        p.localScale = c.scale;
        GameObject& o = e.make("Child", {0.5f, -1, 0});
        o.localRotation = {0, 0, 10};
        o.localScale = {3, 3, 1};
        Vec3 wp = o.worldPosition(), wr = o.worldRotation(), ws = o.worldScale();
        // The local values must be recomputed against the parent. In the "scaled" case the child
        // at world (0.5, -1) under a scale of (2, 0.5) needs the local position (0.25, -2) to stay
        // where it is.
        o.setParent(&p);
        CHECK(o.parent() == &p);
        checkNear(o.worldPosition(), wp);
        checkNear(o.worldRotation(), wr);
        checkNear(o.worldScale(), ws);
        // It follows the parent from now on.
        p.localPosition = p.localPosition + Vec3{1, 0, 0};
        // The parent has no parent of its own, so one unit on its local position moves the child
        // one unit in the world, whatever the parent's rotation and scale.
        checkNear(o.worldPosition(), wp + Vec3{1, 0, 0});
        Vec3 moved = o.worldPosition();
        p.detachChildren();
        CHECK(p.children().empty());
        CHECK(o.parent() == nullptr);
        // Without a parent the local position is the world position, so the last place under the
        // parent has to be written back into it.
        checkNear(o.localPosition, moved);
        checkNear(o.worldRotation(), wr);
        checkNear(o.worldScale(), ws);
    }
}

TEST_CASE("engine: instantiate copies parts, children and behaviours with their fields") {
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Anchor"}},
        {{"name", "Cookie"},
         {"tag", "treat"},
         {"pos", {1, 2}},
         {"sprite", sprite(1, 1, 7)},
         {"volume", {{"size", {0.5, 0.5}}}},
         {"scripts", {probeScript({{"count", 3}, {"target", "Anchor"}, {"touch", true}}),
                      {{"type", "probe"}, {"enabled", false}}}},
         {"children", {{{"name", "Icing"}, {"pos", {0, 0.5}}, {"scripts", {probeScript({{"count", 9}})}}}}}},
    }));
    GameObject& t = e.obj("Cookie");
    GameObject& parent = e.make("Plate", {10, 0, 0});
    GameObject& c = e.scene().instantiate(t, &parent);
    CHECK(c.name() == "Cookie(Clone)");
    CHECK(c.tag == "treat");
    CHECK(c.parent() == &parent);
    // The local position is copied, not the world one: under Plate at x 10 the copy stands at
    // world x 11.
    CHECK(c.localPosition == Vec3{1, 2, 0});
    REQUIRE(c.sprite);
    CHECK(c.sprite->order == 7);
    REQUIRE(c.volume);
    CHECK(c.volume->size == Vec2{0.5f, 0.5f});
    // The order of the scripts in the file is the order of the behaviours, which the two casts by
    // index rely on. The disabled probe is copied as well, still disabled.
    REQUIRE(c.behaviours().size() == 2);
    auto* p = dynamic_cast<Probe*>(c.behaviours()[0].get());
    auto* off = dynamic_cast<Probe*>(c.behaviours()[1].get());
    REQUIRE(p);
    REQUIRE(off);
    CHECK(p->count == 3);
    CHECK(p->touch);
    // Anchor lies outside the copied subtree, so the copy keeps pointing at that same object.
    CHECK(p->target == e.obj("Anchor").id());
    CHECK_FALSE(off->enabled);
    GameObject* icing = c.child("Icing");
    REQUIRE(icing);
    CHECK(icing != t.child("Icing"));
    CHECK(icing->get<Probe>()->count == 9);

    // The copy is its own: changing it leaves the template alone; it starts next frame.
    c.sprite->order = 99;
    CHECK(t.sprite->order == 7);
    CHECK(p->starts == 0);
    e.step();
    CHECK(p->starts == 1);
    CHECK(off->starts == 0);
    // The exact name finds the template and not "Cookie(Clone)"; being copied did not start it a
    // second time.
    CHECK(e.probe("Cookie").starts == 1);

    // A copy placed under its own template copies the template's children only.
    GameObject& inner = e.scene().instantiate(t, &t);
    CHECK(inner.parent() == &t);
    // Just Icing: the new copy must not find itself among the children while it is copying them,
    // which would recurse without end. The template then has Icing and this copy, two in all.
    CHECK(inner.children().size() == 1);
    CHECK(t.children().size() == 2);
}

namespace {
// What a copy is made of, its subtree included, for comparing two copies.
json describe(const GameObject& o) {
    json j = {{"name", o.name()},     {"tag", o.tag},         {"active", o.activeSelf()},
              {"x", o.localPosition.x}, {"y", o.localPosition.y}, {"parent", o.parent() ? o.parent()->name() : ""},
              {"volume", bool(o.volume)}, {"children", json::array()}};
    // The key is left out when there is no sprite, so a copy that lost its sprite compares
    // unequal. Ids are not recorded at all, because two correct copies differ in them.
    if (o.sprite) j["sprite"] = {o.sprite->resource, o.sprite->order};
    for (auto* c : o.children()) j["children"].push_back(describe(*c));
    return j;
}
}  // namespace

TEST_CASE("engine: a copy made in room kept at load is the copy of the template as it is then") {
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Plate"}, {"active", false}, {"sprite", sprite(1, 1, 3)},
         {"children", {{{"name", "Icing"}, {"pos", {0, 0.5}}, {"sprite", sprite(1, 1, 4)}}}}},
        {{"name", "Table"}},
    }));
    GameObject& t = e.obj("Plate");
    GameObject& table = e.obj("Table");
    e.scene().keepCopies(t, &table, 1);
    // After the room was made the template changes, its tree too: copies follow the template.
    t.tag = "dish";
    t.sprite->resource = "plate_with_a_picture_name_this_long";
    t.child("Icing")->localPosition = {0, 0.7f, 0};
    t.child("Icing")->volume.emplace();
    // The subtree changes shape as well as values: Cherry is added, the old Icing goes and a new
    // one is appended, leaving Cherry first and Icing second. A kept copy that only refreshed the
    // fields of its old children would fail here.
    e.scene().create("Cherry", &t).sprite.emplace();
    e.scene().destroy(e.obj("Icing"));
    e.scene().create("Icing", &t).localPosition = {0, 0.9f, 0};

    GameObject& kept = e.scene().instantiate(t, &table);
    GameObject& built = e.scene().instantiate(t, &table);  // the room is used up: made now
    CHECK(describe(kept) == describe(built));
    CHECK(kept.name() == "Plate(Clone)");
    CHECK(kept.tag == "dish");
    CHECK(kept.sprite->resource == "plate_with_a_picture_name_this_long");
    REQUIRE(kept.children().size() == 2);
    CHECK(kept.children()[0]->name() == "Cherry");
    CHECK(kept.children()[1]->localPosition.y == doctest::Approx(0.9f));
    // The volume was put on the Icing that was destroyed; its replacement never had one.
    CHECK_FALSE(kept.children()[1]->volume);
    // Room kept for a copy must not show up as an extra child of Table.
    CHECK(table.children().size() == 2);
    // Objects of their own, found like any other.
    CHECK(kept.id() != built.id());
    CHECK(e.game->resolve(kept.children()[0]->id()) == kept.children()[0]);
    // Both copies are inactive like their template and share a name, so the first one made is the
    // one found.
    CHECK(e.game->find("Plate(Clone)") == &kept);
}

TEST_CASE("engine: destroy removes the subtree from lookups at once and its handles go dead") {
    Engine e;
    e.loadObjects(json::array({
        {{"name", "Tray"}, {"children", {{{"name", "Cup"}, {"children", {{{"name", "Tea"}}}}}, {{"name", "Saucer"}}}}},
    }));
    GameObject& tray = e.obj("Tray");
    GameObject& cup = e.obj("Cup");
    ObjectId cupId = cup.id(), teaId = e.obj("Tea").id();
    size_t before = e.scene().objects().size();
    e.scene().destroy(cup);
    CHECK(cup.destroyed());
    CHECK_FALSE(e.game->find("Cup"));
    CHECK_FALSE(e.game->find("Tea"));
    CHECK_FALSE(e.game->resolve(cupId));
    CHECK_FALSE(e.game->resolve(teaId));
    CHECK_FALSE(tray.child("Cup"));
    CHECK(tray.children().size() == 1);
    // Cup and Tea leave the list, two objects; Tray and Saucer stay.
    CHECK(e.scene().objects().size() == before - 2);
    e.step();  // freed
    CHECK_FALSE(e.game->resolve(cupId));
    GameObject& again = e.make("Cup");
    // A new object of the same name gets a fresh id, so an old handle cannot come alive again on
    // it.
    CHECK(again.id() != cupId);
    CHECK_FALSE(e.game->resolve(cupId));
}

TEST_CASE("engine: pictures are known by their path in the art folder, without the extension") {
    TempDir art;
    fs::create_directories(art.path / "faces" / "happy.svg");  // a folder, not a picture
    fs::create_directories(art.path / "faces" / "deep");
    for (const char* f : {"cake.svg", "tray.png", "a.b.svg", ".svg", "notes.txt", "big.SVG", "icon.svgz",
                          "faces/smile.svg", "faces/deep/wink.png"})
        std::ofstream(art.path / f) << "x";
    ScriptRegistry registry;
    MemorySettings settings;
    SimulatedDevice device;
    // The services hold plain pointers to the registry, settings and device. These are declared
    // before the game, so they are destroyed after it.
    GameServices s;
    s.registry = &registry;
    s.settings = &settings;
    s.device = &device;
    s.artDir = art.path.string() + "/";  // a trailing separator as a user might write it
    Game game(s);
    struct Case { const char* name; bool known; };
    // Just the last extension is cut off, so "a.b.svg" is known as "a.b". The match on the
    // extension is exact: "big.SVG" and "icon.svgz" do not count. A picture in a folder needs the
    // folder in its name, so "smile" alone is unknown.
    const Case cases[] = {
        {"cake", true}, {"tray", true}, {"a.b", true}, {"faces/smile", true}, {"faces/deep/wink", true},
        {"cake.svg", false}, {"", false}, {".svg", false}, {"notes", false}, {"big", false}, {"icon", false},
        {"faces/happy", false}, {"smile", false}, {"faces", false},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        CHECK(game.hasArt(name) == c.known);
    }
}

TEST_CASE("engine: two games in one process keep their own tree counters") {
    Engine a, b;
    for (Engine* e : {&a, &b}) e->loadObjects(json::array({{{"name", "Tray"}, {"children", {{{"name", "Cup"}}}}}}));
    // A copy of the values, so that nothing done later can change what the comparison starts from.
    const TreeCounters before = a.game->treeCounters();
    const TreeCounters otherBefore = b.game->treeCounters();
    // Everything that moves a counter, done in the other game only.
    b.obj("Cup").setActive(false);
    b.obj("Cup").setParent(nullptr);
    b.obj("Tray").sprite.emplace();
    b.obj("Tray").volume = Volume{};
    b.scene().destroy(b.obj("Tray"));
    b.step();
    const TreeCounters& after = a.game->treeCounters();
    CHECK(after.tree == before.tree);
    CHECK(after.parts == before.parts);
    CHECK(after.gone == before.gone);
    CHECK(b.game->treeCounters().tree > otherBefore.tree);
    CHECK(b.game->treeCounters().parts > otherBefore.parts);
    CHECK(b.game->treeCounters().gone > otherBefore.gone);
    // Each game's cached answers follow its own changes.
    CHECK(a.obj("Cup").activeInHierarchy());
    // Cup's own flag stays set; its answer changes through Tray alone. Asking just before gives
    // the game an answer it could have cached, which this call must make stale.
    a.obj("Tray").setActive(false);
    CHECK_FALSE(a.obj("Cup").activeInHierarchy());
}
