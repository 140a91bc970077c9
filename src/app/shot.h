#pragma once
// Screenshots: headless through a software renderer, or of a window's current frame.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace tb {
class Game;
}

namespace tb::app {

/// Draws the game's current frame as the bytes of a w x h PNG; needs no display. The drawing
/// surface and the art stay cached between calls with the same size and assets.
bool drawShot(tb::Game& game, const std::filesystem::path& assetsDir, std::string& png, int w = 960, int h = 640);
/// drawShot written to a file (a failed write is a failure, as for every shot).
bool saveShot(tb::Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w = 960,
              int h = 640);
/// Frees what saveShot keeps (optional; call before SDL_Quit if you call that).
void releaseShots();
/// The renderer's current output as PNG bytes: call after drawing and before presenting.
bool windowPng(SDL_Renderer* r, std::string& png);
/// windowPng written to a file.
bool saveWindowShot(SDL_Renderer* r, const std::string& pngFile);

}  // namespace tb::app
