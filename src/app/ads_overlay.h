#pragma once
// The stand-in ads in the game's own look: the banner strip at the top and the full-window
// card with one of the game's dishes, its close button and the rewarded countdown stars.
namespace tb {
class Game;
struct AdsView;
}

namespace tb::app {

class Renderer;

/// Draws over the scene what the ads service shows now; nothing when it shows nothing.
void drawAds(Renderer& r, tb::Game& game);
/// How many of the rewarded card's stars are lit (one per fifth of its length that passed).
int adStarsLit(const tb::AdsView& v);

}  // namespace tb::app
