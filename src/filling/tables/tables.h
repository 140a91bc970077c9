#pragma once
// The ingredient table of each bowl scene, one file per scene.
#include "filling/pour_table.h"

namespace tb::filling {

const PourStationConfig& donut1pouringTable();      // "scene1"
const PourStationConfig& milkPouringTable();        // "scene2"
const PourStationConfig& cupcakepouringTable();     // "scene4"
const PourStationConfig& pancakepouringTable();     // "scene6"
const PourStationConfig& tartmixingpouringTable();  // "scene8"

/// Where every item leaves to (local x, y) and how long the trip takes.
inline constexpr Vec2 kSendAwayTo{-7.6f, 0.78f};
/// Where a cap flies (world) and where a sliding item pours from (world).
inline constexpr Vec3 kCapAway{-0.01f, 8.64f, 0};
inline constexpr Vec3 kPourSpot{-0.43f, 0.57f, 0};

/// The egg comes in and rests on the bowl's rim at `to`; its button and the arrow over it
/// (at `arrowY`) wake on arrival.
inline HandOff eggHandOff(Vec3 to, float arrowY) {
    HandOff h;
    h.bring = "Egg";
    h.to = to;
    h.duration = 2;
    h.delay = 0.3;
    h.enableButton = "Egg";
    h.arrow = Vec2{to.x, arrowY};
    h.showArrow = true;
    return h;
}
/// The big bowl of the donut kitchen, and the smaller one of the cupcake and pancake kitchens.
inline HandOff donutEggHandOff() { return eggHandOff({0.77f, -0.22f, 0}, 0.92f); }
inline HandOff smallBowlEggHandOff() { return eggHandOff({0.77f, 0.1f, 0}, 1.12f); }

/// The machine is called in by the mixing station of the scene.
inline HandOff beaterHandOff(std::string object, std::string script) {
    HandOff h;
    h.callObject = std::move(object);
    h.callScript = std::move(script);
    h.callOp = "AajaBeater";
    return h;
}

}  // namespace tb::filling
