/*
 * Holds the camera setup shared by scene controllers, the rules for stored progress, and the
 * scenes that belong to a dish. Progress is kept per dish under progressKey, with the dish taken
 * from levelcount, so that value must be set before either progress rule runs.
 */
#include "flow/scene_setup.h"

#include <climits>

#include "flow/globals.h"
#include "platform/settings.h"

namespace tb {

void setCameraAspect(Game& g) { g.camera().aspect = 1.5f; }
void keepLandscape(Game& g) { g.camera().orientation = Orientation::LandscapeLeft; }

void applyAdvanceRule(Game& g) {
    const std::string key = progressKey(levelcount(g));
    int p = g.settings().get(key);
    // With 3 stored, finishing level 3 stores 4, while replaying level 2 changes nothing. The
    // INT_MAX test keeps p + 1 from overflowing.
    if (p <= ChractersAppers(g) && p < INT_MAX) g.setSetting(key, p + 1);
}

void applyDefaultProgress(Game& g) {
    const std::string key = progressKey(levelcount(g));
    // Below 1 (absent, or a damaged value) level 1 must still be open.
    if (g.settings().get(key) < 1) g.setSetting(key, 1);
}

std::optional<std::string> checkStoredSetting(const std::string& key, int value) {
    for (int dish = 1; dish <= 4; ++dish)
        if (key == progressKey(dish) && value < 0) return "is a level below 0 (" + std::to_string(value) + ")";
    return std::nullopt;
}

std::set<std::string> progressKeys() {
    std::set<std::string> keys;
    for (int dish = 1; dish <= 4; ++dish) keys.insert(progressKey(dish));
    return keys;
}

const char* firstSceneOfDish(int dish) {
    switch (dish) {
        case 1: return "scene1";
        case 2: return "scene4";
        case 3: return "scene6";
        case 4: return "scene8";
        // An empty string rather than null, so callers can test the first character directly.
        default: return "";
    }
}

const char* levelSelectionOfDish(int dish) {
    switch (dish) {
        case 1: return "selection1";
        case 2: return "selection2";
        case 3: return "selection3";
        case 4: return "selection4";
        default: return "";
    }
}

}  // namespace tb
