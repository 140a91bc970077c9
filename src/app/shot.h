#pragma once
// Screenshots: headless through a software renderer, or of a window's current frame.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tb {
class Game;
}

namespace tb::app {

/// Draws the game's frames into PNGs without a display. Its drawing surface and art stay
/// between shots of one size and assets, and go with it.
class Shots {
public:
    Shots();
    ~Shots();
    Shots(const Shots&) = delete;
    Shots& operator=(const Shots&) = delete;
    /// The current frame as a w x h PNG.
    bool save(tb::Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w = 960,
              int h = 640);

private:
    class Canvas;
    std::unique_ptr<Canvas> canvas_;
};
/// The renderer's current output as a PNG: call after drawing and before presenting.
bool saveWindowShot(SDL_Renderer* r, const std::string& pngFile);

}  // namespace tb::app
