// Scene loads, the half of a headless level that is not frames: the file parsed alone, and the
// whole load of the busiest scene (parse, objects and scripts built, awake and start).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench_game.h"
#include "game/register_game.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"

namespace {

const std::filesystem::path kScenes = std::filesystem::path(TB_SOURCE_DIR) / "scenes";
constexpr const char* kFiles[] = {"counter1", "scene8", "mainmenu"};

void BM_SceneParse(benchmark::State& st) {
    const std::string name = kFiles[st.range(0)];
    st.SetLabel(name);
    std::ifstream in(kScenes / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto _ : st) benchmark::DoNotOptimize(tb::SceneLoader::parse(s, name));
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(s.size()));
}
BENCHMARK(BM_SceneParse)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& st) {
    const std::string name = kFiles[st.range(0)];
    st.SetLabel(name);
    tb::bench::BenchGame bench;
    tb::registerGameScripts(bench.registry);
    tb::Game& game = bench.start(kScenes);
    game.value("levelcount") = 1;
    for (auto _ : st) {
        game.loadScene(name);
        game.frame(1.0 / 60);
    }
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
