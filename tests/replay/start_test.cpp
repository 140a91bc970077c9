// How a replay script starts: its opening setup lines come before the first frame, an opening
// `scene` line is the first scene, and `inspect` sees the objects that survive scene loads.
#include <doctest/doctest.h>

#include <sstream>

#include "platform/behaviour.h"
#include "support/game_fixture.h"

using tb::test::GameFixture;

namespace {

// Runs a script the way the executable does: begin in `fallback`, then the rest.
std::string startScript(GameFixture& f, const std::string& text, const std::string& fallback = "mainmenu") {
    std::ostringstream trace;
    tb::Replay::Hooks hooks;
    hooks.device = &f.device;
    tb::Replay r(*f.game, &trace, 60, hooks);
    f.game->setEventSink([&](const tb::TraceEvent& ev) {
        f.events.push_back(ev.toJson());
        r.write(ev);
    });
    auto played = r.play(text, fallback);
    REQUIRE_MESSAGE(bool(played), (played ? "" : played.error()));
    f.game->setEventSink([&f](const tb::TraceEvent& ev) { f.events.push_back(ev.toJson()); });
    return trace.str();
}

}  // namespace

TEST_CASE("replay start: opening setup lines apply before the first frame of the start scene") {
    GameFixture f;
    startScript(f, "setting AdsPopUp 1\nset levelcount 3\nnetwork off\nseed 7\nwait 0.1\n");
    REQUIRE(f.events.size() > 1);
    CHECK(f.events[0].value("ev", "") == "setting");  // before any scene started
    CHECK(f.game->sceneName() == "mainmenu");
    CHECK_FALSE(f.game->need("PrivacyPanel").activeSelf());  // not a first run any more
    CHECK_FALSE(f.device.networkReachable());
    CHECK(f.game->value("levelcount") == 3);
}

TEST_CASE("replay start: an opening scene line starts there without running the main menu") {
    GameFixture f;
    startScript(f, "# comment first\nset levelcount 2\nscene selection2\nwait 0.1\n");
    int scenes = 0;
    for (auto& e : f.events)
        if (e.value("ev", "") == "scene") {
            ++scenes;
            CHECK(e.value("name", "") == "selection2");
        }
    CHECK(scenes == 1);
    CHECK_FALSE(f.settings->has("ConsentSet"));
    CHECK_FALSE(f.settings->has("AdsPopUp"));
}

TEST_CASE("replay start: a setup line after the first frame runs in order, not before it") {
    GameFixture f;
    startScript(f, "wait 0.1\nsetting AdsPopUp 5\n");
    CHECK(f.game->need("PrivacyPanel").activeSelf());  // the first run saw no AdsPopUp
    CHECK(f.settings->get("AdsPopUp") == 5);
}

TEST_CASE("replay start: inspect lists the surviving objects, marked, with their fields") {
    struct Quiet : tb::Behaviour {
        std::string_view typeName() const override { return "Celebrator"; }
    };
    GameFixture f(std::make_unique<tb::MemorySettings>(), 1, tb::test::sceneFolder("tests/data/sound"));
    f.registry.add<Quiet>("Celebrator");
    std::string trace = startScript(f, "scene menu\ninspect\n");
    auto line = nlohmann::json::parse(trace.substr(trace.rfind("{\"t\"")));
    REQUIRE(line["ev"] == "inspect");
    bool music = false;
    for (auto& o : line["objects"]) {
        if (o["name"] != "Music") continue;
        music = true;
        CHECK(o.value("surviving", false));
        CHECK(o["scripts"][0]["type"] == "BgSoundController");
    }
    CHECK(music);
}
