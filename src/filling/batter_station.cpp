/*
 * Runs the baking scene as a chain of steps. `onTriggerEnter` chooses the step from the station
 * object's name and the arriving item's tag: "Box" takes cups and the bowl, "Box1" the tray going
 * into the oven, "Box3" the tray coming out. An accepted item loses its touch volume and drag,
 * then tweens and a timer lead to the next step, which hands back a drag where one is needed.
 * `count` tells the pouring methods which portion is under way, and `name1` tells `Rotate` what to
 * tip.
 */
#include "filling/batter_station.h"

#include "cues/down_arrow.h"
#include "drag/door.h"
#include "kitchen/celebration.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb::filling {

namespace {
constexpr double kCupTime = 0.5;
constexpr Vec3 kCupDrop[2] = {{0.74f, -1.4f, 0}, {2.65f, -1.4f, 0}};   // local, as the cup is taken
constexpr Vec3 kCupPlace[2] = {{0.74f, -1.77f, 0}, {2.65f, -1.77f, 0}}; // world, standing in the tray
constexpr double kBowlInDelay = 1, kBowlTime = 1.5;
constexpr Vec3 kBowlHome{-3.12f, -1.67f, 0};
constexpr Vec3 kBowlGone{-8.12f, -1.67f, 0};
constexpr float kTipAngle = -60;
constexpr double kTipTime = 1;
constexpr double kGrowDelay = 0.3, kGrowTime = 2.5, kAfterPour = 0.2;
// Scale of the batter left in the bowl after the first and second portion, indexed by `count - 1`.
constexpr float kLayerAfter[2] = {0.95f, 0.9f};
constexpr Vec2 kRefillArrow{3.43f, 0.33f};
constexpr Vec3 kTrayByOven{2.48f, -1.83f, 0};
constexpr double kTrayToOvenTime = 1;
constexpr Vec3 kTrayInStart{-2.28f, -2.56f, 0};  // local
constexpr Vec3 kTrayIn{-2.28f, -1.7f, 0};
constexpr float kTrayInScale = 0.7f;
constexpr double kTrayInTime = 1.5;
constexpr int kDoorShutOrder = 23;
constexpr Vec2 kOnArrow{-3.42f, 1.16f};
constexpr Vec3 kTrayOutStart{2.47f, -0.61f, 0};  // local
constexpr Vec3 kTrayOut{2.47f, -1.99f, 0};
constexpr double kTrayOutTime = 1.5;
// On the wall above the mat: the baked tray fills the counter's right side.
constexpr Vec3 kNextAt{3.9f, 0.05f, 0};
constexpr double kNextTime = 1.5;

void hide(GameObject& o) { o.setAlpha(0); }
void show(GameObject& o) { o.setAlpha(1); }
void setOrder(GameObject& o, int order) {
    if (o.sprite) o.sprite->order = order;
}
void volumeOn(GameObject& o, bool on) {
    if (o.volume) o.volume->enabled = on;
}
}  // namespace

// Puts the steps under text names, because the chain calls them through `invoke` and `operation`;
// renaming one means changing those strings as well.
BatterStation::BatterStation(const BatterMember& m) : m_(m) {
    bindInt("Rotate", [this](int z) { Rotate(float(z)); });
    bind("StartPartical", [this] { StartPartical(); });
    bind("SendAway", [this] { SendAway(); });
}

void BatterStation::onTriggerEnter(GameObject& other) {
    const std::string& place = object().name();
    if (place == "Box") {
        if (other.tag == "cup" && m_.cups) acceptCup(other);
        else if (other.tag == "pour") acceptBowl(other);
    } else if (other.tag == "tra") {
        if (place == "Box1") acceptTrayInOven(other);
        else if (place == "Box3") acceptTrayOut(other);
    }
}

// --- paper cups --------------------------------------------------------------------------------

void BatterStation::acceptCup(GameObject& cup) {
    Game& g = game();
    g.log().info("Ebnter");
    name1 = cup.name();
    volumeOn(cup, false);
    // Taking the drag off ends the hold without a release, so the cup is not thrown back to its
    // home.
    if (Behaviour* d = cup.script(m_.drag)) cup.removeBehaviour(d);
    if (Behaviour* e = cup.script("ScaleBtnEffect")) e->setEnabled(false);
    // Must come before the drop tween below is made, or that tween would be paused along with the
    // old ones.
    g.tweens().pauseAll(cup.id());
    setOrder(cup, 13);
    hide(need("Arrow"));
    ++cupcount;

    // A cup with another name gets -1: it is counted but not moved into the tray.
    int slot = cup.name() == "1trayf1" ? 0 : cup.name() == "1trayf3" ? 1 : -1;
    if (slot >= 0) {
        cup.localPosition = kCupDrop[slot];
        std::string name = cup.name();
        g.tweens().move(cup, kCupPlace[slot], kCupTime).ease(Ease::OutQuad).onComplete(*this, [this, name, slot] {
            cupArrived(name, slot);
        });
    }
    // Testing for exactly 2 calls the bowl in once. It arrives 2.5 seconds later (1 of delay, 1.5
    // of travel) and gets its drag only then, so its home is the resting place and not a point on
    // the way.
    if (cupcount == 2) {
        g.tweens().move(need("Bowl"), kBowlHome, kBowlTime).delay(kBowlInDelay).ease(Ease::OutQuad).onComplete(*this, [this] {
            GameObject& bowl = need("Bowl");
            game().attach(bowl, m_.drag);
            volumeOn(bowl, true);
            show(need("Arrow1"));
        });
    }
}

// Swaps the carried cup for two tray parts, "trayf1" and "trayf2" for slot 0. They rest at orders
// 13 and 15, which lets the cake at 14 show between them.
void BatterStation::cupArrived(const std::string& cup, int slot) {
    hide(need(cup));
    show(need(slot == 0 ? "trayf1" : "trayf3"));
    show(need(slot == 0 ? "trayf2" : "trayf4"));
}

// --- the bowl's two portions -------------------------------------------------------------------

void BatterStation::acceptBowl(GameObject& bowl) {
    name1 = bowl.name();
    volumeOn(bowl, false);
    hide(need("Arrow"));
    if (Behaviour* d = bowl.script(m_.drag)) bowl.removeBehaviour(d);
    // The first drop has `before` 0 and makes `count` 1; the second makes it 2. The later steps
    // read `count`, so it must be raised before `place` starts the tipping.
    const int before = count++;
    auto place = [&](Vec2 at) {
        setOrder(bowl, 22);
        setOrder(need("bowlf"), 24);
        setOrder(need("layer1"), 23);
        bowl.localPosition = {at.x, at.y, 0};
        invoke("Rotate", int(kTipAngle));
    };
    if (before == 0) {
        place(m_.firstAt);
        game().log().info("count in 1 " + std::to_string(count));
    }
    if (count == 2) {
        place(m_.secondAt);
        game().log().info("count in 2 " + std::to_string(count));
    }
    // A third drop: accepted and left where it fell.
}

void BatterStation::Rotate(float z) {
    game()
        .tweens()
        .rotate(need(name1), {0, 0, z}, kTipTime, Space::Local, AxisZ)
        .ease(Ease::Linear)
        .onComplete(*this, [this] { invoke("StartPartical"); });
}

void BatterStation::StartPartical() {
    // Lets only the two real portions pour; any other count ends the chain here.
    if (count != 1 && count != 2) return;
    Game& g = game();
    GameObject& ani = need("Ani");
    show(ani);
    if (ani.sprite) ani.sprite->playing = true;
    GameObject& cake = need(count == 1 ? "unbaked1" : "unbaked2");
    const float layer = kLayerAfter[count - 1];
    g.tweens().scale(cake, {1, 1, 0}, kGrowTime).delay(kGrowDelay).ease(Ease::OutQuad);
    // The cake grows while the batter shrinks over the same time. The pour ends after 0.3 + 2.5
    // seconds, and `SendAway` follows 0.2 later, 3 seconds after this method began.
    g.tweens().scale(need("layer1"), {layer, layer, 0}, kGrowTime).delay(kGrowDelay).ease(Ease::OutQuad).onComplete(*this, [this] {
        GameObject& a = need("Ani");
        hide(a);
        if (a.sprite) a.sprite->playing = false;
        game().timers().after(*this, kAfterPour, operation("SendAway"));
    });
}

void BatterStation::SendAway() {
    Game& g = game();
    stepCelebration(g);
    if (count != 1 && count != 2) return;
    GameObject& bowl = need("Bowl");
    // Upright again while it moves; the next step waits for the move only.
    g.tweens().rotate(bowl, {0, 0, 0}, kBowlTime).ease(Ease::OutQuad);
    // After the first portion the bowl returns to be dragged again; after the second it leaves to
    // the left, and the tray's move follows.
    auto move = g.tweens().move(bowl, count == 1 ? kBowlHome : kBowlGone, kBowlTime).ease(Ease::OutQuad);
    if (count == 1) move.onComplete(*this, [this] { bowlBack(); });
    else move.onComplete(*this, [this] { trayToOven(); });
}

void BatterStation::bowlBack() {
    GameObject& bowl = need("Bowl");
    // `acceptBowl` removed the drag, so a new one is attached now that the bowl stands at its
    // home, which becomes the place a release returns it to. The volume goes back on so that "Box"
    // can meet it again.
    game().attach(bowl, m_.drag);
    volumeOn(bowl, true);
    downArrow(game(), kRefillArrow.x, kRefillArrow.y);
}

void BatterStation::trayToOven() {
    game().tweens().move(need("Tray"), kTrayByOven, kTrayToOvenTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        Game& g = game();
        g.setButtonEnabled(need("Oven"), true);
        downArrow(g, m_.ovenArrow.x, m_.ovenArrow.y);
        show(need("Arrow"));
        // "Box1" can take the tray from here on; `acceptTrayInOven` switches this volume off again
        // once it has one.
        volumeOn(need("Box1"), true);
    });
}

// --- the tray in and out of the oven -----------------------------------------------------------

void BatterStation::acceptTrayInOven(GameObject& tray) {
    Game& g = game();
    name1 = tray.name();
    volumeOn(tray, false);
    volumeOn(object(), false);
    if (Behaviour* d = tray.script(m_.drag)) tray.removeBehaviour(d);
    hide(need("Arrow1"));

    // No release comes to lower the carried orders, so they are reset by hand before the tray
    // slides in.
    restingOrders(tray, m_.cupOrdersInOven);
    tray.localPosition = kTrayInStart;
    g.tweens().scale(tray, {kTrayInScale, kTrayInScale, 0}, kTrayInTime).ease(Ease::OutQuad);
    g.tweens().move(tray, kTrayIn, kTrayInTime).delay(m_.trayInDelay).ease(Ease::OutQuad).onComplete(*this, [this] {
        traySettled();
    });
}

void BatterStation::traySettled() {
    Game& g = game();
    GameObject& door = need("close");
    // Order 23 draws the door over the tray, whose front rests at 16.
    setOrder(door, kDoorShutOrder);
    if (m_.shut.celebrateFirst) stepCelebration(g);
    // Goes through `swingDoor` because the opening turn from the carry may still be running; two
    // turns at once would fight over the angle.
    swingDoor(g, door, 0, m_.shut.time, Space::World).delay(m_.shut.delay);
    g.setButtonEnabled(need("ON"), true);
    downArrow(g, kOnArrow.x, kOnArrow.y);
    show(need("Arrow"));
}

// Stacks tray 12, cakes 14 and tray front 16, with the cup parts at 13 and 15 when `cups` is set.
// Pass false where the scene has no cup parts, since they are looked up by name.
void BatterStation::restingOrders(GameObject& tray, bool cups) {
    setOrder(tray, 12);
    setOrder(need("trayf"), 16);
    for (const char* c : {"unbaked1", "unbaked2", "unbaked3", "unbaked4"}) setOrder(need(c), 14);
    if (cups) {
        setOrder(need("trayf1"), 13);
        setOrder(need("trayf3"), 13);
        setOrder(need("trayf2"), 15);
        setOrder(need("trayf4"), 15);
    }
}

void BatterStation::acceptTrayOut(GameObject& tray) {
    name1 = tray.name();
    volumeOn(tray, false);
    if (Behaviour* d = tray.script(m_.drag)) tray.removeBehaviour(d);
    // Taken while held, the tray would keep drawing at its carried orders, over "Next".
    restingOrders(tray, m_.cups);
    tray.localPosition = kTrayOutStart;
    game().tweens().move(tray, kTrayOut, kTrayOutTime).ease(Ease::OutQuad).onComplete(*this, [this] {
        Game& g = game();
        hide(need("Arrow1"));
        hide(need("Arrow"));
        if (m_.celebrateOut) stepCelebration(g);
        // Started from the tray's completion, so "Next" does not come in until the tray has
        // landed.
        g.tweens().move(need("Next"), kNextAt, kNextTime, Space::Local, AxisXY).ease(Ease::OutElastic);
    });
}

}  // namespace tb::filling
