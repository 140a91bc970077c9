#include "filling/crust_pouring.h"

#include "cues/down_arrow.h"
#include "kitchen/celebration.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb::filling {

namespace {
constexpr double kSettleTime = 1, kTipTime = 1;
constexpr double kPourDelay = 0.5, kPourTime = 3.5;
constexpr double kTipBackDelay = 0.7, kTipBackTime = 1;
constexpr double kLeaveDelay = 0.5, kLeaveTime = 1;

void setOrder(GameObject& o, int order) {
    if (o.sprite) o.sprite->order = order;
}
}  // namespace

// The mould takes one item, whatever it is; only the bowl pours.
void TartMouldPouring1::onTriggerEnter(GameObject& item) {
    if (object().name() != "Box" || item.tag != "pour") return;
    if (item.volume) item.volume->enabled = false;
    if (object().volume) object().volume->enabled = false;
    need("Arrow").setAlpha(0);
    if (Behaviour* drag = item.script("tartmixing_drag")) item.removeBehaviour(drag);
    if (item.name() != "Bowl") return;
    settle(item);
}

// The mix shows between the bowl's back and its front while the bowl hangs over the mould.
void TartMouldPouring1::settle(GameObject& bowl) {
    setOrder(bowl, 11);
    setOrder(need("layer1"), 13);
    setOrder(need("bowlf"), 14);
    bowl.localPosition = {kCrustBowlAt.x, kCrustBowlAt.y, 0};
    game().tweens().move(bowl, kCrustBowlOver, kSettleTime).ease(Ease::OutQuad).onComplete(*this, [this] { tip(); });
}

void TartMouldPouring1::tip() {
    game().tweens().rotate(need("Bowl"), {0, 0, kCrustTilt}, kTipTime, Space::Local).onComplete(*this, [this] { pour(); });
}

// The dough ends the pour; the mix left in the bowl only shrinks.
void TartMouldPouring1::pour() {
    Game& g = game();
    g.playParticles(need("part2"));
    g.playSound(need("poursound"));
    g.tweens().scale(need("layer1"), {kCrustMixLeft, kCrustMixLeft, 0}, kPourTime).delay(kPourDelay);
    g.tweens().scale(need("doh"), {1, 1, 1}, kPourTime).delay(kPourDelay).onComplete(*this, [this] { tipBack(); });
}

void TartMouldPouring1::tipBack() {
    game().stopParticles(need("part2"));
    game().stopSound(need("poursound"));
    game().tweens().rotate(need("Bowl"), {0, 0, 0}, kTipBackTime, Space::Local).delay(kTipBackDelay).onComplete(*this, [this] {
        leave();
    });
}

void TartMouldPouring1::leave() {
    game().tweens().move(need("Bowl"), kCrustBowlAway, kLeaveTime).delay(kLeaveDelay).onComplete(*this, [this] { armPress(); });
}

// The press is what to pick up now; its drag moves the arrow to the tin while it is held. As
// after every pour, the bowl gone is the step done: a cheer.
void TartMouldPouring1::armPress() {
    stepCelebration(game());
    GameObject& press = need("Scaler");
    downArrowOver(game(), press);
    need("Arrow").setAlpha(1);
    game().attach(press, "Empty_drag");
}

}  // namespace tb::filling
