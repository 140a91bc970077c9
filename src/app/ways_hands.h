#pragma once
// The keys, gamepads and pointer of the window as the hands of the ways to play: Space,
// Enter, a pad's A (or the key a parent picked) is the select switch, Tab (or the second key
// a parent picked) the moving one, the arrows, a pad's D-pad and stick the highlight's moves,
// Escape or a pad's B the back key.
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
    /// After each step: a press let go before the step (a quick key tap) has now been seen once.
    void stepped();

    int switchKey = 0;          // a key the parent picked, besides Space and Enter
    int nextKey = 0;            // the moving switch's key; 0: Tab
    bool screenSwitch = false;  // a click anywhere is the select switch
    int pads() const { return int(pads_.size()); }

private:
    // A key or button: held now, or pressed since the last step (down and up in one frame).
    struct Press {
        bool down = false, since = false;
        void set(bool d) { down = d, since = since || d; }
        bool on() const { return down || since; }
        int operator-(const Press& o) const { return int(on()) - int(o.on()); }
    };
    void openPad(int index);
    Press keys_[4], pad_[4];    // left right up down: the arrows, a pad's D-pad
    Press selectKey_, selectPad_, selectClick_, next_, backPad_;
    int stickX_ = 0, stickY_ = 0;
    Vec2 hover_;
    bool hoverSeen_ = false;
    std::vector<SDL_GameController*> pads_;
    bool started_ = false;
};

}  // namespace tb::app
