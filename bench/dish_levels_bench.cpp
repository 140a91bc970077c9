// A whole level of each dish, played headless in-process from its replay script as the
// program plays it (the same sinks, no trace file): simulated seconds per wall second, the
// game's start and every scene load included. bench/headless_figures.py adds the whole
// process (exec to exit) beside it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "flow/register_all.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/replay.h"

namespace {

const char* const kDishes[] = {"donuts", "cupcakes", "pancakes", "tarts"};

std::string readScript(const std::string& dish) {
    std::ifstream in(std::filesystem::path(TB_SOURCE_DIR) / "tests" / "replay" / ("full_level_" + dish + ".txt"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Simulated seconds played, or -1 when the script failed.
double play(const std::string& script) {
    tb::ScriptRegistry registry;
    tb::registerGameScripts(registry);
    tb::MemorySettings settings;
    tb::SimulatedDevice device;
    tb::GameServices s;
    s.registry = &registry;
    s.settings = &settings;
    s.device = &device;
    s.scenesDir = std::filesystem::path(TB_SOURCE_DIR) / "scenes";
    s.seed = 1;
    tb::Game game(s);
    tb::Replay::Hooks hooks;
    hooks.device = &device;
    tb::Replay replay(game, nullptr, 60, hooks);
    game.setEventSink([&](const tb::TraceEvent& ev) { replay.write(ev); });
    game.log().addSink([&](const std::string& line, bool warning) {
        replay.write(tb::TraceEvent(warning ? "warning" : "log").text("text", line));
    });
    std::string error;
    if (!replay.parse(script, error) || replay.begin("mainmenu", error) != 0 || replay.run(error) != 0) {
        std::cerr << "the level did not play: " << error << '\n';
        return -1;
    }
    return game.time();
}

void BM_DishLevel(benchmark::State& st) {
    const std::string dish = kDishes[st.range(0)];
    st.SetLabel(dish);
    const std::string script = readScript(dish);
    double simulated = 0;
    for (auto _ : st) {
        double t = play(script);
        if (t < 0) { st.SkipWithError("the level did not play"); return; }
        simulated += t;
    }
    st.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DishLevel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
