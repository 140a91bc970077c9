#pragma once
// Pictures and text as SDL textures, rasterised once per size bucket and kept.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace tb::app {

/// A cached texture with its pixel size; owned by the cache.
struct Art {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool placeholder = false;
};

class ArtCache {
public:
    using Warn = std::function<void(const std::string&)>;
    /// Warnings (missing pictures, missing font) go to `warn`; stderr when empty.
    ArtCache(SDL_Renderer* r, std::filesystem::path assetsDir, Warn warn = {});
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    /// `name` rasterised so that its larger side covers about `wantPx` pixels (SVG), or the
    /// PNG as it is. A missing picture gives the placeholder and one warning per name.
    Art image(const std::string& name, float wantPx);
    /// White text at `px` pixels per em (tint it with the colour mod); null texture for "".
    Art text(const std::string& s, int px);
    /// Bucket that `image` uses for a wanted size: powers of two from 32 up to 2048.
    static int bucketFor(float wantPx);

    std::filesystem::path fontPath() const { return fontPath_; }
    size_t textureCount() const { return images_.size() + texts_.size(); }

private:
    Art load(const std::string& name, int bucket);
    Art placeholder();
    _TTF_Font* font(int px);
    void warn(const std::string& line);

    SDL_Renderer* r_;
    std::filesystem::path dir_, fontPath_;
    Warn warn_;
    std::map<std::pair<std::string, int>, Art> images_;  // bucket 0: a PNG, any size
    std::map<std::pair<std::string, int>, Art> texts_;
    std::map<int, _TTF_Font*> fonts_;
    std::set<std::string> warned_;
    Art placeholder_;
    bool ttfStarted_ = false, fontFailed_ = false;
};

}  // namespace tb::app
