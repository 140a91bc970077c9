/*
 * Turns SDL mouse, touch and key events into the single finger and back key held in the shared
 * Input. handle() writes the first finger change since the last beginFrame() straight away and
 * queues later ones in edges_; beginFrame(), called once the game has read the input, lets one
 * queued change through per step. A back key pressed and released between two steps has its
 * release held over in the same way, so the game sees it down once.
 */
#include "app/input_router.h"

#include "app/renderer.h"

namespace tb::app {

namespace {
bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE; }
}  // namespace

void InputRouter::beginFrame() {
    changedNow_ = false;
    // apply() sets changedNow_ again, so an event arriving before the next step queues instead of
    // overwriting this one. A press, release and press in one batch are therefore seen over three
    // steps.
    if (!edges_.empty()) {
        Edge e = edges_.front();
        edges_.pop_front();
        apply(e.down, e.at);
    }
    if (backUpPending_) {
        in_.backDown = false;
        backUpPending_ = false;
    }
    backNow_ = false;
}

bool InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return false;
    // Mouse events made from touches, and touches made from the mouse, would count twice.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) down(at(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) up(at(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) move(at(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
        // The first finger to land owns the input until that same finger lifts; a second one is
        // ignored throughout, even if it stays down longer.
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !finger_) {
            finger_ = true;
            fingerId_ = e.tfinger.fingerId;
            down(atNormalised(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID && e.tfinger.fingerId == fingerId_)
            move(atNormalised(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID && e.tfinger.fingerId == fingerId_) {
            finger_ = false;
            up(atNormalised(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && isBackKey(e.key.keysym.sym)) {
            in_.backDown = true;
            backNow_ = true;
            // Pressed again before the step: a release still pending from the earlier tap would
            // otherwise clear backDown while the key is held.
            backUpPending_ = false;
        }
        break;
    case SDL_KEYUP:
        if (isBackKey(e.key.keysym.sym)) {
            // backNow_ means the press came after the last beginFrame(), so the game has not read
            // it yet and clearing backDown now would hide it.
            if (backNow_) backUpPending_ = true;
            else in_.backDown = false;
        }
        break;
    default: break;
    }
    return true;
}

tb::Vec2 InputRouter::at(int x, int y) const { return r_.windowToVirtual(x, y); }

tb::Vec2 InputRouter::atNormalised(float x, float y) const {
    // SDL gives touch positions as fractions of the window, so 0.5 across a window 960 wide
    // becomes 480 before the usual mapping.
    int w = 0, h = 0;
    if (win_) SDL_GetWindowSize(win_, &w, &h);
    else SDL_GetRendererOutputSize(r_.sdl(), &w, &h);
    return r_.windowToVirtual(int(x * w), int(y * h));
}

void InputRouter::apply(bool down, tb::Vec2 p) {
    in_.fingerDown = down;
    in_.fingerScreen = p;
    changedNow_ = true;
}

void InputRouter::down(tb::Vec2 p) {
    if (changedNow_ || !edges_.empty()) edges_.push_back({true, p});
    else apply(true, p);
}

void InputRouter::up(tb::Vec2 p) {
    if (changedNow_ || !edges_.empty()) edges_.push_back({false, p});
    else apply(false, p);
}

// Only a held finger's moves matter; one that moves on after lifting must not drag the
// release point away from the button it was released on.
void InputRouter::move(tb::Vec2 p) {
    if (!in_.fingerDown) return;
    // With changes queued, the point on show belongs to an older touch, so the move goes to the
    // newest queued press instead, or is dropped if the newest entry is a release.
    if (edges_.empty()) in_.fingerScreen = p;
    else if (edges_.back().down) edges_.back().at = p;
}

}  // namespace tb::app
