// The renderer's pictures made off the frame: ahead for the next scenes, on workers, a few a frame.
#include "draw_fixture.h"

#include <chrono>
#include <thread>

#include "app/raster_store.h"
#include "platform/behaviour.h"
#include "support/deep_scene.h"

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
    // At sizes it passes through (a scale tween) it is scaled while drawing, no copy made in
    // the frame; a size it stays at for two draws gets its copy from the workers.
    auto o = f.game->scene()->find("o");
    for (float k : {1.05f, 1.13f, 1.21f}) {
        o->localScale = {k, 0.83f, 1};
        f.win->draw(*f.game);
    }
    CHECK(f.win->scaled().made == 0);
    // Twice over: the larger size may first bring a larger raster, whose copy comes next.
    for (int i = 0; i < 2; ++i) {
        f.win->invalidate();
        f.win->draw(*f.game);
        f.win->draw(*f.game);
        f.win->finishBackground();
    }
    same("at rest at another size");
    CHECK(f.win->scaled().made == 0);
}

// Closing the window frees its art while a worker may be deep in a heavy picture: the cache
// goes at once, and the picture never comes in (nor is it kept on disk before the close).
TEST_CASE("a closing art cache abandons the picture being made") {
    Fixture f;
    std::ofstream heavy(f.root / "art" / "heavy.svg");
    heavy << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
    for (int i = 0; i < 1500; ++i)
        heavy << "<circle cx=\"" << (i * 37) % 100 << "\" cy=\"" << (i * 53) % 100 << "\" r=\"" << 10 + i % 40
              << "\" fill=\"#" << std::hex << (0x100000 + i * 2654435761u % 0xefffff) << std::dec << "\" fill-opacity=\"0.3\"/>";
    heavy << "</svg>";
    heavy.close();
    f.surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    f.sdl = SDL_CreateSoftwareRenderer(f.surf);
    const fs::path cache = f.root / "cache";
    fs::create_directories(cache);
    auto art = std::make_unique<tb::app::ArtCache>(f.sdl, f.root, tb::app::ArtCache::Warn{},
                                                   tb::app::ArtOptions{cache, true, 1});
    art->want({{"heavy", 2048}}, tb::app::ArtCache::Need::Now);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker takes it up
    art.reset();
    CHECK(fs::is_empty(cache));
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


// Kept input: the old walk of the scene files overflowed the reader thread's stack on this
// file, and the window crashed within a second of start.
TEST_CASE("a scene file nested too deep is skipped with a warning naming it; the others are still made ahead") {
    Ahead f;
    std::ofstream(f.root / "scenes" / "deep.json") << tb::test::deepScene();
    f.win->prefetchScenes(f.root / "scenes");
    f.load("c");
    f.win->holding(*f.game);
    f.win->finishBackground();
    CHECK(f.win->art().held("halves"));  // "a", read beside it, may come next
    int named = 0;
    for (auto& w : f.warnings) named += w.find("deep.json: nested deeper than 64") != std::string::npos;
    CHECK(named == 1);
}

TEST_CASE("a picture swapped in is redrawn where it is drawn, and nothing else is") {
    Ahead f;
    std::ofstream(f.root / "scenes" / "two.json") << R"({"scene": "two", "objects": [
        {"name": "l", "pos": [-3, 0], "sprite": {"image": "halves", "size": [2, 2]}},
        {"name": "r", "pos": [3, 0], "sprite": {"image": "topbottom", "size": [2, 2]}}]})";
    f.load("two");
    f.win->holding(*f.game);  // asks for the scene's pictures
    f.win->finishBackground();
    f.win->draw(*f.game);
    REQUIRE(f.at(130, 320) == "red");
    REQUIRE(f.at(780, 280) == "green");
    // Painted over behind the renderer's back: a whole redraw would bring both back.
    SDL_FillRect(f.surf, nullptr, 0);
    // A larger raster of the right one's picture comes in (as after a resize).
    f.win->art().want({{"topbottom", 900}}, tb::app::ArtCache::Need::Now);
    f.win->finishBackground();
    CHECK(f.win->art().heldStep("topbottom") >= 900);
    f.win->draw(*f.game);
    CHECK(f.at(780, 280) == "green");
    CHECK(f.at(780, 360) == "white");
    CHECK(f.at(130, 320) == "black");
    SDL_Rect c = f.win->changed().bounds();
    CHECK(c.x >= 480);  // the right one's box, not the whole picture
}
