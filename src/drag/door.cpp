/*
 * Drops all tweens on the door, not just a turn, before starting the new x-only rotation.
 */
#include "drag/door.h"

#include "platform/game.h"
#include "platform/object.h"

namespace tb {

TweenHandle swingDoor(Game& g, GameObject& door, float angleX, double seconds, Space space, Ease ease) {
    g.tweens().stopAll(door.id());
    return g.tweens().rotate(door, {angleX, 0, 0}, seconds, space, AxisX).ease(ease);
}

}  // namespace tb
