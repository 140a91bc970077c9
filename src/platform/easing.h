#pragma once
// Easing curves f(t) on t in [0,1]: the standard Penner equations, plus spring and punch.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tb {

enum class Ease : uint8_t {
    Linear, OutQuad, InQuad, InOutQuad, OutExpo, InElastic, OutElastic, OutBounce, OutBack, OutSine,
    InOutSine, Spring, Punch
};

/// Every curve; the polynomial ones are also inlined by `ease`, which tweens call per frame.
float easeAny(Ease e, float t);
inline float ease(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        default: return easeAny(e, t);
    }
}
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace tb
