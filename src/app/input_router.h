#pragma once
// SDL events to the one finger and the back key the game reads before each frame.
#include <SDL.h>

#include "platform/input.h"

namespace tb::app {

class Renderer;

class InputRouter {
public:
    /// `win` gives the size for finger events (normalised); null: the renderer's output size.
    InputRouter(SDL_Window* win, const Renderer& r, tb::Input& in) : win_(win), r_(r), in_(in) {}

    /// Call before polling each frame's events: applies a release held back from the last frame.
    void beginFrame();
    /// False when the window asks to close.
    bool handle(const SDL_Event& e);

private:
    tb::Vec2 at(int x, int y) const;
    tb::Vec2 atNormalised(float x, float y) const;
    void down(tb::Vec2 p);
    void up(tb::Vec2 p);
    void move(tb::Vec2 p);

    SDL_Window* win_;
    const Renderer& r_;
    tb::Input& in_;
    // A press and its release in one batch would never reach the game: the release waits a frame.
    bool pressedNow_ = false, upPending_ = false, backNow_ = false, backUpPending_ = false;
    tb::Vec2 upAt_;
    bool finger_ = false;
    SDL_FingerID fingerId_ = 0;
};

}  // namespace tb::app
