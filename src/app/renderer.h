#pragma once
// Draws the game's scenes through the camera onto a letterboxed 3:2 area of any output. Its
// jobs live in files of their own: renderer_pictures.cpp (which pictures at which size),
// letterbox.cpp, renderer_damage.cpp (what changed since the last draw), renderer_quads.cpp
// (drawing) and renderer.cpp (the draw itself).
#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/art_cache.h"
#include "app/changed_rects.h"
#include "app/scaled_art.h"
#include "platform/math.h"

namespace tb {
class Game;
class GameObject;
struct Camera;
struct Sprite;
}  // namespace tb

namespace tb::app {

class Renderer {
public:
    Renderer(SDL_Renderer* r, std::filesystem::path assetsDir, ArtCache::Warn warn = {}, ArtOptions opt = {});
    ~Renderer();

    /// Clears the output, then draws the current and the surviving scene by sprite order. The
    /// first draw of a scene rasterises its pictures first (the frame of the scene load).
    /// `keysFresh`: nothing changed since the last pictureKey, whose digests it may reuse.
    void draw(tb::Game& game, bool keysFresh = false);
    /// Learns the sizes scale tweens will grow sprites to, so their pictures are rasterised
    /// once, large enough, at load or in the background. Stops when the renderer goes.
    void watch(tb::Game& game);
    /// A digest of everything a draw would show (what, where, how, in what order, and the
    /// output size): equal digests draw equal pictures, so the window can skip the draw.
    uint64_t pictureKey(tb::Game& game) const;
    /// How the picture is kept between draws, so that only the part where something changed
    /// is drawn again.
    enum class Keep {
        nothing,  // every draw draws everything (the default; shots)
        canvas,   // in a canvas texture, which each draw then copies whole to the output
        output,   // the output keeps its pixels (a software renderer on the window surface)
    };
    void setKeep(Keep k);
    /// The next draw draws everything (the window system lost the picture).
    void invalidate();
    /// The output pixels the last draw changed (empty: none), in a few rectangles. Only these
    /// need showing, and what is drawn over the game afterwards must stay inside them: it is
    /// drawn once per rectangle, see overlayPass and clipOverlay.
    const ChangedRects& changed() const { return changed_; }
    /// Which of the changed rectangles clipOverlay clips to next.
    void overlayPass(int i) { pass_ = i; }
    /// Clips what is drawn next to `within` (null: the output) and the current pass's changed
    /// rectangle. False when nothing of it is left to draw on.
    bool clipOverlay(const SDL_Rect* within);
    /// A digest of the ad banner and card drawn over the game (part of pictureKey).
    uint64_t overlayKey(tb::Game& game) const;
    /// Window mode: true while pictures of the scene just loaded are still being made (for at
    /// most kHoldSeconds of game time), so the window keeps showing its last picture instead of
    /// one with pictures missing. Asks for the scene's pictures on its first call after a load.
    bool holding(tb::Game& game, double atMost = kHoldSeconds);
    static constexpr double kHoldSeconds = 0.5;
    /// Swaps in pictures finished in the background (those asked for ahead a few a call);
    /// true when one that is drawn now was (the picture changed).
    /// The next draw then redraws where those pictures are drawn, or all of it when one of
    /// them is not a scene item's (an overlay's).
    bool pump();
    /// Reads every scene file in `scenesDir` in the background for the pictures each starts
    /// with: the scenes the current one may lead to are then made ahead, and the disk cache is
    /// filled with all of them at this window's size. A file the scene loader would refuse is
    /// skipped with a warning (given by pump).
    void prefetchScenes(const std::filesystem::path& scenesDir);
    /// Waits until the scene files are read and the workers are idle, then swaps everything in
    /// (tests).
    void finishBackground();
    /// Fits the game area to the current output (draw does this too).
    void layout(const tb::Camera& cam);
    /// Window pixel (as mouse events report it) to virtual screen pixel, by the last draw.
    tb::Vec2 windowToVirtual(int wx, int wy) const;
    /// Window pixels per output pixel when the output is a canvas scaled up by a whole factor
    /// (scaled_output.h); 1 when the renderer draws on the window itself.
    void setOutputFactor(int k) { outputFactor_ = k; }
    /// The game area of the last draw, in output pixels.
    SDL_Rect letterbox() const { return box_; }
    /// The game area for an output of w x h pixels.
    static SDL_Rect letterboxFor(int w, int h, float aspect = 1.5f);

    /// Draws the whole picture into `dst` (output pixels) with a tint and alpha.
    void blit(const Art& a, const SDL_FRect& dst, SDL_Color mod = {255, 255, 255, 255},
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    ArtCache& art() { return art_; }
    ScaledArt& scaled() { return scaled_; }
    double prepareSeconds = 0;
    long quads = 0, turnedQuads = 0, quadPixels = 0;  // drawn since reset (the frame log)
    SDL_Renderer* sdl() const { return r_; }

private:
    struct Frame;  // per-draw mapping from world to output pixels (renderer_frame.h)
    static void foldAndPivot(const tb::Sprite& s, tb::Vec3 rotation, tb::Vec2& size, tb::Vec3& centre);
    void drawSprite(const Frame& f, const tb::GameObject& o);
    /// A sprite's text in the language in use, and its size in world units (before the
    /// object's scale): wrapped to the sprite's width when it has one, shrunk to its box.
    Art spriteText(const tb::Sprite& s, tb::Vec2& units);
    void drawParticles(const Frame& f, const tb::GameObject& o);
    /// A textured quad centred at world `c`, size in world units (negative: mirrored).
    void drawQuad(const Frame& f, const Art& a, tb::Vec2 c, tb::Vec2 size, float rotDeg, const tb::Sprite* s);
    /// Pictures of both scenes with the pixels they need (their scale now, or a tween's target).
    std::vector<std::pair<std::string, float>> wantedArt(tb::Game& game, float perUnit) const;
    /// At a scene load: its pictures now, the next scenes' ahead, and nothing else kept.
    void prepareScene(tb::Game& game, float perUnit);
    ArtCache::Wanted aheadArt(float perUnit);
    float perUnitFor(const tb::Camera& cam) const;
    float wantPx(const std::string& res, float worldPx) const;
    void hintScale(tb::GameObject& o, tb::Vec3 to);
    SDL_Texture* scaledCopy(const Art& a, int w, int h);
    void askCopy(const std::string& name, const Art& a, ArtCache::Size px);
    void askResting();
    struct Missed {
        SDL_Texture* tex;
        ArtCache::Size px;
        bool operator==(const Missed&) const = default;
    };
    std::vector<Missed> missedNow_, missedLast_, asked_;  // sizes drawn with no copy held
    /// The pixels of one texture cell of a quad `size` world units large, as software draws it.
    static ArtCache::Size cellPixels(tb::Vec2 size, const tb::Sprite* s, float perUnit);
    /// Software: asks the workers for the copies the scene's sprites are drawn from now.
    void wantSceneCopies(tb::Game& game, float perUnit);
    size_t coverOf(const Frame& f, const SDL_Rect& area);

    struct Item {
        int order;
        const tb::GameObject* o;
        bool particles;
        int walk;  // place in the scene walk, before sorting by order
    };
    struct Digest;
    static void digestItem(Digest& d, const tb::GameObject* o, bool particles);
    struct Drawn {
        const tb::GameObject* o;
        bool particles;
        uint64_t key;
        SDL_Rect box;
    };
    SDL_Rect itemBox(const Frame& f, const Item& it);
    bool drawsPicture(const Item& it, const std::string& name) const;
    bool drawsSwapped(const Drawn& n) const;
    bool changedArea(const Frame& f, ChangedRects& area, bool& full, bool useKeys);
    void drawWithin(const Frame& f, const SDL_Rect& area);
    void clearOutput();
    void showCanvas();
    std::vector<Drawn> drawn_, shown_;
    mutable std::vector<Drawn> keys_;  // the last pictureKey's digests, in scene walk order
    std::vector<char> seen_;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
    Keep keep_ = Keep::nothing;
    bool keptValid_ = false;
    std::vector<std::string> swapped_;  // drawn pictures swapped in since the last draw
    SDL_Rect shownBox_{0, 0, 0, 0};
    ChangedRects changed_, area_;  // area_: where this draw draws (kept: no allocation)
    int pass_ = 0;
    std::vector<Item> items_;  // kept between draws
    std::unordered_map<std::string, float> hints_;  // picture -> largest world size (units) a tween asked for
    tb::Game* watched_ = nullptr;
    double loadedAt_ = 0;
    float overlaysAt_ = 0;                 // the pixels per unit the overlays' pictures were asked at
    std::set<std::string> sceneNames_;     // pictures kept for this scene and the next ones
    std::vector<std::string> exits_;       // the scenes this one may lead to
    std::set<std::string> drawnNow_;       // pictures of this scene
    // Pictures each scene file starts with, in world units on their larger side; filled by a
    // thread that reads the files.
    struct FileArt {
        std::string picture;
        float units;
    };
    std::mutex filesM_;
    std::map<std::string, std::vector<FileArt>> fileArt_;
    std::vector<std::string> refused_;  // warnings about files skipped, until pump gives them
    std::atomic<bool> filesRead_{false};
    bool filesApplied_ = false, warnedFiles_ = false;
    std::thread fileReader_;
    uint64_t drawnLoads_ = ~0ull;  // the scene load the pictures were prepared for
    float preparedPerUnit_ = 0;

    SDL_Renderer* r_;
    ArtCache art_;
    // Software renderers draw pictures from copies at their drawn size (scaled_art.h).
    bool software_ = false;
    ScaledArt scaled_;
    bool opaqueNext_ = false;  // the next picture drawn is the cover: no blending
    SDL_Rect box_{0, 0, 960, 640};
    tb::Vec2 virtualSize_{960, 640};
    float windowToOutput_ = 1;
    int outputFactor_ = 1;
};

}  // namespace tb::app
