#pragma once
// What the scenes ask of the ads layer. Until the ads layer lands these only report the
// request in the trace and the log, so the flow can be walked and checked.
#include <string>

#include "platform/game.h"

namespace tb::ads {

inline void request(Game& g, const std::string& op) { g.emit({{"ev", "ads"}, {"op", op}}); }
inline void InitializeAds(Game& g) { request(g, "InitializeAds"); }
inline void showBanner(Game& g) { request(g, "showBanner"); }
inline void HideBanner(Game& g) { request(g, "HideBanner"); }
inline void ShowInterstitial(Game& g) { request(g, "ShowInterstitial"); }

}  // namespace tb::ads
