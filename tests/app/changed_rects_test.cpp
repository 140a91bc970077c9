// The few rectangles a redraw covers: joined when they meet, kept apart otherwise, and joined
// where it costs least once all are taken.
#include <doctest/doctest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "app/changed_rects.h"

using tb::app::ChangedRects;

namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

TEST_CASE("changed boxes are kept in a few rectangles") {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> boxes;
        std::vector<SDL_Rect> want;
    };
    const Case cases[] = {
        {"empty boxes are ignored", {{5, 5, 0, 10}, {5, 5, 10, -1}}, {}},
        {"far apart stay apart", {{0, 0, 10, 10}, {500, 300, 20, 20}}, {{0, 0, 10, 10}, {500, 300, 20, 20}}},
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"sharing an edge join", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"one apart stays apart", {{0, 0, 10, 10}, {11, 0, 10, 10}}, {{0, 0, 10, 10}, {11, 0, 10, 10}}},
        // The third box bridges the first two: all three become one.
        {"a bridge joins what it meets", {{0, 0, 10, 10}, {40, 0, 10, 10}, {5, 2, 40, 4}}, {{0, 0, 50, 10}}},
        // Full: the fifth joins the rectangle it grows least (the one beside it), not the first.
        {"when full, the cheapest join",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {0, 100, 10, 10}, {300, 300, 10, 10}, {300, 320, 10, 10}},
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {0, 100, 10, 10}, {300, 300, 10, 30}}},
        // Full, and the grown rectangle then meets another: those join too.
        {"a join at the limit settles",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {200, 200, 10, 10}, {400, 0, 10, 10}, {8, 20, 14, 5}},
         {{0, 0, 30, 25}, {200, 200, 10, 10}, {400, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        ChangedRects r;
        for (const SDL_Rect& b : c.boxes) r.add(b);
        REQUIRE(r.size() == int(c.want.size()));
        long pixels = 0;
        for (const SDL_Rect& w : c.want) {
            CAPTURE(w.x);
            CAPTURE(w.y);
            CHECK(std::count_if(r.begin(), r.end(), [&](const SDL_Rect& g) { return same(g, w); }) == 1);
            pixels += long(w.w) * w.h;
        }
        CHECK(r.pixels() == pixels);
    }
}

TEST_CASE("changed rectangles clipped to the game area, and their bounds") {
    ChangedRects r;
    CHECK(same(r.bounds(), {0, 0, 0, 0}));
    r.add({-20, 10, 30, 10});   // half off the left
    r.add({500, 500, 10, 10});  // all outside
    r.add({200, 50, 10, 10});
    CHECK(same(r.bounds(), {-20, 10, 530, 500}));
    r.clip({0, 0, 400, 300});
    REQUIRE(r.size() == 2);
    CHECK(same(r.bounds(), {0, 10, 210, 50}));
    CHECK(r.pixels() == 10 * 10 + 10 * 10);
    r.set({1, 2, 3, 4});
    REQUIRE(r.size() == 1);
    CHECK(same(r[0], {1, 2, 3, 4}));
}
