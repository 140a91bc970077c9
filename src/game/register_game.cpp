#include "game/register_game.h"

#include "ads/register_ads.h"
#include "counter/register_counter.h"
#include "cues/register_cues.h"
#include "drag/register_drag.h"
#include "filling/register_filling.h"
#include "flow/register_flow.h"
#include "kitchen/register_kitchen.h"
#include "stations/register_stations.h"

namespace tb {

void registerGameScripts(ScriptRegistry& r) {
    // Subsystems with full controllers register before the flow's plain chain controllers,
    // which only fill the names still free.
    registerCueScripts(r);
    registerDragScripts(r);
    registerFillingScripts(r);
    registerStationScripts(r);
    registerCounterScripts(r);
    registerAdsScripts(r);
    registerFlowScripts(r);
    registerKitchenScripts(r);
    registerChainScripts(r);
}

}  // namespace tb
