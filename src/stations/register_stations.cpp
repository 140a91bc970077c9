#include "flow/register_all.h"
#include "platform/registry.h"

namespace tb {

void registerStationScripts(ScriptRegistry& r) {
    (void)r;
}

}  // namespace tb
