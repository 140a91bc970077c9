/*
 * Writes fixed aspect and orientation values into the game's camera.
 */
#include "kitchen/scene_setup.h"

namespace tb {

void setCameraAspect(Game& g) { g.camera().aspect = 1.5f; }
void keepLandscape(Game& g) { g.camera().orientation = Orientation::LandscapeLeft; }

}  // namespace tb
