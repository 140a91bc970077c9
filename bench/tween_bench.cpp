// The tween update per tween beside Debian's tweeny, in the same binary and run, on the same
// work: N top-level objects (the same kind of scene objects, made the same way), each moved
// along x from 0 to 5 by one float tween with easeOutQuad over 0.7 s, restarting at the end;
// one 1/60 s step per iteration, the value written into the object's local position, where
// the game's tweens write it.
//  - Ours: one `TweenSystem::update`, which for each live tween checks its state, advances its
//    time in double seconds, wraps the restart, eases and writes the x of the object it holds
//    (a running move's writes are queued and made together at the end of its pass).
//  - tweeny: for each `tweeny::tween<float>` (its durations are whole units: 42 frames),
//    `step(1)` advances and eases (through the easing it stores), the result is written
//    through the object's pointer, and `seek(0)` restarts a tween that reached its end.
// Run it on two cores and on all (`taskset -c 0,1`), with repetitions: the machine is shared.
#include <benchmark/benchmark.h>

#include <cstdint>  // tweeny's headers need it first with g++ 12
#include <tweeny/tweeny.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "alloc_count.h"
#include "bench_game.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace {

struct Objects : tb::bench::BenchGame {
    explicit Objects(int n) {
        dir = std::filesystem::temp_directory_path() / "tb_bench_tween";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "empty.json") << R"({"scene": "empty", "objects": []})";
        start(dir);
        game->loadScene("empty");
        game->frame(1.0 / 60);
        for (int i = 0; i < n; ++i) objs.push_back(&game->scene()->create("o" + std::to_string(i)));
    }
    std::filesystem::path dir;
    std::vector<tb::GameObject*> objs;
};

void BM_TweenUpdate_Ours(benchmark::State& st) {
    const int n = int(st.range(0));
    Objects w(n);
    for (auto* o : w.objs)
        w.game->tweens().move(*o, {5, 0, 0}, 0.7, tb::Space::World, tb::AxisX).ease(tb::Ease::OutQuad).loop(tb::Loop::Restart);
    uint64_t frame = w.game->frameCount() + 1;
    uint64_t allocs = tb::bench::allocations();
    for (auto _ : st) w.game->tweens().update(1.0 / 60, frame++);
    st.counters["allocs_per_frame"] = double(tb::bench::allocations() - allocs) / double(st.iterations());
    st.counters["ns_per_tween"] = benchmark::Counter(double(st.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
}
BENCHMARK(BM_TweenUpdate_Ours)->Arg(1000)->Arg(10000);

void BM_TweenUpdate_Tweeny(benchmark::State& st) {
    const int n = int(st.range(0));
    Objects w(n);
    // tweeny counts whole duration units: frames here, 42 of them for 0.7 s.
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(size_t(n));
    for (int i = 0; i < n; ++i) tweens.push_back(tweeny::from(0.f).to(5.f).during(42).via(tweeny::easing::quadraticOut));
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) {
            auto& t = tweens[size_t(i)];
            w.objs[size_t(i)]->localPosition.x = t.step(1);
            if (t.progress() >= 1.f) t.seek(0);
        }
    }
    st.counters["ns_per_tween"] = benchmark::Counter(double(st.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    st.SetItemsProcessed(int64_t(st.iterations()) * n);
}
BENCHMARK(BM_TweenUpdate_Tweeny)->Arg(1000)->Arg(10000);

// What no tween update can go under: the same objects' x written through a list of their
// pointers, with no tween work at all (at 10,000 objects their lines no longer fit the cache).
void BM_TweenUpdate_WriteOnly(benchmark::State& st) {
    const int n = int(st.range(0));
    Objects w(n);
    float v = 0;
    for (auto _ : st) {
        v += 0.01f;
        for (auto* o : w.objs) o->localPosition.x = v;
        benchmark::ClobberMemory();
    }
    st.counters["ns_per_tween"] = benchmark::Counter(double(st.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate_WriteOnly)->Arg(1000)->Arg(10000);

// After a burst of 1,000 tweens has finished, ten live ones cost only what ten cost.
void BM_TweenUpdate_TenAfterBurst(benchmark::State& st) {
    Objects w(1000);
    for (auto* o : w.objs) w.game->tweens().move(*o, {5, 0, 0}, 0.01, tb::Space::World, tb::AxisX);
    for (int i = 0; i < 3; ++i) w.game->frame(1.0 / 60);
    for (int i = 0; i < 10; ++i)
        w.game->tweens().move(*w.objs[size_t(i)], {5, 0, 0}, 0.7, tb::Space::World, tb::AxisX).loop(tb::Loop::Restart);
    uint64_t frame = w.game->frameCount() + 1;
    for (auto _ : st) w.game->tweens().update(1.0 / 60, frame++);
}
BENCHMARK(BM_TweenUpdate_TenAfterBurst);

// Tweens finishing every frame, each with a completion that starts the next: the frame of
// completions allocates nothing.
void BM_TweenUpdate_CompletionsChain(benchmark::State& st) {
    Objects w(100);
    std::function<void(tb::GameObject&)> next = [&](tb::GameObject& o) {
        w.game->tweens().move(o, {o.localPosition.x + 1, 0, 0}, 1.0 / 60).onComplete(o, [&next, &o] { next(o); });
    };
    for (auto* o : w.objs) next(*o);
    for (int i = 0; i < 5; ++i) w.game->frame(1.0 / 60);  // warm up the pool
    uint64_t frame = w.game->frameCount() + 1;
    uint64_t allocs = tb::bench::allocations();
    for (auto _ : st) w.game->tweens().update(1.0 / 60, frame++);
    st.counters["allocs_per_frame"] = double(tb::bench::allocations() - allocs) / double(st.iterations());
}
BENCHMARK(BM_TweenUpdate_CompletionsChain);

}  // namespace
