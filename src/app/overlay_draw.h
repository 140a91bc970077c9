#pragma once
// Draws the parents' layer (speaker, corner button, menu pages) over the game's frame.
namespace tb::app {
class ParentsMenu;
class Renderer;
void drawParentsMenu(Renderer& r, const ParentsMenu& m);
}  // namespace tb::app
