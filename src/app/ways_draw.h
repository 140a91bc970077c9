#pragma once
// Draws the ways to play over the game: the highlight ring (and the dwell ring filling round
// it) and the parents' "Ways to play" page.
#include <cstdint>

namespace tb {
class WaysInput;
}

namespace tb::app {
class Renderer;
class WaysPage;
void drawWaysRing(Renderer& r, const tb::WaysInput& w);
/// Changes whenever the ring would be drawn elsewhere or filled further.
uint64_t waysRingLook(const tb::WaysInput& w);
void drawWaysPage(Renderer& r, const WaysPage& p);
}  // namespace tb::app
