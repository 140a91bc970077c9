#pragma once
// What a touch could use now, as the engine sees it: enabled buttons, items a touch-handling
// script would carry, the close mark of a full-screen ad and, while an item is carried, the
// open places it may go (and the item itself, to put it back). Switch scanning, the arrow
// keys, dwell and tap-to-place all choose from this one list.
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace tb {

class Game;
class GameObject;

enum class UsableKind { Button, Item, Place, PutBack, AdClose };

struct Usable {
    UsableKind kind = UsableKind::Button;
    ObjectId id;       // none for AdClose
    Vec2 centre;       // virtual screen pixels: where a press uses it
    Vec2 half;         // half its touch area, in virtual pixels (the ring's size)
    bool animated = false;  // the scene makes it pulse or move: it calls for the child
};

/// Fills `out` (cleared first; its room is kept) in scan order: top to bottom in rows, left to
/// right within a row, ties in the scene's own order. `carried` is the item held now, if any.
void listUsable(Game& g, ObjectId carried, std::vector<Usable>& out);

/// Where the scan starts after a selection: the first place while carrying, else the first
/// item, else what the scene animates, else the first thing. -1 when the list is empty.
int mostUseful(const std::vector<Usable>& list);

/// The entry whose touch area holds the screen point (the smallest when several do), or -1.
int usableAt(const std::vector<Usable>& list, Vec2 screen);

/// The nearest entry from `from` in a direction (dx, dy of -1, 0, 1, y down), or -1.
int usableToward(const std::vector<Usable>& list, int from, int dx, int dy);

/// Whether a touch-handling script (not a button) would take a press on the object now.
bool isCarryable(const GameObject& o);

}  // namespace tb
