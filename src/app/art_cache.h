#pragma once
// Pictures and text as SDL textures. In the window, rasters are made on worker threads (read
// from the disk cache, or rasterised there on a miss) and turned into textures a few at a time
// between frames, so no frame waits for a picture: what is asked for now comes first, the
// pictures of the scenes that may come next after it, and filling the disk cache last. A
// picture that needs a larger raster keeps drawing with the one it has until that one is in.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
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
    bool background = false;          // worker threads make the rasters; nothing waits for them
    int workers = 0;                  // 0: one per core this process may run on, at most 4;
                                      // -1: none, pump() makes them between frames
    /// The disk cache is trimmed to this (all scenes at one window size take about 50 MB).
    uint64_t diskCacheBytes = uint64_t(128) << 20;
};

class ArtCache {
public:
    struct Size {
        int w, h;
        auto operator<=>(const Size&) const = default;
    };
    using Warn = std::function<void(const std::string&)>;
    using Wanted = std::vector<std::pair<std::string, float>>;  // picture, pixels on its larger side
    /// How soon a picture is needed: drawn now, in a scene that may come next, only on disk.
    enum class Need { Now, Ahead, Disk };

    /// Warnings (missing pictures, missing font) go to `warn`; stderr when empty.
    ArtCache(SDL_Renderer* r, std::filesystem::path assetsDir, Warn warn = {}, ArtOptions opt = {});
    /// One warning line to `warn` (stderr when empty); on the thread that owns the cache.
    void warn(const std::string& line);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    /// For drawing: the raster held for `name` (SVG), or the PNG as it is. With workers, a
    /// picture not held yet is asked for and draws nothing until it is in (a larger step is
    /// asked for the same way, the smaller one drawing meanwhile); without, it is made here.
    /// `keep`: never dropped by keepOnly (the overlays' pictures). A missing picture gives
    /// the placeholder and one warning per name.
    Art image(const std::string& name, float wantPx, bool keep = false);
    /// Makes sure each picture has a raster of at least its wanted size, reading the disk cache
    /// or rasterising several at once; returns when all are ready (headless shots).
    void prepare(const Wanted& wanted);
    /// Asks the workers for every picture not held at its size (without workers: `prepare`
    /// for Now and Ahead). `keep` as for image().
    void want(const Wanted& wanted, Need need, bool keep = false);
    /// The same at the sizes given (a window resize): held pictures of another size are made
    /// again, and draw as they are until the new ones swap in.
    void refresh(const Wanted& wanted);
    /// Asks the workers for copies of `name` at these pixel sizes, made from the raster it
    /// holds or is getting (see scaled_art.h); they go to onCopy as they come in. Needed now:
    /// settling() stays true until they are in. Nothing without onCopy or workers.
    void wantCopies(const std::string& name, const std::vector<Size>& sizes, Need need);
    /// Where copies made by the workers go: the texture they were made from (held here), their
    /// size, their pixels (the callee owns them) and their opaque inset.
    std::function<void(SDL_Texture*, int, int, SDL_Surface*, int)> onCopy;
    /// Called with each texture of a picture just before it is freed.
    std::function<void(SDL_Texture*)> onFree;
    /// Fills the disk cache with these pictures (raster steps) in the background, keeping
    /// nothing in memory.
    void prefetch(std::vector<std::pair<std::string, int>> wanted);
    /// Turns finished rasters into textures: all that are needed now, and the ones asked for
    /// ahead up to `aheadPixels` (0: all), within about `seconds` (0: no limit). The names
    /// installed go to `installed`. True when one that image() could not give yet was (a drawn
    /// picture came in).
    bool pump(long aheadPixels = 0, std::vector<std::string>* installed = nullptr, double seconds = 0);
    /// Whether a picture asked for Now is still on its way (queued, being made or not yet a
    /// texture).
    bool settling() const;
    /// Whether any background work is queued or running.
    bool busy() const;
    /// Waits until the workers have nothing left (tests).
    void finish();
    /// Bounds the disk cache (see trimRasterCache); safe from any thread.
    void trimDiskCache() const;
    /// Frees the pictures not named here, nor kept, and forgets what was asked for them.
    void keepOnly(const std::set<std::string>& names);
    /// White text at `px` pixels per em (tint it with the colour mod); null texture for "".
    /// With `wrap`, lines break between words to stay within that many pixels.
    Art text(const std::string& s, int px, int wrap = 0);

    bool background() const { return opt_.background; }
    std::filesystem::path fontPath() const { return fontPath_; }
    size_t textureCount() const { return images_.size() + texts_.size(); }
    /// Counts the textures freed so far: a change means an old texture pointer may be reused.
    uint64_t generation() const { return freed_; }
    /// The step of the raster held for `name`, 0 when none (or a PNG).
    int heldStep(const std::string& name) const;
    /// The texture held for `name`, asking for nothing; null texture when none.
    Art heldArt(const std::string& name) const {
        auto it = images_.find(name);
        return it == images_.end() ? Art{} : it->second.art;
    }
    /// The picture whose texture `t` is, or null (a search: for rare calls).
    const std::string* nameOf(SDL_Texture* t) const {
        for (auto& [name, h] : images_)
            if (h.art.tex == t) return &name;
        return nullptr;
    }
    /// Whether a texture is held for `name` (any size, PNG or placeholder included).
    bool held(const std::string& name) const { return images_.count(name) > 0; }
    bool kept(const std::string& name) const { return kept_.count(name) > 0; }
    /// Textures made from rasters and their pixels since last reset (the frame log).
    long made = 0, madePixels = 0;
    double textSeconds = 0;

private:
    struct Held {
        Art art;
        int step = 0;  // 0: PNG or placeholder, any size
    };
    struct Job {
        std::string name;
        int step;
        Need need;
        std::vector<Size> copies{};  // also made, at these sizes
        bool copyOnly = false;       // only the copies, from the raster held at `step`
    };
    struct Copy {
        Size size;
        SDL_Surface* surface;
        int inset;
    };
    struct Done {
        std::string name;
        int step;
        Need need;
        SDL_Surface* surface;
        std::string error;
        std::vector<Copy> copies{};
        bool copyOnly = false;
    };
    void handOver(SDL_Texture* src, std::vector<Copy>& copies);
    static void freeCopies(std::vector<Copy>& copies);
    void destroy(SDL_Texture* t);
    Art loadNow(const std::string& name, int step);
    Art placeholder();
    void install(const std::string& name, int step, SDL_Surface* s);
    void installDone(Done& d);
    bool isSvg(const std::string& name) const;
    void ask(const std::string& name, int step, Need need);
    void workBetweenFrames(double seconds);
    _TTF_Font* font(int px);
    std::filesystem::path svgPath(const std::string& name) const { return dir_ / "art" / (name + ".svg"); }

    SDL_Renderer* r_;
    std::filesystem::path dir_, fontPath_;
    Warn warn_;
    ArtOptions opt_;
    std::unordered_map<std::string, Held> images_;
    std::map<std::tuple<std::string, int, int>, Art> texts_;
    std::map<int, _TTF_Font*> fonts_;
    std::set<std::string> warned_, kept_;
    std::set<std::string> missed_;  // drawn before they were in
    // Shared with the workers (under m_): the largest step on its way into memory per
    // picture, and which of those are needed now.
    std::map<std::string, int> asked_;
    std::set<std::string> urgent_;
    std::map<std::string, int> urgentCopies_;  // copy jobs needed now, by picture
    mutable std::unordered_map<std::string, bool> svg_;  // which names are SVG files
    Art placeholder_;
    uint64_t freed_ = 0;
    bool ttfStarted_ = false, fontFailed_ = false;

    // What the workers share with the cache. They hold it too, so a closing cache need not
    // wait for a picture being made: the workers drop what they were making and end.
    struct Shared;
    static void work(std::shared_ptr<Shared> s);
    static bool runJob(Shared& s, std::unique_lock<std::mutex>& lock);
    std::shared_ptr<Shared> s_;
    std::vector<std::thread> workers_;
};

}  // namespace tb::app
