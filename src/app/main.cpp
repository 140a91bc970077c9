// tinybakery: the game in a window, or headless on a simulated clock for replays and shots.
// main() checks the options, sets up one run and hands it to the function of its mode.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include "app/data_dirs.h"
#include "app/front_end.h"
#include "app/gated_device.h"
#include "app/options.h"
#include "autoplay/autoplay.h"
#include "autoplay/sweep.h"
#include "platform/ways_settings.h"
#include "cues/touch_answers.h"
#include "game/register_game.h"
#include "kitchen/progress.h"
#include "platform/bounded_input.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/language.h"
#include "platform/output_file.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/shot_file.h"
#include "replay/recorder.h"
#include "replay/replay.h"
#include "replay/check_scenes.h"

namespace fs = std::filesystem;
using tb::app::Options;

namespace {

constexpr int kGoOn = -1;  // a step's result when the run goes on

struct Shot {
    double t;
    std::string file;
};

bool parseShot(const std::string& s, Shot& out) {
    auto colon = s.find(':');
    if (colon == std::string::npos) return false;
    // Bounded like a replay's waits: "inf" or 1e300 would run the clock for ever.
    auto t = tb::parseNumber(s.substr(0, colon), tb::app::kMaxRunSeconds);
    if (!t || *t < 0) return false;
    out.t = *t;
    out.file = s.substr(colon + 1);
    return !out.file.empty();
}

// Everything one run holds, whatever its mode; members go in the reverse of this order.
struct Run {
    explicit Run(const Options& opt) : o(opt) {}
    // Whichever way the run ends, a last save that failed is told while the log still reaches the trace.
    ~Run() {
        if (settings && game) settings->flush();
    }
    const Options& o;
    bool window = false, scripted = false;
    tb::DataDirs dirs;
    fs::path shotsDir;  // where a script's shots go
    tb::ScriptRegistry registry;
    std::vector<Shot> shots;
    tb::app::FrontEnd* sdl = nullptr;  // SDL is loaded only when the run needs it
    std::unique_ptr<tb::Settings> settings;
    tb::Log* gameLog = nullptr;
    std::vector<std::string> earlyWarnings;
    std::unique_ptr<tb::Device> device;
    tb::SimulatedDevice* simulated = nullptr;
    std::unique_ptr<tb::AudioOut> audio;
    tb::GameServices services;
    std::unique_ptr<tb::app::GatedDevice> gated;  // the window asks a grown-up before a link leaves
    std::unique_ptr<tb::Game> game;
    tb::OutputFile traceFile;
    size_t nextShot = 0;
    int shotErrors = 0;
    std::unique_ptr<tb::app::GameWindow> win;
    std::unique_ptr<tb::Replay> replay;
    std::unique_ptr<tb::AutoPlayer> bot;
    std::unique_ptr<tb::WaysInput> ways;
    tb::OutputFile recordFile;
    std::unique_ptr<tb::Recorder> recorder;

    tb::app::FrontEnd* loadSdl() {
        std::string error;
        if (!sdl && !(sdl = tb::app::loadFrontEnd(error))) std::cerr << "tinybakery: " << error << '\n';
        return sdl;
    }
    // A script's shot is written only below shotsDir; one from the command line where it says.
    bool saveShot(tb::Game& g, const std::string& file, bool fromScript) {
        std::string png, error;
        const bool ok = loadSdl() && sdl->shotPng(g, dirs.assets, png, error) &&
                        (fromScript ? tb::writeScriptShot(shotsDir, file, std::move(png), error)
                                    : tb::writeShot(file, std::move(png), error));
        if (!ok && !error.empty()) std::cerr << "shot " << file << ": " << error << '\n';
        return ok;
    }
    // Every shot due by now.
    void shotsDue(tb::Game& g) {
        while (nextShot < shots.size() && g.time() + 1e-9 >= shots[nextShot].t) {
            if (!saveShot(g, shots[nextShot].file, false)) ++shotErrors;
            ++nextShot;
        }
    }
};

std::optional<std::string> checkAnySetting(const std::string& key, int value) {
    if (auto why = tb::checkStoredSetting(key, value)) return why;
    return tb::checkWaysSetting(key, value);
}

int findDirs(Run& run) {
    const Options& o = run.o;
    if (!o.dataDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(fs::path(o.dataDir) / "scenes", ec) || !fs::is_directory(fs::path(o.dataDir) / "assets", ec)) {
            std::cerr << "tinybakery: --data-dir " << o.dataDir << " holds no scenes/ and assets/ folders\n";
            return 2;
        }
        run.dirs.scenes = fs::path(o.dataDir) / "scenes";
        run.dirs.assets = fs::path(o.dataDir) / "assets";
    }
    if (!o.scenesDir.empty()) run.dirs.scenes = o.scenesDir;
    if (!o.assetsDir.empty()) run.dirs.assets = o.assetsDir;
    return kGoOn;
}

// The options that only go together in some ways, and the window's display.
int checkRun(Run& run) {
    const Options& o = run.o;
    {
        // A start scene that cannot load would leave the run empty and still succeed.
        std::error_code ec;
        if (!tb::validSceneName(o.startScene) || !fs::is_regular_file(fs::path(run.dirs.scenes) / (o.startScene + ".json"), ec)) {
            std::cerr << "--scene: no scene named \"" << o.startScene << "\" in " << fs::path(run.dirs.scenes).string() << '\n';
            return 2;
        }
    }
    for (auto& s : o.shotArgs) {
        Shot sh;
        if (!parseShot(s, sh)) {
            std::cerr << "--shot expects T:FILE.png, got \"" << s << "\"\n";
            return 2;
        }
        run.shots.push_back(sh);
    }
    run.window = !o.headless;
    run.scripted = !o.script.empty();
    if (run.scripted || !o.shotsDir.empty()) {
        std::error_code ec;
        run.shotsDir = fs::absolute(o.shotsDir.empty() ? fs::current_path(ec) : fs::path(o.shotsDir), ec);
        if (ec || !fs::is_directory(run.shotsDir, ec)) {
            std::cerr << "tinybakery: the shots folder " << (o.shotsDir.empty() ? "(where the run started)" : o.shotsDir)
                      << " is not a folder\n";
            return 2;
        }
    }
    if (run.window && run.scripted && o.fps != 60) {
        std::cerr << "tinybakery: the window runs 60 steps a second; --fps needs --headless\n";
        return 2;
    }
    if (!o.recordPath.empty() && (o.headless || run.scripted)) {
        std::cerr << "tinybakery: --record writes what a player does in the window; it takes no --headless or --script\n";
        return 2;
    }
    std::string displayError;
    if (run.window && !run.loadSdl()) return 1;
    if (run.window && !run.sdl->displayAvailable(displayError)) {
        std::cerr << "tinybakery: " << displayError << '\n';
        return 1;
    }
    return kGoOn;
}

// The game and its services, the trace, and the first scene.
int startGame(Run& run) {
    const Options& o = run.o;
    const bool headless = o.headless, scripted = run.scripted;
    // Settings: a headless run never touches the player's real progress unless told to.
    // Their warnings (a damaged file) wait for the game's log, which reaches stderr and the trace.
    auto settingsWarn = [&run](const std::string& line) {
        if (run.gameLog) run.gameLog->warning(line);
        else run.earlyWarnings.push_back(line);
    };
    auto warn = [](const std::string& line) { std::cerr << line << '\n'; };
    if (!o.settingsPath.empty()) run.settings = std::make_unique<tb::FileSettings>(o.settingsPath, settingsWarn, checkAnySetting, tb::progressKeys());
    else if (headless || scripted || !o.autoplayDish.empty()) run.settings = std::make_unique<tb::MemorySettings>();  // a demo keeps no progress
    else run.settings = std::make_unique<tb::FileSettings>(tb::defaultSettingsPath(), settingsWarn, checkAnySetting, tb::progressKeys());

    // A script played in the window has the headless device too, so it runs as it does headless.
    if (headless || scripted) {
        auto d = std::make_unique<tb::SimulatedDevice>();
        run.simulated = d.get();
        run.device = std::move(d);
    } else {
        run.device = std::make_unique<tb::SystemDevice>();
    }
    // The language: the desktop's, unless a grown-up chose one before; --language over both, kept.
    int language = tb::currentLanguage();
    if (o.language.empty() && run.settings->has(tb::kLanguageKey)) {
        int stored = run.settings->get(tb::kLanguageKey);
        if (stored >= 0 && stored < tb::kLanguageCount) language = stored;
    }
    if (!o.language.empty()) run.settings->set(tb::kLanguageKey, language);
    tb::useLanguage(language);
    if (!headless) run.audio = run.sdl->openAudio(run.dirs.assets, warn);

    tb::GameServices& services = run.services;
    services.registry = &run.registry;
    services.settings = run.settings.get();
    run.gated = std::make_unique<tb::app::GatedDevice>(*run.device, *run.settings, TB_HOMEPAGE);
    services.device = run.simulated ? run.device.get() : run.gated.get();
    services.audio = run.audio.get();
    services.scenesDir = run.dirs.scenes;
    services.seed = o.seed ? o.seed : (headless || scripted ? 1 : uint64_t(std::random_device{}()));
    run.game = std::make_unique<tb::Game>(services);
    tb::Game& game = *run.game;
    tb::installTouchAnswers(game);
    // The way to play: as stored, unless the command line says.
    run.ways = std::make_unique<tb::WaysInput>(game);
    {
        tb::WaysSettings w = tb::readWays(*run.settings);
        tb::InputWay way = w.way;
        if (!o.inputWay.empty()) tb::parseWay(o.inputWay, way);
        else if (headless || scripted || !o.autoplayDish.empty()) way = tb::InputWay::Touch;  // as recorded
        run.ways->setWay(way);
        run.ways->setScanStep(o.scanStep > 0 ? o.scanStep : w.scanStep);
        run.ways->setDwellTime(o.dwellTime > 0 ? o.dwellTime : w.dwellTime);
    }

    if (std::string why; !o.tracePath.empty() && !run.traceFile.open(o.tracePath, why)) {
        std::cerr << "cannot write the trace to " << o.tracePath << ": " << why << '\n';
        return 2;
    }
    tb::Replay::Hooks hooks;
    hooks.device = run.simulated;
    hooks.shot = [&run](tb::Game& g, const std::string& file) { return run.saveShot(g, file, true); };
    hooks.shotsDir = run.shotsDir;
    std::sort(run.shots.begin(), run.shots.end(), [](const Shot& a, const Shot& b) { return a.t < b.t; });
    hooks.afterFrame = [&run](tb::Game& g) {
        if (run.win && !run.win->showStep()) g.quit();  // closed while a script plays
        run.shotsDue(g);
    };
    run.replay = std::make_unique<tb::Replay>(game, o.tracePath.empty() ? nullptr : &run.traceFile.stream(), o.fps, hooks);
    tb::Replay& replay = *run.replay;
    game.setEventSink([&replay](const tb::TraceEvent& ev) { replay.write(ev); });
    game.log().addSink([&replay](const std::string& line, bool warning) {
        replay.write(tb::TraceEvent(warning ? "warning" : "log").text("text", line));
        if (warning) std::cerr << "warning: " << line << '\n';
    });
    run.gameLog = &game.log();
    for (auto& line : run.earlyWarnings) game.log().warning(line);

    // QA starts a scene deep in a dish's chain (the counter of tarts) as the dish button would.
    for (auto& v : o.valueArgs) {
        const auto eq = v.find('=');
        const auto n = eq == std::string::npos || eq == 0 ? std::nullopt : tb::parseInteger(v.substr(eq + 1), INT32_MIN, INT32_MAX);
        if (!n) {
            std::cerr << "--value expects NAME=N (N a whole number), got \"" << v << "\"\n";
            return 2;
        }
        game.value(v.substr(0, eq)) = int(*n);
    }
    // A script picks its own first scene and applies its opening setup before the first frame.
    if (o.script.empty()) game.loadScene(o.startScene);
    return kGoOn;
}

int setUpAutoplay(Run& run) {
    const Options& o = run.o;
    if (o.autoplayDish.empty()) return kGoOn;
    if (!o.script.empty()) {
        std::cerr << "--autoplay plays by itself: leave out --script\n";
        return 2;
    }
    tb::AutoPlayer::Options ao;
    ao.dish = o.autoplayDish == "donuts" ? 1 : o.autoplayDish == "cupcakes" ? 2 : o.autoplayDish == "pancakes" ? 3 : 4;
    ao.level = o.autoplayLevel;
    ao.ways = run.ways.get();
    // The level asked for is open, as on a device where the earlier ones were played.
    const std::string key = "level" + std::to_string(ao.dish);
    if (run.settings->get(key) < ao.level) run.settings->set(key, ao.level);
    run.bot = std::make_unique<tb::AutoPlayer>(*run.game, ao);
    return kGoOn;
}

int autoplayReport(Run& run) {
    const tb::AutoPlayer& bot = *run.bot;
    const auto& st = bot.stats();
    std::string scenes;
    for (auto& p : bot.path()) scenes += (scenes.empty() ? "" : " > ") + p;
    std::cout << "autoplay " << run.o.autoplayDish << " level " << run.o.autoplayLevel << ": "
              << (bot.won() ? "won" : "gave up: " + bot.failure()) << " at " << run.game->time() << " s; " << st.taps
              << " taps, " << st.drags << " drags, " << st.rubs << " rubs, " << st.turns << " turns, " << st.adsClosed
              << " ads closed; " << scenes << std::endl;
    return bot.won() ? 0 : 1;
}

int openRecording(Run& run) {
    const Options& o = run.o;
    if (o.recordPath.empty()) return kGoOn;
    if (std::string why; !run.recordFile.open(o.recordPath, why)) {
        std::cerr << "tinybakery: cannot write the recording to " << o.recordPath << ": " << why << '\n';
        return 2;
    }
    run.recorder = std::make_unique<tb::Recorder>(run.recordFile.stream());
    run.recorder->begin(run.services.seed, run.services.device->networkReachable(), run.settings->all(), o.startScene);
    return kGoOn;
}

// The window: played by hand (or the bot) until closed; with a script, the script plays in it.
int runWindow(Run& run) {
    const Options& o = run.o;
    tb::Game& game = *run.game;
    tb::app::GatedDevice& gated = *run.gated;
    tb::app::WindowOptions opt;
    if (run.bot)
        opt.beforeFrame = [&run, reported = false](tb::Game&) mutable {
            run.bot->tick();
            if (run.bot->finished() && !reported) reported = (autoplayReport(run), true);
            return true;  // the window stays on the last page until closed
        };
    opt.assetsDir = run.dirs.assets;
    opt.scenesDir = run.dirs.scenes;
    opt.rasterCache = run.sdl->rasterCacheDir();
    opt.fullscreen = o.fullscreen;
    opt.muted = o.mute;
    opt.kiosk = o.kiosk;
    opt.recorder = run.recorder.get();
    opt.ways = run.ways.get();
    opt.stepWays = !run.bot && !run.scripted;  // the bot and a script give the game its hands themselves
    if (!o.kiosk) opt.openLink = [&gated](const std::string& url) { return gated.openNow(url); };
    if (o.kiosk && !run.scripted) game.lockQuit(true);
    run.win = run.sdl->makeWindow(game, opt, run.audio.get());
    std::string error;
    if (!run.win->open(error)) {
        std::cerr << "tinybakery: " << error << '\n';
        return 1;
    }
    if (!o.kiosk) gated.ask = [&run, &gated](const std::string& url) {
        if (run.o.noGate) gated.openNow(url);
        else run.win->askForLink(url);
    };
    if (run.scripted) return kGoOn;
    while (run.win->pass()) {}
    if (run.recorder) run.recorder->finish();
    return 0;
}

// Shots after the end still show the last frame.
int finishShots(Run& run) {
    while (run.nextShot < run.shots.size()) {
        if (!run.saveShot(*run.game, run.shots[run.nextShot].file, false)) ++run.shotErrors;
        ++run.nextShot;
    }
    return run.shotErrors ? 1 : 0;
}

int runScript(Run& run) {
    const std::string& script = run.o.script;
    // Bounded like the settings file: /dev/zero, a FIFO or a huge file is refused at once.
    std::string text, error;
    if (auto r = tb::readBoundedFile(script, tb::Replay::kMaxScriptBytes, text, &error); r != tb::ReadResult::Ok) {
        std::cerr << "cannot read the script " << script << ": it " << tb::describe(r, tb::Replay::kMaxScriptBytes)
                  << (error.empty() ? "" : ": " + error) << '\n';
        return 2;
    }
    if (auto played = run.replay->play(text, run.o.startScene); !played) {
        std::cerr << script << ": " << played.error() << '\n';
        return 1;
    }
    return finishShots(run);
}

int touchReport(Run& run, const char* mode, const tb::StressReport& r) {
    std::cout << mode << r.scenes << " scenes, " << r.touches << " touches, " << r.removed << " objects removed, "
              << r.warnings << " warnings, " << run.game->frameCount() << " frames" << std::endl;
    return r.scenes == int(tb::allScenes().size()) ? 0 : 1;
}

int runStorm(Run& run) {
    auto step = [&run] { run.replay->step(); };
    return touchReport(run, "storm: ", tb::touchStorm(*run.game, step, run.o.storm, run.services.seed));
}

int runSweep(Run& run) {
    auto step = [&run] { run.replay->step(); };
    return touchReport(run, "sweep: ", tb::deletionSweep(*run.game, step, run.o.sweep, 1));
}

int runAutoplay(Run& run) {
    while (!run.bot->finished() && !run.game->quitRequested()) {
        run.bot->tick();
        run.replay->step();
    }
    return autoplayReport(run);
}

// Headless from a scene: for --duration, or until the last shot.
int runScene(Run& run) {
    tb::Game& game = *run.game;
    double until = run.o.duration >= 0 ? run.o.duration : (run.shots.empty() ? 5.0 : run.shots.back().t);
    while (game.time() + 1e-9 < until && !game.quitRequested()) run.replay->step();
    if (game.frameCount() == 0) run.replay->step();
    return finishShots(run);
}

// The run set up, then played in its mode.
int play(Run& run) {
    const Options& o = run.o;
    for (auto step : {checkRun, startGame, setUpAutoplay, openRecording})
        if (int r = step(run); r != kGoOn) return r;
    if (run.window)
        if (int r = runWindow(run); r != kGoOn) return r;
    if (run.scripted) return runScript(run);
    if (o.storm) return runStorm(run);
    if (o.sweep > 0) return runSweep(run);
    if (run.bot) return runAutoplay(run);
    return runScene(run);
}

// A trace or a recording that could not be written (a full disk) fails the run.
int closeOutputs(Run& run, int status) {
    // A last save that failed is told while the trace is still open.
    if (run.settings && run.game) run.settings->flush();
    auto close = [&status](tb::OutputFile& f, const char* what, const std::string& path) {
        if (std::string why; !f.close(why)) {
            std::cerr << "tinybakery: could not write the " << what << " to " << path << ": " << why << '\n';
            if (status == 0) status = 1;
        }
    };
    close(run.recordFile, "recording", run.o.recordPath);
    close(run.traceFile, "trace", run.o.tracePath);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    tb::DataDirs dirs = tb::findDataDirs(argv[0]);
    int language = tb::app::languageBeforeOptions(argc, argv);  // before the catalogues set LANGUAGE
    tb::bindCatalogues(dirs.locale);
    tb::useLanguage(language);  // --help speaks it too
    if (int r = tb::app::parseOptions(argc, argv, dirs, o); r != kGoOn) return r;
    Run run(o);
    run.dirs = dirs;
    if (int r = findDirs(run); r != kGoOn) return r;
    tb::registerGameScripts(run.registry);
    if (o.checkScenes) return tb::checkAllScenes(run.registry, run.dirs.scenes, std::cout, std::cerr);
    return closeOutputs(run, play(run));
}
