#pragma once
// The script types of src/flow/, by the name scene data uses.
namespace tb {
class ScriptRegistry;
/// Main menu, exit dialog, selections, result-page buttons, dish sprite.
void registerFlowScripts(ScriptRegistry& r);
/// A plain chain controller for each preparation scene of the dish table that no station
/// registered a full controller for.
void registerChainScripts(ScriptRegistry& r);
}  // namespace tb
