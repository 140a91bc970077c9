#pragma once
// The finger as the game sees it: one touch (multi-touch is switched off), plus the back key.
#include "platform/handle.h"
#include "platform/math.h"

namespace tb {

struct Input {
    // Written by the front end or the replay runner before a frame.
    bool fingerDown = false;
    Vec2 fingerScreen;       // virtual screen pixels
    bool backDown = false;
    bool multiTouch = true;

    // Routing state kept by the engine.
    bool wasDown = false;
    ObjectId pressed;        // the object that took the press, until release
    bool pressedButton = false;

    bool backKey() const { return backDown; }
};

}  // namespace tb
