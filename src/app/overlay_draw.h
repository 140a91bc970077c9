#pragma once
// Draws the parents' layer (speaker, corner button, menu pages) over the game's frame.
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace tb::app {
class ParentsMenu;
class Renderer;
void drawParentsMenu(Renderer& r, const ParentsMenu& m);
/// Each text the open page writes: its box in virtual pixels and its size in pixels per em.
struct OverlayText {
    std::string text;
    Rect box;
    int px;
};
std::vector<OverlayText> parentsTexts(const ParentsMenu& m);
/// The pictures drawParentsMenu draws into this game area at their pixels; `always` the two
/// drawn on every frame (speaker and corner), else those of the open menu.
std::vector<std::pair<std::string, float>> parentsArt(const SDL_Rect& box, bool always);
}  // namespace tb::app
