// Front-end checks: pixels of headless draws, input routing, sound channels.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <unistd.h>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ads_overlay.h"
#include "app/input_router.h"
#include "app/raster_store.h"
#include "app/renderer.h"
#include "app/scaled_art.h"
#include "app/sdl_audio.h"
#include "app/shot.h"
#include "platform/ads_service.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace fs = std::filesystem;
using tb::app::Renderer;

namespace {

// Left half red, right half blue: shows direction, mirroring, clipping and tiling at once.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";
// Top half green, bottom half white.
const char* kTopBottom = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect x="0" y="0" width="100" height="50" fill="#00ff00"/><rect x="0" y="50" width="100" height="50" fill="#ffffff"/></svg>)";

struct Fixture {
    fs::path root = fs::temp_directory_path() / ("tb_app_test_" + std::to_string(::getpid()));
    tb::ScriptRegistry reg;
    tb::MemorySettings settings;
    tb::SimulatedDevice device;
    std::unique_ptr<tb::Game> game;
    SDL_Surface* surf = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> r;
    std::vector<std::string> warnings;

    Fixture() {
        fs::create_directories(root / "art");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "sounds");
        std::ofstream(root / "art" / "halves.svg") << kHalves;
        std::ofstream(root / "art" / "topbottom.svg") << kTopBottom;
    }
    ~Fixture() {
        r.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surf) SDL_FreeSurface(surf);
        game.reset();
        fs::remove_all(root);
    }
    // Objects as scene JSON; drawn once into a w x h output.
    void draw(const std::string& objects, int w = 960, int h = 640, int frames = 1) {
        std::ofstream(root / "scenes" / "t.json") << R"({"scene": "t", "objects": [)" << objects << "]}";
        game = std::make_unique<tb::Game>(tb::GameServices{&reg, &settings, &device, nullptr, root / "scenes", root / "art", 1});
        game->log().addSink([](const std::string& l, bool) { fprintf(stderr, "game: %s\n", l.c_str()); });
        game->loadScene("t");
        for (int i = 0; i < frames; ++i) game->frame(1 / 60.);
        REQUIRE(game->scene());
        // A second draw in one test starts over: the last renderer and its surface go first.
        r.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surf) SDL_FreeSurface(surf);
        surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surf);
        r = std::make_unique<Renderer>(sdl, root, [this](const std::string& l) { warnings.push_back(l); });
        r->draw(*game);
    }
    void redraw() { r->draw(*game); }
    SDL_Color px(int x, int y) const {
        Uint32 v = 0;
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &v, 4);
        return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
    }
    // Nearest of a few named colours, for readable failures.
    std::string at(int x, int y) const {
        SDL_Color c = px(x, y);
        struct N { const char* n; int r, g, b; };
        static const N names[] = {{"red", 255, 0, 0}, {"blue", 0, 0, 255}, {"green", 0, 255, 0}, {"white", 255, 255, 255},
                                  {"black", 0, 0, 0}, {"backdrop", 255, 247, 236}, {"pink", 255, 196, 214}};
        const char* best = "?";
        int bd = 1 << 30;
        for (auto& n : names) {
            int d = (c.r - n.r) * (c.r - n.r) + (c.g - n.g) * (c.g - n.g) + (c.b - n.b) * (c.b - n.b);
            if (d < bd) { bd = d; best = n.n; }
        }
        return bd < 40 * 40 ? best : "?";
    }
};

std::string sprite(const std::string& name, const std::string& extra, const std::string& spriteExtra) {
    return R"({"name": ")" + name + R"(")" + extra + R"(, "sprite": {"image": "halves", "size": [2, 2], "order": 1)" +
           spriteExtra + "}}";
}

}  // namespace

// A 2 x 2 sprite at the centre covers virtual pixels 380..580 x 220..420.
TEST_CASE("sprites turn, mirror, clip and tile as the world says") {
    struct Case {
        std::string what;
        std::string obj;
        std::vector<std::tuple<int, int, const char*>> expect;
    };
    std::vector<Case> cases = {
        {"plain: red left, blue right", sprite("a", "", ""), {{400, 320, "red"}, {560, 320, "blue"}, {370, 320, "backdrop"}}},
        // Counter-clockwise in the world: the left half ends up at the bottom of the screen.
        {"rotated 90", sprite("a", R"(, "rot": [0, 0, 90])", ""), {{480, 400, "red"}, {480, 240, "blue"}}},
        {"rotated -90", sprite("a", R"(, "rot": [0, 0, -90])", ""), {{480, 240, "red"}, {480, 400, "blue"}}},
        {"mirrored by scale", sprite("a", R"(, "scale": [-1, 1, 1])", ""), {{400, 320, "blue"}, {560, 320, "red"}}},
        // A turn about y is seen edge-on: 60 degrees halves the width (a pancake mid-flip), 180
        // mirrors it (turned over).
        {"turned 60 about y", sprite("a", R"(, "rot": [0, 60, 0])", ""),
         {{440, 320, "red"}, {520, 320, "blue"}, {420, 320, "backdrop"}, {540, 320, "backdrop"}}},
        {"turned over about y", sprite("a", R"(, "rot": [0, 180, 0])", ""), {{400, 320, "blue"}, {560, 320, "red"}}},
        {"clip keeps the left part in place", sprite("a", "", R"(, "clip": [0, 0, 0.25, 1])"),
         {{400, 320, "red"}, {470, 320, "backdrop"}, {560, 320, "backdrop"}}},
        // Clipped and turned: the kept part turns about the object's centre, not its own.
        {"clip then rotate", sprite("a", R"(, "rot": [0, 0, 90])", R"(, "clip": [0, 0, 0.25, 1])"),
         {{480, 400, "red"}, {480, 300, "backdrop"}}},
        // Two tiles moved by half a tile: blue | red | blue | red in quarters.
        {"tiled and scrolled", sprite("a", "", R"(, "tiled": true, "tile": [2, 1], "offset": [0.5, 0])"),
         {{405, 320, "blue"}, {455, 320, "red"}, {505, 320, "blue"}, {555, 320, "red"}}},
        {"child follows parent's turn and scale",
         R"({"name": "p", "rot": [0, 0, 90], "scale": [2, 2, 1], "children": [)" + sprite("c", R"(, "pos": [0.5, 0], "scale": [0.25, 0.25, 1])", "") + "]}",
         // The child sits 1 unit above the centre, 1 x 1 units, left half at its bottom.
         {{480, 235, "red"}, {480, 205, "blue"}, {480, 320, "backdrop"}}},
        // A door hinged at its bottom edge (the pivot) at the centre: shut it stands above the
        // hinge; swung 100 degrees towards the viewer it hangs below it, its far (green) edge lowest.
        {"pivot at the bottom edge",
         R"({"name": "d", "sprite": {"image": "topbottom", "size": [2, 2], "order": 1, "pivot": [0.5, 0]}})",
         {{480, 140, "green"}, {480, 300, "white"}, {480, 340, "backdrop"}}},
        {"turned about x, folded below its hinge",
         R"({"name": "d", "rot": [-100, 0, 0], "sprite": {"image": "topbottom", "size": [2, 2], "order": 1, "pivot": [0.5, 0]}})",
         {{480, 300, "backdrop"}, {480, 330, "white"}, {480, 410, "green"}, {480, 440, "backdrop"}}},
        {"hidden, transparent and inactive draw nothing",
         sprite("a", "", R"(, "visible": false)") + "," + sprite("b", "", R"(, "alpha": 0)") + "," +
             sprite("c", R"(, "active": false)", ""),
         {{400, 320, "backdrop"}, {560, 320, "backdrop"}}},
    };
    for (auto& c : cases) {
        CAPTURE(c.what);
        Fixture f;
        f.draw(c.obj);
        for (auto& [x, y, want] : c.expect) {
            const int px = x, py = y;  // clang 14 cannot capture structured bindings
            CAPTURE(px);
            CAPTURE(py);
            CHECK(f.at(x, y) == std::string(want));
        }
    }
}

TEST_CASE("order decides who is in front; ties keep creation order, surviving objects after") {
    Fixture f;
    auto tb = [](const char* n, int order, const char* image) {
        return std::string(R"({"name": ")") + n + R"(", "sprite": {"image": ")" + image +
               R"(", "size": [2, 2], "order": )" + std::to_string(order) + "}}";
    };
    f.draw(tb("high", 5, "topbottom") + "," + tb("low", 1, "halves"));
    CHECK(f.at(400, 240) == "green");
    // Same order: the later one wins.
    f.draw(tb("first", 3, "halves") + "," + tb("second", 3, "topbottom"));
    CHECK(f.at(400, 240) == "green");
    f.game->keepAcrossScenes(*f.game->find("first"));
    f.redraw();
    CHECK(f.at(400, 240) == "red");
}

TEST_CASE("alpha blends and colour tints") {
    Fixture f;
    f.draw(sprite("a", "", R"(, "alpha": 0.5)"));
    SDL_Color c = f.px(400, 320);  // red at half over the backdrop
    CHECK(int(c.r) == doctest::Approx(255).epsilon(0.02));
    CHECK(int(c.g) == doctest::Approx(247 / 2).epsilon(0.05));
    f.game->find("a")->sprite->color = {0, 1, 1, 1};  // red times cyan is black
    f.redraw();
    CHECK(f.at(400, 320) == "black");
}

TEST_CASE("letterbox: black bars, and window pixels map back to the virtual screen") {
    struct Case { int w, h; SDL_Rect box; };
    for (auto c : {Case{1280, 640, {160, 0, 960, 640}}, Case{960, 800, {0, 80, 960, 640}}, Case{480, 320, {0, 0, 480, 320}}}) {
        CAPTURE(c.w);
        CAPTURE(c.h);
        Fixture f;
        f.draw(sprite("corner", R"(, "pos": [-4.8, 3.2])", ""), c.w, c.h);
        SDL_Rect b = f.r->letterbox();
        CHECK(b.x == c.box.x);
        CHECK(b.y == c.box.y);
        CHECK(b.w == c.box.w);
        CHECK(b.h == c.box.h);
        if (b.x > 0) CHECK(f.at(b.x - 2, c.h / 2) == "black");
        if (b.y > 0) CHECK(f.at(c.w / 2, b.y - 2) == "black");
        // The corner sprite is clipped to the game area, its blue quarter inside it.
        CHECK(f.at(b.x + 2, b.y + 2) == "blue");
        tb::Vec2 tl = f.r->windowToVirtual(b.x, b.y), br = f.r->windowToVirtual(b.x + b.w, b.y + b.h);
        CHECK(tl.x == doctest::Approx(0));
        CHECK(tl.y == doctest::Approx(0));
        CHECK(br.x == doctest::Approx(960));
        CHECK(br.y == doctest::Approx(640));
    }
}

TEST_CASE("a missing picture draws a placeholder and warns once") {
    Fixture f;
    f.draw(R"({"name": "m", "sprite": {"image": "nothing_here", "size": [2, 2]}},
              {"name": "n", "pos": [3, 0], "sprite": {"image": "nothing_here", "size": [1, 1]}})");
    f.redraw();
    CHECK(f.at(480, 320) == "pink");
    CHECK(f.at(780, 320) == "pink");
    REQUIRE(f.warnings.size() == 1);
    CHECK(f.warnings[0].find("nothing_here") != std::string::npos);
}

TEST_CASE("text is drawn in its colour, centred on the object") {
    Fixture f;
    f.draw(R"({"name": "t", "sprite": {"text": "IIIII", "textSize": 1, "textColor": [0, 0, 1, 1], "order": 2}})");
    int blueLeft = 0, blueRight = 0, blueFar = 0;
    for (int x = 300; x < 660; ++x) {
        bool blue = f.at(x, 320) == "blue";
        (x < 480 ? blueLeft : blueRight) += blue;
    }
    for (int x = 0; x < 250; ++x) blueFar += f.at(x, 320) == "blue";
    CHECK(blueLeft > 5);
    CHECK(blueRight > 5);
    CHECK(blueFar == 0);
}

TEST_CASE("particles draw at their world place and fade with life") {
    Fixture f;
    f.draw(R"({"name": "e", "pos": [1, 1], "particles": {"images": ["halves"], "burst": 1, "speed": 0, "spread": 0,
              "lifetime": 2, "size": 1, "colors": [[1, 1, 1, 1]], "playOnAwake": true}})", 960, 640, 60);
    auto& live = f.game->find("e")->particles->live;
    REQUIRE(live.size() == 1);
    live[0].rotation = 0;
    f.redraw();
    // Centre (580, 220); after 1 s of 2 the red half is at half strength over the backdrop.
    SDL_Color c = f.px(560, 220);
    CHECK(int(c.r) == doctest::Approx(255).epsilon(0.03));
    CHECK(int(c.g) == doctest::Approx(247 / 2).epsilon(0.08));
    CHECK(f.at(700, 220) == "backdrop");
}

TEST_CASE("rasters are kept on disk by content and size, and read back the same") {
    Fixture f;
    fs::path cache = f.root / "cache", svg = f.root / "art" / "halves.svg";
    tb::app::RasterResult first = tb::app::rasterise(svg, 91, cache);
    REQUIRE(first.surface);
    CHECK_FALSE(first.fromDisk);
    CHECK(std::max(first.surface->w, first.surface->h) == 91);
    tb::app::RasterResult again = tb::app::rasterise(svg, 91, cache);
    REQUIRE(again.surface);
    CHECK(again.fromDisk);
    REQUIRE(again.surface->w == first.surface->w);
    REQUIRE(again.surface->h == first.surface->h);
    bool same = true;
    for (int y = 0; y < first.surface->h; ++y)
        same = same && std::memcmp(static_cast<char*>(first.surface->pixels) + y * first.surface->pitch,
                                   static_cast<char*>(again.surface->pixels) + y * again.surface->pitch,
                                   size_t(first.surface->w) * 4) == 0;
    CHECK(same);
    SDL_FreeSurface(first.surface);
    SDL_FreeSurface(again.surface);
    // Another size, or the same name with new content, is a new raster; a cut file is made again.
    tb::app::RasterResult bigger = tb::app::rasterise(svg, 128, cache);
    CHECK_FALSE(bigger.fromDisk);
    SDL_FreeSurface(bigger.surface);
    std::ofstream(svg) << kTopBottom;
    tb::app::RasterResult changed = tb::app::rasterise(svg, 91, cache);
    CHECK_FALSE(changed.fromDisk);
    SDL_FreeSurface(changed.surface);
    for (auto& e : fs::directory_iterator(cache)) fs::resize_file(e.path(), 20);
    tb::app::RasterResult cut = tb::app::rasterise(svg, 91, cache);
    REQUIRE(cut.surface);
    CHECK_FALSE(cut.fromDisk);
    SDL_FreeSurface(cut.surface);
    CHECK(tb::app::rasterStepFor(0) == 16);
    CHECK(tb::app::rasterStepFor(100) == 128);
    CHECK(tb::app::rasterStepFor(5000) == 2048);
}

TEST_CASE("the picture key changes with what is drawn and only then") {
    Fixture f;
    f.draw(sprite("a", "", "") + "," + sprite("b", R"(, "pos": [3, 0])", ""));
    uint64_t k = f.r->pictureKey(*f.game);
    f.game->frame(1 / 60.);
    CHECK(f.r->pictureKey(*f.game) == k);
    tb::GameObject& b = *f.game->find("b");
    b.localPosition.x += 0.01f;
    CHECK(f.r->pictureKey(*f.game) != k);
    b.localPosition.x -= 0.01f;
    CHECK(f.r->pictureKey(*f.game) == k);
    b.sprite->color.a = 0.5f;
    uint64_t half = f.r->pictureKey(*f.game);
    CHECK(half != k);
    b.sprite->color.a = 0;  // hidden objects are not drawn
    f.game->find("a")->sprite->order = 5;
    CHECK(f.r->pictureKey(*f.game) != half);
}

TEST_CASE("a partial redraw shows what a full draw shows, pixel for pixel, and says what it changed") {
    // Sharp stripes at scales that are not whole pixels: a picture redrawn in part must not
    // shift by a pixel where the redrawn area ends. The banner lies over the game and must be
    // whole after any redraw under it.
    Fixture f;
    std::ofstream(f.root / "art" / "stripes.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect width="100" height="100" fill="#3080ff"/><rect x="10" width="3" height="100" fill="#000000"/>
<rect x="40" width="7" height="100" fill="#ffffff"/><rect y="40" width="100" height="5" fill="#ff0000"/></svg>)";
    std::ofstream(f.root / "art" / "ad_banner.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="10">
<rect width="100" height="10" fill="#00ff00"/><rect x="33" width="2" height="10" fill="#000000"/></svg>)";
    auto obj = [](const std::string& name, const std::string& extra, const char* size, int order, const char* alpha = "0.8") {
        return R"({"name": ")" + name + R"(")" + extra + R"(, "sprite": {"image": "stripes", "size": )" + size +
               R"(, "alpha": )" + alpha + R"(, "order": )" + std::to_string(order) + "}}";
    };
    // The opaque background is drawn unblended where it covers all that changed.
    f.draw(obj("bg", "", "[9.5, 6.3]", 0, "1") + "," + obj("a", "", "[2, 2]", 1) + "," + obj("b", R"(, "pos": [3, 1])", "[1.37, 1.37]", 2) +
           "," + obj("c", R"(, "pos": [-3, -1], "rot": [0, 0, 30])", "[1.1, 0.7]", 3));
    tb::AdsService& ads = f.game->ads();
    ads.load(ads.create(tb::AdKind::Banner, "b"), {});
    for (int i = 0; i < 90; ++i) f.game->frame(1 / 60.);
    REQUIRE(ads.view().banner);
    for (auto keep : {Renderer::Keep::output, Renderer::Keep::canvas}) {
        CAPTURE(int(keep));
        SDL_Surface* partSurf = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* partSdl = SDL_CreateSoftwareRenderer(partSurf);
        Renderer part(partSdl, f.root, [](const std::string&) {});
        part.setKeep(keep);
        part.draw(*f.game);
        tb::app::drawAds(part, *f.game);
        CHECK(part.changed().w * part.changed().h == 960 * 640);
        // Whatever differs from the last picture must lie in what the draw says it changed:
        // the window shows only that.
        std::vector<Uint32> full(960 * 640), was(960 * 640), now(960 * 640);
        auto read = [](SDL_Renderer* r, std::vector<Uint32>& px) {
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 960 * 4);
        };
        auto same = [&](const char* what) {
            CAPTURE(what);
            f.redraw();
            tb::app::drawAds(*f.r, *f.game);
            read(partSdl, was);
            part.draw(*f.game);
            tb::app::drawAds(part, *f.game);
            read(f.sdl, full);
            read(partSdl, now);
            SDL_Rect c = part.changed();
            int differ = 0, outside = 0;
            for (int i = 0; i < 960 * 640; ++i) {
                differ += full[size_t(i)] != now[size_t(i)];
                SDL_Point p{i % 960, i / 960};
                outside += was[size_t(i)] != now[size_t(i)] && !SDL_PointInRect(&p, &c);
            }
            CHECK(differ == 0);
            CHECK(outside == 0);
            return c.w * c.h;
        };
        tb::GameObject& a = *f.game->find("a");
        tb::GameObject& b = *f.game->find("b");
        tb::GameObject& c = *f.game->find("c");
        CHECK(same("nothing changed") == (keep == Renderer::Keep::output ? 0 : 960 * 640));
        for (int i = 0; i < 12; ++i) {  // small steps, each ending inside the pictures around it
            b.localPosition.x -= 0.173f;
            b.localPosition.y -= 0.041f;
            c.localRotation.z += 11;
            a.localScale = {1 + i * 0.037f, 1 + i * 0.037f, 1};
            same("moving, turning and growing");
        }
        b.localPosition = {0.2f, 2.9f, 0};  // under the banner
        same("under the banner");
        b.sprite->order = 0;  // now under "a"
        same("restacked");
        c.sprite->color.a = 0;
        int hidden = same("hidden");
        if (keep == Renderer::Keep::output) CHECK(hidden < 960 * 640 / 20);  // about c's own box
        c.sprite->color.a = 1;
        c.localRotation = {0, 70, 0};  // edge-on, the pancake flip
        same("folded");
        SDL_DestroyRenderer(partSdl);
        SDL_FreeSurface(partSurf);
    }
}

TEST_CASE("copies at drawn size stay within their memory budget while a picture grows") {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* src = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    {
        tb::app::ScaledArt copies(r);
        copies.setBudget(size_t(1) << 20);
        CHECK(copies.get(src, 64, 64, 64, 64) == src);  // its own size: no copy
        SDL_Texture* last = nullptr;
        for (int px = 65; px < 400; px += 3) {  // a scale tween: a new size every frame
            last = copies.get(src, 64, 64, px, px);
            REQUIRE(last);
            CHECK(copies.bytes() <= size_t(1) << 20);
        }
        CHECK(copies.get(src, 64, 64, 398, 398) == last);  // the newest is kept
    }
    SDL_DestroyTexture(src);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

TEST_CASE("headless shots need no display and can change size") {
    Fixture f;
    f.draw(sprite("a", "", ""));
    fs::path a = f.root / "a.png", b = f.root / "b.png";
    REQUIRE(tb::app::saveShot(*f.game, f.root, a.string()));
    REQUIRE(tb::app::saveShot(*f.game, f.root, b.string(), 1280, 640));
    SDL_Surface* s = IMG_Load(b.c_str());
    REQUIRE(s);
    CHECK(s->w == 1280);
    CHECK(s->h == 640);
    SDL_FreeSurface(s);
    CHECK_FALSE(tb::app::saveShot(*f.game, f.root, (f.root / "no_dir" / "c.png").string()));
    tb::app::releaseShots();
}

TEST_CASE("input: quick taps last a frame, stray motion does not press, one finger only") {
    Fixture f;
    f.draw(sprite("a", "", ""), 1280, 640);  // bars of 160 px each side
    tb::Input in;
    tb::app::InputRouter router(nullptr, *f.r, in);
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) { e.motion.x = x; e.motion.y = y; e.motion.which = 0; }
        else { e.button.x = x; e.button.y = y; e.button.button = SDL_BUTTON_LEFT; e.button.which = 0; }
        return e;
    };
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    router.beginFrame();
    router.handle(mouse(SDL_MOUSEMOTION, 640, 400));
    CHECK_FALSE(in.fingerDown);
    // Press and release in one batch: down this frame, up the next, at the release point.
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 160, 0));
    router.handle(mouse(SDL_MOUSEBUTTONUP, 1120, 640));
    CHECK(in.fingerDown);
    CHECK(in.fingerScreen.x == doctest::Approx(0));
    router.beginFrame();
    CHECK_FALSE(in.fingerDown);
    CHECK(in.fingerScreen.x == doctest::Approx(960));
    CHECK(in.fingerScreen.y == doctest::Approx(640));
    // Released, moved on and pressed elsewhere in one batch: the release keeps its point for
    // a frame, then the next press comes.
    router.beginFrame();
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 320));
    router.beginFrame();
    router.handle(mouse(SDL_MOUSEBUTTONUP, 640, 320));
    router.handle(mouse(SDL_MOUSEMOTION, 200, 100));
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    CHECK_FALSE(in.fingerDown);
    CHECK(in.fingerScreen.x == doctest::Approx(480));
    router.beginFrame();
    CHECK(in.fingerDown);
    CHECK(in.fingerScreen.x == doctest::Approx(40));
    router.handle(mouse(SDL_MOUSEBUTTONUP, 200, 100));
    router.beginFrame();
    CHECK_FALSE(in.fingerDown);
    router.beginFrame();
    // A finger, normalised to the output; a second finger is ignored.
    router.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    router.beginFrame();
    router.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    router.handle(finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
    CHECK(in.fingerDown);
    CHECK(in.fingerScreen.x == doctest::Approx(480));
    CHECK(in.fingerScreen.y == doctest::Approx(320));
    router.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    CHECK(in.fingerDown);
    router.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    CHECK_FALSE(in.fingerDown);
    // Mouse events SDL makes from touches would press twice.
    SDL_Event synth = mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    synth.button.which = SDL_TOUCH_MOUSEID;
    router.handle(synth);
    CHECK_FALSE(in.fingerDown);
    // Back key: held while down, a quick press still lasts one frame.
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    router.beginFrame();
    router.handle(k);
    k.type = SDL_KEYUP;
    router.handle(k);
    CHECK(in.backDown);
    router.beginFrame();
    CHECK_FALSE(in.backDown);
    SDL_Event q{};
    q.type = SDL_QUIT;
    CHECK_FALSE(router.handle(q));
}

namespace {
void writeWav(const fs::path& p, int samples) {
    std::ofstream o(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o << "RIFF"; u32(36 + samples * 2); o << "WAVEfmt "; u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    o << "data"; u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(uint16_t((i % 50) * 600));
}
}  // namespace

TEST_CASE("sound: a channel per source, restarted when played again; missing clips warn once") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 5);
    std::vector<std::string> warnings;
    {
        tb::app::SdlAudio audio(f.root, [&](const std::string& l) { warnings.push_back(l); });
        REQUIRE(audio.open());
        audio.playSource("1:1", "tone", true, 1);
        audio.playSource("2:1", "tone", false, 0.5f);
        int ch = audio.sourceChannel("1:1");
        REQUIRE(ch >= 0);
        CHECK(audio.sourceChannel("2:1") != ch);
        CHECK(Mix_Playing(ch));
        audio.playSource("1:1", "tone", true, 1);
        CHECK(audio.sourceChannel("1:1") == ch);
        audio.stopSource("1:1");
        CHECK_FALSE(Mix_Playing(ch));
        // Clips never take a source's channel, even when many play at once.
        for (int i = 0; i < 40; ++i) audio.playClip("tone", 1);
        CHECK(Mix_Playing(audio.sourceChannel("2:1")));
        for (int i = 0; i < 3; ++i) audio.playClip("nope", 1);
        audio.stopSource("never-played");
        // More sources than channels: they still each get one.
        for (int i = 0; i < 20; ++i) audio.playSource("s" + std::to_string(i), "tone", false, 1);
        CHECK(audio.sourceChannel("s19") >= 0);
        CHECK(audio.sourceChannel("s19") < tb::app::SdlAudio::kSourceChannels);
    }
    REQUIRE(warnings.size() == 1);
    CHECK(warnings[0].find("nope") != std::string::npos);
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    warnings.clear();
    {
        tb::app::SdlAudio audio(f.root, [&](const std::string& l) { warnings.push_back(l); });
        CHECK_FALSE(audio.open());
        audio.playSource("1:1", "tone", true, 1);
        audio.playClip("tone", 1);
    }
    CHECK(warnings.size() == 1);
}

TEST_CASE("sound decoded ahead: a sound asked for early starts once its clip is ready, unless stopped first") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 5);
    writeWav(f.root / "sounds" / "long.wav", 22050 * 60);
    std::vector<std::string> warnings;
    tb::app::SdlAudio audio(f.root, [&](const std::string& l) { warnings.push_back(l); }, true);
    REQUIRE(audio.open());
    // Whether the loader got there yet or not, the outcome after it is done is the same.
    audio.playSource("1:1", "long", true, 1);
    audio.playSource("2:1", "long", false, 1);
    audio.stopSource("2:1");
    audio.playSource("3:1", "tone", false, 1);
    audio.playSource("3:1", "long", false, 1);  // the last ask for a source wins
    audio.playClip("nope", 1);
    audio.finishLoading();
    audio.pump();
    REQUIRE(audio.sourceChannel("1:1") >= 0);
    CHECK(Mix_Playing(audio.sourceChannel("1:1")));
    CHECK((audio.sourceChannel("2:1") < 0 || !Mix_Playing(audio.sourceChannel("2:1"))));
    REQUIRE(audio.sourceChannel("3:1") >= 0);
    CHECK(Mix_GetChunk(audio.sourceChannel("3:1")) == Mix_GetChunk(audio.sourceChannel("1:1")));
    REQUIRE(warnings.size() == 1);
    CHECK(warnings[0].find("nope") != std::string::npos);
}

TEST_CASE("ads: the banner is a strip at the top, the card covers the game with its close button after 2 s") {
    Fixture f;
    // Plain colours stand in for the ad art: the banner green, the card white, the close red.
    auto plain = [&](const char* name, const char* col) {
        std::ofstream(f.root / "art" / (std::string(name) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill=")"
            << col << R"("/></svg>)";
    };
    plain("ad_banner", "#00ff00");
    plain("ad_card", "#ffffff");
    plain("ad_close", "#ff0000");
    f.draw(sprite("a", "", ""));
    tb::AdsService& ads = f.game->ads();
    int banner = ads.create(tb::AdKind::Banner, "b");
    int card = ads.create(tb::AdKind::Interstitial, "i");
    ads.load(banner, {});
    ads.load(card, {});
    for (int i = 0; i < 90; ++i) f.game->frame(1 / 60.);
    REQUIRE(ads.isLoaded(banner));
    f.redraw();
    tb::app::drawAds(*f.r, *f.game);
    CHECK(f.at(480, 20) == "green");
    CHECK(f.at(5, 55) == "green");
    CHECK(f.at(480, 70) == "backdrop");
    CHECK(f.at(400, 320) == "red");  // the sprite below shows through
    ads.show(card);
    f.game->frame(1 / 60.);
    f.redraw();
    tb::app::drawAds(*f.r, *f.game);
    CHECK(f.at(400, 320) != "red");   // the dish picture, over the game
    CHECK(f.at(150, 500) == "white");
    CHECK(f.at(480, 20) == "white");  // the card covers the banner too
    tb::AdsView v = ads.view();
    int cx = int(v.closeArea.x + v.closeArea.w / 2), cy = int(v.closeArea.y + v.closeArea.h / 2);
    CHECK(f.at(cx, cy) == "white");
    for (int i = 0; i < 121; ++i) f.game->frame(1 / 60.);
    f.redraw();
    tb::app::drawAds(*f.r, *f.game);
    CHECK(f.at(cx, cy) == "red");
}

TEST_CASE("sound: pausing holds every channel and lets it go on") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 5);
    tb::app::SdlAudio audio(f.root);
    REQUIRE(audio.open());
    audio.playSource("1:1", "tone", true, 1);
    int ch = audio.sourceChannel("1:1");
    audio.pauseAll(true);
    CHECK(Mix_Paused(ch));
    audio.pauseAll(false);
    CHECK_FALSE(Mix_Paused(ch));
    CHECK(Mix_Playing(ch));
}

namespace {

// A scene script that says which scenes it leads to, as the game's controllers do.
struct Leads : tb::Behaviour {
    std::string to;
    std::string_view typeName() const override { return "leads"; }
    void configure(const tb::Fields& f) override { to = f.text("to"); }
    void exits(std::vector<std::string>& out) const override { out.push_back(to); }
};

// A window-like renderer (workers, a disk cache) over scene files of this fixture.
struct Ahead : Fixture {
    std::unique_ptr<Renderer> win;
    Ahead() {
        reg.add<Leads>("leads");
        std::ofstream(root / "art" / "other.svg") << kHalves;
        auto scene = [&](const std::string& name, const std::string& picture, const std::string& to) {
            std::ofstream(root / "scenes" / (name + ".json"))
                << R"({"scene": ")" << name << R"(", "objects": [{"name": "o", "sprite": {"image": ")" << picture
                << R"(", "size": [2, 2]})" << (to.empty() ? "" : R"(, "scripts": [{"type": "leads", "fields": {"to": ")" + to + R"("}}])")
                << "}]}";
        };
        scene("a", "halves", "b");
        scene("b", "topbottom", "");
        scene("c", "other", "a");
        game = std::make_unique<tb::Game>(tb::GameServices{&reg, &settings, &device, nullptr, root / "scenes", root / "art", 1});
        surf = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surf);
        win = std::make_unique<Renderer>(sdl, root, [this](const std::string& l) { warnings.push_back(l); },
                                         tb::app::ArtOptions{root / "cache", true, 2});
        win->setKeep(Renderer::Keep::output);
    }
    ~Ahead() { win.reset(); }
    void load(const std::string& name) {
        game->loadScene(name);
        game->frame(1 / 60.);
        REQUIRE(game->sceneName() == name);
    }
};

}  // namespace

TEST_CASE("a scene's pictures are made off the frame: nothing waits, the last picture holds at most half a second") {
    Ahead f;
    f.load("a");
    // Rasters become textures only in pump(), on this thread: until then nothing is drawn.
    CHECK(f.win->holding(*f.game));
    CHECK(f.win->art().image("halves", 200).tex == nullptr);
    for (int i = 0; i < 29; ++i) f.game->frame(1 / 60.);
    CHECK(f.win->holding(*f.game));
    f.game->frame(1 / 60.);
    f.game->frame(1 / 60.);
    CHECK_FALSE(f.win->holding(*f.game));  // no longer than that: the scene shows, pictures come in
    f.win->finishBackground();
    CHECK(f.win->art().image("halves", 200).tex != nullptr);
    f.win->draw(*f.game);
    CHECK(f.at(430, 320) == "red");
    for (auto& w : f.warnings) CHECK(w.find("halves") == std::string::npos);
}

TEST_CASE("the scenes a scene leads to are made ahead; pictures of neither are dropped") {
    Ahead f;
    f.win->prefetchScenes(f.root / "scenes");
    f.load("c");
    CHECK(f.win->holding(*f.game));
    f.win->finishBackground();
    CHECK(f.win->art().held("other"));
    CHECK(f.win->art().held("halves"));  // "a" may come next
    CHECK_FALSE(f.win->art().held("topbottom"));
    // In "a": its own picture and the next scene's are ready at its first frame (only the
    // copies at drawn size are still made, from them).
    f.load("a");
    CHECK(f.win->holding(*f.game));
    CHECK(f.win->art().held("halves"));
    f.win->finishBackground();
    CHECK_FALSE(f.win->holding(*f.game));
    CHECK(f.win->art().held("topbottom"));
    CHECK_FALSE(f.win->art().held("other"));
    f.load("b");
    CHECK(f.win->holding(*f.game));
    CHECK(f.win->art().held("topbottom"));
    f.win->finishBackground();
    CHECK_FALSE(f.win->holding(*f.game));
    f.win->draw(*f.game);
    CHECK(f.at(480, 250) == "green");
    CHECK(f.at(480, 390) == "white");
    // Every scene went into the disk cache too.
    f.win->finishBackground();
    int files = 0;
    for (auto& e : fs::directory_iterator(f.root / "cache")) files += e.path().extension() == ".rgba";
    CHECK(files >= 3);
}

TEST_CASE("the copies a scene's first draw blits are made by the workers, pixel for pixel as its own, at the size drawn") {
    Ahead f;
    std::ofstream(f.root / "art" / "stripes.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect width="100" height="100" fill="#3080ff"/><rect x="10" width="3" height="100" fill="#000000"/>
<rect x="41" width="7" height="100" fill="#ffffff" fill-opacity="0.6"/></svg>)";
    std::ofstream(f.root / "scenes" / "s.json")
        << R"({"scene": "s", "objects": [{"name": "bg", "sprite": {"image": "stripes", "size": [9.6, 6.4]}},)"
        << R"({"name": "o", "pos": [1.3, -0.7], "sprite": {"image": "stripes", "size": [2.37, 1.61], "order": 1}}]})";
    f.load("s");
    CHECK(f.win->holding(*f.game));  // until the copies are in, not only the picture
    f.win->finishBackground();
    CHECK_FALSE(f.win->holding(*f.game));
    f.win->scaled().made = 0;
    // Drawn in the frame by a renderer of its own: the copies must give the same pixels.
    auto same = [&](const char* what) {
        CAPTURE(what);
        f.win->invalidate();
        f.win->draw(*f.game);
        SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* ownSdl = SDL_CreateSoftwareRenderer(own);
        {
            Renderer inFrame(ownSdl, f.root, [](const std::string&) {});
            inFrame.draw(*f.game);
            SDL_RenderFlush(ownSdl);
        }
        SDL_RenderFlush(f.sdl);
        long differ = 0;
        for (int y = 0; y < 640; ++y)
            differ += std::memcmp(static_cast<char*>(f.surf->pixels) + y * f.surf->pitch,
                                  static_cast<char*>(own->pixels) + y * own->pitch, 960 * 4) != 0;
        CHECK(differ == 0);
        SDL_DestroyRenderer(ownSdl);
        SDL_FreeSurface(own);
    };
    same("first draw");
    CHECK(f.win->scaled().made == 0);
    // Drawn at another size (a window resize or a scale tween): not from a copy made for the old.
    f.game->scene()->find("o")->localScale = {1.21f, 0.83f, 1};
    same("another size");
    CHECK(f.win->scaled().made == 1);
}

TEST_CASE("pictures asked for ahead become textures a few per frame, those needed now all at once") {
    Fixture f;
    for (const char* n : {"p1", "p2", "p3", "now"}) std::ofstream(f.root / "art" / (std::string(n) + ".svg")) << kHalves;
    f.surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    f.sdl = SDL_CreateSoftwareRenderer(f.surf);
    tb::app::ArtCache art(f.sdl, f.root, {}, tb::app::ArtOptions{{}, true, 2});
    using Need = tb::app::ArtCache::Need;
    art.want({{"p1", 128}, {"p2", 128}, {"p3", 128}}, Need::Ahead);
    art.want({{"now", 128}}, Need::Now);
    CHECK(art.settling());
    art.finish();
    std::vector<std::string> in;
    const long oneAndABit = 128 * 128 + 1000;
    CHECK_FALSE(art.pump(oneAndABit, &in));  // nothing drawn was waiting for them: no redraw
    CHECK(in.size() == 2);  // "now" and one of the others
    CHECK(art.held("now"));
    CHECK_FALSE(art.settling());
    in.clear();
    art.pump(oneAndABit, &in);
    CHECK(in.size() == 1);
    art.pump(oneAndABit, &in);
    CHECK(in.size() == 2);
    CHECK((art.held("p1") && art.held("p2") && art.held("p3")));
    // A larger size is asked for in the background; the smaller one draws meanwhile.
    SDL_Texture* small = art.image("p1", 128).tex;
    CHECK(art.image("p1", 300).tex == small);
    art.finish();
    art.pump();
    CHECK(art.heldStep("p1") == tb::app::rasterStepFor(300));
    // One drawn before it was in asks for a redraw when it comes.
    std::ofstream(f.root / "art" / "late.svg") << kHalves;
    CHECK(art.image("late", 64).tex == nullptr);
    art.finish();
    CHECK(art.pump(oneAndABit));
    CHECK(art.image("late", 64).tex != nullptr);
}

TEST_CASE("without picture threads, pump() makes them between frames: needed now first, ahead later") {
    Fixture f;
    for (const char* n : {"a1", "a2", "now"}) std::ofstream(f.root / "art" / (std::string(n) + ".svg")) << kHalves;
    f.surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    f.sdl = SDL_CreateSoftwareRenderer(f.surf);
    tb::app::ArtCache art(f.sdl, f.root, {}, tb::app::ArtOptions{{}, true, -1});
    using Need = tb::app::ArtCache::Need;
    art.want({{"a1", 128}, {"a2", 128}}, Need::Ahead);
    CHECK(art.image("now", 128).tex == nullptr);  // never made inside a draw
    CHECK_FALSE(art.held("now"));
    CHECK(art.busy());
    // Each pump works for a share of a frame, at least one picture: the one needed now goes first.
    std::vector<std::string> in;
    for (int i = 0; i < 10 && !art.held("now"); ++i) art.pump(0, &in);
    REQUIRE(!in.empty());
    CHECK(in.front() == "now");
    CHECK(art.pump() == false);  // later pumps: nothing drawn was still waiting
    for (int i = 0; i < 10 && art.busy(); ++i) art.pump();
    CHECK((art.held("a1") && art.held("a2")));
    CHECK_FALSE(art.settling());
    // A larger size the same way; the smaller draws until it is in.
    SDL_Texture* small = art.image("a1", 128).tex;
    CHECK(art.image("a1", 300).tex == small);
    for (int i = 0; i < 10 && art.busy(); ++i) art.pump();
    CHECK(art.heldStep("a1") == tb::app::rasterStepFor(300));
}

TEST_CASE("the disk cache is bounded: rasters of gone or changed pictures go, then the least used") {
    Fixture f;
    fs::path cache = f.root / "cache", art = f.root / "art";
    std::ofstream(art / "gone.svg") << kTopBottom;
    for (const char* n : {"halves", "topbottom", "gone"})
        for (int px : {91, 128}) SDL_FreeSurface(tb::app::rasterise(art / (std::string(n) + ".svg"), px, cache).surface);
    fs::remove(art / "gone.svg");
    std::ofstream(art / "topbottom.svg") << kHalves;  // changed: its rasters are stale
    SDL_FreeSurface(tb::app::rasterise(art / "topbottom.svg", 91, cache).surface);
    // Not ours, or not a plain file: left alone whatever their names.
    std::ofstream(cache / "notes.txt") << "keep";
    fs::create_symlink(art / "halves.svg", cache / "halves-0123456789abcdef-91.rgba");
    std::ofstream(cache / "halves-0000000000000000-64.rgba.tmp1") << "cut short";
    std::ofstream(cache / "halves-0000000000000000-64.rgba.tmp2") << "being written";
    fs::last_write_time(cache / "halves-0000000000000000-64.rgba.tmp1", fs::file_time_type::clock::now() - std::chrono::hours(2));
    auto names = [&] {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(cache)) out.insert(e.path().filename().string());
        return out;
    };
    auto rasters = [&](const std::string& picture) {
        int n = 0;
        for (auto& s : names()) n += s.rfind(picture + "-", 0) == 0 && s.size() > 5 && s.substr(s.size() - 5) == ".rgba";
        return n;
    };
    uint64_t kept = tb::app::trimRasterCache(cache, art, uint64_t(1) << 30);
    CHECK(rasters("gone") == 0);
    CHECK(rasters("topbottom") == 1);
    CHECK(rasters("halves") == 3);  // two rasters and the link
    std::set<std::string> all = names();
    CHECK(all.count("notes.txt"));
    CHECK(all.count("halves-0000000000000000-64.rgba.tmp2"));
    CHECK_FALSE(all.count("halves-0000000000000000-64.rgba.tmp1"));
    // Over the bound: the raster used longest ago goes first; a read counts as a use.
    for (auto& s : all)
        if (s.rfind("halves-", 0) == 0 && s.find("-91.") != std::string::npos && !fs::is_symlink(cache / s))
            fs::last_write_time(cache / s, fs::file_time_type::clock::now() - std::chrono::hours(5));
    SDL_FreeSurface(tb::app::rasterise(art / "halves.svg", 91, cache).surface);  // read back: used now
    uint64_t after = tb::app::trimRasterCache(cache, art, kept - 1);
    CHECK(after < kept);
    auto plain = [&](const std::string& suffix) {
        int n = 0;
        for (auto& s : names())
            n += s.rfind("halves-", 0) == 0 && s.find(suffix) != std::string::npos && !fs::is_symlink(cache / s);
        return n;
    };
    CHECK(plain("-91.rgba") == 1);
    CHECK(plain("-128.rgba") == 0);
    CHECK(rasters("topbottom") == 1);
    CHECK(fs::is_symlink(cache / "halves-0123456789abcdef-91.rgba"));
}
