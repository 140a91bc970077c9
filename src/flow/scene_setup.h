#pragma once
// The setup every scene controller performs, and the stored-progress rules.
#include <optional>
#include <set>
#include <string>

#include "platform/game.h"

namespace tb {

/// At scene start: the main camera shows a 1.5 wide-to-high picture.
void setCameraAspect(Game& g);
/// Every frame: the screen stays landscape-left.
void keepLandscape(Game& g);

/// Finishing the highest open level opens exactly one more; replaying a lower one changes nothing.
void applyAdvanceRule(Game& g);
/// First visit of a dish's level selection: progress 0 becomes 1.
void applyDefaultProgress(Game& g);

/// Why a stored value cannot be right for its key (a progress key below 0), or nothing.
std::optional<std::string> checkStoredSetting(const std::string& key, int value);
/// The stored keys no save may lower behind the player's back (another game's win).
std::set<std::string> progressKeys();

/// First preparation scene and level-selection scene of a dish; empty outside 1..4.
const char* firstSceneOfDish(int dish);
const char* levelSelectionOfDish(int dish);

}  // namespace tb
