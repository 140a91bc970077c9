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
        bool running = true;
        while (running) {
            Uint64 frameStart = SDL_GetPerformanceCounter();
            router.beginFrame();
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (!router.handle(e)) running = false;
            if (!running) break;
            if (opt.beforeFrame && !opt.beforeFrame(game)) break;
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = std::clamp((now - last) / freq, 0.0, 0.1);
            last = now;
            game.frame(dt);
            renderer.draw(game);
            if (opt.afterDraw) opt.afterDraw();
            SDL_RenderPresent(sdl);
            if (game.quitRequested()) break;
            // Without a working vsync, keep to about 60 frames a second rather than spin.
            double work = (SDL_GetPerformanceCounter() - frameStart) / freq;
            if ((!vsync || work < 0.004) && work < 1 / 60.0) SDL_Delay(Uint32((1 / 60.0 - work) * 1000));
        }
    }
    g_renderer = nullptr;
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace tb::app
