// A whole donut level played headless from its replay script, as the replay check plays it:
// simulated seconds per wall second (start-up of the game and every scene load included) and
// heap allocations per frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "alloc_count.h"
#include "flow/register_all.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/replay.h"

namespace {

const std::filesystem::path kSource = TB_SOURCE_DIR;

std::string levelScript() {
    std::ifstream in(kSource / "tests" / "replay" / "full_level_donuts.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct FrameAllocs {
    uint64_t frames = 0, framesAllocating = 0, loadFrames = 0, loadAllocs = 0, otherAllocs = 0, worst = 0;
};

// Plays the level once; with `count`, records the allocations of every frame.
double playLevel(const std::string& script, FrameAllocs* count) {
    tb::ScriptRegistry registry;
    tb::registerGameScripts(registry);
    tb::MemorySettings settings;
    tb::SimulatedDevice device;
    tb::GameServices s;
    s.registry = &registry;
    s.settings = &settings;
    s.device = &device;
    s.scenesDir = kSource / "scenes";
    tb::Game game(s);
    tb::Replay::Hooks hooks;
    hooks.device = &device;
    uint64_t before = 0;
    bool loading = false;
    if (count) {
        hooks.beforeFrame = [&](tb::Game& g) {
            loading = !g.pendingScene().empty();
            before = tb::bench::allocations();
        };
        hooks.afterFrame = [&](tb::Game&) {
            uint64_t n = tb::bench::allocations() - before;
            ++count->frames;
            if (loading) {
                ++count->loadFrames;
                count->loadAllocs += n;
                return;
            }
            count->framesAllocating += n > 0;
            count->otherAllocs += n;
            count->worst = std::max(count->worst, n);
        };
    }
    tb::Replay replay(game, nullptr, 60, hooks);
    game.setEventSink([&](const tb::TraceEvent& ev) { replay.write(ev); });
    game.loadScene("mainmenu");
    std::string error;
    replay.step();
    if (!replay.parse(script, error) || replay.run(error) != 0) {
        std::cerr << "the level did not play: " << error << '\n';
        return -1;
    }
    return game.time();
}

void BM_HeadlessWholeLevel(benchmark::State& st) {
    const std::string script = levelScript();
    double simulated = 0;
    for (auto _ : st) {
        double t = playLevel(script, nullptr);
        if (t < 0) { st.SkipWithError("the level did not play"); return; }
        simulated += t;
    }
    st.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessWholeLevel)->Unit(benchmark::kMillisecond);

// Not a timing: one play with every frame's allocations counted. Frames that load a scene
// are counted apart (building a scene allocates its objects).
void BM_WholeLevelAllocationsPerFrame(benchmark::State& st) {
    const std::string script = levelScript();
    FrameAllocs c;
    for (auto _ : st) {
        c = {};
        if (playLevel(script, &c) < 0) { st.SkipWithError("the level did not play"); return; }
    }
    st.counters["frames"] = double(c.frames);
    st.counters["frames_allocating"] = double(c.framesAllocating);
    st.counters["allocs_outside_loads"] = double(c.otherAllocs);
    st.counters["worst_frame_allocs"] = double(c.worst);
    st.counters["load_frames"] = double(c.loadFrames);
    st.counters["allocs_in_loads"] = double(c.loadAllocs);
}
BENCHMARK(BM_WholeLevelAllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
