// Window events to the game's finger and back key.
#include "draw_fixture.h"

#include "app/input_router.h"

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

