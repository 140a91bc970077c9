#pragma once
// The game in a resizable window: touch and mouse in, frames out, until closed or quit.
// The game advances in fixed steps of the headless clock; the window draws at the display's
// rate, pauses when it loses focus or is minimised, and carries the parents' layer.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/scaled_output.h"
#include "app/window_options.h"
#include "platform/math.h"
#include "platform/input.h"

namespace tb {
class Game;
class Recorder;
struct WaysSettings;
}

namespace tb::app {

class FullScreen;
class InputRouter;
class ParentsMenu;
class Renderer;
class SdlAudio;
class WaysHands;
class WaysPage;

class Window {
public:
    Window(tb::Game& game, WindowOptions opt);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// False with a one-line reason when there is no display or no window could be made.
    bool open(std::string& error);
    /// Events, the steps that are due, one drawn frame. False once closed or quit.
    bool pass();
    /// For a replay script that steps the game itself: events, draw, and keep to real time.
    /// False once the window was closed.
    bool showStep();

    bool paused() const;
    void setFullscreen(bool on);
    void setMuted(bool on);
    ParentsMenu& parents() { return *parents_; }
    /// A link the game asked to open goes through the parents' question first.
    void askForLink(const std::string& url);
    SDL_Window* sdlWindow() const { return win_; }

private:
    double now() const;
    bool handle(const SDL_Event& e, bool routeFinger);
    bool pointer(const SDL_Event& e);
    bool cardPress(tb::Vec2 p);
    void updatePause();
    void draw(bool always);

    tb::Game& game_;
    WindowOptions opt_;
    SDL_Window* win_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    bool videoStarted_ = false, vsync_ = false;
    bool onSurface_ = false;  // a software renderer drawing on the window surface
    std::unique_ptr<Renderer> renderer_;
    bool swapOwed_ = false;  // pictures came in, the draw was left to the next frame
    ScaledOutput scaledOut_;  // software on a large window: a smaller canvas, scaled up once
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<ParentsMenu> parents_;
    std::unique_ptr<FullScreen> full_;
    std::unique_ptr<WaysPage> waysPage_;
    std::unique_ptr<WaysHands> hands_;
    tb::Input raw_;                 // the finger as it comes, before the ways to play
    uint32_t highlightSerial_ = 0;
    void applyWays(const tb::WaysSettings& w, bool toWays);
    double last_ = 0, owed_ = 0, scriptStart_ = -1, busyFrom_ = 0;
    double cardPoke_ = -1e9;  // when a press off the close button last shook an ad card
    long scriptSteps_ = 0, steps_ = 0;
    bool focusLost_ = false, minimised_ = false, pausedNow_ = false, closed_ = false;
    bool exposed_ = true, prefetched_ = false;
    bool scripted_ = false;  // a replay steps the game: every scene it visits is drawn
    uint64_t shownKey_ = 0, shownOverlay_ = 0;
};

/// Whether there is a display to open a window on; else a one-line reason.
bool displayAvailable(std::string& error);
/// 0 when the window closed or the game quit; 1 (with one line on stderr) when there is no
/// display or no window could be made.
int runWindow(tb::Game& game, const WindowOptions& opt);
/// The renderer of the open window, or null.
SDL_Renderer* windowRenderer();

}  // namespace tb::app
