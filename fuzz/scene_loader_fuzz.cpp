// Any bytes as a scene file: read with the loader's limits and built with the game's scripts.
// A refusal (SceneError) is the expected answer to garbage; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "flow/register_all.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"

namespace {

struct World {
    tb::ScriptRegistry registry;
    tb::MemorySettings settings;
    tb::SimulatedDevice device;
    std::unique_ptr<tb::Game> game;
    World() {
        tb::registerGameScripts(registry);
        tb::GameServices s;
        s.registry = &registry;
        s.settings = &settings;
        s.device = &device;
        s.scenesDir = "/nonexistent";
        game = std::make_unique<tb::Game>(s);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World w;
    static uint32_t serial = 100;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto json = tb::SceneLoader::parse(text, "fuzz.json");
        tb::Scene scene(*w.game, "fuzz", ++serial);
        tb::SceneLoader::build(*w.game, scene, json, "fuzz.json");
    } catch (const tb::SceneError&) {
    }
    return 0;
}
