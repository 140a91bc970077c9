#pragma once
// Pictures and text as SDL textures. Pictures are rasterised when a scene loads (several at
// once on worker threads, or read back from the disk cache), not while drawing; a picture
// that needs a larger raster later keeps drawing with the one it has while the larger one is
// made in the background and swapped in.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace tb::app {

/// A cached texture with its pixel size; owned by the cache.
struct Art {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool placeholder = false;
};

struct ArtOptions {
    std::filesystem::path diskCache;  // empty: no disk cache
    bool background = false;          // a worker thread for larger rasters and prefetching
};

class ArtCache {
public:
    using Warn = std::function<void(const std::string&)>;
    /// Warnings (missing pictures, missing font) go to `warn`; stderr when empty.
    ArtCache(SDL_Renderer* r, std::filesystem::path assetsDir, Warn warn = {}, ArtOptions opt = {});
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    /// For drawing: the raster held for `name` (SVG), or the PNG as it is. Only when nothing is
    /// held yet is it made here; when `wantPx` needs a larger step it is asked for in the
    /// background (made at once without a worker). A missing picture gives the placeholder and
    /// one warning per name.
    Art image(const std::string& name, float wantPx);
    /// Makes sure each picture has a raster of at least its wanted size, reading the disk cache
    /// or rasterising several at once; returns when all are ready.
    void prepare(const std::vector<std::pair<std::string, float>>& wanted);
    /// The same in the background: pictures keep drawing as they are until the new ones swap in
    /// (a window resize). Without a worker it is `prepare`.
    void refresh(const std::vector<std::pair<std::string, float>>& wanted);
    /// Fills the disk cache with these pictures in the background, keeping nothing in memory.
    void prefetch(std::vector<std::pair<std::string, int>> wanted);
    /// Swaps in rasters finished in the background; true when one was (the picture changed).
    bool pump();
    /// Whether background work is queued or running.
    bool busy() const;
    /// Frees the rasters of pictures not named here (kept on disk; a later scene reads them back).
    void keepOnly(const std::set<std::string>& names);
    /// White text at `px` pixels per em (tint it with the colour mod); null texture for "".
    Art text(const std::string& s, int px);

    std::filesystem::path fontPath() const { return fontPath_; }
    size_t textureCount() const { return images_.size() + texts_.size(); }
    /// Counts the textures freed so far: a change means an old texture pointer may be reused.
    uint64_t generation() const { return freed_; }
    /// The step of the raster held for `name`, 0 when none (or a PNG).
    int heldStep(const std::string& name) const;

private:
    struct Held {
        Art art;
        int step = 0;  // 0: PNG or placeholder, any size
    };
    struct Job {
        std::string name;
        int step;
        bool keep;  // false: only into the disk cache
    };
    struct Done {
        std::string name;
        int step;
        SDL_Surface* surface;
        std::string error;
    };
    Art loadNow(const std::string& name, int step);
    Art placeholder();
    void install(const std::string& name, int step, SDL_Surface* s);
    void enqueue(Job j, bool front);
    void work();
    _TTF_Font* font(int px);
    void warn(const std::string& line);
    std::filesystem::path svgPath(const std::string& name) const { return dir_ / "art" / (name + ".svg"); }

    SDL_Renderer* r_;
    std::filesystem::path dir_, fontPath_;
    Warn warn_;
    ArtOptions opt_;
    std::unordered_map<std::string, Held> images_;
    std::map<std::pair<std::string, int>, Art> texts_;
    std::map<int, _TTF_Font*> fonts_;
    std::set<std::string> warned_;
    std::set<std::pair<std::string, int>> asked_;  // queued for memory, not yet swapped in
    Art placeholder_;
    uint64_t freed_ = 0;
    bool ttfStarted_ = false, fontFailed_ = false;

    // The background worker.
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    int running_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace tb::app
