#include "stations/pancake_pan.h"

#include "cues/down_arrow.h"
#include "kitchen/celebration.h"
#include "platform/game.h"
#include "platform/object.h"
#include "stations/pancake_places.h"

namespace tb::stations {

using namespace pan;

namespace {
constexpr const char* kDrag = "pancakebaking_drag";
constexpr const char* kPulse = "ScaleBtnEffect";

// An item the pan takes stops following the finger; its release step never runs.
void takeOver(GameObject& item) {
    if (auto* d = item.script(kDrag)) item.removeBehaviour(d);
}

void arm(Game& g, GameObject& item) {
    g.attach(item, kDrag);
    g.attach(item, kPulse);
}

void setOrder(GameObject& o, int order) {
    if (o.sprite) o.sprite->order = order;
}
}  // namespace

PancakeBaking::PancakeBaking() {
    bind("Baking", [this] { Baking(); });
    bind("SpoonAnimator", [this] { SpoonAnimator(); });
}

void PancakeBaking::onTriggerEnter(GameObject& other) {
    if (object().name() != "Box") return;
    if (other.tag == "pour") acceptPour(other);
    if (other.tag == "tra") acceptTool(other);
}

void PancakeBaking::acceptPour(GameObject& item) {
    Game& g = game();
    if (item.volume) item.volume->enabled = false;
    need("Arrow").setAlpha(0);
    takeOver(item);
    switchOffEffect(g, item, kPulse);
    if (item.name() == "butter") {
        setOrder(item, 10);
        item.localPosition = kButterDrop;
        g.tweens().move(item, kButterLand, kButterLandTime).ease(Ease::OutQuad).onComplete(*this, [this] { butterLanded(); });
    } else if (item.name() == "Bowl") {
        setOrder(item, 12);
        setOrder(need("Bowlf"), 14);
        setOrder(need("layer"), 13);  // the batter shows between the bowl's back and its front
        item.localPosition = kBowlDrop;
        g.tweens().move(item, kBowlPour, kBowlMoveTime).ease(Ease::OutQuad).onComplete(*this, [this] { bowlArrived(); });
    }
    // Anything else poured stays where it was dropped.
}

// Melting: the butter shrinks away while the oil spreads; then the bowl may come.
void PancakeBaking::butterLanded() {
    Game& g = game();
    g.tweens().scale(need("butter"), {0, 0, 0}, kMeltTime).delay(kMeltDelay);
    g.tweens().scale(need("oillayer"), {1, 1, 1}, kMeltTime).delay(kMeltDelay).onComplete(*this, [this] {
        arm(game(), need("Bowl"));
        stepCelebration(game());
    });
}

void PancakeBaking::bowlArrived() {
    game().tweens().rotate(need("Bowl"), {0, 0, kBowlTilt}, kTiltTime).onComplete(*this, [this] { bowlTipped(); });
}

// Pouring: the stream runs while the batter leaves the bowl and spreads in the pan.
void PancakeBaking::bowlTipped() {
    Game& g = game();
    g.playParticles(need("part6"));
    g.playSound(need("frysound"));  // the batter meets the hot pan
    g.tweens().scale(need("layer"), {kLayerLeft, kLayerLeft, kLayerLeft}, kPourTime).delay(kPourDelay);
    g.tweens().scale(need("unbaked"), {1, 1, 1}, kPourTime).delay(kPourDelay).onComplete(*this, [this] { panPoured(); });
}

void PancakeBaking::panPoured() {
    Game& g = game();
    g.stopParticles(need("part6"));
    g.tweens().rotate(need("Bowl"), {0, 0, 0}, kUprightTime).delay(kUprightDelay).onComplete(*this, [this] { bowlUpright(); });
}

// The bowl goes aside while the pancake starts cooking.
void PancakeBaking::bowlUpright() {
    game().tweens().move(need("Bowl"), kBowlAside, kAsideTime);
    Baking();
}

// Single precision on purpose, as in the mixing: twenty passes of 0.05f from 0 reach 1.
void PancakeBaking::Baking() {
    GameObject& baked = need("baked");
    float a = baked.alpha();
    if (a < 1.0f) {
        GameObject& unbaked = need("unbaked");
        GameObject& oil = need("oillayer");
        baked.setAlpha(a + kBakeStep);
        unbaked.setAlpha(unbaked.alpha() - kBakeStep);
        oil.setAlpha(oil.alpha() - kOilStep);
        game().timers().after(*this, kBakeWait, operation("Baking"));
        return;
    }
    game().stopSound(need("frysound"));
    game().tweens().move(need("sptula"), kSpatulaIn, kSpatulaInTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        spatulaArrived();
    });
}

void PancakeBaking::spatulaArrived() {
    arm(game(), need("sptula"));
    stepCelebration(game());
}

// A tool on the pan closes the pan for good; the spatula flips the pancake.
void PancakeBaking::acceptTool(GameObject& item) {
    Game& g = game();
    if (item.volume) item.volume->enabled = false;
    if (object().volume) object().volume->enabled = false;
    need("Arrow").setAlpha(0);
    takeOver(item);
    setOrder(item, 10);
    switchOffEffect(g, item, kPulse);
    if (item.name() != "sptula") return;
    if (item.sprite) item.sprite->animator = true;
    g.tweens().rotate(need("baked"), {0, 180, 0}, kFlipTime).delay(kFlipDelay);
    game().timers().after(*this, kSpatulaStay, operation("SpoonAnimator"));
}

void PancakeBaking::SpoonAnimator() {
    GameObject& spatula = need("sptula");
    if (spatula.sprite) spatula.sprite->animator = false;
    game().tweens().move(spatula, kSpatulaOut, kSpatulaOutTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        Game& g = game();
        downArrow(g, kOffArrow.x, kOffArrow.y);
        need("Arrow").setAlpha(1);
        g.setButtonEnabled(need("OFF2"), true);
    });
}

}  // namespace tb::stations
