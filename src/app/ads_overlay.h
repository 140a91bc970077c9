#pragma once
// The stand-in ads in the game's own look: the banner strip at the top and the full-window
// card with one of the game's dishes, its close button and the rewarded countdown stars.
namespace tb {
class Game;
}

namespace tb::app {

class Renderer;

/// Draws over the scene what the ads service shows now; nothing when it shows nothing.
void drawAds(Renderer& r, tb::Game& game);

}  // namespace tb::app
