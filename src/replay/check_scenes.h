#pragma once
// `tinybakery --check-scenes`: every scene file builds, and every script finds the names it needs.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tb {

class ScriptRegistry;

/// Problems of one scene file; empty when it is sound.
std::vector<std::string> checkScene(ScriptRegistry& r, const std::filesystem::path& dir, const std::string& name);
/// Checks all scenes of the game, and that every other .json file of `dir` reads as a scene
/// (the window reads them all); prints a line per file; 0 when all are sound.
int checkAllScenes(ScriptRegistry& r, const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

}  // namespace tb
