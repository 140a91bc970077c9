// The renderer: pixels of headless draws, the letterbox, and what a partial redraw changes.
#include "draw_fixture.h"

#include <algorithm>
#include <tuple>

#include <SDL_image.h>

#include "app/ads_overlay.h"
#include "platform/ads_service.h"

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

// A PNG's size is read from its header before it is decoded: a small file may say it is huge.
TEST_CASE("PNG pictures: drawn as they are up to the bound, refused over it with a warning naming the file") {
    struct Case { const char* name; int w, h; bool drawn; const char* warning; };
    const Case cases[] = {{"fits", 2048, 2048, true, nullptr},
                          {"wide", 2049, 2048, false, "too large"},
                          {"claims_huge", 16000, 16000, false, "too large"},  // a header and no pixels
                          {"not_png", 0, 0, false, "not a PNG"}};
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Fixture f;
        const fs::path file = f.root / "art" / (std::string(c.name) + ".png");
        if (c.w == 16000) {
            const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80, 8, 6, 0, 0, 0};
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
        } else if (c.w == 0) {
            std::ofstream(file) << kHalves;  // an SVG under a PNG's name
        } else {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
            REQUIRE(s);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
            REQUIRE(IMG_SavePNG(s, file.c_str()) == 0);
            SDL_FreeSurface(s);
        }
        f.draw(R"({"name": "p", "sprite": {"image": ")" + std::string(c.name) + R"(", "size": [2, 2]}})");
        CHECK(f.at(480, 320) == (c.drawn ? "blue" : "pink"));
        if (c.warning) {
            REQUIRE(f.warnings.size() == 1);
            CHECK(f.warnings[0].find(file.string()) != std::string::npos);
            CHECK(f.warnings[0].find(c.warning) != std::string::npos);
        } else {
            CHECK(f.warnings.empty());
        }
    }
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
        // Over the game once per changed rectangle, as the window does.
        auto drawPart = [&] {
            part.draw(*f.game);
            for (int i = 0; i < part.changed().size(); ++i) {
                part.overlayPass(i);
                tb::app::drawAds(part, *f.game);
            }
        };
        drawPart();
        CHECK(part.changed().pixels() == 960 * 640);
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
            drawPart();
            read(f.sdl, full);
            read(partSdl, now);
            const tb::app::ChangedRects& c = part.changed();
            int differ = 0, outside = 0;
            for (int i = 0; i < 960 * 640; ++i) {
                differ += full[size_t(i)] != now[size_t(i)];
                SDL_Point p{i % 960, i / 960};
                outside += was[size_t(i)] != now[size_t(i)] &&
                           std::none_of(c.begin(), c.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
            }
            CHECK(differ == 0);
            CHECK(outside == 0);
            return c.pixels();
        };
        // Where the kept picture is the output, changes far apart are redrawn apart.
        auto apart = [&](const char* what, int rects) {
            same(what);
            if (keep == Renderer::Keep::output) CHECK(part.changed().size() == rects);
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
        b.localPosition.x -= 0.05f;  // b and c on, a grown no more
        c.localRotation.z += 11;
        apart("two apart", 2);
        // Two small changes at opposite corners of "a": it crosses both rectangles and must be
        // drawn in each, its stripes where a full draw puts them.
        b.localPosition = {-1.3f, 1.3f, 0};
        c.localPosition = {1.3f, -1.3f, 0};
        same("to the corners of a");
        for (int i = 0; i < 3; ++i) {
            b.localPosition.x += 0.031f;
            c.localRotation.z += 7;
            apart("at the corners of a", 2);
        }
        b.localPosition = {0.2f, 2.9f, 0};  // under the banner
        same("under the banner");
        b.localPosition.x += 0.05f;
        c.localRotation.z += 5;
        apart("under the banner and apart", 2);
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

