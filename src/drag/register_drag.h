#pragma once
// The script types of src/drag/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerDragScripts(ScriptRegistry& r);  // drag behaviours
}  // namespace tb
