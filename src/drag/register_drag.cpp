/*
 * Registers the drag behaviours under their text names, then calls the table functions once for
 * their side effect. Stations take a drag off and put it back by such a name, so a renamed entry
 * must be changed there too.
 */
#include "drag/drag.h"
#include "drag/drag_tables.h"
#include "drag/register_drag.h"
#include "drag/vessel_drag.h"
#include "platform/registry.h"

namespace tb {

void registerDragScripts(ScriptRegistry& r) {
    r.add<Donut1Drag>("donut1_drag", {"Arrow", "touch", "leave"});
    r.add<PancakeDrag>("pancake_drag", {"Arrow", "touch", "leave"});
    r.add<TartmixingDrag>("tartmixing_drag", {"Arrow", "touch", "leave"});
    r.add<Drag>("Drag");
    r.add<DragMixIngredients>("DragMixIngredients");
    r.add<CounterDrag>("counter_drag");
    r.add<CupcakeDrag>("cupcake_drag", {"Arrow", "Arrow1", "close", "touch", "leave"});
    r.add<DonnutmouldingDrag>("donnutmoulding_drag", {"Arrow", "Arrow1", "close", "touch", "leave"});
    r.add<Tartfitdrag>("tartfitdrag", {"Arrow", "Arrow1", "close"});
    r.add<PancakebakingDrag>("pancakebaking_drag", {"Arrow", "touch", "leave"});
    r.add<EmptyDrag>("Empty_drag", {"touch", "leave"});
    // Drags are attached in the middle of a level; their tables are built now, not then.
    donut1DragTable();
    pancakeDragTable();
    tartmixingDragTable();
    // The vessel members are function-local statics: this first call fills the rows, and later
    // calls return the same object.
    cupcakeDragMember();
    donnutmouldingDragMember();
    tartfitDragMember();
    pancakebakingDragMember();
    emptyDragMember();
}

}  // namespace tb
