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
    bool calls = false;     // a script of its own makes it pulse or wobble: it calls for the child
    bool wanted = false;    // the scene marked it as what to press next (Button::wanted)
    bool takes = false;     // a place with a script of its own, which could take the item
    int made = 0;           // its place in the scene's own order
};

/// Fills `out` (cleared first; its room is kept) in scan order: top to bottom in rows, left to
/// right within a row, ties in the scene's own order. `carried` is the item held now, if any.
void listUsable(Game& g, ObjectId carried, std::vector<Usable>& out);

/// What to use next, the one answer for scanning's start (after a selection too), the arrow
/// keys' first highlight and the idle help's pointing: an ad's close mark; while carrying, the
/// first place (in the scene's order) with a script to take the item; else what the scene
/// marked wanted, then what calls for a touch, then an item before a button; among equals the
/// bigger, then the first in scan order. -1 when the list is empty.
int mostUseful(const std::vector<Usable>& list);

/// The entry whose touch area holds the screen point (the smallest when several do), or -1.
int usableAt(const std::vector<Usable>& list, Vec2 screen);

/// The nearest entry from `from` in a direction (dx, dy of -1, 0, 1, y down), or -1.
int usableToward(const std::vector<Usable>& list, int from, int dx, int dy);

/// Whether a touch-handling script (not a button) would take a press on the object now.
bool isCarryable(const GameObject& o);

}  // namespace tb
