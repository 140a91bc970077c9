#pragma once
// Per-member data of the vessel drags: what each carried vessel does to its arrows, parts
// and the oven or freezer door on press and release.
#include <optional>
#include <string_view>
#include <vector>

#include "drag/drag_tables.h"
#include "platform/tween.h"

namespace tb {

/// -1 leaves an arrow alone, 0 hides it, 1 shows it.
struct ArrowSwap {
    int arrow = -1, arrow1 = -1;
};

/// A vessel's row. A staged vessel (tray, mould) takes its arrows from the oven flag and
/// swings the door only on the first carry; its own `press`/`release` arrows are unused.
struct VesselItem {
    std::string_view item;
    std::vector<PartOrder> press, release;
    ArrowSwap pressArrows, releaseArrows;
    bool staged = false;
    std::string_view preview;  // the place a cup strip will fill: half alpha while held
};

/// The door's turn about x on the first carry: open while held, shut after a release elsewhere.
struct DoorSwing {
    Space openSpace = Space::World;
    double openTime = 0.5;
    Space shutSpace = Space::World;
    double shutTime = 0.5;
};

struct VesselMember {
    bool sounds = true;
    std::optional<int> pressOrder, releaseOrder;  // the vessel's own draw order
    bool pauseTweens = false;                     // the vessel's own tweens while held
    ArrowSwap everyPress, everyRelease;           // for every vessel, before its row
    DoorSwing door;
    std::vector<VesselItem> items;
};

const VesselMember& cupcakeDragMember();
const VesselMember& donnutmouldingDragMember();
const VesselMember& tartfitDragMember();
const VesselMember& pancakebakingDragMember();
const VesselMember& emptyDragMember();

const VesselItem* findVesselItem(const VesselMember& m, std::string_view item);

}  // namespace tb
