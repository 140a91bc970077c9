// The two batter stations and how they differ.
#include <stdexcept>

#include "filling/batter_station.h"

namespace tb::filling {

// The closing empty entry stops the loop in batterMember, so new stations go before it. The array
// is static because each BatterStation keeps a reference to its entry.
const BatterMember* batterMembers() {
    static const BatterMember members[] = {
        {"cupcakepouring2", "cupcake_drag", true, {-1.01f, -0.36f}, {0.9f, -0.36f}, {0.18f, 1.85f}, true, 0.5,
         {false, 1, 1}, false},
        {"donutlayerpouring", "donnutmoulding_drag", false, {-0.9f, -0.36f}, {1, -0.36f}, {1.42f, 1.85f}, false, 0,
         {true, 0.5, 0}, true},
        {},
    };
    return members;
}

// An unknown type throws, and so does an empty one, since the loop ends before comparing it.
const BatterMember& batterMember(const std::string& type) {
    for (const BatterMember* m = batterMembers(); !m->type.empty(); ++m)
        if (m->type == type) return *m;
    throw std::out_of_range("no batter station " + type);
}

}  // namespace tb::filling
