#include "cues/idle_help.h"

#include <algorithm>
#include <cmath>

#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {
constexpr int kOrder = 900;                  // over everything a scene draws
constexpr double kDemoTime = 1.4, kDemoPause = 0.7, kTapTime = 0.35;
const Vec3 kFingertip{0.34f, -0.44f, 0};     // the hand picture's fingertip is at its top left

// Nearly faded or nearly flat objects count as hidden. The absolute values let mirrored objects,
// with a negative scale, still count.
bool shown(const GameObject& o) {
    if (o.destroyed() || !o.activeInHierarchy() || !o.sprite || !o.sprite->visible || o.alpha() < 0.05f) return false;
    Vec3 s = o.worldScale();
    return std::fabs(s.x) > 0.05f && std::fabs(s.y) > 0.05f;
}
bool onScreen(Vec3 p) { return std::fabs(p.x) < 4.6f && std::fabs(p.y) < 3.0f; }
bool pulsing(const GameObject& o) {
    for (auto* type : {"ScaleBtnEffect", "ButtonEffect"})
        if (auto* b = o.script(type); b && b->enabled) return true;
    return false;
}
Vec3 volumeCentre(const GameObject& o) {
    return o.volume ? o.toWorld({o.volume->offset.x, o.volume->offset.y, 0}) : o.worldPosition();
}
GameObject& helper(Scene& sc, GameObject& parent, const char* name, const char* art, Vec2 size, int order) {
    GameObject& o = sc.create(name, &parent);
    o.sprite = Sprite{};
    o.sprite->resource = art;
    o.sprite->size = size;
    o.sprite->order = order;
    o.setAlpha(0);
    return o;
}
}  // namespace

void IdleHelp::awake() {
    // The pictures live in this object's own scene, which need not be the one being played. Only
    // ids are kept, and they are resolved again at each use.
    Scene& sc = object().scene();
    arrow_ = helper(sc, object(), "HelpArrow", "arrow_down", {0.7f, 0.93f}, kOrder).id();
    hand_ = helper(sc, object(), "HelpHand", "help_hand", {1.1f, 1.22f}, kOrder + 1).id();
}

// Something armed beats a plain button, and what the scene makes pulse or wobble beats both;
// among equals the bigger one wins, then the last made (the newest open level, "next level").
IdleHelp::Target IdleHelp::findTarget() const {
    Game& g = game();
    Target best;
    if (!g.scene()) return best;
    int bestScore = -1;
    float bestArea = 0;
    g.scene()->forEachObject([&](GameObject* o) {
        if (!shown(*o) || !g.takesTouch(*o) || !onScreen(o->worldPosition())) return;
        bool drag = !(o->button && o->button->enabled);
        // Plain button 0, drag 1, pulsing button 2, pulsing drag 3.
        int score = (drag ? 1 : 0) + (pulsing(*o) ? 2 : 0);
        Vec3 s = o->worldScale();
        float area = std::fabs(o->sprite->size.x * s.x * o->sprite->size.y * s.y);
        // The small tolerance treats near-equal areas as a tie, and a tie goes to the later
        // object: after 1.0, an area of 0.99995 still replaces it.
        if (score < bestScore || (score == bestScore && area < bestArea - 1e-4f)) return;
        bestScore = score;
        bestArea = area;
        best = {o->id(), {}, drag};
    });
    if (!best.drag) return best;
    // Where it goes: the first enabled volume nobody touches, with a script to take the item.
    GameObject* item = g.resolve(best.item);
    g.scene()->forEachObject([&](GameObject* o) {
        if (best.place || o == item || o->destroyed() || !o->activeInHierarchy() || !o->volume || !o->volume->enabled) return;
        bool tagged = !o->tag.empty() && o->tag != "Untagged";  // items carry tags, places test them
        if (tagged || g.takesTouch(*o) || o->behaviours().empty()) return;
        if (onScreen(volumeCentre(*o))) best.place = o->id();
    });
    return best;
}

void IdleHelp::update() {
    Game& g = game();
    const double now = g.time();
    if (g.scene() != scene_) {
        scene_ = g.scene();
        target_ = {};
        nextLook_ = now;
        reset();
    }
    bool held = g.input().fingerDown && g.resolve(g.input().pressed);
    if (g.lastUsefulPress() != lastPress_ || held) {
        lastPress_ = g.lastUsefulPress();
        reset();
    }
    if (now >= nextLook_) {
        nextLook_ = now + kLookEvery;
        Target t = findTarget();
        if (t.item != target_.item || t.place != target_.place) {
            target_ = t;
            reset();
        }
    }
    GameObject* item = g.resolve(target_.item);
    if (!item) {
        idleSince_ = now;
        return;
    }
    if (!arrowShown_ && now - idleSince_ >= kArrowAfter) showArrow(*item);
    // The scene's own arrow already shows the way: a second one would only split the child's eye.
    if (arrowShown_)
        if (GameObject* a = g.resolve(arrow_)) a->setAlpha(sceneArrowShown() ? 0 : 1);
    if (!handShown_ && now - idleSince_ >= kHandAfter) showHand();
}

bool IdleHelp::sceneArrowShown() const {
    bool any = false;
    game().scene()->forEachObject([&](GameObject* o) {
        any = any || (shown(*o) && o->sprite->resource == "arrow_down" && onScreen(o->worldPosition()));
    });
    return any;
}

void IdleHelp::reset() {
    Game& g = game();
    idleSince_ = g.time();
    ++run_;
    if (!arrowShown_ && !handShown_) return;
    arrowShown_ = handShown_ = false;
    for (ObjectId id : {arrow_, hand_})
        if (GameObject* o = g.resolve(id)) {
            g.tweens().stopAll(id);
            o->setAlpha(0);
            o->localScale = {1, 1, 1};
            o->localRotation.z = 0;
        }
}

// Above the item, pointing down; turned over below it where above it would lie on something
// else the child may touch (the counter's tabs over its topping row).
void IdleHelp::showArrow(GameObject& item) {
    Game& g = game();
    GameObject* a = g.resolve(arrow_);
    if (!a) return;
    arrowShown_ = true;
    Vec3 p = item.worldPosition();
    float half = std::fabs(item.sprite->size.y * item.worldScale().y) / 2;
    float y = std::min(p.y + half + 0.6f, 2.7f), bob = -0.2f;
    if (coversOther(item, {p.x, y}, a->sprite->size) && p.y - half - 0.6f > -2.7f) {
        y = p.y - half - 0.6f;
        bob = 0.2f;
        a->localRotation.z = 180;
    }
    a->setWorldPosition({p.x, y, 0});
    a->setAlpha(1);
    g.tweens().move(*a, {p.x, y + bob, 0}, 0.5).ease(Ease::OutSine).loop(Loop::PingPong);
}

bool IdleHelp::coversOther(const GameObject& item, Vec2 at, Vec2 size) const {
    Game& g = game();
    bool covers = false;
    g.scene()->forEachObject([&](GameObject* o) {
        if (covers || o == &item || !shown(*o) || !g.takesTouch(*o)) return;
        Vec3 c = volumeCentre(*o), s = o->worldScale();
        Vec2 box = o->volume ? o->volume->size : o->sprite->size;
        covers = std::fabs(c.x - at.x) < (std::fabs(box.x * s.x) + size.x) / 2 &&
                 std::fabs(c.y - at.y) < (std::fabs(box.y * s.y) + size.y) / 2;
    });
    return covers;
}

void IdleHelp::showHand() {
    handShown_ = true;
    demo();
}

// One showing: the hand takes the item to its place (or taps it), waits, and shows it again.
void IdleHelp::demo() {
    Game& g = game();
    GameObject* h = g.resolve(hand_);
    GameObject* item = g.resolve(target_.item);
    if (!h || !item) return;
    g.tweens().stopAll(hand_);
    h->localScale = {1, 1, 1};
    h->setWorldPosition(item->worldPosition() + kFingertip);
    h->setAlpha(0.95f);
    GameObject* place = g.resolve(target_.place);
    if (!target_.drag || !place) {
        g.tweens().scale(*h, {0.85f, 0.85f, 1}, kTapTime).ease(Ease::OutQuad).loop(Loop::PingPong);
        return;
    }
    const unsigned run = run_;
    g.tweens().move(*h, volumeCentre(*place) + kFingertip, kDemoTime).ease(Ease::OutQuad).onComplete(*this, [this, run] {
        if (run != run_) return;
        if (GameObject* hh = game().resolve(hand_)) hh->setAlpha(0);
        game().timers().after(*this, kDemoPause, [this, run] {
            if (run == run_) demo();
        });
    });
}

}  // namespace tb
