// "scene6": the pancake bowl. Only "Milk" and "flour" have their pulse stopped at the drop;
// "Milk" gets its draw order when its pour starts.
// Rows name only the fields they use; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "filling/tables/tables.h"

namespace tb::filling {

// Describes the pouring chain of the pancake bowl as data and returns it by reference. The
// successor names lead from bsoda through Milk, SBowl, Salt and flour to butter, which ends the
// chain with the egg hand-off for the smaller bowl. The emitter numbers do not follow this order:
// Milk uses part5 and flour part2, so a row that moves must keep its own emitter.
const PourStationConfig& pancakepouringTable() {
    // Built on the first call and shared by later ones. The Milk row leaves orders empty and gives
    // orderAtPour 8 instead. The bakingb layer is listed by both bsoda and flour with the value 1,
    // so a change to that object touches two steps of the chain.
    static const PourStationConfig c{
        .type = "pancakepouring",
        .drag = "pancake_drag",
        .pulseStopsUnlisted = false,
        .entries = {
            {.item = "bsoda", .orders = {{"bsoda", 6}, {"slayer", 9}, {"sodaf", 10}}, .placement = {-0.6f, 0.57f},
             .pulseStop = false, .opening = Opening::SlideIn, .tilt = -60,
             .emitter = "part1", .sound = "floursound",
             .grows = {{"slayer", 0.9f, 0.3f, false}, {"bakingb", 1, 0.3f, true}},
             .successor = "Milk"},
            {.item = "Milk", .placement = {-1.21f, 0.44f},
             .opening = Opening::Cap, .cap = "Mcap", .tilt = -90, .orderAtPour = 8,
             .emitter = "part5", .sound = "watersound", .grows = {{"vlayer", 0.8f, 0.3f, true}},
             .successor = "SBowl"},
            {.item = "SBowl", .orders = {{"SBowl", 7}, {"Sugar", 8}, {"SBowlf", 9}}, .placement = {-0.94f, 0.7f},
             .pulseStop = false, .tilt = -90,
             .emitter = "part3", .sound = "floursound",
             .grows = {{"Sugar", 0.6f, 0.5f, false}, {"bsugar", 1, 0.5f, true}},
             .successor = "Salt"},
            {.item = "Salt", .orders = {{"Salt", 7}}, .placement = {2.47f, 0.45f},
             .pulseStop = false, .tilt = 130,
             .emitter = "part4", .sound = "saltsound", .grows = {{"saltb", 1, 0.3f, true}},
             .extra = Extra::Shake, .extraObject = "Salt",
             .successor = "flour"},
            {.item = "flour", .orders = {{"flour", 13}, {"fcap1", 13}}, .placement = {-0.6f, 0.57f},
             .opening = Opening::Cap, .cap = "fcap1", .tilt = -90,
             .emitter = "part2", .sound = "floursound", .grows = {{"bakingb", 1, 0.3f, true}},
             .successor = "butter"},
            {.item = "butter", .orders = {{"butter", 6}, {"butterlayer", 9}, {"butterf", 10}},
             .placement = {-0.6f, 0.57f},
             .pulseStop = false, .opening = Opening::SlideIn, .tilt = -60,
             .emitter = "part6",
             .grows = {{"blayer", 1, 0.3f, false}, {"butterlayer", 0.8f, 0.3f, true}},
             .handOff = smallBowlEggHandOff()},
        },
    };
    // Callers share this one const table, so nothing that belongs to a single run of the scene can
    // be kept in it.
    return c;
}

}  // namespace tb::filling
