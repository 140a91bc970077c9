// tinybakery: the game in a window, or headless on a simulated clock for replays and shots.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/data_dirs.h"
#include "app/raster_store.h"
#include "app/sdl_audio.h"
#include "app/shot.h"
#include "app/window_loop.h"
#include "autoplay/autoplay.h"
#include "cues/touch_answers.h"
#include "flow/register_all.h"
#include "flow/scene_setup.h"
#include "platform/bounded_input.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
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
    CLI::App cli{"Tiny Bakery: a cooking game for small children"};
    bool headless = false, checkScenes = false;
    std::string script, tracePath, settingsPath, startScene = "mainmenu", scenesDir, assetsDir;
    double fps = 60, duration = -1;
    uint64_t seed = 0;
    std::vector<std::string> shotArgs, valueArgs;
    cli.add_flag("--headless", headless, "No window, no audio device: a simulated clock");
    cli.add_option("--script", script, "Replay script to play (headless)");
    cli.add_option("--trace", tracePath, "Write the trace (JSON Lines) here");
    cli.add_option("--settings", settingsPath, "Settings file to use instead of the player's own");
    cli.add_option("--fps", fps, "Frames per simulated second")->check(CLI::Range(1.0, 1000.0));
    cli.add_option("--seed", seed, "Random seed (default: random in a window, 1 headless)");
    cli.add_option("--shot", shotArgs, "T:FILE.png save the frame at simulated time T (repeatable)");
    cli.add_option("--scene", startScene, "Scene to start in");
    cli.add_option("--value", valueArgs, "NAME=N a process-wide value before the first scene (repeatable)");
    cli.add_option("--duration", duration, "Headless without a script: simulated seconds to run")
        ->check(CLI::Range(0.0, kMaxRunSeconds));
    std::string autoplayDish;
    int autoplayLevel = 1;
    cli.add_option("--autoplay", autoplayDish, "Play a level by touch alone: donuts, cupcakes, pancakes or tarts")
        ->check(CLI::IsMember({"donuts", "cupcakes", "pancakes", "tarts"}));
    cli.add_option("--level", autoplayLevel, "The level --autoplay plays")->check(CLI::Range(1, 5));
    cli.add_flag("--check-scenes", checkScenes, "Validate every scene file and exit");
    cli.add_option("--scenes-dir", scenesDir, "Scene data folder");
    cli.add_option("--assets-dir", assetsDir, "Art and sound folder");
    CLI11_PARSE(cli, argc, argv);

    tb::DataDirs dirs = tb::findDataDirs(argv[0]);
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
    if (!script.empty() && !headless) {
        std::cerr << "--script runs on the simulated clock: add --headless\n";
        return 2;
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
    if (!settingsPath.empty()) settings = std::make_unique<tb::FileSettings>(settingsPath, settingsWarn, tb::checkStoredSetting);
    else if (headless || !autoplayDish.empty()) settings = std::make_unique<tb::MemorySettings>();  // a demo keeps no progress
    else settings = std::make_unique<tb::FileSettings>(tb::defaultSettingsPath(), settingsWarn, tb::checkStoredSetting);

    std::unique_ptr<tb::Device> device;
    tb::SimulatedDevice* simulated = nullptr;
    if (headless) {
        auto d = std::make_unique<tb::SimulatedDevice>();
        simulated = d.get();
        device = std::move(d);
    } else {
        device = std::make_unique<tb::SystemDevice>();
    }

    std::unique_ptr<tb::app::SdlAudio> audio;
    if (!headless) audio = std::make_unique<tb::app::SdlAudio>(dirs.assets, warn);

    tb::GameServices services;
    services.registry = &registry;
    services.settings = settings.get();
    services.device = device.get();
    services.audio = audio.get();
    services.scenesDir = dirs.scenes;
    services.seed = seed ? seed : (headless ? 1 : uint64_t(std::random_device{}()));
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
    hooks.shot = [&](tb::Game& g, const std::string& file) { return tb::app::saveShot(g, dirs.assets, file); };
    size_t nextShot = 0;
    std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.t < b.t; });
    int shotErrors = 0;
    hooks.afterFrame = [&](tb::Game& g) {
        while (nextShot < shots.size() && g.time() + 1e-9 >= shots[nextShot].t) {
            if (!tb::app::saveShot(g, dirs.assets, shots[nextShot].file)) ++shotErrors;
            ++nextShot;
        }
    };
    tb::Replay replay(game, tracePath.empty() ? nullptr : &traceFile, fps, hooks);
    game.setEventSink([&](nlohmann::json ev) { replay.write(std::move(ev)); });
    game.log().addSink([&](const std::string& line, bool warning) {
        replay.write({{"ev", warning ? "warning" : "log"}, {"text", line}});
        if (warning) std::cerr << "warning: " << line << '\n';
    });
    gameLog = &game.log();
    for (auto& line : earlyWarnings) game.log().warning(line);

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

    if (!headless) {
        tb::app::WindowOptions opt;
        if (bot)
            opt.beforeFrame = [&, reported = false](tb::Game&) mutable {
                bot->tick();
                if (bot->finished() && !reported) reported = (botReport(), true);
                return true;  // the window stays on the last page until closed
            };
        opt.assetsDir = dirs.assets;
        opt.scenesDir = dirs.scenes;
        opt.rasterCache = tb::app::defaultRasterCacheDir();
        return tb::app::runWindow(game, opt);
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
        if (!tb::app::saveShot(game, dirs.assets, shots[nextShot].file)) ++shotErrors;
        ++nextShot;
    }
    return shotErrors ? 1 : 0;
}
