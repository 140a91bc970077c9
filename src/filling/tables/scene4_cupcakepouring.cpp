// "scene4": the cupcake bowl. After the egg the mixing station brings the spoon, which is
// dipped at the sugar jar "back" and then emptied into the bowl.
// Rows name only the fields they use; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "filling/tables/tables.h"

namespace tb::filling {

// Describes the pouring chain of the cupcake bowl as data and returns it by reference. The chain
// runs through the successor names: bsoda, Milk, SBowl, Salt, Vanilla, knife. The knife names no
// successor and carries the egg hand-off instead. The spoon row is named by no successor, and its
// own hand-off calls AajaBeater on CupCakeMixing. The links are plain strings, so renaming an item
// means changing the successor that points at it as well.
const PourStationConfig& cupcakepouringTable() {
    // Built once, on the first call. Designated initializers must keep the order in which the
    // struct declares its fields, or the row does not compile. The scoop's dipPoint and liftPoint
    // share x 3.86, so the spoon's path between them is vertical, from -0.05 up to 0.8279182. The
    // heap name slayer stands in the scoop, in the spoon's orders and in its heap field, and the
    // three must stay equal.
    static const PourStationConfig c{
        .type = "cupcakepouring",
        .drag = "donut1_drag",
        .scoop = ScoopPlace{.dipStart = {3.86f, 0.8279182f}, .order = 8, .dipPoint = {3.86f, -0.05f, 0},
                            .liftPoint = {3.86f, 0.8279182f, 0}, .heap = "slayer", .celebrate = false,
                            .arrow = {0.79f, 1.4f}},
        .entries = {
            {.item = "bsoda", .orders = {{"bsoda", 12}}, .placement = {-0.43f, 0.57f},
             .opening = Opening::Cap, .cap = "bcap1", .tilt = -90,
             .emitter = "part1", .sound = "floursound", .grows = {{"bakingb", 0.5f, 0.3f, true}},
             .successor = "Milk"},
            {.item = "Milk", .orders = {{"Milk", 8}}, .placement = {2.76f, 0.44f},
             .opening = Opening::Cap, .cap = "Mcap", .tilt = 90,
             .emitter = "part2", .sound = "watersound",
             .grows = {{"bakingb", 1, 0.3f, true}, {"mlayer", 1, 0.3f, false}},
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
            {.item = "Vanilla", .orders = {{"Vanilla", 8}}, .placement = {-0.43f, 0.57f},
             .opening = Opening::Cap, .cap = "vcap", .tilt = -90,
             .emitter = "part5", .sound = "watersound", .grows = {{"vlayer", 1, 0.3f, true}},
             .successor = "knife"},
            {.item = "knife", .orders = {{"knife", 8}, {"butterK", 9}}, .placement = {4, 1.96f},
             .tilt = 90,
             .extra = Extra::KnifeSlide, .extraObject = "butterK", .extraTo = {-1.43f, 0.77f, 0},
             .bowlSprite = "bbutter", .handOff = smallBowlEggHandOff()},
            {.item = "spoon", .orders = {{"spoon", 7}, {"slayer", 8}}, .placement = {2.6f, 0.8279182f},
             .pulseStop = false, .opening = Opening::SpoonSlide,
             .heap = "slayer", .slideTo = {-3.6f, -3.6f, 0}, .bowlSprite = "bsugar1",
             .handOff = beaterHandOff("CupCakeMixing", "CupCakeMixing")},
        },
    };
    // The reference stays valid after the return because the table is static; a plain local would
    // be gone by then.
    return c;
}

}  // namespace tb::filling
