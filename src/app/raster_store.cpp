#include "app/raster_store.h"

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace tb::app {

namespace {

constexpr std::array<int, 15> kSteps{16, 23, 32, 45, 64, 91, 128, 181, 256, 362, 512, 724, 1024, 1448, 2048};
// Raw pixels, not PNG: decoding a PNG costs about as much as rasterising the SVG again.
constexpr char kMagic[4] = {'T', 'B', 'R', '1'};

bool readAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = std::move(s).str();
    return true;
}

// FNV-1a: enough to tell one version of a picture from the next; not a security boundary.
uint64_t hashOf(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

fs::path cacheFile(const fs::path& dir, const fs::path& svg, const std::string& bytes, int px) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashOf(bytes)));
    return dir / (svg.stem().string() + "-" + hex + "-" + std::to_string(px) + ".rgba");
}

SDL_Surface* readRaster(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    char magic[4];
    uint32_t wh[2];
    SDL_Surface* s = nullptr;
    if (std::fread(magic, 1, 4, f) == 4 && std::equal(magic, magic + 4, kMagic) && std::fread(wh, 4, 2, f) == 2 &&
        wh[0] > 0 && wh[1] > 0 && wh[0] <= 4096 && wh[1] <= 4096) {
        s = SDL_CreateRGBSurfaceWithFormat(0, int(wh[0]), int(wh[1]), 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            bool ok = true;
            for (int y = 0; y < s->h && ok; ++y)
                ok = std::fread(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4, size_t(s->w), f) == size_t(s->w);
            if (!ok) { SDL_FreeSurface(s); s = nullptr; }  // cut short: rasterise again
        }
    }
    std::fclose(f);
    return s;
}

void writeRaster(const fs::path& file, SDL_Surface* s) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // A unique temporary name, then a rename: another process (or thread) never reads half a file.
    std::ostringstream tmpName;
    tmpName << file.string() << ".tmp" << std::this_thread::get_id();
    fs::path tmp = tmpName.str();
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    uint32_t wh[2] = {uint32_t(s->w), uint32_t(s->h)};
    bool ok = std::fwrite(kMagic, 1, 4, f) == 4 && std::fwrite(wh, 4, 2, f) == 2;
    for (int y = 0; y < s->h && ok; ++y)
        ok = std::fwrite(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4, size_t(s->w), f) == size_t(s->w);
    ok = (std::fclose(f) == 0) && ok;
    if (ok) fs::rename(tmp, file, ec);
    if (!ok || ec) fs::remove(tmp, ec);
}

}  // namespace

fs::path defaultRasterCacheDir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x && fs::path(x).is_absolute())
        return fs::path(x) / "tinybakery" / "art";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".cache" / "tinybakery" / "art";
    return {};
}

int rasterStepFor(float wantPx) {
    for (int s : kSteps)
        if (float(s) >= wantPx) return s;
    return kSteps.back();
}

bool rasterCached(const fs::path& svg, int px, const fs::path& cacheDir) {
    std::string bytes;
    if (cacheDir.empty() || !readAll(svg, bytes)) return false;
    std::error_code ec;
    return fs::exists(cacheFile(cacheDir, svg, bytes, px), ec);
}

RasterResult rasterise(const fs::path& svg, int px, const fs::path& cacheDir) {
    RasterResult r;
    std::string bytes;
    if (!readAll(svg, bytes)) {
        r.error = "cannot read the picture " + svg.string();
        return r;
    }
    fs::path cached = cacheDir.empty() ? fs::path() : cacheFile(cacheDir, svg, bytes, px);
    if (!cached.empty()) {
        if ((r.surface = readRaster(cached))) {
            r.fromDisk = true;
            return r;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, px, px) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        r.error = "cannot read the picture " + svg.string() + ": " + IMG_GetError();
        return r;
    }
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s) {
            r.error = std::string("cannot convert the picture ") + svg.string() + ": " + SDL_GetError();
            return r;
        }
    }
    if (!cached.empty()) writeRaster(cached, s);
    r.surface = s;
    return r;
}

}  // namespace tb::app
