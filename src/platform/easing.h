#pragma once
// Easing curves f(t) on t in [0,1]: the standard Penner equations, plus spring and punch.
#include <optional>
#include <string_view>

namespace tb {

enum class Ease {
    Linear, OutQuad, InQuad, InOutQuad, OutExpo, InElastic, OutElastic, OutBounce, OutBack, OutSine,
    InOutSine, Spring, Punch
};

float ease(Ease e, float t);
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace tb
