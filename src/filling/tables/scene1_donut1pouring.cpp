// "scene1": the first donut bowl. The oil bottle is brought and armed by the mixing station
// after the egg.
// Rows name only the fields they use; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "filling/tables/tables.h"

namespace tb::filling {

const PourStationConfig& donut1pouringTable() {
    static const PourStationConfig c{
        .type = "donut1pouring",
        .drag = "donut1_drag",
        .entries = {
            {.item = "bsoda", .orders = {{"bsoda", 12}}, .placement = {-0.43f, 0.57f},
             .opening = Opening::Cap, .cap = "bcap1", .tilt = -90,
             .emitter = "part1", .sound = "floursound", .grows = {{"bakingb", 0.5f, 0.3f, true}},
             .successor = "bpowder"},
            {.item = "bpowder", .orders = {{"bpowder", 12}}, .placement = {-0.43f, 0.57f},
             .opening = Opening::Cap, .cap = "bcap2", .tilt = -90,
             .emitter = "part2", .sound = "floursound", .grows = {{"bakingb", 1, 0.3f, true}},
             .successor = "SBowl"},
            {.item = "SBowl", .orders = {{"SBowl", 7}, {"Sugar", 8}, {"SBowlf", 9}}, .placement = {-0.94f, 0.7f},
             .tilt = -90,
             .emitter = "part3", .sound = "floursound",
             .grows = {{"Sugar", 0.6f, 0.5f, false}, {"bsugar", 1, 0.5f, true}},
             .successor = "Salt"},
            {.item = "Salt", .orders = {{"Salt", 7}}, .placement = {2.47f, 0.45f},
             .tilt = 130,
             .emitter = "part4", .sound = "saltsound", .grows = {{"saltb", 1, 0.3f, true}},
             .extra = Extra::Shake, .extraObject = "Salt",
             .successor = "Vanilla"},
            {.item = "Vanilla", .orders = {{"Vanilla", 13}}, .placement = {-0.43f, 0.57f},
             .opening = Opening::Cap, .cap = "vcap", .tilt = -110,
             .emitter = "part5", .sound = "watersound", .grows = {{"vlayer", 1, 0.3f, true}},
             .successor = "bowl1"},
            {.item = "bowl1",
             .orders = {{"bowl1", 7}, {"nutmeg0", 8}, {"nutmeg1", 8}, {"nutmeg2", 8}, {"nutmeg3", 8}, {"bowl1f", 9}},
             .placement = {1.61f, 0.88f},
             .tilt = 110,
             .extra = Extra::Detach, .extraObject = "bowl1f", .extraTo = {-0.6f, -2.4f, 0},
             .successor = "knife"},
            // Stood up over the bowl's right side (not over the shelf), the butter slides down
            // the blade onto the batter.
            {.item = "knife", .orders = {{"knife", 8}, {"butterK", 9}}, .placement = {2.6f, 0.5f},
             .tilt = 90,
             .extra = Extra::KnifeSlide, .extraObject = "butterK", .extraTo = {-0.6f, 0.55f, 0},
             .bowlSprite = "bbutter", .handOff = donutEggHandOff()},
            // Tipped over the bowl's inside, so the oil lands in the bowl, not on its rim.
            {.item = "oilbottel", .orders = {{"oilbottel", 13}}, .placement = {1.86f, 0.52f},
             .opening = Opening::Cap, .cap = "oilcap", .tilt = 110,
             .emitter = "part6", .sound = "watersound", .grows = {{"vlayer", 1, 0.3f, true}},
             .handOff = beaterHandOff("DonutMixing", "donutmixing1")},
        },
    };
    return c;
}

}  // namespace tb::filling
