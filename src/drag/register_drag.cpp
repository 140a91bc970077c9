#include "flow/register_all.h"
#include "platform/registry.h"

namespace tb {

void registerDragScripts(ScriptRegistry& r) {
    (void)r;
}

}  // namespace tb
