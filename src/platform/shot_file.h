#pragma once
// Where the game's pictures (shots) may be written. Replay scripts are passed between people,
// so a script's `shot` names a file below one folder (where the run was started, or
// --shots-dir) and may replace only a picture the game wrote itself; every picture the game
// writes carries a mark that says so.
#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

/// Why a replay script may not write its shot `name` below `base`, or empty when it may: a
/// relative name ending in ".png", with no "..", in a folder that exists, reached through no
/// symbolic link, naming nothing yet or a picture the game wrote.
std::string shotRefusal(const std::filesystem::path& base, const std::string& name);

/// Writes `png` (marked as the game's) as a script's shot, under the rule above; false with the
/// reason, on the rule or on a failed write.
bool writeScriptShot(const std::filesystem::path& base, const std::string& name, std::string png, std::string& error);

/// Writes `png` (marked as the game's) where a command line asks, refusing a symbolic link as
/// the last component; false with the reason.
bool writeShot(const std::filesystem::path& path, std::string png, std::string& error);

/// The mark that makes PNG bytes a picture the game wrote: a text chunk right after the header.
void markGamePng(std::string& png);
/// Whether the start of a file (at least its first 64 bytes, when it has them) is a marked PNG.
bool isGamePng(std::string_view head);

}  // namespace tb
