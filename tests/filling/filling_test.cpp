// The pouring stations of the donut bowl scenes, driven with a finger on the simulated clock.
#include <doctest/doctest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "filling/pouring_station.h"
#include "game/register_game.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using tb::GameObject;
using tb::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;

/// Removes every object with this name (at any depth) from a scene file's object list.
void dropObject(nlohmann::json& list, const std::string& name) {
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)["name"] == name) { it = list.erase(it); continue; }
        if (it->contains("children")) dropObject((*it)["children"], name);
        ++it;
    }
}

/// A copy of the real scene files, from which one object may be left out.
struct BowlScenes {
    BowlScenes(const std::string& scene, const std::string& without) {
        for (auto& e : fs::directory_iterator(fs::path(TB_SOURCE_DIR) / "scenes")) fs::copy(e.path(), dir.path / e.path().filename());
        if (without.empty()) return;
        auto file = dir.path / (scene + ".json");
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        dropObject(j["objects"], without);
        std::ofstream(file) << j.dump(1);
    }
    tb::test::TempDir dir;
};

/// A game on the simulated clock over that copy, started in `scene`.
struct Bowl : BowlScenes, tb::test::GameFixture {
    explicit Bowl(const std::string& scene, const std::string& without = "")
        : BowlScenes(scene, without),
          GameFixture(std::make_unique<tb::MemorySettings>(), 1, dir.path.string()) {
        load(scene);
        frames(1);
    }

    void fingerAt(Vec3 world) { game->input().fingerScreen = game->camera().worldToScreen(world); }
    void press(const std::string& name) {
        fingerAt(obj(name).worldPosition());
        game->input().fingerDown = true;
        frames(1);
    }
    void release() {
        game->input().fingerDown = false;
        frames(1);
    }
    /// Moves the held finger a step at a time towards `to` until `done` holds; false if it never did.
    template <class F> bool moveUntil(Vec3 to, F done, int maxFrames = 120) {
        Vec3 from = game->camera().screenToWorld(game->input().fingerScreen);
        for (int i = 1; i <= maxFrames; ++i) {
            fingerAt(from + (to - from) * std::min(1.0f, float(i) / 40));
            frames(1);
            if (done()) return true;
        }
        return false;
    }
    /// Drags the item onto the bowl and returns the time it was taken, still holding it.
    double dropIntoBowl(const std::string& item) {
        press(item);
        bool taken = moveUntil(obj("Box").worldPosition() + Vec3{0, 0.8f, 0},
                               [&] { return obj(item).script("donut1_drag") == nullptr; });
        REQUIRE_MESSAGE(taken, item << " was not taken by the bowl");
        return game->time();
    }
    /// Runs until the next cheer and returns its time; -1 if none came within `limit` seconds.
    double untilCheer(double limit = 12) {
        int before = cheers();
        for (int i = 0; i < int(limit / kFrame); ++i) {
            frames(1);
            if (cheers() > before) return game->time();
        }
        return -1;
    }
    bool warned(const std::string& text) const {
        for (auto& w : game->log().warnings())
            if (w.find(text) != std::string::npos) return true;
        return false;
    }
    tb::filling::PouringStation& station() { return *obj("Box").get<tb::filling::PouringStation>(); }
};

bool near(float a, float b, float eps = 1e-3f) { return std::fabs(a - b) <= eps; }
/// A duration measured in whole frames matches the expected one to within a frame.
bool takes(double measured, double expected) { return std::fabs(measured - expected) < 1.5 * kFrame; }

}  // namespace

TEST_CASE("pouring: every donut ingredient runs from its drop to its cheer in its own time and fills its layer") {
    struct Row {
        const char* item;
        double toNext;      // seconds from the drop to Next
        const char* layer;  // what the pour leaves in the bowl
        float scale;
        const char* successor;
    };
    // Capped items open for 1 s, items with no opening tip at once, "SBowl" waits 0.5 s instead
    // of 0.3 s, the nutmeg bowl leaves 1 s after its tip, the knife 1.5 s after it.
    const Row rows[] = {
        {"bsoda", 6.5, "bakingb", 0.5f, "bpowder"},
        {"bpowder", 6.5, "bakingb", 1, "SBowl"},
        {"SBowl", 5.7, "bsugar", 1, "Salt"},
        {"Salt", 5.5, "saltb", 1, "Vanilla"},
        {"Vanilla", 6.5, "vlayer", 1, "bowl1"},
        {"bowl1", 3.5, nullptr, 0, "knife"},
        {"knife", 4.0, nullptr, 0, nullptr},
        // Grows "vlayer", already full from the vanilla: nothing changes, yet the pour lasts.
        {"oilbottel", 6.5, "vlayer", 1, nullptr},
    };
    Bowl b("scene1");
    for (const Row& r : rows) {
        CAPTURE(r.item);
        if (std::string(r.item) == "oilbottel") {
            // The egg has come in over the bowl; cracking it brings the oil.
            REQUIRE(b.obj("Egg").button->enabled);
            CHECK(b.obj("Arrow").alpha() == 1);
            REQUIRE(b.game->runButton(b.obj("Egg")));
            b.run(6);
            REQUIRE(b.obj("oilbottel").script("donut1_drag"));
        }
        REQUIRE(b.obj(r.item).script("donut1_drag"));
        double dropped = b.dropIntoBowl(r.item);
        b.release();
        double next = b.untilCheer();
        CHECK(takes(next - dropped, r.toNext));
        if (r.layer) CHECK(near(b.obj(r.layer).localScale.x, r.scale));
        if (r.successor) {
            CHECK(b.obj(r.successor).script("donut1_drag"));
            CHECK(b.obj(r.successor).script("ScaleBtnEffect"));
        }
        // Gone off the left edge, still tipped.
        CHECK(b.obj(r.item).worldPosition().x < -4.8f);
        if (std::string(r.item) == "knife") b.run(2.5);  // the egg flies in
    }
    // Both pours of the sugar bowl: the heap in it shrinks while the bowl's sugar grows.
    CHECK(near(b.obj("Sugar").localScale.x, 0.6f));
    CHECK(b.obj("butterK").alpha() == 0);
    // The nutmeg pieces stayed behind, down in the bowl's opening.
    const Vec3 bowl = b.obj("Box").worldPosition();
    for (int i = 0; i < 4; ++i) {
        GameObject& n = b.obj("nutmeg" + std::to_string(i));
        CHECK(n.parent() == nullptr);
        CHECK(n.worldPosition().y < bowl.y + 0.6f);
        CHECK(std::fabs(n.worldPosition().x - bowl.x) < 1.5f);
    }
    // The last pour called the mixer in; the salt shaker never stopped shaking.
    b.run(2.1);
    CHECK(near(b.obj("machine").worldPosition().x, -1.07f));
    CHECK(b.game->tweens().countFor(b.obj("Salt").id()) == 1);
}

TEST_CASE("pouring: the bowl takes an item the moment it touches it while held, not when the finger lifts") {
    Bowl b("scene1");
    b.dropIntoBowl("bsoda");
    GameObject& soda = b.obj("bsoda");
    // Taken in this very frame, finger still down.
    CHECK(b.game->input().fingerDown);
    CHECK(b.station().name1() == "bsoda");
    CHECK(soda.localPosition == Vec3{-0.43f, 0.57f, 0});
    CHECK(soda.sprite->order == 12);
    CHECK_FALSE(soda.volume->enabled);
    CHECK(b.obj("Arrow").alpha() == 0);
    CHECK_FALSE(soda.script("ScaleBtnEffect")->enabled);
    // The finger goes on and lets go elsewhere: the item no longer follows, and no release runs.
    b.moveUntil({3, 2.5f, 0}, [] { return false; }, 30);
    b.release();
    CHECK(near(soda.worldPosition().x, -0.43f));
    CHECK(near(soda.worldPosition().y, 0.57f));
    CHECK(soda.sprite->order == 12);
    CHECK(b.count("sound", "leave") == 0);
}

TEST_CASE("pouring: an item let go outside the bowl is home in the same frame with its resting draw orders") {
    Bowl b("scene1");
    GameObject& soda = b.obj("bsoda");
    const Vec3 home = soda.localPosition;
    b.press("bsoda");
    CHECK(soda.sprite->order == 50);
    CHECK(b.obj("Arrow").alpha() == 1);
    b.moveUntil({-1.5f, 2.6f, 0}, [] { return false; }, 40);
    REQUIRE_FALSE(soda.localPosition == home);
    b.release();
    CHECK(soda.localPosition == home);
    CHECK(soda.sprite->order == 18);
    CHECK(b.obj("bcap1").sprite->order == 19);
    CHECK(b.obj("Arrow").alpha() == 0);
    CHECK(b.count("sound", "leave", "play") == 1);
    CHECK(soda.script("donut1_drag"));
    CHECK(b.station().name1().empty());
}

TEST_CASE("pouring: what the bowl does not pour stays where it was dropped, and the bowl waits for the next item") {
    struct Case {
        const char* tag;
        bool taken;
    };
    for (Case c : {Case{"pour", true}, Case{"Untagged", false}}) {
        CAPTURE(c.tag);
        Bowl b("scene1");
        // A spatula that is draggable but in no table.
        GameObject& sp = b.game->scene()->create("Spatula");
        sp.tag = c.tag;
        sp.localPosition = {-1.2f, 2.6f, 0};
        sp.sprite = tb::Sprite{};
        sp.sprite->resource = "spoon";
        sp.sprite->size = {1.2f, 0.3f};
        sp.volume = tb::Volume{{1.2f, 0.3f}, {}, true};
        b.game->attach(sp, "donut1_drag");
        b.game->attach(sp, "ScaleBtnEffect");
        b.frames(2);
        b.press("Spatula");
        bool gone = b.moveUntil({0.1f, -0.6f, 0}, [&] { return sp.script("donut1_drag") == nullptr; }, 60);
        b.release();
        CHECK(gone == c.taken);
        if (!c.taken) {
            // Not an ingredient: it is an ordinary drag that goes home.
            CHECK(b.station().name1().empty());
            CHECK(sp.localPosition == Vec3{-1.2f, 2.6f, 0});
            continue;
        }
        const Vec3 at = sp.worldPosition();
        CHECK(b.station().name1() == "Spatula");
        CHECK_FALSE(sp.volume->enabled);
        CHECK_FALSE(sp.script("ScaleBtnEffect")->enabled);
        b.run(10);
        CHECK(sp.worldPosition() == at);
        CHECK(sp.localRotation == Vec3{});
        CHECK(b.game->tweens().countFor(sp.id()) == 0);
        CHECK(b.cheers() == 0);
        // The real first ingredient still pours.
        double dropped = b.dropIntoBowl("bsoda");
        b.release();
        CHECK(takes(b.untilCheer() - dropped, 6.5));
    }
}

TEST_CASE("pouring: the second donut bowl takes the milk, dips the spoon at the jar and empties it into the bowl") {
    Bowl b("scene2");
    GameObject& box = b.obj("Box");
    GameObject& jar = b.obj("back");
    CHECK_FALSE(jar.volume->enabled);
    double dropped = b.dropIntoBowl("Milk");
    CHECK_FALSE(box.volume->enabled);  // this bowl closes at every drop
    b.release();
    CHECK(takes(b.untilCheer() - dropped, 6.5));
    // The spoon comes in, armed without a pulse; the jar opens.
    b.run(1.05);
    GameObject& spoon = b.obj("spoon");
    CHECK(near(spoon.worldPosition().x, 3.44f));
    CHECK(spoon.script("donut1_drag"));
    CHECK_FALSE(spoon.script("ScaleBtnEffect"));
    CHECK(jar.volume->enabled);
    CHECK(b.obj("Arrow").alpha() == 0);
    CHECK(near(b.obj("Arrow").worldPosition().x, 3.43f));

    // At the jar: dip, come up with sugar, cheer, and the bowl opens again.
    b.press("spoon");
    REQUIRE(b.moveUntil(jar.worldPosition(), [&] { return spoon.script("donut1_drag") == nullptr; }));
    double dipped = b.game->time();
    b.release();
    CHECK_FALSE(jar.volume->enabled);
    CHECK(spoon.sprite->order == 8);
    CHECK(takes(b.untilCheer() - dipped, 2));
    CHECK(b.obj("slayer").alpha() == 1);
    CHECK(near(spoon.worldPosition().y, 1.05f));
    CHECK(box.volume->enabled);
    b.frames(2);
    REQUIRE(spoon.script("donut1_drag"));

    // At the bowl: no tip; the heap slides off, the bowl's sugar shows, the spoon leaves.
    dropped = b.dropIntoBowl("spoon");
    b.release();
    CHECK(spoon.localRotation == Vec3{});
    CHECK(spoon.sprite->order == 20);
    CHECK(b.obj("slayer").sprite->order == 12);
    // 1 s slide, 0.5 s wait, 1.5 s away.
    CHECK(takes(b.untilCheer() - dropped, 3));
    CHECK(b.obj("slayer").alpha() == 0);
    CHECK(b.obj("bsugar").alpha() == 1);
    CHECK(b.obj("machine").button->enabled);
    CHECK(b.obj("Arrow").alpha() == 1);
    CHECK(near(b.obj("Arrow").worldPosition().x, -1.67f));
}

// A scene file that lacks an object the stations use: only the step that needed it ends.
TEST_CASE("pouring: a missing object ends only the step that needed it, with a warning naming it") {
    SUBCASE("a step started by a tween's completion: the pour of an item without its stream") {
        Bowl b("scene1", "part1");
        b.dropIntoBowl("bsoda");
        b.release();
        b.run(3);
        CHECK(b.warned("\"part1\""));
        CHECK(b.warned("scene1"));
        // The steps before it ran: the cap flew off and the item tipped. The pour never began.
        CHECK(b.obj("bcap1").alpha() == 0);
        CHECK(near(b.obj("bsoda").localRotation.z, -90));
        CHECK(b.count("sound", "floursound") == 0);
        CHECK(b.obj("bakingb").localScale.x == 0);
        // The rest of the scene keeps working.
        b.game->find("DonutMixing")->script("donutmixing1")->invoke("AajaBeater");
        b.run(2.1);
        CHECK(near(b.obj("machine").worldPosition().x, -1.07f));
        CHECK(b.obj("machine").button->enabled);
    }
    SUBCASE("a delayed call: the last beating pass without the Next button") {
        Bowl b("scene1", "Next");
        b.game->runButton(b.obj("machine"));
        b.run(10.1);
        CHECK(b.warned("\"Next\""));
        // That pass still cheered and stopped the mixer before it failed.
        CHECK(b.cheers() == 1);
        CHECK(b.count("sound", "beatersound", "stop") == 1);
        CHECK_FALSE(b.obj("Ani").sprite->playing);
        b.game->find("DonutMixing")->script("donutmixing1")->invoke("NextBtn");
        b.frames(1);
        CHECK(b.game->sceneName() == "scene2");
    }
    SUBCASE("a button step: cracking an egg without one of its shells") {
        Bowl b("scene1", "crack2");
        b.game->runButton(b.obj("Egg"));
        CHECK(b.warned("\"crack2\""));
        CHECK(b.count("sound", "eggsound", "play") == 1);
        CHECK_FALSE(b.obj("Egg").button->enabled);
        CHECK(b.obj("crack1").alpha() == 1);
        const Vec3 anda = b.obj("Anda").localPosition;
        b.run(7);
        CHECK(b.obj("Anda").localPosition == anda);
        CHECK_FALSE(b.obj("oilbottel").script("donut1_drag"));
        // The bowl still pours.
        double dropped = b.dropIntoBowl("bsoda");
        b.release();
        CHECK(takes(b.untilCheer() - dropped, 6.5));
    }
}

TEST_CASE("pouring: the cupcake bowl's spoon is dipped without a cheer and, emptied, calls the mixer in") {
    Bowl b("scene4");
    b.game->find("CupCakeMixing")->script("CupCakeMixing")->invoke("AaJaSpoon");
    b.run(1.05);
    GameObject& spoon = b.obj("spoon");
    GameObject& jar = b.obj("back");
    REQUIRE(spoon.script("donut1_drag"));
    CHECK_FALSE(b.obj("Box").volume->enabled);
    b.press("spoon");
    REQUIRE(b.moveUntil(jar.toWorld({jar.volume->offset.x, jar.volume->offset.y, 0}),
                        [&] { return spoon.script("donut1_drag") == nullptr; }));
    b.release();
    b.run(2.05);
    CHECK(b.cheers() == 0);
    CHECK(near(spoon.worldPosition().y, 0.8279182f));
    CHECK(b.obj("slayer").alpha() == 1);
    CHECK(b.obj("Box").volume->enabled);
    CHECK(near(b.obj("Arrow").worldPosition().x, 0.79f));
    CHECK(b.obj("Arrow").alpha() == 0);
    b.frames(1);

    double dropped = b.dropIntoBowl("spoon");
    b.release();
    CHECK(spoon.sprite->order == 7);
    CHECK(b.obj("slayer").sprite->order == 8);
    CHECK(takes(b.untilCheer() - dropped, 3));
    CHECK(b.obj("bsugar1").alpha() == 1);
    b.run(2.05);
    CHECK(near(b.obj("machine").worldPosition().x, -1.07f));
    CHECK(b.obj("machine").button->enabled);
}
