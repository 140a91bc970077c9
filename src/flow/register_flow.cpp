/*
 * Enters the game's script types in the registry under the names scene data uses. The subsystems
 * go first and the flow last, because the flow fills only the chain names that are still free with
 * a plain ChainController.
 */
#include "flow/chain_controller.h"
#include "flow/dish_sprite.h"
#include "flow/mainmenu.h"
#include "flow/register_all.h"
#include "flow/selection.h"
#include "flow/sound_manager.h"
#include "flow/ui_functions.h"
#include "platform/registry.h"

namespace tb {

namespace {
// Preparation scenes, their controllers and where "Next" leads.
struct Link { const char* controller; const char* next; };
// An empty next, as for counter1, names no following scene.
constexpr Link kChain[] = {
    {"donutmixing1", "scene2"},   {"donutmixing2", "scene3"}, {"donutmoulding", "counter1"},
    {"CupCakeMixing", "scene5"},  {"cupcakemoulding", "counter1"},
    {"pancakemixing", "scene7"},  {"pancakemaking", "counter1"},
    {"tartmixing", "scene9"},     {"tartmoulding", "scene10"},
    {"counter1", ""},
};
}  // namespace

void registerFlowScripts(ScriptRegistry& r) {
    // The names listed after a type are the scene objects its methods ask for by name through
    // need().
    r.add<MainMenu>("mainmenu", {"Play", "Rate", "privacybtn"});
    r.add<DishSprite>("DishSprite");
    r.add<ExitDialog>("ExitDialog", {"Play", "Rate", "privacybtn"});
    r.add<SelectionMain>("SelectionMain", {"donuts", "cupcake", "pancake", "tart"});
    r.add<Selection1>("selection1");
    r.add<ButtonLogic1>("buttonlogic1");
    r.add<UIFunctions>("UIFunctions");
    r.add<SoundManager>("SoundManager"); r.add<BgSoundController>("BgSoundController");
    for (const Link& l : kChain) {
        std::string type = l.controller, next = l.next;
        if (r.has(type)) continue;  // a full station controller registered first wins
        // The factory runs after this loop has moved on, so it captures its own copies of both
        // strings.
        r.add(type, [type, next] { return std::unique_ptr<Behaviour>(new ChainController(type, next)); });
    }
}

void registerGameScripts(ScriptRegistry& r) {
    // Subsystems with full controllers register before the flow's plain chain controllers.
    registerCueScripts(r);
    registerDragScripts(r);
    registerFillingScripts(r);
    registerStationScripts(r);
    registerCounterScripts(r);
    registerAdsScripts(r);
    // Must stay last: has() can only spot a full controller that is already registered.
    registerFlowScripts(r);
}

}  // namespace tb
