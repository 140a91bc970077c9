#pragma once
// Process-wide values that carry the player's choice from scene to scene. Never stored.
#include <string>

#include "platform/game.h"

namespace tb {

/// Dish index: 1 donuts, 2 cupcakes, 3 pancakes, 4 tarts.
inline int& levelcount(Game& g) { return g.value("levelcount"); }
/// Level number: the level being played; at the counter also the number of customers.
inline int& ChractersAppers(Game& g) { return g.value("ChractersAppers"); }
/// 1 when the dish is the tart, otherwise 0; part of the order-picture names.
inline int& fruitcount(Game& g) { return g.value("fruitcount"); }
/// Oven flag: false for the carry into the oven or freezer, true for the carry out.
inline int& traybool(Game& g) { return g.value("traybool"); }
/// True while the main menu's exit dialog is open.
inline int& b_ExitDialogEnable(Game& g) { return g.value("b_ExitDialogEnable"); }
/// The back key may open the exit dialog (false while the privacy notice is open).
inline int& exitcheck(Game& g) { return g.value("exitcheck"); }

/// Stored progress key of a dish: "level" followed by the dish index.
inline std::string progressKey(int dish) { return "level" + std::to_string(dish); }

}  // namespace tb
