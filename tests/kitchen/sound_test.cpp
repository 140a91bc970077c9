// Voice clips, the step celebration and the music object across scene loads.
#include <doctest/doctest.h>

#include <filesystem>
#include <set>
#include <string>

#include "kitchen/celebration.h"
#include "kitchen/sound_manager.h"
#include "platform/object.h"
#include "support/game_fixture.h"

namespace {

// A station stand-in: its start speaks the welcome (the sound manager may come later in the
// scene), and its "Done" step celebrates and then carries on.
class Celebrator : public tb::Behaviour {
public:
    Celebrator() {
        bind("Done", [this] {
            tb::stepCelebration(game());
            game().log().info("after celebration");
        });
    }
    std::string_view typeName() const override { return "Celebrator"; }
    void start() override { tb::playWelcome(game()); }
};

struct SoundScenes : tb::test::GameFixture {
    explicit SoundScenes(uint64_t seed = 1)
        : GameFixture(std::make_unique<tb::MemorySettings>(), seed, tb::test::sceneFolder("tests/data/sound")) {
        registry.add<Celebrator>("Celebrator");
    }
    void done() { REQUIRE(caller().invoke("Done")); }
    tb::Behaviour& caller() { return *game->need("Caller").script("Celebrator"); }
    std::vector<std::string> names(const std::string& ev) const {
        std::vector<std::string> v;
        for (auto& e : events)
            if (e["ev"] == ev && e.value("op", "play") == "play") v.push_back(e["name"]);
        return v;
    }
};

}  // namespace

TEST_CASE("sound: the sound manager is there for the first start step and plays welcome, effects and the loop") {
    SoundScenes f;
    f.load("menu");
    auto* sm = tb::SoundManager::instance(*f.game);
    REQUIRE(sm);
    // The caller comes before the sound manager in the scene and still spoke in its start.
    CHECK(f.names("clip") == std::vector<std::string>{"welcome"});

    sm->PlayLoop("mixer");
    auto& loop = f.game->need("Loop");
    CHECK(loop.audio->clip == "mixer");
    CHECK(loop.audio->playing);
    sm->StopLoop();
    CHECK_FALSE(loop.audio->playing);
    CHECK(loop.audio->clip.empty());

    // A scene without a sound manager: the old one is gone with its scene, welcome is silent.
    f.events.clear();
    f.load("quiet");
    CHECK(tb::SoundManager::instance(*f.game) == nullptr);
    CHECK(f.names("clip").empty());
    f.done();  // celebrating without a sound manager still lets the step go on
    CHECK(f.game->log().lines().back() == "after celebration");
}

TEST_CASE("sound: celebrations draw every cheer-up 0..15 and every TaskP 1..15, two in a frame play both") {
    SoundScenes f;
    f.load("menu");
    f.events.clear();
    f.done();
    f.done();  // two steps finishing in the same frame
    CHECK(f.names("clip").size() == 2);
    CHECK(f.names("particles").size() == 2);

    for (int n = 0; n < 400; ++n) f.done();
    std::set<std::string> clips, bursts;
    for (auto& c : f.names("clip")) clips.insert(c);
    for (auto& p : f.names("particles")) bursts.insert(p);
    CHECK(clips.size() == 16);
    CHECK(bursts.size() == 15);
    CHECK(bursts.count("TaskP0") == 0);
    CHECK(f.game->log().warnings().empty());
}

TEST_CASE("sound: fewer than 16 cheer-ups or a missing emitter skip that part and keep the random sequence") {
    // Same seed, same draws: the full scene shows which draws the sparse one must follow.
    SoundScenes full(7), sparse(7);
    full.load("menu");
    sparse.load("sparse");
    full.events.clear();
    sparse.events.clear();
    const int kSteps = 60;
    for (int n = 0; n < kSteps; ++n) {
        full.done();
        sparse.done();
    }
    int afters = 0;
    for (auto& l : sparse.game->log().lines()) afters += (l == "after celebration");
    CHECK(afters == kSteps);
    CHECK_FALSE(sparse.game->log().warnings().empty());

    // The sparse scene plays exactly the full scene's draws that it has data for.
    std::vector<std::string> expectClips, expectBursts;
    for (auto& c : full.names("clip"))
        if (c == "cheer00" || c == "cheer01" || c == "cheer02") expectClips.push_back(c);
    for (auto& p : full.names("particles"))
        if (p == "TaskP1") expectBursts.push_back(p);
    CHECK(sparse.names("clip") == expectClips);
    CHECK(sparse.names("particles") == expectBursts);
    CHECK_FALSE(expectClips.empty());
}

TEST_CASE("sound: the first music object survives scene loads; later ones destroy themselves without playing") {
    SoundScenes f;
    f.load("menu");
    auto* music = tb::BgSoundController::instance(*f.game);
    REQUIRE(music);
    tb::GameObject* first = &music->object();
    CHECK(&first->scene() == &f.game->persistent());

    for (const char* scene : {"sparse", "menu", "quiet", "menu"}) {
        CAPTURE(scene);
        f.load(scene);
        f.frames(2);
        CHECK(tb::BgSoundController::instance(*f.game) == music);
        CHECK(f.game->find("Music") == first);
        CHECK(first->audio->playing);
    }
    CHECK(f.game->persistent().objects().size() == 1);
    // Started once, by the first scene; never stopped, restarted or doubled.
    int plays = 0, stops = 0;
    for (auto& e : f.events)
        if (e["ev"] == "sound" && e["name"] == "Music") (e["op"] == "play" ? plays : stops)++;
    CHECK(plays == 1);
    CHECK(stops == 0);
}

TEST_CASE("sound: every kind of kitchen greets with its own line as it starts") {
    struct Case { const char* scene; const char* kind; };
    for (Case c : {Case{"scene1", "bowl"}, Case{"scene2", "bowl"}, Case{"scene4", "bowl"}, Case{"scene6", "bowl"},
                   Case{"scene8", "bowl"}, Case{"scene3", "oven"}, Case{"scene5", "oven"}, Case{"scene7", "pan"},
                   Case{"scene9", "press"}, Case{"scene10", "freezer"}, Case{"scene11", "freezer"},
                   Case{"counter1", "counter"}}) {
        CAPTURE(c.scene);
        tb::test::GameFixture f;
        f.play(std::string("set levelcount 4\nscene ") + c.scene + "\nwait 0.5\n");
        std::vector<std::string> welcomes;
        for (auto& e : f.events)
            if (e["ev"] == "clip" && e.value("name", "").rfind("welcome", 0) == 0) welcomes.push_back(e["name"]);
        CHECK(welcomes == std::vector<std::string>{std::string("welcome_") + c.kind});
        CHECK(std::filesystem::exists(std::string(TB_SOURCE_DIR) + "/assets/sounds/voice/en/welcome_" + c.kind + ".ogg"));
    }
}
