/*
 * The constructor binds three operations by name, and each one leads to a scene load. The
 * process-wide dish and level values decide what progress is stored and which level selection
 * opens.
 */
#include "flow/ui_functions.h"

#include "kitchen/dishes.h"
#include "kitchen/progress.h"
#include "kitchen/scene_setup.h"
#include "kitchen/shared_values.h"

namespace tb {

UIFunctions::UIFunctions() {
    bind("NextLevelbtn", [this] { NextLevelbtn(); });
    bind("Selectionbtn", [this] { Selectionbtn(); });
    bind("Replaybtn", [this] { Replaybtn(); });
}

void UIFunctions::exits(std::vector<std::string>& out) const {
    out.push_back(levelSelectionOfDish(dishOf(game())));
    out.push_back("selection");
    out.push_back("counter1");
}

void UIFunctions::NextLevelbtn() {
    applyAdvanceRule(game());
    // A dish outside 1..4 gives an empty name, so nothing loads.
    if (const char* s = levelSelectionOfDish(dishOf(game())); *s) game().loadScene(s);
}

void UIFunctions::Selectionbtn() {
    applyAdvanceRule(game());
    game().loadScene("selection");
}

void UIFunctions::Replaybtn() { game().loadScene("counter1"); }

}  // namespace tb
