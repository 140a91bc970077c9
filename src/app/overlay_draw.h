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
/// How small a text may be shrunk to fit its box before it wraps instead; translations are
/// written to fit at this size at worst.
inline constexpr float kSmallestShrink = 0.8f;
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
