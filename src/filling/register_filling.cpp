/*
 * Registers the scripts of the filling scenes: each gets a type name, a factory that builds its
 * behaviour, and a list of scene object names. Pouring stations derive that list from their table,
 * so it follows most table edits; the crust mould and the batter stations have theirs written out
 * by hand, to be kept in step with their code.
 */
#include "filling/batter_station.h"
#include "filling/crust_pouring.h"
#include "filling/pouring_station.h"
#include "filling/register_filling.h"
#include "filling/tables/tables.h"
#include "platform/registry.h"

namespace tb {

namespace {
// Every name a station's steps look up: the bowl, the arrow, the celebration bursts and each
// object its table names.
std::vector<std::string> namesOf(const filling::PourStationConfig& c) {
    std::vector<std::string> n{"Box", "Arrow"};
    auto add = [&n](const std::string& s) {
        // Empty table fields mean "none" and are dropped. Repeats are too: an item named first as
        // a successor and later by its own entry is listed once.
        if (!s.empty() && std::find(n.begin(), n.end(), s) == n.end()) n.push_back(s);
    };
    for (int k = 1; k <= 15; ++k) add("TaskP" + std::to_string(k));
    if (c.scoop) { add("back"); add(c.scoop->heap); }
    for (auto& e : c.entries) {
        add(e.item);
        for (auto& d : e.orders) add(d.object);
        add(e.cap);
        add(e.emitter);
        add(e.sound);
        for (auto& g : e.grows) add(g.object);
        add(e.extraObject);
        add(e.heap);
        add(e.bowlSprite);
        add(e.successor);
        auto& h = e.handOff;
        for (auto* s : {&h.bring, &h.armDrag, &h.openVolume, &h.enableButton, &h.callObject}) add(*s);
    }
    return n;
}

template <const filling::PourStationConfig& (*Table)()>
void addStation(ScriptRegistry& r) {
    const auto& c = Table();
    // Table is a template argument, so the factory captures nothing. The station keeps a reference
    // to the config, so Table must return an object that outlives it.
    r.add(c.type, [] { return std::unique_ptr<Behaviour>(new filling::PouringStation(Table())); }, namesOf(c));
}
}  // namespace

void registerFillingScripts(ScriptRegistry& r) {
    addStation<filling::donut1pouringTable>(r);
    addStation<filling::milkPouringTable>(r);
    addStation<filling::cupcakepouringTable>(r);
    addStation<filling::pancakepouringTable>(r);
    addStation<filling::tartmixingpouringTable>(r);
    r.add<filling::TartMouldPouring1>("tartmouldpouring1", {"Box", "Arrow", "Bowl", "layer1", "bowlf", "part2", "doh", "Scaler"});
    for (const filling::BatterMember* m = filling::batterMembers(); !m->type.empty(); ++m) {
        std::vector<std::string> names{"Box", "Box1", "Box3", "Bowl", "bowlf", "layer1", "Ani", "Tray", "trayf", "close",
                                       "Oven", "ON", "Arrow", "Arrow1", "Next", "unbaked1", "unbaked2", "unbaked3", "unbaked4"};
        if (m->cups) for (auto* n : {"1trayf1", "1trayf3", "trayf1", "trayf2", "trayf3", "trayf4"}) names.push_back(n);
        for (int k = 1; k <= 15; ++k) names.push_back("TaskP" + std::to_string(k));
        const std::string type = m->type;
        // The factory owns a copy of the type and looks the member up at each creation.
        r.add(type, [type] { return std::unique_ptr<Behaviour>(new filling::BatterStation(filling::batterMember(type))); },
              names);
    }
}

}  // namespace tb
