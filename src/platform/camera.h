#pragma once
// The main camera: orthographic, 6.4 units tall, screen of 960 x 640 virtual pixels.
#include "platform/math.h"

namespace tb {

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, Unknown };

struct Camera {
    float orthoHalfHeight = 3.2f;
    float aspect = 1.5f;
    Vec2 center{0, 0};
    Vec2 screen{960, 640};   // virtual pixels; the window letterboxes onto them
    Orientation orientation = Orientation::Unknown;

    float halfWidth() const { return orthoHalfHeight * aspect; }
    /// Screen pixels (y down) to world (y up) at depth 0.
    Vec3 screenToWorld(Vec2 px) const {
        float x = (px.x / screen.x - 0.5f) * 2 * halfWidth() + center.x;
        float y = (0.5f - px.y / screen.y) * 2 * orthoHalfHeight + center.y;
        return {x, y, 0};
    }
    Vec2 worldToScreen(Vec3 w) const {
        return {((w.x - center.x) / (2 * halfWidth()) + 0.5f) * screen.x,
                (0.5f - (w.y - center.y) / (2 * orthoHalfHeight)) * screen.y};
    }
};

}  // namespace tb
