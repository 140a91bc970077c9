#pragma once
// The stand-in ads service: nothing ever leaves the machine. Loads finish after a seeded
// simulated latency when the simulated network is on and fail with a message when it is off;
// like a real network, no event ever arrives in the frame whose call caused it, so a layer
// that reloads at once on a failure retries about once a second, not once a frame.
// A shown interstitial or rewarded ad is a card of the game's own (drawn by the front end)
// with a close button after two seconds; a rewarded card earns its reward after a countdown.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads_service.h"
#include "platform/random.h"
#include "platform/trace_event.h"

namespace tb {

class SimulatedAds final : public AdsService {
public:
    static constexpr double kCloseAfter = 2.0;     // seconds before the close button shows
    static constexpr double kRewardAfter = 5.0;    // rewarded card: seconds to the reward
    static constexpr float kBannerHeight = 60;     // virtual pixels of 640: a landscape phone banner
    static constexpr float kCloseSize = 120;       // virtual pixels: big enough for a small finger

    using Reachable = std::function<bool()>;
    using Emit = std::function<void(const TraceEvent&)>;
    /// `screen` is the virtual screen size the card and banner are laid out on.
    SimulatedAds(uint64_t seed, Reachable network, Emit emit, Vec2 screen = {960, 640});

    void reseed(uint64_t seed) { random_.seed(seed ^ kStream); }

    void initialize(std::function<void()> done) override;
    void setMediationConsent(bool personalised) override;
    void setPauseGameWhileShowing(bool on) override;
    int create(AdKind kind, const std::string& unit) override;
    void load(int ad, const AdRequest& request) override;
    bool isLoaded(int ad) const override;
    void show(int ad) override;
    void hide(int ad) override;
    void destroy(int ad) override;
    int subscribe(int ad, AdEvent e, Handler h) override;
    void unsubscribe(int ad, int subscription) override;

    void beginFrame(double dt) override;
    void deliver() override;
    bool fullScreen() const override { return card_.ad != 0; }
    bool pausesGame() const override { return fullScreen() && pauseWhileShowing_; }
    void touch(bool down, Vec2 screen, bool back) override;
    bool touchPoint(const std::string& name, Vec2& screen) const override;
    AdsView view() const override;

    double clock() const { return clock_; }
    /// Events waiting to be delivered (tests).
    size_t pending() const { return pending_.size(); }

private:
    static constexpr uint64_t kStream = 0x5eed0ad5;  // its own random stream, apart from the game's
    struct Subscription { int id; AdEvent event; Handler handler; };
    struct Ad {
        AdKind kind = AdKind::Banner;
        std::string unit;
        int loadSerial = 0;  // a reload or destroy makes older load results stale
        bool loaded = false;
        bool visible = true;  // banners show once loaded unless hidden
        std::vector<Subscription> subs;
    };
    struct Pending {
        double due;
        uint64_t frame;  // the frame it was caused in: delivered in a later one only
        int ad;          // 0: the initialisation
        int loadSerial;
        AdEvent event;
        const char* message;  // always one of the service's own texts
    };
    struct Card {
        int ad = 0;
        AdKind kind = AdKind::Interstitial;
        double shownFor = 0;
        int dish = 1;
        bool earned = false, pressed = false, pressedClose = false;
    };

    void queue(double delay, int ad, AdEvent e, const char* message = "");
    void trace(const TraceEvent& ev) { if (emit_) emit_(ev); }
    void close();
    Subscription* find(int ad, int subscription);
    /// An "ads" event about one ad: its operation, number, kind and unit.
    TraceEvent describe(int ad, const char* op) const;
    Rect closeArea() const;

    Random random_;
    Reachable network_;
    Emit emit_;
    Vec2 screen_;
    double clock_ = 0;
    uint64_t frame_ = 0;
    int nextId_ = 1, nextSub_ = 1;
    bool pauseWhileShowing_ = false;
    std::function<void()> initDone_;
    std::map<int, Ad> ads_;
    // Destroyed ads' nodes, kept with their room for the next create: the ads layer destroys
    // and creates an ad after every failed load.
    std::vector<std::map<int, Ad>::node_type> spare_;
    std::vector<Pending> pending_, due_, delivering_;
    std::vector<int> calling_;  // subscription ids of the event being delivered
    std::string message_;       // the message handed to handlers
    Card card_;
};

}  // namespace tb
