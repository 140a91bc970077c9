#pragma once
// The hint arrow placement and switching an attention effect off.
#include <string_view>

namespace tb {

class Game;
class GameObject;

/// Hides "Arrow", drops its bob (down or left), puts it at world (pX, pY, 0) and attaches a
/// fresh DownArrowEffect; the arrow is left hidden for the caller to show.
void downArrow(Game& g, float pX, float pY);
/// Disables the effect script (so it never starts if it has not yet) and stops every tween
/// of the object (so a running motion ends).
void switchOffEffect(Game& g, GameObject& o, std::string_view effectType);

}  // namespace tb
