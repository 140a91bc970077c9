#pragma once
// The pan, "pancakebaking" on the pan's drop volume "Box": butter dropped in melts into the oil
// layer, the bowl is tipped over the pan and pours the pancake, the pancake cooks, and the
// spatula dropped on the pan flips it over. Each step is armed by the one before.
#include "platform/behaviour.h"

namespace tb::stations {

class PancakeBaking final : public Behaviour {
public:
    PancakeBaking();
    std::string_view typeName() const override { return "pancakebaking"; }
    void onTriggerEnter(GameObject& other) override;

    /// One pass of the cooking; the next pass runs 0.31 s later until "baked" is at alpha 1.
    void Baking();
    /// The spatula goes away; the heat-off button is armed.
    void SpoonAnimator();

private:
    void acceptPour(GameObject& item);
    void acceptTool(GameObject& item);
    void butterLanded();
    void bowlArrived();
    void bowlTipped();
    void panPoured();
    void bowlUpright();
    void spatulaArrived();
};

}  // namespace tb::stations
