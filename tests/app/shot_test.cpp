// Shots of a frame with no display.
#include "draw_fixture.h"

#include <SDL_image.h>

#include "app/art_cache.h"
#include "app/shot.h"

TEST_CASE("headless shots need no display and can change size") {
    Fixture f;
    f.draw(sprite("a", "", ""));
    fs::path a = f.root / "a.png", b = f.root / "b.png";
    tb::app::Shots shots;
    REQUIRE(shots.save(*f.game, f.root, a.string()));
    REQUIRE(shots.save(*f.game, f.root, b.string(), 1280, 640));
    SDL_Surface* s = IMG_Load(b.c_str());
    REQUIRE(s);
    CHECK(s->w == 1280);
    CHECK(s->h == 640);
    SDL_FreeSurface(s);
    CHECK_FALSE(shots.save(*f.game, f.root, (f.root / "no_dir" / "c.png").string()));
}

// The window's art and a shot's art each open fonts; either may close first.
TEST_CASE("two art caches with text: the one closed first leaves the other's fonts working") {
    Fixture f;
    f.draw("");
    auto first = std::make_unique<tb::app::ArtCache>(f.sdl, f.root);
    tb::app::ArtCache second(f.sdl, f.root);
    REQUIRE(first->text("one", 20).tex);
    REQUIRE(second.text("two", 20).tex);
    first.reset();
    CHECK(second.text("three", 20).tex);
    CHECK(second.text("four", 30).tex);
}

