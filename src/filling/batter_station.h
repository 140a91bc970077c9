#pragma once
// The batter station of the oven scenes. One copy sits on each drop place: "Box" (the tray's
// pouring place: paper cups and the batter bowl), "Box1" (inside the oven: the tray goes in)
// and "Box3" (the landing spot: the baked tray comes out). Each copy acts only for its own
// object's name; the portion count lives in the copy on "Box". Members differ only by data.
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb::filling {

/// How the door shuts once the tray has settled in the oven.
struct DoorShut {
    bool celebrateFirst = false;
    double time = 1, delay = 1;
};

struct BatterMember {
    std::string type;     // script name
    std::string drag;     // removed at each drop, attached to the bowl for its second portion
    bool cups = false;    // paper cups first; the bowl comes after the second
    Vec2 firstAt, secondAt;  // the bowl's local position for each portion
    Vec2 ovenArrow;       // the hint arrow once the tray waits by the oven
    bool cupOrdersInOven = false;
    double trayInDelay = 0;
    DoorShut shut;
    bool celebrateOut = false;
};

const BatterMember& batterMember(const std::string& type);
const BatterMember* batterMembers();  // two, ended by an empty type

class BatterStation : public Behaviour {
public:
    explicit BatterStation(const BatterMember& m);
    std::string_view typeName() const override { return m_.type; }
    void onTriggerEnter(GameObject& other) override;

    void Rotate(float z);
    void StartPartical();
    void SendAway();

    std::string name1;  // the object last accepted
    int count = 0;      // bowl drops accepted at "Box"
    int cupcount = 0;   // cup drops accepted at "Box"

private:
    void acceptCup(GameObject& cup);
    void acceptBowl(GameObject& bowl);
    void acceptTrayInOven(GameObject& tray);
    void acceptTrayOut(GameObject& tray);
    void cupArrived(const std::string& cup, int slot);
    void bowlBack();
    void trayToOven();
    void traySettled();
    void restingOrders(GameObject& tray, bool cups);
    const BatterMember& m_;
};

}  // namespace tb::filling
