#pragma once
// The script types of src/kitchen/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerKitchenScripts(ScriptRegistry& r);  // sound manager and background music
}  // namespace tb
