#include "app/window_loop.h"
#include "app/render_choice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_cards.h"
#include "app/ads_overlay.h"
#include "app/full_screen.h"
#include "app/input_router.h"
#include "app/overlay_draw.h"
#include "app/parents_menu.h"
#include "app/renderer.h"
#include "app/sdl_audio.h"
#include "app/ways_draw.h"
#include "app/ways_hands.h"
#include "app/ways_page.h"
#include "kitchen/dishes.h"
#include "kitchen/progress.h"
#include "platform/ads_service.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/language.h"
#include "platform/settings.h"
#include "platform/ways_settings.h"
#include "replay/recorder.h"

namespace tb::app {

namespace {

SDL_Renderer* g_renderer = nullptr;
// After a stall (a dragged window, a slow disk) the game skips ahead at most this much
// instead of racing through the backlog.
constexpr double kMaxCatchUp = 0.25;
// A 60 Hz display's frames arrive a little early or late; a step counts as due that much
// early, so they do not beat into frames of zero and two steps. Long runs still keep real time.
constexpr double kJitter = 0.002;
// A replay shows a new scene once its pictures are in or after this much game time.
constexpr double kScriptHoldSeconds = 0.1;
// Pictures turned into textures for longer than this leave the draw to the next frame.
constexpr double kPumpFrameSeconds = 0.008;

// With TB_FRAME_LOG=FILE the window notes, for bench/window_figures.py, when its first
// picture was shown and how long its longest frames took, overall and per visit of a scene;
// written when the window closes.
struct FrameLog {
    struct Scene {
        std::string name;
        double longest = 0, busy = 0, from = 0, to = 0;  // game times of its first and last frame
        long drawn = 0, over33 = 0;
    };
    std::string path = std::getenv("TB_FRAME_LOG") ? std::getenv("TB_FRAME_LOG") : "";
    double firstShown = 0, longest = 0, busy = 0;
    long drawn = 0, over33 = 0;
    std::string longestScene, renderer;
    std::vector<Scene> scenes;  // one per visit, in order
    // What the longest frames spent their time on.
    struct Parts {
        double step = 0, pump = 0, key = 0, draw = 0, present = 0, copy = 0, text = 0, prepare = 0;
        double flush = 0, scale = 0, send = 0;  // the present's parts: drawing, scaling up, to the display
        long copies = 0, copyPixels = 0, textures = 0, texturePixels = 0, areaPixels = 0;
        long quads = 0, turned = 0, quadPixels = 0;
    };
    struct Worst {
        double seconds, gameTime;
        std::string scene;
        Parts parts;
    };
    Parts now;
    std::vector<Worst> worst;
    static constexpr size_t kWorst = 12;
    // `showsScene`: the frame shows a scene (the very first ones come before it is loaded).
    void frame(double seconds, double gameTime, const std::string& scene, bool showsScene, bool shown) {
        if (path.empty()) return;
        drawn += shown;
        if (showsScene && firstShown == 0) {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            firstShown = double(ts.tv_sec) + ts.tv_nsec * 1e-9;
        }
        busy += seconds;
        over33 += seconds > 0.033;
        if (seconds > longest) { longest = seconds; longestScene = scene; }
        if (scenes.empty() || scenes.back().name != scene) scenes.push_back({scene, 0, 0, gameTime});
        Scene& visit = scenes.back();
        visit.busy += seconds;
        visit.to = gameTime;
        visit.drawn += shown;
        visit.over33 += seconds > 0.033;
        visit.longest = std::max(visit.longest, seconds);
        note(seconds, gameTime, scene);
    }
    void note(double seconds, double gameTime, const std::string& scene) {
        if (path.empty()) return;
        if (worst.size() < kWorst || seconds > worst.back().seconds) {
            if (worst.size() == kWorst) worst.pop_back();
            auto at = std::find_if(worst.begin(), worst.end(), [&](const Worst& w) { return w.seconds < seconds; });
            worst.insert(at, Worst{seconds, gameTime, scene, now});
        }
        now = {};
    }
    nlohmann::json worstFrames() const {
        auto out = nlohmann::json::array();
        auto ms = [](double s) { return std::round(s * 1e5) / 100; };
        for (auto& w : worst)
            out.push_back({{"ms", ms(w.seconds)}, {"t", w.gameTime}, {"scene", w.scene}, {"step_ms", ms(w.parts.step)},
                           {"pump_ms", ms(w.parts.pump)}, {"key_ms", ms(w.parts.key)}, {"draw_ms", ms(w.parts.draw)},
                           {"present_ms", ms(w.parts.present)}, {"flush_ms", ms(w.parts.flush)}, {"scale_ms", ms(w.parts.scale)},
                           {"send_ms", ms(w.parts.send)}, {"copies", w.parts.copies},
                           {"copy_ms", ms(w.parts.copy)}, {"text_ms", ms(w.parts.text)}, {"prepare_ms", ms(w.parts.prepare)},
                           {"copy_px", w.parts.copyPixels}, {"textures", w.parts.textures},
                           {"texture_px", w.parts.texturePixels}, {"area_px", w.parts.areaPixels},
                           {"quads", w.parts.quads}, {"turned", w.parts.turned}, {"quad_px", w.parts.quadPixels}});
        return out;
    }
    void write() const {
        if (path.empty()) return;
        long peakKiB = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::atol(line.c_str() + 6);
        auto visits = nlohmann::json::array();
        for (auto& s : scenes)
            visits.push_back({{"scene", s.name}, {"longest_frame_s", s.longest}, {"frames_drawn", s.drawn},
                              {"frames_over_33ms", s.over33}, {"busy_s", s.busy}, {"seconds", s.to - s.from}});
        std::ofstream(path) << nlohmann::json{{"first_shown_unix", firstShown}, {"longest_frame_s", longest},
                                              {"busy_s", busy}, {"longest_frame_scene", longestScene},
                                              {"frames_drawn", drawn}, {"renderer", renderer},
                                              {"frames_over_33ms", over33}, {"peak_rss_kib", peakKiB},
                                              {"scenes", visits}, {"worst_frames", worstFrames()}}.dump()
                            << '\n';
    }
};

FrameLog& frameLog() {
    static FrameLog log;
    return log;
}

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

SDL_Renderer* windowRenderer() { return g_renderer; }

bool displayAvailable(std::string& error) {
    if (envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return true;
    error = "no display to open the game's window on (DISPLAY is not set); use --headless to run without one";
    return false;
}

Window::Window(Game& game, WindowOptions opt) : game_(game), opt_(std::move(opt)) {
    ParentsMenu::Actions a;
    a.setMuted = [this](bool on) { setMuted(on); };
    a.setFullscreen = [this](bool on) { setFullscreen(on); };
    a.home = [this] {
        game_.loadScene("mainmenu");
        if (opt_.recorder) opt_.recorder->scene("mainmenu");
    };
    a.quit = [this] { closed_ = true; };
    a.setCards = [this](bool on) {
        game_.setSetting(ads::kCardsKey, on ? 1 : 0);
        if (opt_.recorder) {
            opt_.recorder->setting(ads::kCardsKey, on ? 1 : 0);
            opt_.recorder->network(game_.device().networkReachable());
        }
    };
    a.resetDish = [this](int dish) {
        resetDish(game_, dish);
        if (opt_.recorder) opt_.recorder->setting(progressKey(dish), 0);
        // The dish's level screen reads its locks as it starts: shown now, it starts again.
        if (const char* levels = levelSelectionOfDish(dish); *levels && game_.sceneName() == levels) {
            game_.loadScene(levels);
            if (opt_.recorder) opt_.recorder->scene(levels);
        }
    };
    a.openLink = [this](const std::string& url) { return opt_.openLink && opt_.openLink(url); };
    a.setLanguage = [this](int language) {
        useLanguage(language);
        game_.settings().set(kLanguageKey, language);
        if (opt_.recorder) opt_.recorder->setting(kLanguageKey, language);
        if (opt_.audio) opt_.audio->useVoice(voice());
    };
    a.ways = [this] {
        parents_->close();
        waysPage_->show();
    };
    parents_ = std::make_unique<ParentsMenu>(std::move(a), uint64_t(SDL_GetPerformanceCounter()));
    waysPage_ = std::make_unique<WaysPage>(readWays(game_.settings()), [this](const WaysSettings& w) {
        writeWays(game_.settings(), w);
        applyWays(w, true);
    });
    parents_->linksOff = opt_.kiosk || !opt_.openLink;
    parents_->muted = opt_.muted;
    parents_->fullscreen = opt_.fullscreen || opt_.kiosk;
    parents_->cards = game_.settings().get(ads::kCardsKey) == 1;
}

Window::~Window() {
    // Off the screen at once: what is left to free should not keep a closed window up.
    if (win_) SDL_HideWindow(win_);
    if (win_) frameLog().write();
    if (g_renderer == sdl_) g_renderer = nullptr;
    router_.reset();
    hands_.reset();
    full_.reset();
    renderer_.reset();  // its textures go before the renderer
    if (sdl_) scaledOut_.release(sdl_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (win_) SDL_DestroyWindow(win_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (opt_.audio) opt_.audio->pause(false);
}

double Window::now() const {
    if (opt_.clock) return opt_.clock();
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

bool Window::open(std::string& error) {
    // Left to itself SDL tries every video driver, and with no display one of them "works"
    // and the game runs where nobody can see it.
    if (!displayAvailable(error)) return false;
    if (!envSet("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, envSet("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot reach the display: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // A child's first tap on an unfocused window should count.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window surface as plain memory the X server copies from, not a GL texture: the
    // software renderer draws into it and only the changed rectangle is sent. (An
    // environment variable of the same name still wins over these hints.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bool full = opt_.fullscreen || opt_.kiosk;
    win_ = SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt_.width,
                            opt_.height, SDL_WINDOW_RESIZABLE | (opt_.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (!win_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Made windowed and switched at once: the way back then knows the window's own size.
    full_ = std::make_unique<FullScreen>(win_);
    full_->set(full);
    RenderChoice choice = chooseRenderer(win_, renderWish(std::getenv("TB_RENDERER")));
    sdl_ = choice.renderer;
    // On stderr, not in the log: the log is part of the trace, which a window run shares
    // with the same run headless.
    std::fprintf(stderr, "tinybakery: drawing with %s\n", choice.why.c_str());
    frameLog().renderer = choice.why;
    if (!sdl_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // After the renderer: making a GL renderer may replace the window, and its icon with it.
    std::filesystem::path icon = opt_.assetsDir / "art" / "app_icon.svg";
    if (SDL_RWops* rw = SDL_RWFromFile(icon.c_str(), "rb")) {
        if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(win_, s);
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    vsync_ = info.flags & SDL_RENDERER_PRESENTVSYNC;
    onSurface_ = info.flags & SDL_RENDERER_SOFTWARE;
    g_renderer = sdl_;
    ArtOptions art{opt_.rasterCache, true, opt_.artWorkers};
    renderer_ = std::make_unique<Renderer>(sdl_, opt_.assetsDir, [this](const std::string& l) { game_.log().warning(l); }, art);
    renderer_->watch(game_);
    renderer_->setKeep(onSurface_ ? Renderer::Keep::output : Renderer::Keep::canvas);
    renderer_->layout(game_.camera());
    prefetched_ = opt_.scenesDir.empty();
    router_ = std::make_unique<InputRouter>(win_, *renderer_, opt_.stepWays ? raw_ : game_.input());
    hands_ = std::make_unique<WaysHands>();
    WaysSettings run = waysPage_->settings();
    if (opt_.switchKey >= 0) run.switchKey = opt_.switchKey;
    if (opt_.nextKey >= 0) run.nextKey = opt_.nextKey;
    applyWays(run, false);
    if (opt_.audio) opt_.audio->setMuted(opt_.muted);
    last_ = now();
    return true;
}

void Window::setFullscreen(bool on) {
    parents_->setFullscreen(on);
    if (full_) full_->set(on);
}

void Window::setMuted(bool on) {
    parents_->setMuted(on);
    if (opt_.audio) opt_.audio->setMuted(on);
}

void Window::askForLink(const std::string& url) { parents_->requestLink(url); }

// A choice on the "Ways to play" page holds from the next step on; the command line's choice
// holds only until then.
void Window::applyWays(const WaysSettings& w, bool toWays) {
    if (opt_.audio) opt_.audio->setVolumes(w.volume[0] / 100.f, w.volume[1] / 100.f, w.volume[2] / 100.f);
    if (!hands_) return;
    hands_->switchKey = w.switchKey;
    hands_->nextKey = w.nextKey;
    hands_->screenSwitch = w.screenSwitch;
    if (opt_.ways && toWays) {
        opt_.ways->setWay(w.way);
        opt_.ways->setScanStep(w.scanStep);
        opt_.ways->setDwellTime(w.dwellTime);
    }
}

bool Window::paused() const { return focusLost_ || minimised_ || parents_->modal() || waysPage_->open(); }

// The clock, tweens and timers stop with the steps; sounds are held where they are.
void Window::updatePause() {
    bool p = paused();
    if (p == pausedNow_) return;
    pausedNow_ = p;
    if (opt_.audio) opt_.audio->pause(p);
    last_ = now();
    owed_ = 0;
}

// Presses and releases go to the parents' layer first; what it takes the game never sees.
bool Window::pointer(const SDL_Event& e) {
    auto at = [&](float wx, float wy) { return renderer_->windowToVirtual(int(wx), int(wy)); };
    auto atFinger = [&](float x, float y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(win_, &w, &h);
        return at(x * w, y * h);
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        return parents_->press(at(e.button.x, e.button.y), now()) || cardPress(at(e.button.x, e.button.y));
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        return parents_->release(at(e.button.x, e.button.y));
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        return parents_->press(atFinger(e.tfinger.x, e.tfinger.y), now()) || cardPress(atFinger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        return parents_->release(atFinger(e.tfinger.x, e.tfinger.y));
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION: return parents_->modal() || parents_->holding();
    default: return false;
    }
}

// A press on an ad card answers as the kitchens' buttons do: a tap on the close button, a
// shake and "notnow" anywhere else. The press still goes on to the ads service.
bool Window::cardPress(Vec2 p) {
    AdsView v = game_.ads().view();
    if (!v.card) return false;
    Rect c = v.closeArea;
    bool onClose = v.closeShown && p.x >= c.x && p.x <= c.x + c.w && p.y >= c.y && p.y <= c.y + c.h;
    if (!onClose) cardPoke_ = now();
    if (opt_.audio) opt_.audio->playClip(onClose ? "tap" : "notnow", onClose ? 0.7f : 0.6f);
    return false;
}

bool Window::handle(const SDL_Event& e, bool routeFinger) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        exposed_ = true;  // the window system may have lost or resized what was shown
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        default: break;
        }
        return true;
    }
    // A switch key row waits: the next key is the answer, whatever its job elsewhere.
    if (waysPage_->waitingForKey() && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) waysPage_->key(e.key.keysym.sym);
        return true;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        SDL_Keycode k = e.key.keysym.sym;
        Uint16 mod = e.key.keysym.mod;
        if (k == SDLK_F11 && !opt_.kiosk) {
            setFullscreen(!parents_->fullscreen);
            return true;
        }
        if (k == SDLK_m && !(mod & (KMOD_CTRL | KMOD_ALT))) {
            setMuted(!parents_->muted);
            return true;
        }
        if (k == SDLK_p && (mod & KMOD_CTRL) && (mod & KMOD_SHIFT)) {
            parents_->open();
            return true;
        }
        if (parents_->modal() && k == SDLK_ESCAPE) {
            parents_->close();
            return true;
        }
    }
    if (parents_->modal() && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)) return true;  // the game is paused
    if (waysPage_->open()) {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) waysPage_->press(renderer_->windowToVirtual(e.button.x, e.button.y));
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) waysPage_->release(renderer_->windowToVirtual(e.button.x, e.button.y));
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) waysPage_->close();
        return true;
    }
    if (pointer(e)) return true;
    if (hands_ && opt_.stepWays && opt_.ways->way() != InputWay::Touch) {
        const bool mouse = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
        Vec2 at = mouse ? renderer_->windowToVirtual(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x,
                                                     e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y)
                        : Vec2{};
        const InputWay way = opt_.ways->way();
        hands_->screenSwitch = waysPage_->settings().screenSwitch && (way == InputWay::Switch1 || way == InputWay::Switch2);
        if (hands_->handle(e, at)) return true;
    } else if (hands_ && (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED)) {
        hands_->handle(e, {});
    }
    if (routeFinger) router_->handle(e);
    return true;
}

bool Window::pass() {
    SDL_Event e;
    // Nothing to show: sleep until an event arrives or the next step is due (while paused,
    // until an event or a tenth of a second, for the parents' corner hold).
    // Whole milliseconds rounded up: rounded down, the loop would wake just short of the step
    // and poll the display until it is due.
    double due = pausedNow_ ? 0.1 : kStepSeconds - kJitter - owed_ - (now() - last_);
    if (!opt_.clock && due > 0 && SDL_WaitEventTimeout(&e, int(std::ceil(due * 1000))))
        if (!handle(e, true)) closed_ = true;
    while (SDL_PollEvent(&e))
        if (!handle(e, true)) closed_ = true;
    busyFrom_ = now();  // awake from here: the frame's own work
    parents_->update(now());
    updatePause();
    if (closed_) return false;
    double t = now();
    if (pausedNow_) {
        last_ = t;
        if (minimised_) return true;  // nothing to show
    } else {
        owed_ += std::min(t - last_, kMaxCatchUp);
        last_ = t;
    }
    // Whole fixed steps, as headless: the game plays the same on a 30, 60 or 144 Hz display,
    // and a replay recorded here plays back the same with no window.
    double stepFrom = now();
    while (!pausedNow_ && owed_ >= kStepSeconds - kJitter) {
        if (opt_.beforeFrame && !opt_.beforeFrame(game_)) return false;
        if (opt_.stepWays) {
            opt_.ways->step(hands_->hands(raw_, opt_.ways->way()), kStepSeconds);
            hands_->stepped();
            // A short sound as the highlight reaches each thing.
            if (opt_.ways->highlightSerial() != highlightSerial_ && opt_.audio && opt_.ways->highlight())
                opt_.audio->playClip("count", 0.5f);
            highlightSerial_ = opt_.ways->highlightSerial();
        }
        if (opt_.recorder && steps_ > 0) opt_.recorder->beforeStep(game_.input(), game_.camera());
        game_.frame(kStepSeconds);
        ++steps_;
        router_->beginFrame();
        owed_ -= kStepSeconds;
        if (game_.quitRequested()) return false;
    }
    frameLog().now.step = now() - stepFrom;
    draw(false);
    return true;
}

bool Window::showStep() {
    if (busyFrom_ == 0) busyFrom_ = now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handle(e, false)) closed_ = true;
    if (closed_) return false;
    scripted_ = true;
    frameLog().now.step = now() - busyFrom_;  // the replay's game frame ran just before
    draw(false);
    double t = now();
    if (scriptStart_ < 0) scriptStart_ = t;
    double due = scriptStart_ + double(++scriptSteps_) * kStepSeconds;
    if (due > t + 0.001 && !opt_.clock) SDL_Delay(Uint32((due - t) * 1000));
    busyFrom_ = now();  // the next step's own work (its game frame, then its draw) starts here
    return true;
}

// Draws only when the picture changed: a still menu then costs a few microseconds a step
// instead of a full draw and present.
void Window::draw(bool always) {
    FrameLog& log = frameLog();
    auto undrawn = [&] { log.frame(now() - busyFrom_, game_.time(), game_.sceneName(), false, false); };
    double t0 = now();
    if (onSurface_ && scaledOut_.fit(sdl_, win_)) {
        renderer_->setOutputFactor(scaledOut_.factor());
        exposed_ = true;
    }
    ArtCache& art = renderer_->art();
    ScaledArt& copies = renderer_->scaled();
    art.made = art.madePixels = copies.made = copies.madePixels = 0;
    art.textSeconds = copies.madeSeconds = renderer_->prepareSeconds = 0;
    renderer_->quads = renderer_->turnedQuads = renderer_->quadPixels = 0;
    if (opt_.audio) opt_.audio->pump();  // sounds whose clips were still being decoded
    bool swapped = renderer_->pump() || swapOwed_;
    log.now.pump = now() - t0;
    swapOwed_ = false;
    // Large pictures just made textures took this frame: the picture they change comes next.
    if (swapped && log.now.pump > kPumpFrameSeconds) {
        swapOwed_ = true;
        return undrawn();
    }
    // The last picture stays up until the new scene's are made; a replay holds it only briefly,
    // so that it shows every scene it visits.
    if (renderer_->holding(game_, scripted_ ? kScriptHoldSeconds : Renderer::kHoldSeconds)) return undrawn();
    double t1 = now();
    parents_->savesFailing = game_.settings().savesFailing();
    double sincePoke = now() - cardPoke_;
    const uint64_t ways = opt_.ways ? waysRingLook(*opt_.ways) * 0xc2b2ae3d27d4eb4full : 0;
    const uint64_t card = uint64_t(cardLook(game_.ads().view(), 0, sincePoke).shake + 64) << 40;
    const uint64_t layers = ((parents_->look() ^ card) * 0x9e3779b97f4a7c15ull) ^ ways ^ (waysPage_->look() * 0x165667b19e3779f9ull);
    uint64_t over = renderer_->overlayKey(game_) ^ layers;
    uint64_t key = renderer_->pictureKey(game_) ^ layers;
    log.now.key = now() - t1;
    if (!always && !exposed_ && !swapped && key == shownKey_) {
        if (onSurface_ && scaledOut_.showingFirst()) {
            SDL_Rect shown[ChangedRects::kMax];
            int n = scaledOut_.present(sdl_, win_, ChangedRects{}, shown);
            if (n > 0) SDL_UpdateWindowSurfaceRects(win_, shown, n);
        }
        return undrawn();
    }
    // What lies over the game is not in the kept picture's digests (pictures swapped in are
    // redrawn where they are drawn: see Renderer::pump).
    if (exposed_ || over != shownOverlay_) renderer_->invalidate();
    double t2 = now();
    renderer_->draw(game_, true);
    const ChangedRects& area = renderer_->changed();
    log.now.draw = now() - t2;
    double t3 = now();
    if (!area.empty()) {
        // Overlays are drawn once per changed rectangle, each clipped to it: outside them the
        // game was not redrawn, and a translucent overlay must not blend over itself.
        for (int i = 0; i < area.size(); ++i) {
            renderer_->overlayPass(i);
            drawAds(*renderer_, game_, sincePoke);
            if (opt_.ways && !parents_->modal() && !waysPage_->open()) drawWaysRing(*renderer_, *opt_.ways);
            drawParentsMenu(*renderer_, *parents_);
            drawWaysPage(*renderer_, *waysPage_);
        }
        renderer_->overlayPass(0);
        SDL_RenderSetClipRect(sdl_, nullptr);
        if (opt_.afterDraw) opt_.afterDraw();
        if (onSurface_ && scaledOut_.factor() > 1) {
            SDL_RenderFlush(sdl_);
            log.now.flush = now() - t3;
            double t4 = now();
            SDL_Rect shown[ChangedRects::kMax];
            int n = scaledOut_.present(sdl_, win_, area, shown);
            double t5 = now();
            log.now.scale = t5 - t4;
            if (n > 0) SDL_UpdateWindowSurfaceRects(win_, shown, n);
            log.now.send = now() - t5;
        } else if (onSurface_) {
            // The surface keeps the rest of the picture: send the X server only what changed.
            SDL_RenderFlush(sdl_);
            log.now.flush = now() - t3;
            double t5 = now();
            SDL_UpdateWindowSurfaceRects(win_, area.begin(), area.size());
            log.now.send = now() - t5;
        } else {
            SDL_RenderPresent(sdl_);
        }
    }
    log.now.present = now() - t3;
    log.now.textures = art.made;
    log.now.texturePixels = art.madePixels;
    log.now.copies = copies.made;
    log.now.quads = renderer_->quads;
    log.now.turned = renderer_->turnedQuads;
    log.now.quadPixels = renderer_->quadPixels;
    log.now.copy = copies.madeSeconds;
    log.now.text = art.textSeconds;
    log.now.prepare = renderer_->prepareSeconds;
    log.now.copyPixels = copies.madePixels;
    log.now.areaPixels = area.pixels();
    log.frame(now() - busyFrom_, game_.time(), game_.sceneName(), game_.scene() && !area.empty(), true);
    shownKey_ = key;
    shownOverlay_ = over;
    exposed_ = false;
    if (!prefetched_) {  // after the first picture is up, so it never waits for this
        prefetched_ = true;
        renderer_->prefetchScenes(opt_.scenesDir);
    }
}

int runWindow(Game& game, const WindowOptions& opt) {
    Window w(game, opt);
    std::string error;
    if (!w.open(error)) {
        std::fprintf(stderr, "tinybakery: %s\n", error.c_str());
        return 1;
    }
    while (w.pass()) {}
    if (opt.recorder) opt.recorder->finish();
    return 0;
}

}  // namespace tb::app
