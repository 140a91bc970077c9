#pragma once
// The tart mould "Box" of the crust scene: the bowl of crust mix is tipped over it and pours
// a lump of dough in; when the bowl has gone the press is handed to the child.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb::filling {

// Places and times of the crust pour.
inline constexpr Vec2 kCrustBowlAt{0, -1.03f};          // local, as the bowl is taken
inline constexpr Vec3 kCrustBowlOver{0.44f, 0.34f, 0};   // world, over the mould
inline constexpr float kCrustTilt = 60;                  // degrees about z
inline constexpr Vec3 kCrustBowlAway{2.63f, -1.62f, 0};  // world, set aside on the counter
inline constexpr float kCrustMixLeft = 0.8f;             // scale of the mix left in the bowl

class TartMouldPouring1 : public Behaviour {
public:
    std::string_view typeName() const override { return "tartmouldpouring1"; }
    void onTriggerEnter(GameObject& other) override;

private:
    void settle(GameObject& bowl);
    void tip();
    void pour();
    void tipBack();
    void leave();
    void armPress();
};

}  // namespace tb::filling
