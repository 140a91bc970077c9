#pragma once
// The script types of src/cues/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerCueScripts(ScriptRegistry& r);  // hint arrow, effects, idle help
}  // namespace tb
