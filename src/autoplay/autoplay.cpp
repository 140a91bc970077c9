#include "autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/ads_service.h"
#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTapsPerShowing = 3;  // taps on a button that stays enabled, before leaving it
constexpr double kTapPause = 1.0;   // a button gets this long to answer before another tap
constexpr int kRoundsPerItem = 4;
constexpr int kHoldFrames = 6;      // an item held this long shows where the arrow wants it   // rounds over every drop place for one item in a scene

// Buttons a child playing one level leaves alone: they leave the level, or the game.
const std::set<std::string> kLeaveAlone = {"BtnYes", "RateBtn", "VisitWeb", "privacyBtn",
                                           "Replaybtn", "Selectionbtn", "NextLevelbtn"};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
uint64_t key(ObjectId id) { return (uint64_t(id.index) << 32) | id.gen; }

}  // namespace

AutoPlayer::AutoPlayer(Game& g, Options o) : game_(g), opt_(o) {
    if (byWays()) opt_.sceneLimit = std::max(opt_.sceneLimit, 1500.0);  // a scan visits everything in turn
}

Vec2 AutoPlayer::screenOf(const GameObject& o) const {
    Vec3 c = o.volume ? o.toWorld({o.volume->offset.x, o.volume->offset.y, 0}) : o.worldPosition();
    return game_.camera().worldToScreen(c);
}

bool AutoPlayer::onScreen(Vec2 p) const {
    Vec2 s = game_.camera().screen;
    return p.x >= 2 && p.y >= 2 && p.x <= s.x - 2 && p.y <= s.y - 2;
}

// Shown: active, drawn (itself or by a part of it), not see-through, not shrunk to nothing.
bool AutoPlayer::seen(const GameObject& o) const {
    if (!o.activeInHierarchy()) return false;
    Vec3 s = o.worldScale();
    if (std::fabs(s.x) < 0.05f || std::fabs(s.y) < 0.05f || !onScreen(screenOf(o))) return false;
    auto drawn = [](const GameObject& g, auto& self, int depth) -> bool {
        if (g.sprite && g.sprite->visible && g.sprite->color.a >= 0.1f && g.activeSelf()) return true;
        if (depth > 3) return false;
        for (auto* c : g.children())
            if (c->activeSelf() && self(*c, self, depth + 1)) return true;
        return false;
    };
    return drawn(o, drawn, 0);
}

// A press at its centre would reach it, not something drawn over it.
bool AutoPlayer::reachable(GameObject& o) const { return game_.touchedAt(screenOf(o)) == &o; }

bool AutoPlayer::isItem(const GameObject& o) const {
    if (o.button || !o.activeInHierarchy()) return false;
    for (auto& b : o.behaviours())
        if (!b->removed() && b->enabled && b->started() && b->wantsTouch()) return true;
    return false;
}

std::vector<GameObject*> AutoPlayer::items() const {
    std::vector<GameObject*> v;
    if (!game_.scene()) return v;
    for (auto* o : game_.scene()->objects())
        if (isItem(*o) && seen(*o) && reachable(*o)) v.push_back(o);
    return v;
}

// Open drop places: enabled volumes on the screen that are not items or buttons themselves.
std::vector<GameObject*> AutoPlayer::dropPlaces(const GameObject& item) const {
    std::vector<GameObject*> v;
    for (auto* o : game_.scene()->objects()) {
        if (o == &item || !o->volume || !o->volume->enabled || !o->activeInHierarchy() || o->button || isItem(*o)) continue;
        bool inside = false;
        for (auto* p = o->parent(); p && !inside; p = p->parent()) inside = p == &item;
        if (inside || !onScreen(screenOf(*o))) continue;
        v.push_back(o);
    }
    // Farthest first: what lies beside the item is seldom where it goes.
    Vec2 from = screenOf(item);
    std::stable_sort(v.begin(), v.end(), [&](GameObject* a, GameObject* b) {
        return (screenOf(*a) - from).length() > (screenOf(*b) - from).length();
    });
    return v;
}

bool AutoPlayer::wanted(const GameObject& b) const {
    const Button& btn = *b.button;
    if (kLeaveAlone.count(btn.op)) return false;
    if (btn.op == "toppingbtn" || btn.op == "LeftBAR") return false;  // the counter picks these
    const std::string& sc = game_.sceneName();
    if (sc == "selection") return btn.arg && *btn.arg == opt_.dish;
    if (sc.rfind("selection", 0) == 0) return btn.arg && *btn.arg == opt_.level;
    return true;
}

bool AutoPlayer::winning() const {
    if (game_.sceneName() != "counter1") return false;
    GameObject* page = game_.find("WinningPage");
    return page && page->activeInHierarchy() && page->localScale.x > 0.99f;
}

void AutoPlayer::tick() {
    Input& in = game_.input();
    if (finished()) {
        in.fingerDown = false;
        return;
    }
    if (game_.sceneName() != scene_) {
        scene_ = game_.sceneName();
        sceneStart_ = game_.time();
        tapped_.clear();
        tapAt_.clear();
        tries_.clear();
        dropping_ = false;
        counterStep_ = 0;
        acts_.clear();
        wants_.clear();
        in.fingerDown = false;
        if (!scene_.empty()) {
            path_.push_back(scene_);
            ++stats_.scenes;
        }
    }
    if (winning()) {
        won_ = true;
        in.fingerDown = false;
        return;
    }
    if (game_.time() - sceneStart_ > opt_.sceneLimit) {
        failure_ = "nothing more to do in scene \"" + scene_ + "\" after " + std::to_string(int(opt_.sceneLimit)) + " s";
        in.fingerDown = false;
        return;
    }
    if (byWays()) return tickWays();
    if (acts_.empty()) plan();
    if (acts_.empty()) wait(0.2);
    Act a = acts_.front();
    acts_.pop_front();
    in.fingerDown = a.down;
    in.fingerScreen = a.at;
    finger_ = a.at;
}

void AutoPlayer::plan() {
    if (!game_.scene()) return wait(0.2);
    if (planAd()) return;
    if (dropping_) {
        // How did the last try end? Taken (its drag is gone, or a station carried it off) or not.
        GameObject* item = game_.resolve(drop_.item);
        bool taken = !item || !isItem(*item) || (item->worldPosition() - drop_.home).length() > 0.5f;
        if (taken) {
            dropping_ = false;
        } else if (drop_.next < drop_.places.size()) {
            GameObject* place = game_.resolve(drop_.places[drop_.next++]);
            if (place && place->volume && place->volume->enabled) {
                ++stats_.drags;
                drag(screenOf(*item), screenOf(*place), 0.6);
                wait(0.4);
            }
            return;
        } else if (drop_.gestures == 0) {
            // Where the hint arrow points, else the nearest place: scrub the item there. An arrow
            // on the item itself says to pick it up: hold it, and look again where it goes.
            Vec2 over;
            bool have = arrowPoint(over);
            if (have && !drop_.held && game_.touchedAt(over) == item) {
                drop_.held = true;
                for (int i = 0; i < kHoldFrames; ++i) acts_.push_back({true, screenOf(*item)});
                return;
            }
            ++drop_.gestures;
            if (!have && !drop_.places.empty())
                if (GameObject* place = game_.resolve(drop_.places.back())) over = screenOf(*place), have = true;
            if (have) {
                ++stats_.rubs;
                rub(screenOf(*item), over);
                wait(0.4);
            }
            return;
        } else if (drop_.gestures <= 1) {
            ++drop_.gestures;
            ++stats_.turns;
            turn(screenOf(*item), 60);
            wait(0.4);
            return;
        } else {
            dropping_ = false;
            ++tries_[key(drop_.item)];
            wait(0.5);
            return;
        }
    }
    if (game_.sceneName() == "counter1" && planCounter()) return;
    if (planButtons()) return;
    if (planDrags()) return;
}

// Just under the tip of the bobbing hint arrow, when it shows.
bool AutoPlayer::arrowPoint(Vec2& out) const {
    GameObject* arrow = game_.find("Arrow");
    if (!arrow || !arrow->sprite || !seen(*arrow)) return false;
    Vec3 p = arrow->worldPosition();
    float tip = arrow->sprite->size.y * std::fabs(arrow->worldScale().y) / 2;
    out = game_.camera().worldToScreen({p.x, p.y - tip - 0.8f, 0});
    return onScreen(out);
}

bool AutoPlayer::planAd() {
    if (!game_.ads().fullScreen()) return false;
    Vec2 p;
    if (game_.ads().touchPoint("AdClose", p)) {
        ++stats_.adsClosed;
        acts_.push_back({true, p});
        acts_.push_back({false, p});
        wait(0.3);
    } else {
        wait(0.25);
    }
    return true;
}

void AutoPlayer::tap(GameObject& o) {
    Vec2 p = screenOf(o);
    ++stats_.taps;
    ++tapped_[key(o.id())];
    tapAt_[key(o.id())] = game_.time();
    if (byWays()) return wants_.push_back({UsableKind::Button, o.id()});
    acts_.push_back({true, p});
    acts_.push_back({false, p});
    wait(0.2);
}

bool AutoPlayer::planButtons() {
    for (auto* o : game_.scene()->objects()) {
        if (!o->button) continue;
        const uint64_t k = key(o->id());
        if (!o->button->enabled || !seen(*o)) {
            tapped_.erase(k);  // a new showing starts afresh
            continue;
        }
        if (!wanted(*o) || !reachable(*o) || tapped_[k] >= kTapsPerShowing) continue;
        if (auto it = tapAt_.find(k); it != tapAt_.end() && game_.time() - it->second < kTapPause) continue;
        // Each tap on an order opens a fresh tray of toppings, even for an order like the last.
        if (o->button->op == "ScaleupPopup") counterStep_ = 0;
        tap(*o);
        return true;
    }
    return false;
}

// The order picture names the treat with its glaze; the glaze button with the same glaze in
// its picture is the one to take. Then any sprinkle, and any fruit where there is one.
bool AutoPlayer::planCounter() {
    GameObject* order = game_.find("order");
    const std::string picture = order && order->sprite ? order->sprite->currentResource() : "";
    std::vector<GameObject*> tabs, toppings;
    for (auto* o : game_.scene()->objects()) {
        if (!o->button || !o->button->enabled || !seen(*o) || !reachable(*o)) continue;
        if (o->button->op == "LeftBAR") tabs.push_back(o);
        if (o->button->op == "toppingbtn") toppings.push_back(o);
    }
    if (tabs.empty() && toppings.empty()) return false;
    auto withPicture = [](std::vector<GameObject*>& v, const std::string& part) -> GameObject* {
        for (auto* o : v)
            if (o->sprite && o->sprite->currentResource().find(part) != std::string::npos) return o;
        return nullptr;
    };
    // "item" + dish + glaze number + fruit digit.
    std::string glaze = picture.size() > 6 && picture.rfind("item", 0) == 0 ? picture.substr(5, picture.size() - 6) : "1";
    for (; counterStep_ < 6; ++counterStep_) {
        GameObject* pick = nullptr;
        switch (counterStep_) {
            case 0: pick = withPicture(tabs, "tab_glaze"); break;
            case 1:
                for (auto* o : toppings)
                    if (o->sprite && endsWith(o->sprite->currentResource(), "_glaze" + glaze)) pick = o;
                break;
            case 2: pick = withPicture(tabs, "tab_sprinkle"); break;
            case 3: pick = withPicture(toppings, "_sprinkle"); break;
            case 4: pick = withPicture(tabs, "tab_fruit"); break;
            case 5: pick = withPicture(toppings, "_fruit"); break;
        }
        if (!pick) {
            if (counterStep_ == 1 || counterStep_ == 3) return false;  // its panel is not open yet
            continue;
        }
        ++counterStep_;
        tap(*pick);
        return true;
    }
    return false;
}

bool AutoPlayer::planDrags() {
    auto v = items();
    std::stable_sort(v.begin(), v.end(), [&](GameObject* a, GameObject* b) { return tries_[key(a->id())] < tries_[key(b->id())]; });
    for (auto* item : v) {
        if (tries_[key(item->id())] >= kRoundsPerItem) continue;
        drop_ = Drop{item->id(), {}, 0, item->worldPosition(), 0};
        for (auto* p : dropPlaces(*item)) drop_.places.push_back(p->id());
        dropping_ = true;
        plan();
        return true;
    }
    return false;
}

void AutoPlayer::drag(Vec2 from, Vec2 to, double seconds) {
    acts_.push_back({true, from});
    int n = std::max(2, int(seconds / kFrame));
    for (int i = 1; i <= n; ++i) acts_.push_back({true, from + (to - from) * (float(i) / n)});
    acts_.push_back({true, to});
    acts_.push_back({false, to});
}

// Carries the item onto the place and scrubs back and forth there.
void AutoPlayer::rub(Vec2 from, Vec2 over) {
    acts_.push_back({true, from});
    for (int i = 1; i <= 20; ++i) acts_.push_back({true, from + (over - from) * (i / 20.f)});
    for (int k = 0; k < 300; ++k) {  // five seconds of small strokes
        float dx = 30 * std::sin(float(k) * 0.3f), dy = 8 * std::sin(float(k) * 0.11f);
        acts_.push_back({true, {over.x + dx, over.y + dy}});
    }
    acts_.push_back({false, over});
}

// Round and round about the centre, like turning a dial.
void AutoPlayer::turn(Vec2 c, float r) {
    acts_.push_back({true, c});
    for (int k = 0; k <= 240; ++k) {
        float a = float(k) / 40 * 6.2831853f;
        acts_.push_back({true, {c.x + r * std::cos(a), c.y + r * std::sin(a)}});
    }
    acts_.push_back({false, c});
}

void AutoPlayer::wait(double seconds) {
    int n = std::max(1, int(seconds / kFrame));
    for (int i = 0; i < n; ++i) acts_.push_back({false, finger_});
}

}  // namespace tb
