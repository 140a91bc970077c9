// The in-place callable used for completions and timers: every capture is destroyed exactly
// once, whether it lives in place or (too big) on the heap, through moves and resets.
#include <doctest/doctest.h>

#include <array>
#include <functional>
#include <utility>

#include "platform/inline_function.h"

namespace {

struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    Counted(const Counted& o) : alive(o.alive) { ++*alive; }
    Counted(Counted&& o) noexcept : alive(o.alive) { ++*alive; }
    ~Counted() { --*alive; }
};

template <size_t Pad> void exercise() {
    int alive = 0, calls = 0;
    {
        std::array<char, Pad> pad{};
        tb::InlineFunction<int(int)> f = [c = Counted(&alive), pad, &calls](int x) {
            ++calls;
            return x + int(pad.size());
        };
        CHECK(alive == 1);
        tb::InlineFunction<int(int)> g = std::move(f);
        CHECK_FALSE(f);
        CHECK(alive == 1);
        CHECK(g(1) == 1 + int(Pad));
        tb::InlineFunction<int(int)> h;
        h = std::move(g);
        CHECK(h(2) == 2 + int(Pad));
        h = nullptr;
        CHECK(alive == 0);
        h = [c = Counted(&alive)](int x) { return x; };
        CHECK(alive == 1);
    }
    CHECK(alive == 0);
    CHECK(calls == 2);
}

}  // namespace

TEST_CASE("inline function: captures kept in place and on the heap live exactly as long as it") {
    exercise<8>();    // fits in place
    exercise<200>();  // too big: kept on the heap
}

TEST_CASE("inline function: an empty std::function stays empty") {
    std::function<void()> none;
    tb::InlineFunction<void()> f = none;
    CHECK_FALSE(f);
    int n = 0;
    tb::InlineFunction<void()> g = std::function<void()>([&n] { ++n; });
    REQUIRE(g);
    g();
    CHECK(n == 1);
}
