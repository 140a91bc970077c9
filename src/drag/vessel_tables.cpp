/*
 * Holds the data that `VesselDrag` plays back, one member per drag type with rows keyed by item
 * name. Each member is a function-local static handed out by const reference, so the reference a
 * drag keeps stays valid and every drag of that type shares the same rows.
 */
#include "drag/vessel_tables.h"

namespace tb {

namespace {

// The batter bowl of both oven scenes: "Arrow" while carried, "Arrow1" while it waits.
VesselItem batterBowl() {
    // Carried, the stack is bowl 50, layer 51, front 52; at rest it is 12, 13, 14, so the batter
    // stays between the bowl and its front.
    return {"Bowl", {{"bowlf", 52}, {"layer1", 51}}, {{"bowlf", 14}, {"layer1", 13}}, {1, 0}, {0, 1}, false, ""};
}

std::vector<PartOrder> cakes(int order) {
    return {{"unbaked1", order}, {"unbaked2", order}, {"unbaked3", order}, {"unbaked4", order}};
}

std::vector<PartOrder> join(std::vector<PartOrder> a, const std::vector<PartOrder>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

const VesselMember& cupcakeDragMember() {
    static const VesselMember m = [] {
        VesselMember v;
        v.pressOrder = 50;
        v.releaseOrder = 12;
        // Opens quicker, in local angles, than it shuts.
        v.door = {Space::Local, 0.2, Space::World, 0.5};
        // The tray's layers run 50 to 54 when carried and 12 to 16 at rest, with the cakes between
        // the cup parts. `BatterStation::restingOrders` repeats these resting numbers, so change
        // both together.
        v.items = {
            batterBowl(),
            {"Tray",
             join({{"trayf1", 51}, {"trayf3", 51}, {"trayf2", 53}, {"trayf4", 53}, {"trayf", 54}}, cakes(52)),
             join({{"trayf1", 13}, {"trayf3", 13}, {"trayf2", 15}, {"trayf4", 15}, {"trayf", 16}}, cakes(14)),
             {}, {}, true, ""},
            {"1trayf1", {}, {}, {1, -1}, {0, -1}, false, "trayf1"},
            {"1trayf3", {}, {}, {1, -1}, {0, -1}, false, "trayf3"},
        };
        return v;
    }();
    return m;
}

const VesselMember& donnutmouldingDragMember() {
    static const VesselMember m = [] {
        VesselMember v;
        v.pressOrder = 50;
        v.releaseOrder = 12;
        v.items = {
            batterBowl(),
            {"Tray", join({{"trayf", 52}}, cakes(51)), join({{"trayf", 15}}, cakes(13)), {}, {}, true, ""},
        };
        return v;
    }();
    return m;
}

const VesselMember& tartfitDragMember() {
    static const VesselMember m = [] {
        VesselMember v;
        v.pressOrder = 50;
        v.releaseOrder = 12;
        v.items = {
            {"mould", {{"mouldf", 52}, {"tart", 51}, {"frozen", 51}}, {{"mouldf", 15}, {"tart", 13}, {"frozen", 13}}, {}, {}, true, ""},
        };
        return v;
    }();
    return m;
}

const VesselMember& pancakebakingDragMember() {
    static const VesselMember m = [] {
        VesselMember v;
        v.pressOrder = 50;
        v.releaseOrder = 10;
        v.pauseTweens = true;
        v.everyPress = {1, -1};
        v.everyRelease = {0, -1};
        v.items = {
            {"Bowl", {{"Bowlf", 52}, {"layer", 51}}, {{"Bowl", 18}, {"Bowlf", 20}, {"layer", 19}}, {}, {}, false, ""},
            {"sptula", {}, {{"sptula", 18}}, {}, {}, false, ""},
        };
        return v;
    }();
    return m;
}

const VesselMember& emptyDragMember() {
    // No orders, arrow changes or rows: the shared steps only play sounds, follow and go home.
    static const VesselMember m;  // sounds only; its pressing step is its own
    return m;
}

// The match is exact; null means no row, and the drag then skips the row's steps.
const VesselItem* findVesselItem(const VesselMember& m, std::string_view item) {
    for (const VesselItem& v : m.items)
        if (v.item == item) return &v;
    return nullptr;
}

}  // namespace tb
