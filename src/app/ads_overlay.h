#pragma once
// The stand-in ads in the game's own look: the banner strip at the top and the full-window
// card with the dish the child chose, its close button and the rewarded countdown stars. Like
// the kitchens' idle help, an arrow points at the close button after 5 s; a press anywhere else
// on the card shakes the dish (the window plays "notnow" with it).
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

/// How the card looks now: `chosenDish` is the game's dish (outside 1..4: none chosen yet, the
/// service's own pick), `sincePoke` the seconds since a press off the close button.
struct CardLook {
    int dish = 1;
    bool arrow = false;  // the idle help's arrow under the close button
    int arrowBob = 0;    // its bob, in whole virtual pixels
    int shake = 0;       // the dish's shake, in whole virtual pixels
};
constexpr double kCardHelpAfter = 5.0, kCardShake = 0.4;
CardLook cardLook(const tb::AdsView& v, int chosenDish, double sincePoke);
/// Draws over the scene what the ads service shows now; nothing when it shows nothing.
void drawAds(Renderer& r, tb::Game& game, double sincePoke = 1e9);
/// How many of the rewarded card's stars are lit (one per fifth of its length that passed).
int adStarsLit(const tb::AdsView& v);
/// Every picture drawAds may draw into this game area, at the pixels it draws them, so they
/// can be made before the first card shows.
std::vector<std::pair<std::string, float>> adsArt(const SDL_Rect& box, tb::Vec2 virt);

}  // namespace tb::app
