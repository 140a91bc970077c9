// The window as a desktop program: the fixed step against display rates, the pause on focus
// loss, the parents' menu and the question before links, and recorded input.
#include <doctest/doctest.h>

#include <SDL.h>

#include <functional>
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
    bool linkOpens = true;
    ParentsMenu m{actions(), 7};
    ParentsMenu::Actions actions() {
        ParentsMenu::Actions a;
        a.setMuted = [this](bool on) { did.push_back(on ? "mute" : "unmute"); };
        a.setFullscreen = [this](bool on) { did.push_back(on ? "full" : "windowed"); };
        a.home = [this] { did.push_back("home"); };
        a.quit = [this] { did.push_back("quit"); };
        a.resetDish = [this](int d) { did.push_back("reset" + std::to_string(d)); };
        a.setLanguage = [this](int l) { did.push_back("language" + std::to_string(l)); };
        a.setCards = [this](bool on) { did.push_back(on ? "cards" : "no cards"); };
        a.openLink = [this](const std::string& url) {
            did.push_back("open " + url);
            return linkOpens;
        };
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
        {"cards", "cards", ParentsMenu::Page::Menu},
        {"reset", nullptr, ParentsMenu::Page::ResetPick},
        {"dish3", nullptr, ParentsMenu::Page::ResetConfirm},
        {"no", nullptr, ParentsMenu::Page::Menu},  // the confirmation guards the reset
        {"reset", nullptr, ParentsMenu::Page::ResetPick},
        {"dish2", nullptr, ParentsMenu::Page::ResetConfirm},
        {"yes", "reset2", ParentsMenu::Page::ResetDone},  // says it is done before going back
        {"ok", nullptr, ParentsMenu::Page::Menu},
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
    CHECK(t.m.cards);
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

TEST_CASE("parents' menu: the hold fills up as it goes, and the labels follow keys pressed while it is open") {
    Menu t;
    tb::Vec2 corner = t.centre(ParentsMenu::kCorner);
    CHECK(t.m.holdFill() == 0);
    uint64_t look = t.m.look();
    CHECK(t.m.press(corner, 10));
    t.m.update(11);
    CHECK(t.m.holdFill() == doctest::Approx(0.5));
    CHECK(t.m.look() != look);  // the window redraws the ring
    t.m.update(12);
    REQUIRE(t.m.page() == ParentsMenu::Page::Menu);
    CHECK(t.m.holdFill() == 0);
    auto label = [&](const std::string& id) {
        for (auto& b : t.m.buttons())
            if (b.id == id) return b.label;
        return std::string();
    };
    CHECK(label("fullscreen") == "Full screen: off");
    t.m.setFullscreen(true);  // F11
    CHECK(label("fullscreen") == "Full screen: on");
    t.m.setMuted(true);  // M
    CHECK(label("sound") == "Sound: off");
}

TEST_CASE("link questions: two right sums open the link; a wrong one waits, Cancel drops it, links off asks nothing") {
    auto right = [](const Menu& t) { return "answer" + std::to_string(t.m.answer()); };
    {
        Menu t;
        t.m.requestLink("https://example.org/");
        REQUIRE(t.m.page() == ParentsMenu::Page::Gate);
        CHECK(t.m.title().find("sum of") != std::string::npos);
        CHECK(t.m.buttons().size() == ParentsMenu::kChoices + 1);
        t.touch(t.button(right(t)));
        CHECK(t.m.question() == 1);
        CHECK(t.did.empty());  // one right answer is not enough
        t.touch(t.button(right(t)));
        CHECK_FALSE(t.m.modal());
        REQUIRE(t.did.size() == 1);
        CHECK(t.did[0] == "open https://example.org/");
    }
    {
        // A wrong answer in the second question: a wait, then the questions start over.
        Menu t;
        t.m.requestLink("https://example.org/");
        t.touch(t.button(right(t)));
        t.m.press(t.button("answer" + std::to_string(t.m.answer() + 1)), 30);
        t.m.release(t.button("answer" + std::to_string(t.m.answer() + 1)));
        CHECK(t.m.page() == ParentsMenu::Page::GateWait);
        t.m.update(30 + ParentsMenu::kWrongWait - 0.1);
        CHECK(t.m.page() == ParentsMenu::Page::GateWait);
        t.m.update(30 + ParentsMenu::kWrongWait);
        CHECK(t.m.page() == ParentsMenu::Page::Gate);
        CHECK(t.m.question() == 0);
        t.touch(t.button("cancel"));
        CHECK_FALSE(t.m.modal());
        CHECK(t.did.empty());
    }
    {
        // Nothing to open it with: the page says so and shows the address.
        Menu t;
        t.linkOpens = false;
        t.m.requestLink("https://example.org/");
        t.touch(t.button(right(t)));
        t.touch(t.button(right(t)));
        CHECK(t.m.page() == ParentsMenu::Page::LinkFailed);
        CHECK(t.m.title().find("https://example.org/") != std::string::npos);
        t.touch(t.button("ok"));
        CHECK_FALSE(t.m.modal());
    }
    Menu off;
    off.m.linksOff = true;
    off.m.requestLink("https://example.org/");
    CHECK_FALSE(off.m.modal());
    CHECK(off.did.empty());
}

TEST_CASE("link questions: a child tapping any button at random gets through less than once in fifty") {
    // Every way through, each button of a page as likely as any other (Cancel and wrong
    // answers end the try).
    Menu t;
    std::function<double(const ParentsMenu&)> chance = [&](const ParentsMenu& m) {
        double passed = 0;
        for (auto& b : m.buttons()) {
            ParentsMenu next = m;
            size_t before = t.did.size();
            next.tap(b.id);
            if (t.did.size() > before) passed += 1;
            else if (next.page() == ParentsMenu::Page::Gate) passed += chance(next);
        }
        return passed / double(m.buttons().size());
    };
    for (int asked = 0; asked < 5; ++asked) {  // five different pairs of questions
        t.m.requestLink("https://example.org/");
        double p = chance(t.m);
        CHECK(p == doctest::Approx(1.0 / 100));
        CHECK(p < 1.0 / 50);
        t.m.close();
    }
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
    auto played = r.play(script.str(), "mainmenu");
    REQUIRE_MESSAGE(bool(played), (played ? "" : played.error()));
    CHECK(replayed.game->frameCount() == live.game->frameCount());
    CHECK(replayed.events == live.events);
    // The recorded tap reached the dish button (the loading bar and its ad card follow).
    bool tapped = false;
    for (auto& ev : live.events)
        tapped = tapped || (ev.value("ev", "") == "button" && ev.value("name", "") == "donuts" && !ev.value("enabled", true));
    CHECK(tapped);
}
