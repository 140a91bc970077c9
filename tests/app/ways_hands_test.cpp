// The window's hands for the ways to play. A key tapped faster than a frame still counts. A
// gamepad in the real window loop, through SDL's virtual joystick: plugged in while the game
// runs, its D-pad and stick move the highlight, A selects, B is the back key; unplugged and
// plugged in again, it still plays. The dummy video driver never focuses its window, as X
// without a window manager may not: the pad must work all the same.
#include <doctest/doctest.h>

#include <SDL.h>

#include <string>

#include "app/window_loop.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/ways_input.h"
#include "support/game_fixture.h"

namespace {

struct Pad {
    int index = -1;
    SDL_Joystick* joy = nullptr;
    Pad() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        REQUIRE_MESSAGE(index >= 0, SDL_GetError());
        joy = SDL_JoystickOpen(index);
        REQUIRE(joy);
    }
    ~Pad() { unplug(); }
    void unplug() {
        if (!joy) return;
        SDL_JoystickClose(joy);
        SDL_JoystickDetachVirtual(index);
        joy = nullptr;
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0); }
    void stickX(Sint16 v) { SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, v); }
};

struct HandsWindow {
    tb::test::GameFixture f;
    tb::WaysInput ways{*f.game};
    double clock = 0;
    std::unique_ptr<tb::app::Window> w;
    HandsWindow() {
        f.play("scene selection\nwait 2.5\n");
        ways.setWay(tb::InputWay::Keys);
        tb::app::WindowOptions opt;
        opt.assetsDir = std::string(TB_SOURCE_DIR) + "/assets";
        opt.clock = [this] { return clock; };
        opt.ways = &ways;
        opt.stepWays = true;
        w = std::make_unique<tb::app::Window>(*f.game, opt);
        std::string error;
        REQUIRE_MESSAGE(w->open(error), error);
    }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock += 1.0 / 60;
            REQUIRE(w->pass());
        }
    }
    std::string lit() {
        const tb::Usable* u = ways.highlight();
        tb::GameObject* o = u ? f.game->resolve(u->id) : nullptr;
        return o ? o->name() : "-";
    }
    bool until(const char* scene, int most = 900) {
        for (int i = 0; i < most && f.game->sceneName() != scene; ++i) steps();
        return f.game->sceneName() == scene;
    }
};

}  // namespace

TEST_CASE("gamepad: plugged in while playing, the D-pad and stick move the highlight, A selects, B goes back") {
    HandsWindow p;
    p.steps(5);
    CHECK(p.lit() == "donuts");
    {
        Pad pad;  // plugged in while the game runs
        p.steps(3);
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        p.steps(10);  // held: one move
        CHECK(p.lit() == "cupcake");
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        p.steps();
        pad.stickX(30000);
        p.steps(10);
        CHECK(p.lit() == "pancake");
        pad.stickX(3000);  // a wobble near the middle is no move
        p.steps();
        pad.stickX(-30000);
        p.steps();
        CHECK(p.lit() == "cupcake");
        pad.stickX(0);
        p.steps();
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        p.steps(30);
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        REQUIRE(p.until("selection2"));
        p.steps(30);
        // B held down goes back once: to the dishes, not on through to the first page.
        pad.button(SDL_CONTROLLER_BUTTON_B, true);
        p.steps(120);
        CHECK(p.f.game->sceneName() == "selection");
        pad.button(SDL_CONTROLLER_BUTTON_B, false);
        p.steps(150);
        pad.unplug();
        p.steps(3);
    }
    CHECK(p.lit() == "donuts");
    // Plugged in again (a new device): it plays as before.
    Pad again;
    p.steps(3);
    again.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    p.steps(2);
    CHECK(p.lit() == "cupcake");
    again.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    p.steps();
    again.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    p.steps(2);
    CHECK(p.lit() == "donuts");
}

TEST_CASE("keys: a key pressed and let go within one frame still moves and selects, once") {
    HandsWindow p;
    p.steps(5);
    REQUIRE(p.lit() == "donuts");
    auto tap = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        REQUIRE(SDL_PushEvent(&e) == 1);
        e.type = SDL_KEYUP;
        REQUIRE(SDL_PushEvent(&e) == 1);
    };
    tap(SDLK_RIGHT);
    p.steps(3);
    CHECK(p.lit() == "cupcake");
    tap(SDLK_RETURN);
    CHECK(p.until("selection2"));
    CHECK(p.ways.selections() == 1);
}
