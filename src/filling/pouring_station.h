#pragma once
// The pouring station on the bowl "Box" (and, where the scene has one, a second copy on the
// sugar jar "back"). It takes a dragged ingredient the moment it touches the bowl, opens it,
// tips it, pours it while a layer grows in the bowl, sends it away, cheers and arms the next.
// Every scene-specific value comes from the station's table (filling/tables/).
#include <string>
#include <vector>

#include "filling/pour_table.h"
#include "platform/behaviour.h"

namespace tb::filling {

class PouringStation : public Behaviour {
public:
    explicit PouringStation(const PourStationConfig& config);
    std::string_view typeName() const override { return config_.type; }
    void onTriggerEnter(GameObject& other) override;

    /// The item being handled; empty until the first accepted drop.
    const std::string& name1() const { return name1_; }
    const PourStationConfig& config() const { return config_; }

    // Steps, also reachable by name ("Rotate", "StartPartical", "SendAway", "Next").
    void Rotate(float z);
    void StartPartical();
    void SendAway();
    void Next();

private:
    void acceptAtBowl(GameObject& item);
    void acceptAtScoop(GameObject& spoon);
    void open(const PourEntry& e, GameObject& item);
    void tip(float z);
    void slideHeap(const PourEntry& e);
    void runHandOff(const HandOff& h);
    void afterHandOffArrival(const HandOff& h);
    const PourEntry& current() const;

    const PourStationConfig& config_;
    std::string name1_;
    std::vector<GameObject*> pieces_;  // kept, so the pieces left in the bowl take no heap work
};

}  // namespace tb::filling
