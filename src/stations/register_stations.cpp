/*
 * Ties each script name used in scene data to a factory and to the names of the scene objects that
 * go with it. A class with one type name is added through the template form; the mixing and oven
 * classes are table-driven, so a loop adds one entry per table member, all built from the same
 * class.
 */
#include "platform/registry.h"
#include "stations/mixing_station.h"
#include "stations/oven.h"
#include "stations/pancake_pan.h"
#include "stations/pancake_stove.h"
#include "stations/register_stations.h"
#include "stations/tart_freezing.h"
#include "stations/tart_moulding.h"

namespace tb {

void registerStationScripts(ScriptRegistry& r) {
    for (const auto& m : stations::mixingMembers()) {
        std::vector<std::string> names{"Arrow", "machine", "beatersound", "Ani", "Next", m.batter};
        for (auto& f : m.fading) names.push_back(f);
        if (m.hasEgg) for (auto* n : {"Egg", "eggsound", "crack1", "crack2", "Anda", "Anda1"}) names.push_back(n);
        if (m.hasOil) names.push_back("oilbottel");
        if (m.hasSpoon) for (auto* n : {"Box", "back", "spoon"}) names.push_back(n);
        if (m.celebrates) for (int k = 1; k <= 15; ++k) names.push_back("TaskP" + std::to_string(k));
        // The factory runs after this loop has moved on, so it holds its own copy of the name and
        // looks the member up again when called.
        const std::string type = m.type;
        r.add(type, [type] { return std::unique_ptr<Behaviour>(new stations::MixingStation(stations::mixingMember(type))); },
              names);
    }
    // No TaskP names here: the step celebrations of this scene are started by the pan's script.
    r.add<stations::PancakeMaking>("pancakemaking", {"ON2", "OFF2", "Steam", "butter", "baked", "Arrow", "Next"});
    std::vector<std::string> pan{"Arrow", "butter", "oillayer", "Bowl", "Bowlf", "layer", "part6", "unbaked", "baked",
                                 "sptula", "OFF2"};
    for (int k = 1; k <= 15; ++k) pan.push_back("TaskP" + std::to_string(k));
    r.add<stations::PancakeBaking>("pancakebaking", pan);
    std::vector<std::string> cheers;
    for (int k = 1; k <= 15; ++k) cheers.push_back("TaskP" + std::to_string(k));
    r.add<stations::TartMoulding>("tartmoulding", cheers);
    // "Cream" is not listed: fillShell looks for it with find and simply returns when there is
    // none.
    std::vector<std::string> freezer{"on", "off", "watch", "neddle", "clocksound", "Arrow", "close", "mould", "Box3"};
    freezer.insert(freezer.end(), cheers.begin(), cheers.end());
    r.add<stations::TartFreezing>("tartfreezing", freezer);
    // One list covers both drop places: Box1 works the door and the mould's layers, Box3 needs
    // only the two arrows and Next.
    r.add<stations::TartFitting>("tartfitting", {"Arrow", "Arrow1", "mouldf", "tart", "frozen", "close", "on", "Next"});
    for (const stations::OvenMember* m = stations::ovenMembers(); !m->type.empty(); ++m) {
        std::vector<std::string> names{"Oven", "Tray", "Box1", "Box3", "ON", "OFF", "close", "clocksound", "Arrow", "Next",
                                       "unbaked1", "unbaked2", "unbaked3", "unbaked4"};
        for (int k = 1; k <= 15; ++k) names.push_back("TaskP" + std::to_string(k));
        const std::string type = m->type;
        r.add(type, [type] { return std::unique_ptr<Behaviour>(new stations::Oven(stations::ovenMember(type))); }, names);
    }
}

}  // namespace tb
