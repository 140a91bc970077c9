// tinybakery: the game in a window, or headless on a simulated clock for replays and shots.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/data_dirs.h"
#include "app/front_end.h"
#include "app/gated_device.h"
#include "autoplay/autoplay.h"
#include "autoplay/sweep.h"
#include "cues/touch_answers.h"
#include "flow/register_all.h"
#include "flow/scene_setup.h"
#include "platform/bounded_input.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/recorder.h"
#include "replay/replay.h"
#include "replay/check_scenes.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMaxRunSeconds = 3600;

struct Shot {
    double t;
    std::string file;
};

bool parseShot(const std::string& s, Shot& out) {
    auto colon = s.find(':');
    if (colon == std::string::npos) return false;
    // Bounded like a replay's waits: "inf" or 1e300 would run the clock for ever.
    auto t = tb::parseNumber(s.substr(0, colon), kMaxRunSeconds);
    if (!t || *t < 0) return false;
    out.t = *t;
    out.file = s.substr(colon + 1);
    return !out.file.empty();
}

}  // namespace

int main(int argc, char** argv) {
    tb::DataDirs dirs = tb::findDataDirs(argv[0]);
    CLI::App cli{"Tiny Bakery: a cooking game for children of 3 to 7. Without options it opens its window;\n"
                 "progress is kept in " + tb::defaultSettingsPath().string() + "."};
    cli.footer("Keys in the window: F11 full screen, M sound on or off, Ctrl+Shift+P the parents' menu\n"
               "(or hold the small round button in the top left corner, beside the speaker, for two seconds).\n"
               "Escape or Backspace is the back key of the menus; the kitchens ignore it.");
    cli.set_version_flag("--version", std::string("tinybakery ") + TB_VERSION + "\ndata: " +
                                          dirs.scenes.parent_path().lexically_normal().string());
    bool headless = false, checkScenes = false, fullscreen = false, mute = false, kiosk = false, noGate = false;
    std::string script, tracePath, settingsPath, startScene = "mainmenu", scenesDir, assetsDir, dataDir, recordPath;
    double fps = 60, duration = -1;
    uint64_t seed = 0;
    std::vector<std::string> shotArgs, valueArgs;
    const char* play = "Playing";
    const char* test = "Testing and bug reports";
    cli.add_flag("--fullscreen", fullscreen, "Start in full screen (F11 switches back and forth)")->group(play);
    cli.add_flag("--mute", mute, "Start with the sound off (M, or the speaker in the corner, turns it on)")->group(play);
    cli.add_flag("--kiosk", kiosk,
                 "For a child playing alone: full screen, the game's exit dialog does not quit and no link\n"
                 "opens; a grown-up quits from the parents' menu")->group(play);
    cli.add_flag("--no-link-question", noGate,
                 "Open the rate and web links without first asking the grown-ups' question")->group(play);
    cli.add_option("--settings", settingsPath, "Keep progress in this file instead of the usual one")->type_name("FILE")->group(play);
    cli.add_option("--data-dir", dataDir, "Read the game's scenes and pictures from this folder (holding scenes/ and assets/)")
        ->type_name("DIR")->group(play);
    cli.add_option("--record", recordPath,
                   "Write everything the player does to this file as a replay script, so a problem can be\n"
                   "played again exactly (tinybakery --headless --script FILE)")->type_name("FILE")->group(test);
    cli.add_flag("--headless", headless, "No window, no audio device: a simulated clock")->group(test);
    cli.add_option("--script", script, "Replay script to play (in the window, or with --headless)")->group(test);
    cli.add_option("--trace", tracePath, "Write the trace (JSON Lines) here")->group(test);
    cli.add_option("--fps", fps, "Frames per simulated second (headless)")->check(CLI::Range(1.0, 1000.0))->group(test);
    cli.add_option("--seed", seed, "Random seed (default: random in a window, 1 headless)")->group(test);
    cli.add_option("--shot", shotArgs, "T:FILE.png save the frame at simulated time T (repeatable)")->group(test);
    cli.add_option("--scene", startScene, "Scene to start in")->group(test);
    cli.add_option("--value", valueArgs, "NAME=N a process-wide value before the first scene (repeatable)")->group(test);
    cli.add_option("--duration", duration, "Headless without a script: simulated seconds to run")
        ->check(CLI::Range(0.0, kMaxRunSeconds))->group(test);
    std::string autoplayDish;
    int autoplayLevel = 1;
    cli.add_option("--autoplay", autoplayDish, "Play a level by touch alone: donuts, cupcakes, pancakes or tarts")
        ->check(CLI::IsMember({"donuts", "cupcakes", "pancakes", "tarts"}))->group(test);
    cli.add_option("--level", autoplayLevel, "The level --autoplay plays")->check(CLI::Range(1, 5))->group(test);
    int storm = 0;
    double sweep = 0;
    cli.add_option("--storm", storm, "Headless: this many random touches in every scene")
        ->check(CLI::Range(1, 1000000))->group(test);
    cli.add_option("--sweep", sweep, "Headless: remove each object of each scene in turn, then play this many seconds")
        ->check(CLI::Range(0.1, 600.0))->group(test);
    cli.add_flag("--check-scenes", checkScenes, "Validate every scene file and exit")->group(test);
    cli.add_option("--scenes-dir", scenesDir, "Scene data folder")->group(test);
    cli.add_option("--assets-dir", assetsDir, "Art and sound folder")->group(test);
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(fs::path(dataDir) / "scenes", ec) || !fs::is_directory(fs::path(dataDir) / "assets", ec)) {
            std::cerr << "tinybakery: --data-dir " << dataDir << " holds no scenes/ and assets/ folders\n";
            return 2;
        }
        dirs = {fs::path(dataDir) / "scenes", fs::path(dataDir) / "assets"};
    }
    if (!scenesDir.empty()) dirs.scenes = scenesDir;
    if (!assetsDir.empty()) dirs.assets = assetsDir;

    tb::ScriptRegistry registry;
    tb::registerGameScripts(registry);

    if (checkScenes) return tb::checkAllScenes(registry, dirs.scenes, std::cout, std::cerr);

    {
        // A start scene that cannot load would leave the run empty and still succeed.
        std::error_code ec;
        if (!tb::validSceneName(startScene) || !fs::is_regular_file(fs::path(dirs.scenes) / (startScene + ".json"), ec)) {
            std::cerr << "--scene: no scene named \"" << startScene << "\" in " << fs::path(dirs.scenes).string() << '\n';
            return 2;
        }
    }
    std::vector<Shot> shots;
    for (auto& s : shotArgs) {
        Shot sh;
        if (!parseShot(s, sh)) {
            std::cerr << "--shot expects T:FILE.png, got \"" << s << "\"\n";
            return 2;
        }
        shots.push_back(sh);
    }
    const bool window = !headless, scripted = !script.empty();
    if (window && scripted && fps != 60) {
        std::cerr << "tinybakery: the window runs 60 steps a second; --fps needs --headless\n";
        return 2;
    }
    if (!recordPath.empty() && (headless || scripted)) {
        std::cerr << "tinybakery: --record writes what a player does in the window; it takes no --headless or --script\n";
        return 2;
    }
    // SDL is loaded only when the run needs it: a window, or a picture of a frame.
    tb::app::FrontEnd* sdl = nullptr;
    auto loadSdl = [&]() -> tb::app::FrontEnd* {
        std::string error;
        if (!sdl && !(sdl = tb::app::loadFrontEnd(error))) std::cerr << "tinybakery: " << error << '\n';
        return sdl;
    };
    std::string displayError;
    if (window && !loadSdl()) return 1;
    if (window && !sdl->displayAvailable(displayError)) {
        std::cerr << "tinybakery: " << displayError << '\n';
        return 1;
    }

    // Settings: a headless run never touches the player's real progress unless told to.
    // Their warnings (a damaged file) wait for the game's log, which reaches stderr and the trace.
    std::unique_ptr<tb::Settings> settings;
    tb::Log* gameLog = nullptr;
    std::vector<std::string> earlyWarnings;
    auto settingsWarn = [&](const std::string& line) {
        if (gameLog) gameLog->warning(line);
        else earlyWarnings.push_back(line);
    };
    auto warn = [](const std::string& line) { std::cerr << line << '\n'; };
    if (!settingsPath.empty()) settings = std::make_unique<tb::FileSettings>(settingsPath, settingsWarn, tb::checkStoredSetting, tb::progressKeys());
    else if (headless || scripted || !autoplayDish.empty()) settings = std::make_unique<tb::MemorySettings>();  // a demo keeps no progress
    else settings = std::make_unique<tb::FileSettings>(tb::defaultSettingsPath(), settingsWarn, tb::checkStoredSetting, tb::progressKeys());

    std::unique_ptr<tb::Device> device;
    tb::SimulatedDevice* simulated = nullptr;
    // A script played in the window has the headless device too, so it runs as it does headless.
    if (headless || scripted) {
        auto d = std::make_unique<tb::SimulatedDevice>();
        simulated = d.get();
        device = std::move(d);
    } else {
        device = std::make_unique<tb::SystemDevice>();
    }

    std::unique_ptr<tb::AudioOut> audio;
    if (!headless) audio = sdl->openAudio(dirs.assets, warn);

    tb::GameServices services;
    services.registry = &registry;
    services.settings = settings.get();
    tb::app::GatedDevice gated(*device);  // the window asks a grown-up before a link leaves
    services.device = simulated ? device.get() : &gated;
    services.audio = audio.get();
    services.scenesDir = dirs.scenes;
    services.seed = seed ? seed : (headless || scripted ? 1 : uint64_t(std::random_device{}()));
    tb::Game game(services);
    tb::installTouchAnswers(game);

    std::ofstream traceFile;
    if (!tracePath.empty()) {
        traceFile.open(tracePath);
        if (!traceFile) {
            std::cerr << "cannot write the trace to " << tracePath << '\n';
            return 2;
        }
    }
    tb::Replay::Hooks hooks;
    hooks.device = simulated;
    auto saveShot = [&](tb::Game& g, const std::string& file) { return loadSdl() && sdl->saveShot(g, dirs.assets, file); };
    hooks.shot = saveShot;
    size_t nextShot = 0;
    std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.t < b.t; });
    int shotErrors = 0;
    std::unique_ptr<tb::app::GameWindow> win;
    hooks.afterFrame = [&](tb::Game& g) {
        if (win && !win->showStep()) g.quit();  // closed while a script plays
        while (nextShot < shots.size() && g.time() + 1e-9 >= shots[nextShot].t) {
            if (!saveShot(g, shots[nextShot].file)) ++shotErrors;
            ++nextShot;
        }
    };
    tb::Replay replay(game, tracePath.empty() ? nullptr : &traceFile, fps, hooks);
    game.setEventSink([&](const tb::TraceEvent& ev) { replay.write(ev); });
    game.log().addSink([&](const std::string& line, bool warning) {
        replay.write(tb::TraceEvent(warning ? "warning" : "log").text("text", line));
        if (warning) std::cerr << "warning: " << line << '\n';
    });
    gameLog = &game.log();
    for (auto& line : earlyWarnings) game.log().warning(line);
    // Whichever way the run ends, a last save that failed is told while the log still reaches the trace.
    struct FlushAtEnd {
        tb::Settings& s;
        ~FlushAtEnd() { s.flush(); }
    } flushAtEnd{*settings};

    // QA starts a scene deep in a dish's chain (the counter of tarts) as the dish button would.
    for (auto& v : valueArgs) {
        auto eq = v.find('=');
        try {
            if (eq == std::string::npos || eq == 0) throw std::invalid_argument(v);
            game.value(v.substr(0, eq)) = std::stoi(v.substr(eq + 1));
        } catch (const std::exception&) {
            std::cerr << "--value expects NAME=N, got \"" << v << "\"\n";
            return 2;
        }
    }
    // A script picks its own first scene and applies its opening setup before the first frame.
    if (script.empty()) game.loadScene(startScene);

    std::unique_ptr<tb::AutoPlayer> bot;
    if (!autoplayDish.empty()) {
        if (!script.empty()) {
            std::cerr << "--autoplay plays by itself: leave out --script\n";
            return 2;
        }
        tb::AutoPlayer::Options ao;
        ao.dish = autoplayDish == "donuts" ? 1 : autoplayDish == "cupcakes" ? 2 : autoplayDish == "pancakes" ? 3 : 4;
        ao.level = autoplayLevel;
        // The level asked for is open, as on a device where the earlier ones were played.
        const std::string key = "level" + std::to_string(ao.dish);
        if (settings->get(key) < ao.level) settings->set(key, ao.level);
        bot = std::make_unique<tb::AutoPlayer>(game, ao);
    }
    auto botReport = [&]() {
        const auto& st = bot->stats();
        std::string scenes;
        for (auto& p : bot->path()) scenes += (scenes.empty() ? "" : " > ") + p;
        std::cout << "autoplay " << autoplayDish << " level " << autoplayLevel << ": "
                  << (bot->won() ? "won" : "gave up: " + bot->failure()) << " at " << game.time() << " s; " << st.taps
                  << " taps, " << st.drags << " drags, " << st.rubs << " rubs, " << st.turns << " turns, " << st.adsClosed
                  << " ads closed; " << scenes << std::endl;
        return bot->won() ? 0 : 1;
    };

    std::ofstream recordFile;
    std::unique_ptr<tb::Recorder> recorder;
    if (!recordPath.empty()) {
        recordFile.open(recordPath);
        if (!recordFile) {
            std::cerr << "tinybakery: cannot write the recording to " << recordPath << '\n';
            return 2;
        }
        recorder = std::make_unique<tb::Recorder>(recordFile);
        recorder->begin(services.seed, device->networkReachable(), settings->all(), startScene);
    }
    if (window) {
        tb::app::WindowOptions opt;
        if (bot)
            opt.beforeFrame = [&, reported = false](tb::Game&) mutable {
                bot->tick();
                if (bot->finished() && !reported) reported = (botReport(), true);
                return true;  // the window stays on the last page until closed
            };
        opt.assetsDir = dirs.assets;
        opt.scenesDir = dirs.scenes;
        opt.rasterCache = sdl->rasterCacheDir();
        opt.fullscreen = fullscreen;
        opt.muted = mute;
        opt.kiosk = kiosk;
        opt.recorder = recorder.get();
        if (!kiosk) opt.openLink = [&](const std::string& url) { gated.openNow(url); };
        if (kiosk && !scripted) game.lockQuit(true);
        win = sdl->makeWindow(game, opt, audio.get());
        std::string error;
        if (!win->open(error)) {
            std::cerr << "tinybakery: " << error << '\n';
            return 1;
        }
        if (!kiosk) gated.ask = [&](const std::string& url) {
            if (noGate) gated.openNow(url);
            else win->askForLink(url);
        };
        if (!scripted) {
            while (win->pass()) {}
            if (recorder) recorder->finish();
            return 0;
        }
    }

    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::cerr << "cannot read the script " << script << '\n';
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!replay.parse(text.str(), error) || replay.begin(startScene, error) != 0 || replay.run(error) != 0) {
            std::cerr << script << ": " << error << '\n';
            return 1;
        }
    } else if (storm || sweep > 0) {
        auto step = [&] { replay.step(); };
        auto r = storm ? tb::touchStorm(game, step, storm, services.seed) : tb::deletionSweep(game, step, sweep, 1);
        std::cout << (storm ? "storm: " : "sweep: ") << r.scenes << " scenes, " << r.touches << " touches, " << r.removed
                  << " objects removed, " << r.warnings << " warnings, " << game.frameCount() << " frames" << std::endl;
        return r.scenes == int(tb::allScenes().size()) ? 0 : 1;
    } else if (bot) {
        while (!bot->finished() && !game.quitRequested()) {
            bot->tick();
            replay.step();
        }
        return botReport();
    } else {
        double until = duration >= 0 ? duration : (shots.empty() ? 5.0 : shots.back().t);
        while (game.time() + 1e-9 < until && !game.quitRequested()) replay.step();
        if (game.frameCount() == 0) replay.step();
    }
    while (nextShot < shots.size()) {  // shots after the end still show the last frame
        if (!saveShot(game, shots[nextShot].file)) ++shotErrors;
        ++nextShot;
    }
    return shotErrors ? 1 : 0;
}
