// A large window drawn small and scaled up once: by how much, and that a part scaled up
// matches the whole.
#include <doctest/doctest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "app/scaled_output.h"

using tb::app::ChangedRects;
using tb::app::ScaledOutput;
using tb::app::scaleUpNearest;

TEST_CASE("the window's pixels per drawn pixel grow only where the art would gain nothing") {
    struct Case {
        int w, h, k;
    };
    // The game area drawn at 720 rows or more: 3840 x 2160 at 1280 x 720, 1920 x 1200 as it is.
    for (Case c : {Case{960, 640, 1}, {1280, 800, 1}, {1920, 1080, 1}, {1920, 1200, 1}, {2560, 1440, 2},
                   {2560, 1600, 2}, {3840, 2160, 3}, {4096, 2160, 3}, {7680, 4320, 6}, {0, 0, 1}}) {
        CAPTURE(c.w);
        CAPTURE(c.h);
        CHECK(ScaledOutput::factorFor(c.w, c.h) == c.k);
    }
}

TEST_CASE("a part scaled up is the whole scaled up there, pixel for pixel, clipped at the window's edge") {
    for (int k : {2, 3, 4, 5}) {  // each usual factor has a path of its own, 5 the plain loop
        CAPTURE(k);
        const int w = 22, h = 5;  // odd counts of whole blocks, several groups of four a row
        std::vector<Uint32> src(w * h);
        for (int i = 0; i < w * h; ++i) src[size_t(i)] = 0xff000000u | Uint32(i * 2654435761u >> 8);
        // One column and row short of k * size: the last blocks are cut.
        auto fresh = [&] {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * k - 1, h * k - 2, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, 0);
            return s;
        };
        SDL_Surface* whole = fresh();
        scaleUpNearest(src.data(), w, h, w * 4, whole, 0, 0, k);
        auto at = [](SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; };
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x) REQUIRE(at(whole, x, y) == src[size_t(y / k * w + x / k)]);
        // The part from (4, 2) to the far corner, drawn over a copy whose part was cleared.
        SDL_Surface* part = fresh();
        SDL_BlitSurface(whole, nullptr, part, nullptr);
        SDL_Rect cleared{4 * k, 2 * k, part->w - 4 * k, part->h - 2 * k};
        SDL_FillRect(part, &cleared, 0);
        scaleUpNearest(src.data() + 2 * w + 4, w - 4, h - 2, w * 4, part, 4 * k, 2 * k, k);
        long differ = 0;
        for (int y = 0; y < whole->h; ++y) differ += std::memcmp(static_cast<char*>(whole->pixels) + y * whole->pitch,
                                                                 static_cast<char*>(part->pixels) + y * part->pitch, size_t(whole->w) * 4) != 0;
        CHECK(differ == 0);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(part);
    }
}

TEST_CASE("a new large window shows its first picture in bands, then only the rectangles that changed, as the canvas scaled up") {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // a window surface with no display
    REQUIRE(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    SDL_Window* win = SDL_CreateWindow("t", 0, 0, 3840, 2160, SDL_WINDOW_HIDDEN);
    REQUIRE(win);
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    REQUIRE(r);
    ScaledOutput out;
    CHECK(out.fit(r, win));
    REQUIRE(out.factor() == 3);
    SDL_SetRenderDrawColor(r, 200, 30, 60, 255);
    SDL_RenderClear(r);
    SDL_Rect square{100, 400, 200, 200};
    SDL_SetRenderDrawColor(r, 10, 220, 90, 255);
    SDL_RenderFillRect(r, &square);
    SDL_RenderFlush(r);
    // Every present, even of nothing, shows the next band until the whole picture is out.
    int presents = 0, lowest = 0;
    while (out.showingFirst() && presents < 10) {
        ChangedRects areas;
        if (presents == 0) areas.add({0, 0, 1280, 720});
        SDL_Rect shown[ChangedRects::kMax];
        REQUIRE(out.present(r, win, areas, shown) == 1);
        CHECK(shown[0].y <= lowest);
        lowest = shown[0].y + shown[0].h;
        ++presents;
    }
    CHECK(presents > 1);
    CHECK(lowest == 2160);
    SDL_Surface* s = SDL_GetWindowSurface(win);
    auto at = [&](int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xffffffu; };
    CHECK(at(0, 0) == 0xc81e3cu);
    CHECK(at(300, 1200) == 0x0adc5au);
    CHECK(at(899, 1799) == 0x0adc5au);
    CHECK(at(900, 1800) == 0xc81e3cu);
    CHECK(at(299, 1199) == 0xc81e3cu);
    // Then each change is shown where it is, at three times its size, and nothing between
    // two far apart.
    SDL_Rect dot{1000, 10, 4, 4}, far{20, 700, 5, 5};
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    SDL_RenderFillRect(r, &dot);
    SDL_RenderFillRect(r, &far);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderDrawPoint(r, 500, 300);  // drawn but not said to have changed: stays unshown
    SDL_RenderFlush(r);
    ChangedRects areas;
    areas.add(dot);
    areas.add(far);
    SDL_Rect shown[ChangedRects::kMax];
    REQUIRE(out.present(r, win, areas, shown) == 2);
    CHECK(shown[0].x == 3000);
    CHECK(shown[0].y == 30);
    CHECK(shown[0].w == 12);
    CHECK(shown[1].x == 60);
    CHECK(shown[1].y == 2100);
    CHECK(shown[1].h == 15);
    CHECK(at(3011, 41) == 0x0000ffu);
    CHECK(at(3012, 41) != 0x0000ffu);
    CHECK(at(74, 2114) == 0x0000ffu);
    CHECK(at(1501, 901) == 0xc81e3cu);
    out.release(r);
    CHECK(SDL_GetRenderTarget(r) == nullptr);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
