/*
 * Sets up the crust scene's camera and welcome, keeps it landscape on every update, and offers the
 * celebration and the move to scene10 as operations bound by name.
 */
#include "stations/tart_moulding.h"

#include "kitchen/celebration.h"
#include "kitchen/scene_setup.h"
#include "platform/game.h"

namespace tb::stations {

TartMoulding::TartMoulding() {
    bind("particalfunction", [this] { particalfunction(); });
    bind("NextBtn", [this] { NextBtn(); });
}

void TartMoulding::start() {
    setCameraAspect(game());
    playWelcome(game());
}

void TartMoulding::update() { keepLandscape(game()); }

void TartMoulding::particalfunction() { stepCelebration(game()); }

void TartMoulding::NextBtn() { game().loadScene("scene10"); }

}  // namespace tb::stations
