#pragma once
// Every script type of the game, by the name scene data uses.
namespace tb {
class ScriptRegistry;
void registerGameScripts(ScriptRegistry& r);
void registerFlowScripts(ScriptRegistry& r);
}  // namespace tb
