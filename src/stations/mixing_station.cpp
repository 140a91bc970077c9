#include "stations/mixing_station.h"

#include <algorithm>

#include "cues/down_arrow.h"
#include "kitchen/celebration.h"
#include "kitchen/scene_setup.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb::stations {

namespace {
constexpr double kAndaDelay = 0.3, kAndaTime = 1;
constexpr double kEggAwayDelay = 1, kEggAwayTime = 1.5;
constexpr double kOilTime = 2, kMachineTime = 2, kSpoonTime = 1, kNextTime = 1.5;
constexpr float kAlphaStep = 0.05f;

// Changes alpha alone, so a hidden object's button must be switched off separately, as EggBtn
// does.
void hide(GameObject& o) { o.setAlpha(0); }
void show(GameObject& o) { o.setAlpha(1); }
}  // namespace

// The row is held by reference and must outlive the station; rows from mixingMembers() do.
MixingStation::MixingStation(const MixingMember& m) : m_(m) {
    if (m_.hasEgg) bind("EggBtn", [this] { EggBtn(); });
    if (m_.hasOil) bind("aaJaOil", [this] { aaJaOil(); });
    if (m_.hasSpoon) bind("AaJaSpoon", [this] { AaJaSpoon(); });
    if (m_.hasBeaterCall) bind("AajaBeater", [this] { AajaBeater(); });
    bind("MachineBtn", [this] { MachineBtn(); });
    bind("beaterAni", [this] { beaterAni(); });
    bind("AajaNext", [this] { AajaNext(); });
    bind("NextBtn", [this] { NextBtn(); });
}

void MixingStation::configure(const Fields& f) {
    if (f.has("butter")) butter_ = f.object("butter");
}

void MixingStation::start() {
    setCameraAspect(game());
    playWelcome(game());
}

void MixingStation::update() { keepLandscape(game()); }

// Egg: it cracks, its contents fall into the bowl, the shell leaves.
void MixingStation::EggBtn() {
    Game& g = game();
    g.playSound(need("eggsound"));
    GameObject& egg = need("Egg");
    g.setButtonEnabled(egg, false);
    hide(need("Arrow"));
    hide(egg);
    show(need("crack1"));
    show(need("crack2"));
    GameObject& anda = need("Anda");
    show(anda);
    // It falls to where it will lie in the bowl, wherever the egg rests on the rim.
    g.tweens().move(anda, need("Anda1").worldPosition(), kAndaTime).delay(kAndaDelay).ease(Ease::OutQuad).onComplete(*this, [this] {
        hide(need("Anda"));
        show(need("Anda1"));
        game()
            .tweens()
            .move(need("Egg"), {kEggAwayTo.x, kEggAwayTo.y, 0}, kEggAwayTime, Space::Local, AxisXY)
            .delay(kEggAwayDelay)
            .ease(Ease::InElastic)
            .onComplete(*this, [this] {
                if (!m_.afterEgg.empty()) invoke(m_.afterEgg);
            });
    });
}

void MixingStation::aaJaOil() {
    // The drag script is attached on arrival, so it does not compete with the tween for the
    // bottle's position.
    game().tweens().move(need("oilbottel"), kOilIn, kOilTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        GameObject& oil = need("oilbottel");
        game().attach(oil, "donut1_drag");
        game().attach(oil, "ScaleBtnEffect");
    });
}

// The spoon comes in for the sugar jar; the bowl waits until the spoon is full.
void MixingStation::AaJaSpoon() {
    if (auto& v = need("Box").volume) v->enabled = false;
    if (auto& v = need("back").volume) v->enabled = true;
    game().tweens().move(need("spoon"), kSpoonIn, kSpoonTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        game().attach(need("spoon"), "donut1_drag");
        if (auto& v = need("back").volume) v->enabled = true;
        downArrow(game(), kSpoonArrow.x, kSpoonArrow.y);
    });
}

void MixingStation::AajaBeater() {
    if (m_.deactivatesButter) need(butter_, "butter").setActive(false);
    game().tweens().move(need("machine"), kMachineIn, kMachineTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        game().setButtonEnabled(need("machine"), true);
        downArrowOver(game(), need("machine"));
        show(need("Arrow"));
    });
}

void MixingStation::MachineBtn() {
    Game& g = game();
    if (!m_.soundLast) g.playSound(need("beatersound"));
    hide(need("Arrow"));
    // A second tap would start a second chain of beaterAni calls, and the batter would rise twice
    // per wait.
    g.setButtonEnabled(need("machine"), false);
    if (auto& s = need("Ani").sprite) s->playing = true;
    beaterAni();
    if (m_.soundLast) g.playSound(need("beatersound"));
}

// One pass of the beating: the batter comes in by 0.05, the loose layers fade by as much.
// Single precision on purpose: twenty steps of 0.05f from 0 reach 1.
void MixingStation::beaterAni() {
    GameObject& batter = need(m_.batter);
    if (!batter.sprite) {
        // Its alpha would stay 0 and the beating would re-arm for ever.
        game().log().warning("\"" + m_.batter + "\" has no sprite in scene \"" + game().sceneName() + "\": the beating stops");
        return;
    }
    float a = batter.alpha();
    if (!(a < 1.0f)) {
        endBeating();
        return;
    }
    batter.setAlpha(a + kAlphaStep);
    for (auto& name : m_.fading) {
        GameObject& f = need(name);
        f.setAlpha(f.alpha() - kAlphaStep);
    }
    // Everything else in the bowl melts into the batter as it comes in; never brought back.
    const float left = std::max(0.f, 1 - batter.alpha());
    for (auto& name : m_.blended)
        if (GameObject* o = find(name); o && o->sprite && o->alpha() > left) o->sprite->color.a = left;
    game().timers().after(*this, m_.passWait, operation("beaterAni"));
}

void MixingStation::endBeating() {
    Game& g = game();
    if (m_.celebrates) stepCelebration(g);
    auto stopAnimation = [&] {
        if (auto& s = need("Ani").sprite) s->playing = false;
    };
    // soundLast swaps the stopping order too: animation before sound, otherwise sound before
    // animation.
    if (m_.soundLast) {
        stopAnimation();
        g.stopSound(need("beatersound"));
    } else {
        g.stopSound(need("beatersound"));
        stopAnimation();
    }
    AajaNext();
}

void MixingStation::AajaNext() {
    game().tweens().move(need("Next"), {kNextAt.x, kNextAt.y, 0}, kNextTime, Space::Local, AxisXY).ease(Ease::OutElastic);
}

void MixingStation::NextBtn() { game().loadScene(m_.nextScene); }

}  // namespace tb::stations
