#pragma once
// The tart freezer of "scene10" and "scene11". The mould goes in through "Box1", the door
// shuts, "on" runs the timer dial, "off" opens the door and hands the mould back frozen (its
// "frozen" picture in place of "tart"), and the mould is set down on "Box3", which brings Next
// in. In "scene11" the "Cream" goes into the frozen shell first, once the curtain has lifted.
// One controller serves both scenes and leaves by the active scene's name.
#include "flow/chain_controller.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb::stations {

// Places of the freezer run (world unless marked).
inline constexpr Vec2 kMouldInAt{-2.28f, -2.56f};       // local, as the freezer takes it
inline constexpr Vec3 kMouldInside{-1.85f, -1.47f, 0};
inline constexpr float kMouldInsideScale = 0.7f;
// The dial comes in low, between the freezer and the plate, clear of the shelf above.
inline constexpr Vec3 kDialIn{1.3f, 0.2f, 0};
inline constexpr Vec3 kDialOut{8, 0.2f, 0};
inline constexpr float kNeedleSweep = -180;              // degrees about z, added
inline constexpr float kDoorOpen = -100;                 // degrees about x, added
inline constexpr Vec3 kMouldOut{-1.85f, -2.17f, 0};
inline constexpr Vec2 kSetDownArrow{2.74f, -0.65f};
inline constexpr Vec2 kSetDownAt{2.47f, -0.61f};         // local, as the serving place takes it
inline constexpr Vec3 kSetDown{2.9f, -1.99f, 0};
inline constexpr Vec2 kFreezerNextAt{3.9f, 0.05f};       // local; above the plate, clear of the tart

class TartFreezing final : public ChainController {
public:
    TartFreezing();
    void start() override;
    void update() override;
    /// 1: the freezer starts; 2: it stops and gives the mould back; anything else: nothing.
    void OnBtn(int n);
    /// Arms the "off" button.
    void OffBtn();
    void NextBtn() override;
    void exits(std::vector<std::string>& out) const override;

private:
    void freezerOn();
    void runDial();
    void dialDone();
    void freezerOff();
    void mouldOut();
    void showFrozen();
    void fillShell();

    bool curtainUp_ = false;  // the loading curtain has lifted
    bool filled_ = false;     // the filling has gone in (or the scene has none)
};

/// The drop places "Box1" (inside the freezer) and "Box3" (where the tart is set down).
class TartFitting : public Behaviour {
public:
    std::string_view typeName() const override { return "tartfitting"; }
    void onTriggerEnter(GameObject& other) override;

private:
    void intoFreezer(GameObject& mould);
    void doorShut();
    void setDown(GameObject& mould);
};

}  // namespace tb::stations
