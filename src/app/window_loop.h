#pragma once
// The game in a resizable window: touch and mouse in, frames out, until closed or quit.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tb {
class Game;
}

namespace tb::app {

/// The game's fixed simulation step in the window: 60 steps a second, the headless default.
constexpr double kStepSeconds = 1.0 / 60;

struct WindowOptions {
    std::filesystem::path assetsDir;
    /// Scene files: their pictures are rasterised ahead into the disk cache (empty: not).
    std::filesystem::path scenesDir;
    /// Where rasters are kept between runs (empty: none).
    std::filesystem::path rasterCache;
    int width = 960;
    int height = 640;
    std::string title = "Tiny Bakery";
    /// Runs before each simulation step; returning false ends the loop.
    std::function<bool(tb::Game&)> beforeFrame;
    /// Runs after drawing, before the frame is shown (windowRenderer() can be read here).
    std::function<void()> afterDraw;
};

/// 0 when the window closed or the game quit; 1 when no window could be made.
int runWindow(tb::Game& game, const WindowOptions& opt);
/// The renderer of the running window, or null outside runWindow.
SDL_Renderer* windowRenderer();

}  // namespace tb::app
