#pragma once
// A headless draw of scene JSON into a software renderer, read back pixel by pixel: the
// fixture of the front end's tests.
#include <doctest/doctest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/renderer.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace fs = std::filesystem;
using tb::app::Renderer;


// Left half red, right half blue: shows direction, mirroring, clipping and tiling at once.
inline const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";
// Top half green, bottom half white.
inline const char* kTopBottom = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect x="0" y="0" width="100" height="50" fill="#00ff00"/><rect x="0" y="50" width="100" height="50" fill="#ffffff"/></svg>)";

struct Fixture {
    fs::path root = fs::temp_directory_path() / ("tb_app_test_" + std::to_string(::getpid()));
    tb::ScriptRegistry reg;
    tb::MemorySettings settings;
    tb::SimulatedDevice device;
    std::unique_ptr<tb::Game> game;
    SDL_Surface* surf = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> r;
    std::vector<std::string> warnings;

    Fixture() {
        fs::create_directories(root / "art");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "sounds");
        std::ofstream(root / "art" / "halves.svg") << kHalves;
        std::ofstream(root / "art" / "topbottom.svg") << kTopBottom;
    }
    ~Fixture() {
        r.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surf) SDL_FreeSurface(surf);
        game.reset();
        fs::remove_all(root);
    }
    // Objects as scene JSON; drawn once into a w x h output.
    void draw(const std::string& objects, int w = 960, int h = 640, int frames = 1) {
        std::ofstream(root / "scenes" / "t.json") << R"({"scene": "t", "objects": [)" << objects << "]}";
        game = std::make_unique<tb::Game>(tb::GameServices{&reg, &settings, &device, nullptr, root / "scenes", root / "art", 1});
        game->log().addSink([](const std::string& l, bool) { fprintf(stderr, "game: %s\n", l.c_str()); });
        game->loadScene("t");
        for (int i = 0; i < frames; ++i) game->frame(1 / 60.);
        REQUIRE(game->scene());
        // A second draw in one test starts over: the last renderer and its surface go first.
        r.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surf) SDL_FreeSurface(surf);
        surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surf);
        r = std::make_unique<Renderer>(sdl, root, [this](const std::string& l) { warnings.push_back(l); });
        r->draw(*game);
    }
    void redraw() { r->draw(*game); }
    SDL_Color px(int x, int y) const {
        Uint32 v = 0;
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &v, 4);
        return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
    }
    // Nearest of a few named colours, for readable failures.
    std::string at(int x, int y) const {
        SDL_Color c = px(x, y);
        struct N { const char* n; int r, g, b; };
        static const N names[] = {{"red", 255, 0, 0}, {"blue", 0, 0, 255}, {"green", 0, 255, 0}, {"white", 255, 255, 255},
                                  {"black", 0, 0, 0}, {"backdrop", 255, 247, 236}, {"pink", 255, 196, 214}};
        const char* best = "?";
        int bd = 1 << 30;
        for (auto& n : names) {
            int d = (c.r - n.r) * (c.r - n.r) + (c.g - n.g) * (c.g - n.g) + (c.b - n.b) * (c.b - n.b);
            if (d < bd) { bd = d; best = n.n; }
        }
        return bd < 40 * 40 ? best : "?";
    }
};

inline std::string sprite(const std::string& name, const std::string& extra, const std::string& spriteExtra) {
    return R"({"name": ")" + name + R"(")" + extra + R"(, "sprite": {"image": "halves", "size": [2, 2], "order": 1)" +
           spriteExtra + "}}";
}
