#pragma once
// A whole game on the simulated clock, with the real scene files and scripts.
#include <doctest/doctest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "game/register_game.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/replay.h"

namespace tb::test {

/// The game's own scene files; tests with small scenes of their own pass another folder.
inline std::string sceneFolder(const std::string& below = "scenes") { return std::string(TB_SOURCE_DIR) + "/" + below; }

struct GameFixture {
    explicit GameFixture(std::unique_ptr<Settings> s = std::make_unique<MemorySettings>(), uint64_t seed = 1,
                         const std::string& scenesDir = sceneFolder())
        : settings(std::move(s)) {
        registerGameScripts(registry);
        GameServices gs;
        gs.registry = &registry;
        gs.settings = settings.get();
        gs.device = &device;
        gs.scenesDir = scenesDir;
        gs.seed = seed;
        game = std::make_unique<Game>(gs);
        game->setEventSink([this](const tb::TraceEvent& ev) { events.push_back(ev.toJson()); });
    }

    /// Plays replay-script text; fails the test with the script's message on an error.
    void play(const std::string& text, double fps = 60) {
        Replay::Hooks hooks;
        hooks.device = &device;
        Replay r(*game, nullptr, fps, hooks);
        auto parsed = r.parse(text);
        REQUIRE_MESSAGE(bool(parsed), (parsed ? "" : parsed.error()));
        auto ran = r.run();
        REQUIRE_MESSAGE(bool(ran), (ran ? "" : ran.error()));
    }
    /// Asks for the scene and runs the frame that loads it.
    void load(const std::string& scene, double dt = 1.0 / 60) {
        game->loadScene(scene);
        frames(1, dt);
        REQUIRE(game->sceneName() == scene);
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) game->frame(dt);
    }
    /// Whole frames of 1/60 s for about `seconds`.
    void run(double seconds) { frames(int(std::lround(seconds * 60))); }
    GameObject& obj(const std::string& name) {
        GameObject* o = game->find(name);
        REQUIRE_MESSAGE(o, "no object " << name);
        return *o;
    }
    /// Events of kind `ev` about the object `name` (and with this op, when given).
    int count(const std::string& ev, const std::string& name, const std::string& op = "") const {
        int n = 0;
        for (auto& e : events)
            if (e.value("ev", "") == ev && e.value("name", "") == name && (op.empty() || e.value("op", "") == op)) ++n;
        return n;
    }
    int cheers() const {
        int n = 0;
        for (auto& e : events) n += e.value("ev", "") == "clip" && e.value("name", "").rfind("cheer", 0) == 0;
        return n;
    }
    int countEvents(const std::string& ev, const std::string& key = "", const std::string& value = "") const {
        int n = 0;
        for (auto& e : events)
            if (e.value("ev", "") == ev && (key.empty() || (e.contains(key) && e[key].is_string() && e[key] == value))) ++n;
        return n;
    }

    ScriptRegistry registry;
    std::unique_ptr<Settings> settings;
    SimulatedDevice device;
    std::unique_ptr<Game> game;
    std::vector<nlohmann::json> events;
};

}  // namespace tb::test
