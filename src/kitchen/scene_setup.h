#pragma once
// The setup every scene controller performs.
#include "platform/game.h"

namespace tb {

/// At scene start: the main camera shows a 1.5 wide-to-high picture.
void setCameraAspect(Game& g);
/// Every frame: the screen stays landscape-left.
void keepLandscape(Game& g);

}  // namespace tb
