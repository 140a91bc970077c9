#pragma once
// How the scenes reach the ads layer: through its surviving instance. A run with no ads
// object (a replay that starts past the main menu) still shows the request in the trace.
#include "ads/mob_ads_network.h"
#include "platform/game.h"

namespace tb::ads {

inline void call(Game& g, const char* op, void (MobAdsNetwork::*fn)()) {
    if (auto* a = MobAdsNetwork::instance(g)) (a->*fn)();
    else g.emit(TraceEvent("ads").text("op", op).null("layer"));
}
inline void InitializeAds(Game& g) { call(g, "InitializeAds", &MobAdsNetwork::InitializeAds); }
inline void showBanner(Game& g) { call(g, "showBanner", &MobAdsNetwork::showBanner); }
inline void HideBanner(Game& g) { call(g, "HideBanner", &MobAdsNetwork::HideBanner); }
inline void ShowInterstitial(Game& g) { call(g, "ShowInterstitial", &MobAdsNetwork::ShowInterstitial); }

}  // namespace tb::ads
