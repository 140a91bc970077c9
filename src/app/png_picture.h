#pragma once
// PNG pictures read with a bound: the size in the file's header is checked before anything is
// decoded, so a small file cannot ask for gigabytes.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace tb::app {

/// The most pixels a PNG picture may have: as many as the largest SVG raster (2048 x 2048).
constexpr long kMaxPicturePixels = 2048L * 2048L;

/// The picture, or null with `error` naming the file (not a PNG, too large, unreadable).
SDL_Surface* loadPng(const std::filesystem::path& file, std::string& error);

}  // namespace tb::app
