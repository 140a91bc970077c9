#pragma once
// Runs a step of a script so that a missing object or any error ends only that step, with one
// warning naming the script, the step and the scene.
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/log.h"
#include "platform/missing_object.h"
#include "platform/scene.h"

namespace tb {

class StepGuard {
public:
    StepGuard(Log& log, const std::unique_ptr<Scene>& scene) : log_(log), scene_(scene) {}

    template <class F> void run(std::string_view who, std::string_view step, F&& fn) {
        try {
            fn();
        } catch (const MissingObject&) {
            // already warned; only this step ends
        } catch (const std::exception& e) {
            failed(who, step, e.what());
        }
    }
    /// The same for a step of a behaviour, whose type is asked for only if the step fails: the
    /// frame's passes make this call for every behaviour.
    template <class B, class F> void runStep(const B& b, std::string_view step, F&& fn) {
        try {
            fn();
        } catch (const MissingObject&) {
        } catch (const std::exception& e) {
            failed(b.typeName(), step, e.what());
        }
    }
    void failed(std::string_view who, std::string_view step, const char* what) const {
        static const std::string none;
        log_.warning(std::string(who) + std::string(step) + " failed in scene \"" + (scene_ ? scene_->name() : none) +
                     "\": " + what);
    }

private:
    Log& log_;
    const std::unique_ptr<Scene>& scene_;
};

}  // namespace tb
