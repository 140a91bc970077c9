/*
 * Runs a banner, an interstitial and a rewarded ad through the ads service, from one object kept
 * across scenes. InitializeAds starts the service, and its callback, onInitialized, makes the
 * first loads. A load creates an ad, subscribes its handlers through on() and only then asks the
 * service to fetch it. From there the events drive the cycle: a closed or failed interstitial or
 * rewarded ad is unsubscribed and replaced by a new one. An ad handle of 0 means that none has
 * been created yet.
 */
#include "ads/mob_ads_network.h"

#include "platform/device.h"

#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/settings.h"

namespace tb {

namespace {
constexpr const char* kInstanceKey = "MobAdsNetwork";
}  // namespace

MobAdsNetwork::MobAdsNetwork() {
    bind("InitializeAds", [this] { InitializeAds(); });
    bind("showBanner", [this] { showBanner(); });
    bind("HideBanner", [this] { HideBanner(); });
    bind("ShowInterstitial", [this] { ShowInterstitial(); });
    bind("RateUs", [this] { RateUs(); });
    // Room for what reloading after each failed load needs, made with the scene.
    for (auto* subs : {&bannerSubs_, &interstitialSubs_, &rewardedSubs_}) subs->reserve(6);
    line_.reserve(128);
    request_.keywords.reserve(1);
    request_.extras.reserve(1);
}

void MobAdsNetwork::configure(const Fields& f) {
    BannerID = f.text("BannerID", kSampleBanner);
    RewardedVideoId = f.text("RewardedVideoId", kSampleRewarded);
    InterstitialIds = f.texts("InterstitialIds");
    // The rotation wraps to unit 0, so an empty list would read past its end or never stop.
    if (InterstitialIds.empty()) throw FieldError("field \"InterstitialIds\": needs at least one ad unit");
    PackageName = f.text("PackageName", "");
    // A flag set to false skips that ad's load in onInitialized, so its handle stays 0: showBanner
    // then only traces, and ShowRewardedAd calls fail at once.
    bannerUsed = f.flag("bannerUsed", true);
    intersitialUsed = f.flag("intersitialUsed", true);
    rewardedAdUsed = f.flag("rewardedAdUsed", true);
}

MobAdsNetwork* MobAdsNetwork::instance(Game& g) { return dynamic_cast<MobAdsNetwork*>(g.instance(kInstanceKey)); }

void MobAdsNetwork::awake() {
    Game& g = game();
    // A first one whose object is already destroyed does not count, and this one takes its place.
    if (auto* first = instance(g); first && first != this && !first->object().destroyed()) {
        // A revisit of the scene brings a second one: it goes, the first keeps its ads.
        object().scene().destroy(object());
        return;
    }
    g.setInstance(kInstanceKey, this);
    g.keepAcrossScenes(object());
}

void MobAdsNetwork::start() {
    if (initialized) return;
    if (PackageName.empty()) game().log().warning("Enter a valid package name in inspector view!");
    else logLine("Package Name IS :" + PackageName);
}

nlohmann::json MobAdsNetwork::inspectFields() const {
    return {{"BannerID", BannerID},
            {"RewardedVideoId", RewardedVideoId},
            {"InterstitialIds", InterstitialIds},
            {"PackageName", PackageName},
            {"interstitialCounter", interstitialCounter},
            {"bannerUsed", bannerUsed},
            {"intersitialUsed", intersitialUsed},
            {"rewardedAdUsed", rewardedAdUsed},
            {"initialized", initialized}};
}

AdsService& MobAdsNetwork::service() const { return game().ads(); }

void MobAdsNetwork::trace(const char* op) const { game().emit(TraceEvent("ads").text("op", op).text("layer", "MobAdsNetwork")); }

void MobAdsNetwork::logLine(std::string_view text, const std::string& message) {
    // assign and += write into the storage line_ already has, so a line that fits the reserved 128
    // characters allocates nothing.
    line_.assign(text);
    line_ += message;
    game().log().info(line_);
}

namespace {
// The step named when a handler fails: the event's name after a space.
std::string_view stepName(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded: return " loaded";
        case AdEvent::FailedToLoad: return " failed to load";
        case AdEvent::Opening: return " opening";
        case AdEvent::Closed: return " closed";
        case AdEvent::LeftApplication: return " left application";
        case AdEvent::FailedToShow: return " failed to show";
        case AdEvent::EarnedReward: return " reward earned";
    }
    return " ?";
}
}  // namespace

int MobAdsNetwork::on(int ad, AdEvent e, EventFn fn) {
    auto alive = token();
    return service().subscribe(ad, e, [this, alive, e, fn = std::move(fn)](const std::string& msg) {
        // Tested before anything else, because game() and fn both reach through this, which is
        // gone once the token has expired.
        if (alive.expired()) return;
        game().guard("MobAdsNetwork", stepName(e), [&] { fn(msg); });
    });
}

// The ids in subs must belong to this ad. The list is emptied afterwards, so a second call does
// nothing.
void MobAdsNetwork::unsubscribeAll(int ad, std::vector<int>& subs) {
    for (int s : subs) service().unsubscribe(ad, s);
    subs.clear();
}

void MobAdsNetwork::InitializeAds() {
    trace("InitializeAds");
    // A second call while the service is still starting would load everything twice.
    if (initialized || initializing_) return;
    // Set before initialize(), since onInitialized clears it: the order holds even if the service
    // calls back from inside the call.
    initializing_ = true;
    // Only a stored 1 counts as consent, the same test request() uses to decide on the "npa"
    // extra.
    service().setMediationConsent(game().settings().get("ConsentSet") == 1);
    auto alive = token();
    service().initialize([this, alive] {
        if (!alive.expired()) game().guard("MobAdsNetwork", " initialized", [&] { onInitialized(); });
    });
}

void MobAdsNetwork::onInitialized() {
    initializing_ = false;
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Counts on from unit 0, the one LoadInterstitial(0) asks for. Left at -1, the next step of
    // the rotation would give unit 0 again.
    interstitialCounter = 0;
    service().setPauseGameWhileShowing(true);
}

// The returned reference is to request_, which the next call rewrites. Consent is read anew each
// time, so a changed setting reaches the next load without a restart.
const AdRequest& MobAdsNetwork::request() {
    request_.keywords.clear();
    request_.extras.clear();
    request_.addKeyword("game");
    if (game().settings().get("ConsentSet") != 1) request_.addExtra("npa", "1");
    return request_;
}

// Gives the caller a request of its own. Its contents must be kept the same as those of request(),
// which the loads here send.
AdRequest MobAdsNetwork::CreateAdRequest() const {
    AdRequest r;
    r.addKeyword("game");
    if (game().settings().get("ConsentSet") != 1) r.addExtra("npa", "1");
    return r;
}

// Also replaces a banner that exists already. A failed banner is only logged, while the other two
// kinds load again by themselves.
void MobAdsNetwork::loadBanner() {
    AdsService& s = service();
    if (banner_) {
        s.destroy(banner_);
        bannerSubs_.clear();
    }
    banner_ = s.create(AdKind::Banner, BannerID);
    bannerSubs_ = {
        on(banner_, AdEvent::Loaded, [this](const std::string&) { logLine("HandleAdLoaded event received"); }),
        on(banner_, AdEvent::FailedToLoad,
           [this](const std::string& m) { logLine("HandleFailedToReceiveAd event received with message: ", m); }),
        on(banner_, AdEvent::Opening, [this](const std::string&) { logLine("HandleAdOpened event received"); }),
        on(banner_, AdEvent::Closed, [this](const std::string&) { logLine("HandleAdClosed event received"); }),
        on(banner_, AdEvent::LeftApplication,
           [this](const std::string&) { logLine("HandleAdLeftApplication event received"); }),
    };
    // Comes last, so the handlers are in place before an event of this load can arrive.
    s.load(banner_, request());
}

void MobAdsNetwork::showBanner() {
    trace("showBanner");
    if (banner_) service().show(banner_);
}

void MobAdsNetwork::HideBanner() {
    trace("HideBanner");
    if (banner_) service().hide(banner_);
}

void MobAdsNetwork::LoadInterstitial(int id) {
    // An id out of range falls back to the rotation. That cannot bounce back and forth: the
    // rotation returns on an empty list and otherwise passes an index inside it.
    if (id < 0 || id >= int(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    AdsService& s = service();
    if (interstitial_) {
        s.destroy(interstitial_);
        interstitialSubs_.clear();
    }
    interstitial_ = s.create(AdKind::Interstitial, InterstitialIds[size_t(id)]);
    // A copy for the handlers, since interstitial_ names another ad once the next unit is loaded.
    int ad = interstitial_;
    // Closed and failed hand over to the next unit, after letting go of this one.
    auto next = [this, ad] {
        // Must come first: LoadInterstitial refills interstitialSubs_ with the ids of the new ad,
        // and those of this one would be lost.
        unsubscribeAll(ad, interstitialSubs_);
        LoadInterstitial();
    };
    interstitialSubs_ = {
        on(ad, AdEvent::Loaded, [this](const std::string&) { logLine("HandleInterstitialLoaded event received"); }),
        on(ad, AdEvent::FailedToLoad,
           [this, next](const std::string& m) {
               logLine("HandleInterstitialFailedToLoad event received with message: ", m);
               next();
           }),
        on(ad, AdEvent::Opening, [this](const std::string&) { logLine("HandleInterstitialOpened event received"); }),
        on(ad, AdEvent::Closed,
           [this, next](const std::string&) {
               logLine("HandleInterstitialClosed event received");
               next();
           }),
        on(ad, AdEvent::LeftApplication,
           [this](const std::string&) { logLine("HandleInterstitialLeftApplication event received"); }),
    };
    s.load(ad, request());
}

void MobAdsNetwork::LoadInterstitial() {
    if (InterstitialIds.empty()) return;  // refused by the scene loader; never loop on it
    // With three units the counter goes 0, 1, 2, then reaches 3 and wraps to 0. With a single unit
    // it reaches 1 and wraps at once, so the same unit is loaded again.
    ++interstitialCounter;
    if (interstitialCounter < int(InterstitialIds.size())) {
        LoadInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        LoadInterstitial(0);
    }
}

void MobAdsNetwork::ShowInterstitial() {
    trace("ShowInterstitial");
    // When nothing is loaded the request is traced and dropped; it is not kept for later. A shown
    // ad brings in the next unit through its Closed handler.
    if (interstitial_ && service().isLoaded(interstitial_)) service().show(interstitial_);
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    AdsService& s = service();
    // The old one is already unsubscribed; let it go rather than pile up one per retry.
    if (rewarded_) s.destroy(rewarded_);
    rewarded_ = s.create(AdKind::Rewarded, RewardedVideoId);
    int ad = rewarded_;
    auto reload = [this] {
        // Works on rewarded_ and rewardedSubs_ as they stand, so it has to run before
        // CreateAndLoadRewardedAd replaces both.
        RemoveRewardedEvents();
        CreateAndLoadRewardedAd();
    };
    rewardedSubs_ = {
        on(ad, AdEvent::Loaded, [this](const std::string&) { logLine("RewardedAdLoaded event received"); }),
        on(ad, AdEvent::FailedToLoad,
           [this, reload](const std::string& m) {
               reload();
               logLine("RewardedAdFailedToLoad event received with message: ", m);
           }),
        on(ad, AdEvent::Opening, [this](const std::string&) { logLine("RewardedAdOpening event received"); }),
        on(ad, AdEvent::FailedToShow,
           [this](const std::string& m) {
               RemoveRewardedEvents();
               // Taken out and both members cleared before the call, so that callbacks stored by a
               // new ShowRewardedAd from inside fail() are not wiped afterwards.
               auto fail = std::move(failAction);
               successAction = nullptr;
               failAction = nullptr;
               if (fail) fail();
               CreateAndLoadRewardedAd();
               logLine("RewardedAdFailedToShow event received with message: ", m);
           }),
        on(ad, AdEvent::EarnedReward,
           [this](const std::string&) {
               // One callback per show: the other one is dropped with it.
               auto success = std::move(successAction);
               // A moved-from std::function is left in an unspecified state, so it is emptied
               // explicitly.
               successAction = nullptr;
               failAction = nullptr;
               if (success) success();
           }),
        on(ad, AdEvent::Closed,
           [this, reload](const std::string&) {
               reload();
               logLine("RewardedAdClosed event received");
           }),
    };
    s.load(ad, request());
}

void MobAdsNetwork::RemoveRewardedEvents() { unsubscribeAll(rewarded_, rewardedSubs_); }

// Stores the two callbacks for the event handlers to pick up, or calls fail before returning when
// there is no ad or it has not loaded.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    trace("ShowRewardedAd");
    if (!rewarded_) {
        if (fail) fail();
        return;
    }
    // Stored before show(), as the handlers that use them could run inside that call.
    successAction = std::move(success);
    failAction = std::move(fail);
    if (service().isLoaded(rewarded_)) {
        service().show(rewarded_);
        return;
    }
    // Not loaded yet: fail runs now and success is dropped, so an ad that finishes loading later
    // finds no callback of this request. The load itself goes on.
    auto f = std::move(failAction);
    successAction = nullptr;
    failAction = nullptr;
    if (f) f();
    logLine("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RateUs() {
    trace("RateUs");
    // The name lands in a query value, where a character such as & would end the id, hence
    // escapeForUrl.
    game().openLink("market://details?id=" + escapeForUrl(PackageName));
}

}  // namespace tb
