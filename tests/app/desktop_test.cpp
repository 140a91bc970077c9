// The window as a desktop program: the fixed step against display rates, the pause on focus
// loss, the parents' menu and the question before links, and recorded input.
#include <doctest/doctest.h>

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "app/parents_menu.h"
#include "app/sdl_audio.h"
#include "app/window_loop.h"
#include "replay/recorder.h"

namespace {

using tb::app::ParentsMenu;

struct Menu {
    std::vector<std::string> did;
    ParentsMenu m{actions(), 7};
    ParentsMenu::Actions actions() {
        ParentsMenu::Actions a;
        a.setMuted = [this](bool on) { did.push_back(on ? "mute" : "unmute"); };
        a.setFullscreen = [this](bool on) { did.push_back(on ? "full" : "windowed"); };
        a.home = [this] { did.push_back("home"); };
        a.quit = [this] { did.push_back("quit"); };
        a.resetDish = [this](int d) { did.push_back("reset" + std::to_string(d)); };
        a.setLanguage = [this](int l) { did.push_back("language" + std::to_string(l)); };
        a.openLink = [this](const std::string& url) { did.push_back("open " + url); };
        return a;
    }
    tb::Vec2 centre(tb::Rect r) const { return {r.x + r.w / 2, r.y + r.h / 2}; }
    tb::Vec2 button(const std::string& id) const {
        for (auto& b : m.buttons())
            if (b.id == id) return centre(b.box);
        FAIL("no button " << id);
        return {};
    }
    void touch(tb::Vec2 p) {
        CHECK(m.press(p, 0));
        CHECK(m.release(p));
    }
};

void push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    REQUIRE(SDL_PushEvent(&e) == 1);
}

}  // namespace

TEST_CASE("parents' menu: only a two-second hold of the corner opens it; its buttons do what they say") {
    Menu t;
    tb::Vec2 corner = t.centre(ParentsMenu::kCorner);
    // A short press, or a press anywhere else, opens nothing; the game keeps the other press.
    CHECK(t.m.press(corner, 10));
    t.m.update(11.9);
    CHECK(t.m.release(corner));
    CHECK_FALSE(t.m.modal());
    CHECK_FALSE(t.m.press({480, 320}, 12));
    CHECK_FALSE(t.m.release({480, 320}));
    CHECK(t.m.press(corner, 20));
    t.m.update(22);
    CHECK(t.m.page() == ParentsMenu::Page::Menu);
    CHECK(t.m.release(corner));  // the lift that follows the hold presses nothing

    struct Step { const char* button; const char* did; ParentsMenu::Page after; };
    const Step steps[] = {
        {"sound", "mute", ParentsMenu::Page::Menu},
        {"fullscreen", "full", ParentsMenu::Page::Menu},
        {"reset", nullptr, ParentsMenu::Page::ResetPick},
        {"dish3", nullptr, ParentsMenu::Page::ResetConfirm},
        {"no", nullptr, ParentsMenu::Page::Menu},  // the confirmation guards the reset
        {"reset", nullptr, ParentsMenu::Page::ResetPick},
        {"dish2", nullptr, ParentsMenu::Page::ResetConfirm},
        {"yes", "reset2", ParentsMenu::Page::Menu},
        {"language", "language1", ParentsMenu::Page::Menu},  // the next one; the window keeps it
        {"home", "home", ParentsMenu::Page::None},
    };
    for (const Step& s : steps) {
        CAPTURE(s.button);
        size_t before = t.did.size();
        t.touch(t.button(s.button));
        CHECK(t.m.page() == s.after);
        if (s.did) {
            REQUIRE(t.did.size() == before + 1);
            CHECK(t.did.back() == s.did);
        } else {
            CHECK(t.did.size() == before);
        }
    }
    CHECK(t.m.muted);
    t.m.open();
    // A press that slides off its button runs nothing.
    CHECK(t.m.press(t.button("quit"), 0));
    CHECK(t.m.release({480, 600}));
    CHECK(t.m.modal());
    t.touch(t.button("quit"));
    CHECK(t.did.back() == "quit");
    // The speaker mutes with one tap, menu or not.
    t.m.close();
    t.touch(t.centre(ParentsMenu::kSpeaker));
    CHECK(t.did.back() == "unmute");
}

TEST_CASE("link question: the right sum opens the link, a wrong one or Cancel drops it, links off asks nothing") {
    for (const char* how : {"right", "wrong", "cancel"}) {
        CAPTURE(how);
        Menu t;
        t.m.requestLink("https://example.org/");
        REQUIRE(t.m.page() == ParentsMenu::Page::Gate);
        CHECK(t.m.title().find("sum of") != std::string::npos);
        int n = t.m.answer();
        std::string id = std::string(how) == "right" ? "answer" + std::to_string(n)
                         : std::string(how) == "wrong" ? "answer" + std::to_string(n - 1) : "cancel";
        t.touch(t.button(id));
        CHECK_FALSE(t.m.modal());
        if (std::string(how) == "right") {
            REQUIRE(t.did.size() == 1);
            CHECK(t.did[0] == "open https://example.org/");
        } else {
            CHECK(t.did.empty());
        }
    }
    Menu off;
    off.m.linksOff = true;
    off.m.requestLink("https://example.org/");
    CHECK_FALSE(off.m.modal());
    CHECK(off.did.empty());
}

TEST_CASE("window: fixed steps at any display rate; clock and sounds stop without focus, minimised or in the parents' menu") {
    tb::test::GameFixture f;
    tb::app::SdlAudio audio(std::string(TB_SOURCE_DIR) + "/assets");
    double clock = 0;
    tb::app::WindowOptions opt;
    opt.assetsDir = std::string(TB_SOURCE_DIR) + "/assets";
    opt.audio = &audio;
    opt.clock = [&] { return clock; };
    f.game->loadScene("selection");
    tb::app::Window w(*f.game, opt);
    std::string error;
    REQUIRE_MESSAGE(w.open(error), error);
    auto run = [&](int passes, double hz) {
        for (int i = 0; i < passes; ++i) {
            clock += 1 / hz;
            REQUIRE(w.pass());
        }
    };
    // One second of a 60, 144 and 30 Hz display is 60 steps of exactly 1/60 s.
    for (double hz : {60.0, 144.0, 30.0}) {
        CAPTURE(hz);
        uint64_t before = f.game->frameCount();
        run(int(hz), hz);
        CHECK(f.game->frameCount() - before >= 59);
        CHECK(f.game->frameCount() - before <= 61);
        CHECK(f.game->deltaTime() == doctest::Approx(1.0 / 60));
    }
    for (auto [away, back] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                              std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        push(Uint8(away));
        run(1, 60);
        double t = f.game->time();
        run(300, 60);  // five seconds away
        CHECK(f.game->time() == t);
        CHECK(w.paused());
        CHECK(audio.paused());
        push(Uint8(back));
        run(1, 60);
        CHECK_FALSE(audio.paused());
        // On return the game goes on from where it stopped, without racing through the time away.
        CHECK(f.game->time() - t <= 1.0 / 60 + 1e-9);
    }
    w.parents().open();
    run(1, 60);
    double t = f.game->time();
    run(120, 60);
    CHECK(f.game->time() == t);
    CHECK(audio.paused());
    w.parents().close();
    run(60, 60);
    CHECK(f.game->time() > t + 0.9);
    // M and the speaker mute the mixer without pausing the game.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_m;
    REQUIRE(SDL_PushEvent(&key) == 1);
    run(1, 60);
    CHECK(audio.muted());
    CHECK(w.parents().muted);
    CHECK_FALSE(w.paused());
}

TEST_CASE("recorder: every step's input comes back from the script on the same step") {
    // Waits of any length come back as exactly that many steps.
    for (long n : {1L, 59L, 60L, 61L, 3601L, 216007L, 10000000L}) {
        CAPTURE(n);
        std::string w = tb::waitCommand(n).substr(5);
        CHECK(long(std::ceil(std::stod(w) * 60 - 1e-6)) == n);
    }
    // A finger pressed, dragged, released away from where it pressed, idle steps and the back
    // key, played on one game and recorded; the script on a second game gives the same events.
    struct In { bool down; float x, y; bool back; };
    std::vector<In> steps;
    for (int i = 0; i < 30; ++i) steps.push_back({false, 0, 0, false});
    steps.push_back({true, 150, 320, false});     // the donut dish button
    steps.push_back({true, 160, 322, false});
    steps.push_back({false, 162, 323, false});    // lifts a little away, still on the button
    for (int i = 0; i < 400; ++i) steps.push_back({false, 162, 323, false});
    steps.push_back({false, 162, 323, true});
    steps.push_back({false, 162, 323, false});

    tb::test::GameFixture live;
    std::ostringstream script;
    tb::Recorder rec(script);
    rec.begin(1, true, live.settings->all(), "selection");
    live.game->loadScene("selection");
    live.game->frame(1.0 / 60);
    for (const In& s : steps) {
        tb::Input& in = live.game->input();
        in.fingerDown = s.down;
        if (s.down || s.x) in.fingerScreen = {s.x, s.y};
        in.backDown = s.back;
        rec.beforeStep(in, live.game->camera());
        live.game->frame(1.0 / 60);
    }
    rec.finish();
    CHECK(script.str().find("release ") != std::string::npos);
    CHECK(script.str().find("back") != std::string::npos);

    tb::test::GameFixture replayed;
    tb::Replay::Hooks hooks;
    hooks.device = &replayed.device;
    tb::Replay r(*replayed.game, nullptr, 60, hooks);
    std::string err;
    REQUIRE_MESSAGE(r.parse(script.str(), err), err);
    REQUIRE_MESSAGE(r.begin("mainmenu", err) == 0, err);
    REQUIRE_MESSAGE(r.run(err) == 0, err);
    CHECK(replayed.game->frameCount() == live.game->frameCount());
    CHECK(replayed.events == live.events);
    // The recorded tap reached the dish button (the loading bar and its ad card follow).
    bool tapped = false;
    for (auto& ev : live.events)
        tapped = tapped || (ev.value("ev", "") == "button" && ev.value("name", "") == "donuts" && !ev.value("enabled", true));
    CHECK(tapped);
}
