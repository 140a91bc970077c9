#include "flow/register_all.h"
#include "platform/registry.h"

namespace tb {

void registerCueScripts(ScriptRegistry& r) {
    (void)r;
}

}  // namespace tb
