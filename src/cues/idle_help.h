#pragma once
// Stronger help for a child who has not touched anything useful for a while: first a hint
// arrow over what can be used now, later a ghost hand that shows the drag (or the tap).
// What can be used is read from the scene as the engine sees it (attached drag scripts,
// enabled buttons, enabled drop volumes), so every scene gets the help without its own code.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb {

class IdleHelp final : public Behaviour {
public:
    std::string_view typeName() const override { return "IdleHelp"; }
    void awake() override;
    void update() override;

    static constexpr double kArrowAfter = 5;   // seconds without a useful touch
    static constexpr double kHandAfter = 10;
    static constexpr double kLookEvery = 0.25; // how often the scene is searched

    /// What the help would point at now: the armed object and, for a drag, its drop place.
    struct Target {
        ObjectId item, place;
        bool drag = false;
    };
    Target findTarget() const;
    const Target& target() const { return target_; }
    bool arrowShown() const { return arrowShown_; }
    bool handShown() const { return handShown_; }

private:
    void reset();
    bool sceneArrowShown() const;
    void showArrow(GameObject& item);
    /// Whether an arrow of that size at that point would lie on something else that takes touches.
    bool coversOther(const GameObject& item, Vec2 at, Vec2 size) const;
    void showHand();
    void demo();

    ObjectId arrow_, hand_;
    const void* scene_ = nullptr;
    Target target_;
    double idleSince_ = 0, nextLook_ = 0, lastPress_ = -1;
    unsigned run_ = 0;  // a reset ends the running demo
    bool arrowShown_ = false, handShown_ = false;
};

}  // namespace tb
