#pragma once
// The oven or freezer door turns about its x axis. Several steps turn it (the carry, the
// tray settling in, the switch-off), and their times can overlap; each new turn replaces the
// one still running so the door always ends where the latest step sends it.
#include "platform/tween.h"

namespace tb {

class Game;
class GameObject;

/// Stops the door's running turn and tweens its x angle to `angleX` (y and z unchanged).
TweenHandle swingDoor(Game& g, GameObject& door, float angleX, double seconds, Space space, Ease ease = Ease::Linear);

}  // namespace tb
