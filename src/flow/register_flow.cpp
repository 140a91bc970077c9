/*
 * Ties the script names used by scene data to the classes that implement them. Menu and selection
 * types are added directly, while chain controllers are built from the dish table.
 * registerChainScripts has to run after the station scripts are registered, because it skips names
 * already taken.
 */
#include "flow/register_flow.h"

#include "flow/chain_controller.h"
#include "flow/dish_sprite.h"
#include "flow/mainmenu.h"
#include "flow/selection.h"
#include "flow/ui_functions.h"
#include "kitchen/dishes.h"
#include "platform/registry.h"

namespace tb {

void registerFlowScripts(ScriptRegistry& r) {
    r.add<MainMenu>("mainmenu", {"Play", "Rate", "privacybtn"});
    r.add<DishSprite>("DishSprite");
    r.add<ExitDialog>("ExitDialog", {"Play", "Rate", "privacybtn"});
    r.add<SelectionMain>("SelectionMain", {"donuts", "cupcake", "pancake", "tart"});
    r.add<Selection1>("selection1");
    r.add<ButtonLogic1>("buttonlogic1");
    r.add<UIFunctions>("UIFunctions");
}

namespace {
void addChainLink(ScriptRegistry& r, const ChainLink& l) {
    std::string type = l.controller, next = l.next;
    if (r.has(type)) return;  // a full station controller registered first wins
    // Captures copies of both strings, since the factory can run long after this function's locals
    // are gone.
    r.add(type, [type, next] { return std::unique_ptr<Behaviour>(new ChainController(type, next)); });
}
}  // namespace

void registerChainScripts(ScriptRegistry& r) {
    for (const Dish& d : kDishes)
        for (const ChainLink& l : d.chain) addChainLink(r, l);
    addChainLink(r, kCounterLink);
}

}  // namespace tb
