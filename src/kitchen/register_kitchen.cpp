/*
 * Ties the two sound scripts to the type names used in scene data.
 */
#include "kitchen/register_kitchen.h"

#include "kitchen/sound_manager.h"
#include "platform/registry.h"

namespace tb {

void registerKitchenScripts(ScriptRegistry& r) {
    r.add<SoundManager>("SoundManager");
    r.add<BgSoundController>("BgSoundController");
}

}  // namespace tb
