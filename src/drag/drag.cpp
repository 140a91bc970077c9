/*
 * Moves an item with the finger and notifies listeners on press, move and release. The press
 * stores the offset that every later move adds back, so onPress() has to come before onDrag().
 * ItemDrag also reorders sprites from its table and holds the item's tweens while it is carried.
 */
#include "drag/drag.h"

#include "platform/game.h"
#include "platform/object.h"

namespace tb {

Vec3 DragBehaviour::fingerWorld() const {
    Game& g = game();
    return g.camera().screenToWorld(g.input().fingerScreen);
}

// With the item at x 2 and the finger at 1.5 the offset is 0.5; a finger at 3 then puts the item
// at 3.5, so it does not jump on press.
void DragBehaviour::takeOffset() { offset = object().worldPosition() - fingerWorld(); }

void DragBehaviour::follow() {
    Vec3 p = fingerWorld() + offset;
    object().setWorldPosition({p.x, p.y, 0});
}

// --- the full members --------------------------------------------------------------------------

void ItemDrag::start() { Pos = object().localPosition; }

void ItemDrag::setOrder(std::string_view name, int order) {
    GameObject& o = need(name);
    if (o.sprite) o.sprite->order = order;
}

void ItemDrag::onPress() {
    Game& g = game();
    GameObject& item = object();
    need("Arrow").setAlpha(1);
    g.playSound(need("touch"));
    takeOffset();
    // Set before the row is applied, because a row may name the item itself: "Salt" goes to 50 and
    // then to 51.
    if (item.sprite) item.sprite->order = 50;
    if (const DragItem* row = findDragItem(table_, item.name())) {
        for (const PartOrder& p : row->press) setOrder(p.name, p.order);
        if (!row->secondArrow.empty()) need(row->secondArrow).setAlpha(0);
    }
    // Only the item's own tweens (its pulse); its parts keep theirs.
    g.tweens().pauseAll(item.id());
    ActionDownEvent.raise();
}

void ItemDrag::onDrag() {
    follow();
    ActionMoveEvent.raise();
}

void ItemDrag::onRelease() {
    Game& g = game();
    GameObject& item = object();
    need("Arrow").setAlpha(0);
    g.playSound(need("leave"));
    // Home before the event, so release listeners already see the item back in place.
    item.localPosition = Pos;
    if (const DragItem* row = findDragItem(table_, item.name())) {
        for (const PartOrder& p : row->release) setOrder(p.name, p.order);
        if (!row->secondArrow.empty()) need(row->secondArrow).setAlpha(1);
    }
    g.tweens().resumeAll(item.id());
    ActionUpEvent.raise();
}

// --- reduced members ---------------------------------------------------------------------------

void Drag::onPress() {
    takeOffset();
    ActionDownEvent.raise();
}
void Drag::onDrag() {
    follow();
    ActionMoveEvent.raise();
}
void Drag::onRelease() { ActionUpEvent.raise(); }

DragMixIngredients::DragMixIngredients() {
    // Bound by name for callers that hold only text; the bool result is dropped on that route.
    bind("doBasicCollison", [this] { doBasicCollison(); });
    bindInt("changeOrder", [this](int d) { changeOrder(d); });
}

void DragMixIngredients::onPress() {
    takeOffset();
    ActionDownEvent.raise();
}
void DragMixIngredients::onDrag() {
    follow();
    ActionMoveEvent.raise();
}
void DragMixIngredients::onRelease() { ActionUpEvent.raise(); }

bool DragMixIngredients::doBasicCollison() {
    GameObject& item = object();
    Vec3 p = item.worldPosition();
    if (!(p.x > 1.16f && p.x < 2.31f && p.y > 0.67f && p.y < 2.55f)) return false;
    need("Arrow").setAlpha(0);
    setEnabled(false);
    if (item.volume) item.volume->enabled = false;
    item.removeBehaviour(this);  // still callable until the frame ends
    item.volume.reset();
    changeOrder(-50);
    return true;
}

void DragMixIngredients::changeOrder(int delta) {
    GameObject& item = object();
    item.forEachInTree([&](GameObject& o) {
        // Hidden parts keep their order, but the item itself is shifted even when inactive.
        if (&o != &item && !o.activeInHierarchy()) return;
        if (o.sprite) o.sprite->order += delta;
    });
}

}  // namespace tb
