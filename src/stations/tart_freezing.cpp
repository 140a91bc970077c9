#include "stations/tart_freezing.h"

#include "cues/down_arrow.h"
#include "kitchen/celebration.h"
#include "kitchen/shared_values.h"
#include "platform/ads_service.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb::stations {

namespace {
constexpr double kDialDelay = 0.5, kDialTime = 1.5;
constexpr double kSweepTime = 3;
constexpr double kDialLeaveDelay = 1, kDialLeaveTime = 1.5;
constexpr double kOffAfter = 0.5;
constexpr double kDoorTime = 0.5;
constexpr double kMouldDelay = 0.5, kMouldTime = 1.5;
constexpr double kNextTime = 1.5;
constexpr double kTwinkleTime = 0.35, kTwinkleStay = 0.5, kTwinkleGap = 0.3;
constexpr double kFillTime = 0.9;
constexpr float kFillHeight = 0.9f;
constexpr const char* kFilledShell = "tart_shell_filled";  // as long as "tart_shell_frozen": no new room

void hide(GameObject& o) { o.setAlpha(0); }
void show(GameObject& o) { o.setAlpha(1); }
void setOrder(GameObject& o, int order) {
    if (o.sprite) o.sprite->order = order;
}
void setVolume(GameObject& o, bool on) {
    if (o.volume) o.volume->enabled = on;
}
}  // namespace

TartFreezing::TartFreezing() : ChainController("tartfreezing", "") {
    bindInt("OnBtn", [this](int n) { OnBtn(n); });
    // dialDone schedules OffBtn by this string, so the two spellings must agree.
    bind("OffBtn", [this] { OffBtn(); });
}

// The loading curtain and the camera come from the chain controller.
void TartFreezing::start() {
    ChainController::start();
    playWelcome(game());
    // freezerOn raises this to 1, and start is the only place in this controller that puts it back
    // to 0.
    traybool(game()) = 0;
}

// Nothing goes in while the curtain or a card hides the kitchen: the child sees it happen.
void TartFreezing::update() {
    const bool running = bar_.isok;
    ChainController::update();
    if (running && !bar_.isok) curtainUp_ = true;
    if (curtainUp_ && !filled_ && !game().ads().fullScreen()) fillShell();
}

// The cream (strawberries and all) jumps from its bowl into the frozen shell.
void TartFreezing::fillShell() {
    filled_ = true;
    Game& g = game();
    GameObject* cream = g.find("Cream");
    if (!cream) return;
    GameObject& mould = need("mould");
    g.tweens().scale(*cream, {1.6f, 1.6f, 1}, kFillTime);
    g.tweens().jump(*cream, mould.worldPosition() + Vec3{0, 0.1f, 0}, kFillHeight, 1, kFillTime, Space::World).onComplete(*this, [this] {
        Game& gg = game();
        if (GameObject* c = gg.find("Cream")) hide(*c);
        if (GameObject* tart = need("mould").child("tart")) gg.loadSprite(*tart, kFilledShell);
    });
}

void TartFreezing::OnBtn(int n) {
    if (n == 1) freezerOn();
    else if (n == 2) freezerOff();
}

// Freezer on: the dial slides in, then its needle sweeps half a turn while the clock ticks.
void TartFreezing::freezerOn() {
    Game& g = game();
    traybool(g) = 1;
    g.setButtonEnabled(need("on"), false);
    hide(need("Arrow"));
    upArrowUnder(g, need("off"));
    g.tweens().move(need("watch"), kDialIn, kDialTime).delay(kDialDelay).ease(Ease::OutQuad).onComplete(*this, [this] {
        runDial();
    });
}

void TartFreezing::runDial() {
    game().playSound(need("clocksound"));
    game().tweens().rotateBy(need("neddle"), {0, 0, kNeedleSweep}, kSweepTime).ease(Ease::Linear).onComplete(*this, [this] {
        dialDone();
    });
}

// The dial leaves on its own; nothing waits for it.
void TartFreezing::dialDone() {
    game().stopSound(need("clocksound"));
    game().tweens().move(need("watch"), kDialOut, kDialLeaveTime).delay(kDialLeaveDelay);
    game().timers().after(*this, kOffAfter, operation("OffBtn"));
}

void TartFreezing::OffBtn() {
    traybool(game()) = 1;
    show(need("Arrow"));
    game().setButtonEnabled(need("off"), true);
}

// Freezer off: the door falls open behind the mould, which comes out to full size.
void TartFreezing::freezerOff() {
    Game& g = game();
    g.setButtonEnabled(need("off"), false);
    hide(need("Arrow"));
    GameObject& door = need("close");
    ObjectId doorId = door.id();
    g.tweens().rotateBy(door, {kDoorOpen, 0, 0}, kDoorTime).ease(Ease::OutQuad).onComplete(*this, [this, doorId] {
        if (auto* d = game().resolve(doorId)) setOrder(*d, 10);
    });
    showFrozen();
    GameObject& mould = need("mould");
    g.tweens().scale(mould, {1, 1, 0}, kMouldTime).delay(kMouldDelay);
    g.tweens().move(mould, kMouldOut, kMouldTime).delay(kMouldDelay).ease(Ease::OutQuad).onComplete(*this, [this] { mouldOut(); });
}

// What comes out of the freezer looks frozen: frost, a cooler colour, and a sparkle on it.
void TartFreezing::showFrozen() {
    Game& g = game();
    GameObject& mould = need("mould");
    GameObject* frozen = mould.child("frozen");
    if (!frozen) return;
    show(*frozen);
    if (GameObject* tart = mould.child("tart")) hide(*tart);
    const char* sparkles[] = {"FrostSparkle1", "FrostSparkle2"};
    double at = kMouldDelay + kMouldTime;  // once the mould is out
    for (const char* name : sparkles) {
        GameObject* s = mould.child(name);
        if (!s) continue;
        ObjectId id = s->id();
        g.tweens().scale(*s, {1, 1, 1}, kTwinkleTime).delay(at).ease(Ease::OutBack).onComplete(*this, [this, id] {
            if (GameObject* o = game().resolve(id)) game().tweens().scale(*o, {0, 0, 1}, kTwinkleTime).delay(kTwinkleStay);
        });
        g.tweens().rotateBy(*s, {0, 0, 180}, 2 * kTwinkleTime + kTwinkleStay).delay(at);
        at += kTwinkleGap;
    }
}

// The mould's drag shows the arrow when it is picked up.
void TartFreezing::mouldOut() {
    Game& g = game();
    GameObject& mould = need("mould");
    // Undoes what intoFreezer took away: without the drag and the volume the mould could be
    // neither carried nor noticed by "Box3".
    g.attach(mould, "tartfitdrag");
    setVolume(mould, true);
    setVolume(need("Box3"), true);
    downArrow(g, kSetDownArrow.x, kSetDownArrow.y);
    stepCelebration(g);
}

// Must name the same scenes as NextBtn loads. Under any other scene name there is no exit, and
// Next only logs.
void TartFreezing::exits(std::vector<std::string>& out) const {
    const std::string& active = game().sceneName();
    if (active == "scene10") out.push_back("scene11");
    else if (active == "scene11") out.push_back("counter1");
}

void TartFreezing::NextBtn() {
    const std::string& active = game().sceneName();
    game().log().info("Load level :", active);
    if (active == "scene10") game().loadScene("scene11");
    else if (active == "scene11") game().loadScene("counter1");
}

// --- drop places -------------------------------------------------------------------------------

// Either place takes any tray-tagged item, whatever its name.
void TartFitting::onTriggerEnter(GameObject& other) {
    if (other.tag != "tra") return;
    if (object().name() == "Box1") intoFreezer(other);
    else if (object().name() == "Box3") setDown(other);
}

void TartFitting::intoFreezer(GameObject& mould) {
    Game& g = game();
    setVolume(mould, false);
    setVolume(object(), false);
    hide(need("Arrow1"));
    setOrder(mould, 12);
    setOrder(need("mouldf"), 15);
    setOrder(need("tart"), 13);
    setOrder(need("frozen"), 13);
    if (Behaviour* drag = mould.script("tartfitdrag")) mould.removeBehaviour(drag);
    mould.localPosition = {kMouldInAt.x, kMouldInAt.y, 0};
    g.tweens().scale(mould, {kMouldInsideScale, kMouldInsideScale, 0}, kMouldTime);
    g.tweens().move(mould, kMouldInside, kMouldTime).ease(Ease::OutQuad).onComplete(*this, [this] { doorShut(); });
}

// The door comes round in front of the mould and shuts; "on" is ready at once.
void TartFitting::doorShut() {
    Game& g = game();
    GameObject& door = need("close");
    setOrder(door, 23);
    g.tweens().pauseAll(door.id());
    g.tweens().rotate(door, {0, 0, 0}, kDoorTime, Space::Local).ease(Ease::Linear);
    g.setButtonEnabled(need("on"), true);
    upArrowUnder(g, need("on"));
    show(need("Arrow"));
}

void TartFitting::setDown(GameObject& mould) {
    Game& g = game();
    setVolume(mould, false);
    if (Behaviour* drag = mould.script("tartfitdrag")) mould.removeBehaviour(drag);
    hide(need("Arrow1"));
    hide(need("Arrow"));
    mould.localPosition = {kSetDownAt.x, kSetDownAt.y, 0};
    g.tweens().move(mould, kSetDown, kMouldTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        game().tweens().move(need("Next"), {kFreezerNextAt.x, kFreezerNextAt.y, 0}, kNextTime, Space::Local, AxisXY)
            .ease(Ease::OutElastic);
    });
}

}  // namespace tb::stations
