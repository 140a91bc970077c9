// "scene2": milk, then a spoon of sugar from the jar "back". The bowl's volume closes at every
// drop and opens again once the spoon is full.
// Rows name only the fields they use; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "filling/tables/tables.h"

namespace tb::filling {

namespace {
HandOff spoonIn() {
    HandOff h;
    h.bring = "spoon";
    h.to = {3.44f, 1.05f, 0};
    h.duration = 1;
    h.armDrag = "spoon";
    h.openVolume = "back";
    h.arrow = Vec2{3.43f, 0.33f};
    h.showAlso = "SpoonArrow";  // the spoon waits on its rack: point at it until it is taken
    return h;
}
HandOff machineReady() {
    HandOff h;
    h.arrow = Vec2{-1.67f, 1.700102f};
    h.showArrow = true;
    h.enableButton = "machine";
    return h;
}
}  // namespace

const PourStationConfig& milkPouringTable() {
    static const PourStationConfig c{
        .type = "MilkPouring",
        .drag = "donut1_drag",
        .pulseStopsUnlisted = false,
        .closeBowlOnDrop = true,
        .scoop = ScoopPlace{.dipStart = {3.79f, 1.05f}, .order = 8, .dipPoint = {3.97f, -0.19f, 0},
                            .liftPoint = {3.97f, 1.05f, 0}, .heap = "slayer", .celebrate = true,
                            .arrow = {-1.67f, 1.4f}},
        .entries = {
            {.item = "Milk", .orders = {{"Milk", 20}}, .placement = {0.95f, 0.38f},
             .opening = Opening::Cap, .cap = "Mcap", .tilt = 90,
             .emitter = "part1", .sound = "watersound", .grows = {{"layer1", 1, 0.3f, true}},
             .handOff = spoonIn()},
            {.item = "spoon", .orders = {{"spoon", 20}, {"slayer", 12}}, .placement = {0.59f, 0.83f},
             .pulseStop = false, .opening = Opening::SpoonSlide,
             .heap = "slayer", .slideTo = {-2.85f, -3.24f, 0}, .bowlSprite = "bsugar",
             .handOff = machineReady()},
        },
    };
    return c;
}

}  // namespace tb::filling
