// The five mixing stations and how they differ.
// Rows name only the fields they use; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <stdexcept>

#include "stations/mixing_station.h"

namespace tb::stations {

// Built on the first call and kept until the program exits. The vector is const, so its rows stay
// where they are and a station can hold a reference to one.
const std::vector<MixingMember>& mixingMembers() {
    // Designated initialisers must follow the declaration order of MixingMember's fields. A name
    // in afterEgg also needs its matching flag, since the flag is what binds the operation:
    // "aaJaOil" goes with hasOil, "AaJaSpoon" with hasSpoon, "AajaBeater" with hasBeaterCall.
    static const std::vector<MixingMember> members{
        {.type = "donutmixing1", .nextScene = "scene2", .afterEgg = "aaJaOil", .hasOil = true,
         .hasBeaterCall = true, .deactivatesButter = true,
         .batter = "layer1", .fading = {"bsugar"},
         .blended = {"bakingb", "saltb", "vlayer", "Anda1", "bbutter", "nutmeg0", "nutmeg1", "nutmeg2", "nutmeg3"},
         .passWait = 0.5, .celebrates = true},
        {.type = "CupCakeMixing", .nextScene = "scene5", .afterEgg = "AaJaSpoon", .hasSpoon = true,
         .hasBeaterCall = true, .deactivatesButter = true,
         .batter = "layer1",
         .blended = {"bakingb", "mlayer", "bsugar", "saltb", "vlayer", "bsugar1", "bbutter", "Anda1"},
         .passWait = 0.31},
        {.type = "pancakemixing", .nextScene = "scene7", .afterEgg = "AajaBeater", .hasBeaterCall = true,
         .batter = "layer1", .blended = {"bakingb", "vlayer", "bsugar", "saltb", "blayer", "Anda1"}, .passWait = 0.31},
        {.type = "donutmixing2", .nextScene = "scene3", .hasEgg = false,
         .batter = "layer2", .fading = {"layer1", "bsugar"}, .blended = {"batter0"},
         .passWait = 0.5, .celebrates = true, .soundLast = true},
        {.type = "tartmixing", .nextScene = "scene9", .hasEgg = false,
         .batter = "layer1", .blended = {"bcracker", "bsugar", "bcinnamon", "blayer"}, .passWait = 0.31},
    };
    return members;
}

// Exact, case-sensitive match, so "cupcakemixing" does not find "CupCakeMixing"; with duplicate
// types the first row would win.
const MixingMember& mixingMember(const std::string& type) {
    for (auto& m : mixingMembers())
        if (m.type == type) return m;
    // An unknown type throws, because a returned reference has no way to say "none".
    throw std::out_of_range("no mixing station " + type);
}

}  // namespace tb::stations
