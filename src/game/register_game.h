#pragma once
// The composition root: every script type of the game, registered in one place. Only the
// program's entry points, tests and benchmarks include it.
namespace tb {
class ScriptRegistry;
void registerGameScripts(ScriptRegistry& r);
}  // namespace tb
