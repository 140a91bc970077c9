#pragma once
// The script types of src/ads/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerAdsScripts(ScriptRegistry& r);  // ads layer and its test panel
}  // namespace tb
