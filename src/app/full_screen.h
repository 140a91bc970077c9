#pragma once
// Full screen that works with or without a window manager. With one, SDL's desktop full
// screen asks it; a bare X server has nobody to ask, and SDL then draws a display-sized
// layout into the unchanged window, so there the window is moved and sized to the display
// by hand, and put back where it was on the way out.
#include <SDL.h>

namespace tb::app {

class FullScreen {
public:
    explicit FullScreen(SDL_Window* win) : win_(win) {}
    void set(bool on);
    bool on() const { return on_; }
    /// Whether full screen is done by hand (no window manager to ask).
    bool byHand() const { return byHand_; }

private:
    SDL_Window* win_;
    bool on_ = false, byHand_ = false;
    SDL_Rect windowed_{};
};

/// Whether a window manager looks after this window's display (always true off X11).
bool windowManagerPresent(SDL_Window* win);

}  // namespace tb::app
