#pragma once
// The keys, gamepads and pointer of the window as the hands of the ways to play: Space,
// Enter, a pad's A (or the key a parent picked) is the select switch, Tab the moving one,
// the arrows, a pad's D-pad and stick the highlight's moves, Escape or a pad's B the back key.
// Pads are opened as they are plugged in.
#include <SDL.h>

#include <vector>

#include "platform/input.h"
#include "platform/ways_input.h"

namespace tb::app {

class WaysHands {
public:
    WaysHands();
    ~WaysHands();
    WaysHands(const WaysHands&) = delete;
    WaysHands& operator=(const WaysHands&) = delete;

    /// Takes the event when it is one of these hands (the game must not see it then as well).
    /// `pointer` is where a mouse event lands, in virtual pixels.
    bool handle(const SDL_Event& e, Vec2 pointer);
    /// This step's hands: the finger from the touch routing's own record, the rest from here.
    /// With dwell the pointer counts where it rests, pressed or not.
    Hands hands(const tb::Input& finger, InputWay way) const;

    int switchKey = 0;          // a key the parent picked, besides Space and Enter
    bool screenSwitch = false;  // a click anywhere is the select switch
    int pads() const { return int(pads_.size()); }

private:
    void openPad(int index);
    bool keys[4] = {};          // left right up down
    bool selectKey_ = false, selectPad_ = false, selectClick_ = false, next_ = false, backPad_ = false;
    int stickX_ = 0, stickY_ = 0, padX_ = 0, padY_ = 0;
    Vec2 hover_;
    bool hoverSeen_ = false;
    std::vector<SDL_GameController*> pads_;
    bool started_ = false;
};

}  // namespace tb::app
