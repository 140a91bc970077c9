// Cost of the engine's frame: a scene of 200 objects with 100 running tweens, and the tween
// update alone per tween.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench_game.h"
#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace {

// Writes a generated scene to the temporary folder, loads it into a headless game and lays looping
// tweens over its objects. The benchmarks then time either whole frames or the tween update alone.
// Building happens before the timed loop, and because the tweens loop, the work does not run out
// as iterations go on.
class Spin final : public tb::Behaviour {
public:
    std::string_view typeName() const override { return "Spin"; }
    void update() override { object().localRotation.z += 1; }
};

struct Bench : tb::bench::BenchGame {
    explicit Bench(int objects, int tweens, int volumes) {
        // Registered before the start, since the scene file names this script by its type.
        registry.add<Spin>("Spin");
        dir = std::filesystem::temp_directory_path() / "tb_bench_scenes";
        std::filesystem::create_directories(dir);
        nlohmann::json objs = nlohmann::json::array();
        for (int i = 0; i < objects; ++i) {
            nlohmann::json o = {{"name", "obj" + std::to_string(i)},
                                {"pos", {float(i % 20) * 0.45f - 4.5f, float(i / 20) * 0.6f - 3.0f}},
                                {"sprite", {{"image", "star"}, {"size", {0.4, 0.4}}, {"order", i % 30}}}};
            if (i < volumes) o["volume"] = {{"size", {0.3, 0.3}}};
            if (i % 4 == 0) o["scripts"] = {{{"type", "Spin"}}};
            objs.push_back(o);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the load reads it.
        std::ofstream(dir / "bench.json") << nlohmann::json{{"scene", "bench"}, {"objects", objs}}.dump();
        start(dir);
        game->loadScene("bench");
        game->frame(1.0 / 60);
        auto all = game->scene()->objects();
        for (int i = 0; i < tweens; ++i) {
            // Wraps round when there are more tweens than objects: 1000 tweens over 200 objects
            // put five on each.
            auto& o = *all[size_t(i) % all.size()];
            if (i % 2) game->tweens().move(o, o.localPosition + tb::Vec3{0.5f, 0.2f, 0}, 0.7).loop(tb::Loop::PingPong);
            else game->tweens().scale(o, {1.2f, 1.2f, 0}, 0.5).ease(tb::Ease::OutElastic).loop(tb::Loop::PingPong);
        }
        game->frame(1.0 / 60);
    }
    std::filesystem::path dir;
};

void BM_Frame200Objects100Tweens(benchmark::State& st) {
    Bench b(200, 100, int(st.range(0)));
    for (auto _ : st) b.game->frame(1.0 / 60);
    st.counters["frames/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame200Objects100Tweens)->Arg(0)->Arg(40)->ArgName("volumes");

void BM_TweenUpdatePerTween(benchmark::State& st) {
    const int n = int(st.range(0));
    Bench b(200, n, 0);
    // Numbering carries on from the game's last frame, and each direct update gets a new number,
    // as successive frames would.
    uint64_t frame = b.game->frameCount() + 1;
    for (auto _ : st) b.game->tweens().update(1.0 / 60, frame++);
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
}
BENCHMARK(BM_TweenUpdatePerTween)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

