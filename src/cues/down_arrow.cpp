/*
 * Handles an effect's script and its tweens separately, because the motion lives in the tweens. In
 * downArrow the old tweens are stopped before the arrow is placed, so none can pull it away from
 * its new position.
 */
#include "cues/down_arrow.h"

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb {

void downArrow(Game& g, float pX, float pY) {
    GameObject& arrow = g.need("Arrow");
    arrow.setAlpha(0);
    g.tweens().stopAll(arrow.id());
    if (auto* b = arrow.script("DownArrowEffect")) arrow.removeBehaviour(b);
    if (auto* b = arrow.script("LeftArrowEffect")) arrow.removeBehaviour(b);
    arrow.setWorldPosition({pX, pY, 0});
    g.attach(arrow, "DownArrowEffect");
    arrow.setAlpha(0);
}

void switchOffEffect(Game& g, GameObject& o, std::string_view effectType) {
    if (auto* b = o.script(effectType)) b->setEnabled(false);
    g.tweens().stopAll(o.id());
}

}  // namespace tb
