/*
 * Plays feedback sounds and particles from whatever the current scene holds. The sound half and
 * the emitter half are independent, so one can be missing while the other still plays.
 */
#include "kitchen/celebration.h"

#include <string>

#include "kitchen/sound_manager.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb {

void stepCelebration(Game& g) {
    // Draw both numbers first so the random sequence does not depend on the scene data.
    int i = g.random().range(0, 15);
    // Clips count from 0 and emitters from 1: draws of 3 and 7 play the fourth clip and "TaskP7".
    int k = g.random().range(1, 15);
    auto* sm = SoundManager::instance(g);
    if (!sm)
        g.log().warning("celebration in scene \"" + g.sceneName() + "\": no sound manager");
    else if (size_t(i) >= sm->cheerUps().size())
        g.log().warning("celebration in scene \"" + g.sceneName() + "\": no cheer-up clip " + std::to_string(i));
    else
        sm->PlayEffect(sm->cheerUps()[size_t(i)]);
    std::string name = "TaskP" + std::to_string(k);
    // An object of that name without particles counts as missing too.
    if (auto* p = g.find(name); p && p->particles)
        g.playParticles(*p);
    else
        g.log().warning("celebration in scene \"" + g.sceneName() + "\": no emitter \"" + name + "\"");
}

void playWelcome(Game& g) {
    if (auto* sm = SoundManager::instance(g)) sm->PlayEffect(sm->letsPlay());
}

}  // namespace tb
