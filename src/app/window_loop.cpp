#include "app/window_loop.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ads_overlay.h"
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

// With TB_FRAME_LOG=FILE the window notes, for bench/window_figures.py, when its first
// picture was shown and how long its longest frames took; written when the window closes.
struct FrameLog {
    std::string path = std::getenv("TB_FRAME_LOG") ? std::getenv("TB_FRAME_LOG") : "";
    double firstShown = 0, longest = 0;
    long drawn = 0, over33 = 0;
    std::string longestScene;
    void frame(double seconds, const std::string& scene) {
        if (path.empty()) return;
        if (drawn++ == 0) {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            firstShown = double(ts.tv_sec) + ts.tv_nsec * 1e-9;
        }
        over33 += seconds > 0.033;
        if (seconds > longest) { longest = seconds; longestScene = scene; }
    }
    void write() const {
        if (path.empty()) return;
        long peakKiB = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::atol(line.c_str() + 6);
        std::ofstream(path) << nlohmann::json{{"first_shown_unix", firstShown}, {"longest_frame_s", longest},
                                              {"longest_frame_scene", longestScene}, {"frames_drawn", drawn},
                                              {"frames_over_33ms", over33}, {"peak_rss_kib", peakKiB}}.dump()
                            << '\n';
    }
};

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
    g_renderer = sdl;

    {
        ArtOptions art{opt.rasterCache, true};
        Renderer renderer(sdl, opt.assetsDir, [&game](const std::string& line) { game.log().warning(line); }, art);
        renderer.watch(game);
        renderer.layout(game.camera());
        InputRouter router(win, renderer, game.input());
        const double freq = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double owed = 0;  // real time not yet simulated
        bool running = true, exposed = true, prefetched = opt.scenesDir.empty();
        uint64_t shownKey = 0;
        FrameLog log;
        auto handle = [&](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
                exposed = true;  // the window system may have lost or resized what was shown
            if (!router.handle(e)) running = false;
        };
        while (running) {
            // Nothing to show: sleep until an event arrives or the next step is due.
            double due = kStepSeconds - kJitter - owed - (SDL_GetPerformanceCounter() - last) / freq;
            SDL_Event e;
            if (due > 0.001 && SDL_WaitEventTimeout(&e, int(due * 1000))) handle(e);
            while (running && SDL_PollEvent(&e)) handle(e);
            if (!running) break;
            Uint64 now = SDL_GetPerformanceCounter();
            const Uint64 busyFrom = now;  // awake from here: the frame's own work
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
            // Draw only when the picture changed: a still menu then costs a few microseconds a
            // step instead of a full draw and present.
            bool swapped = renderer.pump();
            uint64_t key = renderer.pictureKey(game);
            if (!exposed && !swapped && key == shownKey) continue;
            renderer.draw(game);
            drawAds(renderer, game);
            if (opt.afterDraw) opt.afterDraw();
            SDL_RenderPresent(sdl);
            log.frame((SDL_GetPerformanceCounter() - busyFrom) / freq, game.sceneName());
            shownKey = key;
            exposed = false;
            if (!prefetched) {  // after the first picture is up, so it never waits for this
                prefetched = true;
                renderer.prefetchScenes(opt.scenesDir);
            }
        }
        log.write();
    }
    g_renderer = nullptr;
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace tb::app
