// Whole levels played headless from their replay scripts, as the replay checks play them:
// simulated seconds per wall second (start-up of the game and every scene load included) and
// heap allocations per frame.
//
// A scene-load frame is one in which a scene is built: the old scene ends, the new one is
// built from its file and its scripts wake and start. Those frames allocate (objects, scripts,
// the parsed file) and are counted apart; every other frame must allocate nothing,
// completions, events and trace lines included, also a frame in which a load waits behind a
// full-screen ad. One that does is reported (first frame and time, per dish, with and without
// a trace being written) and makes the binary exit non-zero; TB_ALLOC_STACKS=FILE writes the
// call stacks of the allocations of frames that start with no scene asked for.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "alloc_count.h"
#include "bench_failures.h"
#include "bench_game.h"
#include "game/register_game.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/replay.h"

namespace {

const std::filesystem::path kSource = TB_SOURCE_DIR;
constexpr const char* kDishes[] = {"donuts", "cupcakes", "pancakes", "tarts"};

std::string replayScript(const std::string& name) {
    std::ifstream in(kSource / "tests" / "replay" / (name + ".txt"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::string levelScript(const char* dish) { return replayScript(std::string("full_level_") + dish); }

struct FrameAllocs {
    uint64_t frames = 0, framesAllocating = 0, loadFrames = 0, loadAllocs = 0, otherAllocs = 0, worst = 0;
    uint64_t firstFrame = 0;
    double firstTime = 0;
};

// Plays the level once; with `count`, records the allocations of every frame. With `trace`,
// the trace is written there, as `--trace` does.
double playLevel(const std::string& script, FrameAllocs* count, std::ostream* trace = nullptr) {
    tb::bench::BenchGame bench;
    tb::registerGameScripts(bench.registry);
    tb::Game& game = bench.start(kSource / "scenes");
    tb::Replay::Hooks hooks;
    hooks.device = &bench.device;
    uint64_t before = 0;
    bool asked = false;
    uint32_t serial = 0;
    if (count) {
        hooks.beforeFrame = [&](tb::Game& g) {
            asked = !g.pendingScene().empty();
            serial = g.sceneSerial();
            before = tb::bench::allocations();
            tb::bench::recordStacks(!asked);
        };
        hooks.afterFrame = [&](tb::Game& g) {
            tb::bench::recordStacks(false);
            uint64_t n = tb::bench::allocations() - before;
            ++count->frames;
            if (g.sceneSerial() != serial) {
                ++count->loadFrames;
                count->loadAllocs += n;
                return;
            }
            if (n && !count->framesAllocating) {
                count->firstFrame = g.frameCount();
                count->firstTime = g.time();
            }
            count->framesAllocating += n > 0;
            count->otherAllocs += n;
            count->worst = std::max(count->worst, n);
        };
    }
    tb::Replay replay(game, trace, 60, hooks);
    game.setEventSink([&](const tb::TraceEvent& ev) { replay.write(ev); });
    if (trace)
        game.log().addSink([&](const std::string& line, bool warning) {
            replay.write(tb::TraceEvent(warning ? "warning" : "log").text("text", line));
        });
    if (auto played = replay.play(script, "mainmenu"); !played) {
        std::cerr << "the level did not play: " << played.error() << '\n';
        return -1;
    }
    return game.time();
}

// A whole level of each dish, as the program plays it with no trace file: simulated seconds
// per wall second, the game's start and every scene load included. bench/headless_figures.py
// adds the whole process (exec to exit) beside it.
void BM_DishLevel(benchmark::State& st) {
    const char* dish = kDishes[st.range(0)];
    st.SetLabel(dish);
    const std::string script = levelScript(dish);
    double simulated = 0;
    for (auto _ : st) {
        double t = playLevel(script, nullptr);
        if (t < 0) { st.SkipWithError("the level did not play"); return; }
        simulated += t;
    }
    st.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DishLevel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The counts of one play as the benchmark's counters; a frame outside the scene loads that
// allocates fails the run.
void report(benchmark::State& st, const FrameAllocs& c, std::string label) {
    st.counters["frames"] = double(c.frames);
    st.counters["frames_allocating"] = double(c.framesAllocating);
    st.counters["allocs_outside_loads"] = double(c.otherAllocs);
    st.counters["allocs_per_frame"] = double(c.otherAllocs) / double(std::max<uint64_t>(1, c.frames - c.loadFrames));
    st.counters["worst_frame_allocs"] = double(c.worst);
    st.counters["load_frames"] = double(c.loadFrames);
    st.counters["allocs_in_loads"] = double(c.loadAllocs);
    if (c.framesAllocating) {
        char what[160];
        std::snprintf(what, sizeof what, "%s: %llu frames outside scene loads allocate, the first is frame %llu (%.3f s)",
                      label.c_str(), static_cast<unsigned long long>(c.framesAllocating),
                      static_cast<unsigned long long>(c.firstFrame), c.firstTime);
        tb::bench::fail(what);
        label = std::string("FAIL ") + what;
    }
    st.SetLabel(label);
}

// Not a timing: one play of a dish's level (argument 0: the dish, 1: whether a trace is
// written) with every frame's allocations counted.
void BM_WholeLevelAllocationsPerFrame(benchmark::State& st) {
    const char* dish = kDishes[st.range(0)];
    const bool traced = st.range(1) != 0;
    const std::string script = levelScript(dish);
    std::ofstream sink;
    if (traced) sink.open("/dev/null");
    FrameAllocs c;
    for (auto _ : st) {
        c = {};
        if (playLevel(script, &c, traced ? &sink : nullptr) < 0) { st.SkipWithError("the level did not play"); return; }
    }
    report(st, c, std::string(dish) + (traced ? ", traced" : ""));
}
BENCHMARK(BM_WholeLevelAllocationsPerFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same count for a first run with no network, through the menus into a dish's levels:
// the ads layer fails to load and asks again every second, each failure a log line.
void BM_OfflineStartAllocationsPerFrame(benchmark::State& st) {
    const std::string script = replayScript("ads_offline_first_run");
    std::ofstream sink("/dev/null");
    FrameAllocs c;
    for (auto _ : st) {
        c = {};
        if (playLevel(script, &c, &sink) < 0) { st.SkipWithError("the script did not play"); return; }
    }
    report(st, c, "offline first run, traced");
}
BENCHMARK(BM_OfflineStartAllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
