#pragma once
// The stored-progress rules of every dish: one key per dish holding its highest open level.
#include <optional>
#include <set>
#include <string>

namespace tb {

class Game;

/// Stored progress key of a dish: "level" followed by the dish index.
inline std::string progressKey(int dish) { return "level" + std::to_string(dish); }

/// Finishing the highest open level opens exactly one more; replaying a lower one changes nothing.
void applyAdvanceRule(Game& g);
/// First visit of a dish's level selection: progress 0 becomes 1.
void applyDefaultProgress(Game& g);
/// Starts a dish again: its level selection opens as on the first visit.
void resetDish(Game& g, int dish);

/// Why a stored value cannot be right for its key (a progress key below 0), or nothing.
std::optional<std::string> checkStoredSetting(const std::string& key, int value);
/// The stored keys no save may lower behind the player's back (another game's win).
std::set<std::string> progressKeys();

}  // namespace tb
