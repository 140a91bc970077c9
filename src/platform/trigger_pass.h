#pragma once
// The frame's trigger-volume pass: an entry is told for each pair of enabled volumes of the
// current scene that overlap now and did not last frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/scene_pair.h"
#include "platform/step_guard.h"

namespace tb {

class TriggerPass {
public:
    TriggerPass(ScenePair scenes, StepGuard& guard);
    void step();
    /// A new scene starts with no pair overlapping.
    void forget() { overlaps_.clear(); }

private:
    struct Box { GameObject* o; uint32_t rank; float x0, y0, x1, y1; };
    struct Entry { uint32_t first, second; ObjectId a, b; };
    void notify(ObjectId self, ObjectId other);

    ScenePair scenes_;
    StepGuard& guard_;
    // Pairs overlapping last frame (sorted), and buffers kept between frames.
    std::vector<std::pair<ObjectId, ObjectId>> overlaps_, overlapsNext_;
    std::vector<Box> boxes_;
    std::vector<Entry> entered_;
};

}  // namespace tb
