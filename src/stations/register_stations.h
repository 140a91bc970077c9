#pragma once
// The script types of src/stations/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerStationScripts(ScriptRegistry& r);  // mixing, oven, pan and tart stations
}  // namespace tb
