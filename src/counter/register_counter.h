#pragma once
// The script types of src/counter/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerCounterScripts(ScriptRegistry& r);  // serving counter
}  // namespace tb
