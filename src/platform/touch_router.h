#pragma once
// Touch routing: a press goes to the topmost object that takes touches, drags and the release
// go to the object that took the press, and a press and release on one enabled button is a
// tap. Touches no script handles get the answers the cues install.
#include <functional>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene_pair.h"
#include "platform/step_guard.h"

namespace tb {

/// What the game answers to touches beyond the scripts' own steps (the cues install them).
struct TouchAnswers {
    std::function<void(GameObject&)> tapped;   // a tap is about to run this button's operation
    std::function<void(GameObject&)> refused;  // a press on something that cannot be used now
    std::function<void(Vec3)> missed;          // a press that met neither: the world point
};

class TouchRouter {
public:
    TouchRouter(ScenePair scenes, StepGuard& guard, Input& input, const Camera& camera)
        : scenes_(scenes), guard_(guard), input_(input), camera_(camera) {}

    /// One frame of the finger at simulated time `now`; returns the button tapped, whose
    /// operation the caller runs next, or null.
    GameObject* route(double now);
    /// The finger leaves the game (an ad covers it): a held item is let go as if lifted.
    void letGo();

    void setAnswers(TouchAnswers a) { answers_ = std::move(a); }
    /// Simulated time of the last press that reached something usable (-1: none yet).
    double lastUsefulPress() const { return lastUsefulPress_; }
    /// Whether the object takes a press now: an enabled button or a touch-handling script.
    static bool takesTouch(const GameObject& o);
    /// The object a press at this world point reaches, or null.
    GameObject* target(Vec3 world) const;
    /// The visible object drawn topmost under the point, when it (or an object it belongs to)
    /// could be touched at another time: a disabled button, or a tagged item with its volume
    /// on and no drag yet. Null otherwise.
    GameObject* notNowTarget(Vec3 world) const;
    /// The object's picture is seen under the point (visible, not faded out), whatever its
    /// touch volume: what a finger aims at.
    static bool pictureUnder(const GameObject& o, Vec3 world);

private:
    static bool contains(const GameObject& o, Vec3 world);
    template <class F> void each(GameObject& o, F fn);

    ScenePair scenes_;
    StepGuard& guard_;
    Input& input_;
    const Camera& camera_;
    TouchAnswers answers_;
    double lastUsefulPress_ = -1;
};

}  // namespace tb
