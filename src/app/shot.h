#pragma once
// Screenshots: headless through a software renderer, or of a window's current frame.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/result.h"

namespace tb {
class Game;
}

namespace tb::app {

/// Draws the game's current frame into a w x h PNG; needs no display. The drawing surface and
/// the art stay cached between calls with the same size and assets.
tb::Status saveShot(tb::Game& game, const std::filesystem::path& assetsDir, const std::string& pngFile, int w = 960,
              int h = 640);
/// Frees what saveShot keeps (optional; call before SDL_Quit if you call that).
void releaseShots();
/// The renderer's current output as a PNG: call after drawing and before presenting.
tb::Status saveWindowShot(SDL_Renderer* r, const std::string& pngFile);

}  // namespace tb::app
