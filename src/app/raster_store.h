#pragma once
// SVG pictures rasterised to RGBA surfaces, with a disk cache keyed by the file's content and
// the raster size. Safe to call from any thread: no renderer, no shared state.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace tb::app {

/// Where rasters are kept between runs: $XDG_CACHE_HOME/tinybakery/art, else ~/.cache/...;
/// empty when neither is set.
std::filesystem::path defaultRasterCacheDir();

/// Raster sizes: a ladder of steps of about 1.41 from 16 to 2048 pixels on the larger side
/// (1.19 at its top).
/// A picture is rasterised at the first step at or above what the window needs, so a window
/// made a little larger still draws it crisp and a small resize rasterises nothing.
int rasterStepFor(float wantPx);

struct RasterResult {
    SDL_Surface* surface = nullptr;  // RGBA32; the caller frees it
    bool fromDisk = false;
    std::string error;               // set when the picture could not be read
};

/// `svg` at `px` pixels on its larger side (aspect kept). With a cache folder, a raster of the
/// same content and size is read from there, and a new one is written there (atomically).
RasterResult rasterise(const std::filesystem::path& svg, int px, const std::filesystem::path& cacheDir);

/// Whether the cache already holds `svg` at `px` (reads the file to hash it).
bool rasterCached(const std::filesystem::path& svg, int px, const std::filesystem::path& cacheDir);

/// Keeps the cache folder bounded: removes the rasters of pictures no longer in `artDir` or
/// whose picture changed since, temporary files a crashed write left, and then the rasters
/// used longest ago until the rest fits in `maxBytes`. Only regular files named as this cache
/// names them are touched; links and anything else stay. Returns the bytes kept.
uint64_t trimRasterCache(const std::filesystem::path& cacheDir, const std::filesystem::path& artDir, uint64_t maxBytes);

}  // namespace tb::app
