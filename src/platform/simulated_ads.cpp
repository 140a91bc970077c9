/*
 * Plays an ads service inside the process, with a clock that moves only by the dt given to
 * beginFrame. Calls such as load, show and close change state at once and queue their outcome in
 * pending_; deliver later hands due events to subscribers, in a frame after the one that queued
 * them. A full-screen ad lives in card_, where an ad number of 0 means none is showing; beginFrame
 * ages it, touch closes it and view describes it for drawing. Random delays come from a seeded
 * stream, so equal seeds and equal calls repeat a run.
 */
#include "platform/simulated_ads.h"

#include <algorithm>

namespace tb {

namespace {
// Seconds of simulated network time.
constexpr float kInitMin = 0.1f, kInitMax = 0.3f;
constexpr float kLoadMin = 0.2f, kLoadMax = 1.0f;
constexpr float kFailMin = 0.8f, kFailMax = 1.2f;
// Pending keeps just the pointer to a message, so texts given to queue must outlive the event, as
// string literals do.
const char* const kOffline = "Network unreachable (simulated network is off)";
}  // namespace

const char* adKindName(AdKind k) {
    switch (k) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

const char* adEventName(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded: return "loaded";
        case AdEvent::FailedToLoad: return "failed to load";
        case AdEvent::Opening: return "opening";
        case AdEvent::Closed: return "closed";
        case AdEvent::LeftApplication: return "left application";
        case AdEvent::FailedToShow: return "failed to show";
        case AdEvent::EarnedReward: return "reward earned";
    }
    return "?";
}

// The seed is mixed with kStream exactly as in reseed, so reseeding with the same number restarts
// the same sequence.
SimulatedAds::SimulatedAds(uint64_t seed, Reachable network, Emit emit, Vec2 screen)
    : random_(seed ^ kStream), network_(std::move(network)), emit_(std::move(emit)), screen_(screen) {
    // Room up front for what a game keeps loaded (a banner, an interstitial, a rewarded ad and
    // one being replaced), so the service does no heap work once it runs.
    constexpr int kAds = 4, kSubs = 8, kEvents = 32;
    // Each node is made under a temporary key from -1 to -4 and taken out at once, so ads_ starts
    // empty and these keys never meet real ids, which count up from 1.
    for (int i = 0; i < kAds; ++i) {
        Ad& a = ads_[-1 - i];
        a.unit.reserve(64);
        a.subs.reserve(kSubs);
        spare_.push_back(ads_.extract(-1 - i));
    }
    spare_.reserve(kAds * 2);
    pending_.reserve(kEvents);
    due_.reserve(kEvents);
    delivering_.reserve(kEvents);
    calling_.reserve(kSubs);
    message_.reserve(64);
}

// An unknown ad still gives an event with its operation and number, so calls on destroyed ads show
// in the trace.
TraceEvent SimulatedAds::describe(int ad, const char* op) const {
    TraceEvent ev("ads");
    ev.text("op", op).number("ad", ad);
    if (auto it = ads_.find(ad); it != ads_.end()) ev.text("kind", adKindName(it->second.kind)).text("unit", it->second.unit);
    return ev;
}

// Stamps the event with the current frame and the ad's load serial; deliver uses the first to hold
// it back and the second to spot an outdated load.
void SimulatedAds::queue(double delay, int ad, AdEvent e, const char* message) {
    int serial = 0;
    if (auto it = ads_.find(ad); it != ads_.end()) serial = it->second.loadSerial;
    pending_.push_back({clock_ + delay, frame_, ad, serial, e, message});
}

void SimulatedAds::initialize(std::function<void()> done) {
    trace(TraceEvent("ads").text("op", "initialize"));
    initDone_ = std::move(done);
    // Ad number 0 marks the end of initialisation, which deliver handles before it looks up any
    // ad.
    queue(random_.value(kInitMin, kInitMax), 0, AdEvent::Loaded);
}

void SimulatedAds::setMediationConsent(bool personalised) {
    trace(TraceEvent("ads").text("op", "consent").flag("personalised", personalised));
}

void SimulatedAds::setPauseGameWhileShowing(bool on) {
    pauseWhileShowing_ = on;
    trace(TraceEvent("ads").text("op", "pause while showing").flag("on", on));
}

// Reuses a spare node when there is one and allocates otherwise. Ids are not reused even when
// nodes are, so an event left over from a destroyed ad cannot reach its successor.
int SimulatedAds::create(AdKind kind, const std::string& unit) {
    int id = nextId_++;
    if (spare_.empty()) {
        ads_[id];
    } else {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = id;
        ads_.insert(std::move(node));
    }
    // A reused node still carries its former ad's values, so every field is set again; assign and
    // clear keep the room already reserved.
    Ad& a = ads_.find(id)->second;
    a.kind = kind;
    a.unit.assign(unit);
    a.loadSerial = 0;
    a.loaded = false;
    a.visible = true;
    a.subs.clear();
    auto ev = describe(id, "create");
    if (kind == AdKind::Banner) ev.text("size", "full width at the top");
    trace(ev);
    return id;
}

void SimulatedAds::load(int ad, const AdRequest& request) {
    auto it = ads_.find(ad);
    // A null network_ counts as offline.
    bool online = network_ && network_();
    trace(describe(ad, "load").list("keywords", request.keywords).pairs("extras", request.extras).flag("network", online));
    if (it == ads_.end()) return;
    // The new serial outdates a result still waiting: after two quick loads the first result
    // carries 1, the ad holds 2, and deliver drops the first.
    ++it->second.loadSerial;
    it->second.loaded = false;
    if (online) queue(random_.value(kLoadMin, kLoadMax), ad, AdEvent::Loaded);
    else queue(random_.value(kFailMin, kFailMax), ad, AdEvent::FailedToLoad, kOffline);
}

bool SimulatedAds::isLoaded(int ad) const {
    auto it = ads_.find(ad);
    return it != ads_.end() && it->second.loaded;
}

// For a banner this only lifts hide, and view draws it once loaded. For the other kinds it starts
// the card, using up the load, so another show needs another load first.
void SimulatedAds::show(int ad) {
    trace(describe(ad, "show"));
    auto it = ads_.find(ad);
    if (it == ads_.end()) return;
    Ad& a = it->second;
    if (a.kind == AdKind::Banner) {
        a.visible = true;
        return;
    }
    if (card_.ad) return;  // one full-screen ad at a time
    if (!a.loaded) {
        // Only a rewarded ad reports that it was not ready; an interstitial is passed over without
        // an event.
        if (a.kind == AdKind::Rewarded) queue(0, ad, AdEvent::FailedToShow, "The ad is not ready");
        return;
    }
    a.loaded = false;  // a shown ad is used up
    card_ = {};
    card_.ad = ad;
    card_.kind = a.kind;
    card_.dish = random_.range(1, 4);
    queue(0, ad, AdEvent::Opening);
}

void SimulatedAds::hide(int ad) {
    trace(describe(ad, "hide"));
    if (auto it = ads_.find(ad); it != ads_.end() && it->second.kind == AdKind::Banner) it->second.visible = false;
}

void SimulatedAds::destroy(int ad) {
    trace(describe(ad, "destroy"));
    // Destroying the ad on screen takes its card away without queuing a Closed event.
    if (card_.ad == ad) card_ = {};
    // Its waiting events find no ad and are dropped. A handler running now was moved out of
    // the node first, so letting go of the subscriptions here is safe.
    if (auto node = ads_.extract(ad)) {
        node.mapped().subs.clear();
        spare_.push_back(std::move(node));
    }
}

int SimulatedAds::subscribe(int ad, AdEvent e, Handler h) {
    auto it = ads_.find(ad);
    // Subscription ids start at 1, so 0 can stand for no subscription.
    if (it == ads_.end()) return 0;
    int id = nextSub_++;
    it->second.subs.push_back({id, e, std::move(h)});
    return id;
}

void SimulatedAds::unsubscribe(int ad, int subscription) {
    auto it = ads_.find(ad);
    if (it == ads_.end()) return;
    auto& subs = it->second.subs;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [&](const Subscription& s) { return s.id == subscription; }),
               subs.end());
}

SimulatedAds::Subscription* SimulatedAds::find(int ad, int subscription) {
    auto it = ads_.find(ad);
    if (it == ads_.end()) return nullptr;
    for (auto& s : it->second.subs)
        if (s.id == subscription) return &s;
    return nullptr;
}

// Call once per frame: the frame number it advances is what releases events queued in earlier
// frames.
void SimulatedAds::beginFrame(double dt) {
    ++frame_;
    clock_ += dt;
    if (!card_.ad) return;
    card_.shownFor += dt;
    // earned keeps the reward from being queued again in each later frame of the same card.
    if (card_.kind == AdKind::Rewarded && !card_.earned && card_.shownFor >= kRewardAfter) {
        card_.earned = true;
        queue(0, card_.ad, AdEvent::EarnedReward, "1 reward");
    }
}

void SimulatedAds::deliver() {
    if (pending_.empty()) return;
    // Take out what is due first: handlers queue new events while they run.
    due_.clear();
    // The small tolerance absorbs rounding in the summed clock: ten steps of 0.1 add up to
    // slightly less than 1.0, yet must release an event due at 1.0.
    auto ready = [&](const Pending& p) { return p.frame < frame_ && p.due <= clock_ + 1e-9; };
    for (auto& p : pending_)
        if (ready(p)) due_.push_back(std::move(p));
    // The same test runs again to remove what was copied out. Moving a Pending leaves its frame
    // and due time unchanged, so both passes pick the same events.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return ready(p); }),
                   pending_.end());
    if (due_.empty()) return;
    // Stable, by due time; an insertion sort needs no buffer (std::stable_sort takes one).
    for (size_t i = 1; i < due_.size(); ++i)
        for (size_t j = i; j > 0 && due_[j].due < due_[j - 1].due; --j) std::swap(due_[j], due_[j - 1]);
    delivering_.swap(due_);  // both keep their room for the next events
    for (auto& p : delivering_) {
        if (p.ad == 0) {
            trace(TraceEvent("ads").text("op", "event").text("event", "initialized"));
            // The callback is moved out before it runs, so it may call initialize again without
            // replacing the function being executed.
            if (auto done = std::move(initDone_)) done();
            continue;
        }
        auto it = ads_.find(p.ad);
        if (it == ads_.end()) continue;
        if ((p.event == AdEvent::Loaded || p.event == AdEvent::FailedToLoad) && p.loadSerial != it->second.loadSerial)
            continue;  // an older load of an ad that was loaded again
        if (p.event == AdEvent::Loaded) it->second.loaded = true;
        auto ev = describe(p.ad, "event");
        ev.text("event", adEventName(p.event));
        if (*p.message) ev.text("message", p.message);
        trace(ev);
        // The subscribers as they are now; a handler may unsubscribe, destroy the ad or create
        // new ones, so each is looked up again and moved out while it runs.
        calling_.clear();
        for (auto& s : it->second.subs)
            if (s.event == p.event) calling_.push_back(s.id);
        message_.assign(p.message);
        // Handlers may destroy the ad, so the iterator it is not used from here on; find starts
        // from the ids each time.
        for (int id : calling_) {
            Subscription* sub = find(p.ad, id);
            if (!sub) continue;
            Handler h = std::move(sub->handler);
            h(message_);
            // The handler goes back only if its subscription still exists; otherwise h is dropped
            // here, after the call has finished.
            if ((sub = find(p.ad, id))) sub->handler = std::move(h);
        }
    }
    delivering_.clear();
}

Rect SimulatedAds::closeArea() const {
    float m = 44;  // inside the card's frame
    // On the default 960 by 640 screen the button starts at x = 960 - 120 - 44 = 796, y = 44.
    return {screen_.x - kCloseSize - m, m, kCloseSize, kCloseSize};
}

// A tap closes the card when it both starts and ends on the button. Where it starts is judged
// once, at the press, so a finger already down when the button appears does not count. The back
// key closes at once, but also not before the button shows.
void SimulatedAds::touch(bool down, Vec2 p, bool back) {
    if (!card_.ad) return;
    bool shown = card_.shownFor >= kCloseAfter;
    Rect r = closeArea();
    bool inside = p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
    if (shown && back) {
        close();
        return;
    }
    if (down && !card_.pressed) {
        card_.pressed = true;
        card_.pressedClose = shown && inside;
    } else if (!down && card_.pressed) {
        card_.pressed = false;
        if (card_.pressedClose && inside) close();
        else card_.pressedClose = false;
    }
}

void SimulatedAds::close() {
    int ad = card_.ad;
    // The button shows after 2 seconds and the reward comes after 5, so a rewarded card closed at
    // 3 seconds counts as early.
    bool early = card_.kind == AdKind::Rewarded && !card_.earned;
    // Cleared before the events go out, so a Closed handler finds the screen free and can show
    // another ad.
    card_ = {};
    trace(describe(ad, "close"));
    if (early) queue(0, ad, AdEvent::FailedToShow, "Closed before the reward");
    queue(0, ad, AdEvent::Closed);
}

// Gives the middle of the close button, (856, 104) on the default screen. Until the button shows
// it returns false and leaves screen untouched.
bool SimulatedAds::touchPoint(const std::string& name, Vec2& screen) const {
    if (name != "AdClose" || !card_.ad || card_.shownFor < kCloseAfter) return false;
    Rect r = closeArea();
    screen = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
}

AdsView SimulatedAds::view() const {
    AdsView v;
    for (auto& [id, a] : ads_)
        if (a.kind == AdKind::Banner && a.loaded && a.visible) v.banner = true;
    // Filled in whether or not a banner is showing; v.banner tells the two apart.
    v.bannerArea = {0, 0, screen_.x, kBannerHeight};
    if (card_.ad) {
        v.card = true;
        v.cardKind = card_.kind;
        v.dish = card_.dish;
        v.closeShown = card_.shownFor >= kCloseAfter;
        v.shownFor = card_.shownFor;
        v.closeArea = closeArea();
        if (card_.kind == AdKind::Rewarded) {
            v.rewardLength = kRewardAfter;
            // Counts down from 5, so 3 seconds in it reads 2, and stays at 0 while an earned card
            // remains open.
            v.rewardLeft = std::max(0.0, kRewardAfter - card_.shownFor);
        }
    }
    return v;
}

}  // namespace tb
