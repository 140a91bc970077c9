// Shots of a frame with no display.
#include "draw_fixture.h"

#include <SDL_image.h>

#include "app/shot.h"

TEST_CASE("headless shots need no display and can change size") {
    Fixture f;
    f.draw(sprite("a", "", ""));
    fs::path a = f.root / "a.png", b = f.root / "b.png";
    REQUIRE(tb::app::saveShot(*f.game, f.root, a.string()));
    // The first shot took the default size, so this one changes size between two calls in the same
    // run.
    REQUIRE(tb::app::saveShot(*f.game, f.root, b.string(), 1280, 640));
    SDL_Surface* s = IMG_Load(b.c_str());
    REQUIRE(s);
    CHECK(s->w == 1280);
    CHECK(s->h == 640);
    SDL_FreeSurface(s);
    // The missing folder makes the save fail; rfind from position 0 then checks that the message
    // starts with the path.
    auto refused = tb::app::saveShot(*f.game, f.root, (f.root / "no_dir" / "c.png").string());
    REQUIRE_FALSE(refused);
    CHECK(refused.error().rfind("shot " + (f.root / "no_dir" / "c.png").string() + ": ", 0) == 0);
    tb::app::releaseShots();
}

