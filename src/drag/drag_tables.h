#pragma once
// Per-item draw orders of the full drag members: which parts rise on press and what every
// part gets back on release. An item in no row rises to 50 and stays there.
#include <string_view>
#include <vector>

namespace tb {

struct PartOrder {
    std::string_view name;
    int order;
};

struct DragItem {
    std::string_view item;
    std::vector<PartOrder> press;    // after the item itself goes to 50
    std::vector<PartOrder> release;  // item and parts
    std::string_view secondArrow;    // hidden while held, shown on release ("" none)
};

using DragTable = std::vector<DragItem>;

const DragTable& donut1DragTable();
const DragTable& pancakeDragTable();
const DragTable& tartmixingDragTable();

/// The row of `item`, or null.
const DragItem* findDragItem(const DragTable& t, std::string_view item);

}  // namespace tb
