#pragma once
// Ways to play without a drag. The player's hands (a pointer, a switch or two, arrow keys)
// come in once a step; what goes to the game is the finger the touch routing already knows,
// so every scene plays the same way whatever the hands: a tap on an item picks it up (the
// finger stays down, lifted), a tap on a place carries it there and lets go as a drag would.
// Scanning, the arrow keys and dwell move one highlight over the usable things and select
// it as such a tap. With touch the hands go to the game unchanged.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/usable_things.h"

namespace tb {

class Game;
struct Input;

enum class InputWay { Touch, Tap, Switch1, Switch2, Dwell, Keys };
inline constexpr std::string_view kWayNames[] = {"touch", "tap", "switch1", "switch2", "dwell", "keys"};
bool parseWay(std::string_view name, InputWay& out);

/// What the hands did this step (levels, not presses: a held switch stays true).
struct Hands {
    bool fingerDown = false;  // the pointer pressed (a finger, a mouse button)
    Vec2 finger;              // where the pointer is, virtual pixels
    bool pointerSeen = false; // the pointer is over the game (dwell)
    bool select = false;      // the select switch: Space, Enter, a pad's A, or the whole screen
    bool next = false;        // the moving switch of two
    int dx = 0, dy = 0;       // an arrow key or a pad direction held (y down)
    bool back = false;
};

class WaysInput {
public:
    static constexpr double kScanDefault = 1.5, kScanMin = 0.5, kScanMax = 5;
    static constexpr double kDwellDefault = 1.2, kDwellMin = 0.5, kDwellMax = 3;

    explicit WaysInput(Game& g);
    void setWay(InputWay w);
    InputWay way() const { return way_; }
    void setScanStep(double s);
    void setDwellTime(double s);
    double scanStep() const { return scan_; }
    double dwellTime() const { return dwell_; }

    /// Before each frame of `dt` seconds: writes the game's finger and back key.
    void step(const Hands& h, double dt);

    /// The highlighted thing (scanning, keys; the dwell target under the pointer), or null.
    const Usable* highlight() const;
    /// Changes each time the highlight moves to another thing (a short sound then).
    uint32_t highlightSerial() const { return serial_; }
    /// How far the dwell ring has filled, 0 to 1.
    double dwellProgress() const;
    bool carrying() const { return gesture_ == Gesture::Carry; }
    /// No gesture under way (nothing, or an item held still).
    bool idle() const { return gesture_ == Gesture::None || gesture_ == Gesture::Carry; }
    /// Counts the things chosen so far.
    uint32_t selections() const { return selections_; }
    const std::vector<Usable>& usable() const { return list_; }

private:
    enum class Gesture { None, Tap, Lift, Carry, Place, PutBack, Rub };
    void refresh();
    void select(const Usable& u);
    void pointer(const Hands& h);
    void moveTo(int index);
    void aimAt(ObjectId id);
    void release();
    void gestureFrame(Input& in);
    void carry(ObjectId item, Vec2 from);

    Game& g_;
    InputWay way_ = InputWay::Touch;
    double scan_ = kScanDefault, dwell_ = kDwellDefault;
    std::vector<Usable> list_;
    int hl_ = -1;
    Usable hlThing_;          // what the highlight is on, found again after each refresh
    bool restart_ = true;     // start from the most useful thing at the next chance
    double clock_ = 0, scanAt_ = 0;
    uint32_t serial_ = 0, selections_ = 0;
    Hands last_;
    // The finger the game sees while a gesture runs.
    Gesture gesture_ = Gesture::None;
    int frame_ = 0;
    Vec2 from_, to_, pressAt_;
    ObjectId item_;
    bool stopRub_ = false;
    // Taps of the pointer.
    bool through_ = false;    // a press went to the game as it is (a drag still works)
    Vec2 downAt_;
    bool moved_ = false;
    // Dwell.
    int dwellOn_ = -1;
    Usable dwellThing_;
    double dwellFor_ = 0;
    bool dwellSpent_ = false;
    ObjectId still_;          // the aimed-at object whose tweens wait
};

}  // namespace tb
