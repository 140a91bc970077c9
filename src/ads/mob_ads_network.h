#pragma once
// The ads layer: one object that survives scene loads, starts the ads service with the stored
// consent, keeps a banner, an interstitial (rotating over its units) and a rewarded ad loaded,
// and logs every event of the service.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads_service.h"
#include "platform/behaviour.h"

namespace tb {

class Game;

class MobAdsNetwork : public Behaviour {
public:
    // The stand-in service's own sample units: what a build gets without units of its own.
    static constexpr const char* kSampleBanner = "sample/banner";
    static constexpr const char* kSampleRewarded = "sample/rewarded";

    MobAdsNetwork();
    std::string_view typeName() const override { return "MobAdsNetwork"; }
    void configure(const Fields& f) override;
    void awake() override;
    void start() override;
    nlohmann::json inspectFields() const override;

    /// The surviving ads object, or null.
    static MobAdsNetwork* instance(Game& g);

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    void RateUs();

    AdRequest CreateAdRequest() const;
    void loadBanner();
    void LoadInterstitial();
    void LoadInterstitial(int id);
    void CreateAndLoadRewardedAd();
    void RemoveRewardedEvents();

    std::string BannerID = kSampleBanner;
    std::string RewardedVideoId = kSampleRewarded;
    std::vector<std::string> InterstitialIds;
    std::string PackageName;
    int interstitialCounter = -1;
    bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
    bool initialized = false;
    std::function<void()> successAction, failAction;

    int bannerView() const { return banner_; }
    int interstitial() const { return interstitial_; }
    int rewardedAd() const { return rewarded_; }

private:
    AdsService& service() const;
    void trace(const char* op) const;
    /// Subscribes a handler that runs only while this object lives.
    using EventFn = InlineFunction<void(const std::string&), 32>;
    int on(int ad, AdEvent e, EventFn fn);
    void unsubscribeAll(int ad, std::vector<int>& subs);
    void onInitialized();
    /// Lines are put together in a kept buffer: handlers log in the middle of a level.
    void logLine(std::string_view text, const std::string& message = {});
    /// The request every load sends, rebuilt in place.
    const AdRequest& request();

    int banner_ = 0, interstitial_ = 0, rewarded_ = 0;
    std::vector<int> bannerSubs_, interstitialSubs_, rewardedSubs_;
    bool initializing_ = false;
    std::string line_;
    AdRequest request_;
};

}  // namespace tb
