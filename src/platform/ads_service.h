#pragma once
// The ads service the ads layer talks to: banner, interstitial and rewarded ads of a unit,
// loaded with a request, shown, hidden and destroyed, with events to subscribe to.
// Its one implementation, SimulatedAds, never contacts anything: it runs on the game's frames.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/inline_function.h"
#include "platform/math.h"

namespace tb {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, LeftApplication, FailedToShow, EarnedReward };
const char* adKindName(AdKind k);
const char* adEventName(AdEvent e);

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
    void addKeyword(std::string k) { keywords.push_back(std::move(k)); }
    void addExtra(std::string key, std::string value) { extras.emplace_back(std::move(key), std::move(value)); }
};

/// What the front end draws: the banner strip and the full-screen card, in virtual screen pixels.
struct AdsView {
    bool banner = false;
    Rect bannerArea;
    bool card = false;
    AdKind cardKind = AdKind::Interstitial;
    int dish = 1;             // which of the game's dishes the card shows, 1..4
    bool closeShown = false;
    Rect closeArea;
    double shownFor = 0;      // seconds the card has been up
    double rewardLeft = 0;    // rewarded card: seconds until the reward, 0 once earned
    double rewardLength = 0;
};

class AdsService {
public:
    /// Handlers keep their captures in place: the ads layer subscribes again after every
    /// failed load, in the middle of a level.
    using Handler = InlineFunction<void(const std::string& message), 80>;
    virtual ~AdsService() = default;

    // What the ads layer calls.
    virtual void initialize(std::function<void()> done) = 0;
    /// Consent of the player for the one mediated ad network (true: personalised ads allowed).
    virtual void setMediationConsent(bool personalised) = 0;
    /// While a full-screen ad shows, the game's clock and sounds stand still.
    virtual void setPauseGameWhileShowing(bool on) = 0;
    /// A new ad of this kind for the unit (banners: full width at the top); never 0.
    virtual int create(AdKind kind, const std::string& unit) = 0;
    virtual void load(int ad, const AdRequest& request) = 0;
    virtual bool isLoaded(int ad) const = 0;
    virtual void show(int ad) = 0;
    virtual void hide(int ad) = 0;
    virtual void destroy(int ad) = 0;
    /// Returns a subscription id for unsubscribe; the handler runs on the game's thread.
    virtual int subscribe(int ad, AdEvent e, Handler h) = 0;
    virtual void unsubscribe(int ad, int subscription) = 0;

    // What the engine calls each frame.
    /// Start of a frame: the service's own clock moves on (also while the game is paused).
    virtual void beginFrame(double dt) = 0;
    /// Events that are due run their handlers; never one that was caused in this frame.
    virtual void deliver() = 0;
    /// A full-screen ad covers the game and takes the finger.
    virtual bool fullScreen() const = 0;
    /// The game's clock and sounds stand still now.
    virtual bool pausesGame() const = 0;
    /// The finger while a full-screen ad shows (virtual screen pixels) and the back key.
    virtual void touch(bool down, Vec2 screen, bool back) = 0;
    /// Where a finger should go to reach a named part of the ad ("AdClose"); false if none.
    virtual bool touchPoint(const std::string& name, Vec2& screen) const = 0;
    virtual AdsView view() const = 0;
};

}  // namespace tb
