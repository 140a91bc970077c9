// "scene8": the tart crumb bowl. After the butter the station brings the machine in itself.
// Rows name only the fields they use; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "filling/tables/tables.h"

namespace tb::filling {

namespace {
// Supplies the table of the "tartmixingpouring" station and the hand-off that closes it. The rows
// sugar, cracker, cinnamon and butter are chained by successor name; butter names no successor and
// carries the hand-off built here. Unlike beaterHandOff, that hand-off sets no callObject or
// callScript: it names the machine itself as the object to bring.
HandOff machineIn() {
    HandOff h;
    h.bring = "machine";
    h.to = {-1.07f, -0.38f, 0};
    h.duration = 2;
    // The same object as bring, so a rename must change both; namesOf still lists it once.
    h.enableButton = "machine";
    h.arrow = Vec2{-0.1f, 2.39f};
    h.showArrow = true;
    return h;
}
}  // namespace

const PourStationConfig& tartmixingpouringTable() {
    // machineIn runs once, while this static is built on the first call, and its result stays in
    // the butter row. The SlideIn rows tilt by -60, the capped sugar row by -90.
    static const PourStationConfig c{
        .type = "tartmixingpouring",
        .drag = "tartmixing_drag",
        .entries = {
            {.item = "sugar", .orders = {{"sugar", 13}, {"scap", 13}}, .placement = {-0.6f, 0.57f},
             .opening = Opening::Cap, .cap = "scap", .tilt = -90,
             .emitter = "part1", .sound = "floursound", .grows = {{"bsugar", 1, 0.3f, true}},
             .successor = "cracker"},
            {.item = "cracker", .orders = {{"cracker", 6}, {"clayer", 9}, {"crackerf", 10}},
             .placement = {-0.6f, 0.57f},
             .opening = Opening::SlideIn, .tilt = -60,
             .emitter = "part2", .sound = "floursound",
             .grows = {{"clayer", 0.7f, 0.3f, false}, {"bcracker", 1, 0.3f, true}},
             .successor = "cinnamon"},
            {.item = "cinnamon", .orders = {{"cinnamon", 6}, {"cmlayer", 9}, {"cinnamonf", 10}},
             .placement = {-0.6f, 0.57f},
             .opening = Opening::SlideIn, .tilt = -60,
             .emitter = "part3", .sound = "floursound",
             .grows = {{"cmlayer", 0.7f, 0.3f, false}, {"bcinnamon", 1, 0.3f, true}},
             .successor = "butter"},
            {.item = "butter", .orders = {{"butter", 7}, {"butterlayer", 9}, {"butterf", 10}},
             .placement = {-0.6f, 0.57f},
             .opening = Opening::SlideIn, .tilt = -60,
             .emitter = "part4",
             .grows = {{"blayer", 1, 0.3f, false}, {"butterlayer", 0.8f, 0.3f, true}},
             .handOff = machineIn()},
        },
    };
    return c;
}

}  // namespace tb::filling
