#pragma once
// Screenshots: headless through a software renderer, or of a window's current frame.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/result.h"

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
    /// The current frame as the bytes of a w x h PNG; SDL's error says why when it fails.
    bool png(tb::Game& game, const std::filesystem::path& assetsDir, std::string& png, int w = 960, int h = 640);
    /// png() written to a file (a failed write is a failure, as for every shot).
    bool save(tb::Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w = 960,
              int h = 640);

private:
    class Canvas;
    std::unique_ptr<Canvas> canvas_;
};
/// The renderer's current output as PNG bytes: call after drawing and before presenting.
bool windowPng(SDL_Renderer* r, std::string& png);
/// windowPng written to a file.
bool saveWindowShot(SDL_Renderer* r, const std::string& pngFile);

}  // namespace tb::app
