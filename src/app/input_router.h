#pragma once
// SDL events to the one finger and the back key the game reads before each frame.
#include <SDL.h>

#include <deque>

#include "platform/input.h"

namespace tb::app {

class Renderer;

class InputRouter {
public:
    /// `win` gives the size for finger events (normalised); null: the renderer's output size.
    InputRouter(SDL_Window* win, const Renderer& r, tb::Input& in) : win_(win), r_(r), in_(in) {}

    /// Call once per game step, after the game has seen the input: applies a press or release held back.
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
    void apply(bool down, tb::Vec2 p);

    // The game sees the finger once a frame, so two changes in one batch (a quick tap, or a
    // release followed by the next press) would hide one: each waits for a frame of its own.
    struct Edge {
        bool down;
        tb::Vec2 at;
    };
    std::deque<Edge> edges_;
    bool changedNow_ = false, backNow_ = false, backUpPending_ = false;
    bool finger_ = false;
    SDL_FingerID fingerId_ = 0;
};

}  // namespace tb::app
