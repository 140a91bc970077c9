#pragma once
// Everything the program needs of SDL (the window, sound, pictures of a frame) behind one
// interface. It is built as a module of its own, tinybakery-sdl.so, which the program loads
// the first time a run needs it: a headless replay then starts without mapping SDL and the
// eighty libraries it pulls in, which took longer than playing a whole level.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/window_options.h"
#include "platform/result.h"

namespace tb {
class AudioOut;
class Game;
}  // namespace tb

namespace tb::app {

class GameWindow {
public:
    virtual ~GameWindow() = default;
    /// False with a one-line reason when no window could be made.
    virtual bool open(std::string& error) = 0;
    /// Events, the steps that are due, one drawn frame. False once closed or quit.
    virtual bool pass() = 0;
    /// For a replay script that steps the game itself. False once the window was closed.
    virtual bool showStep() = 0;
    virtual void askForLink(const std::string& url) = 0;
};

class FrontEnd {
public:
    using Warn = std::function<void(const std::string&)>;
    virtual bool displayAvailable(std::string& error) = 0;
    /// The sound device; without one it stays silent after one warning.
    virtual std::unique_ptr<AudioOut> openAudio(const std::filesystem::path& assetsDir, Warn warn) = 0;
    /// `audio` is one that openAudio made, or null.
    virtual std::unique_ptr<GameWindow> makeWindow(Game& game, WindowOptions opt, AudioOut* audio) = 0;
    /// The current frame as the bytes of a 960 x 640 PNG, drawn without a display; false with
    /// the reason in `error`. The program writes the file (its rules: platform/shot_file.h).
    virtual bool shotPng(Game& game, const std::filesystem::path& assetsDir, std::string& png, std::string& error) = 0;
    virtual std::filesystem::path rasterCacheDir() = 0;
    /// The key code of a key name for a switch (app/switch_keys.h), or 0 with the reason.
    virtual int switchKey(const std::string& name, bool second, int other, std::string& why) = 0;

protected:
    ~FrontEnd() = default;  // the module's own; it stays loaded until the process ends
};

/// Loads the module beside the program (or in its lib folder when installed) the first
/// time; null, with a one-line reason, when it cannot.
FrontEnd* loadFrontEnd(std::string& error);

}  // namespace tb::app

/// The module's one entry point.
extern "C" tb::app::FrontEnd* tb_front_end();
