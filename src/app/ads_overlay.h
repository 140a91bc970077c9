#pragma once
// The stand-in ads in the game's own look: the banner strip at the top and the full-window
// card with one of the game's dishes, its close button and the rewarded countdown stars.
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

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
/// Every picture drawAds may draw into this game area, at the pixels it draws them, so they
/// can be made before the first card shows.
std::vector<std::pair<std::string, float>> adsArt(const SDL_Rect& box, tb::Vec2 virt);

}  // namespace tb::app
