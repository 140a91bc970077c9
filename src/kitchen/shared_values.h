#pragma once
// Process-wide values that carry the player's choice from scene to scene. Never stored. The
// stored names are the ones scene data and replay scripts use.
#include "platform/game.h"

namespace tb {

/// Dish index: 1 donuts, 2 cupcakes, 3 pancakes, 4 tarts (kDishes).
inline int& levelcount(Game& g) { return g.value("levelcount"); }
inline int& dishOf(Game& g) { return levelcount(g); }
/// Level number: the level being played; at the counter also the number of customers.
inline int& ChractersAppers(Game& g) { return g.value("ChractersAppers"); }
inline int& levelOf(Game& g) { return ChractersAppers(g); }
/// 1 when the dish is the tart, otherwise 0; part of the order-picture names.
inline int& fruitcount(Game& g) { return g.value("fruitcount"); }
/// Oven flag: false for the carry into the oven or freezer, true for the carry out.
inline int& traybool(Game& g) { return g.value("traybool"); }
/// The back key may open the exit dialog (false while the privacy notice is open).
inline int& exitcheck(Game& g) { return g.value("exitcheck"); }

/// The shared game state, made on first use and kept for the run. Its one field lives among
/// the process-wide values, so traces and scripts see it under its stored name.
struct GameManager {
    /// True while the main menu's exit dialog is open.
    int& b_ExitDialogEnable;
    static GameManager of(Game& g) { return {g.value("b_ExitDialogEnable")}; }
};

}  // namespace tb
