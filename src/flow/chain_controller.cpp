/*
 * Sets the camera, runs the loading curtain if the scene has one, and loads the scene given at
 * construction when NextBtn is pressed.
 */
#include "flow/chain_controller.h"

#include "ads/ads_calls.h"
#include "kitchen/scene_setup.h"
#include "platform/object.h"

namespace tb {

ChainController::ChainController(std::string type, std::string next) : type_(std::move(type)), next_(std::move(next)) {
    bind("NextBtn", [this] { NextBtn(); });
}

void ChainController::configure(const Fields& f) {
    // A scene without a Loading field never starts the bar.
    hasBar_ = f.has("Loading");
    if (hasBar_) bar_.setParts(f.object("Loading"), f.object("fill"));
}

void ChainController::start() {
    if (hasBar_) bar_.start(game());
    setCameraAspect(game());
}

void ChainController::update() {
    keepLandscape(game());
    // True for a single frame, so the interstitial is requested once per run.
    if (bar_.advance(game())) {
        if (auto* p = game().resolve(bar_.panel())) p->setActive(false);
        ads::ShowInterstitial(game());
    }
}

void ChainController::NextBtn() {
    if (!next_.empty()) game().loadScene(next_);
}

}  // namespace tb
