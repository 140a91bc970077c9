/*
 * Folds keyboard, gamepad and mouse events into held-down flags, which hands() turns into one
 * step's input. The flags last between events, so a press stays in force until its release
 * arrives. handle() returns true for events it takes and false for those that should still travel
 * on. Mouse movement is recorded yet still returns false.
 */
#include "app/ways_hands.h"

#include <algorithm>

namespace tb::app {

namespace {
constexpr Sint16 kStickDead = 16000;  // half way over: a child's wobble is not a move
int axis(Sint16 v) { return v > kStickDead ? 1 : v < -kStickDead ? -1 : 0; }
}  // namespace

WaysHands::WaysHands() {
    // Remembered so that the destructor quits the subsystem only if this start succeeded.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Pads already plugged in arrive as "added" events too.
}

WaysHands::~WaysHands() {
    // Pads are closed while the controller subsystem is still running.
    for (auto* p : pads_) SDL_GameControllerClose(p);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WaysHands::openPad(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* p = SDL_GameControllerOpen(index)) {
        // SDL returns the same pointer for a pad that is already open, so the list keeps one entry
        // for it.
        if (std::find(pads_.begin(), pads_.end(), p) == pads_.end()) pads_.push_back(p);
    }
}

bool WaysHands::handle(const SDL_Event& e, Vec2 pointer) {
    switch (e.type) {
    // Here `which` is a device index; in the removed event it is an instance id, hence the
    // different lookup there.
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
                break;
            }
        // A button held as the pad goes may get no release event, and would otherwise stay down.
        // The flags are shared by the pads, so this lets go for the others too.
        selectPad_ = backPad_ = false;
        padX_ = padY_ = stickX_ = stickY_ = 0;
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: selectPad_ = down; break;
        case SDL_CONTROLLER_BUTTON_B: backPad_ = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padX_ = down ? -1 : 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padX_ = down ? 1 : 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: padY_ = down ? -1 : 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: padY_ = down ? 1 : 0; break;
        default: break;
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = axis(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = axis(e.caxis.value);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode k = e.key.keysym.sym;
        // The picked key is tested before Tab and the arrows: if it is Tab, Tab selects and does
        // not set `next_`. A `switchKey` of 0 means none was picked.
        if (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER || (switchKey && k == switchKey)) selectKey_ = down;
        else if (k == SDLK_TAB) next_ = down;
        else if (k == SDLK_LEFT) keys[0] = down;
        else if (k == SDLK_RIGHT) keys[1] = down;
        else if (k == SDLK_UP) keys[2] = down;
        else if (k == SDLK_DOWN) keys[3] = down;
        else return false;
        return true;
    }
    case SDL_MOUSEMOTION:
        hover_ = pointer;
        hoverSeen_ = true;
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) hoverSeen_ = false;
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!screenSwitch || e.button.button != SDL_BUTTON_LEFT) return false;
        selectClick_ = e.type == SDL_MOUSEBUTTONDOWN;
        return true;
    default: return false;
    }
}

Hands WaysHands::hands(const tb::Input& finger, InputWay way) const {
    Hands h;
    h.fingerDown = finger.fingerDown;
    h.finger = finger.fingerScreen;
    h.back = finger.backDown || backPad_;
    // A resting mouse replaces the finger position only for dwell, and only while no finger is
    // down and the pointer is inside the window.
    if (way == InputWay::Dwell && hoverSeen_ && !finger.fingerDown) h.finger = hover_;
    h.pointerSeen = hoverSeen_;
    h.select = selectKey_ || selectPad_ || selectClick_;
    h.next = next_;
    // Opposite arrows cancel: left and right together give 1 - 1 = 0. A zero lets the D-pad
    // decide, and after it the stick, separately for each axis.
    h.dx = keys[1] - keys[0];
    h.dy = keys[3] - keys[2];
    if (!h.dx) h.dx = padX_ ? padX_ : stickX_;
    if (!h.dy) h.dy = padY_ ? padY_ : stickY_;
    return h;
}

}  // namespace tb::app
