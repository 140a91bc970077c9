#pragma once
// The command line of tinybakery, as plain values: only options.cpp sees the parser's header,
// the slowest to compile of the program.
#include <cstdint>
#include <string>
#include <vector>

#include "app/data_dirs.h"

namespace tb::app {

/// The longest simulated run, in seconds (--duration, --shot times, as a replay's waits).
inline constexpr double kMaxRunSeconds = 3600;

struct Options {
    bool headless = false, checkScenes = false, fullscreen = false, mute = false, kiosk = false, noGate = false;
    std::string script, tracePath, settingsPath, startScene = "mainmenu", scenesDir, assetsDir, dataDir, recordPath, shotsDir, language;
    double fps = 60, duration = -1;
    uint64_t seed = 0;
    std::vector<std::string> shotArgs, valueArgs;
    std::string autoplayDish;
    int autoplayLevel = 1;
    std::string inputWay;           // empty: as stored (touch by default)
    double scanStep = 0, dwellTime = 0;  // 0: as stored
    int storm = 0;
    double sweep = 0;
};

/// The language of the command line's --language (CODE or =CODE), else the desktop's.
int languageBeforeOptions(int argc, char** argv);

/// Reads the command line into `out`: -1 to go on, or the exit status once --help, --version
/// or a bad option has been answered on the terminal. `dirs` is shown by --version.
int parseOptions(int argc, char** argv, const DataDirs& dirs, Options& out);

}  // namespace tb::app
