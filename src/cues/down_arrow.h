#pragma once
// The hint arrow placement and switching an attention effect off.
#include <string_view>

namespace tb {

class Game;
class GameObject;

/// Hides "Arrow", drops its bob (down or left), puts it at world (pX, pY, 0) and attaches a
/// fresh DownArrowEffect; the arrow is left hidden for the caller to show.
void downArrow(Game& g, float pX, float pY);
/// downArrow just above the target's touch area (its volume, else its picture), centred on it.
void downArrowOver(Game& g, GameObject& target);
/// The same arrow turned over, just below the target, for a button at the top of the screen
/// where an arrow above would lie over the corner buttons.
void upArrowUnder(Game& g, GameObject& target);
/// Disables the effect script (so it never starts if it has not yet) and stops every tween
/// of the object (so a running motion ends).
void switchOffEffect(Game& g, GameObject& o, std::string_view effectType);

}  // namespace tb
