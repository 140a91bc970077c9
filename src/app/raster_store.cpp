/*
 * Turns SVG pictures into RGBA surfaces and keeps the raw pixels on disk for the next run.
 * rasterise() reads the SVG, looks for a cache file named after the picture, a hash of its bytes
 * and the pixel size, and decodes and stores the picture if there is none. A changed SVG thus gets
 * a new file name, and trimRasterCache() later removes the files of the old one. The cache is
 * optional: an empty directory turns it off, and a failed cache read or write costs time but not
 * the picture.
 */
#include "app/raster_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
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

// One step more between the last two: a picture as wide as a full-screen game area drawn 1080
// rows high (1620 px) would otherwise be rasterised at 1.6 times its pixels.
constexpr std::array<int, 16> kSteps{16, 23, 32, 45, 64, 91, 128, 181, 256, 362, 512, 724, 1024, 1448, 1722, 2048};
// Raw pixels, not PNG: decoding a PNG costs about as much as rasterising the SVG again.
constexpr char kMagic[4] = {'T', 'B', 'R', '1'};

bool readAll(const fs::path& p, std::string& out) {
    // False means the file could not be opened; an empty file gives true and an empty string.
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
    // Read as unsigned, because a sign-extended byte above 127 would alter the upper bits of the
    // hash too.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hexOf(uint64_t h) {
    char hex[17];
    // Padded to 16 digits, the length parseCacheName() insists on: 255 becomes 00000000000000ff.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

fs::path cacheFile(const fs::path& dir, const fs::path& svg, const std::string& bytes, int px) {
    // Only the stem of the SVG goes into the name, and trimming looks for that stem in the art
    // folder. A change to this pattern has to be made in parseCacheName() as well.
    return dir / (svg.stem().string() + "-" + hexOf(hashOf(bytes)) + "-" + std::to_string(px) + ".rgba");
}

// "<picture>-<16 hex digits>-<pixels>.rgba" -> picture and hash; false for any other name.
bool parseCacheName(const std::string& file, std::string& picture, std::string& hash) {
    const std::string ext = ".rgba";
    if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) return false;
    std::string base = file.substr(0, file.size() - ext.size());
    // Split from the right, since a picture's own name may hold dashes: "apple-pie-<hash>-128"
    // gives "apple-pie".
    size_t px = base.rfind('-');
    if (px == std::string::npos || px + 1 == base.size() ||
        !std::all_of(base.begin() + long(px) + 1, base.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    size_t h = base.rfind('-', px - 1);
    // Exactly 16 characters must lie between the dashes, with a picture name before them. If the
    // only dash comes first, px - 1 wraps round, the search finds that dash again and the length
    // test rejects it.
    if (h == std::string::npos || px - h - 1 != 16 || h == 0) return false;
    hash = base.substr(h + 1, 16);
    if (!std::all_of(hash.begin(), hash.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    picture = base.substr(0, h);
    return true;
}

// The file is the magic, width and height in the machine's own byte order, then the rows without
// padding: 12 + 128 * 128 * 4 = 65548 bytes for a 128 x 128 picture. The sides are checked before
// memory is asked for, and any mismatch returns null, which makes rasterise() decode the SVG.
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
            // Row by row, because the surface's pitch may be wider than its pixels.
            for (int y = 0; y < s->h && ok; ++y)
                ok = std::fread(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4, size_t(s->w), f) == size_t(s->w);
            if (!ok) { SDL_FreeSurface(s); s = nullptr; }  // cut short: rasterise again
        }
    }
    std::fclose(f);
    return s;
}

// The surface must already be RGBA32, as the file does not record a pixel format. Errors are not
// reported; the picture is just not cached.
void writeRaster(const fs::path& file, SDL_Surface* s) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // A unique temporary name, then a rename: another process (or thread) never reads half a file.
    std::ostringstream tmpName;
    // The name contains ".rgba.tmp", by which trimRasterCache() recognises writes that were cut
    // short.
    tmpName << file.string() << ".tmp" << std::this_thread::get_id();
    fs::path tmp = tmpName.str();
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    uint32_t wh[2] = {uint32_t(s->w), uint32_t(s->h)};
    bool ok = std::fwrite(kMagic, 1, 4, f) == 4 && std::fwrite(wh, 4, 2, f) == 2;
    for (int y = 0; y < s->h && ok; ++y)
        ok = std::fwrite(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4, size_t(s->w), f) == size_t(s->w);
    // Closing can be the moment buffered data fails to reach the disk, so its result counts. It
    // stands first so that the file is closed even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) fs::rename(tmp, file, ec);
    if (!ok || ec) fs::remove(tmp, ec);
}

}  // namespace

fs::path defaultRasterCacheDir() {
    // A relative XDG_CACHE_HOME is passed over in favour of HOME. With neither usable the path is
    // empty, which means no disk cache.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x && fs::path(x).is_absolute())
        return fs::path(x) / "tinybakery" / "art";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".cache" / "tinybakery" / "art";
    return {};
}

int rasterStepFor(float wantPx) {
    // Picks the first step that is large enough, so kSteps must stay ascending: 130 gives 181.
    // Anything above 2048 gets 2048.
    for (int s : kSteps)
        if (float(s) >= wantPx) return s;
    return kSteps.back();
}

bool rasterCached(const fs::path& svg, int px, const fs::path& cacheDir) {
    std::string bytes;
    // Reads and hashes the whole SVG, so this costs more than a look at the directory.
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
            // Marks it used, so trimming the cache removes the ones used longest ago first.
            std::error_code ec;
            fs::last_write_time(cached, fs::file_time_type::clock::now(), ec);
            return r;
        }
    }
    // Decodes the same bytes that were hashed, so the cached pixels match their name even if the
    // file changes meanwhile. SDL reads them in place: `bytes` must outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, px, px) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        r.error = "cannot read the picture " + svg.string() + ": " + IMG_GetError();
        return r;
    }
    // Both the cache file and readRaster() assume RGBA32, so the conversion has to come before
    // writeRaster().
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

// Works in two passes: the first removes outdated and abandoned files, the second the least
// recently used until the rest fits. Returns the bytes left in recognised files; others are
// neither touched nor counted. A directory that cannot be opened gives 0.
uint64_t trimRasterCache(const fs::path& cacheDir, const fs::path& artDir, uint64_t maxBytes) {
    struct Kept {
        fs::path path;
        uint64_t bytes;
        fs::file_time_type used;
    };
    std::vector<Kept> kept;
    std::map<std::string, std::string> current;  // picture -> hash of its SVG now ("" if gone)
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (auto it = fs::directory_iterator(cacheDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code fe;
        fs::file_status st = it->symlink_status(fe);
        if (fe || !fs::is_regular_file(st)) continue;  // links, folders: not ours to judge
        const fs::path& path = it->path();
        std::string file = path.filename().string(), picture, hash;
        auto age = now - it->last_write_time(fe);
        if (fe) continue;
        // A write is a rename away from done within a moment; an hour-old one was cut short.
        if (file.find(".rgba.tmp") != std::string::npos) {
            if (age > std::chrono::hours(1)) fs::remove(path, fe);
            continue;
        }
        if (!parseCacheName(file, picture, hash)) continue;
        // A picture is usually cached at several sizes; its SVG is read and hashed once for all of
        // them.
        auto cur = current.find(picture);
        if (cur == current.end()) {
            std::string bytes;
            cur = current.emplace(picture, readAll(artDir / (picture + ".svg"), bytes) ? hexOf(hashOf(bytes)) : "").first;
        }
        if (cur->second != hash) {
            fs::remove(path, fe);
            continue;
        }
        uint64_t size = it->file_size(fe);
        if (!fe) kept.push_back({path, size, it->last_write_time(fe)});
    }
    uint64_t total = 0;
    for (auto& k : kept) total += k.bytes;
    // Oldest use first. With 50, 30 and 40 bytes in that order and a limit of 80, the total of 120
    // drops to 70 after one removal and the other two stay.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (auto& k : kept) {
        if (total <= maxBytes) break;
        std::error_code fe;
        // A file that could not be removed still counts, and the loop goes on to the next oldest.
        if (fs::remove(k.path, fe)) total -= k.bytes;
    }
    return total;
}

}  // namespace tb::app
