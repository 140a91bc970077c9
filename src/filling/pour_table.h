#pragma once
// The data one pouring station walks: one entry per ingredient, in pouring order, plus the
// few options in which the stations of the different bowl scenes differ.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tb::filling {

struct DrawOrder {
    std::string object;
    int order = 0;
};

/// How an accepted item gets ready to pour.
enum class Opening {
    None,        // tipped at once
    Cap,         // the cap flies off the top of the screen, then hides; then the tip
    SlideIn,     // the item glides to the pouring spot; then the tip
    SpoonSlide,  // the spoon's heap slides into the bowl; no tip, no pour
};

/// A layer in the bowl growing to (scale, scale, 0) over 2.5 s after `delay`.
struct Grow {
    std::string object;
    float scale = 1;
    float delay = 0.3f;
    bool endsPour = false;  // its completion stops the stream and sends the item off
};

/// What an item does during its pour besides the stream and the growing layers.
enum class Extra {
    None,
    Shake,       // `extraObject` shakes up and down for good (the salt shaker)
    Detach,      // the children of `extraObject` stay in the bowl (dropping by `extraTo`); the item leaves 1 s later
    KnifeSlide,  // `extraObject` (the butter) slides to `extraTo` off the knife, then hides (`bowlSprite` shows)
};

/// Steps run in Next after the item, in this order. Empty names are skipped.
struct HandOff {
    std::string bring;              // tweened to world `to` first; the rest runs on arrival
    Vec3 to;
    double duration = 0, delay = 0;
    std::string armDrag;            // gets the station's drag behaviour, no pulse
    std::string openVolume;         // its touch volume is switched on
    std::string enableButton;       // its button is switched on
    std::optional<Vec2> arrow;      // hint arrow placed here (left hidden)
    bool showArrow = false;
    std::string showAlso;           // a hint of the scene's own shown on arrival (its cue hides it)
    std::string callObject, callScript, callOp;  // an operation of the next station, by name
};

struct PourEntry {
    std::string item;
    std::vector<DrawOrder> orders;  // set at the drop, in this order
    Vec2 placement;                 // local position at the drop (z 0)
    bool pulseStop = true;          // switch the pulse off and stop the item's tweens
    Opening opening = Opening::None;
    std::string cap;
    float tilt = 0;                 // local z angle of the tip, degrees
    std::optional<int> orderAtPour; // the item's own draw order, set as its pour starts
    std::string emitter, sound;     // empty: none
    std::vector<Grow> grows;
    Extra extra = Extra::None;
    std::string extraObject;
    Vec3 extraTo;
    // The spoon at the bowl: the heap slides to `slideTo`, then `bowlSprite` shows; the knife's
    // butter shows as `bowlSprite` once it has slid off.
    std::string heap;
    Vec3 slideTo;
    std::string bowlSprite;
    std::string successor;          // armed in Next
    bool successorPulses = true;
    HandOff handOff;
};

/// The sugar jar "back", where the spoon is dipped before it is emptied into the bowl.
struct ScoopPlace {
    Vec2 dipStart;                  // the spoon's local position as it is taken
    int order = 8;
    Vec3 dipPoint, liftPoint;       // world
    std::string heap = "slayer";
    bool celebrate = false;
    Vec2 arrow;                     // hint arrow placed here, left hidden
};

struct PourStationConfig {
    std::string type;               // script name
    std::string drag;               // drag behaviour removed at the drop and attached to the next item
    bool pulseStopsUnlisted = true; // whether an item with no entry still has its pulse stopped
    bool closeBowlOnDrop = false;   // the bowl's own touch volume goes off at every accepted drop
    std::optional<ScoopPlace> scoop;
    std::vector<PourEntry> entries;

    const PourEntry* entry(const std::string& item) const {
        for (auto& e : entries)
            if (e.item == item) return &e;
        return nullptr;
    }
};

}  // namespace tb::filling
