/*
 * Keeps one integer setting per dish, keyed by the dish index. The rules for the current dish take
 * it from the process-wide values, so that must be set before they run.
 */
#include "kitchen/progress.h"

#include <climits>

#include "kitchen/dishes.h"
#include "kitchen/shared_values.h"
#include "platform/settings.h"

namespace tb {

void applyAdvanceRule(Game& g) {
    const std::string key = progressKey(dishOf(g));
    int p = g.settings().get(key);
    // With 3 stored, finishing level 3 stores 4 and finishing level 2 changes nothing. The INT_MAX
    // test keeps p + 1 from overflowing.
    if (p <= levelOf(g) && p < INT_MAX) g.setSetting(key, p + 1);
}

void applyDefaultProgress(Game& g) {
    const std::string key = progressKey(dishOf(g));
    // Below 1 (absent, or a damaged value) level 1 must still be open.
    if (g.settings().get(key) < 1) g.setSetting(key, 1);
}

void resetDish(Game& g, int dish) { g.setSetting(progressKey(dish), 0); }

// Zero passes, because resetDish stores it.
std::optional<std::string> checkStoredSetting(const std::string& key, int value) {
    for (const Dish& d : kDishes)
        if (key == progressKey(d.index) && value < 0) return "is a level below 0 (" + std::to_string(value) + ")";
    return std::nullopt;
}

std::set<std::string> progressKeys() {
    std::set<std::string> keys;
    for (const Dish& d : kDishes) keys.insert(progressKey(d.index));
    return keys;
}

}  // namespace tb
