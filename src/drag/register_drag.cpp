#include "drag/drag.h"
#include "flow/register_all.h"
#include "platform/registry.h"

namespace tb {

void registerDragScripts(ScriptRegistry& r) {
    r.add<Donut1Drag>("donut1_drag", {"Arrow", "touch", "leave"});
    r.add<PancakeDrag>("pancake_drag", {"Arrow", "touch", "leave"});
    r.add<TartmixingDrag>("tartmixing_drag", {"Arrow", "touch", "leave"});
    r.add<Drag>("Drag");
    r.add<DragMixIngredients>("DragMixIngredients");
    r.add<CounterDrag>("counter_drag");
}

}  // namespace tb
