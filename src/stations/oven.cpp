/*
 * Runs the baking step of a scene, from the oven's arrival to the tray coming out. Tapping the
 * oven sends it to its spot, and landing there arms the tray for dragging. OnBtn(1) then starts a
 * chain of timed passes that cross-fades the raw layers into the baked ones, and the end of that
 * chain enables OFF. OnBtn(2) swings the door open, slides the tray out and arms it again. Tweens
 * and timers carry control between the stages, so each stage's buttons and volumes are switched on
 * by the one before.
 */
#include "stations/oven.h"

#include <stdexcept>

#include "ads/ads_calls.h"
#include "cues/down_arrow.h"
#include "drag/door.h"
#include "kitchen/celebration.h"
#include "kitchen/scene_setup.h"
#include "kitchen/shared_values.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb::stations {

namespace {
constexpr float kOvenScale = 0.8f;
constexpr double kOvenScaleTime = 2, kHopTime = 1;
constexpr Vec3 kOvenSpot{-2.26f, -0.94f, 0};
constexpr float kHopHeight = 2;
constexpr Vec2 kTrayArrow{2.5f, -0.36f}, kOffArrow{-2.55f, 1.16f}, kOutArrow{1.76f, -0.26f};
constexpr float kBakeStep = 0.05f;
constexpr double kBakeWait = 0.1;
constexpr float kDoorOpenAfterOff = -100;  // 100 degrees past shut
constexpr double kDoorTime = 0.5;
constexpr int kDoorOpenOrder = 10;
constexpr double kTrayOutDelay = 0.5, kTrayOutTime = 1.5;
constexpr Vec3 kTrayOutSpot{-2.28f, -2.56f, 0};

void hide(GameObject& o) { o.setAlpha(0); }
void show(GameObject& o) { o.setAlpha(1); }
}  // namespace

const OvenMember* ovenMembers() {
    // The entry with an empty type ends the table and must stay last, since the lookup walks until
    // it meets one.
    static const OvenMember members[] = {
        {"cupcakemoulding", "cupcake_drag"},
        {"donutmoulding", "donnutmoulding_drag"},
        {},
    };
    return members;
}

// The result refers to static storage, so it stays valid after the call. An unknown type throws,
// and so does an empty one, because the walk stops at the end entry before comparing.
const OvenMember& ovenMember(const std::string& type) {
    for (const OvenMember* m = ovenMembers(); !m->type.empty(); ++m)
        if (m->type == type) return *m;
    throw std::out_of_range("no oven " + type);
}

Oven::Oven(const OvenMember& m) : m_(m) {
    bind("Ovenbtn", [this] { Ovenbtn(); });
    bindInt("OnBtn", [this](int n) { OnBtn(n); });
    bind("Offchalaen", [this] { Offchalaen(); });
    bind("NextBtn", [this] { NextBtn(); });
}

void Oven::configure(const Fields& f) { bar_.setParts(f.object("Loading"), f.object("fill")); }

void Oven::start() {
    Game& g = game();
    bar_.start(g);
    playWelcome(g);
    setCameraAspect(g);
    traybool(g) = 0;  // a run that baked or froze before starts this scene at the first carry
}

void Oven::update() {
    Game& g = game();
    keepLandscape(g);
    if (bar_.advance(g)) {
        if (auto* p = g.resolve(bar_.panel())) p->setActive(false);
        ads::ShowInterstitial(g);
    }
}

// The oven hops into place; the scale settles a second after it lands.
void Oven::Ovenbtn() {
    Game& g = game();
    GameObject& oven = need("Oven");
    g.setButtonEnabled(oven, false);
    hide(need("Arrow"));
    g.tweens().scale(oven, {kOvenScale, kOvenScale, 0}, kOvenScaleTime).ease(Ease::OutQuad);
    g.tweens().jump(oven, kOvenSpot, kHopHeight, 1, kHopTime, Space::World).ease(Ease::OutQuad).onComplete(*this, [this] {
        landed();
    });
}

void Oven::landed() {
    Game& g = game();
    downArrow(g, kTrayArrow.x, kTrayArrow.y);
    // The volume is removed outright here, not just disabled like the others, so nothing later can
    // switch it back on.
    need("Oven").volume.reset();
    show(need("Arrow"));
    g.attach(need("Tray"), m_.trayDrag);
    if (auto& v = need("Box1").volume) v->enabled = true;
    stepCelebration(g);
}

void Oven::OnBtn(int n) {
    Game& g = game();
    stepCelebration(g);
    if (n == 1) {
        traybool(g) = 1;
        // Disabled before the first pass, so a second tap cannot start another chain of passes and
        // double the fading speed.
        g.setButtonEnabled(need("ON"), false);
        hide(need("Arrow"));
        downArrow(g, kOffArrow.x, kOffArrow.y);
        g.playSound(need("clocksound"));
        invoke("Offchalaen");
    } else if (n == 2) {
        g.setButtonEnabled(need("OFF"), false);
        hide(need("Arrow"));
        // An absolute turn: the door may still be shutting when OFF comes, and a turn relative
        // to a half-open door would fight that shut and stop short.
        swingDoor(g, need("close"), kDoorOpenAfterOff, kDoorTime, Space::Local, Ease::OutQuad).onComplete(*this, [this] {
            if (auto& s = need("close").sprite) s->order = kDoorOpenOrder;
        });
        // The 0.5 s delay equals the door's swing time, so the tray sets off as the door finishes
        // and arrives 2 s after OFF. Scale and move share delay and duration; only the move
        // reports the end.
        GameObject& tray = need("Tray");
        g.tweens().scale(tray, {1, 1, 0}, kTrayOutTime).delay(kTrayOutDelay).ease(Ease::OutQuad);
        g.tweens().move(tray, kTrayOutSpot, kTrayOutTime).delay(kTrayOutDelay).ease(Ease::OutQuad).onComplete(*this, [this] {
            trayOut();
        });
    }
}

void Oven::trayOut() {
    Game& g = game();
    GameObject& tray = need("Tray");
    g.attach(tray, m_.trayDrag);
    if (tray.volume) tray.volume->enabled = true;
    if (auto& v = need("Box3").volume) v->enabled = true;
    downArrow(g, kOutArrow.x, kOutArrow.y);
}

// One baking pass. Single precision on purpose: twenty steps of 0.05 from 0 end just above 1,
// so the twenty-first pass finds the cakes done.
void Oven::Offchalaen() {
    Game& g = game();
    GameObject& baked = need("unbaked4");
    // The loop ends only if alpha can rise above 1: held at exactly 1, this test would pass for
    // ever. Twenty passes 0.1 s apart make about 2 s of baking.
    if (baked.alpha() <= 1.0f) {
        GameObject& baked3 = need("unbaked3");
        GameObject& raw1 = need("unbaked1");
        GameObject& raw2 = need("unbaked2");
        baked.setAlpha(baked.alpha() + kBakeStep);
        baked3.setAlpha(baked3.alpha() + kBakeStep);
        raw1.setAlpha(raw1.alpha() - kBakeStep);
        raw2.setAlpha(raw2.alpha() - kBakeStep);
        game().timers().after(*this, kBakeWait, [this] { invoke("Offchalaen"); });
        return;
    }
    g.stopSound(need("clocksound"));
    g.setButtonEnabled(need("OFF"), true);
    show(need("Arrow"));
    game().timers().after(*this, kBakeWait, [this] { stepCelebration(game()); });
}

void Oven::NextBtn() { game().loadScene("counter1"); }

}  // namespace tb::stations
