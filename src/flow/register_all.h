#pragma once
// Every script type of the game, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerGameScripts(ScriptRegistry& r);
void registerFlowScripts(ScriptRegistry& r);    // scene chain, menus, sound services
void registerCueScripts(ScriptRegistry& r);     // hint arrow and effects
void registerDragScripts(ScriptRegistry& r);    // drag behaviours
void registerFillingScripts(ScriptRegistry& r); // pouring stations
void registerStationScripts(ScriptRegistry& r); // mixing, oven, pan, tart stations
void registerCounterScripts(ScriptRegistry& r); // serving counter
void registerAdsScripts(ScriptRegistry& r);     // ads layer and its test panel
}  // namespace tb
