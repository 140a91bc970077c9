#pragma once
// Values the counter shares with its topping buttons. Process-wide, never stored.
#include "platform/game.h"

namespace tb {

/// A glaze, a sprinkle, a fruit has been chosen for the current order.
inline int& type1(Game& g) { return g.value("type1"); }
inline int& type2(Game& g) { return g.value("type2"); }
inline int& type3(Game& g) { return g.value("type3"); }
/// Number of the glaze chosen last.
inline int& value1(Game& g) { return g.value("value1"); }
/// Order key of the current order: order number times the dish's multiplier.
inline int& KeyValue(Game& g) { return g.value("KeyValue"); }

/// Tarts carry a fruit digit in their keys.
inline int orderMultiplier(int dish) { return dish == 4 ? 111 : 110; }

}  // namespace tb
