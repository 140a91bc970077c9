#pragma once
// The current scene and the one whose objects survive scene loads, as the game holds them.
#include <memory>

#include "platform/scene.h"

namespace tb {

struct ScenePair {
    const std::unique_ptr<Scene>& current;  // null before the first scene
    const std::unique_ptr<Scene>& surviving;

    GameObject* resolve(ObjectId id) const {
        if (current)
            if (auto* o = current->resolve(id)) return o;
        return surviving->resolve(id);
    }
    /// Current scene first, then the surviving one: the order the renderer paints in.
    template <class F> void forEachScene(F&& fn) const {
        if (current) fn(*current);
        fn(*surviving);
    }
};

}  // namespace tb
