// The game in a browser page: the same core and SDL front end as the window, driven by the
// page's animation frames instead of a loop of its own, with progress in the browser's storage.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gated_device.h"
#include "app/sdl_audio.h"
#include "app/window_loop.h"
#include "autoplay/autoplay.h"
#include "cues/touch_answers.h"
#include "game/register_game.h"
#include "kitchen/progress.h"
#include "platform/bounded_input.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "replay/replay.h"
#include "web/browser.h"
#include "web/page_audio.h"
#include "web/stored_settings.h"

extern "C" void tb_keep_sdl_helpers();  // src/web/page/library.js

namespace {

// Where the page's data package puts the scenes and the art.
constexpr const char* kScenes = "/data/scenes";
constexpr const char* kAssets = "/data/assets";
constexpr const char* kStoreName = "tinybakery.settings";

EM_JS(void, page_ended, (), {
    if (typeof tbEnded === "function") tbEnded();
});

// The page's "?scene=NAME" (QA starts a scene as --scene does), or null; the caller frees it.
EM_JS(char*, asked_scene, (), {
    var s = new URLSearchParams(location.search).get("scene");
    if (!s) return 0;
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

// The page's second data package (every scene but the first, the other pictures, the sounds)
// is in; page.js loads it behind the first picture.
EM_JS(bool, rest_in, (), { return !!Module.tbRestIn; });

// Decodes a sound when the page has a moment between frames (no threads in the page).
EM_JS(void, decode_later, (), {
    var go = function() { Module._tb_decode(); };
    if (typeof requestIdleCallback === "function") requestIdleCallback(go, {timeout: 500});
    else setTimeout(go, 20);
});

EM_JS(void, page_started, (), {
    if (typeof tbStarted === "function") tbStarted();
});

struct Page {
    tb::ScriptRegistry registry;
    tb::web::LocalStorage storage;
    std::unique_ptr<tb::web::StoredSettings> settings;
    tb::web::BrowserDevice device;
    std::unique_ptr<tb::app::GatedDevice> gated;  // asks a grown-up before a link leaves
    std::unique_ptr<tb::app::SdlAudio> audio;
    std::unique_ptr<tb::web::PageAudio> gameAudio;  // holds sounds until they are in
    std::unique_ptr<tb::Game> game;
    std::unique_ptr<tb::app::Window> window;
    // The trace, for the page's tests; off until asked for, so play keeps nothing.
    std::ostringstream traceText;
    std::unique_ptr<tb::Replay> trace;
    bool tracing = false;
    std::unique_ptr<tb::AutoPlayer> bot;
    std::string reply;  // what the last tb_* call returned
    bool firstShown = false;
};

Page* page = nullptr;

void warn(const std::string& line) { emscripten_log(EM_LOG_WARN, "%s", line.c_str()); }

void frame() {
    if (!page->gameAudio->in()) {
        if (rest_in()) {
            page->gameAudio->soundsIn();
            page->audio->queueAll();
            decode_later();
        } else {
            // Until the other scenes are in, no touch may lead to one: a touch now is let go.
            SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
            SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
        }
    }
    if (!page->window->pass()) {
        emscripten_cancel_main_loop();
        page_ended();
        return;
    }
    if (!page->firstShown && page->game->scene()) {
        page->firstShown = true;
        page_started();
    }
}

}  // namespace

extern "C" {

/// The game's state for the page's tests: scene, clock, settings, and the bot's result.
EMSCRIPTEN_KEEPALIVE const char* tb_state() {
    nlohmann::json s{{"scene", page->game->sceneName()},
                     {"time", page->game->time()},
                     {"frame", page->game->frameCount()},
                     {"paused", page->window->paused()},
                     {"settings", page->settings->all()}};
    if (page->bot)
        s["autoplay"] = {{"finished", page->bot->finished()}, {"won", page->bot->won()},
                         {"failure", page->bot->failure()}};
    page->reply = s.dump();
    return page->reply.c_str();
}

/// Where a press on the named object lands, in the 960 x 640 virtual pixels; null if none.
EMSCRIPTEN_KEEPALIVE const char* tb_where(const char* name) {
    nlohmann::json out;
    if (tb::GameObject* o = page->game->find(name)) {
        tb::Vec3 w = o->volume ? o->toWorld({o->volume->offset.x, o->volume->offset.y, 0}) : o->worldPosition();
        tb::Vec2 v = page->game->camera().worldToScreen(w);
        out = {{"x", v.x}, {"y", v.y}};
    }
    page->reply = out.dump();
    return page->reply.c_str();
}

/// The trace lines written since the last call (the first call turns the trace on).
EMSCRIPTEN_KEEPALIVE const char* tb_trace() {
    page->tracing = true;
    page->reply = page->traceText.str();
    page->traceText.str({});
    return page->reply.c_str();
}

/// Decodes the next sound ahead of its first use; called between frames.
EMSCRIPTEN_KEEPALIVE void tb_decode() {
    if (page->audio->decodeNext()) decode_later();
}

/// The autoplay bot plays this level of this dish (1 donuts to 4 tarts) from the main menu.
EMSCRIPTEN_KEEPALIVE void tb_autoplay(int dish, int level) {
    tb::AutoPlayer::Options o;
    o.dish = dish;
    o.level = level;
    page->bot = std::make_unique<tb::AutoPlayer>(*page->game, o);
}

}  // extern "C"

int main() {
    // The page is the display; the window's own check looks for a driver by name.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    // WebGL: the software path fills a canvas of CSS pixels only, a blurred picture on a tablet.
    setenv("TB_RENDERER", "gpu", 0);
    tb_keep_sdl_helpers();
    page = new Page;  // lives as long as the page: main returns while the frames go on
    tb::registerGameScripts(page->registry);
    page->settings = std::make_unique<tb::web::StoredSettings>(page->storage, kStoreName, warn, tb::checkStoredSetting);
    page->gated = std::make_unique<tb::app::GatedDevice>(page->device, *page->settings, TB_HOMEPAGE);
    page->audio = std::make_unique<tb::app::SdlAudio>(kAssets, warn);

    tb::GameServices services;
    services.registry = &page->registry;
    services.settings = page->settings.get();
    services.device = page->gated.get();
    page->gameAudio = std::make_unique<tb::web::PageAudio>(*page->audio);
    services.audio = page->gameAudio.get();
    services.scenesDir = kScenes;
    services.seed = uint64_t(tb::web::nowSeconds() * 1000);
    page->game = std::make_unique<tb::Game>(services);
    tb::Game& game = *page->game;
    tb::installTouchAnswers(game);
    // A page cannot close itself: the game's own quit stays in the game, as in kiosk mode.
    game.lockQuit(true);

    page->trace = std::make_unique<tb::Replay>(game, &page->traceText, 60, tb::Replay::Hooks{});
    game.setEventSink([](const tb::TraceEvent& ev) {
        if (page->tracing) page->trace->write(ev);
    });
    game.log().addSink([](const std::string& line, bool warning) {
        if (page->tracing) page->trace->write(tb::TraceEvent(warning ? "warning" : "log").text("text", line));
        if (warning) warn(line);
    });
    std::string first = "mainmenu";
    if (char* asked = asked_scene()) {
        std::error_code ec;
        if (tb::validSceneName(asked) && std::filesystem::is_regular_file(std::string(kScenes) + "/" + asked + ".json", ec))
            first = asked;
        std::free(asked);
    }
    game.loadScene(first);

    tb::app::WindowOptions opt;
    opt.assetsDir = kAssets;
    opt.audio = page->audio.get();
    opt.clock = tb::web::nowSeconds;
    opt.artWorkers = -1;  // no threads in the page: pictures are made between frames
    opt.highDpi = true;   // a tablet's finer pixels, not a blurred picture scaled up
    opt.openLink = [](const std::string& url) { return page->gated->openNow(url); };
    opt.beforeFrame = [](tb::Game&) {
        if (page->bot && !page->bot->finished() && page->gameAudio->in()) page->bot->tick();
        return true;
    };
    page->window = std::make_unique<tb::app::Window>(game, opt);
    std::string error;
    if (!page->window->open(error)) {
        warn("tinybakery: " + error);
        page_ended();
        return 1;
    }
    page->gated->ask = [](const std::string& url) { page->window->askForLink(url); };
    emscripten_set_main_loop(frame, 0, false);  // at the page's animation frames
    return 0;
}
