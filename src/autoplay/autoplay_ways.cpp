// The bot through a way to play: it decides what to use as it does by touch, then only
// presses what that way has (the one switch when the highlight reaches the thing, the arrows
// towards it and Enter, the pointer resting on it, a tap).
#include <algorithm>
#include <cmath>

#include "autoplay/autoplay.h"
#include "platform/ads_service.h"
#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr double kRest = 0.4;        // after a choice, the scene gets this long to answer
constexpr double kGiveUpWant = 20;   // a thing that never comes round is given up
uint64_t key(ObjectId id) { return (uint64_t(id.index) << 32) | id.gen; }

int find(const std::vector<Usable>& list, UsableKind k, ObjectId id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == k && list[i].id == id) return int(i);
    return -1;
}
bool rubbedItem(const GameObject& o) {
    Vec3 spot;
    for (auto& b : o.behaviours())
        if (!b->removed() && b->enabled && b->rubSpot(spot)) return true;
    return false;
}
}  // namespace

void AutoPlayer::planWays() {
    WaysInput& w = *opt_.ways;
    if (!game_.scene()) return;
    if (game_.ads().fullScreen()) {
        ++stats_.adsClosed;
        return wants_.push_back({UsableKind::AdClose, {}});
    }
    if (w.carrying()) {
        // The places are those the way offers now, farthest first as by touch.
        if (dropping_ && !listed_) {
            listed_ = true;
            Vec2 from = game_.camera().worldToScreen(drop_.home);
            std::vector<const Usable*> v;
            for (auto& u : w.usable())
                if (u.kind == UsableKind::Place) v.push_back(&u);
            std::stable_sort(v.begin(), v.end(), [&](const Usable* a, const Usable* b) {
                return (a->centre - from).length() > (b->centre - from).length();
            });
            for (auto* u : v) drop_.places.push_back(u->id);
        }
        if (dropping_ && drop_.next < drop_.places.size()) {
            ++stats_.drags;
            return wants_.push_back({UsableKind::Place, drop_.places[drop_.next++]});
        }
        return wants_.push_back({UsableKind::PutBack, drop_.item});
    }
    if (dropping_) {
        GameObject* item = game_.resolve(drop_.item);
        bool taken = !item || !isItem(*item) || (item->worldPosition() - drop_.home).length() > 0.5f;
        if (taken) {
            dropping_ = false;
        } else if (!listed_ || drop_.next < drop_.places.size()) {
            return wants_.push_back({UsableKind::Item, drop_.item});
        } else {
            dropping_ = false;
            ++tries_[key(drop_.item)];
            return;
        }
    }
    if (game_.sceneName() == "counter1" && planCounter()) return;
    if (planButtons()) return;
    auto v = items();
    std::stable_sort(v.begin(), v.end(), [&](GameObject* a, GameObject* b) { return tries_[key(a->id())] < tries_[key(b->id())]; });
    for (auto* item : v) {
        if (tries_[key(item->id())] >= 4) continue;
        drop_ = Drop{item->id(), {}, 0, item->worldPosition(), 0};
        if (rubbedItem(*item)) {
            ++stats_.rubs;
            ++tries_[key(item->id())];
            return wants_.push_back({UsableKind::Item, item->id()});  // the way rubs it by itself
        }
        dropping_ = true;
        listed_ = false;
        return wants_.push_back({UsableKind::Item, item->id()});
    }
}

void AutoPlayer::handsFor(const Want& want, Hands& h) {
    WaysInput& w = *opt_.ways;
    const auto& list = w.usable();
    const int at = find(list, want.kind, want.id);
    const Usable* hl = w.highlight();
    const bool onIt = hl && hl->kind == want.kind && hl->id == want.id;
    // What still slides or grows in is waited for, as a child waits for it to come to rest.
    if (at >= 0) {
        Vec2 c = list[size_t(at)].centre;
        settled_ = (c - lastCentre_).length() < 2 ? settled_ + 1 : 0;
        lastCentre_ = c;
    }
    const bool press = !pulse_;  // every other step, so each press is a new one
    switch (w.way()) {
        case InputWay::Tap:
            if (pulse_) {
                pulse_ = false;  // the tap's lift
            } else if (at >= 0 && settled_ >= 10) {
                h.finger = list[size_t(at)].centre;
                h.fingerDown = pulse_ = true;
            }
            break;
        case InputWay::Dwell:
            if (at >= 0) h.finger = list[size_t(at)].centre;
            h.pointerSeen = at >= 0;
            break;
        case InputWay::Switch1:
            h.select = onIt && press;
            pulse_ = h.select;
            break;
        case InputWay::Switch2:
            if (onIt) h.select = press;
            else h.next = press && at >= 0;
            pulse_ = h.select || h.next;
            break;
        case InputWay::Keys: {
            if (onIt) {
                h.select = press;
            } else if (press && at >= 0) {
                Vec2 from = hl ? hl->centre : Vec2{0, 0}, d = list[size_t(at)].centre - from;
                // The longer way first; if that found nothing new, the other.
                bool across = std::fabs(d.x) >= std::fabs(d.y);
                if (hl && lastHl_ == int(hl - list.data()) && ++tries2_ % 2 == 1) across = !across;
                if (across) h.dx = d.x > 0 ? 1 : -1;
                else h.dy = d.y > 0 ? 1 : -1;
                lastHl_ = hl ? int(hl - list.data()) : -1;
            }
            pulse_ = h.select || h.dx || h.dy;
            break;
        }
        default: break;
    }
}

void AutoPlayer::tickWays() {
    WaysInput& w = *opt_.ways;
    Hands h;
    h.finger = hands_.finger;
    // Its own clock: the ad's card stops the game's.
    const double clock = (clock_ += kFrame);
    if (w.idle() && clock >= restUntil_) {
        if (wants_.empty()) {
            planWays();
            wantSince_ = clock;
            chosen_ = w.selections();
        }
        if (!wants_.empty()) {
            const Want want = wants_.front();
            if (w.selections() != chosen_) {  // chosen: on to the next, after the scene answers
                wants_.pop_front();
                chosen_ = w.selections();
                wantSince_ = clock;
                restUntil_ = clock + kRest;
                pulse_ = false;
            } else if (clock - wantSince_ > kGiveUpWant ||
                       (want.kind == UsableKind::Place && !w.carrying())) {
                wants_.clear();
            } else {
                handsFor(want, h);
            }
        }
    }
    hands_ = h;
    w.step(h, kFrame);
}

}  // namespace tb
