/*
 * Turns switches, arrow keys, dwelling and taps into movements of the single finger the game reads
 * from Input. Each step rebuilds the list of usable things, finds the highlight again, lets the
 * chosen way move it or select, and then has either the real pointer or the running gesture write
 * the finger. An item goes through Lift to Carry and ends in Place or PutBack, or is rubbed on its
 * spot instead; buttons and the ad's close mark get a Tap. The Touch way skips all this and copies
 * the finger straight through.
 */
#include "platform/ways_input.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/input.h"
#include "platform/object.h"

namespace tb {

namespace {

// Indexed by UsableKind, so the order must follow that enum.
constexpr std::string_view kKindNames[] = {"button", "item", "place", "put back", "ad close"};

// What the ways to play do goes into the trace, so a run can be followed from outside.
void tell(Game& g, const char* op, const Usable& u) {
    GameObject* o = g.resolve(u.id);
    g.emit(TraceEvent("ways").text("op", op).text("kind", kKindNames[int(u.kind)]).text("name", o ? std::string_view(o->name()) : "AdClose")
               .number("x", std::lround(u.centre.x)).number("y", std::lround(u.centre.y)));
}

constexpr int kLiftFrames = 8, kPlaceFrames = 15, kSettleFrames = 3, kRubInFrames = 20;
constexpr int kRubFrames = 20 * 60;  // a rub that never finishes stops by itself
constexpr float kLift = 56;          // pixels the held item rises, so it reads as picked up
constexpr float kTapSlop = 12;       // a press that moved less than this is a tap

// Indexes do not survive a refill, so things are recognised by kind and id. The kind matters: an
// item that has been picked up comes back as PutBack with the same id and counts as a different
// thing.
bool same(const Usable& a, const Usable& b) { return a.kind == b.kind && a.id == b.id; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

const Behaviour* rubbed(const GameObject& o, Vec3& spot) {
    for (auto& b : o.behaviours())
        if (!b->removed() && b->enabled && b->rubSpot(spot)) return b.get();
    return nullptr;
}

}  // namespace

bool parseWay(std::string_view name, InputWay& out) {
    for (size_t i = 0; i < std::size(kWayNames); ++i)
        if (kWayNames[i] == name) return out = InputWay(i), true;
    return false;
}

WaysInput::WaysInput(Game& g) : g_(g) { list_.reserve(256); }

void WaysInput::setWay(InputWay w) {
    way_ = w;
    restart_ = true;
}
void WaysInput::setScanStep(double s) { scan_ = std::clamp(s, kScanMin, kScanMax); }
void WaysInput::setDwellTime(double s) { dwell_ = std::clamp(s, kDwellMin, kDwellMax); }

// The pointer leads into list_ and holds only until the next refresh. While a gesture other than
// carrying runs, the scanning ways show nothing.
const Usable* WaysInput::highlight() const {
    if (way_ == InputWay::Dwell) return dwellOn_ >= 0 && dwellOn_ < int(list_.size()) ? &list_[size_t(dwellOn_)] : nullptr;
    if (way_ == InputWay::Touch || way_ == InputWay::Tap) return nullptr;
    if (gesture_ != Gesture::None && gesture_ != Gesture::Carry) return nullptr;
    return hl_ >= 0 && hl_ < int(list_.size()) ? &list_[size_t(hl_)] : nullptr;
}

double WaysInput::dwellProgress() const {
    if (way_ != InputWay::Dwell || dwellOn_ < 0 || dwellSpent_) return 0;
    return std::min(1.0, dwellFor_ / dwell_);
}

void WaysInput::refresh() {
    listUsable(g_, gesture_ == Gesture::Carry ? item_ : ObjectId{}, list_);
    hl_ = -1;
    if (!restart_)
        for (size_t i = 0; i < list_.size(); ++i)
            if (same(list_[i], hlThing_)) hl_ = int(i);
    // Reached when a restart was asked for or the highlighted thing has left the list. Resetting
    // scanAt_ gives the new highlight a full scan step.
    if (hl_ < 0) {
        restart_ = false;
        moveTo(mostUseful(list_));
        scanAt_ = clock_;
    }
    dwellOn_ = -1;
    for (size_t i = 0; i < list_.size(); ++i)
        if (same(list_[i], dwellThing_)) dwellOn_ = int(i);
}

void WaysInput::moveTo(int index) {
    hl_ = index;
    Usable u = index >= 0 ? list_[size_t(index)] : Usable{UsableKind::AdClose, {}, {}, {}, false};
    const bool scanning = way_ == InputWay::Switch1 || way_ == InputWay::Switch2 || way_ == InputWay::Keys;
    if (index >= 0 && !same(u, hlThing_) && scanning) ++serial_, tell(g_, "highlight", u);
    // Having no highlight is stored as a Place without an id. An AdClose without an id would equal
    // the real close mark in same().
    hlThing_ = index >= 0 ? u : Usable{UsableKind::Place, {}, {}, {}, false};
    if (scanning) aimAt(index >= 0 ? u.id : ObjectId{});
}

// What a child aims at stands still: its tweens wait while it is highlighted.
void WaysInput::aimAt(ObjectId id) {
    if (id == still_) return;
    // The old target is resumed before the new one is paused. An item in use by a gesture is the
    // exception: its tweens stay paused while the aim moves on to the places.
    if (GameObject* o = g_.resolve(still_); o && !(gesture_ != Gesture::None && still_ == item_)) g_.tweens().resumeAll(still_);
    still_ = id;
    if (g_.resolve(id)) g_.tweens().pauseAll(id);
}

void WaysInput::carry(ObjectId item, Vec2 from) {
    item_ = item;
    from_ = from;
    frame_ = 0;
    Vec3 spot;
    GameObject* o = g_.resolve(item);
    if (o && rubbed(*o, spot)) {
        // The finger goes where the item's own offset puts the item on the spot.
        Vec3 offset = o->worldPosition() - g_.camera().screenToWorld(from);
        // With the item at x 2 and the finger at 1.8 the offset is 0.2, so for a spot at 5 the
        // finger goes to 4.8.
        to_ = g_.camera().worldToScreen({spot.x - offset.x, spot.y - offset.y, 0});
        stopRub_ = false;
        gesture_ = Gesture::Rub;
        return;
    }
    to_ = {from.x, from.y - kLift};
    gesture_ = Gesture::Lift;
}

// The argument may refer into list_, so nothing called from here may refill the list. The restart
// makes the next refresh choose a highlight afresh.
void WaysInput::select(const Usable& u) {
    ++selections_;
    tell(g_, "select", u);
    restart_ = true;
    frame_ = 0;
    switch (u.kind) {
        case UsableKind::Button:
        case UsableKind::AdClose:
            to_ = u.centre;
            gesture_ = Gesture::Tap;
            break;
        case UsableKind::Item:
            pressAt_ = u.centre;
            carry(u.id, u.centre);
            frame_ = -1;  // first the press, where it is
            break;
        case UsableKind::Place:
            // to_ still holds the point where the lift ended, which is where the carried item
            // rests; it must be saved before the goal replaces it.
            from_ = to_;
            to_ = u.centre;
            gesture_ = Gesture::Place;
            break;
        // release() counts a selection itself, so the one counted above is taken back.
        case UsableKind::PutBack: --selections_, release(); break;
    }
}

// Back where it was picked up, then let go: the drag sends it home.
void WaysInput::release() {
    ++selections_;
    from_ = to_;
    to_ = pressAt_;
    frame_ = 0;
    gesture_ = Gesture::PutBack;
}

// A tap of the pointer, wherever it lands: kept for carrying, a drag goes through untouched.
void WaysInput::pointer(const Hands& h) {
    Input& in = g_.input();
    const bool press = h.fingerDown && !last_.fingerDown, lift = !h.fingerDown && last_.fingerDown;
    if (through_) {
        in.fingerDown = h.fingerDown;
        in.fingerScreen = h.finger;
        // Once over the slop it stays set, so a drag that returns to its start is not taken for a
        // tap.
        moved_ = moved_ || (h.finger - downAt_).length() > kTapSlop;
        if (!lift) return;
        through_ = false;
        ++selections_;
        GameObject* o = g_.resolve(in.pressed);
        // A tap on an item overrides the lift written above, so the game sees no release. carry()
        // starts at frame 0 here, without the separate press that select() asks for with -1.
        if (!moved_ && o && isCarryable(*o)) {
            in.fingerDown = true;  // kept down: the item is now held
            pressAt_ = h.finger;
            restart_ = true;
            carry(o->id(), h.finger);
        }
        return;
    }
    if (gesture_ == Gesture::None && press) {
        through_ = true;
        moved_ = false;
        downAt_ = h.finger;
        in.fingerDown = true;
        in.fingerScreen = h.finger;
    } else if (gesture_ == Gesture::Rub && press) {
        stopRub_ = true;
    } else if (gesture_ == Gesture::Carry && lift) {
        // Acting on the lift means the tap that picked the item up cannot also place it: its own
        // lift was handled above and returned.
        int i = usableAt(list_, h.finger);
        if (i >= 0 && list_[size_t(i)].kind == UsableKind::Place) select(list_[size_t(i)]);
        else release();  // anywhere else puts it back
    }
}

void WaysInput::gestureFrame(Input& in) {
    GameObject* item = g_.resolve(item_);
    // Let go by the game (an ad's card came over it) or taken by a station: no longer held.
    const bool held = item && isCarryable(*item) && (gesture_ != Gesture::Carry || in.pressed == item_);
    switch (gesture_) {
        case Gesture::None: return;
        case Gesture::Tap:
            in.fingerScreen = to_;
            if (frame_ == 0 && in.wasDown) {  // a press needs a finger that was up
                in.fingerDown = false;
                return;
            }
            // Down for one frame, up on the next, and the gesture is over. frame_ stays 0 while an
            // earlier press is being let go, so the tap is delayed, not lost.
            in.fingerDown = frame_ == 0;
            if (frame_++ >= 1) gesture_ = Gesture::None;
            return;
        case Gesture::Lift:
            in.fingerDown = true;
            if (frame_ < 0) {  // the press itself, on a finger that was up
                in.fingerDown = !in.wasDown;
                in.fingerScreen = from_;
                if (in.fingerDown) frame_ = 0;
                return;
            }
            // Steps run from 1/8 to 8/8, so the finger is exactly at to_ when carrying begins.
            in.fingerScreen = lerp(from_, to_, float(++frame_) / kLiftFrames);
            if (frame_ >= kLiftFrames) gesture_ = Gesture::Carry;
            return;
        case Gesture::Carry:
            // A station that takes the item removes its drag: nothing more to hold.
            in.fingerDown = held;
            if (!held) gesture_ = Gesture::None, restart_ = true;
            return;
        case Gesture::Place:
        case Gesture::PutBack: {
            const int moving = gesture_ == Gesture::Place ? kPlaceFrames : kLiftFrames;
            // A placing moves for 15 frames, rests on the goal with the finger down through frame
            // 18 and lets go on frame 19. A put-back does the same with 8, 11 and 12.
            ++frame_;
            in.fingerScreen = lerp(from_, to_, std::min(1.f, float(frame_) / moving));
            in.fingerDown = frame_ <= moving + kSettleFrames;
            if (!in.fingerDown) gesture_ = Gesture::None;
            return;
        }
        case Gesture::Rub: {
            if (frame_ < 0) {
                in.fingerDown = !in.wasDown;
                in.fingerScreen = from_;
                if (in.fingerDown) frame_ = 0;
                return;
            }
            ++frame_;
            // Negative on the way in. At 0 both sines are 0, so the rubbing starts exactly at to_
            // without a jump. After that a lost item ends it, as do stopRub_ and the frame limit.
            const int k = frame_ - kRubInFrames;
            Vec2 p = k < 0 ? lerp(from_, to_, float(frame_) / kRubInFrames)
                           : Vec2{to_.x + 30 * std::sin(float(k) * 0.3f), to_.y + 8 * std::sin(float(k) * 0.11f)};
            in.fingerScreen = p;
            in.fingerDown = !(stopRub_ || (k > 0 && !held) || k > kRubFrames);
            if (!in.fingerDown) gesture_ = Gesture::None;
            return;
        }
    }
}

void WaysInput::step(const Hands& h, double dt) {
    Input& in = g_.input();
    in.backDown = h.back;
    if (way_ == InputWay::Touch) {
        in.fingerDown = h.fingerDown;
        in.fingerScreen = h.finger;
        // Kept up to date here too, so that changing to another way does not mistake a finger
        // already down for a new press.
        last_ = h;
        return;
    }
    clock_ += dt;
    refresh();
    const bool idle = gesture_ == Gesture::None || gesture_ == Gesture::Carry;
    const bool selectPress = h.select && !last_.select, nextPress = h.next && !last_.next;
    const bool arrow = (h.dx || h.dy) && !(last_.dx == h.dx && last_.dy == h.dy);
    // Changed before the switch below, so this same press already moves the highlight.
    if (way_ == InputWay::Switch1 && nextPress) way_ = InputWay::Switch2;  // a second switch
    if (gesture_ == Gesture::Rub && (selectPress || nextPress)) stopRub_ = true;
    if (idle && !list_.empty()) {
        switch (way_) {
            case InputWay::Switch1:
                // The small slack absorbs rounding in the summed clock: ten steps of 0.1 add up to
                // slightly less than 1 and would otherwise scan a frame late.
                if (clock_ - scanAt_ >= scan_ - 1e-9) {
                    moveTo((hl_ + 1) % int(list_.size()));
                    scanAt_ = clock_;
                }
                break;
            case InputWay::Switch2:
                if (nextPress) moveTo((hl_ + 1) % int(list_.size()));
                break;
            case InputWay::Keys:
                if (arrow)
                    if (int i = usableToward(list_, hl_, h.dx, h.dy); i >= 0) moveTo(i);
                break;
            default: break;
        }
        bool scanning = way_ == InputWay::Switch1 || way_ == InputWay::Switch2 || way_ == InputWay::Keys;
        if (scanning && selectPress && hl_ >= 0) select(list_[size_t(hl_)]);
    }
    if (way_ == InputWay::Dwell && idle) {
        // refresh() has already found dwellOn_ again in the new list, so a difference means
        // another thing, not a shifted index. An item just picked up differs too, since its kind
        // became PutBack; comparing ids alone keeps it spent, or dwelling on would put it straight
        // back.
        int on = h.pointerSeen && !through_ ? usableAt(list_, h.finger) : -1;
        if (on != dwellOn_) {
            // The item just picked up is still under the pointer: it waits for the pointer to leave.
            const bool picked = on >= 0 && dwellSpent_ && list_[size_t(on)].id == dwellThing_.id;
            dwellOn_ = on;
            dwellThing_ = on >= 0 ? list_[size_t(on)] : Usable{UsableKind::Place, {}, {}, {}, false};
            dwellFor_ = 0;
            dwellSpent_ = picked;
            if (on >= 0) ++serial_, tell(g_, "highlight", dwellThing_);
            aimAt(on >= 0 ? dwellThing_.id : ObjectId{});
        } else if (on >= 0 && !dwellSpent_ && (dwellFor_ += dt) >= dwell_ - 1e-9) {
            dwellSpent_ = true;  // the pointer leaves before this thing can be chosen again
            select(list_[size_t(on)]);
        }
    }
    pointer(h);
    if (!through_) gestureFrame(in);
    // The restart set by select() is used up by a refresh during the gesture. A second one is
    // needed when the gesture ends or turns into carrying, as the list then offers other things.
    if (!idle && (gesture_ == Gesture::None || gesture_ == Gesture::Carry)) restart_ = true;
    last_ = h;
}

}  // namespace tb
