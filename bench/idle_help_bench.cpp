// What the idle help costs: one search of a bowl scene for what is armed, and a whole frame of
// the first donut bowl with and without the touch answers installed (the idle help searches
// every quarter second).
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_count.h"
#include "bench_game.h"
#include "cues/idle_help.h"
#include "cues/touch_answers.h"
#include "game/register_game.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace {

struct Bowl : tb::bench::BenchGame {
    explicit Bowl(bool answers) {
        tb::registerGameScripts(registry);
        start(std::string(TB_SOURCE_DIR) + "/scenes");
        if (answers) tb::installTouchAnswers(*game);
        game->loadScene("scene1");
        for (int i = 0; i < 60; ++i) game->frame(1.0 / 60);
    }
};

void BM_IdleHelpSearch(benchmark::State& st) {
    Bowl b(true);
    auto* help = b.game->find("IdleHelp")->get<tb::IdleHelp>();
    uint64_t before = tb::bench::allocations();
    for (auto _ : st) benchmark::DoNotOptimize(help->findTarget());
    st.counters["allocs/search"] = double(tb::bench::allocations() - before) / double(st.iterations());
}
BENCHMARK(BM_IdleHelpSearch);

void BM_BowlFrame(benchmark::State& st) {
    Bowl b(st.range(0) != 0);
    for (auto _ : st) b.game->frame(1.0 / 60);
}
BENCHMARK(BM_BowlFrame)->Arg(0)->Arg(1)->ArgName("answers");

}  // namespace
