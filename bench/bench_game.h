// A headless game for the benchmarks: simulated device, settings in memory, scenes from a folder.
// Register any extra scripts in `registry` before calling start().
#pragma once

#include <filesystem>
#include <memory>

#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace tb::bench {

struct BenchGame {
    ScriptRegistry registry;
    MemorySettings settings;
    SimulatedDevice device;
    std::unique_ptr<Game> game;

    Game& start(const std::filesystem::path& scenesDir) {
        GameServices s;
        s.registry = &registry;
        s.settings = &settings;
        s.device = &device;
        s.scenesDir = scenesDir;
        game = std::make_unique<Game>(s);
        return *game;
    }
};

}  // namespace tb::bench
