#pragma once
// The script types of src/filling/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerFillingScripts(ScriptRegistry& r);  // pouring stations
}  // namespace tb
