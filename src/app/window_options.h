#pragma once
// What the window is opened with; no SDL here, so the program's headless side can fill it in.
#include <filesystem>
#include <functional>
#include <string>

namespace tb {
class Game;
class Recorder;
class WaysInput;
}

namespace tb::app {

class SdlAudio;

/// The game's fixed simulation step in the window: 60 steps a second, the headless default.
constexpr double kStepSeconds = 1.0 / 60;

struct WindowOptions {
    std::filesystem::path assetsDir;
    /// Scene files: their pictures are rasterised ahead into the disk cache (empty: not).
    std::filesystem::path scenesDir;
    /// Where rasters are kept between runs (empty: none).
    std::filesystem::path rasterCache;
    int width = 960;
    int height = 640;
    std::string title = "Tiny Bakery";
    bool fullscreen = false, muted = false;
    /// Kiosk: full screen that F11 does not leave, and no links at all.
    bool kiosk = false;
    /// Picture workers (see ArtOptions::workers); -1 where threads are not to be had.
    int artWorkers = 0;
    /// Draws at the display's own pixels where they are finer than the window's units (a
    /// tablet's browser); letterboxing and touches follow the output size.
    bool highDpi = false;
    SdlAudio* audio = nullptr;        // paused and muted with the window; may be null
    tb::Recorder* recorder = nullptr; // told the input of every step after the first
    /// The ways to play: its highlight is drawn; with stepWays the window's hands go through it.
    tb::WaysInput* ways = nullptr;
    bool stepWays = false;
    /// Opens a link once a grown-up has answered the question (false: it could not be
    /// opened); null: links stay closed.
    std::function<bool(const std::string&)> openLink;
    /// Real seconds; tests pass their own clock. Default: SDL's performance counter.
    std::function<double()> clock;
    /// Runs before each simulation step; returning false ends the loop.
    std::function<bool(tb::Game&)> beforeFrame;
    /// Runs after drawing, before the frame is shown (windowRenderer() can be read here).
    std::function<void()> afterDraw;
};

}  // namespace tb::app
