/*
 * Carries the stove's share of the pancake run as a relay: each tap handler switches off its own
 * button, then arms whatever the player touches next. Heat on hands the butter to the pan's
 * script, which enables OFF2 once the spatula has left; heat off then opens the pancake to a tap,
 * and that tap leads to Next.
 */
#include "stations/pancake_stove.h"

#include "cues/down_arrow.h"
#include "kitchen/celebration.h"
#include "kitchen/scene_setup.h"
#include "platform/game.h"
#include "platform/object.h"
#include "stations/pancake_places.h"

namespace tb::stations {

using namespace pan;

PancakeMaking::PancakeMaking() : ChainController("pancakemaking", "counter1") {
    bindInt("OnStoveBtn", [this](int n) { OnStoveBtn(n); });
    bind("pancakebtn", [this] { pancakebtn(); });
    bind("AajaNext", [this] { AajaNext(); });
}

// The pan's kitchen sets the aspect before the curtain.
void PancakeMaking::start() {
    setCameraAspect(game());
    playWelcome(game());
    if (hasBar_) bar_.start(game());
}

void PancakeMaking::OnStoveBtn(int n) {
    if (n == 1) heatOn();
    else if (n == 2) heatOff();
}

void PancakeMaking::heatOn() {
    Game& g = game();
    // Off first, so a second tap cannot attach another drag and pulse to the butter.
    g.setButtonEnabled(need("ON2"), false);
    GameObject& butter = need("butter");
    g.attach(butter, "ScaleBtnEffect");
    g.attach(butter, "pancakebaking_drag");
    g.playParticles(need("Steam"));
    downArrow(g, kPanArrow.x, kPanArrow.y);  // left hidden: the pulsing butter is the cue
}

void PancakeMaking::heatOff() {
    Game& g = game();
    g.setButtonEnabled(need("OFF2"), false);
    g.stopParticles(need("Steam"));
    downArrowOver(g, need("baked"));
    need("Arrow").setAlpha(1);
    g.setButtonEnabled(need("baked"), true);
}

// The pancake jumps off the pan onto its plate, growing as it comes nearer.
void PancakeMaking::pancakebtn() {
    Game& g = game();
    GameObject& baked = need("baked");
    g.setButtonEnabled(baked, false);
    need("Arrow").setAlpha(0);
    g.tweens().scale(baked, {1, 1, 1}, kServeTime);
    g.tweens().jump(baked, kServe, kServeHeight, 1, kServeTime, Space::World).onComplete(*this, [this] {
        // Next sets off 3.5 s after the tap: 1.5 s of jump, then 2 s of waiting. The operation
        // goes by the name bound in the constructor.
        game().timers().after(*this, kNextAfter, operation("AajaNext"));
    });
}

void PancakeMaking::AajaNext() {
    game().tweens().move(need("Next"), {kNextAt.x, kNextAt.y, 0}, kNextTime, Space::Local, AxisXY).ease(Ease::OutElastic);
}

}  // namespace tb::stations
