// Cost of the stand-in ads service per frame: with three ads loaded and nothing due, and
// offline with the layer's at-once reloads (one failure a second per ad).
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "platform/simulated_ads.h"

namespace {

void BM_AdsIdleFrame(benchmark::State& st) {
    tb::SimulatedAds ads(1, [] { return true; }, {});
    for (auto kind : {tb::AdKind::Banner, tb::AdKind::Interstitial, tb::AdKind::Rewarded}) ads.load(ads.create(kind, "u"), {});
    for (int i = 0; i < 120; ++i) {
        ads.beginFrame(1.0 / 60);
        ads.deliver();
    }
    uint64_t before = tb::bench::allocations();
    for (auto _ : st) {
        ads.beginFrame(1.0 / 60);
        ads.deliver();
    }
    st.counters["allocs/frame"] = double(tb::bench::allocations() - before) / double(st.iterations());
}
BENCHMARK(BM_AdsIdleFrame);

void BM_AdsOfflineFrame(benchmark::State& st) {
    tb::SimulatedAds ads(1, [] { return false; }, {});
    std::function<void(int)> reload = [&](int old) {
        ads.destroy(old);
        int ad = ads.create(tb::AdKind::Interstitial, "u");
        ads.subscribe(ad, tb::AdEvent::FailedToLoad, [&, ad](const std::string&) { reload(ad); });
        ads.load(ad, {});
    };
    reload(0);
    uint64_t before = tb::bench::allocations();
    for (auto _ : st) {
        ads.beginFrame(1.0 / 60);
        ads.deliver();
    }
    st.counters["allocs/frame"] = double(tb::bench::allocations() - before) / double(st.iterations());
}
BENCHMARK(BM_AdsOfflineFrame);

}  // namespace
