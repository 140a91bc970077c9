/*
 * Keeps the draw orders as data, one table per drag member, with a lookup by item name. ItemDrag
 * finds its row once on press and again on release. The tables are function-local statics, built
 * on the first call and kept until the program ends, so references and row pointers stay valid.
 */
#include "drag/drag_tables.h"

namespace tb {

const DragTable& donut1DragTable() {
    // In the first row a press puts "bsoda" at 50 and its part "bcap1" at 51; release gives 18 and
    // 19, so the part stays in front both times.
    static const DragTable t = {
        {"bsoda", {{"bcap1", 51}}, {{"bsoda", 18}, {"bcap1", 19}}, ""},
        {"Salt", {{"Salt", 51}}, {{"Salt", 16}}, ""},
        {"bpowder", {{"bcap2", 51}}, {{"bpowder", 12}, {"bcap2", 12}}, ""},
        {"Vanilla", {{"vcap", 51}}, {{"Vanilla", 10}, {"vcap", 11}}, ""},
        {"oilbottel", {{"oilcap", 51}}, {{"oilbottel", 13}, {"oilcap", 14}}, ""},
        {"knife", {{"butterK", 51}}, {{"knife", 12}, {"butterK", 13}}, ""},
        {"SBowl", {{"SBowlf", 52}, {"Sugar", 51}}, {{"SBowl", 13}, {"SBowlf", 15}, {"Sugar", 14}}, ""},
        {"bowl1",
         {{"bowl1f", 52}, {"nutmeg0", 51}, {"nutmeg1", 51}, {"nutmeg2", 51}, {"nutmeg3", 51}},
         {{"bowl1", 6}, {"bowl1f", 9}, {"nutmeg0", 7}, {"nutmeg1", 7}, {"nutmeg2", 7}, {"nutmeg3", 7}},
         ""},
        {"Milk", {{"Mcap", 51}}, {{"Milk", 13}, {"Mcap", 14}}, ""},
        {"spoon", {{"slayer", 51}}, {{"spoon", 13}, {"slayer", 14}}, ""},
    };
    return t;
}

// The same item name can have other parts here: "bsoda" raises "slayer" and "sodaf" instead of
// "bcap1".
const DragTable& pancakeDragTable() {
    static const DragTable t = {
        {"bsoda", {{"slayer", 51}, {"sodaf", 52}}, {{"bsoda", 18}, {"slayer", 19}, {"sodaf", 20}}, ""},
        {"butter", {{"butterlayer", 51}, {"butterf", 52}}, {{"butter", 15}, {"butterlayer", 16}, {"butterf", 17}}, ""},
        {"Salt", {{"Salt", 51}}, {{"Salt", 16}}, ""},
        {"flour", {{"fcap1", 51}}, {{"flour", 13}, {"fcap1", 13}}, ""},
        {"SBowl", {{"SBowlf", 52}, {"Sugar", 51}}, {{"SBowl", 13}, {"SBowlf", 15}, {"Sugar", 14}}, ""},
        {"Milk", {{"Mcap", 51}}, {{"Milk", 13}, {"Mcap", 14}}, ""},
    };
    return t;
}

// "Bowl" is the one row in the three tables with a second arrow.
const DragTable& tartmixingDragTable() {
    static const DragTable t = {
        {"cracker", {{"clayer", 51}, {"crackerf", 52}}, {{"cracker", 18}, {"clayer", 19}, {"crackerf", 20}}, ""},
        {"cinnamon", {{"cmlayer", 51}, {"cinnamonf", 52}}, {{"cinnamon", 18}, {"cmlayer", 19}, {"cinnamonf", 20}}, ""},
        {"butter", {{"butterlayer", 51}, {"butterf", 52}}, {{"butter", 15}, {"butterlayer", 16}, {"butterf", 17}}, ""},
        {"sugar", {{"scap", 51}}, {{"sugar", 13}, {"scap", 13}}, ""},
        {"Bowl", {{"layer1", 51}, {"bowlf", 52}}, {{"Bowl", 12}, {"layer1", 13}, {"bowlf", 14}}, "Arrow1"},
    };
    return t;
}

// The match is exact and case-sensitive, so "Sugar" does not find the "sugar" row.
const DragItem* findDragItem(const DragTable& t, std::string_view item) {
    for (const DragItem& d : t)
        if (d.item == item) return &d;
    return nullptr;
}

}  // namespace tb
