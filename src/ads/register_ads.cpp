/*
 * Enters the ads behaviours in the script registry the caller passes.
 */
#include "ads/ads_calling_script.h"
#include "ads/mob_ads_network.h"
#include "ads/register_ads.h"
#include "platform/registry.h"

namespace tb {

void registerAdsScripts(ScriptRegistry& r) {
    // Each name equals what its class's typeName() returns.
    r.add<MobAdsNetwork>("MobAdsNetwork");
    r.add<AdsCallingScript>("AdsCallingScript");
}

}  // namespace tb
