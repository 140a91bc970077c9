#include "app/window_loop.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/input_router.h"
#include "app/renderer.h"
#include "platform/game.h"

namespace tb::app {

namespace {

SDL_Renderer* g_renderer = nullptr;
// After a stall (a dragged window, a slow disk) the game skips ahead at most this much
// instead of racing through the backlog.
constexpr double kMaxCatchUp = 0.25;
// A 60 Hz display's frames arrive a little early or late; a step counts as due that much
// early, so they do not beat into frames of zero and two steps. Long runs still keep real time.
constexpr double kJitter = 0.002;

}  // namespace

SDL_Renderer* windowRenderer() { return g_renderer; }

int runWindow(Game& game, const WindowOptions& opt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "cannot start the video: " << SDL_GetError() << '\n';
        return 1;
    }
    // A child's first tap on an unfocused window should count.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_Window* win = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width,
                                       opt.height, SDL_WINDOW_RESIZABLE);
    if (!win) {
        std::cerr << "cannot open a window: " << SDL_GetError() << '\n';
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::cerr << "cannot draw in the window: " << SDL_GetError() << '\n';
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    g_renderer = sdl;

    {
        Renderer renderer(sdl, opt.assetsDir, [&game](const std::string& line) { game.log().warning(line); });
        renderer.layout(game.camera());
        InputRouter router(win, renderer, game.input());
        const double freq = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double owed = 0;  // real time not yet simulated
        bool running = true;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (!router.handle(e)) running = false;
            if (!running) break;
            Uint64 now = SDL_GetPerformanceCounter();
            owed += std::min((now - last) / freq, kMaxCatchUp);
            last = now;
            // Whole fixed steps, as headless: the game plays the same on a 30, 60 or 144 Hz
            // display, and a replay recorded here plays back the same with no window.
            while (owed >= kStepSeconds - kJitter && running) {
                if (opt.beforeFrame && !opt.beforeFrame(game)) running = false;
                else game.frame(kStepSeconds);
                router.beginFrame();
                owed -= kStepSeconds;
                if (game.quitRequested()) running = false;
            }
            if (!running) break;
            renderer.draw(game);
            if (opt.afterDraw) opt.afterDraw();
            SDL_RenderPresent(sdl);
            // Without a working vsync, sleep until the next step is due rather than spin.
            if (!vsync) {
                double wait = kStepSeconds - owed - (SDL_GetPerformanceCounter() - last) / freq;
                if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
            }
        }
    }
    g_renderer = nullptr;
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace tb::app
