/*
 * Carries a vessel from press to release according to its member's data. `onPress` raises draw
 * orders, swaps arrows and may open the door, `onDrag` follows the finger, and `onRelease` undoes
 * the press and jumps the vessel home. For staged vessels `traybool` picks the stage: the door
 * swings only while it is false. `EmptyDrag` adds a rubbing step whose progress outlives a single
 * drag, until `finish` removes the behaviour.
 */
#include "drag/vessel_drag.h"

#include "cues/down_arrow.h"
#include "drag/door.h"
#include "kitchen/shared_values.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb {

namespace {
constexpr float kDoorOpen = -88, kDoorShut = 0;
constexpr float kTinArrowX = -1.88f, kTinArrowY = -0.55f;  // over the tart tin, where the press is rubbed
constexpr double kPressHomeTime = 0.8;

void showArrow(Game& g) {
    if (GameObject* a = g.find("Arrow")) a->setAlpha(1);
}
}

void VesselDrag::start() { Pos = object().localPosition; }

void VesselDrag::setOrder(std::string_view name, int order) {
    GameObject& o = need(name);
    if (o.sprite) o.sprite->order = order;
}

// Looks up only the arrows it changes, so a member that leaves `arrow1` at -1 works in a scene
// without "Arrow1".
void VesselDrag::swap(ArrowSwap a) {
    if (a.arrow >= 0) need("Arrow").setAlpha(float(a.arrow));
    if (a.arrow1 >= 0) need("Arrow1").setAlpha(float(a.arrow1));
}

void VesselDrag::onPress() {
    Game& g = game();
    GameObject& item = object();
    if (member_.sounds) g.playSound(need("touch"));
    takeOffset();
    if (member_.pressOrder && item.sprite) item.sprite->order = *member_.pressOrder;
    swap(member_.everyPress);
    if (const VesselItem* row = findVesselItem(member_, item.name())) {
        if (!row->staged) {
            swap(row->pressArrows);
        } else if (traybool(g)) {
            swap({1, 0});
        } else {
            swap({0, 1});
            swingDoor(g, need("close"), kDoorOpen, member_.door.openTime, member_.door.openSpace);
        }
        // Runs after the vessel's own order is set, so a row that names the vessel itself wins.
        for (const PartOrder& p : row->press) setOrder(p.name, p.order);
        if (!row->preview.empty()) need(row->preview).setAlpha(0.5f);
    }
    if (member_.pauseTweens) g.tweens().pauseAll(item.id());
    ActionDownEvent.raise();
}

void VesselDrag::onDrag() {
    follow();
    ActionMoveEvent.raise();
}

void VesselDrag::onRelease() {
    Game& g = game();
    GameObject& item = object();
    if (member_.sounds) g.playSound(need("leave"));
    item.localPosition = Pos;
    if (member_.releaseOrder && item.sprite) item.sprite->order = *member_.releaseOrder;
    swap(member_.everyRelease);
    if (const VesselItem* row = findVesselItem(member_, item.name())) {
        if (!row->staged) {
            swap(row->releaseArrows);
        } else if (traybool(g)) {
            swap({0, 1});
        } else {
            swap({1, 0});
            swingDoor(g, need("close"), kDoorShut, member_.door.shutTime, member_.door.shutSpace);
        }
        // The row again comes last: the pancake "Bowl" first drops to 10, then its row lifts it to
        // 18.
        for (const PartOrder& p : row->release) setOrder(p.name, p.order);
        if (!row->preview.empty()) need(row->preview).setAlpha(0);
    }
    if (member_.pauseTweens) g.tweens().resumeAll(item.id());
    ActionUpEvent.raise();
}

// --- the press ---------------------------------------------------------------------------------

void EmptyDrag::start() {
    VesselDrag::start();
    alpha = 0;
    beta = 1;
}

void EmptyDrag::onPress() {
    VesselDrag::onPress();
    downArrow(game(), kTinArrowX, kTinArrowY);
    showArrow(game());
}

void EmptyDrag::onRelease() {
    VesselDrag::onRelease();
    downArrowOver(game(), object());
    showArrow(game());
}

void EmptyDrag::onDrag() {
    follow();
    press();
    // `press` may have just finished the job and removed this behaviour, in which case no move is
    // announced.
    if (removed()) return;  // finished: it stays where the finger had it
    ActionMoveEvent.raise();
}

void EmptyDrag::press() {
    GameObject& item = object();
    Vec3 p = item.worldPosition();
    // Only the item named "Scaler" rubs, and the area's edges do not count.
    if (item.name() != "Scaler" || !(p.x > -2.89f && p.x < -0.87f && p.y > -2.61f && p.y < -1.01f)) return;
    // Progress lives in the fields, so leaving the area or letting go merely pauses it. After 100
    // frames inside, both scales are at about 0.5.
    alpha += 0.005;
    beta -= 0.005;
    if (alpha > 1) return finish();
    GameObject& tart = need("tart");
    GameObject& doh = need("doh");
    // The newest target replaces the last frame's, so the two scales never fight.
    tartTween_.kill();
    dohTween_.kill();
    auto& tw = game().tweens();
    tartTween_ = tw.scale(tart, {float(alpha), float(alpha), tart.localScale.z}, 1).ease(Ease::Linear);
    dohTween_ = tw.scale(doh, {float(beta), float(beta), doh.localScale.z}, 1).ease(Ease::Linear);
}

void EmptyDrag::finish() {
    Game& g = game();
    // Removed first, so a scene missing one of the names below warns once, not every frame.
    object().removeBehaviour(this);
    GameObject& moulding = need("TartMoulding");
    if (Behaviour* b = moulding.script("tartmoulding")) b->invoke("particalfunction");
    else g.log().warning("Empty_drag: no tartmoulding script on \"TartMoulding\"");
    need("Arrow").setAlpha(0);
    // With the behaviour removed no release follows to bring the press home, so this tween does
    // it.
    g.tweens().move(object(), Pos, kPressHomeTime, Space::Local).ease(Ease::OutQuad);
    g.tweens().move(need("Next"), {3.71f, -2.22f, 0}, 1.5, Space::Local, AxisXY).ease(Ease::OutElastic);
}

}  // namespace tb
