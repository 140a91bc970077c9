// The mixing stations: egg, oil and spoon hand-offs, the machine, the beating and Next, each
// member on a small bowl scene that holds every object the stations name.
#include <doctest/doctest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/register_game.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "stations/mixing_station.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using tb::GameObject;
using tb::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;

json sprite(const char* image, int order, float alpha = 1) {
    return {{"image", image}, {"size", {1, 1}}, {"order", order}, {"alpha", alpha}};
}
json thing(const char* name, std::vector<float> pos, json spr) { return {{"name", name}, {"pos", pos}, {"sprite", spr}}; }

/// A bowl scene for one mixing member: its station on "Station" and every object it names.
json benchScene(const tb::stations::MixingMember& m) {
    const std::string t = m.type;
    // A button entry calls `op` on the member's script on "Station"; `on` is whether it can be
    // tapped when the scene loads.
    auto button = [&](const char* op, bool on) { return json{{"target", "Station"}, {"script", t}, {"op", op}, {"enabled", on}}; };
    json objects = json::array();
    objects.push_back({{"name", "Station"}, {"scripts", {{{"type", t}, {"fields", {{"butter", "butterdish"}}}}}}});
    objects.push_back({{"name", "Box"}, {"pos", {0, -1.5}}, {"volume", {{"size", {3, 2}}}}});
    // Starts with its volume off while "Box" starts with it on, so the cupcake row of the egg test
    // can see the two swap.
    objects.push_back({{"name", "back"}, {"pos", {3.4, -0.9}}, {"volume", {{"size", {1.3, 1.4}}, {"enabled", false}}}});
    objects.push_back(thing("spoon", {6.6f, 1.05f}, sprite("spoon", 13)));
    objects.push_back(thing("oilbottel", {6.5f, -2}, sprite("oil_bottle", 13)));
    objects.push_back(thing("butterdish", {-3, -2}, sprite("butter_block", 5)));
    json egg = thing("Egg", {0.77f, 0.54f}, sprite("egg", 20));
    if (m.hasEgg) egg["button"] = button("EggBtn", true);
    // Shell halves and falling contents start at alpha 0, so a test that finds them at 1 after the
    // tap knows the tap showed them.
    egg["children"] = {thing("crack1", {-0.2f, 0}, sprite("egg_shell_left", 21, 0)),
                       thing("crack2", {0.2f, 0}, sprite("egg_shell_right", 21, 0)),
                       thing("Anda", {0, 0}, sprite("egg_falling", 9, 0))};
    objects.push_back(egg);
    objects.push_back(thing("Anda1", {0.9f, -1.4f}, sprite("egg_lying", 6, 0)));
    for (const char* layer : {"layer1", "layer2", "bsugar"}) objects.push_back(thing(layer, {0, -1.5f}, sprite("layer_batter", 7, 0)));
    json machine = thing("machine", {-7.6f, -0.38f}, sprite("mixer", 11));
    // Off in the file: the station has to switch it on when the machine arrives, which the arrival
    // tests check.
    machine["button"] = button("MachineBtn", false);
    machine["children"] = {{{"name", "Ani"}, {"pos", {0, -1.6}},
                            {"sprite", {{"image", "beaters_1"}, {"frames", {"beaters_1", "beaters_2"}}, {"order", 9}}}}};
    objects.push_back(machine);
    for (const char* s : {"eggsound", "beatersound"}) objects.push_back({{"name", s}, {"audio", {{"clip", "mixer"}}}});
    objects.push_back(thing("Arrow", {0, 1}, sprite("arrow_down", 90, 0)));
    json next = thing("Next", {6.6f, -2.22f}, sprite("btn_next", 95));
    next["button"] = button("NextBtn", true);
    objects.push_back(next);
    for (int k = 1; k <= 15; ++k)
        objects.push_back({{"name", "TaskP" + std::to_string(k)}, {"particles", {{"burst", 5}, {"images", {"star"}}}}});
    json cheers = json::array();
    for (int i = 0; i < 16; ++i) cheers.push_back("cheer" + std::to_string(i));
    // The manager names itself as the effect source, and its LetsPlay clip is the "welcome" that
    // the first test counts.
    objects.push_back({{"name", "SoundManager"},
                       {"scripts", {{{"type", "SoundManager"},
                                     {"fields", {{"effectSource", "SoundManager"}, {"arrayOfCheerUps", cheers},
                                                 {"LetsPlay", "welcome"}}}}}}});
    return {{"scene", "bench"}, {"objects", objects}};
}

/// The member's scene file, written to a folder of its own.
struct BenchScene {
    explicit BenchScene(const std::string& type) : member(tb::stations::mixingMember(type)) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is closed
        // and complete before the bench loads it. `member` is declared ahead of `dir` and is
        // already bound here.
        std::ofstream(dir.path / "bench.json") << benchScene(member).dump(1);
    }
    const tb::stations::MixingMember& member;
    tb::test::TempDir dir;
};

// The order of the bases matters: BenchScene comes first, so the folder and its scene file exist
// when GameFixture is given the path. Destruction runs the other way round, so the game goes
// before its folder.
struct Bench : BenchScene, tb::test::GameFixture {
    explicit Bench(const std::string& type)
        : BenchScene(type), GameFixture(std::make_unique<tb::MemorySettings>(), 1, dir.path.string()) {
        load("bench");
    }
    tb::Behaviour& station() { return *obj("Station").script(member.type); }
    /// Seconds until the machine sound stops, or -1.
    double untilMixerStops(double limit) {
        // The count is tested before a frame is run, so a sound that stopped within the tap itself
        // gives 0.
        double t0 = game->time();
        for (int i = 0; i < int(limit / kFrame); ++i) {
            if (count("sound", "beatersound", "stop") > 0) return game->time() - t0;
            frames(1);
        }
        return -1;
    }

};

bool near(float a, float b, float eps = 1e-3f) { return std::fabs(a - b) <= eps; }

}  // namespace

TEST_CASE("mixing: each station is its scene's controller: aspect at start, landscape every frame, welcome clip") {
    for (const auto& m : tb::stations::mixingMembers()) {
        CAPTURE(m.type);
        Bench b(m.type);
        CHECK(b.game->camera().aspect == 1.5f);
        CHECK(b.count("clip", "welcome") == 1);
        // Set wrong on purpose: one frame has to bring landscape back, which a setting made at
        // start alone would not.
        b.game->camera().orientation = tb::Orientation::Portrait;
        b.frames(1);
        CHECK(b.game->camera().orientation == tb::Orientation::LandscapeLeft);
    }
}

TEST_CASE("mixing: the beating passes 0.05 of batter per wait until it is full, then Next slides in") {
    struct Row {
        const char* type;
        float start;     // batter alpha when the machine is tapped
        int passes;      // passes that raise it
        double seconds;  // until the machine stops
        int cheers;
    };
    // Single precision: twenty steps of 0.05 from 0 reach 1, ten from 0.5 do.
    const Row rows[] = {
        {"donutmixing1", 0, 20, 10.0, 1},  {"donutmixing1", 0.5f, 10, 5.0, 1}, {"donutmixing1", 1, 0, 0, 1},
        {"donutmixing2", 0, 20, 10.0, 1},  {"CupCakeMixing", 0, 20, 6.2, 0},   {"pancakemixing", 0, 20, 6.2, 0},
        {"tartmixing", 0, 20, 6.2, 0},     {"tartmixing", 1, 0, 0, 0},
    };
    for (const Row& r : rows) {
        CAPTURE(r.type);
        CAPTURE(r.start);
        Bench b(r.type);
        GameObject& batter = b.obj(b.member.batter);
        batter.setAlpha(r.start);
        // The fading layers are not clamped: one that starts empty goes below zero.
        for (auto& f : b.member.fading) b.obj(f).setAlpha(0);
        // The scene file leaves this button off; switching it on first lets the check after the
        // tap show that the tap turned it off.
        b.game->setButtonEnabled(b.obj("machine"), true);
        b.obj("Arrow").setAlpha(1);
        b.game->runButton(b.obj("machine"));
        CHECK_FALSE(b.obj("machine").button->enabled);
        CHECK(b.obj("Arrow").alpha() == 0);
        CHECK(b.count("sound", "beatersound", "play") == 1);
        // With a full bowl the beating ends within the tap, so there is no running animation to
        // look for.
        if (r.passes > 0) CHECK(b.obj("Ani").sprite->playing);
        double took = b.untilMixerStops(15);
        // Waits end on frame boundaries, so a frame and a half of slack is allowed. A timeout
        // returns -1, which misses even the expected 0 by far more.
        CHECK(std::fabs(took - r.seconds) < 1.5 * kFrame);
        // Exact on purpose, beside the looser check below: the sum of the steps must really reach
        // 1, not just come near it.
        CHECK(batter.alpha() >= 1.0f);
        CHECK(near(batter.alpha(), r.start + 0.05f * r.passes));
        // After twenty passes a layer stands at -1, after ten at -0.5; where no pass ran it is
        // still 0.
        for (auto& f : b.member.fading) CHECK(near(b.obj(f).alpha(), -0.05f * r.passes));
        CHECK_FALSE(b.obj("Ani").sprite->playing);
        CHECK(b.cheers() == r.cheers);
        b.run(1.55);
        CHECK(near(b.obj("Next").localPosition.x, 3.71f));
        CHECK(near(b.obj("Next").localPosition.y, -2.22f));
        // Nothing runs on after the end.
        b.run(2);
        CHECK(b.count("sound", "beatersound", "play") == 1);
    }
}

TEST_CASE("mixing: the egg cracks into the bowl, leaves, and its station brings the next thing in") {
    struct Row {
        const char* type;
        double arrives;  // after the tap
        void (*check)(Bench&);
    };
    // By the time given, the shell has gone (3.8 s) and the next object has had 2 s, or 1 s for
    // the cupcake spoon, to come in, with 0.05 s to spare.
    const Row rows[] = {
        {"donutmixing1", 5.85,
         [](Bench& b) {
             GameObject& oil = b.obj("oilbottel");
             CHECK(near(oil.worldPosition().x, 3.99f));
             CHECK(near(oil.worldPosition().y, -2));
             CHECK(oil.script("donut1_drag"));
             CHECK(oil.script("ScaleBtnEffect"));
         }},
        {"CupCakeMixing", 4.85,
         [](Bench& b) {
             GameObject& spoon = b.obj("spoon");
             CHECK(near(spoon.worldPosition().x, 3.44f));
             CHECK(spoon.script("donut1_drag"));
             CHECK_FALSE(spoon.script("ScaleBtnEffect"));
             CHECK_FALSE(b.obj("Box").volume->enabled);
             CHECK(b.obj("back").volume->enabled);
             // Placed above the spoon but left hidden.
             CHECK(near(b.obj("Arrow").worldPosition().x, 3.34f));
             CHECK(b.obj("Arrow").alpha() == 0);
         }},
        {"pancakemixing", 5.85,
         [](Bench& b) {
             GameObject& machine = b.obj("machine");
             CHECK(near(machine.worldPosition().x, -1.07f));
             CHECK(machine.button->enabled);
             CHECK(b.obj("Arrow").alpha() == 1);
             CHECK(b.obj("butterdish").activeSelf());
         }},
    };
    for (const Row& r : rows) {
        CAPTURE(r.type);
        Bench b(r.type);
        // Shown by hand, since the scene file hides it; the tap has to hide it again.
        b.obj("Arrow").setAlpha(1);
        b.game->runButton(b.obj("Egg"));
        CHECK(b.count("sound", "eggsound", "play") == 1);
        CHECK_FALSE(b.obj("Egg").button->enabled);
        CHECK(b.obj("Egg").alpha() == 0);
        CHECK(b.obj("Arrow").alpha() == 0);
        CHECK(b.obj("crack1").alpha() == 1);
        CHECK(b.obj("Anda").alpha() == 1);
        // The contents land after 0.3 s + 1 s.
        b.run(1.25);
        // 1.25 s is just short of the landing at 1.3 s; the 0.1 s that follows passes it.
        CHECK(b.obj("Anda1").alpha() == 0);
        b.run(0.1);
        CHECK(b.obj("Anda").alpha() == 0);
        CHECK(b.obj("Anda1").alpha() == 1);
        // The shell waits 1 s, then leaves over 1.5 s.
        b.run(2.5);
        // 1.35 s had run before the last 2.5 s, so 3.85 s in all: past 1.3 + 1 + 1.5 = 3.8 s, when
        // the shell is out.
        CHECK(near(b.obj("Egg").localPosition.x, -7.6f));
        b.run(r.arrives - 3.85);
        r.check(b);
    }
}

TEST_CASE("mixing: the machine comes over the bowl in 2 s, the butter goes where the station says") {
    struct Row {
        const char* type;
        bool butterGoes;
    };
    for (Row r : {Row{"donutmixing1", true}, Row{"CupCakeMixing", true}, Row{"pancakemixing", false}}) {
        CAPTURE(r.type);
        Bench b(r.type);
        b.station().invoke("AajaBeater");
        // Active must be the opposite of butterGoes, and already so before a frame has run.
        CHECK(b.obj("butterdish").activeSelf() != r.butterGoes);
        b.run(1.95);
        CHECK_FALSE(b.obj("machine").button->enabled);
        b.run(0.1);
        GameObject& machine = b.obj("machine");
        CHECK(near(machine.worldPosition().x, -1.07f));
        CHECK(near(machine.worldPosition().y, -0.38f));
        CHECK(machine.button->enabled);
        GameObject& arrow = b.obj("Arrow");
        CHECK(arrow.alpha() == 1);
        // The arrow is expected over the middle of the machine's volume; with no volume the offset
        // is 0 and its own x counts.
        CHECK(near(arrow.worldPosition().x, machine.toWorld({machine.volume ? machine.volume->offset.x : 0, 0, 0}).x));
        CHECK(arrow.worldPosition().y > machine.worldPosition().y);  // over the mixer, not the window
        CHECK(arrow.script("DownArrowEffect"));
    }
}

TEST_CASE("mixing: a batter without a sprite stops the beating with a warning instead of re-arming for ever") {
    Bench b("donutmixing1");
    b.obj(b.member.batter).sprite.reset();
    b.game->runButton(b.obj("machine"));
    // Longer than the 10 s that a full beating takes at this station, so a timer still pending
    // afterwards is one that keeps re-arming.
    b.run(12);
    CHECK(b.game->timers().pending() == 0);
    int warned = 0;
    // The comparison adds 1 for each matching warning; more than one would mean the beating had
    // come round again.
    for (auto& w : b.game->log().warnings()) warned += w.find("has no sprite") != std::string::npos;
    CHECK(warned == 1);
}
