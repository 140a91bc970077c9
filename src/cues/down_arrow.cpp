/*
 * Places the one shared "Arrow" object beside a target. Both target variants measure the touch
 * box, compute a centre height for the arrow and hand it to downArrow, which clears the old motion
 * before attaching a new one.
 */
#include "cues/down_arrow.h"

#include <cmath>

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
    // Set before the effect starts, because ArrowBob::start takes its end point from the position
    // it finds.
    arrow.setWorldPosition({pX, pY, 0});
    arrow.localRotation.z = 0;
    g.attach(arrow, "DownArrowEffect");
    arrow.setAlpha(0);
}

namespace {
// The touch area's centre and half height in the world.
void touchBox(const GameObject& o, Vec3& centre, float& halfHeight) {
    Vec2 size = o.volume ? o.volume->size : o.sprite ? o.sprite->size : Vec2{0, 0};
    Vec2 offset = o.volume ? o.volume->offset : Vec2{0, 0};
    centre = o.toWorld({offset.x, offset.y, 0});
    halfHeight = std::fabs(size.y * o.worldScale().y) / 2;
}
float arrowHalf(Game& g) {
    GameObject& a = g.need("Arrow");
    return a.sprite ? std::fabs(a.sprite->size.y * a.worldScale().y) / 2 : 0.4f;
}
constexpr float kGap = 0.1f;  // between the tip and what it shows
}  // namespace

void downArrowOver(Game& g, GameObject& target) {
    Vec3 c;
    float h;
    touchBox(target, c, h);
    // With centre y 1, half height 0.5 and arrow half 0.4, the arrow's centre lands at 1 + 0.5 +
    // 0.1 + 0.4 = 2.
    downArrow(g, c.x, c.y + h + kGap + arrowHalf(g));
}

void upArrowUnder(Game& g, GameObject& target) {
    Vec3 c;
    float h;
    touchBox(target, c, h);
    downArrow(g, c.x, c.y - h - kGap - arrowHalf(g));
    // Must follow downArrow, which resets the rotation to 0.
    g.need("Arrow").localRotation.z = 180;
}

void switchOffEffect(Game& g, GameObject& o, std::string_view effectType) {
    if (auto* b = o.script(effectType)) b->setEnabled(false);
    g.tweens().stopAll(o.id());
}

}  // namespace tb
